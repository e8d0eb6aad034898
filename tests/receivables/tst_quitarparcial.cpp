/*
 * Tests partial settlement through quitaParcial and credit use through aproveitaCredito, plus the
 * windows TfrmQuitarParcial and TfrmBaixaComJuros, against a DbFixture database. initTestCase
 * creates the fixture once, and init calls loja.preenche before each test. Tests build a request
 * with pedido or add a credit with credito, call the function, then read back contasreceber,
 * portador, cadmovimento and credcli. A refusal is checked by its Recusa message and by an
 * impressaoDigital taken before and after, which shows nothing was written. emParalelo runs two
 * connections at once, and falhaEmCadaComando makes each statement fail in turn.
 */
#include "BaixaTitulo.h"
#include "Campos.h"
#include "ContextoRecebimento.h"
#include "Database.h"
#include "PromptsDouble.h"
#include "Telas.h"
#include "UBaixaComJuros.h"
#include "UQuitarParcial.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "PasswordHash.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// Partial settlement: the part received settles the title, the balance becomes a new open title
// pointing back to it; the amounts refused; the customer's credits applied once.
class TestQuitarParcial : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void partSettledBalanceReissued_data();
    void partSettledBalanceReissued();
    void emptyTillAccountAndPlanOrderAreNull();
    void amountsRefused_data();
    void amountsRefused();
    void windowRefusesSubCentAndOverMaximum();
    void twoStationsSettleOnce();
    void eachStatementFails();
    void creditLowersTheTitle();
    void creditKeepsTheExchangeDiscount();
    void creditAboveTheTitleRefused();
    void oneCreditFromTwoStations();
    void creditEachStatementFails();
    void aNewShopSettlesIntoItsTill();

private:
    // Builds a cash request paid into Itaú. vistoCentavos is the title value the cashier saw, by
    // default 100,00; tests pass another value to simulate a change made elsewhere.
    PedidoParcial pedido(qint64 codrec, qint64 recebidoCentavos, qint64 vistoCentavos = 10000);
    // Inserts a credit for Maria. The column holds reais, so 2000 cents is stored as 20.0.
    qint64 credito(qint64 centavos);
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
};

void TestQuitarParcial::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestQuitarParcial::init()
{
    loja.preenche();
}

PedidoParcial TestQuitarParcial::pedido(qint64 codrec, qint64 recebidoCentavos, qint64 vistoCentavos)
{
    PedidoParcial p;
    p.codrec = codrec;
    p.valorVisto = Money::fromCents(vistoCentavos);
    p.recebido = Money::fromCents(recebidoCentavos);
    p.moedaRecebimento = LojaRecebimento::Dinheiro;
    p.banco = LojaRecebimento::Itau;
    return p;
}

qint64 TestQuitarParcial::credito(qint64 centavos)
{
    return fx->insert(QStringLiteral("credcli"), {{"codcli", LojaRecebimento::Maria}, {"valor", centavos / 100.0},
                                                  {"dtlancamento", QDate(2026, 12, 1)}, {"NumPedOrig", 77}});
}

void TestQuitarParcial::partSettledBalanceReissued_data()
{
    QTest::addColumn<qint64>("recebido");
    QTest::addColumn<qint64>("saldo");
    QTest::addColumn<double>("comissaoTitulo");
    QTest::addColumn<double>("comissaoSaldo");
    // The commissions are 5% of each part in this fixture. For example, 30,00 × 0,05 = 1,5 and
    // 70,00 × 0,05 = 3,5.
    QTest::newRow("30,00 of 100,00") << qint64(3000) << qint64(7000) << 1.5 << 3.5;
    // 33,33 × 0,05 = 1,6665 and 66,67 × 0,05 = 3,3335. The expected values show commissions stored
    // without rounding to cents.
    QTest::newRow("33,33 of 100,00") << qint64(3333) << qint64(6667) << 1.6665 << 3.3335;
}

void TestQuitarParcial::partSettledBalanceReissued()
{
    QFETCH(qint64, recebido);
    QFETCH(qint64, saldo);
    QFETCH(double, comissaoTitulo);
    QFETCH(double, comissaoSaldo);
    // History with accents, origin order 400 and till 3, all to be carried to the balance title.
    const qint64 codrec = loja.titulo({{"historico", "PARCELA AÇAÍ"}, {"NumPedOrig", 400}, {"codcaixa", 3}});
    const ResultadoParcial r = quitaParcial(fx->db(), pedido(codrec, recebido), LojaRecebimento::ana());

    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    // The original title is reduced to the amount received, takes the receiving currency, is
    // settled today and has no till closing yet.
    QCOMPARE(Money::fromDoubleCents(t.number("vlliq")), Money::fromCents(recebido));
    QCOMPARE(t.integer("moeda"), LojaRecebimento::Dinheiro);
    QCOMPARE(t.value("dtquitacao").toDate(), loja.hoje);
    QVERIFY(t.isNull("cxencerrado"));
    QCOMPARE(t.number("vlcomissao"), comissaoTitulo);
    QCOMPARE(t.integer("codconta"), 300);

    // The balance title is open and becomes a promissory note that remembers the original currency
    // as text. It points back through CodRecOrig and keeps the due date, closing, order, till and
    // bank.
    const Row s = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codRecSaldo});
    QCOMPARE(Money::fromDoubleCents(s.number("vlliq")), Money::fromCents(saldo));
    QCOMPARE(s.integer("moeda"), LojaRecebimento::Promissoria);
    QCOMPARE(s.text("moedaorig"), QStringLiteral("1"));
    QCOMPARE(s.integer("CodRecOrig"), codrec);
    QVERIFY(s.isNull("dtquitacao"));
    QCOMPARE(s.value("dtvencimento").toDate(), QDate(2026, 11, 29));
    QCOMPARE(s.value("cxencerrado").toDate(), QDate(2026, 11, 1));
    QCOMPARE(s.text("tipo"), QStringLiteral("R"));
    QCOMPARE(s.text("parcela"), QStringLiteral("1"));
    // The accents are removed on the copy: "PARCELA AÇAÍ" becomes "PARCELA ACAI".
    QCOMPARE(s.text("historico"), QStringLiteral("PARCELA ACAI"));
    QCOMPARE(s.number("vlcomissao"), comissaoSaldo);
    QCOMPARE(s.integer("NumPedOrig"), 400);
    QCOMPARE(s.integer("codcaixa"), 3);
    QCOMPARE(s.integer("codbanco"), LojaRecebimento::Itau);

    // A single portador row records the balance title and names the original title in its history.
    const QList<Row> porta = fx->db().rows(QStringLiteral("SELECT * FROM portador"));
    QCOMPARE(porta.size(), 1);
    QCOMPARE(porta.first().integer("CodRec"), r.codRecSaldo);
    QVERIFY(porta.first().text("Historico").contains(
        QStringLiteral("LANÇAMENTO ORIGINAL: %1 no dia 14/12/2026").arg(codrec)));
    // A single till movement for the amount received, marked "R".
    const QList<Row> mov = fx->db().rows(QStringLiteral("SELECT * FROM cadmovimento"));
    QCOMPARE(mov.size(), 1);
    QCOMPARE(Money::fromDoubleCents(mov.first().number("VlLiquido")), Money::fromCents(recebido));
    QCOMPARE(mov.first().text("EntSai"), QStringLiteral("R"));

    // The receipt shows the settled title's own dates.
    QCOMPARE(r.recibo.ValorRecibo, Money::fromCents(recebido));
    QCOMPARE(r.recibo.faturamento, QDate(2026, 11, 1));
    QCOMPARE(r.recibo.vencimento, QDate(2026, 11, 29));
    // The title number is zero-padded to five digits; codrec 42 would print "00042".
    QCOMPARE(r.recibo.NumTituloRecibo, QStringLiteral("%1").arg(codrec, 5, 10, QLatin1Char('0')));
}

void TestQuitarParcial::emptyTillAccountAndPlanOrderAreNull()
{
    // An empty installment, a null till and a null origin order.
    const qint64 codrec = loja.titulo({{"parcela", ""}, {"codcaixa", QVariant()}, {"NumPedOrig", QVariant()}});
    const ResultadoParcial r = quitaParcial(fx->db(), pedido(codrec, 1000), LojaRecebimento::ana());
    const Row s = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codRecSaldo});
    // Null till and order stay null on the balance rather than turning into 0. The empty
    // installment becomes "1".
    QVERIFY(s.isNull("codcaixa"));
    QVERIFY(s.isNull("NumPedOrig"));
    QCOMPARE(s.text("parcela"), QStringLiteral("1"));
}

void TestQuitarParcial::amountsRefused_data()
{
    QTest::addColumn<qint64>("recebido"); // ten-thousandths
    QTest::addColumn<qint64>("visto");
    QTest::addColumn<QString>("mensagem");
    const QString saldoZero =
        QStringLiteral("Não posso receber um valor menor ou igual a zero. Por favor, corrija o valor recebido.");
    // Receiving all 100,00 would leave a zero balance, so it is refused with the balance message.
    QTest::newRow("the whole value") << qint64(1000000) << qint64(10000) << saldoZero;
    QTest::newRow("more than the value")
        << qint64(1000100) << qint64(10000)
        << "O valor recebido (100,01) é maior que o valor em aberto do título (100,00). Por favor, corrija o valor "
           "recebido.";
    QTest::newRow("zero") << qint64(0) << qint64(10000) << "O valor recebido deve ser maior que zero.";
    QTest::newRow("negative") << qint64(-10000) << qint64(10000) << "O valor recebido deve ser maior que zero.";
    // The cashier saw 120,00 but the title holds 100,00, so the request is refused as stale.
    QTest::newRow("value changed elsewhere")
        << qint64(300000) << qint64(12000)
        << "O valor deste título foi alterado em outra estação. Atualize a lista e confira o título antes de baixá-lo.";
    // 30,005 used to leave 69,995 open and a till movement of 30,005.
    QTest::newRow("half a cent") << qint64(300050) << qint64(10000)
                                 << "O campo \"VALOR RECEBIDO\" aceita no máximo 2 casas decimais.";
}

void TestQuitarParcial::amountsRefused()
{
    QFETCH(qint64, recebido);
    QFETCH(qint64, visto);
    QFETCH(QString, mensagem);
    const qint64 codrec = loja.titulo();
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador"});
    try {
        PedidoParcial p = pedido(codrec, 0, visto);
        // fromRaw sets ten-thousandths directly, which reaches sub-cent and negative amounts that
        // pedido's cents cannot.
        p.recebido = Money::fromRaw(recebido);
        quitaParcial(fx->db(), p, LojaRecebimento::ana());
        QFAIL("settled");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    // The same fingerprint of all three tables proves the refusal wrote nothing.
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador"}), antes);
}

void TestQuitarParcial::windowRefusesSubCentAndOverMaximum()
{
    // Typed as a cashier would: refused naming the field, the title untouched.
    const qint64 codrec = loja.titulo();
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador"});
    ContextoRecebimento ctx;
    // The window reads its title, database and company from this global state.
    ctx.tituloAtual = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    defineContextoRecebimento(&ctx);
    setBancoDados(&fx->db());
    sessao().CodEmpresaAtual = QStringLiteral("1");
    // Clears the global context and database when the test ends, whether it passes or fails.
    const auto semContexto = qScopeGuard([] {
        defineContextoRecebimento(nullptr);
        setBancoDados(nullptr);
    });
    // Collects the messages the window shows, so they can be compared instead of shown.
    PromptsDouble p;
    TfrmQuitarParcial w;
    w.show();
    // selectAll makes each typed value replace the previous one. The button is forced on so the
    // processing step's own check is what refuses.
    for (const auto &[digitado, mensagem] :
         {std::pair{QStringLiteral("30,005"), QStringLiteral("O campo \"VALOR RECEBIDO\" aceita no máximo 2 casas decimais.")},
          std::pair{QStringLiteral("99999999999"), QStringLiteral("O campo \"VALOR RECEBIDO\" aceita no máximo 99.999.999,99.")}}) {
        p.clear();
        w.Edit1->selectAll();
        QTest::keyClicks(w.Edit1, digitado);
        w.btnProcessar->setEnabled(true);
        w.btnProcessar->click();
        QCOMPARE(p.texts().value(0), mensagem);
    }
    // More than the title is told as such when the field is left, and cannot be processed.
    p.clear();
    w.Edit1->selectAll();
    QTest::keyClicks(w.Edit1, QStringLiteral("150,00"));
    // Leaving the field with more than the title returns false, shows the message and turns
    // processing off.
    QVERIFY(!w.Edit1Exit());
    QCOMPARE(p.texts(), QStringList{QStringLiteral("O valor recebido (150,00) é maior que o valor em aberto do título "
                                                   "(100,00). Por favor, corrija o valor recebido.")});
    QVERIFY(!w.btnProcessar->isEnabled());
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador"}), antes);
}

void TestQuitarParcial::twoStationsSettleOnce()
{
    const qint64 codrec = loja.titulo();
    // Two connections settle the same title at once. A refusal is rethrown as runtime_error so
    // emParalelo records its message; a success records an empty string.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
        try {
            quitaParcial(db, pedido(codrec, 3000), LojaRecebimento::ana());
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    QVERIFY(erros.contains(QStringLiteral("Título já baixado por outra estação.")));
    // Only one balance title, one portador row and one movement exist, so the losing station wrote
    // nothing.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("CodRecOrig = ?"), {codrec}), 1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 1);
}

void TestQuitarParcial::eachStatementFails()
{
    const qint64 codrec = loja.titulo();
    // The settlement runs once per statement, with a different statement failing each time. Every
    // problem found lands in defeitos, whose text is the failure message.
    const ResultadoFalhas f = falhaEmCadaComando(fx->db(), {"contasreceber", "cadmovimento", "portador"}, [&] {
        quitaParcial(fx->db(), pedido(codrec, 3000), LojaRecebimento::ana());
    });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    // At least six statements were exercised.
    QVERIFY(f.comandos >= 6);
}

void TestQuitarParcial::creditLowersTheTitle()
{
    const qint64 codrec = loja.titulo();
    const qint64 exato = credito(10000);
    // A credit of exactly 100,00 brings the title to 0,00.
    aproveitaCredito(fx->db(), codrec, exato, LojaRecebimento::ana());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 0.0);
    const Row c = *fx->db().row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ?"), {exato});
    // The credit is marked used today by ANA, pointing at the title's order 500.
    QCOMPARE(c.value("DtBaixaCredito").toDate(), loja.hoje);
    QCOMPARE(c.text("UsuarioBaixaCredito"), QStringLiteral("ANA"));
    QCOMPARE(c.integer("NumPedDest"), 500);
    // A title brought to 0,00 leaves no part to receive.
    try {
        // The seen value 0 matches the title's new value, so the refusal comes from receiving 0,01
        // against 0,00, not from a stale value.
        quitaParcial(fx->db(), pedido(codrec, 1, 0), LojaRecebimento::ana());
        QFAIL("settled");
    } catch (const Recusa &) {
    }
}

void TestQuitarParcial::creditKeepsTheExchangeDiscount()
{
    // A row of an exchange that gave 10,00 off: 100,00 to pay, 110,00 before the discount. A credit
    // of 20,00, then the settlement with charges, which writes its own discount over the exchange's.
    const qint64 codrec = loja.titulo({{"vldesc", 10.0}, {"vlsubtotal", 110.0}, {"tipo", "R"}});
    // The 20,00 credit leaves the title at 80,00. The settlement then receives 90,00, which is
    // 10,00 of charges over the 80,00 seen.
    aproveitaCredito(fx->db(), codrec, credito(2000), LojaRecebimento::ana());
    PedidoBaixaJuros p;
    p.codrec = codrec;
    p.valorVisto = Money::fromCents(8000);
    p.recebido = Money::fromCents(9000);
    p.banco = LojaRecebimento::Caixa;
    baixaComJuros(fx->db(), p, LojaRecebimento::ana());
    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    // The total is the 80,00 that was open, not the 90,00 received.
    QCOMPARE(t.number("vltotal"), 80.0);
    // The exchange's 10,00 is still what the title stood for before its discount, less the credit.
    QCOMPARE(t.number("vlsubtotal"), 90.0);
    // The till movement's gross value follows the same 90,00.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT VlBruto FROM cadmovimento WHERE CodRec = ?"), {codrec}).toDouble(),
             90.0);
}

void TestQuitarParcial::creditAboveTheTitleRefused()
{
    const qint64 codrec = loja.titulo();
    // One cent above the 100,00 title.
    const qint64 acima = credito(10001);
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "credcli"});
    try {
        aproveitaCredito(fx->db(), codrec, acima, LojaRecebimento::ana());
        QFAIL("used");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Crédito supera o valor do título"));
    }
    // Neither the title nor the credit row changed.
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "credcli"}), antes);
}

void TestQuitarParcial::oneCreditFromTwoStations()
{
    const qint64 codrec = loja.titulo();
    const qint64 cred = credito(2000);
    // Two stations apply the same credit at once; one succeeds and the other is refused.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
        try {
            aproveitaCredito(db, codrec, cred, LojaRecebimento::ana());
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    QVERIFY(erros.contains(QStringLiteral("Crédito já aproveitado por outra estação.")));
    // 100,00 less a single 20,00: the credit was subtracted once.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
}

void TestQuitarParcial::creditEachStatementFails()
{
    const qint64 codrec = loja.titulo();
    const qint64 cred = credito(2000);
    const ResultadoFalhas f = falhaEmCadaComando(fx->db(), {"contasreceber", "credcli"}, [&] {
        aproveitaCredito(fx->db(), codrec, cred, LojaRecebimento::ana());
    });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    // After all the failing runs, the title stands at 80,00, so the credit counted exactly once.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 80.0);
}

void TestQuitarParcial::aNewShopSettlesIntoItsTill()
{
    // A new installation that registers a bank: the desk's settlements still go to the till
    // "CAIXA" unless the parameters say otherwise ("BANCO DO BRASIL" comes first by name).
    fx->clear();
    fx->seed(PasswordHash::make(QStringLiteral("abc123")));
    fx->insert(QStringLiteral("cadbanco"), {{"banco", "BANCO DO BRASIL"}});
    setBancoDados(&fx->db());
    sessao().CodEmpresaAtual = QStringLiteral("1");
    // Resets the global database at the end of the test.
    const auto semBanco = qScopeGuard([] { setBancoDados(nullptr); });
    PromptsDouble p;
    TfrmQuitarParcial parcial;
    // The combo offers two entries, and CAIXA is selected even though the new bank sorts before
    // it.
    QCOMPARE(parcial.DBLookupComboBanco->count(), 2);
    QCOMPARE(parcial.DBLookupComboBanco->currentText(), QStringLiteral("CAIXA"));
    TfrmBaixaComJuros juros;
    // The settlement-with-charges window makes the same default choice.
    QCOMPARE(juros.DBLookupComboBanco->currentText(), QStringLiteral("CAIXA"));
}

TALISCAR_TEST(TestQuitarParcial)
#include "tst_quitarparcial.moc"
