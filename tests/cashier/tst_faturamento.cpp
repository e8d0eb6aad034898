/*
 * Drives the cashier's invoicing through two entry points: planoFaturamento, which turns a
 * DadosFaturamento into a PlanoFaturamento with no database, and btnGeraFaturamento, which writes
 * an order's invoicing into the DbFixture's database for the user quem() describes. Table-driven
 * rows check the chosen path (pending, current account or bonus), how the amount is split between
 * the pending row, the trade-in row and the trade-in payable, and the warnings in their order. A
 * refusal arrives as a thrown Recusa. The tests compare a fingerprint of the six tables tabelas()
 * names before and after the call to show that nothing was written. init reseeds the store through
 * LojaCaixa before each database test, so each one starts from the same rows and parameters.
 */
#include "Faturamento.h"
#include "Falhas.h"
#include "Idas.h"
#include "ListasCaixa.h"
#include "LojaCaixa.h"
#include "OrdemServico.h"
#include "Recusa.h"
#include "TestMain.h"
#include "Vendas.h"

#include <QTest>

// Registering CaminhoFaturamento as a metatype lets plan_data use it as a QTest column and lets
// plan read it back with QFETCH.
Q_DECLARE_METATYPE(CaminhoFaturamento)

// Invoicing: the plan worked out from the values, the rows each path writes, refusals that write
// nothing and a failure at any statement.
class TestFaturamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void plan_data();
    void plan();
    void planRefusalsAndDueDates();
    void pendingPathWritesItsRows();
    void tradeInAndCurrentAccountRows();
    void bonusIsOnlyStamped();
    void zeroPendingRowIsRemoved();
    void alreadyInvoicedWritesNothing();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void eachStatementFails();
    void counterSaleAndServiceOrderReachTheCashier();
    void theUnitsMarkCostsNoRoundTrip();

private:
    // The invoicing user every database test passes: branch 1, user Caixa1, login ANA and till 5.
    // ANA reappears as the discount's usurAprov, and the trade-in payable's codbanco is checked
    // against the same 5.
    QuemFatura quem() const;
    // Fingerprint of the six tables an invoicing may write; equal fingerprints before and after a
    // call show that the call wrote nothing to any of them.
    QString tabelas() const;
    // Created once in initTestCase and shared by every test. It is declared before loja, so it is
    // destroyed after loja, which keeps only a raw pointer to it.
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestFaturamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

// Runs before each test function. Any function whose name starts with plan (plan and
// planRefusalsAndDueDates) skips the seeding below, so a database test given a name with that
// prefix would run without it.
void TestFaturamento::init()
{
    // The plan is worked out without the database.
    if (QByteArray(QTest::currentTestFunction()).startsWith("plan"))
        return;
    loja.preenche();
    // Applied on top of LojaCaixa's rows. Cash tender 1 and current-account tender 2 are what the
    // trade-in row's and the debit row's moeda are compared with, and account 9 is the trade-in
    // row's codconta. A walk-in limit of 0 means no limit.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET moedadinheiro = 1, MoedaContaCorrente = 2, codcontatroca = 9,"
                                    " VlVendaComsimidor = 0"));
}

QuemFatura TestFaturamento::quem() const
{
    QuemFatura q;
    q.filial = 1;
    q.codusur = LojaCaixa::Caixa1;
    q.login = QStringLiteral("ANA");
    q.codCaixa = 5;
    return q;
}

QString TestFaturamento::tabelas() const
{
    return impressaoDigital(fx->db(), {QStringLiteral("pedido"), QStringLiteral("contasreceber"), QStringLiteral("contaspagar"),
                                       QStringLiteral("pedidotroca"), QStringLiteral("caddescconcedido"),
                                       QStringLiteral("cadprod")});
}

namespace {

// Lets the data rows and the comparisons be written as plain doubles while the code under test
// works in Money.
Money reais(double v)
{
    return Money::fromDouble(v);
}

} // namespace

void TestFaturamento::plan_data()
{
    QTest::addColumn<double>("vlliquido");
    QTest::addColumn<double>("desconto"); // < 0: none granted
    QTest::addColumn<double>("troca");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<CaminhoFaturamento>("caminho");
    QTest::addColumn<double>("valor"); // the pending total, or the current-account debit
    QTest::addColumn<double>("linhaTroca");
    QTest::addColumn<double>("pagar");
    QTest::addColumn<QStringList>("avisos");

    const QString troca30 = QStringLiteral("Para este cliente existe uma troca no valor de R$ 30,00 a ser realizada!!!");
    const QString desconto10 = QStringLiteral("Existe um desconto para esse pedido no valor de:\nR$ 10,00");
    const QString conta = QStringLiteral("Cliente conta-corrente. Será gerado um débito para ele automaticamente.");
    // Pending path, worked: 100 less the 10 discount leaves 90 pending, with no trade-in row or
    // payable and only the discount warning.
    QTest::newRow("discount") << 100.0 << 10.0 << 0.0 << "N" << CaminhoFaturamento::Pendente << 90.0 << 0.0 << 0.0
                              << QStringList{desconto10};
    // 100 less the 10 discount is 90. The 30 trade-in becomes its own row and a 30 payable,
    // leaving 60 pending, and the trade-in warning comes before the discount's.
    QTest::newRow("trade-in and discount") << 100.0 << 10.0 << 30.0 << "N" << CaminhoFaturamento::Pendente << 60.0
                                           << 30.0 << 30.0 << QStringList{troca30, desconto10};
    // The discount comes off once, from the pending total, for a negative credit too.
    QTest::newRow("negative credit and discount") << 100.0 << 10.0 << -20.0 << "N" << CaminhoFaturamento::Pendente
                                                  << 70.0 << 20.0 << -20.0 << QStringList{desconto10};
    // The current-account debit is the order less the credit: 100 − (−20) = 120. The negative
    // credit is carried as the trade-in row and the payable, and no discount is granted here.
    QTest::newRow("current account, negative credit") << 100.0 << -1.0 << -20.0 << "S"
                                                      << CaminhoFaturamento::ContaCorrente << 120.0 << -20.0 << -20.0
                                                      << QStringList{conta};
    // 100 − 30 = 70 debit; the current-account message comes before the trade-in's.
    QTest::newRow("current account, credit") << 100.0 << -1.0 << 30.0 << "S" << CaminhoFaturamento::ContaCorrente
                                             << 70.0 << 30.0 << 30.0 << QStringList{conta, troca30};
    // An empty contaCorrente still takes the current-account path with the whole 100 as debit, yet
    // no message is produced, unlike "S".
    QTest::newRow("empty current account: no message") << 100.0 << -1.0 << 0.0 << ""
                                                       << CaminhoFaturamento::ContaCorrente << 100.0 << 0.0 << 0.0
                                                       << QStringList();
    // Announced, not applied.
    QTest::newRow("trade-in above the order") << 20.0 << -1.0 << 30.0 << "N" << CaminhoFaturamento::Pendente << 20.0
                                              << 0.0 << 0.0 << QStringList{troca30};
    // The boundary of the row above: a trade-in equal to the order is applied, leaving 0 pending
    // and a 30 trade-in row and payable.
    QTest::newRow("trade-in equal to the order") << 30.0 << -1.0 << 30.0 << "N" << CaminhoFaturamento::Pendente << 0.0
                                                 << 30.0 << 30.0 << QStringList{troca30};
    // Bonus wins over a discount, a trade-in and a current account. Every amount is 0, and the
    // warnings are the current-account message and the bonus notice, with neither the discount's
    // nor the trade-in's.
    QTest::newRow("bonus") << 100.0 << 10.0 << 30.0 << "S" << CaminhoFaturamento::Bonificacao << 0.0 << 0.0 << 0.0
                           << QStringList{conta, QStringLiteral("PEDIDO EM BONIFICAÇÃO")};
}

void TestFaturamento::plan()
{
    QFETCH(double, vlliquido);
    QFETCH(double, desconto);
    QFETCH(double, troca);
    QFETCH(QString, conta);
    QFETCH(CaminhoFaturamento, caminho);
    QFETCH(double, valor);
    QFETCH(double, linhaTroca);
    QFETCH(double, pagar);
    QFETCH(QStringList, avisos);
    DadosFaturamento d;
    d.codcli = LojaCaixa::Maria;
    d.vlliquido = reais(vlliquido);
    // The expected path also chooses the input: only the bonus rows get order type B, and every
    // other row gets I.
    d.tipopedido = caminho == CaminhoFaturamento::Bonificacao ? QStringLiteral("B") : QStringLiteral("I");
    d.contaCorrente = conta;
    // A fixed day keeps every date the plan derives the same on every run.
    d.hoje = QDate(2026, 3, 10);
    d.troca = reais(troca);
    // A negative desconto column leaves the optional empty, which the invariant below reads as
    // zero through value_or.
    if (desconto >= 0)
        d.desconto = reais(desconto);
    // Tender 2 is set for every row, so the current-account rows are not refused for a missing
    // tender, the refusal planRefusalsAndDueDates shows for an empty tender and for 0.
    d.moedaContaCorrente = QStringLiteral("2");
    const PlanoFaturamento p = planoFaturamento(d);
    QCOMPARE(p.caminho, caminho);
    // The valor column holds the debit on the current-account path and the pending total on the
    // others.
    QCOMPARE(p.caminho == CaminhoFaturamento::ContaCorrente ? p.debito : p.pendente, reais(valor));
    QCOMPARE(p.linhaTroca, reais(linhaTroca));
    QCOMPARE(p.pagarTroca, reais(pagar));
    QCOMPARE(p.avisos, avisos);
    // Checked on the pending path only. For the trade-in above the order it reads 20 + 0 = 20 − 0,
    // and for the negative credit 70 + 20 = 100 − 10.
    if (p.caminho == CaminhoFaturamento::Pendente)
        // What the customer owes is split between the two rows, the discount taken once.
        QCOMPARE(p.pendente + p.linhaTroca, d.vlliquido - d.desconto.value_or(Money()));
}

void TestFaturamento::planRefusalsAndDueDates()
{
    DadosFaturamento d;
    // Customer and walk-in code are the same, so the walk-in limit applies to this order.
    d.codcli = LojaCaixa::Consumidor;
    d.codCliConsumidor = LojaCaixa::Consumidor;
    d.vlliquido = reais(100);
    d.contaCorrente = QStringLiteral("N");
    d.hoje = QDate(2026, 3, 10);
    // Returns the message of a thrown Recusa, or an empty string when planning succeeds; any other
    // exception leaves the test.
    const auto recusa = [](const DadosFaturamento &x) {
        try {
            planoFaturamento(x);
        } catch (const Recusa &r) {
            return r.mensagem;
        }
        return QString();
    };
    // The walk-in limit: 0 is none; the order may reach it.
    QCOMPARE(recusa(d), QString());
    // A limit of 99,99 is below the 100 order and refuses it; at exactly 100 the order passes.
    d.vlVendaConsumidor = reais(99.99);
    QCOMPARE(recusa(d), QStringLiteral("Pedido de cliente CONSUMIDOR maior que o permitido"));
    d.vlVendaConsumidor = reais(100);
    QCOMPARE(recusa(d), QString());
    d.codcli = LojaCaixa::Maria;
    d.vlVendaConsumidor = reais(50);
    QCOMPARE(recusa(d), QString()); // another customer
    // Order type O is refused as a quote. Clearing the type afterwards removes that refusal for
    // the checks that follow.
    d.tipopedido = QStringLiteral("O");
    QCOMPARE(recusa(d), QStringLiteral("Este pedido está como orçamento."));
    d.tipopedido.clear();
    d.contaCorrente = QStringLiteral("S");
    // With the current account on, both an empty tender and tender 0 count as missing and refuse
    // the plan.
    for (const char *moeda : {"", "0"}) {
        d.moedaContaCorrente = QString::fromLatin1(moeda);
        QCOMPARE(recusa(d), QStringLiteral("No cadastro de parâmetros não está informada a Moeda da Conta Corrente."));
    }
    // The due date: the latest open one after today, else today plus the customer's term.
    d.moedaContaCorrente = QStringLiteral("2");
    // No open due date yet: 10 March 2026 plus a 30-day term gives 9 April 2026.
    d.prazoContaCorrente = 30;
    QCOMPARE(planoFaturamento(d).vencimento, QDate(2026, 4, 9));
    // An open due date later than today replaces the term's date, so 25 March is used instead of 9
    // April.
    d.vencimentoEmAberto = QDate(2026, 3, 25);
    QCOMPARE(planoFaturamento(d).vencimento, QDate(2026, 3, 25));
}

void TestFaturamento::pendingPathWritesItsRows()
{
    // Order 301 carries commission 4,5 and lot 7. With a discount of 10 and a vehicle item, it
    // exercises every side write of the pending path in one invoicing.
    loja.pedido(301, {{"vlcomissao", 4.5}, {"perccomiss", 4.5}, {"lote", 7}});
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 301}, {"Valor", 10.0}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 900}, {"descricao", "GOL 1.0"}, {"Veiculo", "S"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 301}, {"codprod", 900}, {"qt", 1.0}});
    // Pinned so the closing text written into funcfechaos has a known time, 09:30:05; the clock is
    // released right after the call.
    fx->pinClock(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 5)));
    const ResultadoFaturamento r = btnGeraFaturamento(fx->db(), 301, quem());
    fx->pinClock(QDateTime());
    QVERIFY(!r.jaFaturado);
    QCOMPARE(r.avisos, QStringList{QStringLiteral("Existe um desconto para esse pedido no valor de:\nR$ 10,00")});
    // The pending receivable is found by the codrec the result returns: parcela 0, 90 left after
    // the discount of 10, not settled, with the order's commission and seller.
    const Row pend = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codrecPendente});
    QCOMPARE(pend.text("parcela"), QStringLiteral("0"));
    QCOMPARE(pend.number("vlliq"), 90.0);
    QCOMPARE(pend.text("acertado"), QStringLiteral("N"));
    QCOMPARE(pend.value("dtfaturamento").toDate(), QDate(2026, 3, 10));
    QCOMPARE(pend.number("vlcomissao"), 4.5);
    QCOMPARE(pend.integer("codvendedor"), qint64(LojaCaixa::Carlos));
    // Only the pending row exists, because no trade-in was registered for Maria.
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
    const Row p = *fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = 301"));
    QCOMPARE(p.value("dtfatura").toDate(), QDate(2026, 3, 10));
    // The order is stamped with its own number as PedidoComiss, with the cashier's user code, and
    // with the user code, login and pinned clock in funcfechaos.
    QCOMPARE(p.integer("PedidoComiss"), 301);
    QCOMPARE(p.integer("codfuncfechaos"), qint64(LojaCaixa::Caixa1));
    QCOMPARE(p.text("funcfechaos"), QStringLiteral("Código: 21 Nome Usuário: ANA 10/03/2026 09:30:05"));
    const Row desc = *fx->db().row(QStringLiteral("SELECT * FROM caddescconcedido"));
    QCOMPARE(desc.value("dtAprov").toDate(), QDate(2026, 3, 10));
    QCOMPARE(desc.text("usurAprov"), QStringLiteral("ANA"));
    // The sold vehicle's product row is marked VENDIDO.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Situacao FROM cadprod WHERE codprod = 900")).toString(),
             QStringLiteral("VENDIDO"));
    // Called on its own after the invoicing, copiaLoteDoPedido carries the order's lot 7 into the
    // receivable's CodLote.
    copiaLoteDoPedido(fx->db(), 301);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CodLote FROM contasreceber")).toInt(), 7);
    // The order left the list and its pending total is listed.
    FiltrosPendentesCaixa f;
    f.filial = 1;
    // Listing branch 1's pending totals finds exactly the one row just written.
    QCOMPARE(AtualizaListaPendentes(fx->db(), f).tamanho(), 1);
}

void TestFaturamento::tradeInAndCurrentAccountRows()
{
    // Maria: a trade-in of two documents, used by her first order; a second order finds none.
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 71}, {"codcli", LojaCaixa::Maria}, {"valor", 20.0}});
    // Maria's two documents total 20 + 10 = 30, the amount order 311 takes. Jose's 15 stays for
    // the current-account part below.
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 72}, {"codcli", LojaCaixa::Maria}, {"valor", 10.0}});
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 73}, {"codcli", LojaCaixa::Jose}, {"valor", 15.0}});
    // Document 72 has two item rows, yet the payable's history names it once: 71 72.
    for (int doc : {71, 72, 72})
        fx->insert(QStringLiteral("pedidousadoitens"), {{"NumPedUsado", doc}});
    loja.pedido(311);
    loja.pedido(312);
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 311}, {"Valor", 10.0}});
    // Invoiced in this order, 311 consumes both of Maria's trade-ins, so 312 gets only its pending
    // row.
    btnGeraFaturamento(fx->db(), 311, quem());
    btnGeraFaturamento(fx->db(), 312, quem());
    const QList<Row> r311 =
        fx->db().rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped = 311 ORDER BY parcela"));
    QCOMPARE(r311.size(), 2);
    // Pending 60 = 100 − 10 discount − 30 trade-in. The second row, parcela 1, holds the 30 in
    // cash tender 1 on account 9, already settled and closed.
    QCOMPARE(r311.at(0).number("vlliq"), 60.0);
    const Row troca = r311.at(1);
    QCOMPARE(troca.text("parcela"), QStringLiteral("1"));
    QCOMPARE(troca.number("vlliq"), 30.0);
    QCOMPARE(troca.integer("moeda"), 1);
    QCOMPARE(troca.integer("codconta"), 9);
    QVERIFY(!troca.isNull("dtquitacao") && !troca.isNull("cxencerrado"));
    QCOMPARE(troca.text("historico"), QStringLiteral("Lançamento ref. troca de mercadoria no pedido 311"));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 312")), 1);
    const Row pagar = *fx->db().row(QStringLiteral("SELECT * FROM contaspagar"));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    QCOMPARE(pagar.number("valor"), 30.0);
    QCOMPARE(pagar.number("vlpago"), 30.0);
    QCOMPARE(pagar.text("historico"),
             QStringLiteral("LANÇAMENTO REF. A TROCA DE MERCADORIA USADA DO PEDIDO 311 DE PEDIDO DE TROCA Nº 71 72"));
    // The trade-in payable is paid in full, and its codbanco is quem()'s till 5.
    QCOMPARE(pagar.integer("codbanco"), 5);
    // Both of Maria's trade-ins are marked processed against order 311; Jose's alone stays open.
    QCOMPARE(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("numped = 311 AND dtprocessamento IS NOT NULL")), 2);
    QCOMPARE(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("dtprocessamento IS NULL")), 1); // Jose's

    // Jose on a current account: the debit less his credit, due on his latest open due date.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET ContaCorrente = 'S', PrazoContaCorrente = 30 WHERE codcli = ?"),
                     {LojaCaixa::Jose});
    // An open receivable of Jose due in 12 days gives the debit its due date, ahead of his 30-day
    // term.
    loja.receber({{"codcli", LojaCaixa::Jose}, {"dtvencimento", loja.hoje.addDays(12)}, {"parcela", "2"}});
    loja.pedido(313, {{"codcli", LojaCaixa::Jose}});
    const ResultadoFaturamento r = btnGeraFaturamento(fx->db(), 313, quem());
    QCOMPARE(r.plano.caminho, CaminhoFaturamento::ContaCorrente);
    const QList<Row> r313 =
        fx->db().rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped = 313 ORDER BY vlliq DESC"));
    QCOMPARE(r313.size(), 2);
    // Debit 85 = 100 − Jose's 15 credit, as parcela 1 in the current-account tender 2. The 15
    // trade-in row has no history, unlike the pending path's trade-in row.
    QCOMPARE(r313.at(0).number("vlliq"), 85.0);
    QCOMPARE(r313.at(0).text("parcela"), QStringLiteral("1"));
    QCOMPARE(r313.at(0).integer("moeda"), 2);
    QCOMPARE(r313.at(0).value("dtvencimento").toDate(), loja.hoje.addDays(12));
    QCOMPARE(r313.at(1).number("vlliq"), 15.0);
    QVERIFY(r313.at(1).isNull("historico"));
    const Row p = *fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = 313"));
    // The current-account path stamps the invoicing date but leaves funcfechaos empty.
    QVERIFY(!p.isNull("dtfatura"));
    QVERIFY(p.isNull("funcfechaos"));
}

void TestFaturamento::bonusIsOnlyStamped()
{
    // A type B order, with a 5 trade-in for Maria available.
    loja.pedido(321, {{"tipopedido", "B"}});
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 74}, {"codcli", LojaCaixa::Maria}, {"valor", 5.0}});
    const ResultadoFaturamento r = btnGeraFaturamento(fx->db(), 321, quem());
    QCOMPARE(r.avisos, QStringList{QStringLiteral("PEDIDO EM BONIFICAÇÃO")});
    // Nothing becomes receivable, the trade-in stays unprocessed and PedidoComiss stays null. Only
    // the order's date and closing text are stamped, and the text is checked by its prefix because
    // the clock is not pinned.
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("dtprocessamento IS NULL")), 1);
    const Row p = *fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = 321"));
    QVERIFY(!p.isNull("dtfatura"));
    QVERIFY(p.text("funcfechaos").startsWith(QStringLiteral("Código: 21 Nome Usuário: ANA ")));
    QVERIFY(p.isNull("PedidoComiss"));
}

void TestFaturamento::zeroPendingRowIsRemoved()
{
    // An order of 10 with a discount of 10 leaves a pending row of exactly 0. Order 332's pending
    // 50 shows that the removal keeps non-zero rows.
    loja.pedido(331, {{"vlliquido", 10.0}});
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 331}, {"Valor", 10.0}});
    loja.pendente(332, 50.0);
    btnGeraFaturamento(fx->db(), 331, quem());
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 331 AND vlliq = 0")), 1);
    // removePendentesZerados returns how many rows it removed: the single zero row.
    QCOMPARE(removePendentesZerados(fx->db()), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 331")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
}

void TestFaturamento::alreadyInvoicedWritesNothing()
{
    loja.pedido(341);
    btnGeraFaturamento(fx->db(), 341, quem());
    const QString antes = tabelas();
    // A second invoicing of the same order returns jaFaturado with a warning instead of throwing,
    // and every table keeps its fingerprint.
    const ResultadoFaturamento r = btnGeraFaturamento(fx->db(), 341, quem());
    QVERIFY(r.jaFaturado);
    QCOMPARE(r.avisos, QStringList{QStringLiteral("Esse pedido já está faturado")});
    QCOMPARE(tabelas(), antes);
}

void TestFaturamento::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("blocked") << "bloqueado" << "Pedido Bloqueado";
    QTest::newRow("earlier till open") << "caixa"
                                       << "O caixa do dia anterior ainda está aberto. Feche-o primeiro antes de prosseguir";
    QTest::newRow("walk-in limit") << "consumidor" << "Pedido de cliente CONSUMIDOR maior que o permitido";
    // The quote's vehicle stays unsold.
    QTest::newRow("quote") << "orcamento" << "Este pedido está como orçamento.";
    // Not even the commission mark of the order is written first.
    QTest::newRow("no current-account tender") << "moeda"
                                               << "No cadastro de parâmetros não está informada a Moeda da Conta Corrente.";
    // Nothing is left to owe: no pending total below zero is written, nor the trade-in nor the
    // discount's approval.
    QTest::newRow("discount above the order")
        << "desconto"
        << "O desconto de R$ 105,00 e a troca de R$ 5,00 passam do valor do pedido, R$ 100,00. O pedido não"
           " foi faturado.";
    // Worked: a discount of 20 plus a trade-in of 100 is 120 against an order of 100; the row
    // above has 105 + 5 = 110.
    QTest::newRow("trade-in and discount above the order")
        << "troca"
        << "O desconto de R$ 20,00 e a troca de R$ 100,00 passam do valor do pedido, R$ 100,00. O pedido não"
           " foi faturado.";
    // A cancelled order and a missing order give the same message.
    QTest::newRow("cancelled") << "cancelado" << "Este pedido já foi faturado/cancelado em outra estação.";
    QTest::newRow("gone") << "sumiu" << "Este pedido já foi faturado/cancelado em outra estação.";
}

void TestFaturamento::refusalsWriteNothing()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    // Every case starts from order 351 for Maria, type I, not blocked. Only the case named in caso
    // changes the customer, the type or the block flag.
    loja.pedido(351, {{"codcli", caso == QLatin1String("consumidor") ? LojaCaixa::Consumidor : LojaCaixa::Maria},
                      {"tipopedido", caso == QLatin1String("orcamento") ? "O" : "I"},
                      {"bloqueado", caso == QLatin1String("bloqueado") ? "S" : "N"}});
    // A vehicle item, a trade-in and a discount are present in every case, so a write to cadprod,
    // pedidotroca or caddescconcedido before the refusal would change the fingerprint.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 900}, {"descricao", "GOL 1.0"}, {"Veiculo", "S"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 351}, {"codprod", 900}, {"qt", 1.0}});
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 75}, {"codcli", LojaCaixa::Maria}, {"valor", 5.0}});
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 351}, {"Valor", 1.0}});
    // Setting FaturaPedidoCxAberto to N and adding a receivable invoiced yesterday is what
    // produces the earlier-till refusal.
    if (caso == QLatin1String("caixa")) {
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET FaturaPedidoCxAberto = 'N'"));
        loja.receber({{"dtfaturamento", loja.hoje.addDays(-1)}});
    }
    if (caso == QLatin1String("consumidor"))
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET VlVendaComsimidor = 50"));
    if (caso == QLatin1String("moeda")) {
        // Maria's empty ContaCorrente sends the order down the current-account path, as in the
        // plan's empty case, where the null tender refuses it.
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET MoedaContaCorrente = NULL"));
        fx->db().execute(QStringLiteral("UPDATE cadcliente SET ContaCorrente = '' WHERE codcli = ?"), {LojaCaixa::Maria});
    }
    if (caso == QLatin1String("desconto"))
        fx->db().execute(QStringLiteral("UPDATE caddescconcedido SET Valor = 105"));
    if (caso == QLatin1String("troca")) {
        fx->db().execute(QStringLiteral("UPDATE caddescconcedido SET Valor = 20"));
        fx->db().execute(QStringLiteral("UPDATE pedidotroca SET valor = 100"));
    }
    if (caso == QLatin1String("cancelado"))
        fx->db().execute(QStringLiteral("UPDATE pedido SET dtcancel = CURRENT_DATE"));
    if (caso == QLatin1String("sumiu"))
        fx->db().execute(QStringLiteral("DELETE FROM pedido"));
    // Taken after every case's setup, so only the invoicing call itself is judged.
    const QString antes = tabelas();
    try {
        btnGeraFaturamento(fx->db(), 351, quem());
        QFAIL("invoiced");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(tabelas(), antes);
}

void TestFaturamento::eachStatementFails()
{
    // Three orders cover the three paths: 361 pending with a trade-in, a vehicle and a discount;
    // 362 Jose's current account with a −5 trade-in; and 363 a bonus with a vehicle item.
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 76}, {"codcli", LojaCaixa::Maria}, {"valor", 30.0}});
    fx->insert(QStringLiteral("pedidousadoitens"), {{"NumPedUsado", 76}});
    fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 77}, {"codcli", LojaCaixa::Jose}, {"valor", -5.0}});
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET ContaCorrente = 'S' WHERE codcli = ?"), {LojaCaixa::Jose});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 900}, {"descricao", "GOL 1.0"}, {"Veiculo", "S"}});
    loja.pedido(361);
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 361}, {"codprod", 900}, {"qt", 1.0}});
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 361}, {"Valor", 10.0}});
    loja.pedido(362, {{"codcli", LojaCaixa::Jose}});
    loja.pedido(363, {{"tipopedido", "B"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 363}, {"codprod", 900}, {"qt", 1.0}});
    const QStringList t = {QStringLiteral("pedido"),        QStringLiteral("contasreceber"),
                           QStringLiteral("contaspagar"),   QStringLiteral("pedidotroca"),
                           QStringLiteral("caddescconcedido"), QStringLiteral("cadprod")};
    // The second number of each pair is the least count of statements falhaEmCadaComando must
    // report for that order's invoicing, and its defeitos list must stay empty.
    for (const auto &[numped, comandos] : {std::pair{361, 16}, std::pair{362, 15}, std::pair{363, 9}}) {
        const ResultadoFalhas r = falhaEmCadaComando(fx->db(), t, [&] { btnGeraFaturamento(fx->db(), numped, quem()); });
        QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
        QVERIFY2(r.comandos >= comandos, qPrintable(QString::number(r.comandos)));
    }
    // After the sweeps each order ends invoiced: two receivables each for 361 and 362, the two
    // trade-in payables, no trade-in left open and three invoicing dates.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 361")), 2);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 362")), 2);
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 2);
    QCOMPARE(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("dtprocessamento IS NULL")), 0);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("dtfatura IS NOT NULL")), 3);
}

void TestFaturamento::counterSaleAndServiceOrderReachTheCashier()
{
    // What the counter's "Novo" and the editor's "Novo" write is an order the branch's cashier
    // lists and invoices, once it has a value.
    const qint64 venda = abreVenda(fx->db(), QStringLiteral("21"), loja.hoje, 1);
    const qint64 os = abreOS(fx->db(), {QStringLiteral("21"), QStringLiteral("7"), QStringLiteral("1")});
    fx->db().execute(QStringLiteral("UPDATE pedido SET codcli = ?, vlliquido = 25"), {LojaCaixa::Maria});
    FiltrosPedidosCaixa f;
    f.filial = 1;
    // Branch 1's cashier list shows both orders, and each one invoices with a pending row of
    // parcela 0.
    const Tabela lista = AtualizaListaPedidos(fx->db(), f)->pedidos;
    QCOMPARE(lista.tamanho(), 2);
    for (const qint64 numped : {venda, os}) {
        QVERIFY(!btnGeraFaturamento(fx->db(), numped, quem()).jaFaturado);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ? AND parcela = '0'"), {numped}), 1);
    }
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("CodFilial = 1")), 2);
}

// The unit's mark travels with its COMMIT: an invoice costs what it cost without marks.
void TestFaturamento::theUnitsMarkCostsNoRoundTrip()
{
    // idasComESemMarcas returns the round-trip counts with and without marks. Each run of the
    // lambda invoices its own order, 370 plus vez.
    const auto [com, sem] = idasComESemMarcas(*fx, [&](Database &db, int vez) {
        loja.pedido(370 + vez);
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", 370 + vez}, {"codprod", 1}, {"qt", 1.0}});
        QVERIFY(!btnGeraFaturamento(db, 370 + vez, quem()).jaFaturado);
    });
    qInfo("idas ao servidor por faturamento: %d com as marcas, %d sem elas", com, sem);
    // With marks, an invoicing may not take more round trips than without. Four orders from 370 to
    // 373 must end invoiced.
    QVERIFY2(com <= sem, qPrintable(QStringLiteral("%1 > %2").arg(com).arg(sem)));
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped BETWEEN 370 AND 373 AND dtfatura IS NOT NULL")),
             4);
}

TALISCAR_TEST(TestFaturamento)
#include "tst_faturamento.moc"
