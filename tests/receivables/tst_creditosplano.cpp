/*
 * Tests spending customer credits on a pending receivable: aproveitaCreditoSemCliente takes a
 * credit by its code, and aproveitaCreditoCliente takes an amount from one of the customer's
 * listed credits. EstornarLancamento, which reverses an invoicing made by btnGeraFaturamento, must
 * give those credits back. Every test starts from loja.preenchePlano on one shared fixture,
 * creates a pending total with loja.pendente or by invoicing an order, seeds credcli rows, and
 * checks vlliq on the pending row and the credcli rows. Refusals are checked by exact message and
 * by an unchanged impressaoDigital fingerprint, and the concurrent tests run from separate
 * connections through emParalelo.
 */
#include "CreditosPlano.h"
#include "Estorno.h"
#include "Falhas.h"
#include "Faturamento.h"
#include "LojaPlano.h"
#include "TestMain.h"

#include <QTest>
#include <atomic>

// Credits spent on an order's pending total before its plan has lines: by code (a credit without
// customer) and from the customer's list; refusals, each statement failing, two plans at once; the
// credits given back when the invoicing is reversed, also while a station spends them.
class TestCreditosPlano : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void creditByCodeRefusals_data();
    void creditByCodeRefusals();
    void creditByCode();
    void listedCreditRefusals_data();
    void listedCreditRefusals();
    void listedCreditInPartAndWhole();
    void eachStatementFails();
    void oneCreditTakenByTwoPlans();
    void creditsGoBackWithTheReversal_data();
    void creditsGoBackWithTheReversal();
    void reversalRacesTheCredit();

private:
    // Inserts a credit without customer (codcli 0, SemCliente S) raised on order 77, with the
    // extra fields added through LojaCaixa::com. It returns the CodCred that the tests then pass
    // as the typed code.
    qint64 semCliente(double valor, const QVariantMap &extra = {});
    // Invoices the order as Caixa1 of branch 1 and returns the codrec of the pending receivable
    // that the invoicing created.
    qint64 fatura(Database &db, qint64 numped);
    // Sum of LojaCaixa::Maria's credits not yet written off (DtBaixaCredito null), converted to
    // Money. IFNULL makes it 0 when there are none.
    Money abertos();
    std::unique_ptr<DbFixture> fx;
    LojaPlano loja;
    // Station and user recorded on a credit when it is spent; the user string is what creditByCode
    // expects in UsuarioBaixaCredito.
    QuemUsaCredito quem{LojaCaixa::Caixa1, QStringLiteral("ANA")};
    // The tables whose fingerprint must be unchanged after a refusal.
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("credcli")};
};

void TestCreditosPlano::initTestCase()
{
    // One fixture serves all test functions, and loja seeds through it.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestCreditosPlano::init()
{
    // Reseeds the plan data before every test function.
    loja.preenchePlano();
}

qint64 TestCreditosPlano::semCliente(double valor, const QVariantMap &extra)
{
    return fx->insert(QStringLiteral("credcli"),
                      LojaCaixa::com({{"valor", valor}, {"codcli", 0}, {"SemCliente", "S"}, {"dtlancamento", loja.hoje},
                                      {"NumPedOrig", 77}},
                                     extra));
}

qint64 TestCreditosPlano::fatura(Database &db, qint64 numped)
{
    QuemFatura q;
    q.filial = 1;
    q.codusur = LojaCaixa::Caixa1;
    q.login = QStringLiteral("ANA");
    return btnGeraFaturamento(db, numped, q).codrecPendente;
}

Money TestCreditosPlano::abertos()
{
    return Money::fromDoubleCents(
        fx->db()
            .scalar(
                QStringLiteral("SELECT IFNULL(SUM(valor), 0) FROM credcli WHERE codcli = ? AND DtBaixaCredito IS NULL"),
                {LojaCaixa::Maria})
            .toDouble());
}

void TestCreditosPlano::creditByCodeRefusals_data()
{
    // Each row names a setup case and the exact Recusa message. An unknown code and a credit owned
    // by another customer get the same not-found text.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("unknown code") << "desconhecido" << "Crédito não encontrado";
    QTest::newRow("used") << "usado"
                          << QStringLiteral("Crédito já utilizado\n\nPEDIDO: 500\nAPROVEITADO EM: %1\nCLIENTE: NÃO IDENTIFICADO\n")
                                 .arg(QDate(2025, 5, 2).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::newRow("plan has lines") << "linhas" << "Não posso prosseguir com a operação pelo fato de ter parcelas lançadas.";
    QTest::newRow("above the pending total") << "maior" << "Crédito maior que o pedido do cliente";
    QTest::newRow("another customer's") << "outro" << "Crédito não encontrado";
}

void TestCreditosPlano::creditByCodeRefusals()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    const qint64 codrec = loja.pendente(601, 100.0);
    // 100,01 is one cent over the 100,00 pending total for case maior; every other case uses a
    // 30,00 credit.
    qint64 cod = semCliente(caso == QLatin1String("maior") ? 100.01 : 30.0);
    if (caso == QLatin1String("usado"))
        fx->db().execute(QStringLiteral("UPDATE credcli SET DtBaixaCredito = '2025-05-02', NumPedDest = 500, codcli = 0"));
    if (caso == QLatin1String("outro"))
        fx->db().execute(QStringLiteral("UPDATE credcli SET codcli = ?"), {LojaCaixa::Jose});
    if (caso == QLatin1String("linhas"))
        fx->insert(QStringLiteral("cadformapag"), {{"numped", 601}, {"tipo", 1}, {"valor", 10.0}});
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QString dito;
    // The Recusa is caught so that both the message and the unchanged fingerprint can be compared;
    // a call that throws nothing leaves dito empty and fails the message check.
    try {
        aproveitaCreditoSemCliente(fx->db(), {601, 1}, codrec,
                                   caso == QLatin1String("desconhecido") ? QStringLiteral("99") : QString::number(cod),
                                   LojaCaixa::Maria, quem);
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    QCOMPARE(dito, mensagem);
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestCreditosPlano::creditByCode()
{
    const qint64 codrec = loja.pendente(611, 100.0);
    const qint64 cod = semCliente(-30.0);
    // Stored as -30,00, the credit takes 30,00 off the 100,00 pending total, leaving 70,00. The
    // call returns false while part of the pending total remains.
    QVERIFY(!aproveitaCreditoSemCliente(fx->db(), {611, 1}, codrec, QString::number(cod), LojaCaixa::Maria, quem));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 70.0);
    // The spent row keeps its value and gains the customer, the destination order, the user and a
    // write-off date.
    const Row c = *fx->db().row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ?"), {cod});
    QCOMPARE(c.integer("codcli"), qint64(LojaCaixa::Maria));
    QCOMPARE(c.integer("NumPedDest"), 611);
    QCOMPARE(c.text("UsuarioBaixaCredito"), QStringLiteral("ANA"));
    QCOMPARE(c.number("valor"), -30.0);
    QVERIFY(!c.isNull("DtBaixaCredito"));
    // Used again: the message names where it went (it now belongs to a customer, so by code it is
    // not found as one without customer).
    QVERIFY_THROWS_EXCEPTION(Recusa, aproveitaCreditoSemCliente(fx->db(), {611, 1}, codrec, QString::number(cod),
                                                                 LojaCaixa::Maria, quem));
    // A credit that equals what is left.
    const qint64 igual = semCliente(70.0);
    QVERIFY(aproveitaCreditoSemCliente(fx->db(), {611, 1}, codrec, QString::number(igual), LojaCaixa::Maria, quem));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 0.0);
}

void TestCreditosPlano::listedCreditRefusals_data()
{
    // Amounts as typed, checked against a 50,00 credit and a 45,00 pending total: 50,01 exceeds
    // the credit, 45,01 exceeds only the pending total, and 10,005 has three decimals.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("negative") << "-1" << "O valor informado é menor que zero.";
    QTest::newRow("zero") << "0,00"
                          << "O valor informado deve ser maior que zero.";
    QTest::newRow("above the credit") << "50,01" << "O valor informado é maior que o crédito disponível.";
    QTest::newRow("above the pending total") << "45,01" << "Crédito maior que o pedido do cliente";
    QTest::newRow("half a cent") << "10,005" << "O campo \"Valor à aproveitar\" aceita no máximo 2 casas decimais.";
}

void TestCreditosPlano::listedCreditRefusals()
{
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    const qint64 codrec = loja.pendente(621, 45.0);
    const qint64 cod = fx->insert(QStringLiteral("credcli"),
                                  {{"valor", 50.0}, {"codcli", LojaCaixa::Maria}, {"dtlancamento", loja.hoje}});
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QString dito;
    try {
        // leNumero runs inside the try, so a Recusa thrown while parsing the typed value is caught
        // the same way as one thrown by the spend.
        aproveitaCreditoCliente(fx->db(), {621, 1}, codrec, cod, leNumero(valor, regraValorAproveitar()), quem);
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    QCOMPARE(dito, mensagem);
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestCreditosPlano::listedCreditInPartAndWhole()
{
    Database &db = fx->db();
    const qint64 codrec = loja.pendente(631, 100.0);
    const qint64 cod = fx->insert(QStringLiteral("credcli"), {{"valor", 50.0},
                                                              {"codcli", LojaCaixa::Maria},
                                                              {"dtlancamento", loja.hoje},
                                                              {"NumPedOrig", 12},
                                                              {"CodTroca", 3}});
    QCOMPARE(creditosDoCliente(db, LojaCaixa::Maria).tamanho(), 1);
    // Taking 20,00 of a 50,00 credit drops the pending total from 100,00 to 80,00. The original
    // row stays at 50,00 and is tied to order 631, and a new open row of 30,00 carries over
    // NumPedOrig and CodTroca with its own Historico.
    QVERIFY(!aproveitaCreditoCliente(db, {631, 1}, codrec, cod, Money::fromCents(2000), quem));
    QCOMPARE(db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
    const Row usado = *db.row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ?"), {cod});
    QCOMPARE(usado.number("valor"), 50.0);
    QCOMPARE(usado.integer("NumPedDest"), 631);
    const Row resto = *db.row(QStringLiteral("SELECT * FROM credcli WHERE CodCred <> ?"), {cod});
    QCOMPARE(resto.number("valor"), 30.0);
    QCOMPARE(resto.integer("NumPedOrig"), 12);
    QCOMPARE(resto.integer("CodTroca"), 3);
    QCOMPARE(resto.text("Historico"), QStringLiteral("Lançamento referente devolução de mercadoria."));
    QVERIFY(resto.isNull("DtBaixaCredito"));
    // The whole of what is left on the pending total: the row goes, nothing remains of the credit.
    fx->db().execute(QStringLiteral("UPDATE credcli SET valor = 80 WHERE CodCred = ?"), {resto.integer("CodCred")});
    // Once raised to 80, the remainder covers the 80,00 still pending, so the call returns true
    // and no receivable or open credit is left.
    QVERIFY(aproveitaCreditoCliente(db, {631, 1}, codrec, resto.integer("CodCred"), Money::fromCents(8000), quem));
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("DtBaixaCredito IS NULL")), 0);
}

void TestCreditosPlano::eachStatementFails()
{
    const qint64 codrec = loja.pendente(641, 100.0);
    const qint64 listado = fx->insert(QStringLiteral("credcli"),
                                      {{"valor", 50.0}, {"codcli", LojaCaixa::Maria}, {"dtlancamento", loja.hoje}});
    // Takes 20,00 of a 50,00 listed credit under every failing statement. The run must report no
    // defect and end with two credcli rows: the spent one and its 30,00 remainder.
    ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] {
        aproveitaCreditoCliente(fx->db(), {641, 1}, codrec, listado, Money::fromCents(2000), quem);
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("credcli")), 2);
    const qint64 cod = semCliente(10.0);
    // Then a 10,00 credit by code goes on the same pending row, so 100,00 - 20,00 - 10,00 leaves
    // 70,00.
    r = falhaEmCadaComando(fx->db(), tabelas, [&] {
        aproveitaCreditoSemCliente(fx->db(), {641, 1}, codrec, QString::number(cod), LojaCaixa::Maria, quem);
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 70.0);
}

void TestCreditosPlano::oneCreditTakenByTwoPlans()
{
    const qint64 a = loja.pendente(651, 100.0);
    const qint64 b = loja.pendente(652, 100.0);
    const qint64 cod = semCliente(40.0);
    std::atomic<int> usados{0};
    // Both stations type the same 40,00 code against different orders. The losing Recusa is
    // swallowed so both end without error; one spend is counted, and the pending totals sum to
    // 60,00 + 100,00 = 160,00.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
        try {
            aproveitaCreditoSemCliente(db, {cliente == 0 ? 651 : 652, 1}, cliente == 0 ? a : b, QString::number(cod),
                                       LojaCaixa::Maria, quem);
            ++usados;
        } catch (const Recusa &) {
        }
    });
    QCOMPARE(erros, QStringList(2, QString()));
    QCOMPARE(usados.load(), 1);
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber")).toDouble(), 160.0);
}

void TestCreditosPlano::creditsGoBackWithTheReversal_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("credito"); // cents
    // A 10,00 credit is spent whole; a 30,00 credit gives up only 10,00 and leaves a remainder;
    // the by-code credit starts without a customer.
    QTest::newRow("listed credit, whole") << "lista" << 1000;
    QTest::newRow("listed credit, in part") << "lista" << 3000;
    QTest::newRow("credit by code") << "codigo" << 1000;
}

// 10,00 of a credit taken off a pending total of 100,00, then the invoicing reversed: her open
// credits read what they read before, and invoiced again the order is not covered twice.
void TestCreditosPlano::creditsGoBackWithTheReversal()
{
    QFETCH(QString, caso);
    QFETCH(int, credito);
    Database &db = fx->db();
    loja.pedido(661);
    const qint64 codrec = fatura(db, 661);
    const qint64 cod = caso == QLatin1String("codigo")
                           ? semCliente(credito / 100.0)
                           : fx->insert(QStringLiteral("credcli"), {{"valor", credito / 100.0},
                                                                    {"codcli", LojaCaixa::Maria},
                                                                    {"dtlancamento", loja.hoje},
                                                                    {"NumPedOrig", 12}});
    // A by-code credit is not among the customer's open credits before use, so its own value is
    // the baseline; after the reversal, abertos must read that value, meaning the credit given
    // back counts as the customer's.
    const Money antes = caso == QLatin1String("codigo") ? Money::fromCents(credito) : abertos();
    if (caso == QLatin1String("codigo"))
        aproveitaCreditoSemCliente(db, {661, 1}, codrec, QString::number(cod), LojaCaixa::Maria, quem);
    else
        aproveitaCreditoCliente(db, {661, 1}, codrec, cod, Money::fromCents(1000), quem);
    // In the in-part case, 30,00 open falls to 20,00 here and must return to 30,00 after the
    // reversal.
    QCOMPARE(abertos(), antes - Money::fromCents(1000));
    EstornarLancamento(db, 661, codrec);
    QCOMPARE(abertos(), antes);
    // The reversal leaves no credit pointing at order 661 and removes its receivable.
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("NumPedDest = 661")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    // Invoicing again yields a fresh pending total of the full 100,00 and leaves the open credits
    // as they were, so the order is not covered twice.
    const qint64 novo = fatura(db, 661);
    QCOMPARE(db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {novo}).toDouble(), 100.0);
    QCOMPARE(abertos(), antes);
    // Given back, the credit is hers to take again.
    const qint64 aberto =
        db.scalar(QStringLiteral("SELECT MIN(CodCred) FROM credcli WHERE codcli = ? AND DtBaixaCredito IS NULL"),
                  {LojaCaixa::Maria})
            .toLongLong();
    aproveitaCreditoCliente(db, {661, 1}, novo, aberto, Money::fromCents(1000), quem);
    QCOMPARE(db.scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {novo}).toDouble(), 90.0);
}

// Stations reversing an invoicing while others spend a credit on its pending total: the credit
// is used only on an order still invoiced, and given back with a reversal that comes after.
void TestCreditosPlano::reversalRacesTheCredit()
{
    // Four rounds, each with a fresh order 670 + vez, a new invoicing and a new 10,00 credit.
    // Stations 0 and 2 reverse while stations 1 and 3 spend the whole credit, with refusals
    // swallowed.
    for (int vez = 0; vez < 4; ++vez) {
        const qint64 numped = 670 + vez;
        loja.pedido(numped);
        const qint64 codrec = fatura(fx->db(), numped);
        const qint64 cod = fx->insert(QStringLiteral("credcli"),
                                      {{"valor", 10.0}, {"codcli", LojaCaixa::Maria}, {"dtlancamento", loja.hoje}});
        const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
            try {
                if (estacao % 2 == 0)
                    EstornarLancamento(db, numped, codrec);
                else
                    aproveitaCreditoCliente(db, {numped, 1}, codrec, cod, Money::fromCents(1000), quem);
            } catch (const Recusa &) {
            }
        });
        QCOMPARE(erros, QStringList(4, QString()));
        LojaCaixa::leituraCausal(fx->db());
        // Whether the order is still invoiced decides every check. If it is, the credit is written
        // off, one credcli row points at the order and its single receivable reads 100,00 - 10,00
        // = 90,00; if not, the credit stays open and no receivable remains.
        const bool faturado =
            !fx->db().row(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"), {numped})->isNull("dtfatura");
        const bool usado = !fx->db()
                                .row(QStringLiteral("SELECT DtBaixaCredito FROM credcli WHERE CodCred = ?"), {cod})
                                ->isNull("DtBaixaCredito");
        QCOMPARE(usado, faturado);
        QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("NumPedDest = ?"), {numped}), usado ? 1 : 0);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ? AND vlliq = 90"), {numped}),
                 faturado ? 1 : 0);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ?"), {numped}), faturado ? 1 : 0);
        // Each round inserts one credit and a whole 10,00 spend of it leaves no remainder row, so
        // the customer's credit count is vez + 1.
        QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("codcli = ?"), {LojaCaixa::Maria}), vez + 1);
    }
}

TALISCAR_TEST(TestCreditosPlano)
#include "tst_creditosplano.moc"
