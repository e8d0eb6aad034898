// taliscar-cria-banco: makes a new shop's database on the server that the connection files beside
// the program name: the schema, the migrations (recorded, as taliscar-atualiza-banco records
// them) and what the first day needs, with the first user ADMIN and the password typed for it.
// The password is read from the terminal (or standard input), never from the command line, and
// kept only as its hash.
#include "ConexaoComando.h"
#include "Migracoes.h"
#include "NovaLoja.h"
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

    const ArquivosDaLoja arquivos{recurso(QStringLiteral(":/banco/schema.sql")),
                                  migracoesDaPasta(QStringLiteral(":/migracoes")),
                                  recurso(QStringLiteral(":/banco/seed.sql"))};
    return criaBancoDeLoja(conexao, PasswordHash::make(*senha), arquivos, saida(), erro());
}
