/*
 * Drives the cash-flow and finance report windows against a fixture database, with the clock
 * pinned to 15/03/2025 10:00, and checks what their lists, labels, charts and printed page reports
 * show. Before each test, init refills the shop data, resets the session to user GERENTE and
 * registers four management accounts (1 VENDAS, 2 SERVICOS, 3 ALUGUEL, 4 ENERGIA) and supplier 1.
 * It also sends every printed report into vistos instead of a viewer; cleanup undoes the viewer
 * and the clock. The receber and pagar helpers insert receivable and payable rows from defaults
 * that each test's extra map overrides. corDaCelula reads the text colour a grid's delegate would
 * paint, so red rows are checked without rendering.
 */
#include "DbFixture.h"
#include "FluxoCaixa.h"
#include "FluxoCaixaExterno.h"
#include "LojaRelatorios.h"
#include "PromptsDouble.h"
#include "RelatoriosFinanceiros.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UFluxoDeCaixa.h"
#include "URelacaoContasAPagar.h"
#include "URelacaoContasPagas.h"
#include "URelacaoRecebimentoCaixa.h"
#include "UResultadoEmpresa.h"
#include "UTitulosLiquidadosPeriodo.h"
#include "Visualizacao.h"

#include "Campos.h"
#include "GradeRelatorio.h"

#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The cash flow and the finance reports: company result, settled titles, till receipts, open
// and paid payables.
class TestFinanceiros : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cashFlow();
    void cashFlowReport();
    void companyResult_data();
    void companyResult();
    void settledTitles();
    void tillReceiptsOfClosedTills();
    void openPayablesOverdueInRed();
    void paidPayablesListEveryPayment();
    void halfCentPaymentsAddUpAsListed();

private:
    qint64 receber(int codcli, double valor, const QVariantMap &extra);
    qint64 pagar(double valor, const QVariantMap &extra);
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    QList<PageReport> vistos;
};

namespace {

// The pinned server date; every expected default period and day count below is reckoned from it.
const QDate hoje(2025, 3, 15);

// The text colour the grid's delegate gives a cell.
QColor corDaCelula(QTableView *grade, int linha)
{
    // Derives from QStyledItemDelegate only to reach the protected initStyleOption through a
    // member pointer. Because that function is virtual, the call runs the grid's own delegate
    // override, which is where the colouring rules live.
    struct Espiao : QStyledItemDelegate {
        static void opcao(QStyledItemDelegate *d, QStyleOptionViewItem *o, const QModelIndex &i)
        {
            (d->*(&Espiao::initStyleOption))(o, i);
        }
    };
    QStyleOptionViewItem o;
    // Starts from the grid's palette, so a row the delegate does not recolour reports the grid's
    // ordinary text colour.
    o.initFrom(grade);
    // Only column 0 of the row is inspected, and the grid's delegate is taken to be a
    // QStyledItemDelegate.
    Espiao::opcao(static_cast<QStyledItemDelegate *>(grade->itemDelegate()), &o, grade->model()->index(linha, 0));
    return o.palette.color(QPalette::Text);
}

} // namespace

void TestFinanceiros::initTestCase()
{
    // One fixture serves the whole test case; the shop helper and the global database handle both
    // point at it, so windows built in tests read the same data the tests insert.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestFinanceiros::init()
{
    // Runs before every test, so each test starts from the same refilled shop data and session
    // rather than from what the previous test left.
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    // Captures each report a window prints, so tests can inspect pages and lines without a viewer
    // opening.
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
    // Pins "now" so windows that default their dates to today open on 15/03/2025.
    fx->pinClock(QDateTime(hoje, QTime(10, 0)));
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "VENDAS"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 2}, {"descricao", "SERVICOS"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 3}, {"descricao", "ALUGUEL"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 4}, {"descricao", "ENERGIA"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 1}, {"fornecedor", "DISTRIBUIDORA NORTE"}});
}

void TestFinanceiros::cleanup()
{
    // Drops the capturing lambda, which holds this, and unpins the clock so later test cases see
    // real time.
    setVisualizadorRelatorio({});
    fx->pinClock(QDateTime());
}

// Inserts a receivable for client codcli on order 900, installment "1", paid in cash, for valor.
// It returns what the fixture's insert returns.
qint64 TestFinanceiros::receber(int codcli, double valor, const QVariantMap &extra)
{
    QVariantMap v{
        {"codcli", codcli}, {"numped", 900}, {"parcela", "1"}, {"moeda", LojaRelatorios::Dinheiro}, {"vlliq", valor}};
    // QVariantMap::insert replaces an existing key, so an extra entry such as moeda = Cartao
    // overrides the default instead of adding a second value.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("contasreceber"), v);
}

// Inserts a payable to supplier 1 due today. There is no dtpagamento by default, so the row is
// unpaid unless extra supplies one.
qint64 TestFinanceiros::pagar(double valor, const QVariantMap &extra)
{
    QVariantMap v{{"codfornec", 1}, {"valor", valor}, {"historico", "NF 10"}, {"dtvencimento", hoje}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    return fx->insert(QStringLiteral("contaspagar"), v);
}

void TestFinanceiros::cashFlow()
{
    // Five entries: +100 cash on 01/03, +70,30 cheque on 10/03 and −50 cash out on 15/03, plus two
    // of 999 on 28/02 and 16/03 that fall just outside the period searched later.
    FluxoCaixaExterno outro(fx->db());
    outro.lanca(QDate(2025, 3, 1), 11, QStringLiteral("DINHEIRO"), QStringLiteral("VENDA BALCAO"), 100.0,
                QStringLiteral("E"));
    outro.lanca(QDate(2025, 3, 10), 12, QStringLiteral("CHEQUE"), QStringLiteral("RECEBIMENTO"), 70.3,
                QStringLiteral("E"));
    outro.lanca(QDate(2025, 3, 15), 13, QStringLiteral("DINHEIRO"), QStringLiteral("CONTA DE LUZ"), -50.0,
                QStringLiteral("S"));
    outro.lanca(QDate(2025, 2, 28), 10, QStringLiteral("DINHEIRO"), QStringLiteral("FORA DO PERIODO"), 999.0,
                QStringLiteral("E"));
    outro.lanca(QDate(2025, 3, 16), 14, QStringLiteral("DINHEIRO"), QStringLiteral("FORA DO PERIODO"), 999.0,
                QStringLiteral("E"));
    // Opening: today only (the server's).
    TfrmFluxoDeCaixa w;
    QCOMPARE(w.d1->text(), QStringLiteral("15/03/2025"));
    QCOMPARE(w.qryFluxo->rowCount(), 1);
    // Only the 15/03 entry is in a today-only period, so the result is −50 and its line is flagged
    // negative and drawn red.
    QCOMPARE(w.lblResultado->text(), QStringLiteral("-R$ 50,00"));
    QVERIFY(w.negativo(0));
    QCOMPARE(corDaCelula(w.grdFluxo, 0), QColor(Qt::red));
    // Both end days in; one line per tender.
    w.d1->setData(QDate(2025, 3, 1));
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    // The period 01/03 to 15/03 keeps both end days and drops 28/02 and 16/03: 100 + 70,30 − 50 =
    // 120,30.
    QCOMPARE(w.qryFluxo->rowCount(), 3);
    // Row 0 is the +100 entry of 01/03, so it is neither negative nor red.
    QVERIFY(!w.negativo(0));
    QVERIFY(corDaCelula(w.grdFluxo, 0) != QColor(Qt::red));
    QCOMPARE(w.lblResultado->text(), QStringLiteral("R$ 120,30"));
    QCOMPARE(w.lblResultadoSintetico->text(), QStringLiteral("R$ 120,30"));
    // Two tenders: CHEQUE sorts before DINHEIRO, and the cash line nets 100 − 50 = 50,00.
    QCOMPARE(w.qrySinteticos->rowCount(), 2);
    QCOMPARE(w.qrySinteticos->valor(1, QStringLiteral("moeda")).toString(), QStringLiteral("DINHEIRO"));
    QCOMPARE(w.qrySinteticos->data(w.qrySinteticos->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("50,00"));
    w.PageControl1->setCurrentIndex(0);
    w.show();
    fotografa(w, QStringLiteral("fluxo-de-caixa"));
    // A bad date changes nothing; an empty period empties the lists and the result.
    PromptsDouble prompts;
    // 31/02 is not a real date: the search returns false, shows the prompt and keeps the three
    // rows already listed.
    w.d2->setText(QStringLiteral("31/02/2025"));
    QVERIFY(!w.btnPesquisarClick());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryFluxo->rowCount(), 3);
    // April has no entries, so both lists empty and the result label is blank rather than a zero
    // amount.
    w.d1->setData(QDate(2025, 4, 1));
    w.d2->setData(QDate(2025, 4, 30));
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qryFluxo->rowCount(), 0);
    QCOMPARE(w.qrySinteticos->rowCount(), 0);
    QCOMPARE(w.lblResultado->text(), QString());
}

void TestFinanceiros::cashFlowReport()
{
    // Company 2 is inserted before company 1, yet the heading shows AUTO CENTER, company 1's name,
    // so insertion order does not pick the issuer.
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}, {"fantasia", "FILIAL"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "AUTO CENTER"}});
    FluxoCaixaExterno outro(fx->db());
    // Sixty entries on days 1 to 15 alternating cash and cheque. Every third (i % 3 == 0) is −5
    // out and the rest +10 in, giving 20 × −5 + 40 × 10 = 300.
    for (int i = 0; i < 60; ++i)
        outro.lanca(QDate(2025, 3, 1 + i % 15), 100 + i, i % 2 ? QStringLiteral("CHEQUE") : QStringLiteral("DINHEIRO"),
                    QStringLiteral("MOVIMENTO %1").arg(i), i % 3 ? 10.0 : -5.0,
                    i % 3 ? QStringLiteral("E") : QStringLiteral("S"));
    TfrmFluxoDeCaixa w;
    // Only the start is typed; the end stays at the pinned today, 15/03/2025, as the heading
    // shows.
    w.d1->setText(QStringLiteral("01/03/2025"));
    QVERIFY(w.btnPesquisarClick());
    QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
    QCOMPARE(vistos.size(), 1);
    const PageReport &r = vistos.first();
    QCOMPARE(r.setup().paperMm, PageReport::A4);
    QCOMPARE(r.setup().marginsMm, QMarginsF(10, 10, 10, 10));
    QCOMPARE(r.pageCount(), 2);
    const QStringList cabecalho = textosDaLinha(r, 2, 1) + textosDaLinha(r, 2, 3);
    QCOMPARE(cabecalho,
             (QStringList{"AUTO CENTER", "Emitente: GERENTE", "Fluxo de Caixa do Período: 01/03/2025 a 15/03/2025"}));
    QCOMPARE(textosDaLinha(r, 1, 5), (QStringList{"Movimento", "Histórico", "Moeda", "Lançamento", "Valor", "Tipo"}));
    // Entry i = 0 is on day 1, number 100, cash, and since 0 % 3 == 0 it is −5,00 of type S.
    QCOMPARE(textosDaLinha(r, 1, 6), (QStringList{"01/03/2025", "MOVIMENTO 0", "DINHEIRO", "100", "-5,00", "S"}));
    // A ruled cell for every column of every line, headings included.
    int caixas = 0;
    for (const PageReport::Line &l : r.lines())
        caixas += l.kind == PageReport::Line::Kind::Box;
    // Six columns, each a ruled box, over 60 movement lines plus one column-heading line on each
    // of the two pages.
    QCOMPARE(caixas, 6 * (60 + 2));
    const QStringList fim = textosDaLinha(r, 2, 6 + 60 - 57 + 1);
    QCOMPARE(fim, (QStringList{"Resultado:", "R$ 300,00"}));
    // The PDF is written only when TALISCAR_TELAS names a folder; otherwise the report stays in
    // memory.
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("fluxo-de-caixa.pdf")));
}

void TestFinanceiros::companyResult_data()
{
    QTest::addColumn<double>("receita");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("custo");
    // With revenue: 600 + 400 received against 200 + 50 paid gives 1000 − 250 = 750, and expenses
    // are 250 / 1000 = 25 % of revenue.
    QTest::newRow("com receita") << 1000.0 << QStringLiteral("R$ 750,00") << QStringLiteral("25,00 %");
    // With no revenue only 40 is paid: the result is −40, and the expected share, 4.000,00 %, is
    // 40 taken over 1 rather than over zero.
    QTest::newRow("sem receita") << 0.0 << QStringLiteral("-R$ 40,00") << QStringLiteral("4.000,00 %");
}

void TestFinanceiros::companyResult()
{
    QFETCH(double, receita);
    QFETCH(QString, resultado);
    QFETCH(QString, custo);
    if (receita > 0) {
        // Both receipts are settled today under accounts 1 and 2, so they count as revenue by
        // account.
        receber(1, receita * 0.6, {{"dtquitacao", hoje}, {"codconta", 1}});
        receber(2, receita * 0.4, {{"dtquitacao", hoje}, {"codconta", 2}});
        pagar(200, {{"dtpagamento", hoje}, {"vlpago", 200.0}, {"codconta", 3}});
        pagar(50, {{"dtpagamento", hoje}, {"vlpago", 50.0}, {"codconta", 4}});
    } else {
        pagar(40, {{"dtpagamento", hoje}, {"vlpago", 40.0}, {"codconta", 3}});
    }
    // Without an account, or of another day: in neither total.
    pagar(30, {{"dtpagamento", hoje}, {"vlpago", 30.0}});
    // Account 99 is not one of the registered accounts 1 to 4, so this payment is left out like
    // the one with no account.
    pagar(30, {{"dtpagamento", hoje}, {"vlpago", 30.0}, {"codconta", 99}});
    receber(1, 77.0, {{"dtquitacao", hoje}});
    receber(1, 77.0, {{"dtquitacao", hoje.addDays(-1)}, {"codconta", 1}});
    TfrmResultadoEmpresa w;
    QCOMPARE(w.edtDt1->text(), QStringLiteral("15/03/2025"));
    // The labels are already filled on opening, before any button is pressed, for the default
    // period of today.
    QCOMPARE(w.lblResultado->text(), resultado);
    QCOMPARE(w.lblCustoOperacional->text(), custo);
    // The same after Pesquisar.
    w.lblResultado->clear();
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    QCOMPARE(w.lblResultado->text(), resultado);
    QCOMPARE(w.lblCustoOperacional->text(), custo);
    if (receita > 0) {
        QCOMPARE(w.lblReceitas->text(), QStringLiteral("R$ 1.000,00"));
        QCOMPARE(w.lblDespesas->text(), QStringLiteral("R$ 250,00"));
        // By description, each with its share.
        QCOMPARE(w.qryDespesas->valor(0, QStringLiteral("descricao")).toString(), QStringLiteral("ALUGUEL"));
        // Expenses are listed by description, so ALUGUEL comes first; its 200 of 250 in expenses
        // is 80,00 in column 3.
        QCOMPARE(w.qryDespesas->data(w.qryDespesas->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("80,00"));
        // Revenue is ordered the same way: SERVICOS, 400 of 1000, comes before VENDAS at 40,00.
        QCOMPARE(w.qryReceitas->data(w.qryReceitas->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("40,00"));
        auto *pizza = qobject_cast<QPieSeries *>(w.grfReceitas->chart()->series().value(0));
        QVERIFY(pizza);
        QCOMPARE(pizza->count(), 2);
        // Slice 1 is VENDAS, 600 of 1000.
        QCOMPARE(pizza->slices().at(1)->label(), QStringLiteral("60,00 %"));
        w.show();
        fotografa(w, QStringLiteral("resultado-empresa"));
        w.PageControl1->setCurrentIndex(1);
        fotografa(w, QStringLiteral("resultado-empresa-receitas"));
    } else {
        // With no revenue the chart still has its pie series, only with no slices.
        auto *pizza = qobject_cast<QPieSeries *>(w.grfReceitas->chart()->series().value(0));
        QCOMPARE(pizza->count(), 0);
    }
}

void TestFinanceiros::settledTitles()
{
    // Settled on 13/02 by card, on 15/03, on 12/02 and never; the window's default start, 13/02,
    // is thirty days before 15/03.
    receber(1, 100.0, {{"dtquitacao", QDate(2025, 2, 13)}, {"moeda", LojaRelatorios::Cartao}});
    receber(2, 50.5, {{"dtquitacao", hoje}});
    receber(2, 70.0, {{"dtquitacao", QDate(2025, 2, 12)}});
    receber(2, 70.0, {});
    TfrmTitulosLiquidadosPeriodo w;
    QCOMPARE(w.edtDt1->text(), QStringLiteral("13/02/2025"));
    // The list stays empty until Pesquisar is clicked, unlike the windows that search on opening.
    QCOMPARE(w.qryTitulos->rowCount(), 0); // no search until asked
    QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
    // 12/02 is before the start and one title is unsettled, leaving 100 + 50,50 = 150,50. The card
    // title still counts.
    QCOMPARE(w.qryTitulos->rowCount(), 2);
    QCOMPARE(w.qryTitulos->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("JOSE DA SILVA"));
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 150,50"));
    QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
    QCOMPARE(vistos.size(), 1);
    const PageReport &r = vistos.first();
    QCOMPARE(textosDaLinha(r, 1, 1), (QStringList{"Títulos Recebidos por Período", "Página 1 de 1"}));
    QCOMPARE(textosDaLinha(r, 1, 4), (QStringList{"Quitação", "Código", "Cliente", "Valor"}));
    QCOMPARE(textosDaLinha(r, 1, 7), (QStringList{"15/03/2025", "2", "MARIA", "50,50"}));
    QCOMPARE(textosDaLinha(r, 1, 2).first(), QStringLiteral("Período: 13/02/2025 a 15/03/2025"));
    QCOMPARE(textosDaLinha(r, 1, 9), (QStringList{"TOTAL PERÍODO:", "150,50"}));
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("titulos-liquidados.pdf")));
    w.show();
    // Escape closes this window, unlike the sales-by-tender window.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    fotografa(w, QStringLiteral("titulos-liquidados"));
}

void TestFinanceiros::tillReceiptsOfClosedTills()
{
    // A receipt counts only when billed today and its till was closed; each excluded row below
    // differs from this map in one way.
    const QVariantMap fechado{{"dtfaturamento", hoje}, {"cxencerrado", hoje}};
    receber(1, 30.0, fechado);
    receber(2, 20.0, fechado);
    const auto com = [&fechado](const char *coluna, const QVariant &valor) {
        QVariantMap v = fechado;
        v.insert(QString::fromLatin1(coluna), valor);
        return v;
    };
    receber(2, 15.0, com("moeda", LojaRelatorios::Cartao));
    receber(1, 99.0, {{"dtfaturamento", hoje}}); // the open till's
    receber(1, 99.0, com("parcela", "0"));       // a pending total
    receber(1, 99.0, com("moeda", 77));          // a tender not registered
    // Billed yesterday though closed today, so it is out by the billing date.
    receber(1, 99.0, {{"dtfaturamento", hoje.addDays(-1)}, {"cxencerrado", hoje}});
    TfrmRelacaoRecebimentoCaixa w;
    QCOMPARE(w.dt->text(), QStringLiteral("15/03/2025"));
    // Of the receipts counted, one is by card (15) and two are in cash (30 + 20 = 50,00), with
    // CARTAO listed first.
    QCOMPARE(w.qrySintetico->rowCount(), 2);
    QCOMPARE(w.qrySintetico->valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("CARTAO"));
    QCOMPARE(w.qrySintetico->data(w.qrySintetico->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("50,00"));
    QCOMPARE(w.qryAnalitico->rowCount(), 3);
    QCOMPARE(w.qryAnalitico->valor(1, QStringLiteral("cliente")).toString(), QStringLiteral("JOSE DA SILVA"));
    // 30 + 20 + 15 = 65; the four receipts of 99 are all left out.
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 65,00"));
    QCOMPARE(w.lblCompetencia->text(), QStringLiteral("15/03/2025"));
    PromptsDouble prompts;
    // Letters instead of digits are rejected like an impossible date, and the earlier list stays.
    w.dt->setText(QStringLiteral("ab/cd/efgh"));
    QVERIFY(!w.btnPesquisarClick());
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryAnalitico->rowCount(), 3);
    fotografa(w, QStringLiteral("recebimentos-caixa"));
}

void TestFinanceiros::openPayablesOverdueInRed()
{
    // Four payables: 10 due yesterday, 20 due today, 40 already paid, and 80 to supplier 55, which
    // is not registered.
    pagar(10.0, {{"dtvencimento", hoje.addDays(-1)}});
    pagar(20.0, {{"dtvencimento", hoje}});
    pagar(40.0, {{"dtvencimento", hoje}, {"vlpago", 40.0}, {"dtpagamento", hoje}});
    pagar(80.0, {{"dtvencimento", hoje}, {"codfornec", 55}}); // no such supplier
    TfrmRelacaoContasAPagar w;
    // Nothing is listed until the search button is pressed.
    QCOMPARE(w.qryContas->rowCount(), 0);
    w.edtDt1->setData(hoje.addDays(-1));
    QVERIFY(w.SpeedButton1Click());
    // From yesterday to today only the two open payables of known suppliers remain: 10 + 20 = 30.
    QCOMPARE(w.qryContas->rowCount(), 2);
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 30,00"));
    // Row 0 is the one due yesterday, overdue and so red.
    QCOMPARE(corDaCelula(w.DBGrid1, 0), QColor(Qt::red));
    QCOMPARE(corDaCelula(w.DBGrid1, 1), QColor(Qt::black)); // due today, on the striped row's white
    fotografa(w, QStringLiteral("contas-a-pagar"));
}

void TestFinanceiros::paidPayablesListEveryPayment()
{
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 9}, {"nome", "ZECA"}});
    // Two payments with the same date, amount, account and description must still give two lines
    // and not collapse into one.
    const QVariantMap igual{{"dtpagamento", hoje}, {"vlpago", 25.0}, {"codconta", 3}, {"historico", "ALUGUEL MARCO"}};
    pagar(25.0, igual);
    pagar(25.0, igual);
    pagar(60.0, {{"dtpagamento", hoje}, {"vlpago", 60.0}, {"codconta", 4}});
    // Paid to employee 9 with no supplier; it still counts under account 3 and is named by the
    // employee in the payee tab.
    pagar(100.0,
          {{"dtpagamento", hoje}, {"vlpago", 100.0}, {"codfornec", QVariant()}, {"codfunc", 9}, {"codconta", 3}});
    pagar(5.0, {{"dtpagamento", hoje}, {"vlpago", 5.0}}); // no account: listed by payee only
    // Account 0 is not registered, so like the row with no account it appears only in the payee
    // tab.
    pagar(300.0, {{"dtpagamento", hoje}, {"vlpago", 300.0}, {"codconta", 0}});
    TfrmRelacaoContasPagas w;
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qrySintetico->rowCount(), 2);
    // Account 3 gathers 25 + 25 + 100 = 150,00, and with account 4's 60 the total is 210,00.
    QCOMPARE(w.qrySintetico->data(w.qrySintetico->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("150,00"));
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 210,00"));
    // The two identical payments are two lines, and the itemised list adds up to the total.
    QCOMPARE(w.qryAnalitico->rowCount(), 4);
    QCOMPARE(somaDaColuna(w.qryAnalitico->tabela(), QStringLiteral("vlpago")).toCurrency(), w.lblTotal->text());
    QCOMPARE(w.lblTotalAnalitico->text(), w.lblTotal->text());
    // By payee, those of no registered account too: every tab adds up to the total under it.
    QCOMPARE(w.qryPorFornecedor->rowCount(), 6);
    // The payee tab adds the payments with no registered account: 210 + 5 + 300 = 515,00.
    QCOMPARE(w.lblTotalPorFornecedor->text(), QStringLiteral("R$ 515,00"));
    QCOMPARE(somaDaColuna(w.qryPorFornecedor->tabela(), QStringLiteral("vlpago")).toCurrency(),
             w.lblTotalPorFornecedor->text());
    int iguais = 0;
    for (int i = 0; i < w.qryPorFornecedor->rowCount(); ++i)
        iguais +=
            w.qryPorFornecedor->valor(i, QStringLiteral("historico")).toString() == QStringLiteral("ALUGUEL MARCO");
    QCOMPARE(iguais, 2);
    // Row 3 of the payee tab is the employee's payment, shown under the employee's name.
    QCOMPARE(w.qryPorFornecedor->valor(3, QStringLiteral("favorecido")).toString(), QStringLiteral("ZECA"));
    fotografa(w, QStringLiteral("contas-pagas"));
}

void TestFinanceiros::halfCentPaymentsAddUpAsListed()
{
    // A shop database written before amounts were kept to cents: two payables paid 10,005 each.
    // Each line shows 10,01, and the account's line and the period's total add what is shown.
    const QVariantMap meio{{"dtpagamento", hoje}, {"vlpago", 10.005}, {"codconta", 3}};
    pagar(10.005, meio);
    pagar(10.005, meio);
    TfrmRelacaoContasPagas w;
    QVERIFY(w.btnPesquisarClick());
    // Sums the amounts as displayed, after removing the dots that group thousands in the shown
    // form. It therefore checks that totals add the rounded figures: 10,01 + 10,01 = 20,02, where
    // adding the exact amounts would give 20,01.
    const auto somaMostrada = [](const ModeloLista *m, const QString &coluna) {
        Money soma;
        const int c = m->tabela().coluna(coluna);
        for (int i = 0; i < m->rowCount(); ++i)
            soma += Money::parse(m->data(m->index(i, c), Qt::DisplayRole).toString().remove(QLatin1Char('.')));
        return soma;
    };
    QCOMPARE(w.qryAnalitico->rowCount(), 2);
    // Each line of the itemised list shows the half cent rounded up to 10,01.
    QCOMPARE(w.qryAnalitico->data(w.qryAnalitico->index(0, w.qryAnalitico->tabela().coluna(QStringLiteral("vlpago"))),
                                  Qt::DisplayRole)
                 .toString(),
             QStringLiteral("10,01"));
    QCOMPARE(somaMostrada(w.qryAnalitico, QStringLiteral("vlpago")).toCurrency(), QStringLiteral("R$ 20,02"));
    // The account line is checked in column valor, the itemised list in vlpago.
    QCOMPARE(somaMostrada(w.qrySintetico, QStringLiteral("valor")).toCurrency(), QStringLiteral("R$ 20,02"));
    QCOMPARE(w.lblTotal->text(), QStringLiteral("R$ 20,02"));
}

TALISCAR_TEST(TestFinanceiros)
#include "tst_financeiros.moc"
