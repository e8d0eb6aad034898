/*
 * Tests loyalty-points redemption on a pending order total, against a DbFixture database that
 * LojaCaixa fills. leNumero and confereVinteporCento check a typed amount, aproveitaPontos writes
 * a redemption, and limitesAproveitamento reports the window's limits. initTestCase builds one
 * fixture for the whole class and hands it to loja. init then calls loja.preenche and gives
 * customer Maria a points row before each test, so every test starts from that balance. Refusals
 * arrive as Recusa exceptions whose mensagem is compared, and impressaoDigital snapshots of the
 * two written tables show that a refusal leaves them as they were.
 */
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Numero.h"
#include "Pontos.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>
#include <atomic>

// Loyalty points redeemed on a pending total: the amount typed, the 20 % limit on the stored
// row, a failure at any statement and two stations redeeming on one row.
class TestPontos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void amountTyped_data();
    void amountTyped();
    void redemptionOnTheStoredRow();
    void balanceCapsTheRedemption();
    void eachStatementFails();
    void twoRedemptionsStayWithinTheLimit();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestPontos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // loja keeps only a raw pointer to the fixture; the unique_ptr here owns it for the whole run.
    loja.fx = fx.get();
}

void TestPontos::init()
{
    loja.preenche();
    // 1.000 points at 0,10 each: a balance of 100,00 at branch 1.
    fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::Maria}, {"valor", 1000.0}});
}

void TestPontos::amountTyped_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa"); // empty: accepted
    // amountTyped checks every row against a 100,00 total, so 20,00 sits exactly on the limit and
    // 20,01 is one cent over it.
    QTest::newRow("20 % of 100,00") << "20,00" << QString();
    QTest::newRow("one cent more") << "20,01" << "Valor supera 20% do valor do pedido";
    QTest::newRow("a comma decimal") << "19,5" << QString();
    // A "*" row fixes no exact wording; amountTyped only asks that the refusal names the field.
    QTest::newRow("a point is no decimal sign") << "19.5" << "*";
    QTest::newRow("half a cent") << "10,005" << "O campo \"Valor Aproveitamento\" aceita no máximo 2 casas decimais.";
    QTest::newRow("zero") << "0,00" << "O campo \"Valor Aproveitamento\" deve ser maior que zero.";
    QTest::newRow("negative") << "-1" << "O campo \"Valor Aproveitamento\" deve ser maior que zero.";
    QTest::newRow("letters") << "abc" << "*";
    QTest::newRow("two decimal signs") << "12,3,4" << "*";
}

void TestPontos::amountTyped()
{
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    QString dito;
    try {
        // The arguments are evaluated first, so a parse refusal from leNumero is thrown before the
        // 20 % check runs.
        confereVinteporCento(leNumero(texto, regraAproveitamento()), Money::fromCents(10000));
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    // Rows expecting acceptance carry no message, and dito stays as built when nothing is thrown.
    if (recusa == QLatin1String("*"))
        QVERIFY2(dito.contains(QStringLiteral("Valor Aproveitamento")), qPrintable(dito));
    else
        QCOMPARE(dito, recusa);
}

void TestPontos::redemptionOnTheStoredRow()
{
    // Order 701 gets a pending total of 100,00; codrec identifies its receivable row.
    const qint64 codrec = loja.pendente(701, 100.0);
    // 2000 cents is exactly a fifth of 100,00, so vlliq falls to 80,00 and one extract row records
    // the order, customer, amount, user, date and hour.
    aproveitaPontos(fx->db(), codrec, Money::fromCents(2000), 1, LojaCaixa::Caixa1, QStringLiteral("ANA"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
    const Row r = *fx->db().row(QStringLiteral("SELECT * FROM potuacaoextr"));
    QCOMPARE(r.integer("numped"), 701);
    QCOMPARE(r.integer("codcli"), qint64(LojaCaixa::Maria));
    QCOMPARE(r.number("vlpontos"), 20.0);
    QCOMPARE(r.text("usuario"), QStringLiteral("ANA"));
    QVERIFY(!r.isNull("dtaprov") && !r.isNull("hraprov"));
    // The fifth is of the order's pending total before the redemption: 20,00 were taken, so not a
    // cent more, however much the customer still has.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")});
    QVERIFY_THROWS_EXCEPTION(Recusa,
                             aproveitaPontos(fx->db(), codrec, Money::fromCents(1), 1, 21, QStringLiteral("ANA")));
    // A row the plan replaced meanwhile takes nothing.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET parcela = '1', acertado = 'S'"));
    try {
        aproveitaPontos(fx->db(), codrec, Money::fromCents(100), 1, 21, QStringLiteral("ANA"));
        QFAIL("redeemed");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
    }
    // The row is put back, otherwise the fingerprint would differ from antes because of this
    // test's own UPDATE.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET parcela = '0', acertado = 'N'"));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")}), antes);
}

// The balance caps each redemption, read when it is written: 5,00 of balance give 5,00 off an order
// of 100,00, not 20,00; once spent, nothing more, on this order or another of the customer.
void TestPontos::balanceCapsTheRedemption()
{
    // 50 points at 0,10 each give a balance of 5,00, below the 20,00 that the 20 % rule allows on
    // 100,00.
    fx->db().execute(QStringLiteral("UPDATE potuacao SET valor = 50"));
    const qint64 codrec = loja.pendente(731, 100.0);
    const qint64 outro = loja.pendente(732, 100.0);
    // The balance is read before any redemption, as the window would show it.
    QCOMPARE(limitesAproveitamento(fx->db(), codrec, 1).saldo, Money::fromCents(500));
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")};
    // Each refusal must give its exact message and leave both tables unchanged.
    const auto recusa = [&](qint64 c, Money valor, const QString &mensagem) {
        const QString antes = impressaoDigital(fx->db(), tabelas);
        try {
            aproveitaPontos(fx->db(), c, valor, 1, LojaCaixa::Caixa1, QStringLiteral("ANA"));
            QFAIL("redeemed");
        } catch (const Recusa &e) {
            QCOMPARE(e.mensagem, mensagem);
        }
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    };
    // 20,00 passes the 20 % rule, so this refusal comes from the balance alone.
    recusa(codrec, Money::fromCents(2000), QStringLiteral("Valor supera o saldo de pontos do cliente: 5,00"));
    aproveitaPontos(fx->db(), codrec, Money::fromCents(500), 1, LojaCaixa::Caixa1, QStringLiteral("ANA"));
    // The second order still has its full 20,00 of room, but the customer's 5,00 is spent, so one
    // cent is refused.
    recusa(outro, Money::fromCents(1), QStringLiteral("Valor supera o saldo de pontos do cliente: 0,00"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(vlpontos) FROM potuacaoextr")).toDouble(), 5.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(),
             95.0);
    // The window's limits: 20 % of 100,00 with 5,00 taken leaves 15,00.
    const LimitesPontos l = limitesAproveitamento(fx->db(), codrec, 1);
    // original is the pending total before redemptions, not the current vlliq of 95,00.
    QCOMPARE(l.original, Money::fromCents(10000));
    QCOMPARE(l.aproveitado, Money::fromCents(500));
}

void TestPontos::eachStatementFails()
{
    const qint64 codrec = loja.pendente(711, 100.0);
    // The redemption runs under falhaEmCadaComando, which watches both tables. The test asks for
    // an empty defeitos list and at least three counted statements.
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")}, [&] {
            aproveitaPontos(fx->db(), codrec, Money::fromCents(1000), 1, LojaCaixa::Caixa1, QStringLiteral("ANA"));
        });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 3);
    // After all the runs exactly one extract row exists, so the statements counted belong to a
    // single redemption.
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr")), 1);
}

// Eight stations redeem at once, on one order and on another order of the same customer: the order
// takes 20 % once, and the customer's balance (30,00) is never spent twice.
void TestPontos::twoRedemptionsStayWithinTheLimit()
{
    // 300 points give 30,00: one 20,00 redemption fits, but a second on either order would exceed
    // the balance.
    fx->db().execute(QStringLiteral("UPDATE potuacao SET valor = 300"));
    const qint64 codrec = loja.pendente(721, 100.0);
    const qint64 outro = loja.pendente(722, 100.0);
    std::atomic<int> aceitos{0};
    const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
        try {
            // Odd stations redeem on outro and even ones on codrec, each asking 20,00, so both the
            // per-order limit and the shared balance are contended.
            aproveitaPontos(db, estacao % 2 ? outro : codrec, Money::fromCents(2000), 1, LojaCaixa::Caixa1,
                            QStringLiteral("ANA"));
            ++aceitos;
        } catch (const Recusa &) {
        }
    });
    // emParalelo returns one string per station; all eight must be empty, so refusals caught as
    // Recusa count as normal outcomes.
    QCOMPARE(erros, QStringList(8, QString()));
    QCOMPARE(aceitos.load(), 1);
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr")), 1);
    // Both orders start at 100,00 and only 20,00 is taken: 200,00 minus 20,00 gives 180,00.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber")).toDouble(), 180.0);
    // Which order won is not fixed, so its numped is read from the single extract row before
    // checking that order dropped to 80,00.
    const qint64 numped = fx->db().scalar(QStringLiteral("SELECT numped FROM potuacaoextr")).toLongLong();
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE numped = ?"), {numped}).toDouble(),
             80.0);
}

TALISCAR_TEST(TestPontos)
#include "tst_pontos.moc"
