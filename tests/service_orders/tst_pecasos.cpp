/*
 * Exercises the warranty-order parts queries and their two windows: pecasGarantia for parts still
 * pending or already arrived, as item rows or a per-part summary, entradasPecas for parts received
 * on supplier invoices and saidasPecas for parts on invoiced orders. Each test starts from a
 * cleared database seeded with two clients, three suppliers (9 without a trade name) and three
 * parts, one per supplier. The helpers ordem, item and recebimento add orders, order lines and
 * one-line receipts, so each test states only the rows its counts depend on.
 */
#include "DbFixture.h"
#include "Espera.h"
#include "PecasOS.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UControlePecasPendentes.h"
#include "UExtratoPecas.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The parts of warranty orders: pending and arrived, received and gone out.
class TestPecasOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pendingAndArrived();
    void receivedAndGoneOut();
    void pendingWindow();
    void statementWindow();

private:
    qint64 ordem(qint64 codcli, const QDate &aberta, const QVariantMap &extra = {});
    void item(qint64 numped, int codprod, double qt);
    qint64 recebimento(qint64 fornec, int nota, const QDate &dia, int codprod, double qt);
    std::unique_ptr<DbFixture> fx;
};

void TestPecasOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestPecasOS::init()
{
    fx->clear();
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "ABEL"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 42}, {"cliente", "CABO BRANCO"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 7}, {"fantasia", "PECAS SUL"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 8}, {"fantasia", "NORTE AUTO"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 9}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 501}, {"descricao", "BOMBA DAGUA"}, {"codfabricante", "BD-1"}, {"codfornec", 7}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 502}, {"descricao", "CORREIA"}, {"codfabricante", "CR-2"}, {"codfornec", 8}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 503}, {"descricao", "FILTRO"}, {"codfabricante", "FT-3"}, {"codfornec", 9}});
}

// Inserts an open warranty order of type S opened on aberta and returns its number; keys in extra
// overwrite these defaults, as osgarantia N does for the non-warranty order.
qint64 TestPecasOS::ordem(qint64 codcli, const QDate &aberta, const QVariantMap &extra)
{
    QVariantMap v{{"codcli", codcli}, {"status", "A"}, {"tipoos", "S"}, {"dtpedido", aberta}, {"osgarantia", "S"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("pedido"), v);
}

void TestPecasOS::item(qint64 numped, int codprod, double qt)
{
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", codprod}, {"qt", qt}});
}

// Inserts an entry invoice header and a single item received by user ANA, and returns the header's
// key, which the item stores as numtransent.
qint64 TestPecasOS::recebimento(qint64 fornec, int nota, const QDate &dia, int codprod, double qt)
{
    const qint64 trans = fx->insert(QStringLiteral("nfentradas"), {{"codfornec", fornec}, {"numnota", nota}, {"dtentrada", dia}});
    fx->insert(QStringLiteral("nfentradasitens"), {{"numtransent", trans}, {"numnota", nota}, {"codprod", codprod}, {"qtent", qt},
                                                   {"dtentrada", dia}, {"codusurent", 3}, {"usurent", "ANA"}});
    return trans;
}

void TestPecasOS::pendingAndArrived()
{
    const QDate d(2026, 11, 2);
    const qint64 a = ordem(41, d, {{"protocologarantia", 7788}, {"dtprotocologarantia", d.addDays(1)}});
    const qint64 b = ordem(42, d.addDays(1));
    const qint64 naoGarantia = ordem(41, d, {{"osgarantia", "N"}});
    item(a, 501, 1);
    item(b, 501, 2);
    item(a, 502, 1);
    item(naoGarantia, 501, 5);
    item(a, 503, 1); // a supplier with no trade name: never listed

    ConsultaPecas c;
    // Unfiltered, the pending list holds a's 501 and 502 and b's 501: 3 rows; the non-warranty
    // order and the nameless-supplier part stay out.
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 3);
    c.filtro = FiltroPecas::Cliente;
    // AB also occurs inside CABO BRANCO, so the expected rows show the client filter matches from
    // the start of the name.
    c.texto = QStringLiteral("AB");
    // ABEL's three items (whatever the supplier), not CABO BRANCO's.
    const Tabela ab = pecasGarantia(fx->db(), c, false, false);
    QCOMPARE(ab.tamanho(), 3);
    for (int i = 0; i < ab.tamanho(); ++i)
        QCOMPARE(ab.valor(i, "cliente").toString(), QStringLiteral("ABEL"));
    c.texto = QStringLiteral("BOMBA");
    c.filtro = FiltroPecas::Peca;
    const Tabela itens = pecasGarantia(fx->db(), c, false, false);
    QCOMPARE(itens.tamanho(), 2);
    // The summary folds the two BOMBA DAGUA lines into one row: 1 from order a plus 2 from b gives
    // 3.
    const Tabela resumo = pecasGarantia(fx->db(), c, false, true);
    QCOMPARE(resumo.tamanho(), 1);
    QCOMPARE(resumo.valor(0, "qt").toDouble(), 3.0);
    // Protocol: an order without one does not match even the empty text.
    c.filtro = FiltroPecas::Protocolo;
    c.texto = QString();
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 3);
    c.texto = QStringLiteral("77");
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 3);
    // 77 starts 7788 and matches a's lines; 78 also occurs inside 7788 yet matches nothing, so the
    // protocol filter matches from the start as well.
    c.texto = QStringLiteral("78");
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 0);
    // Quotes and wildcards are text.
    for (const char *t : {"AB'", "%", "_BEL"}) {
        c.filtro = FiltroPecas::Cliente;
        c.texto = QString::fromLatin1(t);
        QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 0);
    }
    // The period includes both ends.
    c = ConsultaPecas{FiltroPecas::DtOS, QString(), d, d};
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 3);
    // Moving the end from d to d+1 brings in b's single line: 3 becomes 4.
    c.ate = d.addDays(1);
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 4);
    // The part arrives: the order moves to the arrived lists.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtchegadapecareal = ? WHERE numped = ?"), {d.addDays(4), b});
    QCOMPARE(pecasGarantia(fx->db(), c, false, false).tamanho(), 3);
    const Tabela chegou = pecasGarantia(fx->db(), c, true, false);
    QCOMPARE(chegou.tamanho(), 1);
    QCOMPARE(chegou.valor(0, "numped").toLongLong(), b);
    QCOMPARE(pecasGarantia(fx->db(), c, true, true).valor(0, "qt").toDouble(), 2.0);
}

void TestPecasOS::receivedAndGoneOut()
{
    const QDate d(2026, 11, 2);
    // Invoice 100 of two suppliers: each item under its own supplier.
    recebimento(7, 100, d, 501, 4);
    recebimento(8, 100, d.addDays(1), 502, 6);
    recebimento(7, 1200, d.addDays(2), 501, 0); // nothing came in: never listed
    const Tabela todas = entradasPecas(fx->db(), FiltroEntradas::Fornecedor, QString(), {}, {});
    QCOMPARE(todas.tamanho(), 2);
    QCOMPARE(todas.valor(0, "fantasia").toString(), QStringLiteral("PECAS SUL"));
    QCOMPARE(todas.valor(0, "qtent").toDouble(), 4.0);
    QCOMPARE(todas.valor(1, "fantasia").toString(), QStringLiteral("NORTE AUTO"));
    QCOMPARE(todas.valor(1, "usurent").toString(), QStringLiteral("ANA"));
    recebimento(7, 1250, d.addDays(3), 501, 1);
    // Notes 100, 1200 and 1250 exist, but the zero-quantity 1200 is left out, so only 1250 matches
    // 12.
    QCOMPARE(entradasPecas(fx->db(), FiltroEntradas::NumNota, QStringLiteral("12"), {}, {}).tamanho(), 1);
    // The listed receipts fall on d, d+1 and d+3, so the period d to d+1 finds two.
    QCOMPARE(entradasPecas(fx->db(), FiltroEntradas::DtEntrada, QString(), d, d.addDays(1)).tamanho(), 2);
    // The quote is searched as text and matches nothing.
    QCOMPARE(entradasPecas(fx->db(), FiltroEntradas::Peca, QStringLiteral("CO'"), {}, {}).tamanho(), 0);

    const qint64 faturada = ordem(41, d, {{"dtfatura", d.addDays(5)}, {"nfpeca", 3310}});
    const qint64 aberta = ordem(42, d);
    item(faturada, 501, 1);
    item(faturada, 502, 2);
    item(aberta, 501, 1);
    // Only the invoiced order counts as gone out: its two lines, none from the open order.
    const Tabela saidas = saidasPecas(fx->db(), FiltroSaidas::Fornecedor, QString(), {}, {});
    QCOMPARE(saidas.tamanho(), 2);
    QCOMPARE(saidas.valor(0, "numped").toLongLong(), faturada);
    QCOMPARE(saidasPecas(fx->db(), FiltroSaidas::NfPeca, QStringLiteral("33"), {}, {}).tamanho(), 2);
    // CABO BRANCO's only order is not invoiced, so the client search finds nothing.
    QCOMPARE(saidasPecas(fx->db(), FiltroSaidas::Cliente, QStringLiteral("CABO"), {}, {}).tamanho(), 0);
    // The invoicing date, not the order's, is what the period searches.
    QCOMPARE(saidasPecas(fx->db(), FiltroSaidas::DtFaturamento, QString(), d, d).tamanho(), 0);
    QCOMPARE(saidasPecas(fx->db(), FiltroSaidas::DtFaturamento, QString(), d.addDays(5), d.addDays(5)).tamanho(), 2);
}

void TestPecasOS::pendingWindow()
{
    PromptsDouble p;
    // Dates come from the current day because the window opens its period on today, as d1 shows.
    const qint64 a = ordem(41, QDate::currentDate());
    item(a, 501, 1);
    item(ordem(42, QDate::currentDate().addDays(-3)), 502, 1);
    TfrmControlePecasPendentes w;
    w.show();
    QCOMPARE(w.d1->data(), QDate::currentDate());
    // Both orders are listed on opening, the three-day-old one included; neither has an arrival
    // date, so the arrived list is empty.
    QCOMPARE(w.qryPendentes->rowCount(), 2);
    QCOMPARE(w.qryAtendidas->rowCount(), 0);
    fotografa(w, QStringLiteral("controle-pecas-pendentes"));
    w.Filtros->button(1)->click();
    QCOMPARE(w.Label8->text(), QStringLiteral("Digite o nome do cliente desejado"));
    QTest::keyClicks(w.edt, QStringLiteral("ab"));
    // The edit upper-cases what is typed, and typing re-runs the lists: only ABEL's order is left.
    QCOMPARE(w.edt->text(), QStringLiteral("AB"));
    QCOMPARE(w.qryPendentes->rowCount(), 1);
    // To a date filter: the text is cleared and nothing re-runs until "Procurar".
    w.Filtros->button(4)->click();
    QVERIFY(w.edt->text().isEmpty());
    QVERIFY(w.btnProcurar->isVisible());
    // Switching to the date filter leaves the previous result in place until Procurar is clicked.
    QCOMPARE(w.qryPendentes->rowCount(), 1);
    w.btnProcurar->click();
    QCOMPARE(w.qryPendentes->rowCount(), 1); // today only
    QCOMPARE(w.qryPendentes->valor(0, "numped").toLongLong(), a);
    // Bad dates: told, the lists unchanged.
    for (const char *data : {"31/02/2024", "ab/cd/efgh"}) {
        w.d1->setText(QString::fromLatin1(data));
        w.btnProcurar->click();
        QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
        QCOMPARE(w.qryPendentes->rowCount(), 1);
    }
    // Back to a text filter: the lists re-run for an empty text.
    w.Filtros->button(0)->click();
    QCOMPARE(w.qryPendentes->rowCount(), 2);
    // The summary has one row per part, 501 and 502.
    QCOMPARE(w.qryPendentesResumo->rowCount(), 2);
    // A quote and a percent sign are searched as literal text, so no name matches.
    QTest::keyClicks(w.edt, QStringLiteral("'%"));
    QCOMPARE(w.qryPendentes->rowCount(), 0);
}

void TestPecasOS::statementWindow()
{
    PromptsDouble p;
    // One receipt and one invoiced order, both dated today, give each list one row when the window
    // opens.
    recebimento(7, 100, QDate::currentDate(), 501, 4);
    item(ordem(41, QDate::currentDate(), {{"dtfatura", QDate::currentDate()}}), 502, 2);
    TfrmExtratoPecas w;
    w.show();
    QCOMPARE(w.qryEntradas->rowCount(), 1);
    QCOMPARE(w.qrySaidas->rowCount(), 1);
    fotografa(w, QStringLiteral("extrato-pecas"));
    const QString hora = w.lblRelogio->text();
    QVERIFY(!hora.isEmpty());
    // The clock label updates on its own; the check fails if it has not changed within
    // EsperaTravada.
    QTRY_VERIFY_WITH_TIMEOUT(w.lblRelogio->text() != hora, EsperaTravada);
    // Option 5 of rg2 switches the exits search to the invoicing period, run by btnPesqSaida
    // rather than by typing.
    w.rg2->button(5)->click();
    QVERIFY(!w.btnPesqSaida->isHidden());
    QVERIFY(w.edtSaida->isHidden());
    QCOMPARE(w.Label4->text(), QStringLiteral("Digite o período da data do faturamento:"));
    w.d1->setData(QDate::currentDate().addDays(-2));
    w.d2->setData(QDate::currentDate().addDays(-1));
    // The only exit was invoiced today, outside the two days before, so none is found.
    w.btnPesqSaida->click();
    QCOMPARE(w.qrySaidas->rowCount(), 0);
    w.d2->setText(QStringLiteral("31/02/2024"));
    w.btnPesqSaida->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    w.rg1->button(2)->click();
    // Typing in the entries field re-runs that list without a button; under option 2 of rg1 the
    // text 2 matches the one receipt nowhere.
    QTest::keyClicks(w.edtEntradas, QStringLiteral("2"));
    QCOMPARE(w.qryEntradas->rowCount(), 0);
}

TALISCAR_TEST(TestPecasOS)
#include "tst_pecasos.moc"
