/*
 * Tests the service-order statistics, the search of a customer's orders and the two windows that
 * show them, all against a database fixture. The fixture is built once and made the global
 * database so the windows find it. Before each test it is wiped, the session is reset, and three
 * customers and two technicians are seeded. The ordem helper inserts an open service order for
 * customer 40 handled by technician 12. The checks then compare counts, per-day rates, delivery
 * and delay averages and per-status groupings with figures worked out from the rows inserted.
 */
#include "DbFixture.h"
#include "EstatisticasOS.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UBuscaOS.h"
#include "UEstatisticasOS.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The service orders' statistics and the search of a customer's orders.
class TestEstatisticasOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultPeriod_data();
    void defaultPeriod();
    void statistics();
    void searchByCustomer();
    void windows();

private:
    // Merges extra over the default columns of an open service order, inserts it into pedido and
    // returns the value fx->insert gives.
    qint64 ordem(const QDate &aberta, const QVariantMap &extra = {});
    std::unique_ptr<DbFixture> fx;
};

void TestEstatisticasOS::initTestCase()
{
    // Created once for the whole case; setBancoDados lets code that takes no database argument,
    // such as the windows, use this one.
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestEstatisticasOS::init()
{
    // Wiping and resetting the session before every test row keeps the tests independent of each
    // other's orders and of any session state.
    fx->clear();
    sessao() = Sessao();
    // Customer 40 has a CPF, 41 a CNPJ and 42 neither, which the CPF filter in searchByCustomer
    // relies on.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}, {"cpf", "123.456.789-09"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "ABEL"}, {"cnpj", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 42}, {"cliente", "CABO BRANCO"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}, {"recebecomissao", "S"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 13}, {"nome", "JOAO"}, {"recebecomissao", "S"}});
}

qint64 TestEstatisticasOS::ordem(const QDate &aberta, const QVariantMap &extra)
{
    QVariantMap v{{"codcli", 40}, {"status", "A"}, {"tipoos", "S"}, {"dtpedido", aberta}, {"tecnico", 12}};
    // A key in extra replaces the default of the same name, so {"status", QVariant()} stores a
    // null status instead of "A".
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("pedido"), v);
}

void TestEstatisticasOS::defaultPeriod_data()
{
    // Expected default period: from the 1st of today's month to today, or from the 2nd when the
    // 1st falls on a Sunday.
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("inicio");
    QTest::newRow("the 1st a Sunday") << QDate(2026, 11, 15) << QDate(2026, 11, 2);
    QTest::newRow("the 1st a weekday") << QDate(2026, 12, 15) << QDate(2026, 12, 1);
}

void TestEstatisticasOS::defaultPeriod()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, inicio);
    QCOMPARE(periodoEstatisticas(hoje), std::make_pair(inicio, hoje));
}

void TestEstatisticasOS::statistics()
{
    const QDate d(2026, 11, 2);
    // Five orders on one day: five per day.
    for (int i = 0; i < 5; ++i)
        ordem(d);
    // The request spans eleven days yet porDia is 5, so the rate is not simply the order count
    // over the days asked for.
    EstatisticasGeraisOS e = estatisticasOS(fx->db(), d, d.addDays(10));
    QCOMPARE(e.abertas, 5);
    QCOMPARE(e.porDia, 5.0);
    // Clears the five orders so the second scenario starts from an empty pedido table.
    fx->db().execute(QStringLiteral("DELETE FROM pedido"));
    // Delivered on the promised day (no delay), two days late, a part three days across a month
    // end, a cancelled order, an order that is no service order.
    ordem(QDate(2026, 10, 30), {{"dtfatura", QDate(2026, 11, 4)}, {"dtprevisao", QDate(2026, 11, 4)}, {"vlliquido", 100}});
    // Opened the 30th, promised the 4th and invoiced the 6th, so two days late; its part arrives
    // the 2nd, three days after opening across the month end, which gives maxPeca.
    ordem(QDate(2026, 10, 30), {{"dtfatura", QDate(2026, 11, 6)}, {"dtprevisao", QDate(2026, 11, 4)}, {"vlliquido", 300},
                                {"dtchegadapecareal", QDate(2026, 11, 2)}, {"status", "F"}});
    ordem(QDate(2026, 11, 3), {{"status", "C"}, {"tecnico", 13}});
    // A null status, which later shows up in porStatus with an empty label.
    ordem(QDate(2026, 11, 3), {{"status", QVariant()}});
    e = estatisticasOS(fx->db(), QDate(2026, 10, 30), QDate(2026, 11, 3));
    // Four orders were inserted but only three count; the cancelled one is not in porStatus
    // either.
    QCOMPARE(e.abertas, 3);
    QCOMPARE(e.porDia, 0.6); // three orders over five days, both ends counted
    // Opening to invoice is 5 days for the first order and 7 for the second; their mean is 6.
    QCOMPARE(e.diasEntrega, 6.0);
    // (100 + 300) / 2: the two orders without a net value do not pull the average down.
    QCOMPARE(e.valorMedio.toString(), QStringLiteral("200,00"));
    QCOMPARE(e.maxPeca, 3.0);
    // Only the second order is late; delivery on the promised day is not a delay.
    QCOMPARE(e.atrasos.quantidade, 1);
    QCOMPARE(e.atrasos.media, 2.0);
    QStringList status;
    for (int i = 0; i < e.porStatus.tamanho(); ++i)
        status << e.porStatus.valor(i, "status").toString() + "=" + e.porStatus.valor(i, "qtde").toString();
    // The cancelled order has no group, and the null-status order is grouped under an empty label.
    QCOMPARE(status, QStringList({"APROVADAS=1", "=1", "ENTREGUES AO CLIENTE=1"}));
    // Orders 1, 2 and 4 carry technician 12. Only two rows appear in porStatus, so the null-status
    // order is left out. The total is 100 + 300.
    const EstatisticasTecnicoOS t = estatisticasTecnicoOS(fx->db(), QDate(2026, 10, 30), QDate(2026, 11, 3), 12);
    QCOMPARE(t.qtde, 2);
    QCOMPARE(t.valorOS.toString(), QStringLiteral("400,00"));
    QCOMPARE(t.mediaOS.toString(), QStringLiteral("200,00"));
    QCOMPARE(t.atrasos.quantidade, 1);
    QCOMPARE(t.porStatus.tamanho(), 2);
}

void TestEstatisticasOS::searchByCustomer()
{
    ordem(QDate(2026, 11, 2));
    ordem(QDate(2026, 11, 1));
    ordem(QDate(2026, 11, 2), {{"codcli", 41}});
    ordem(QDate(2026, 11, 2), {{"codcli", 42}});
    // An empty name matches every customer, giving all four orders.
    QCOMPARE(buscaOSCliente(fx->db(), FiltroBuscaOS::Nome, QString()).tamanho(), 4);
    // "AB" must not also match CABO BRANCO, so the name is matched from its start.
    const Tabela ab = buscaOSCliente(fx->db(), FiltroBuscaOS::Nome, QStringLiteral("AB"));
    QCOMPARE(ab.tamanho(), 1);
    QCOMPARE(ab.valor(0, "cliente").toString(), QStringLiteral("ABEL"));
    QCOMPARE(buscaOSCliente(fx->db(), FiltroBuscaOS::CPF, QStringLiteral("123.456.789-09")).tamanho(), 2);
    // A partial CPF still finds customer 40's two orders.
    QCOMPARE(buscaOSCliente(fx->db(), FiltroBuscaOS::CPF, QStringLiteral("123.456")).tamanho(), 2);
    // A percent sign and a quote are taken literally and match nothing.
    QCOMPARE(buscaOSCliente(fx->db(), FiltroBuscaOS::Nome, QStringLiteral("%")).tamanho(), 0);
    QCOMPARE(buscaOSCliente(fx->db(), FiltroBuscaOS::Nome, QStringLiteral("MARIA'")).tamanho(), 0);
    // A customer's orders by date.
    const Tabela m = buscaOSCliente(fx->db(), FiltroBuscaOS::Nome, QStringLiteral("MARIA"));
    // The earlier order comes first, so the results are ordered by date ascending.
    QCOMPARE(m.valor(0, "dtpedido").toDate(), QDate(2026, 11, 1));
}

void TestEstatisticasOS::windows()
{
    PromptsDouble p;
    // An order opened today falls in the default period, so the window opens showing one.
    ordem(QDate::currentDate());
    TfrmEstatisticasOS w;
    w.show();
    QCOMPARE(w.valores.value("abertas")->text(), QStringLiteral("1,0"));
    // A day that does not exist must be refused with the prompt, and the figures shown keep their
    // previous values.
    w.D1->setText(QStringLiteral("31/02/2024"));
    w.btnPesquisar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.valores.value("abertas")->text(), QStringLiteral("1,0"));

    TfrmBuscaOS b;
    b.show();
    // The search field stays disabled and the grid empty until a filter is chosen.
    QVERIFY(!b.edt->isEnabled());
    QCOMPARE(b.qryBuscaOS->rowCount(), 0);
    b.Filtros->button(1)->click();
    QVERIFY(b.edt->isEnabled());
    b.edt->setFocus();
    // The cursor goes to the start so the typed digits fill the field from its beginning; the grid
    // updates as keys are typed.
    b.edt->setCursorPosition(0);
    QTest::keyClicks(b.edt, QStringLiteral("123456"));
    QCOMPARE(b.qryBuscaOS->rowCount(), 1);
}

TALISCAR_TEST(TestEstatisticasOS)
#include "tst_estatisticasos.moc"
