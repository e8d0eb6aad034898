#include "Aplicacao.h"
#include "DbFixture.h"
#include "PromptsDouble.h"
#include "TestMain.h"

#include <QTest>

// The database's refusals a user can meet on a cluster or under load, as the event boundary
// shows them: in Portuguese, with what happened to the operation and what to do.
class TestMensagensBanco : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusalsAreToldInPortuguese_data();
    void refusalsAreToldInPortuguese();
    void aLockWaitedTooLongOnTheServer();

private:
    std::unique_ptr<DbFixture> fx;
};

namespace {

const QString esperou = QStringLiteral(
    "O banco de dados esperou demais por dados que outra estação estava gravando (ou que um servidor do cluster que "
    "parou ainda prendia). A operação não foi gravada.\n\nAguarde alguns instantes e repita a operação.");

// The text the event boundary shows for an error thrown by a user action.
QString mostrado(const DbError &erro)
{
    PromptsDouble p;
    try {
        throw erro;
    } catch (...) {
        trataExcecaoDaAcao(nullptr);
    }
    return p.texts().join(QStringLiteral("\n--\n"));
}

} // namespace

void TestMensagensBanco::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestMensagensBanco::refusalsAreToldInPortuguese_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nó fora do cluster")
        << "1047"
        << "WSREP has not yet prepared node for application use"
        << "O servidor do banco de dados desta estação não está pronto para atender: ele perdeu contato com os outros "
           "servidores do cluster ou ainda está voltando a eles. A operação não foi gravada.\n\nAguarde um minuto e "
           "repita a operação. Se a mensagem continuar, peça ao suporte para apontar esta estação para outro servidor "
           "do cluster (arquivos sys.txt e porta.txt).";
    QTest::newRow("erro ao confirmar")
        << "1180"
        << "Got error 6 \"No such device or address\" during COMMIT"
        << "O servidor do banco de dados não conseguiu confirmar a gravação (um servidor do cluster pode ter parado "
           "nesse momento), e a operação pode ter sido gravada ou não.\n\nAntes de repeti-la, confira se ela já "
           "aparece (no caixa, nas contas, no pedido ou no cadastro em que foi feita); repita-a só se não aparecer.";
    QTest::newRow("espera por trava") << "1205"
                                      << "Lock wait timeout exceeded; try restarting transaction" << esperou;
    // What a till closing hears when its last retry met a deadlock too.
    QTest::newRow("impasse depois das tentativas")
        << "1213"
        << "Deadlock found when trying to get lock; try restarting transaction"
        << "Outras estações gravavam os mesmos dados ao mesmo tempo, e a operação não conseguiu ser gravada depois de "
           "várias tentativas. A operação não foi gravada.\n\nAguarde alguns instantes e repita a operação.";
    // Any other error keeps the server's own words, as the support needs them.
    QTest::newRow("outro erro") << "1146"
                                << "Table 'vedria.xpto' doesn't exist"
                                << "Erro no banco de dados:\nTable 'vedria.xpto' doesn't exist";
}

void TestMensagensBanco::refusalsAreToldInPortuguese()
{
    QFETCH(QString, codigo);
    QFETCH(QString, servidor);
    QFETCH(QString, mensagem);
    QCOMPARE(mostrado(DbError(QStringLiteral("UPDATE caixa SET x = ?"), servidor, codigo)), mensagem);
}

void TestMensagensBanco::aLockWaitedTooLongOnTheServer()
{
    fx->clear();
    const qint64 cod = fx->insert(QStringLiteral("cadmoeda"), {{"moeda", "DINHEIRO"}});
    // Another station holds the row in a unit it has not finished.
    Transaction outra(fx->db());
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'OUTRA' WHERE codmoeda = ?"), {cod});
    Database estacao(QStringLiteral("estacao"));
    estacao.open(fx->settings());
    estacao.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    try {
        Transaction t(estacao);
        estacao.execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'ESTA' WHERE codmoeda = ?"), {cod});
        t.commit();
        QFAIL("the row was held by the other unit");
    } catch (const DbError &e) {
        QCOMPARE(mostrado(e), esperou);
    }
}

TALISCAR_TEST(TestMensagensBanco)
#include "tst_mensagensbanco.moc"
