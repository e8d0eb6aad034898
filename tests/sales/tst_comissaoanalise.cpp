/*
 * Checks per-salesperson commission totals, the printed commission list and the release of
 * promissory-note orders, with LojaComissao reseeding the database before each test. Queries go
 * through comissaoPorVendedor and totalComissao, and the window TfrmAnaliseItensPorVendedor lists
 * them with filters and a total. RecalculaPromissorias and liberaPromissorias mark qualifying
 * promissory orders and their items as released, with a commission date taken from the first
 * receivable. Failure tests inject database errors, and one test runs the release on four
 * connections at once and requires each order to be released exactly once.
 */
#include "ComissaoAnalise.h"
#include "ComissaoFixture.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAnaliseItensPorVendedor.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <numeric>

// The commission per salesperson, its printed list and the release of promissory-note orders.
class TestComissaoAnalise : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void eachSalespersonHisOwnShare();
    void sameSellerTwiceAndNoSeller();
    void releaseDecidedByFirstReceivable();
    void releaseFailureLeavesOrderAndControls();
    void releasedOnceFromFourStations();
    void printedListBreaksPastLine88();

private:
    // A promissory-note order of March 2021 with one good of ANA, and its receivables:
    // the settlement day of each, in the order they were written (an invalid date is open).
    qint64 pedidoPromissoria(const QList<QDate> &quitacoes, const QVariantMap &extra = {});
    std::unique_ptr<DbFixture> fx;
    LojaComissao loja;
};

void TestComissaoAnalise::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestComissaoAnalise::init()
{
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
}

qint64 TestComissaoAnalise::pedidoPromissoria(const QList<QDate> &quitacoes, const QVariantMap &extra)
{
    // Promissory tender is the default here, but extra can still override it, as the cash case
    // does.
    QVariantMap v{{"codmoeda", LojaComissao::Promissoria}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    const qint64 p = loja.pedido(QDate(2021, 3, 10), v);
    // Commission 8 on the good and 2 on the service, both credited to salesperson 1, i.e. 800 and
    // 200 cents.
    loja.item(p, LojaComissao::Mercadoria, 1, 8);
    loja.item(p, LojaComissao::Servico, 1, 2);
    // Receivables of 50 each are inserted in list order, so the first date given is the first
    // receivable; an invalid QDate stores a null settlement day.
    for (const QDate &q : quitacoes)
        fx->insert(QStringLiteral("contasreceber"),
                   {{"numped", p}, {"moeda", LojaComissao::Promissoria}, {"vlliq", 50.0},
                    {"dtquitacao", q.isValid() ? QVariant(q) : QVariant(QMetaType(QMetaType::QDate))}});
    return p;
}

void TestComissaoAnalise::eachSalespersonHisOwnShare()
{
    // Salesperson 1 earns 10 on the service plus 1.25 as second seller of the accessory = 11.25.
    // Salesperson 2 earns 4 + 6 = 10 and salesperson 3 earns 2.5, so the total is 23.75.
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    loja.item(p, LojaComissao::Servico, 1, 10, 2, 4);
    loja.item(p, LojaComissao::Mercadoria, 2, 6);
    loja.item(p, LojaComissao::Acessorio, 3, 2.5, 1, 1.25);
    TfrmAnaliseItensPorVendedor w;
    // Constructing the window sets the global frmAnaliseItensPorVendedor pointer to it.
    QCOMPARE(frmAnaliseItensPorVendedor, &w);
    w.dt1->setData(QDate(2021, 10, 1));
    w.dt2->setData(QDate(2021, 10, 31));
    QVERIFY(w.btnPesquisarClick());
    QCOMPARE(w.qryFunc->rowCount(), 3);
    const QMap<QString, double> esperado{{"ANA", 11.25}, {"BRUNO", 10.0}, {"CAIO", 2.5}};
    Money soma;
    for (int i = 0; i < 3; ++i) {
        const QString nome = w.qryFunc->valor(i, QStringLiteral("nome")).toString();
        QCOMPARE(w.qryFunc->valor(i, QStringLiteral("vlcomissao")).toDouble(), esperado.value(nome));
        soma += Money::fromDouble(w.qryFunc->valor(i, QStringLiteral("vlcomissao")).toDouble());
    }
    // The window's total equals the rows' commissions summed as Money.
    QCOMPARE(w.total(), soma);
    // The total label uses a decimal comma: 23,75.
    QCOMPARE(w.DBText1->text(), QStringLiteral("23,75"));
    QVERIFY(!w.Label4->isVisibleTo(&w));
    // Neither filter narrows this window's list.
    w.ComboBox1->setCurrentIndex(1);
    w.cbFiltro->setCurrentIndex(0);
    QCOMPARE(w.qryFunc->rowCount(), 3);
    QCOMPARE(w.total(), soma);
    fotografa(w, QStringLiteral("analise-comissao"));
}

// An item whose seller 2 is seller 1 counts once, as seller 1's share; one whose sellers are not
// registered gives its second share to a row without a salesperson.
void TestComissaoAnalise::sameSellerTwiceAndNoSeller()
{
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    loja.item(p, LojaComissao::Servico, 1, 5, 1, 3);
    loja.item(p, LojaComissao::Servico, 0, 4, 2, 1.5);
    loja.item(p, LojaComissao::Servico, 9, 6, 0, 0.75);
    const Tabela t = comissaoPorVendedor(fx->db(), QDate(2021, 10, 1), QDate(2021, 10, 31));
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i)
        linhas << QStringLiteral("%1=%2").arg(t.valor(i, QStringLiteral("nome")).toString(),
                                              Money::fromDouble(t.valor(i, QStringLiteral("vlcomissao")).toDouble()).toString());
    // Traced: item 1 gives 5 to salesperson 1 and its 3 is not added. Item 2's 4 (seller 0) is
    // absent and its 1.5 goes to salesperson 2. Item 3's 6 (seller 9) is absent and its 0.75 lands
    // on the unnamed row, so 5 + 1.5 + 0.75 = 7.25.
    QCOMPARE(linhas, QStringList({"=0,75", "ANA=5,00", "BRUNO=1,50"}));
    QCOMPARE(totalComissao(fx->db(), QDate(2021, 10, 1), QDate(2021, 10, 31)), Money::fromDouble(7.25));
}

void TestComissaoAnalise::releaseDecidedByFirstReceivable()
{
    // Only the first order qualifies, since its first receivable is settled. The others have an
    // open first receivable, a cancellation, no invoice date or a cash tender.
    const qint64 liberar = pedidoPromissoria({QDate(2021, 4, 15), QDate()});
    const qint64 segundaQuitada = pedidoPromissoria({QDate(), QDate(2021, 4, 16)});
    const qint64 cancelado = pedidoPromissoria({QDate(2021, 4, 15)}, {{"dtcancel", QDate(2021, 3, 20)}});
    const qint64 naoFaturado = pedidoPromissoria({QDate(2021, 4, 15)}, {{"dtfatura", QVariant(QMetaType(QMetaType::QDate))}});
    const qint64 dinheiro = pedidoPromissoria({QDate(2021, 4, 15)}, {{"codmoeda", LojaComissao::Dinheiro}});
    // Before: in March only the services of the promissory orders and the cash order's items;
    // nothing in April.
    const QDate marco(2021, 3, 1), fimMarco(2021, 3, 31), abril(2021, 4, 1), fimAbril(2021, 4, 30);
    // Three promissory orders contribute only their 200-cent service; the cash order contributes
    // both items, 800 + 200.
    QCOMPARE(totalComissao(fx->db(), marco, fimMarco), Money::fromCents(3 * 200 + 1000));
    QCOMPARE(totalComissao(fx->db(), abril, fimAbril), Money());

    TfrmAnaliseItensPorVendedor w;
    // Release stamps the order and both its items with situation 'C' and the first receivable's
    // settlement day.
    w.RecalculaPromissorias();
    const auto liberacao = [this](qint64 p) {
        return fx->db().row(QStringLiteral("SELECT situacao, DtPrevComissao FROM pedido WHERE numped = ?"), {p}).value();
    };
    QCOMPARE(liberacao(liberar).value(QStringLiteral("DtPrevComissao")).toDate(), QDate(2021, 4, 15));
    QCOMPARE(liberacao(liberar).text(QStringLiteral("situacao")), QStringLiteral("C"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = ? AND situacao = 'C' AND DtPrevComissao = ?"),
                       {liberar, QDate(2021, 4, 15)}),
             2);
    for (qint64 p : {segundaQuitada, cancelado, naoFaturado, dinheiro}) {
        QVERIFY2(liberacao(p).isNull(QStringLiteral("DtPrevComissao")), qPrintable(QString::number(p)));
        QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = ? AND situacao = 'C'"), {p}), 0);
    }
    // The released goods now count in April, the month of the settlement.
    QCOMPARE(totalComissao(fx->db(), abril, fimAbril), Money::fromCents(800));
    // After recalculation every control is enabled again and the progress gauge is hidden.
    for (QWidget *c : std::initializer_list<QWidget *>{w.btnPesquisar, w.btnCorrigir, w.btnSair, w.btnImprimir, w.btnRacalcula,
                                                       w.dt1, w.dt2, w.ComboBox1, w.cbFiltro})
        QVERIFY(c->isEnabled());
    QVERIFY(!w.Gauge1->isVisibleTo(&w));

}

void TestComissaoAnalise::releaseFailureLeavesOrderAndControls()
{
    const qint64 p = pedidoPromissoria({QDate(2021, 4, 15)});
    TfrmAnaliseItensPorVendedor w;
    {
        InjetorFalhas falha(fx->db());
        // Writing pedidoitens fails, so recalculation throws; the order's commission date must
        // stay null afterwards.
        falha.falhaAoGravar(QStringLiteral("pedidoitens"));
        QVERIFY_THROWS_EXCEPTION(DbError, w.RecalculaPromissorias());
        QVERIFY(falha.disparou());
    }
    QVERIFY(fx->db().row(QStringLiteral("SELECT DtPrevComissao FROM pedido WHERE numped = ?"), {p})->isNull(QStringLiteral("DtPrevComissao")));
    for (QWidget *c : std::initializer_list<QWidget *>{w.btnPesquisar, w.btnCorrigir, w.btnSair, w.btnImprimir, w.btnRacalcula,
                                                       w.dt1, w.dt2, w.ComboBox1, w.cbFiltro})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(!w.Gauge1->isVisibleTo(&w));
    QVERIFY(w.DBText1->isVisibleTo(&w));
    // A failure at any statement leaves the order and its items as they were.
    const ResultadoFalhas r =
        falhaEmCadaComando(fx->db(), {QStringLiteral("pedido"), QStringLiteral("pedidoitens")}, [this] { liberaPromissorias(fx->db()); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    // The release issues at least four commands, each of which got a failure injected in turn.
    QVERIFY(r.comandos >= 4);
}

void TestComissaoAnalise::releasedOnceFromFourStations()
{
    // Five releasable orders, all settled on 15 April 2021.
    for (int i = 0; i < 5; ++i)
        pedidoPromissoria({QDate(2021, 4, 15)});
    // Four workstations release at once: each order counted by the one that released it.
    QList<int> liberados(4);
    // Each station runs liberaPromissorias on its own connection and stores how many orders it
    // released; four empty results mean no station reported an error.
    const QStringList r =
        resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int estacao) { liberados[estacao] = liberaPromissorias(db); });
    QCOMPARE(r, QStringList(4));
    // The counts add to 5, so no order was released twice or skipped.
    QCOMPARE(std::accumulate(liberados.cbegin(), liberados.cend(), 0), 5);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("DtPrevComissao = ?"), {QDate(2021, 4, 15)}), 5);
}

void TestComissaoAnalise::printedListBreaksPastLine88()
{
    // 90 salespeople: 83 lines on the first page (6 to 88), 7 on the second.
    const Tabela lista = leTabela(fx->db(), QStringLiteral("SELECT seq AS codfunc, CONCAT('VENDEDOR ', seq) AS nome,"
                                                           " 1.5 AS vlcomissao FROM seq_1_to_90"));
    const PageReport r = relatorioRelacaoComissao(lista, Money::fromCents(13500),
                                                  {QStringLiteral("01/10/2021"), QStringLiteral("31/10/2021"),
                                                   QStringLiteral("GERENTE"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))});
    QCOMPARE(r.pageCount(), 2);
    const auto onde = [&r](const QString &texto, int pagina = 0) {
        for (const PageReport::Text &t : r.texts())
            if (t.text == texto && (pagina == 0 || t.page == pagina))
                return std::pair{t.page, t.row};
        return std::pair{0, 0};
    };
    QCOMPARE(onde(QStringLiteral("VENDEDOR 1")), (std::pair{1, 6}));
    QCOMPARE(onde(QStringLiteral("VENDEDOR 83")), (std::pair{1, 88}));
    QCOMPARE(onde(QStringLiteral("VENDEDOR 84")), (std::pair{2, 6}));
    QCOMPARE(onde(QStringLiteral("TOTAL")), (std::pair{2, 14}));
    int cabecalhos = 0;
    for (const PageReport::Text &t : r.texts()) {
        if (t.text == QStringLiteral("RELAÇÃO DE COMISSÃO"))
            ++cabecalhos;
        // The amount anchored at 80 on the total row reads 135,00.
        if (t.row == 14 && t.page == 2 && t.anchor == 80)
            QCOMPARE(t.text.trimmed(), QStringLiteral("135,00"));
    }
    // The title is printed on each of the two pages.
    QCOMPARE(cabecalhos, 2);
    QCOMPARE(onde(QStringLiteral("PÁGINA: 2 de 2")), (std::pair{2, 1}));
    QCOMPARE(onde(QStringLiteral("PERÍODO: 01/10/2021 a 31/10/2021"), 2), (std::pair{2, 2}));
    QCOMPARE(onde(QStringLiteral("IMPRESSO POR: GERENTE")).second, 3);
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("relacao-comissao.pdf")));

    // The window prints what it lists.
    loja.item(loja.pedido(QDate(2021, 10, 5)), LojaComissao::Servico, 2, 3);
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&impressos](const PageReport &rel) { impressos << rel; });
    TfrmAnaliseItensPorVendedor w;
    w.dt1->setData(QDate(2021, 10, 1));
    w.dt2->setData(QDate(2021, 10, 31));
    w.btnImprimirClick();
    // The hook captures a local list, so it is cleared before that list goes out of scope.
    setVisualizadorRelatorio({});
    QCOMPARE(impressos.size(), 1);
    bool bruno = false;
    for (const PageReport::Text &t : impressos.first().texts())
        bruno = bruno || (t.text == QStringLiteral("BRUNO") && t.row == 6);
    QVERIFY(bruno);
}

TALISCAR_TEST(TestComissaoAnalise)
#include "tst_comissaoanalise.moc"
