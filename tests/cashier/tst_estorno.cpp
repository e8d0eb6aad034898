/*
 * Tests reversing an invoicing with EstornarLancamento and its pre-check verificaEstorno. The
 * cases cover refusals that must change no table, and what a successful reversal undoes: invoice
 * date, pending receivable, redeemed points, used credits and discount approval. They also cover
 * refusal once the pending total became a plan or was settled, rollback when any single statement
 * fails, eight stations racing a reversal against the plan, and commissions paid before the
 * reversal. fatura invoices an order and returns the codrec of its pending receivable, which every
 * reversal takes along with the order number. escrevePlano reproduces the installment plan so
 * tests can change that pending total first or at the same time. impressaoDigital snapshots tables
 * before and after each refusal.
 */
#include "CancelPedidos.h"
#include "ComissaoPagamento.h"
#include "ContasReceber.h"
#include "Estorno.h"
#include "Falhas.h"
#include "Faturamento.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "LojaCaixa.h"
#include "Recusa.h"
#include "TecnicosOS.h"
#include "TestMain.h"
#include "Vendas.h"

#include <QTest>
#include <atomic>

// Reversing an invoicing: its refusals, what it writes, gives back and leaves, a failure at any
// statement, a reversal racing the installment plan of the same pending total, and an order whose
// commission was paid before it was reversed.
class TestEstorno : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void refusals_data();
    void refusals();
    void reversalPutsTheOrderBack();
    void planWrittenMeanwhileRefuses_data();
    void planWrittenMeanwhileRefuses();
    void eachStatementFails();
    void reversalRacesThePlan();
    void aPaidCommissionIsPaidOnce();

private:
    // Invoices numped as cashier Caixa1 at branch 1 and returns the codrec of the pending
    // receivable it created.
    qint64 fatura(qint64 numped);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestEstorno::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // loja writes through this fixture. Orders, receivables and credits set up by loja land in the
    // same database the reversal reads.
    loja.fx = fx.get();
}

void TestEstorno::init()
{
    loja.preenche();
}

qint64 TestEstorno::fatura(qint64 numped)
{
    QuemFatura q;
    q.filial = 1;
    q.codusur = LojaCaixa::Caixa1;
    q.login = QStringLiteral("ANA");
    return btnGeraFaturamento(fx->db(), numped, q).codrecPendente;
}

namespace {

// What the installment plan does to a pending total: in one transaction, the row locked while it
// is still pending, replaced by an installment. False when it was no longer pending.
bool escrevePlano(Database &db, qint64 codrec)
{
    // The whole transaction reruns on deadlock. This matters in reversalRacesThePlan, where eight
    // connections lock the same rows.
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // FOR UPDATE with the Parcela::zero() condition reads the row only while it is still
        // pending. It holds the lock, so a concurrent reversal waits for the commit and then finds
        // the row changed.
        const std::optional<Row> r =
            db.row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ? AND ") + Parcela::zero() +
                       QStringLiteral(" FOR UPDATE"),
                   {codrec});
        // Another transaction already replaced or settled it, so nothing is written and the caller
        // learns the plan lost.
        if (!r)
            return false;
        // Delete and insert happen in the same transaction. Other connections see either the
        // pending row or installment '1', never both or neither.
        db.execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec = ?"), {codrec});
        // The installment keeps the order, client and value of the pending row but is marked
        // acertado 'S'. The reversal then treats it as no longer pending.
        db.insert(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, acertado,"
                                 " avulso, codfilial, moeda) VALUES (?, ?, '1', ?, CURRENT_DATE, 'S', 'N', 1, 1)"),
                  {r->value(QStringLiteral("numped")), r->value(QStringLiteral("codcli")), r->value(QStringLiteral("vlliq"))});
        t.commit();
        return true;
    });
}

} // namespace

void TestEstorno::refusals_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    // The order got a fiscal coupon (CodDAV set).
    QTest::newRow("fiscal coupon") << "cupom" << "Já foi gerado um cupom para esta venda.";
    // A receivable of this order belongs to a till closed the day before.
    QTest::newRow("installment of an earlier till")
        << "encerrada"
        << "Existem parcelas no lançadas no contas a receber anteriores a esta. Não posso prosseguir. Por favor, use a "
           "rotina de estorno";
    // A conciliation placed on the order, or its plan: the rows would name an order back in the list.
    QTest::newRow("installment of this till")
        << "parcela"
        << "Este pedido já tem parcelas lançadas no contas a receber. Não posso estornar o faturamento enquanto elas "
           "existirem.";
}

void TestEstorno::refusals()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    loja.pedido(401);
    const qint64 codrec = fatura(401);
    // Exactly one refusal cause is set up per row, after invoicing, so it is the only reason the
    // reversal can stop.
    if (caso == QLatin1String("cupom"))
        fx->db().execute(QStringLiteral("UPDATE pedido SET CodDAV = 12"));
    else if (caso == QLatin1String("encerrada"))
        loja.receber({{"numped", 401}, {"parcela", "01/02"}, {"cxencerrado", loja.hoje.addDays(-1)}});
    else
        loja.receber({{"numped", 401}, {"parcela", "2"}, {"tipo", "F"}});
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("contasreceber"), QStringLiteral("credcli"),
                                 QStringLiteral("potuacaoextr")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    // First pass is the pre-check, second the reversal itself. Both must throw Recusa with the
    // same message, so a caller that skips the pre-check is still stopped.
    for (int vez = 0; vez < 2; ++vez)
        try {
            if (vez == 0)
                verificaEstorno(fx->db(), 401, codrec);
            else
                EstornarLancamento(fx->db(), 401, codrec);
            // Reached only when no Recusa was thrown.
            QFAIL("reversed");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    // Neither pass may have written to the order, receivables, credits or points.
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestEstorno::reversalPutsTheOrderBack()
{
    loja.pedido(411);
    // A discount of 10,00 granted on the order. After the reversal its approval fields must be
    // empty again.
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 411}, {"Valor", 10.0}});
    const qint64 codrec = fatura(411);
    // 20,00 of points and 40,00 of credits taken off it: a credit of 10,00 whole, 25,00 of one of
    // 30,00 whose rest of 5,00 is already a new credit. Another order's redemption and credit stay.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET vlliq = 15 WHERE codrec = ?"), {codrec});
    // Points redeemed on both orders. Only 411's redemption may go.
    for (int numped : {411, 412})
        fx->insert(QStringLiteral("potuacaoextr"),
                   {{"numped", numped}, {"vlpontos", 20.0}, {"codcli", LojaCaixa::Maria}});
    // A credit issued by order 7 three days ago and written off today by ANA against order numped.
    // extra adds columns such as a remaining saldo.
    const auto usado = [&](double valor, qint64 numped, const QVariantMap &extra) {
        return fx->insert(QStringLiteral("credcli"), LojaCaixa::com({{"codcli", LojaCaixa::Maria},
                                                                     {"valor", valor},
                                                                     {"NumPedOrig", 7},
                                                                     {"codusuario", LojaCaixa::Caixa2},
                                                                     {"usuario", "BIA"},
                                                                     {"dtlancamento", loja.hoje.addDays(-3)},
                                                                     {"DtBaixaCredito", loja.hoje},
                                                                     {"UsuarioBaixaCredito", "ANA"},
                                                                     {"CodUsuarioBaixaCredito", LojaCaixa::Caixa1},
                                                                     {"NumPedDest", numped}},
                                                                    extra));
    };
    const qint64 inteiro = usado(10.0, 411, {});
    // Written off at 30,00 with a saldo of 5,00, so 25,00 of it went into order 411.
    const qint64 emParte = usado(30.0, 411, {{"saldo", 5.0}});
    // The 5,00 rest already exists as an open credit of its own, so the reversal must not give it
    // back a second time.
    fx->insert(QStringLiteral("credcli"),
               {{"codcli", LojaCaixa::Maria}, {"valor", 5.0}, {"NumPedOrig", 7}, {"dtlancamento", loja.hoje}});
    const qint64 outro = usado(8.0, 412, {});
    QVERIFY(!verificaEstorno(fx->db(), 411, codrec));
    EstornarLancamento(fx->db(), 411, codrec);
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr")), 1);
    QCOMPARE(fx->count(QStringLiteral("potuacaoextr"), QStringLiteral("numped = 412")), 1);
    QVERIFY(fx->db().row(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = 411"))->isNull("dtfatura"));
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(fx->count(QStringLiteral("caddescconcedido"), QStringLiteral("dtAprov IS NULL AND usurAprov IS NULL")), 1);
    // Her open credits: the 10,00 open again, the rest of 5,00 and the 25,00 given back.
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("NumPedDest = 411")), 0);
    // Open credit after the reversal: 10,00 reopened + 5,00 rest already open + 25,00 given back =
    // 40,00.
    QCOMPARE(fx->db()
                 .scalar(QStringLiteral("SELECT SUM(valor) FROM credcli WHERE codcli = ? AND DtBaixaCredito IS NULL"),
                         {LojaCaixa::Maria})
                 .toDouble(),
             40.0);
    // The whole credit is reopened in place, with its write-off date and both write-off user
    // fields cleared.
    QCOMPARE(fx->count(QStringLiteral("credcli"),
                       QStringLiteral("CodCred = ? AND DtBaixaCredito IS NULL AND valor = 10"
                                      " AND UsuarioBaixaCredito IS NULL AND CodUsuarioBaixaCredito IS NULL"),
                       {inteiro}),
             1);
    // The partly used credit keeps its write-off and its 30,00. What it gave is returned as a new
    // row instead.
    QCOMPARE(fx->count(QStringLiteral("credcli"),
                       QStringLiteral("CodCred = ? AND DtBaixaCredito IS NOT NULL AND valor = 30"), {emParte}),
             1);
    QCOMPARE(fx->count(QStringLiteral("credcli"),
                       QStringLiteral("valor = 25 AND NumPedOrig = 7 AND codcli = ? AND DtBaixaCredito IS NULL"
                                      " AND Historico = 'Crédito devolvido pelo estorno do pedido 411.'"),
                       {LojaCaixa::Maria}),
             1);
    // Order 412's credit keeps its write-off untouched.
    QCOMPARE(fx->count(QStringLiteral("credcli"),
                       QStringLiteral("CodCred = ? AND NumPedDest = 412 AND DtBaixaCredito IS NOT NULL"), {outro}),
             1);
    // Reversed already (at another station): said so, nothing more happens.
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("contasreceber"), QStringLiteral("credcli")};
    // Once the pending row is gone, a repeat reversal is refused with the "already reversed"
    // message and writes nothing.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        EstornarLancamento(fx->db(), 411, codrec);
        QFAIL("reversed twice");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este lançamento já foi estornado em outra estação."));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    // Invoiced again: the discount is offered again.
    const qint64 novo = fatura(411);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {novo}).toDouble(), 90.0);
    // A bordereau pending total asks before it goes.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET moeda = ? WHERE codrec = ?"), {LojaCaixa::Bordero, novo});
    QVERIFY(verificaEstorno(fx->db(), 411, novo));
}

void TestEstorno::planWrittenMeanwhileRefuses_data()
{
    QTest::addColumn<bool>("plano");
    QTest::newRow("plan written") << true;
    QTest::newRow("pending total settled") << false;
}

void TestEstorno::planWrittenMeanwhileRefuses()
{
    QFETCH(bool, plano);
    loja.pedido(421);
    const qint64 codrec = fatura(421);
    // Either way the row leaves the pending state after fatura returned its codrec. The reversal
    // holds a stale codrec.
    if (plano)
        QVERIFY(escrevePlano(fx->db(), codrec));
    else
        fx->db().execute(QStringLiteral("UPDATE contasreceber SET acertado = 'S', dtquitacao = CURRENT_DATE"));
    // Order and receivable tables are fingerprinted so the refusal is shown to leave the plan or
    // settlement intact.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("pedido"), QStringLiteral("contasreceber")});
    try {
        EstornarLancamento(fx->db(), 421, codrec);
        QFAIL("reversed");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("pedido"), QStringLiteral("contasreceber")}), antes);
}

void TestEstorno::eachStatementFails()
{
    loja.pedido(431);
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 431}, {"Valor", 10.0}});
    const qint64 codrec = fatura(431);
    // Credits taken off it, one whole and one in part: reopened and given back, or nothing.
    for (const auto &[valor, resto] : {std::pair{10.0, QVariant()}, std::pair{30.0, QVariant(5.0)}})
        fx->insert(QStringLiteral("credcli"), {{"codcli", LojaCaixa::Maria},
                                               {"valor", valor},
                                               {"saldo", resto},
                                               {"dtlancamento", loja.hoje},
                                               {"DtBaixaCredito", loja.hoje},
                                               {"NumPedDest", 431}});
    // The reversal runs once per statement with that statement failing. Every failed run must
    // leave the four tables as they were, and defeitos lists any that did not.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(),
                                                 {QStringLiteral("pedido"), QStringLiteral("contasreceber"),
                                                  QStringLiteral("caddescconcedido"), QStringLiteral("credcli")},
                                                 [&] { EstornarLancamento(fx->db(), 431, codrec); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // The reversal must issue at least nine statements, so every step listed above is covered by a
    // forced failure.
    QVERIFY(r.comandos >= 9);
    // After the runs, the reversal has completed: no receivable is left.
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    // Two open credits: the whole one reopened and a new 25,00 for the part of the 30,00 credit
    // that was used.
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("DtBaixaCredito IS NULL")), 2);
}

void TestEstorno::reversalRacesThePlan()
{
    // Five rounds on orders 440 to 444, each with a fresh pending total, so the race has several
    // chances to show up.
    for (int vez = 0; vez < 5; ++vez) {
        const qint64 numped = 440 + vez;
        loja.pedido(numped);
        const qint64 codrec = fatura(numped);
        // Atomics, because the lambda runs on eight threads at once.
        std::atomic<int> estornos{0};
        std::atomic<int> planos{0};
        // Four stations reverse, four write the plan: one of them acts, the others are told.
        const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
            if (estacao % 2 == 0) {
                try {
                    EstornarLancamento(db, numped, codrec);
                    ++estornos;
                } catch (const Recusa &) {
                }
            } else if (escrevePlano(db, codrec)) {
                ++planos;
            }
        });
        // Each station returned an empty error string: no deadlock or other exception got past
        // retryOnDeadlock or the Recusa catch.
        QCOMPARE(erros, QStringList(8, QString()));
        // Exactly one station acted. A reversal and a plan on the same codrec can never both
        // succeed.
        QCOMPARE(estornos + planos, 1);
        // Called before reading the outcome through fx->db(), after writes made on the stations'
        // own connections.
        LojaCaixa::leituraCausal(fx->db());
        const bool faturado =
            !fx->db().row(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"), {numped})->isNull("dtfatura");
        // Either the order is back in the list with no receivable, or it is invoiced with its plan.
        QCOMPARE(faturado, planos.load() == 1);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ?"), {numped}), planos.load());
    }
}

void TestEstorno::aPaidCommissionIsPaidOnce()
{
    // The reversal leaves paid commissions as they are, and the order goes back to the editor:
    // what the salesperson was paid for stays as it was sold, and only what is added is paid later.
    Database &db = fx->db();
    // A service order (TipoOS "S") that starts at zero. Its items are added below.
    loja.pedido(411, {{"TipoOS", "S"}, {"vlliquido", 0.0}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50}, {"qtestoque", 20}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "VELA"}, {"revenda", "S"}, {"punit", 25}, {"qtestoque", 20}});
    // Builds an item of order 411 for Maria at the product's list price, with an internal
    // commission in cents credited to Carlos.
    const auto item = [&](qint64 codprod, double qt, qint64 comissaoCentavos) {
        ItemOS i;
        i.numped = 411;
        i.codcli = LojaCaixa::Maria;
        i.produto = db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod}).value();
        i.qt = qt;
        i.punit = Money::fromDouble(i.produto.number(QStringLiteral("punit")));
        i.comissao.interna = Money::fromCents(comissaoCentavos);
        i.comissao.CodFuncItem = LojaCaixa::Carlos;
        return i;
    };
    // Pays Carlos's pending commission and returns how much was paid in this call.
    const auto paga = [&] { return pagaComissao(db, LojaCaixa::Carlos, QStringLiteral("CARLOS"), QStringLiteral("1")); };
    // Two oil filters at 50 each, with 5,00 commission. filtro is the item's code, reused below to
    // target it.
    const qint64 filtro = gravaItemOS(db, item(10, 2, 500));
    const qint64 codrec = fatura(411);
    // The commission is paid after invoicing, then the invoicing is reversed. The order is open
    // again but its filter item is already paid.
    QCOMPARE(paga(), Money::fromCents(500));
    EstornarLancamento(db, 411, codrec);

    // The same item (coditem = filtro) raised to three units and 7,50. The edit must be refused,
    // not merged in.
    ItemOS maisFiltros = item(10, 3, 750);
    maisFiltros.coditem = filtro;
    const QString pago = QStringLiteral("A comissão do item 10 - FILTRO DE OLEO já foi paga. ");
    // Every path that could change or drop the paid item or the order, through service orders or
    // counter sales, refuses with a message naming item 10.
    const QList<std::pair<std::function<void()>, QString>> recusadas = {
        {[&] { gravaItemOS(db, maisFiltros); }, pago + QStringLiteral("O item não pode ser alterado nem excluído.")},
        {[&] { excluiItemOS(db, {411, filtro, false, false, 1}); },
         pago + QStringLiteral("O item não pode ser alterado nem excluído.")},
        {[&] { direcionaTecnico(db, 411, filtro, LojaCaixa::Beto); },
         pago + QStringLiteral("O item não pode ser alterado nem excluído.")},
        {[&] { cancelaOS(db, 411, 1); }, pago + QStringLiteral("O pedido não pode ser cancelado.")},
        {[&] { excluiPedidoNaoFaturado(db, 411, 1); }, pago + QStringLiteral("O pedido não pode ser excluído.")},
        // The counter sale's own item delete and cancel refuse the same.
        {[&] { excluiItemVenda(db, 411, filtro, QStringLiteral("21")); },
         pago + QStringLiteral("O item não pode ser alterado nem excluído.")},
        {[&] { cancelaVenda(db, 411); }, pago + QStringLiteral("O pedido não pode ser cancelado.")},
    };
    // Stock and print queue are fingerprinted as well, so a refused delete or cancel cannot return
    // stock or queue a print.
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef"), QStringLiteral("imprimir")};
    const QString antes = impressaoDigital(db, tabelas);
    for (const auto &[escrita, mensagem] : recusadas) {
        try {
            escrita();
            QFAIL(qPrintable(QStringLiteral("taken: ") + mensagem));
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    }
    QCOMPARE(impressaoDigital(db, tabelas), antes);

    // What is added is taken, invoiced and paid on its own.
    gravaItemOS(db, item(11, 1, 250));
    fatura(411);
    // Only the new item's 2,50 is paid. The filter's 5,00 is not paid again.
    QCOMPARE(paga(), Money::fromCents(250));
    // Total paid to Carlos is 5,00 + 2,50 = 7,50.
    QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(valor) FROM contaspagar WHERE codfunc = ?"), {LojaCaixa::Carlos}).toDouble(),
             7.5);
    // The items' recorded commissions also sum to 7,50. The filter's stays at 5,00, as sold.
    QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(vlcomissao) FROM pedidoitens WHERE numped = 411")).toDouble(), 7.5);
}

TALISCAR_TEST(TestEstorno)
#include "tst_estorno.moc"
