/*
 * Tests the stock history by branch, the replenishment list and the minimum-quantity editor, both
 * as query functions and through their windows. initTestCase gives the fixture's database to
 * setBancoDados. init resets the session and seeds two branches and product 42 before each test.
 * movimento writes one estoquefilial history row for product 42. Windows are driven with
 * PromptsDouble capturing their messages, noModal answering their look-ups, and
 * setVisualizadorRelatorio catching printed reports.
 */
#include "DbFixture.h"
#include "Historico.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Reposicao.h"
#include "Sessao.h"
#include "TestMain.h"
#include "Telas.h"
#include "UHistoricoEstoqueFilial.h"
#include "UReposicao.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

class TestReposicao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void historyTotalsAndKinds();
    void historyReportCarriesTheTotalsOnEveryPage();
    void historyWindowOpensOnItsProduct();
    void replenishment_data();
    void replenishment();
    void editButtonOnlyForProfileOne();
    void minimumsAreWrittenAndABadOneKeepsTheWindowOpen();

private:
    // The default historico VENDA marks an ordinary sale; the transfer case passes its own text.
    void movimento(qint64 filial, double qt, QVariant numped, QVariant nf, const QDate &dia, const QString &historico = "VENDA");
    std::unique_ptr<DbFixture> fx;
};

void TestReposicao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Registers the fixture's database globally; the windows below take no database argument yet
    // read the fixture's rows.
    setBancoDados(&fx->db());
}

void TestReposicao::init()
{
    fx->clear();
    // Resets the global session, so a profile set by one test does not carry into the next.
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"cnpj", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}, {"cnpj", "19.237.554/2267-02"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"excluido", "N"}});
}

void TestReposicao::movimento(qint64 filial, double qt, QVariant numped, QVariant nf, const QDate &dia, const QString &historico)
{
    fx->insert(QStringLiteral("estoquefilial"), {{"codprod", 42}, {"codfilial", filial}, {"qt", qt}, {"numped", numped},
                                                 {"codnfentrada", nf}, {"dtestoque", dia}, {"historico", historico}});
}

void TestReposicao::historyTotalsAndKinds()
{
    const QDate d(2026, 12, 1);
    fx->insert(QStringLiteral("pedido"), {{"numped", 100}, {"tipopedido", "I"}});
    fx->insert(QStringLiteral("pedido"), {{"numped", 101}, {"tipopedido", "O"}});
    fx->insert(QStringLiteral("pedido"), {{"numped", 102}, {"tipopedido", "B"}});
    // Kinds of movement: a receipt has an NF code and no order. Order 100 is ordinary, while 101
    // (tipopedido O) and 102 (B) are left out of the totals.
    movimento(1, 5, QVariant(), 7, d);          // a goods receipt: no order
    movimento(1, -2, 100, QVariant(), d);       // a sale
    movimento(1, -9, 101, QVariant(), d);       // a quote: left out
    movimento(1, -9, 102, QVariant(), d);       // a bonus order: left out
    // Branch 2 and sixty days back, so this row is outside both the branch filter and the 30-day
    // filter.
    movimento(2, 4, QVariant(), 8, d.addDays(-60));
    // A transfer row carries the transfer's code, which here is also a quote's number.
    movimento(1, -1, 101, QVariant(), d, QStringLiteral("TRANSFERENCIA DE ESTOQUE PARA FILIAL "));
    FiltroHistorico f{42, 1, std::make_pair(d.addDays(-30), d)};
    TotaisHistorico t = totaisHistorico(fx->db(), f);
    // The counted rows are the receipt (+5), the sale (-2) and the transfer (-1). The transfer's
    // numped 101 matches the quote, yet it still counts. That gives entradas 5, saidas -3 and
    // diferencial 5 - 3 = 2.
    QCOMPARE(t.total, 3);
    QCOMPARE(t.entradas, 5.0);
    QCOMPARE(t.saidas, -3.0);
    QCOMPARE(t.diferencial, 2.0);
    const Tabela l = historicoEstoque(fx->db(), f);
    // The listing holds the same three rows. Row 0 is the receipt, whose codorig is its NF code 7,
    // and row 1 is the sale, shown as a positive saida of 2.
    QCOMPARE(l.tamanho(), 3);
    QCOMPARE(l.valor(0, QStringLiteral("codorig")).toInt(), 7);
    QCOMPARE(l.valor(1, QStringLiteral("saida")).toDouble(), 2.0);
    // Both filters off: every branch, every date.
    t = totaisHistorico(fx->db(), FiltroHistorico{42, std::nullopt, std::nullopt});
    // Unfiltered, branch 2's receipt joins the count: 4 rows and entradas 5 + 4 = 9.
    QCOMPARE(t.total, 4);
    QCOMPARE(t.entradas, 9.0);
}

void TestReposicao::historyReportCarriesTheTotalsOnEveryPage()
{
    // Thirty rows alternating -1 and +1 give 15 each way, so the differential is 0, and thirty
    // lines take two pages.
    for (int i = 0; i < 30; ++i)
        movimento(1, i % 2 ? 1 : -1, QVariant(), i, QDate(2026, 12, 1));
    const FiltroHistorico f{42, std::nullopt, std::nullopt};
    const PageReport r = relatorioHistorico(historicoEstoque(fx->db(), f), totaisHistorico(fx->db(), f),
                                            {QStringLiteral("42 - FILTRO"), QString(), QStringLiteral("01/11/2026 a 01/12/2026")},
                                            {QStringLiteral("Histórico de Estoque por Filiais"), QStringLiteral("JOAO"),
                                             QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
    QCOMPARE(r.pageCount(), 2);
    int rodapes = 0;
    // The foot sits on row 66 of each page. Finding its DIFERENCIAL line twice shows the totals
    // repeat on both pages, not only on the last.
    for (const PageReport::Text &t : r.texts())
        if (t.row == 66 && t.source.startsWith(QStringLiteral("DIFERENCIAL: "))) {
            ++rodapes;
            QCOMPARE(t.source, QStringLiteral("DIFERENCIAL: 0,00"));
        }
    QCOMPARE(rodapes, 2);
}

void TestReposicao::historyWindowOpensOnItsProduct()
{
    movimento(1, 5, QVariant(), 7, QDate::currentDate());
    PromptsDouble p;
    // With no product the look-up opens at once; the product chosen there is searched.
    noModal<TfrmBuscaProdHistorico>(this, [](TfrmBuscaProdHistorico *b) {
        b->edtFiltro->setText(QStringLiteral("FIL"));
        b->DBGrid1DblClick();
    });
    // Built after noModal has registered the look-up's answer, since with no product the window
    // opens the look-up at once; choosing the FIL match picks product 42.
    TfrmHistoricoEstoqueFilial w;
    w.show();
    fotografa(w, QStringLiteral("TfrmHistoricoEstoqueFilial"));
    QCOMPARE(w.edtCodprod->text(), QStringLiteral("42"));
    QCOMPARE(w.lista->rowCount(), 1);
    // The single +5 movement gives a differential of 5, shown with a decimal comma.
    QCOMPARE(w.lblDiferencial->text(), QStringLiteral("Diferencial: 5,00"));
    // Printed, it lists the movement found, with the totals in the foot.
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&](const PageReport &r) { impressos << r; });
    // Restores the default viewer even when a check fails, so later tests print normally.
    const auto repoe = qScopeGuard([] { setVisualizadorRelatorio({}); });
    w.btnImprimir->click();
    QCOMPARE(impressos.size(), 1);
    QStringList textos;
    for (const PageReport::Text &t : impressos.first().texts())
        textos << t.text;
    QVERIFY(textos.contains(QStringLiteral("Página: 1 de 1")));
    QVERIFY(textos.contains(QStringLiteral("DIFERENCIAL: 5,00")));
}

void TestReposicao::replenishment_data()
{
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("matriz");
    QTest::addColumn<double>("filial");
    QTest::addColumn<bool>("listado");
    QTest::newRow("below the minimum, stock elsewhere") << 10.0 << 4.0 << 6.0 << true;
    QTest::newRow("nothing elsewhere") << 10.0 << 4.0 << 0.0 << false;
    // A minimum of 0 means the product is never listed, even with branch 1 negative.
    QTest::newRow("no minimum") << 0.0 << -5.0 << 6.0 << false;
    // Branch 1 at exactly 10 is not below the minimum of 10. Only stock strictly under
    // QtMinFilial, with stock present in another branch, is listed.
    QTest::newRow("exactly the minimum") << 10.0 << 10.0 << 6.0 << false;
}

void TestReposicao::replenishment()
{
    QFETCH(double, minimo);
    QFETCH(double, matriz);
    QFETCH(double, filial);
    QFETCH(bool, listado);
    // qtestoque is set to the sum over branches, consistent with the two estoquef rows below.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET QtMinFilial = ?, qtestoque = ? WHERE codprod = 42"),
                     {minimo, matriz + filial});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 42}, {"qt", matriz}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 42}, {"qt", filial}});
    const Tabela t = listaReposicao(fx->db());
    // Listed means exactly one row; its qt is branch 1's stock and outras is the other branch's
    // quantity.
    QCOMPARE(t.tamanho() == 1, listado);
    if (listado) {
        QCOMPARE(t.valor(0, QStringLiteral("qt")).toDouble(), matriz);
        QCOMPARE(t.valor(0, QStringLiteral("outras")).toDouble(), filial);
    }
}

void TestReposicao::editButtonOnlyForProfileOne()
{
    PromptsDouble p;
    for (const char *perfil : {"1", "2"}) {
        sessao().PerfilUsuario = QString::fromLatin1(perfil);
        TfrmReposicao w;
        w.show();
        fotografa(w, QStringLiteral("TfrmReposicao"));
        // Only profile 1 sees the edit button; isVisibleTo checks visibility relative to the
        // window, not the screen.
        QCOMPARE(w.btnEdicao->isVisibleTo(&w), sessao().PerfilUsuario == QLatin1String("1"));
        // Neither profile has a permission row, so transfers stay disabled for both.
        QVERIFY(!w.btnTransferencia->isEnabled()); // no profile row: no right
    }
}

void TestReposicao::minimumsAreWrittenAndABadOneKeepsTheWindowOpen()
{
    // No codprod is given, so the five parts get generated codes beside product 42.
    for (int i = 0; i < 5; ++i)
        fx->insert(QStringLiteral("cadprod"), {{"descricao", QStringLiteral("PECA %1").arg(i)}, {"revenda", "S"},
                                               {"excluido", "N"}, {"qtestoque", 1}});
    // With the flag true, the five parts stocked at 1 are listed but product 42, seeded with no
    // qtestoque, is not. A last argument of 2 gives 2 rows. With the flag false, the text A 3
    // matches PECA 3 alone.
    QCOMPARE(listaQtMinima(fx->db(), QString(), true, 0).tamanho(), 5);
    QCOMPARE(listaQtMinima(fx->db(), QString(), true, 2).tamanho(), 2);
    QCOMPARE(listaQtMinima(fx->db(), QStringLiteral("A 3"), false, 0).tamanho(), 1);
    PromptsDouble p;
    TfrmEdicaoQtMinima w;
    w.show();
    // Six rows, being product 42 and the five parts; typing PECA narrows them to the five.
    QCOMPARE(w.modelo->rowCount(), 6); // every product until the first search
    w.Edit1->setText(QStringLiteral("PECA"));
    QCOMPARE(w.modelo->rowCount(), 5);
    fotografa(w, QStringLiteral("TfrmEdicaoQtMinima"));
    // Row 0 of the sorted view is PECA 0. Its value 7,5 is written only when the current index
    // moves to row 1, and it reads back as 7.5.
    w.DBGrid1->setCurrentIndex(w.ordem->index(0, 2));
    w.ordem->setData(w.ordem->index(0, 2), QStringLiteral("7,5"), Qt::EditRole);
    w.DBGrid1->setCurrentIndex(w.ordem->index(1, 2)); // leaving the row writes it
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT QtMinFilial FROM cadprod WHERE descricao = 'PECA 0'")).toDouble(), 7.5);
    // A value that fails to parse makes close refuse with this message, and the window stays up.
    w.ordem->setData(w.ordem->index(1, 2), QStringLiteral("sete"), Qt::EditRole);
    w.close();
    QCOMPARE(p.lastText(), QStringLiteral("\"sete\" não é um valor válido para o campo \"QT.MÍNIMA\". Digite um valor como "
                                          "1.234,56 ou 10.5, com até quatro casas decimais."));
    QVERIFY(w.isVisible());
    // A negative value is refused the same way, with its own message.
    w.ordem->setData(w.ordem->index(1, 2), QStringLiteral("-1"), Qt::EditRole);
    w.close();
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"QT.MÍNIMA\" não aceita valor negativo."));
    QVERIFY(w.isVisible());
    // A valid value lets close go through and is written on closing, so PECA 1 reads back 2.
    w.ordem->setData(w.ordem->index(1, 2), QStringLiteral("2"), Qt::EditRole);
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT QtMinFilial FROM cadprod WHERE descricao = 'PECA 1'")).toDouble(), 2.0);
}

TALISCAR_TEST(TestReposicao)
#include "tst_reposicao.moc"
