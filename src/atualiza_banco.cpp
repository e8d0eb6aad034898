// taliscar-atualiza-banco: brings the database that the connection files beside the program name
// up to date with the migrations built into it, each applied once and recorded. It reads what
// the program reads (sys.txt, banco.txt, porta.txt, taliscar.ini [banco]) and writes no password
// anywhere.
#include "ConfigConexao.h"
#include "ConnectionFiles.h"
#include "Database.h"
#include "Migracoes.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &erro()
{
    static QTextStream s(stderr);
    return s;
}

QString segundos(qint64 ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        const bool ajuda = args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")};
        (ajuda ? saida() : erro())
            << "Uso: taliscar-atualiza-banco\n"
               "Aplica ao banco de dados indicado pelos arquivos sys.txt, banco.txt e porta.txt e pela seção\n"
               "[banco] do taliscar.ini (na pasta do programa, ou na indicada por TALISCAR_HOME) as migrações\n"
               "desta versão que ainda não foram aplicadas, cada uma uma só vez.\n";
        return ajuda ? 0 : 2;
    }

    const ConfigConexao config = ConfigConexao::ler(Paths::settingsFile());
    const ConnectionFiles arquivos = readConnectionFiles(Paths::programFolder(), Paths::workFolder());
    DbSettings settings;
    settings.user = config.usuario;
    settings.password = config.senha;
    if (arquivos.database)
        settings.database = *arquivos.database;
    if (arquivos.port)
        settings.port = *arquivos.port;
    if (!arquivos.server) {
        erro() << "Arquivo SYS.TXT não encontrado em " << Paths::programFolder()
               << ": não se sabe qual servidor atualizar. Nada foi alterado.\n";
        return 1;
    }
    settings.host = *arquivos.server;
    if (arquivos.portUnreadable) {
        erro() << "A porta do arquivo porta.txt não é um número válido. Nada foi alterado.\n";
        return 1;
    }

    const QString onde = QStringLiteral("%1 em %2:%3").arg(settings.database, settings.host).arg(settings.port);
    Database db(QStringLiteral("atualiza-banco"));
    try {
        try {
            db.open(settings);
        } catch (const DbError &e) {
            // 1045: the server refused the password; the program then tries the alternative one.
            if (e.code() != QLatin1String("1045"))
                throw;
            settings.password = config.senhaAlternativa;
            db.open(settings);
        }
    } catch (const DbError &e) {
        erro() << "Não é possível conectar o banco de dados " << onde << ".\n"
               << e.serverMessage() << "\nNada foi alterado.\n";
        return 1;
    }

    QElapsedTimer relogio;
    relogio.start();
    try {
        const ResultadoMigracoes r = aplicaMigracoes(db, migracoesDaPasta(QStringLiteral(":/migracoes")),
                                                     [&](const QString &aviso) { saida() << aviso << Qt::endl; });
        for (const QString &arquivo : r.alteradas)
            saida() << "Aviso: a migração " << arquivo
                    << " mudou depois de aplicada a este banco; ela não é aplicada de novo.\n";
        if (r.aplicadas.isEmpty())
            saida() << "O banco de dados " << onde << " já está em dia (" << r.jaRegistradas.size() + r.alteradas.size()
                    << " migrações registradas; " << segundos(relogio.elapsed()) << ").\n";
        else
            saida() << "O banco de dados " << onde << " foi atualizado: " << r.aplicadas.size()
                    << (r.aplicadas.size() == 1 ? " migração aplicada" : " migrações aplicadas") << " em "
                    << segundos(relogio.elapsed()) << ".\n";
    } catch (const MigracaoFalhou &e) {
        erro() << "A migração " << e.arquivo() << " falhou e não foi registrada; as seguintes não foram aplicadas.\n"
               << "Servidor: " << e.erro().serverMessage() << "\nComando: " << e.erro().statement().left(400) << "\n";
        return 1;
    } catch (const DbError &e) {
        erro() << "A atualização do banco de dados " << onde << " parou: " << e.serverMessage() << "\n";
        return 1;
    } catch (const std::exception &e) {
        erro() << "A atualização do banco de dados " << onde << " parou: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
