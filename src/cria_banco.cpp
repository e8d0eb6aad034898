// taliscar-cria-banco: makes a new shop's database on the server that the connection files beside
// the program name: the schema, the migrations (recorded, as taliscar-atualiza-banco records
// them) and what the first day needs, with the first user ADMIN and the password typed for it.
// The password is read from the terminal (or standard input), never from the command line, and
// kept only as its hash.
#include "ConexaoComando.h"
#include "Database.h"
#include "Migracoes.h"
#include "PasswordHash.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The login window takes at most this many characters.
constexpr int SenhaMaxima = 7;

// One line of standard input; on a terminal, without echo.
std::optional<QString> leLinha(const QString &pergunta)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        erro() << pergunta << Qt::flush;
        tcgetattr(STDIN_FILENO, &antes);
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    const bool fim = linha.isNull();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        erro() << "\n" << Qt::flush;
    }
    if (fim)
        return std::nullopt;
    return linha;
}

// What is wrong with a password for the first user, or nothing.
QString problemaDaSenha(const QString &senha)
{
    if (senha.isEmpty())
        return QStringLiteral("A senha do primeiro usuário não pode ficar vazia.");
    if (senha.size() > SenhaMaxima)
        return QStringLiteral("A senha do login tem no máximo %1 caracteres.").arg(SenhaMaxima);
    return {};
}

// The password of ADMIN: asked (twice) on a terminal until it is good, else one line of input.
std::optional<QString> senhaDoAdmin()
{
    if (!isatty(STDIN_FILENO)) {
        const auto senha = leLinha(QString());
        if (!senha) {
            erro() << "Informe a senha do primeiro usuário (ADMIN) na entrada. Nada foi alterado.\n";
            return std::nullopt;
        }
        if (const QString problema = problemaDaSenha(*senha); !problema.isEmpty()) {
            erro() << problema << " Nada foi alterado.\n";
            return std::nullopt;
        }
        return senha;
    }
    const auto semSenha = [] {
        erro() << "Nenhuma senha informada. Nada foi alterado.\n";
        return std::nullopt;
    };
    for (;;) {
        const auto senha =
            leLinha(QStringLiteral("Senha do primeiro usuário ADMIN (até %1 caracteres): ").arg(SenhaMaxima));
        if (!senha)
            return semSenha();
        if (const QString problema = problemaDaSenha(*senha); !problema.isEmpty()) {
            erro() << problema << "\n";
            continue;
        }
        const auto outra = leLinha(QStringLiteral("Repita a senha: "));
        if (!outra)
            return semSenha();
        if (*outra == *senha)
            return senha;
        erro() << "As duas senhas não são iguais.\n";
    }
}

QString recurso(const QString &nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("não foi possível ler " + nome).toStdString());
    return QString::fromUtf8(f.readAll());
}

QStringList tabelas(Database &db, const QString &banco)
{
    QStringList nomes;
    for (const Row &r :
         db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), {banco}))
        nomes << r.text(QStringLiteral("TABLE_NAME"));
    return nomes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ConexaoComando conexao;
    if (const auto fim = inicioDoComando(
            app.arguments().mid(1),
            "Uso: taliscar-cria-banco\n"
            "Cria, no servidor indicado pelos arquivos sys.txt, banco.txt e porta.txt e com a conta da seção\n"
            "[banco] do taliscar.ini (na pasta do programa, ou na indicada por TALISCAR_HOME), o banco de dados\n"
            "de uma loja nova: as tabelas, as migrações desta versão, a empresa e o primeiro usuário, ADMIN.\n"
            "A senha do ADMIN é pedida no terminal (ou lida da entrada), nunca na linha de comando.\n",
            conexao))
        return *fim;
    const QString banco = conexao.settings.database;
    // The name goes into CREATE DATABASE, where no value can be bound.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!nomeSimples.match(banco).hasMatch()) {
        erro() << "O nome do banco de dados em banco.txt (\"" << banco
               << "\") deve ter só letras sem acento, algarismos e \"_\". Nada foi alterado.\n";
        return 1;
    }
    const auto senha = senhaDoAdmin();
    if (!senha)
        return 1;

    const QString onde = conexao.onde();
    Database db(QStringLiteral("cria-banco"));
    ConexaoComando servidor = conexao;
    servidor.settings.database.clear();
    try {
        abreConexao(db, servidor);
    } catch (const DbError &e) {
        erro() << "Não é possível conectar o servidor de " << onde << ".\n"
               << e.serverMessage() << "\n"
               << conexao.dicaDoSocket() << "Nada foi alterado.\n";
        return 1;
    }
    conexao.settings.password = servidor.settings.password;

    // The mark of an unfinished database (TabelaCriacaoInacabada) is made first and dropped last:
    // while it is there the database is this command's own, cut off before it finished (a killed
    // process, a power cut), and this run makes it anew. Its row says whether the command made the
    // database itself or found it made empty.
    const QString &Inacabada = TabelaCriacaoInacabada;
    bool criado = false;
    bool marcada = false;
    try {
        // A database made beforehand for the shop's account, still empty, is used as it is.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {banco})
                .toInt() > 0) {
            const QStringList existentes = tabelas(db, banco);
            if (existentes.contains(Inacabada)) {
                const auto marca = db.row(QStringLiteral("SELECT criado FROM `%1`.`%2`").arg(banco, Inacabada));
                criado = marca && marca->text(QStringLiteral("criado")) == QLatin1String("S");
                saida() << "O banco de dados " << onde
                        << " ficou pela metade numa criação interrompida; ele é feito de novo." << Qt::endl;
                // The mark stays: cut again here, the next run still knows the database for its own.
                for (const QString &tabela : existentes)
                    if (tabela != Inacabada)
                        db.execute(QStringLiteral("DROP TABLE `%1`.`%2`").arg(banco, tabela));
                marcada = true;
            } else if (!existentes.isEmpty()) {
                erro() << "O banco de dados " << onde
                       << " já existe e tem tabelas: nada foi alterado. Para trazê-lo para esta versão, use "
                          "taliscar-atualiza-banco.\n";
                return 1;
            }
        } else {
            db.execute(
                QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(banco));
            criado = true;
        }
    } catch (const DbError &e) {
        erro() << "Não foi possível criar o banco de dados " << onde << ": " << e.serverMessage()
               << "\nNada foi alterado.\n";
        return 1;
    }

    try {
        db.open(conexao.settings);
        // The mark and its row in one statement: cut off, there is neither or both.
        if (!marcada)
            db.execute(QStringLiteral("CREATE TABLE `%1` (criado CHAR(1) NOT NULL) SELECT '%2' AS criado")
                           .arg(Inacabada, criado ? QStringLiteral("S") : QStringLiteral("N")));
        saida() << "Criando as tabelas de " << onde << "..." << Qt::endl;
        for (const QString &comando : splitSqlScript(recurso(QStringLiteral(":/banco/schema.sql"))))
            db.execute(comando);
        aplicaMigracoes(db, migracoesDaPasta(QStringLiteral(":/migracoes")));
        db.execute(QStringLiteral("SET @senha_admin = ?"), {PasswordHash::make(*senha)});
        for (const QString &comando : splitSqlScript(recurso(QStringLiteral(":/banco/seed.sql"))))
            db.execute(comando);
        db.execute(QStringLiteral("DROP TABLE `%1`").arg(Inacabada));
    } catch (const std::exception &e) {
        const DbError *doBanco = dynamic_cast<const DbError *>(&e);
        erro() << "Não foi possível criar o banco de dados " << onde << ": "
               << (doBanco ? doBanco->serverMessage() : QString::fromUtf8(e.what())) << "\n";
        // A half-made database would pass for a finished one.
        try {
            db.open(servidor.settings);
            if (criado) {
                db.execute(QStringLiteral("DROP DATABASE `%1`").arg(banco));
            } else {
                for (const QString &tabela : tabelas(db, banco))
                    db.execute(QStringLiteral("DROP TABLE `%1`.`%2`").arg(banco, tabela));
            }
            erro() << "Nada foi deixado pela metade.\n";
        } catch (const DbError &falha) {
            erro() << "O que foi feito não pôde ser desfeito (" << falha.serverMessage() << "): apague o banco "
                   << banco << " antes de tentar de novo.\n";
        }
        return 1;
    }
    saida() << "O banco de dados " << onde
            << " foi criado. Entre no programa com o usuário ADMIN e a senha escolhida.\n";
    return 0;
}
