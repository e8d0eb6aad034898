/*
 * Checks the sales-by-tender pie chart and the daily-sales line chart windows, with the clock
 * pinned to 15/03/2025. It also compares the vendasPorTipoPagamento aggregate with a join-then-sum
 * SQL query. Finally it opens each finance and report menu action's window by class name, the way
 * the main window does. Each test starts from refilled shop data, user GERENTE, a PIX tender under
 * code 3 and account 1, and printed reports are discarded. fatura inserts a receivable billed on a
 * given day under account 1, with the tender stored both as moeda and as the text of the number in
 * moedaorig; extra overrides any field.
 */
#include "Acoes.h"
#include "DbFixture.h"
#include "GraficosVendas.h"
#include "Janelas.h"
#include "LojaRelatorios.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "RegistroRelatorios.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UProjecaoVendas.h"
#include "URelatorioVendasTipoPagamento.h"
#include "Visualizacao.h"

#include "Campos.h"
#include "GradeRelatorio.h"

#include <QChartView>
#include <QDateTimeAxis>
#include <QDialog>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QTabWidget>
#include <QTest>

// The sales charts by tender and by day, and every report window of the finance menus opened
// the way the main window opens them.
class TestGraficosVendas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void salesByTender();
    void salesByTenderSummedFirstGiveTheJoinedRows();
    void dailySales();
    void emptyPeriodDrawsEmptyCharts();
    void everyWindowOpensByItsClass_data();
    void everyWindowOpensByItsClass();

private:
    void fatura(const QDate &dia, int moedaorig, double valor, const QVariantMap &extra = {});
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
};

namespace {
const QDate hoje(2025, 3, 15);
}

void TestGraficosVendas::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    // Registers the report window classes by name, which janelaExiste and abreJanela need in the
    // last test.
    registraJanelasRelatorios();
}

void TestGraficosVendas::init()
{
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    // Printing is accepted and dropped, since these tests do not inspect pages.
    setVisualizadorRelatorio([](const PageReport &) {});
    fx->pinClock(QDateTime(hoje, QTime(10, 0)));
    // A third tender, so the pie has three slices and the tender query has a code beyond cash and
    // card.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "PIX"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "VENDAS"}});
}

void TestGraficosVendas::cleanup()
{
    setVisualizadorRelatorio({});
    fx->pinClock(QDateTime());
}

void TestGraficosVendas::fatura(const QDate &dia, int moedaorig, double valor, const QVariantMap &extra)
{
    // moedaorig is written as text, so a test can replace it with another spelling such as "03" or
    // with null.
    QVariantMap v{{"codcli", 1},
                  {"numped", 300},
                  {"parcela", "1"},
                  {"moeda", moedaorig},
                  {"moedaorig", QString::number(moedaorig)},
                  {"vlliq", valor},
                  {"dtfaturamento", dia},
                  {"codconta", 1}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    fx->insert(QStringLiteral("contasreceber"), v);
}

void TestGraficosVendas::salesByTender()
{
    // Twelve cash sales of 50 make 600; with card 300 + 100 = 400 and PIX 200, the total is 1200.
    for (int i = 0; i < 12; ++i)
        fatura(hoje, LojaRelatorios::Dinheiro, 50.0);
    fatura(hoje, LojaRelatorios::Cartao, 300.0);
    // Settled and installment "0", yet still counted: sales by tender take titles billed in the
    // period whatever their state.
    fatura(hoje, LojaRelatorios::Cartao, 100.0, {{"dtquitacao", hoje}, {"parcela", "0"}}); // every state counts
    fatura(hoje, 3, 200.0);
    fatura(hoje, 88, 1000.0);                                   // not a registered tender
    fatura(hoje.addDays(-1), LojaRelatorios::Dinheiro, 1000.0); // before today
    TfrmRelatorioVendasTipoPagamento w;
    QCOMPARE(w.dt1->text(), QStringLiteral("15/03/2025"));
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    // Tender 88 and yesterday's sale are left out, leaving three rows in name order: CARTAO,
    // DINHEIRO, PIX.
    QCOMPARE(w.qryVendas->rowCount(), 3);
    QCOMPARE(w.qryVendas->valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("CARTAO"));
    // The cash row counts 12 titles for 600,00.
    QCOMPARE(w.qryVendas->data(w.qryVendas->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("12,0"));
    QCOMPARE(w.qryVendas->data(w.qryVendas->index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("600,00"));
    auto *pizza = qobject_cast<QPieSeries *>(w.Chart1->chart()->series().value(0));
    QVERIFY(pizza);
    QStringList fatias;
    for (QPieSlice *f : pizza->slices())
        fatias << f->label();
    // Slices are PIX 200/1200, CARTAO 400/1200 and DINHEIRO 600/1200, as percentages.
    QCOMPARE(fatias, (QStringList{"16,67 %", "33,33 %", "50,00 %"})); // ascending: PIX, CARTAO, DINHEIRO
    QVERIFY(pizza->slices().first()->isLabelVisible());
    QCOMPARE(pizza->slices().first()->brush().style(), Qt::RadialGradientPattern);
    const QList<QLegendMarker *> legenda = w.Chart1->chart()->legend()->markers(pizza);
    // Each legend entry shows the share, the tender name and its amount.
    QCOMPARE(legenda.value(2)->label(), QStringLiteral("50,00 %  DINHEIRO: 600,00"));
    w.PageControl1->setCurrentIndex(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    fotografa(w, QStringLiteral("vendas-por-tipo-pagamento"));
    fotografa(*w.Chart1, QStringLiteral("grafico-vendas-por-tipo"));
    // ESC does nothing here.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

// The sums by tender taken before the names are joined give the rows that naming every title
// and then summing gave: tenders written two ways, unregistered or missing, two tenders of one
// name, and titles on the period's edges and outside it.
void TestGraficosVendas::salesByTenderSummedFirstGiveTheJoinedRows()
{
    // A second code named PIX, so two codes with the same name must stay separate rows and not
    // merge by name.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 4}, {"moeda", "PIX"}, {"tipo", "D"}});
    const QDate de(2025, 3, 1), ate(2025, 3, 31);
    // Sales on the first and last days of the period both count: 10,10 + 0,20 = 10,30 over 2
    // titles.
    fatura(de, LojaRelatorios::Dinheiro, 10.10);
    fatura(ate, LojaRelatorios::Dinheiro, 0.20);
    fatura(QDate(2025, 3, 10), LojaRelatorios::Cartao, 99.99);
    fatura(QDate(2025, 3, 10), 3, 5.05);
    // "03" is kept apart from "3" as its own group; both are named PIX by the join.
    fatura(QDate(2025, 3, 11), 3, 7.00, {{"moedaorig", "03"}});
    fatura(QDate(2025, 3, 12), 4, 1.25);
    // Tender 88 has no row in cadmoeda, and a null moedaorig matches none, so both fall out of the
    // inner join.
    fatura(QDate(2025, 3, 12), 88, 500.0);
    fatura(QDate(2025, 3, 12), 3, 3.0, {{"moedaorig", QVariant()}});
    // One day before and one day after the period, so they are left out.
    fatura(de.addDays(-1), LojaRelatorios::Dinheiro, 1000.0);
    fatura(ate.addDays(1), LojaRelatorios::Cartao, 1000.0);
    // Flattens each row to moedaorig|moeda|valor|quantidade with valor at two decimals, so both
    // tables compare as plain strings.
    const auto linhas = [](const Tabela &t) {
        QStringList l;
        for (int r = 0; r < t.tamanho(); ++r)
            l << QStringList{t.valor(r, QStringLiteral("moedaorig")).toString(), t.valor(r, QStringLiteral("moeda")).toString(),
                             QString::number(t.valor(r, QStringLiteral("valor")).toDouble(), 'f', 2),
                             t.valor(r, QStringLiteral("quantidade")).toString()}
                     .join(QLatin1Char('|'));
        return l;
    };
    const QStringList novas = linhas(vendasPorTipoPagamento(fx->db(), de, ate));
    // The reference query names every title first and then sums, grouping by code and name and
    // ordering by name, then by code text.
    QStringList juntas = linhas(leTabela(fx->db(),
                                         QStringLiteral("SELECT contasreceber.moedaorig, cadmoeda.moeda, SUM(contasreceber.vlliq) AS valor,"
                                                        " COUNT(*) AS quantidade FROM contasreceber"
                                                        " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig"
                                                        " WHERE contasreceber.dtfaturamento BETWEEN ? AND ?"
                                                        " GROUP BY contasreceber.moedaorig, cadmoeda.moeda"
                                                        " ORDER BY cadmoeda.moeda, contasreceber.moedaorig"),
                                         {de, ate}));
    QCOMPARE(novas, juntas);
    // CARTAO, DINHEIRO and then the three PIX groups, ordered "03", "3", "4" by text.
    QCOMPARE(novas, (QStringList{"2|CARTAO|99.99|1", "1|DINHEIRO|10.30|2", "03|PIX|7.00|1", "3|PIX|5.05|1", "4|PIX|1.25|1"}));
}

void TestGraficosVendas::dailySales()
{
    // 80 on 13/02, 120 + 30,50 = 150,50 on 20/02, and 200 on 15/03.
    fatura(QDate(2025, 2, 13), LojaRelatorios::Dinheiro, 80.0);
    fatura(QDate(2025, 2, 20), LojaRelatorios::Dinheiro, 120.0);
    fatura(QDate(2025, 2, 20), LojaRelatorios::Cartao, 30.5);
    fatura(QDate(2025, 3, 15), LojaRelatorios::Dinheiro, 200.0);
    fatura(QDate(2025, 3, 15), LojaRelatorios::Dinheiro, 999.0, {{"codconta", 42}}); // account not registered
    fatura(QDate(2025, 2, 12), LojaRelatorios::Dinheiro, 999.0);                     // before the 30 days
    TfrmProjecaoVendas w;
    // The default start is thirty days before the pinned 15/03, so the 12/02 sale is just outside.
    QCOMPARE(w.d1->text(), QStringLiteral("13/02/2025"));
    QCOMPARE(w.qryReceitas->rowCount(), 3);
    QCOMPARE(w.qryReceitas->data(w.qryReceitas->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("150,50"));
    // 80 + 150,50 + 200 = 430,50; the sale under unregistered account 42 is not counted.
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 430,50"));
    auto *linha = qobject_cast<QLineSeries *>(w.Chart1->chart()->series().value(0));
    QVERIFY(linha);
    QCOMPARE(linha->count(), 3);
    QVERIFY(!linha->pointsVisible());
    QVERIFY(!w.Chart1->chart()->legend()->isVisible());
    // One point per day with sales, the last being 15/03 at 200.
    QCOMPARE(linha->at(2).y(), 200.0);
    auto *eixo = qobject_cast<QDateTimeAxis *>(w.Chart1->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(eixo);
    // The date axis spans exactly the first and last days with sales.
    QCOMPARE(eixo->min().date(), QDate(2025, 2, 13));
    QCOMPARE(eixo->max().date(), QDate(2025, 3, 15));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    fotografa(w, QStringLiteral("projecao-vendas"));
    fotografa(*w.Chart1, QStringLiteral("grafico-projecao-vendas"));
    PromptsDouble prompts;
    // An impossible date is rejected and leaves both the list and the chart series as they were.
    w.d1->setText(QStringLiteral("31/02/2025"));
    QVERIFY(!w.btnPesquisarClick());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryReceitas->rowCount(), 3);
    QCOMPARE(linha->count(), 3);
}

void TestGraficosVendas::emptyPeriodDrawsEmptyCharts()
{
    // The only sale, on 02/01, is outside both windows' default periods: today for tenders and the
    // last thirty days for the daily chart.
    fatura(QDate(2025, 1, 2), LojaRelatorios::Dinheiro, 80.0);
    TfrmRelatorioVendasTipoPagamento tender;
    QCOMPARE(tender.qryVendas->rowCount(), 0);
    QCOMPARE(qobject_cast<QPieSeries *>(tender.Chart1->chart()->series().value(0))->count(), 0);
    TfrmProjecaoVendas dia;
    QCOMPARE(dia.qryReceitas->rowCount(), 0);
    QCOMPARE(qobject_cast<QLineSeries *>(dia.Chart1->chart()->series().value(0))->count(), 0);
    // With no rows the total label is blank, not a zero amount.
    QCOMPARE(dia.lblTotal->text(), QString());
    dia.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dia));
    fotografa(dia, QStringLiteral("projecao-vendas-vazia"));
}

void TestGraficosVendas::everyWindowOpensByItsClass_data()
{
    QTest::addColumn<QString>("acao");
    for (const char *a :
         {"RelFluxoCaixa", "AnResultado", "RelTitLiq", "RelRecCaixa", "RelContasPagar", "RelContasPagas",
          "RelTituloEmAberto", "AnInadim", "AnEstoque", "RelPrecos", "AnVendTpPag", "AnProjVendas"})
        QTest::newRow(a) << QString::fromLatin1(a);
}

// Looks up the action by name in the same table the menus use; with duplicates the last match
// wins, and with none the class stays empty and janelaExiste fails.
void TestGraficosVendas::everyWindowOpensByItsClass()
{
    QFETCH(QString, acao);
    QString classe;
    for (const Acao &a : acoes())
        if (a.nome == acao)
            classe = a.janela;
    QVERIFY(janelaExiste(classe));
    QWidget dono;
    QString aberta;
    bool pronta = false;
    // The callback records the class name and visibility of the dialog that opens modally, so the
    // test can inspect it while it is shown.
    noModal<QDialog>(this, [&](QDialog *d) {
        aberta = QString::fromLatin1(d->metaObject()->className());
        pronta = d->isVisible();
    });
    PromptsDouble prompts;
    abreJanela(classe, &dono);
    QCOMPARE(aberta, classe);
    QVERIFY(pronta);
    // Opening must not raise any prompt, such as an error about a missing window.
    QVERIFY(prompts.shown.isEmpty());
}

TALISCAR_TEST(TestGraficosVendas)
#include "tst_graficosvendas.moc"
