/*
 * Tests the product ranking, the customer ranking and the customer purchase-history window against
 * one database fixture. initTestCase creates that fixture once for the whole run and hands it to
 * both the LojaRelatorios helper and the global database setting. init runs loja.preenche before
 * every test, adds three customers, and resets the session. Each test seeds orders and items
 * through loja.pedido and loja.item, then checks either the ranking function directly or a
 * window's query models after simulated clicks and keystrokes.
 */
#include "DbFixture.h"
#include "LojaRelatorios.h"
#include "PromptsDouble.h"
#include "Rankings.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UABCClientes.h"
#include "UABCProdutos.h"
#include "URelHistoricoClientes.h"

#include "Campos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The product and customer rankings and a customer's purchase history.
class TestRankings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void productRankingCountsServices();
    void customerVisitsAreOrders();
    void historyFromNameToItems();
    void doubleClickOnEmptyListDoesNothing();

private:
    // Owned here for the whole run; loja and setBancoDados only get raw pointers to it, so it must
    // outlive every test.
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
};

void TestRankings::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // The fixture must exist before its pointer is handed to loja and to the global database.
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestRankings::init()
{
    loja.preenche();
    // The names probe the history search. JOAO starts with JO, AJO contains JO but not at the
    // start, and JO% holds a literal percent sign.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 3}, {"cliente", "JOAO"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 4}, {"cliente", "AJO"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 5}, {"cliente", "JO%"}});
    // Each test starts from a default-constructed session.
    sessao() = Sessao();
}

void TestRankings::productRankingCountsServices()
{
    const QDate hoje = QDate::currentDate();
    // Only this 10-day-old order falls inside the default 90-day window. If the 100-day-old order
    // or the uninvoiced one counted, PNEU would reach a quantity of 10 or 19 and outrank the
    // service's 3.
    const qint64 p = loja.pedido(hoje.addDays(-10));
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 30.0, {{"qt", 3.0}});
    loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 200.0, {{"qt", 1.0}});
    loja.item(loja.pedido(hoje.addDays(-100)), LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 900.0, {{"qt", 9.0}});
    // A null dtfatura leaves this order without an invoice date; the ranking must skip it.
    loja.item(loja.pedido(hoje, {{"dtfatura", QVariant(QMetaType(QMetaType::QDate))}}), LojaRelatorios::Mercadoria,
              LojaRelatorios::Ana, 900.0, {{"qt", 9.0}});
    TfrmABCProdutos w;
    // The last 90 days at once, by quantity: the service first.
    QVERIFY(w.RadioButton1->isChecked());
    QCOMPARE(w.qryABC->rowCount(), 2);
    QCOMPARE(w.qryABC->valor(0, QStringLiteral("descricao")).toString(), QStringLiteral("ALINHAMENTO"));
    QCOMPARE(w.qryABC->valor(0, QStringLiteral("qt")).toDouble(), 3.0);
    // By value, PNEU's 200.0 beats the service's 30.0, so the order flips.
    w.RadioButton2->setChecked(true);
    QTest::mouseClick(w.btnPesquisa, Qt::LeftButton);
    QCOMPARE(w.qryABC->valor(0, QStringLiteral("descricao")).toString(), QStringLiteral("PNEU"));
    w.show();
    fotografa(w, QStringLiteral("abc-produtos"));
    // Created before the bad date is typed, so lastText holds the message shown by pesquisa.
    PromptsDouble prompts;
    // February has no 31st, so the period is invalid. pesquisa returns false and keeps the two
    // rows from the earlier search.
    w.dt1->setText(QStringLiteral("31/02/2025"));
    QVERIFY(!w.pesquisa());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryABC->rowCount(), 2);
}

void TestRankings::customerVisitsAreOrders()
{
    const QDate d(2025, 3, 10);
    // JOSE DA SILVA gets three orders of 10.0, each with two items. MARIA gets one order of 50.0.
    // By value MARIA leads with 50 against 30. By orders JOSE leads with 3 visits and 30.0, which
    // counts orders, not his six items.
    for (int i = 0; i < 3; ++i) {
        const qint64 p = loja.pedido(d, {{"vlliquido", 10.0}});
        loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 5.0);
        loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 5.0);
    }
    loja.pedido(d, {{"codcli", 2}, {"vlliquido", 50.0}});
    const Tabela porValor = rankingClientes(fx->db(), QDate(2025, 3, 1), QDate(2025, 3, 31), false);
    QCOMPARE(porValor.valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("MARIA"));
    const Tabela porPedidos = rankingClientes(fx->db(), QDate(2025, 3, 1), QDate(2025, 3, 31), true);
    QCOMPARE(porPedidos.valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("JOSE DA SILVA"));
    QCOMPARE(porPedidos.valor(0, QStringLiteral("visitas")).toLongLong(), 3);
    QCOMPARE(porPedidos.valor(0, QStringLiteral("vlliquido")).toDouble(), 30.0);
    TfrmABCClientes w;
    QVERIFY(w.RadioButton1->isChecked());
    // The window holds no rows until a search is run.
    QCOMPARE(w.qryABCValor->rowCount(), 0);
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    w.RadioButton2->setChecked(true);
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    QCOMPARE(w.qryABCValor->valor(0, QStringLiteral("visitas")).toLongLong(), 3);
    w.show();
    fotografa(w, QStringLiteral("abc-clientes"));
}

void TestRankings::historyFromNameToItems()
{
    const qint64 p = loja.pedido(QDate(2025, 3, 10), {{"codcli", 3}});
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 30.0);
    loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 200.0);
    loja.pedido(QDate(2025, 3, 11), {{"codcli", 3}, {"dtfatura", QVariant(QMetaType(QMetaType::QDate))}});
    TfrmRelHistoricoClientes w;
    QCOMPARE(w.qryClientes->rowCount(), 0);
    // Lowercase jo still matches the uppercase names. AJO is absent, so the match runs from the
    // start of the name, and JO% sorts before JOAO.
    QTest::keyClicks(w.Edit1, QStringLiteral("jo"));
    QStringList nomes;
    for (int i = 0; i < w.qryClientes->rowCount(); ++i)
        nomes << w.qryClientes->valor(i, QStringLiteral("cliente")).toString();
    QCOMPARE(nomes, (QStringList{"JO%", "JOAO", "JOSE DA SILVA"}));
    // "%" is a letter of the name, not a wildcard.
    QTest::keyClicks(w.Edit1, QStringLiteral("%"));
    QCOMPARE(w.qryClientes->rowCount(), 1);
    // An empty box lists every customer: five rows, including the three added in init.
    w.Edit1->selectAll();
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    QCOMPARE(w.qryClientes->rowCount(), 5);
    // JOA leaves only JOAO. Of the two orders seeded for customer 3, only the invoiced one appears
    // on tab 1.
    QTest::keyClicks(w.Edit1, QStringLiteral("JOA"));
    w.DBGrid1->setCurrentIndex(w.qryClientes->index(0, 0));
    w.DBGrid1DblClick();
    QCOMPARE(w.PageControl1->currentIndex(), 1);
    QCOMPARE(w.qryPedidos->rowCount(), 1);
    w.DBGrid2->setCurrentIndex(w.qryPedidos->index(0, 0));
    // Double-clicking the order opens tab 2 with its two items, the service first.
    w.DBGrid2DblClick();
    QCOMPARE(w.PageControl1->currentIndex(), 2);
    QCOMPARE(w.qryHist->rowCount(), 2);
    QCOMPARE(w.qryHist->valor(0, QStringLiteral("descricao")).toString(), QStringLiteral("ALINHAMENTO"));
    w.show();
    fotografa(w, QStringLiteral("historico-clientes"));
}

void TestRankings::doubleClickOnEmptyListDoesNothing()
{
    TfrmRelHistoricoClientes w;
    // Three hundred Zs match no customer. The later double-clicks then have no current row and
    // must leave the page and the orders untouched.
    QTest::keyClicks(w.Edit1, QString(300, QLatin1Char('Z')));
    QCOMPARE(w.qryClientes->rowCount(), 0);
    w.DBGrid1DblClick();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    w.DBGrid2DblClick();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(w.qryPedidos->rowCount(), 0);
}

TALISCAR_TEST(TestRankings)
#include "tst_rankings.moc"
