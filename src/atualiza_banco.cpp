// taliscar-atualiza-banco: brings the database that the connection files beside the program name
// up to date with the migrations built into it, each applied once and recorded. It reads what
// the program reads (sys.txt, banco.txt, porta.txt, taliscar.ini [banco]) and writes no password
// anywhere.
#include "ConexaoComando.h"
#include "Database.h"
#include "Migracoes.h"
#include "SenhasClaras.h"
#include "TaxasMoedas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Formats milliseconds as seconds with two decimals in Brazilian Portuguese, so 1234 ms reads
// "1,23 s".
QString segundos(qint64 ms)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ConexaoComando conexao;
    // When inicioDoComando returns a value, the program ends with that code before any connection
    // is tried.
    if (const auto fim = inicioDoComando(
            app.arguments().mid(1),
            "Uso: taliscar-atualiza-banco\n"
            "Aplica ao banco de dados indicado pelos arquivos sys.txt, banco.txt e porta.txt e pela seção\n"
            "[banco] do taliscar.ini (na pasta do programa, ou na indicada por TALISCAR_HOME) as migrações\n"
            "desta versão que ainda não foram aplicadas, cada uma uma só vez.\n",
            conexao))
        return *fim;
    // This is taken before connecting, so that every message names the same database, including a
    // connection failure.
    const QString onde = conexao.onde();
    Database db(QStringLiteral("atualiza-banco"));
    // A connection failure prints the server message and the socket hint and exits with 1 before
    // anything has run.
    try {
        abreConexao(db, conexao);
    } catch (const DbError &e) {
        erro() << "Não é possível conectar o banco de dados " << onde << ".\n"
               << e.serverMessage() << "\n"
               << conexao.dicaDoSocket() << "Nada foi alterado.\n";
        return 1;
    }

    // The clock starts after the connection is made, so the time shown covers only the check and
    // the update steps.
    QElapsedTimer relogio;
    relogio.start();
    try {
        // A non-empty refusal stops the program before any migration is applied.
        if (const QString recusa = naoEhBancoDeLoja(db, onde); !recusa.isEmpty()) {
            erro() << recusa << "\n";
            return 1;
        }
        // Migrations come from the Qt resource folder ":/migracoes", and each notice is written
        // through saida() as it arrives.
        const ResultadoMigracoes r = aplicaMigracoes(db, migracoesDaPasta(QStringLiteral(":/migracoes")),
                                                     [&](const QString &aviso) { saida() << aviso << Qt::endl; });
        cifraSenhasClaras(db, [&](const QString &aviso) { saida() << aviso << Qt::endl; });
        avisaTaxasForaDoLimite(db, [&](const QString &aviso) { saida() << aviso << Qt::endl; });
        // Migrations whose content changed after they were applied are only warned about and are
        // not applied again.
        for (const QString &arquivo : r.alteradas)
            saida() << "Aviso: a migração " << arquivo
                    << " mudou depois de aplicada a este banco; ela não é aplicada de novo.\n";
        // With nothing applied, the count is the already registered plus the changed migrations.
        // For example, 12 + 1 reads "13 migrações registradas".
        if (r.aplicadas.isEmpty())
            saida() << "O banco de dados " << onde << " já está em dia (" << r.jaRegistradas.size() + r.alteradas.size()
                    << " migrações registradas; " << segundos(relogio.elapsed()) << ").\n";
        else
            saida() << "O banco de dados " << onde << " foi atualizado: " << r.aplicadas.size()
                    << (r.aplicadas.size() == 1 ? " migração aplicada" : " migrações aplicadas") << " em "
                    << segundos(relogio.elapsed()) << ".\n";
    } catch (const MigracaoFalhou &e) {
        // Names the failing migration and cuts the statement to its first 400 characters. Every
        // catch here exits with 1.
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
