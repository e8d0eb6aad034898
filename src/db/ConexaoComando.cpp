/*
 * Builds what the command-line tools connect to, from the settings file and the connection files,
 * and opens it. It also judges whether the database is a shop's and gives the tools their shared
 * output streams. A tool first calls inicioDoComando, which fills a ConexaoComando; then
 * abreConexao may switch the password that the struct holds, and naoEhBancoDeLoja checks the open
 * database.
 */
#include "ConexaoComando.h"

#include "ConfigConexao.h"
#include "ConnectionFiles.h"
#include "NovaLoja.h"
#include "Paths.h"

#include <stdexcept>

QString ConexaoComando::dicaDoSocket() const
{
    // The client library reaches "localhost" through the local socket, never the port.
    if (settings.host != QLatin1String("localhost"))
        return {};
    const QString socket = qEnvironmentVariable("MYSQL_UNIX_PORT");
    // With the variable set to "/tmp/x.sock" and port 3306, the message names " (/tmp/x.sock)" and
    // 3306.
    return QStringLiteral("O arquivo sys.txt diz localhost: o servidor é procurado pelo socket local%1, não pela porta "
                          "%2. Para usar a porta, escreva 127.0.0.1 em sys.txt.\n")
        .arg(socket.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(socket))
        .arg(settings.port);
}

QString ConexaoComando::onde() const
{
    return QStringLiteral("%1 em %2:%3").arg(settings.database, settings.host).arg(settings.port);
}

ConexaoComando conexaoDosArquivos()
{
    const ConfigConexao config = ConfigConexao::ler(Paths::settingsFile());
    const ConnectionFiles arquivos = readConnectionFiles(Paths::programFolder(), Paths::workFolder());
    ConexaoComando c;
    c.settings.user = config.usuario;
    c.settings.password = config.senha;
    c.senhaAlternativa = config.senhaAlternativa;
    // A missing database or port keeps the default that DbSettings gives.
    if (arquivos.database)
        c.settings.database = *arquivos.database;
    if (arquivos.port)
        c.settings.port = *arquivos.port;
    // The server is required, and its absence is reported before a bad port is.
    if (!arquivos.server)
        throw std::runtime_error(QStringLiteral("Arquivo SYS.TXT não encontrado em %1: não se sabe qual servidor "
                                                "usar. Nada foi alterado.")
                                     .arg(Paths::programFolder())
                                     .toStdString());
    c.settings.host = *arquivos.server;
    if (arquivos.portUnreadable)
        throw std::runtime_error("A porta do arquivo porta.txt não é um número válido. Nada foi alterado.");
    return c;
}

void abreConexao(Database &db, ConexaoComando &conexao)
{
    try {
        db.open(conexao.settings);
    } catch (const DbError &e) {
        // 1045 is the server's "access denied"; any other error, or no alternative password, goes
        // up unchanged.
        if (e.code() != QLatin1String("1045") || conexao.senhaAlternativa.isEmpty())
            throw;
        // The alternative password is written into the caller's struct, so later connects in the
        // run use it; if it fails too, that error goes up.
        conexao.settings.password = conexao.senhaAlternativa;
        db.open(conexao.settings);
    }
}

QString naoEhBancoDeLoja(Database &db, const QString &onde)
{
    // An unfinished creation is checked first, since such a database may already hold tables.
    if (const QString inacabada = criacaoInacabada(db, onde); !inacabada.isEmpty())
        return inacabada + QStringLiteral(" Nada foi alterado.");
    // Counts the tables of the connected schema only; none at all means it was never made.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
            .toInt() == 0)
        return QStringLiteral("O banco de dados %1 não tem tabelas. Para uma loja nova, crie-o com "
                              "taliscar-cria-banco. Nada foi alterado.")
            .arg(onde);
    return {};
}

QTextStream &saida()
{
    // One stream per process, shared by every caller, so text written anywhere leaves in order.
    static QTextStream s(stdout);
    return s;
}

QTextStream &erro()
{
    static QTextStream s(stderr);
    return s;
}

std::optional<int> inicioDoComando(const QStringList &args, const char *uso, ConexaoComando &conexao)
{
    if (!args.isEmpty()) {
        // Only a lone "--help" or "-h" is help; "--help x" or any other argument is a usage error
        // and returns 2.
        const bool ajuda = args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")};
        (ajuda ? saida() : erro()) << uso;
        return ajuda ? 0 : 2;
    }
    try {
        // A file problem becomes a message and return code 1, never an exception out of the
        // command.
        conexao = conexaoDosArquivos();
    } catch (const std::exception &e) {
        erro() << e.what() << "\n";
        return 1;
    }
    return std::nullopt;
}
