/*
 * Checks the salesperson analyses against a small shop that is refilled before every test. The
 * period queries vendedoresDoPeriodo, mecanicosDoPeriodo and detalheDoMecanico are called directly
 * on the fixture's database. The windows TfrmAnVendasPorForma and TfrmRelServico are driven
 * through their buttons, grid and keys. A single DbFixture lives for the whole case and is handed
 * to the shop helper and to setBancoDados. The viewer installed in init appends every printed
 * report to vistos, so the report checks read pages from that list.
 */
#include "AnaliseVendedores.h"
#include "DbFixture.h"
#include "LojaRelatorios.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAnVendasPorForma.h"
#include "UDetVendedores.h"
#include "URelServico.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// What each salesperson sold in a period: the product salespeople by tender, the mechanics and
// the detail of one mechanic with its listing.
class TestAnaliseVendedores : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void salespeopleNetOfDiscountAndExchanges();
    void tendersOfTheCurrentSalesperson();
    void mechanicsEachOnTheirOwnLine();
    void kindsLeftOutOfListsAndDetail();
    void detailWindowAndListingBreak();
    void doubleClickOnEmptyListDoesNothing();

private:
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    // Reports handed to the viewer during the current test; init empties it.
    QList<PageReport> vistos;
    const QDate dia{2025, 3, 10};
    const QDate de{2025, 3, 1};
    const QDate ate{2025, 3, 31};
};

void TestAnaliseVendedores::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestAnaliseVendedores::init()
{
    loja.preenche();
    // DINO (4) is a product salesperson added on top of the shop, with no recebecomissao. He is
    // the second salesperson in the tender window, and he owns the item that is left out of the
    // statistics.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 4}, {"nome", "DINO"}, {"tpcomissao", "P"}});
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    // Instead of showing a preview, each printed report is appended here for the test to inspect.
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
}

void TestAnaliseVendedores::cleanup()
{
    // Removes the viewer set in init, so a report printed after this test is not appended to this
    // object's list.
    setVisualizadorRelatorio({});
}

namespace {

// Reads a column as a double and turns it into Money, so the checks below can compare it with
// Money::fromCents values.
Money coluna(const Tabela &t, int linha, const char *nome)
{
    return Money::fromDouble(t.valor(linha, QString::fromLatin1(nome)).toDouble());
}

} // namespace

void TestAnaliseVendedores::salespeopleNetOfDiscountAndExchanges()
{
    const qint64 p = loja.pedido(dia);
    const qint64 trocado = loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 100.0, {{"DescGlobal", 10.0}});
    loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 0.70, {{"qt", 3.0}});
    // Two exchange rows of one item: 2 × 5,10 and 1 × 0,70.
    fx->insert(QStringLiteral("trocaitens"), {{"numped", p}, {"coditem", trocado}, {"qtde", 2.0}, {"prvenda", 5.10}});
    fx->insert(QStringLiteral("trocaitens"), {{"numped", p}, {"coditem", trocado}, {"qtde", 1.0}, {"prvenda", 0.70}});
    // A service sold by a product salesperson is not in the list; nor is DINO's item without
    // statistics.
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 50.0);
    loja.item(loja.pedido(dia, {{"Estatistica", "N"}}), LojaRelatorios::Mercadoria, 4, 9.0);
    const Tabela t = vendedoresDoPeriodo(fx->db(), de, ate);
    // Only ANA is listed. The service she sold is excluded, and so is DINO's item on an order with
    // Estatistica N.
    QCOMPARE(t.tamanho(), 1);
    QCOMPARE(t.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("ANA"));
    // The exchange rows of the 100,00 item give 2 × 5,10 + 1 × 0,70 = 10,90.
    QCOMPARE(coluna(t, 0, "ValTroca"), Money::fromCents(1090));
    // Her goods come to 100,00 + 0,70 = 100,70, less the 10,00 DescGlobal, which gives 90,70.
    QCOMPARE(coluna(t, 0, "totfunc"), Money::fromCents(9070));
    // totfunc 90,70 less ValTroca 10,90 is 79,80. TotQt below is 1 + 3 = 4; repeating the
    // exchanged item once per exchange row would give 5.
    QCOMPARE(coluna(t, 0, "totalfunc"), Money::fromCents(7980));
    // The item with two exchange rows is counted once.
    QCOMPARE(t.valor(0, QStringLiteral("TotQt")).toDouble(), 4.0);
}

void TestAnaliseVendedores::tendersOfTheCurrentSalesperson()
{
    // ANA sells 10,00 in cash and 20,00 by card, and DINO sells 30,00 by card.
    loja.item(loja.pedido(dia), LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 10.0);
    loja.item(loja.pedido(dia, {{"codmoeda", LojaRelatorios::Cartao}}), LojaRelatorios::Mercadoria, LojaRelatorios::Ana,
              20.0);
    loja.item(loja.pedido(dia, {{"codmoeda", LojaRelatorios::Cartao}}), LojaRelatorios::Mercadoria, 4, 30.0);
    TfrmAnVendasPorForma w;
    QCOMPARE(w.dt1->data(), QDate::currentDate().addDays(-30));
    w.dt1->setData(de);
    w.dt2->setData(ate);
    QVERIFY(w.btnPesquisarClick());
    // Both salespeople are listed with ANA first. While her row is current, qryMoeda holds her two
    // tenders, with CARTAO at 20,00 in the first row.
    QCOMPARE(w.qryFunc->rowCount(), 2);
    QCOMPARE(w.qryFunc->valor(0, QStringLiteral("nome")).toString(), QStringLiteral("ANA"));
    QCOMPARE(w.qryMoeda->rowCount(), 2);
    QCOMPARE(w.qryMoeda->valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("CARTAO"));
    QCOMPARE(coluna(w.qryMoeda->tabela(), 0, "totalfunc"), Money::fromCents(2000));
    // Moving the grid's current index to DINO's row refills qryMoeda without another search. It
    // then holds only his card sale of 30,00.
    w.DBGrid3->setCurrentIndex(w.qryFunc->index(1, 0));
    QCOMPARE(w.qryMoeda->rowCount(), 1);
    QCOMPARE(coluna(w.qryMoeda->tabela(), 0, "totalfunc"), Money::fromCents(3000));
    w.show();
    fotografa(w, QStringLiteral("vendas-por-forma"));
    w.dt1->setData(QDate(2030, 1, 1));
    w.dt2->setData(QDate(2030, 1, 31));
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qryMoeda->rowCount(), 0);
}

void TestAnaliseVendedores::mechanicsEachOnTheirOwnLine()
{
    const qint64 p = loja.pedido(dia);
    // ANA is first salesperson of both services; BRUNO and CAIO are their mechanics.
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 40.0, {{"codfunc2", LojaRelatorios::Bruno}});
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 60.0, {{"codfunc2", LojaRelatorios::Caio}});
    // BRUNO gets 40,00 and CAIO 60,00, each on his own line. This holds even though ANA is codfunc
    // on both items and CAIO has recebecomissao N.
    const Tabela t = mecanicosDoPeriodo(fx->db(), de, ate);
    QCOMPARE(t.tamanho(), 2);
    QCOMPARE(t.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("BRUNO"));
    QCOMPARE(coluna(t, 0, "totalfunc"), Money::fromCents(4000));
    QCOMPARE(t.valor(1, QStringLiteral("nome")).toString(), QStringLiteral("CAIO"));
    QCOMPARE(coluna(t, 1, "totalfunc"), Money::fromCents(6000));
    // A mechanic who is only second sees the item in the detail.
    const Tabela d = detalheDoMecanico(fx->db(), de, ate, LojaRelatorios::Caio);
    QCOMPARE(d.tamanho(), 1);
    QCOMPARE(coluna(d, 0, "totcli"), Money::fromCents(6000));
}

void TestAnaliseVendedores::kindsLeftOutOfListsAndDetail()
{
    // One order of each kind O, B, C and X, each with a 10,00 service by BRUNO.
    for (const char *tipo : {"O", "B", "C", "X"})
        loja.item(loja.pedido(dia, {{"tipopedido", tipo}}), LojaRelatorios::Servico, LojaRelatorios::Bruno, 10.0);
    QCOMPARE(mecanicosDoPeriodo(fx->db(), de, ate).tamanho(), 0);
    // "C" and "X" count in the detail.
    const Tabela d = detalheDoMecanico(fx->db(), de, ate, LojaRelatorios::Bruno);
    // Only the C and X orders count here, summed into a single row: 2 × 10,00 = 20,00.
    QCOMPARE(d.tamanho(), 1);
    QCOMPARE(coluna(d, 0, "totcli"), Money::fromCents(2000));
}

void TestAnaliseVendedores::detailWindowAndListingBreak()
{
    const qint64 p = loja.pedido(dia);
    // There are 83 services coded 100 to 182 at 12,50 each, enough to spill the printed detail
    // onto a second page.
    for (int i = 0; i < 83; ++i) {
        const int codprod = 100 + i;
        fx->insert(QStringLiteral("cadprod"),
                   {{"codprod", codprod}, {"descricao", QStringLiteral("SERVICO %1").arg(codprod)}, {"revenda", "N"}});
        loja.item(p, codprod, LojaRelatorios::Bruno, 12.5);
    }
    TfrmRelServico w;
    w.dt1->setData(de);
    w.dt2->setData(ate);
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qryMecanicos->rowCount(), 1);
    bool visto = false;
    // The callback inspects the detail dialog that Return on the mechanics grid opens, and prints
    // from inside it.
    noModal<TfrmDetVendedores>(this, [&](TfrmDetVendedores *d) {
        visto = true;
        QCOMPARE(d->Label2->text(), QStringLiteral("BRUNO"));
        QCOMPARE(d->Label4->text(), QStringLiteral("01/03/2025"));
        QCOMPARE(d->qryListaPedido->rowCount(), 83);
        fotografa(*d, QStringLiteral("detalhes-mecanico"));
        d->btnImprimirClick();
    });
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(visto);
    QCOMPARE(vistos.size(), 1);
    const PageReport &r = vistos.first();
    QCOMPARE(r.setup().title, QStringLiteral("DETALHES MECANICO"));
    // Items start on row 6, so the 83rd one, code 182, lands on page 1 row 88. The closing dashed
    // line is pushed to row 6 of page 2.
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(textosDaLinha(r, 1, 88), (QStringList{"182", "SERVICO 182", "      1,00", "     12,50"}));
    QCOMPARE(textosDaLinha(r, 2, 6), QStringList{QString(96, QLatin1Char('-'))});
    QVERIFY(textosDaLinha(r, 1, 2).contains(QStringLiteral("PERÍODO: 01/03/2025 A 31/03/2025")));
    QVERIFY(textosDaLinha(r, 1, 3).contains(QStringLiteral("MECANICO: BRUNO")));
}

void TestAnaliseVendedores::doubleClickOnEmptyListDoesNothing()
{
    TfrmRelServico w;
    w.dt1->setData(QDate(2030, 1, 1));
    w.dt2->setData(QDate(2030, 1, 2));
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qryMecanicos->rowCount(), 0);
    bool aberto = false;
    noModal<TfrmDetVendedores>(this, [&](TfrmDetVendedores *) { aberto = true; });
    // With no rows, the double click must not open the detail. The 300 ms wait leaves time for a
    // queued dialog to appear.
    w.DBGrid1DblClick();
    QTest::qWait(300);
    QVERIFY(!aberto);
}

TALISCAR_TEST(TestAnaliseVendedores)
#include "tst_analisevendedores.moc"
