/*
 * Tests deleting uninvoiced orders through TfrmCancelPedidos and excluiPedidoNaoFaturado. Before
 * each test init rebuilds four orders: service order 1 and sale 2 of 2 March, order 3 of 1 March,
 * and invoiced order 4. Order 1 has two items and orders 2 and 4 one each, plus stock rows and
 * workshop and print rows tied to order 1. Tests select a grid row, trigger the delete action,
 * then count rows and read stock straight from the database.
 */
#include "CancelPedidos.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCancelamentoPedidos.h"

#include <QTableView>
#include <QTest>

// Deleting orders that were not invoiced, with their items.
class TestCancelPedidos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsAndDeletesEveryKind();
    void invoicedMeanwhileKeepsItsItems();
    void serviceOrderGoesAsTheEditorCancelsIt();
    void deleteIsAllOrNothing();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestCancelPedidos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestCancelPedidos::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "ANA"}});
    // A service order and a counter sale of the same day, an older one, and an invoiced one.
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 1}, {"codcli", 40}, {"tipoos", "S"}, {"dtpedido", QDate(2025, 3, 2)}, {"vlliquido", 50}});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 2}, {"codcli", 41}, {"dtpedido", QDate(2025, 3, 2)}, {"vlliquido", 20}});
    fx->insert(QStringLiteral("pedido"), {{"numped", 3}, {"codcli", 40}, {"dtpedido", QDate(2025, 3, 1)}});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 4}, {"codcli", 40}, {"dtpedido", QDate(2025, 3, 1)}, {"dtfatura", QDate(2025, 3, 1)}});
    for (int numped : {1, 1, 2, 4})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", 10}, {"qt", 1}});
    // Product 10 is a resale good with 496 in total stock and 96 in branch 1; product 20 is not
    // resale.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"revenda", "S"}, {"qtestoque", 496}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 20}, {"revenda", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 10}, {"qt", 96}});
    fx->insert(QStringLiteral("servicos"), {{"numped", 1}, {"codprod", 20}});
    fx->insert(QStringLiteral("imprimir"), {{"numped", 1}, {"codprod", 10}, {"impressao", "N"}, {"qtde", 2}});
}

void TestCancelPedidos::listsAndDeletesEveryKind()
{
    PromptsDouble p;
    TfrmCancelPedidos w;
    w.show();
    QStringList ordem;
    for (int i = 0; i < w.qryLista->rowCount(); ++i)
        ordem << w.qryLista->valor(i, QStringLiteral("numped")).toString();
    // Only the three uninvoiced orders are listed, in this order; invoiced order 4 is absent.
    QCOMPARE(ordem.join(QLatin1Char(' ')), QStringLiteral("3 2 1"));
    fotografa(w, QStringLiteral("TfrmCancelPedidos"));
    // With no current row the delete does nothing, and all four orders remain.
    w.DBGrid1->setCurrentIndex(QModelIndex());
    w.ExcluirPedido1Click(); // no current row: nothing
    QCOMPARE(fx->count(QStringLiteral("pedido")), 4);
    // Row 1 is first order 2; after that deletion the list refreshes and row 1 becomes order 1, so
    // both go.
    for (int vez = 0; vez < 2; ++vez) {
        w.DBGrid1->setCurrentIndex(w.qryLista->index(1, 0));
        w.ExcluirPedido1Click();
    }
    QCOMPARE(w.qryLista->rowCount(), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1); // the invoiced order's
    // Both deletions proceed without any message.
    QCOMPARE(p.texts(), QStringList());
}

void TestCancelPedidos::invoicedMeanwhileKeepsItsItems()
{
    PromptsDouble p;
    TfrmCancelPedidos w;
    w.DBGrid1->setCurrentIndex(w.qryLista->index(2, 0)); // order 1
    // The invoicing happens in the database after the grid loaded, so the delete must check again.
    // It refuses, keeps the order and both items, and warns.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = '2025-03-03' WHERE numped = 1"));
    w.ExcluirPedido1Click();
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = 1")), 2);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 1")), 1);
    QCOMPARE(p.lastText(), QStringLiteral("O pedido 1 já foi faturado e não foi excluído."));
    // The refreshed list still shows orders 2 and 3.
    QCOMPARE(w.qryLista->rowCount(), 2);
}

void TestCancelPedidos::serviceOrderGoesAsTheEditorCancelsIt()
{
    // The service order's two goods (one unit each) give their stock back, in the total and in
    // the session's branch (the order names none), and its workshop and print queues go with it.
    // A counter sale's items keep the stock as they always did.
    PromptsDouble p;
    // Branch 1 matches the estoquef row that receives the returned units.
    sessao().CodEmpresaAtual = QStringLiteral("1");
    TfrmCancelPedidos w;
    w.DBGrid1->setCurrentIndex(w.qryLista->index(2, 0)); // order 1
    w.ExcluirPedido1Click();
    // 496 + 2 units = 498 in total; 96 + 2 = 98 in the branch.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 498.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 10")).toDouble(), 98.0);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 1")) +
                 fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = 1")) +
                 fx->count(QStringLiteral("servicos")) + fx->count(QStringLiteral("imprimir")),
             0);
    w.DBGrid1->setCurrentIndex(w.qryLista->index(1, 0)); // order 2, a counter sale
    w.ExcluirPedido1Click();
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 2")), 0);
    // Order 2's item is the same product, yet total stock stays 498.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 498.0);
    QCOMPARE(p.texts(), QStringList());
}

void TestCancelPedidos::deleteIsAllOrNothing()
{
    // The helper makes commands on these tables fail in turn; an empty defeitos list is the pass
    // condition.
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef"), QStringLiteral("servicos"), QStringLiteral("imprimir")};
    ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), tabelas, [&] { QVERIFY(excluiPedidoNaoFaturado(fx->db(), 1, 1)); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = 1")), 0);
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { QVERIFY(excluiPedidoNaoFaturado(fx->db(), 2, 1)); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // After deleting orders 1 and 2, only orders 3 and 4 remain.
    QCOMPARE(fx->count(QStringLiteral("pedido")), 2);
}

TALISCAR_TEST(TestCancelPedidos)
#include "tst_cancelpedidos.moc"
