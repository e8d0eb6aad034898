/*
 * Qt Test cases for the screen and functions that release invoiced orders for picking and then for
 * delivery. Every case starts from six fixture orders, each made by one helper from shared
 * defaults and chosen to fall in or out of the list. pedidosStatus is checked by filter, by
 * customer-name part and by sort order. The release rules are checked twice: first as the pure
 * check on a row already read (podeLiberar…), then as the database write (libera…), which must
 * refuse the same way. Other cases cover the row colours, a second connection releasing first, and
 * TfrmStatusPedido keeping the released row selected.
 */
#include "DbFixture.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "Sessao.h"
#include "StatusPedido.h"
#include "Telas.h"
#include "TestMain.h"
#include "UStatusPedido.h"

#include <QComboBox>
#include <QTableView>
#include <QTest>

// Releasing invoiced orders for picking and delivery.
class TestStatusPedido : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listAndFilters_data();
    void listAndFilters();
    void releases_data();
    void releases();
    void colours();
    void anotherStationWasFirst();
    void windowKeepsTheReleasedRow();

private:
    qint64 pedido(const QVariantMap &colunas);
    std::unique_ptr<DbFixture> fx;
    // Read once when the test object is built; every date and period in these cases is relative to
    // it.
    const QDate hoje = QDate::currentDate();
};

void TestStatusPedido::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

qint64 TestStatusPedido::pedido(const QVariantMap &colunas)
{
    // Default order: invoiced today for customer 40 by seller 7 and counted (Estatistica "S"); the
    // given columns replace these defaults.
    QVariantMap v{{"codcli", 40}, {"dtpedido", hoje}, {"dtfatura", hoje}, {"Estatistica", "S"}, {"codfunc", 7}};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("pedido"), v);
}

void TestStatusPedido::init()
{
    fx->clear();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodUsuarioLogado = QStringLiteral("3");
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA O'HARA"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSE"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 7}, {"nome", "CARLOS"}});
    const QDateTime antes = QDateTime(hoje, QTime(8, 0));
    pedido({{"numped", 1}});                                                        // blocked
    // Invoiced yesterday, so it sorts after the orders invoiced today in the full list.
    pedido({{"numped", 2}, {"liberadoem", antes}, {"dtfatura", hoje.addDays(-1)}}); // released for picking
    // Seller 99 has no cadfunc row, so the delivery row's seller name comes back null.
    pedido({{"numped", 3}, {"liberadoem", antes}, {"entrega", antes}, {"codcli", 41}, {"codfunc", 99}});
    pedido({{"numped", 4}, {"dtfatura", QVariant()}});       // not invoiced
    pedido({{"numped", 5}, {"Estatistica", "N"}});           // not counted
    pedido({{"numped", 6}, {"dtfatura", hoje.addDays(-5)}}); // before the period
}

void TestStatusPedido::listAndFilters_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("pedidos");
    // Only orders 1–3 fall inside a period from two days ago to today; 4 is not invoiced, 5 is not
    // counted and 6 is too old.
    QTest::newRow("all, newest invoicing first") << 0 << ""
                                                 << "3 1 2";
    QTest::newRow("blocked") << 1 << ""
                             << "1";
    QTest::newRow("released") << 2 << ""
                              << "2";
    QTest::newRow("delivery") << 3 << ""
                              << "3";
    // Orders 1 and 2 belong to the customer whose name holds a quote; order 3 is another
    // customer's.
    QTest::newRow("part of the name") << 0 << "O'HA"
                                      << "1 2";
    // A "%" is searched for as a character and not as a pattern, so it matches no customer.
    QTest::newRow("a wildcard is a letter") << 0 << "%"
                                            << "";
    // A long run of quotes returns an empty list and raises no error.
    QTest::newRow("200 characters with quotes") << 0 << QString(200, QLatin1Char('\'')) << "";
}

void TestStatusPedido::listAndFilters()
{
    QFETCH(int, filtro);
    QFETCH(QString, cliente);
    QFETCH(QString, pedidos);
    // The period runs from two days ago to today, inclusive of today's invoicing.
    const Tabela t = pedidosStatus(fx->db(), static_cast<FiltroStatusPedido>(filtro), cliente, hoje.addDays(-2), hoje);
    QStringList n;
    for (int i = 0; i < t.tamanho(); ++i)
        n << t.valor(i, QStringLiteral("numped")).toString();
    QCOMPARE(n.join(QLatin1Char(' ')), pedidos);
    if (filtro == 3)
        QVERIFY(t.valor(0, QStringLiteral("nome")).isNull()); // a seller who is not an employee any more
}

void TestStatusPedido::releases_data()
{
    QTest::addColumn<int>("numped");
    QTest::addColumn<QString>("acao"); // "S" picking, "E" delivery
    QTest::addColumn<QString>("permissao");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("picking a blocked order") << 1 << "S"
                                             << "S"
                                             << "ok";
    QTest::newRow("picking without the right") << 1 << "S"
                                               << "N"
                                               << "Usuário sem permissão para liberar separação";
    QTest::newRow("picking twice") << 2 << "S"
                                   << "S"
                                   << "Pedido já liberado para separação";
    QTest::newRow("picking a delivered order") << 3 << "S"
                                               << "S"
                                               << "Pedido já liberado pra entrega";
    QTest::newRow("delivery of a blocked order") << 1 << "E"
                                                 << "S"
                                                 << "Pedido não está liberado para separação";
    QTest::newRow("delivery without the picking right") << 2 << "E"
                                                        << "N"
                                                        << "ok";
    QTest::newRow("delivery twice") << 3 << "E"
                                    << "S"
                                    << "Pedido já liberado pra entrega";
}

void TestStatusPedido::releases()
{
    QFETCH(int, numped);
    QFETCH(QString, acao);
    QFETCH(QString, permissao);
    QFETCH(QString, resultado);
    const QuemLiberaPedido quem{QStringLiteral("ANA"), QStringLiteral("3"), permissao};
    // Read before any release so that the pure check sees the row as listed and the write's effect
    // can be compared.
    const Row antes = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped}).value();
    // The check on the listed row, then the write, which refuses the same way on its own.
    for (int passo = 0; passo < 2; ++passo) {
        QString obtido = QStringLiteral("ok");
        try {
            if (acao == QLatin1String("S")) {
                if (passo == 0)
                    podeLiberarSeparacao(antes.value("liberadoem"), antes.value("entrega"), permissao);
                else
                    liberaSeparacao(fx->db(), numped, quem);
            } else if (passo == 0) {
                // The delivery check takes no permission, which is why delivery of order 2
                // succeeds with permission "N".
                podeLiberarEntrega(antes.value("liberadoem"), antes.value("entrega"));
            } else {
                liberaEntrega(fx->db(), numped, quem);
            }
        } catch (const Recusa &r) {
            obtido = r.mensagem;
        }
        QCOMPARE(obtido, resultado);
    }
    const Row depois = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped}).value();
    if (resultado != QLatin1String("ok")) {
        // A refusal leaves both release timestamps as they were.
        QCOMPARE(depois.value("liberadoem"), antes.value("liberadoem"));
        QCOMPARE(depois.value("entrega"), antes.value("entrega"));
    } else if (acao == QLatin1String("S")) {
        // A picking release stores "S" in separacao plus the releasing user's name and code.
        QCOMPARE(depois.text("separacao") + depois.text("liberadousur") + depois.text("liberadocodusur"),
                 QStringLiteral("SANA3"));
        QVERIFY(!depois.isNull("liberadoem"));
    } else {
        QCOMPARE(depois.text("entregausur") + depois.text("entregacodusur"), QStringLiteral("ANA3"));
        QVERIFY(!depois.isNull("entrega"));
    }
}

void TestStatusPedido::colours()
{
    const QVariant nada;
    const QVariant quando = QDateTime(hoje, QTime(8, 0));
    // Red with neither timestamp, dark green once released for picking, grey whenever delivery is
    // set, even without a picking time.
    QCOMPARE(corStatusPedido(nada, nada), QColor(Qt::red));
    QCOMPARE(corStatusPedido(quando, nada), QColor(Qt::darkGreen));
    QCOMPARE(corStatusPedido(quando, quando), QColor(Qt::gray));
    QCOMPARE(corStatusPedido(nada, quando), QColor(Qt::gray));
}

void TestStatusPedido::anotherStationWasFirst()
{
    // Both stations listed order 1 blocked; the other one releases it first.
    Database outra(QStringLiteral("outra estacao"));
    outra.open(fx->settings());
    liberaSeparacao(outra, 1, {QStringLiteral("BETO"), QStringLiteral("4"), QStringLiteral("S")});
    try {
        liberaSeparacao(fx->db(), 1, {QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("S")});
        QFAIL("liberado duas vezes");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Pedido já liberado para separação"));
    }
    liberaEntrega(outra, 1, {QStringLiteral("BETO"), QStringLiteral("4"), QString()});
    QVERIFY_THROWS_EXCEPTION(Recusa,
                             liberaEntrega(fx->db(), 1, {QStringLiteral("ANA"), QStringLiteral("3"), QString()}));
    // Both release columns keep the first station's user; the refused releases wrote nothing.
    QCOMPARE(fx->db()
                 .scalar(QStringLiteral("SELECT CONCAT(liberadousur, entregausur) FROM pedido WHERE numped = 1"))
                 .toString(),
             QStringLiteral("BETOBETO"));
}

void TestStatusPedido::windowKeepsTheReleasedRow()
{
    PromptsDouble p;
    // Without the picking permission, releasing for picking is refused, while releasing for
    // delivery still works.
    sessao().PermLiberaSeparacao = QStringLiteral("N");
    TfrmStatusPedido w;
    w.show();
    // The window's default listing shows the three orders in the period.
    QCOMPARE(w.qryPedidos->rowCount(), 3);
    // With no current row nothing happens.
    w.DBGrid1->setCurrentIndex(QModelIndex());
    w.LIBERARPEDIDO1Click();
    w.LIBERARENTREGA1Click();
    QCOMPARE(p.texts(), QStringList());

    w.ComboBox1->setCurrentIndex(2);
    QCOMPARE(w.qryPedidos->rowCount(), 1);
    w.ComboBox1->setCurrentIndex(0);
    // Row 2 of the "3 1 2" order is order 2.
    w.DBGrid1->setCurrentIndex(w.qryPedidos->index(2, 0)); // order 2, released for picking
    p.answer(Prompts::Answer::Yes);
    w.LIBERARENTREGA1Click();
    // The only prompt is the confirmation; a release that goes through shows no further message.
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Deseja LIBERAR ENTREGA?")});
    // After reloading, the window keeps order 2 selected and shows its new delivery time.
    QCOMPARE(w.qryPedidos->valor(w.DBGrid1->currentIndex().row(), QStringLiteral("numped")).toInt(), 2);
    QVERIFY(!w.qryPedidos->valor(w.DBGrid1->currentIndex().row(), QStringLiteral("entrega")).isNull());
    w.DBGrid1->setCurrentIndex(w.qryPedidos->index(1, 0)); // order 1, blocked
    w.LIBERARPEDIDO1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem permissão para liberar separação"));
    fotografa(w, QStringLiteral("TfrmStatusPedido"));
}

TALISCAR_TEST(TestStatusPedido)
#include "tst_statuspedido.moc"
