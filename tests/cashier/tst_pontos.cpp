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
    void eachStatementFails();
    void twoRedemptionsStayWithinTheLimit();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestPontos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestPontos::init()
{
    loja.preenche();
}

void TestPontos::amountTyped_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa"); // empty: accepted
    QTest::newRow("20 % of 100,00") << "20,00" << QString();
    QTest::newRow("one cent more") << "20,01" << "Valor supera 20% do valor do pedido";
    QTest::newRow("a comma decimal") << "19,5" << QString();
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
        confereVinteporCento(leNumero(texto, regraAproveitamento()), Money::fromCents(10000));
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    if (recusa == QLatin1String("*"))
        QVERIFY2(dito.contains(QStringLiteral("Valor Aproveitamento")), qPrintable(dito));
    else
        QCOMPARE(dito, recusa);
}

void TestPontos::redemptionOnTheStoredRow()
{
    const qint64 codrec = loja.pendente(701, 100.0);
    aproveitaPontos(fx->db(), codrec, Money::fromCents(2000), LojaCaixa::Caixa1, QStringLiteral("ANA"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
    const Row r = *fx->db().row(QStringLiteral("SELECT * FROM potuacaoextr"));
    QCOMPARE(r.integer("numped"), 701);
    QCOMPARE(r.integer("codcli"), qint64(LojaCaixa::Maria));
    QCOMPARE(r.number("vlpontos"), 20.0);
    QCOMPARE(r.text("usuario"), QStringLiteral("ANA"));
    QVERIFY(!r.isNull("dtaprov") && !r.isNull("hraprov"));
    // The limit is a fifth of what the row holds now: 16,00.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")});
    QVERIFY_THROWS_EXCEPTION(Recusa, aproveitaPontos(fx->db(), codrec, Money::fromCents(1601), 21, QStringLiteral("ANA")));
    // A row the plan replaced meanwhile takes nothing.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET parcela = '1', acertado = 'S'"));
    try {
        aproveitaPontos(fx->db(), codrec, Money::fromCents(100), 21, QStringLiteral("ANA"));
        QFAIL("redeemed");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
    }
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET parcela = '0', acertado = 'N'"));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")}), antes);
}

void TestPontos::eachStatementFails()
{
    const qint64 codrec = loja.pendente(711, 100.0);
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("contasreceber"), QStringLiteral("potuacaoextr")}, [&] {
            aproveitaPontos(fx->db(), codrec, Money::fromCents(1000), LojaCaixa::Caixa1, QStringLiteral("ANA"));
        });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 3);
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr")), 1);
}

void TestPontos::twoRedemptionsStayWithinTheLimit()
{
    const qint64 codrec = loja.pendente(721, 100.0);
    std::atomic<int> aceitos{0};
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
        try {
            aproveitaPontos(db, codrec, Money::fromCents(2000), LojaCaixa::Caixa1, QStringLiteral("ANA"));
            ++aceitos;
        } catch (const Recusa &) {
        }
    });
    QCOMPARE(erros, QStringList(2, QString()));
    QCOMPARE(aceitos.load(), 1);
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr")), 1);
}

TALISCAR_TEST(TestPontos)
#include "tst_pontos.moc"
