/*
 * Exercises the window that lists one salesperson's commissioned items, the query functions behind
 * its per-day report, and the analysis window that opens it. Before each test, init rebuilds the
 * store through LojaComissao and creates two October 2021 orders: p1, invoiced on the 5th, holding
 * i1, and p2, holding i2 and i3. bruno() then opens the window for salesperson 2 over the whole
 * month with every state. Each test swaps the global hooks for prompts, spreadsheet opening and
 * report viewing for recorders, and puts them back before its assertions run. Data changes go
 * straight through fx->db() and are checked by row counts, sums or table reads.
 */
#include "ComissaoFixture.h"
#include "ComissaoItens.h"
#include "Falhas.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAnaliseItensPorVendedor.h"
#include "URelacaoItenVendedor.h"
#include "Visualizacao.h"
#include "Xlsx.h"

#include "Campos.h"
#include "DataBr.h"

#include <QMenu>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The items of one salesperson: the list and its sums, the editor, the state actions, the
// spreadsheet and the three reports.
class TestComissaoItens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listFiltersAndSums();
    void editorWritesTheSalespersonsSlot();
    void itemsOfNobodyAreReadOnly();
    void paidItemStillConfirmable();
    void spreadsheetOfTheList();
    void itemsSoldReport();
    void itemsPerDayBothForms();
    void promissoryReportListsUnreleasedGoods();
    void analysisOpensItemsAndComesBack();

private:
    VendedorComissao bruno(const QDate &de = QDate(2021, 10, 1), const QDate &ate = QDate(2021, 10, 31))
    {
        return {DataBr::format(de), DataBr::format(ate), SituacaoComissao::Todos, 2, QStringLiteral("BRUNO")};
    }
    // Created once in initTestCase and shared by all tests. loja keeps a raw pointer to it, so fx
    // must outlive every use of loja.
    std::unique_ptr<DbFixture> fx;
    LojaComissao loja;
    // Order and item ids, rebuilt by init before each test, so they only hold for the test now
    // running.
    qint64 p1 = 0, p2 = 0, i1 = 0, i2 = 0, i3 = 0;
};

void TestComissaoItens::initTestCase()
{
    // The database and the global handle from setBancoDados last for the whole run; the data of
    // each test comes from init.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestComissaoItens::init()
{
    loja.preenche();
    // The session is cleared and then filled, so any user stamp the windows write is GERENTE, code
    // 4.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    sessao().CodUsuarioLogado = QStringLiteral("4");
    // BRUNO: seller 2 of a service, seller 1 of a good, in two orders of October 2021.
    p1 = loja.pedido(QDate(2021, 10, 4), {{"dtfatura", QDate(2021, 10, 5)}});
    p2 = loja.pedido(QDate(2021, 10, 12));
    // After the kind come seller 1 and its value, then seller 2 and its value. i1 gives ANA 5 and
    // BRUNO 2.5, so BRUNO's share sits in the second slot; the sale value is 100.
    i1 = loja.item(p1, LojaComissao::Servico, 1, 5, 2, 2.5, {{"vlliq", 100.0}});
    // i2 has BRUNO as seller 1 with 7.25 on a 60.50 sale. With i1, the window's sums are 100 +
    // 60.50 = 160.50 and 2.50 + 7.25 = 9.75.
    i2 = loja.item(p2, LojaComissao::Mercadoria, 2, 7.25, 0, 0, {{"vlliq", 60.5}});
    i3 = loja.item(p2, LojaComissao::Servico, 1, 3); // ANA's only
}

void TestComissaoItens::listFiltersAndSums()
{
    TfrmRelacaoItenVendedor w(bruno());
    QCOMPARE(w.QryPedido->rowCount(), 2);
    // The vlcomissao column holds BRUNO's own share whichever slot it sits in: 2.5 from i1's
    // second slot, 7.25 from i2's first.
    QCOMPARE(w.QryPedido->valor(0, QStringLiteral("vlcomissao")).toDouble(), 2.5);
    QCOMPARE(w.QryPedido->valor(1, QStringLiteral("vlcomissao")).toDouble(), 7.25);
    // Sums are shown with comma decimals and dot thousands.
    QCOMPARE(w.DBText1->text(), QStringLiteral("160,50"));
    QCOMPARE(w.DBText2->text(), QStringLiteral("9,75"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Itens Da Comissão | 2 - BRUNO"));
    // The order filter: its digits narrow, none or 0 show every order.
    const struct {
        QString texto;
        int linhas;
    } pedidos[] = {{QStringLiteral("0"), 2},
                   {QStringLiteral("abc"), 2},
                   {QString(), 2},
                   {QStringLiteral("OS %1").arg(p2), 1},
                   {QStringLiteral("99999999999999999999999999999999999999999999999999"), 0}};
    // Each text is typed into Edit1 and the list is read again at once. "OS <p2>" keeps only p2's
    // item, and a run of 50 nines matches no order instead of showing all of them.
    for (const auto &c : pedidos) {
        w.Edit1->setText(c.texto);
        QVERIFY2(w.QryPedido->rowCount() == c.linhas, qPrintable(c.texto));
    }
    w.Edit1->clear();
    // State by confirmation date; the promissory filter.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET dtConfirma = ? WHERE coditem = ?"), {QDate(2021, 11, 1), i2});
    w.cbFiltro->setCurrentIndex(int(SituacaoComissao::Confirmados));
    QCOMPARE(w.QryPedido->rowCount(), 1);
    QCOMPARE(w.DBText2->text(), QStringLiteral("7,25"));
    w.cbFiltro->setCurrentIndex(int(SituacaoComissao::Pendentes));
    QCOMPARE(w.QryPedido->valor(0, QStringLiteral("coditem")).toLongLong(), i1);
    w.cbFiltro->setCurrentIndex(int(SituacaoComissao::Todos));
    // Neither order is promissory, so the promissory-only filter empties the list and the opposite
    // filter keeps both rows.
    w.ComboBox1->setCurrentIndex(int(FiltroPromissoria::SomentePromissorias));
    QCOMPARE(w.QryPedido->rowCount(), 0);
    w.ComboBox1->setCurrentIndex(int(FiltroPromissoria::SomenteNaoPromissorias));
    QCOMPARE(w.QryPedido->rowCount(), 2);
    // "TODOS" runs no state action.
    PromptsDouble prompts;
    for (AcaoSituacao a : {AcaoSituacao::Confirmar, AcaoSituacao::ConfirmarTodas, AcaoSituacao::TornarPendente,
                           AcaoSituacao::TornarTodasPendentes})
        w.acaoSituacao(a);
    QCOMPARE(prompts.shown.size(), 4);
    for (const PromptsDouble::Shown &s : prompts.shown)
        QCOMPARE(s.kind, QStringLiteral("warning"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), 0);
    // A fixed size gives the screenshot from fotografa the same layout on every run.
    w.resize(1013, 599);
    fotografa(w, QStringLiteral("itens-vendedor"));
}

void TestComissaoItens::editorWritesTheSalespersonsSlot()
{
    PromptsDouble prompts;
    // Reads both share columns of i1 from the database each time, so each check sees what was
    // saved, not the window's copy.
    const auto valores = [this] {
        return fx->db().row(QStringLiteral("SELECT vlcomissao, vlcomissaoexterna FROM pedidoitens WHERE coditem = ?"), {i1}).value();
    };
    TfrmRelacaoItenVendedor w(bruno());
    // Opens the editor on the grid's current row, i1, showing BRUNO's 2,50 from the second slot.
    w.EDITARCOMISSO1Click();
    QVERIFY(w.Panel4->isVisibleTo(&w));
    QCOMPARE(w.edtComissao->text(), QStringLiteral("2,50"));
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("BRUNO"));
    // Letters and a 50-digit number are both refused with a prompt, and the stored second-slot
    // value stays 2.5.
    for (const QString &ruim : {QStringLiteral("abc"), QString(50, QLatin1Char('9'))}) {
        w.edtComissao->setText(ruim);
        w.btnSalvarClick();
        QVERIFY(prompts.lastText().contains(QStringLiteral("não é um valor válido")));
        QCOMPARE(valores().number("vlcomissaoexterna"), 2.5);
    }
    // The text is read with dot thousands and comma decimals, so 1.234,56 saves as 1234.56 into
    // the second slot only, and the editor closes.
    w.edtComissao->setText(QStringLiteral("1.234,56"));
    w.btnSalvarClick();
    QVERIFY(!w.Panel4->isVisibleTo(&w));
    QCOMPARE(valores().number("vlcomissaoexterna"), 1234.56);
    QCOMPARE(valores().number("vlcomissao"), 5.0); // ANA's value stays
    // salvaComissaoVendedor is the same save without the window: database, item, salesperson code
    // and the typed text.
    salvaComissaoVendedor(fx->db(), i1, 2, QStringLiteral("1,50"));
    QCOMPARE(valores().number("vlcomissaoexterna"), 1.5);
    // After its own save the grid stays on i1 and its sum is 1234.56 + 7.25 = 1241.81. The 1,50
    // written directly afterwards does not reach the window's sums.
    QCOMPARE(w.QryPedido->valor(w.DBGrid2->currentIndex().row(), QStringLiteral("coditem")).toLongLong(), i1);
    QCOMPARE(w.DBText2->text(), QStringLiteral("1.241,81"));
    // Seller of both slots: both values change together or neither does.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET codfunc = 2 WHERE coditem = ?"), {i1});
    // falhaEmCadaComando runs the save against the pedidoitens table and lists in defeitos what it
    // finds. The list must be empty, and afterwards both values must be 3.33.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("pedidoitens")},
                                                 [this] { salvaComissaoVendedor(fx->db(), i1, 2, QStringLiteral("3,33")); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    QCOMPARE(valores().number("vlcomissao"), 3.33);
    QCOMPARE(valores().number("vlcomissaoexterna"), 3.33);
}

void TestComissaoItens::itemsOfNobodyAreReadOnly()
{
    // The analysis's blank row: items whose seller 1 is none, not every item without a seller 2.
    const qint64 zero = loja.item(p2, LojaComissao::Servico, 0, 4);
    const qint64 vazio = loja.item(p2, LojaComissao::Servico, 0, 6, 0, 0, {{"codfunc", QVariant()}});
    TfrmAnaliseItensPorVendedor analise;
    analise.dt1->setData(QDate(2021, 10, 1));
    analise.dt2->setData(QDate(2021, 10, 31));
    analise.btnPesquisarClick();
    // Three groups for October. Row 0 has a null codfunc and stands for the items without a seller
    // 1.
    QCOMPARE(analise.qryFunc->rowCount(), 3);
    QVERIFY(analise.qryFunc->valor(0, QStringLiteral("codfunc")).isNull());
    analise.DBGrid3->setCurrentIndex(analise.qryFunc->index(0, 0));
    PromptsDouble prompts;
    bool visto = false;
    // noModal registers a handler for the next TfrmRelacaoItenVendedor shown modally. The
    // double-click below opens that window, and visto proves the handler ran.
    noModal<TfrmRelacaoItenVendedor>(this, [&](TfrmRelacaoItenVendedor *w) {
        visto = true;
        QList<qint64> itens;
        for (int i = 0; i < w->QryPedido->rowCount(); ++i)
            itens << w->QryPedido->valor(i, QStringLiteral("coditem")).toLongLong();
        // Only the two items without a seller 1 are listed; i1, which has one, is not.
        QCOMPARE(itens, (QList<qint64>{zero, vazio}));
        // Nobody's share is edited, confirmed or made pending here.
        w->EDITARCOMISSO1Click();
        QVERIFY(!w->Panel4->isVisibleTo(w));
        w->cbFiltro->setCurrentIndex(int(SituacaoComissao::Pendentes));
        w->acaoSituacao(AcaoSituacao::ConfirmarTodas);
        QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), 0);
        QStringList ativos;
        for (QAction *a : w->PopupMenu1->actions())
            if (a->isEnabled() && !a->isSeparator())
                ativos << a->text();
        // Of the popup's enabled actions that are not separators, only the order-items view
        // remains.
        QCOMPARE(ativos, QStringList{QStringLiteral("EXIBIR ITENS DO PEDIDO")});
        w->btnSair->click();
    });
    analise.DBGrid3DblClick();
    QVERIFY(visto);
    QCOMPARE(prompts.shown.size(), 0);
}

void TestComissaoItens::paidItemStillConfirmable()
{
    // Marks i1's commission as paid on 5 November 2021.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET dtpagcomissao = ? WHERE coditem = ?"), {QDate(2021, 11, 5), i1});
    PromptsDouble prompts;
    TfrmRelacaoItenVendedor w(bruno());
    QCOMPARE(w.QryPedido->rowCount(), 2); // paid items are listed here
    w.EDITARCOMISSO1Click();
    // Editing a paid item is refused with exactly one prompt and the editor stays hidden, yet the
    // item can still be confirmed below.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Comissão já paga.")});
    QVERIFY(!w.Panel4->isVisibleTo(&w));
    w.cbFiltro->setCurrentIndex(int(SituacaoComissao::Pendentes));
    QCOMPARE(w.QryPedido->valor(0, QStringLiteral("coditem")).toLongLong(), i1);
    // The next question gets Yes, so Confirmar acts on the current row, i1, setting state C and a
    // confirmation date.
    prompts.answer(Prompts::Answer::Yes);
    w.acaoSituacao(AcaoSituacao::Confirmar);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("coditem = ? AND situacao = 'C' AND dtConfirma IS NOT NULL"), {i1}), 1);
    // The list is searched again under Pendentes, which leaves only i2.
    QCOMPARE(w.QryPedido->rowCount(), 1);
}

void TestComissaoItens::spreadsheetOfTheList()
{
    QTemporaryDir pasta;
    // TALISCAR_HOME points to the temporary folder, whose taliscar.ini names a work folder inside
    // it, so the file is written there and deleted along with pasta.
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    QStringList abertas;
    // The hook records the file's path instead of opening the file.
    setAbridorPlanilha([&abertas](const QString &c) { abertas << c; });
    {
        // The windows live inside this block, so they are destroyed before the hooks are reset.
        TfrmRelacaoItenVendedor w(bruno());
        w.btnExcelClick();
        // An empty list writes nothing.
        TfrmRelacaoItenVendedor vazio(bruno(QDate(2020, 1, 1), QDate(2020, 1, 31)));
        vazio.btnExcelClick();
    }
    // Hooks and the variable are restored before any check, because a failing QCOMPARE returns
    // from the test and would leave them set for the next one.
    setAbridorPlanilha({});
    qunsetenv("TALISCAR_HOME");
    // Exactly one path: the window with data opened its file, and the empty January 2020 window
    // opened none.
    QCOMPARE(abertas.size(), 1);
    const QString arquivo = abertas.first();
    const Xlsx xlsx(arquivo);
    // Text cells are stored in the shared-strings part, so the header, the column titles and the
    // item values are all looked up there.
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    for (const char *t : {"VENDEDOR:", "2 - BRUNO", "OS", "CLIENTE", "SUB-TOTAL", "COMISSÃO", "ALINHAMENTO", "PNEU 175/70", "60,50", "7,25"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Row 1 holds the salesperson, row 2 the titles from A to J, and rows 3 and 4 the two items.
    // No A5 cell means nothing follows them.
    for (const char *c : {"A1", "B1", "A2", "J2", "A3", "J4"})
        QVERIFY2(folha.contains(QStringLiteral("<c r=\"%1\"").arg(QLatin1String(c))), c);
    QVERIFY(!folha.contains(QStringLiteral("<c r=\"A5\"")));
    // Column B has a width of its own.
    QVERIFY(folha.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"39.7109375\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Tahoma\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<color rgb=\"FFFFFF00\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<color rgb=\"FFFFFFFF\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<fgColor rgb=\"FF000080\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("horizontal=\"right\"")));
    // Row 1 in yellow on navy up to C, the titles in white on navy, the last four columns of
    // the rows right-aligned.
    for (const char *c : {"<c r=\"A1\" s=\"1\"", "<c r=\"C1\" s=\"1\"", "<c r=\"A2\" s=\"2\"", "<c r=\"J2\" s=\"2\"",
                          "<c r=\"A3\" t=\"s\"", "<c r=\"F4\" t=\"s\"", "<c r=\"G3\" s=\"3\"", "<c r=\"J4\" s=\"3\""})
        QVERIFY2(folha.contains(QLatin1String(c)), c);
}

void TestComissaoItens::itemsSoldReport()
{
    // 83 more items in p2, each giving BRUNO as seller 1 a commission of 1 on a 10.00 sale, make
    // 85 items in all. Sales come to 100 + 60.50 + 830 = 990.50 and commission to 2.50 + 7.25 + 83
    // = 92.75.
    for (int i = 0; i < 83; ++i)
        loja.item(p2, LojaComissao::Servico, 2, 1, 0, 0, {{"vlliq", 10.0}});
    QList<PageReport> impressos;
    // The viewer hook collects each report instead of showing it.
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r; });
    PromptsDouble prompts;
    {
        TfrmRelacaoItenVendedor w(bruno());
        w.btnImprimirOSClick();
        TfrmRelacaoItenVendedor vazio(bruno(QDate(2020, 1, 1), QDate(2020, 1, 31)));
        // The empty window prints nothing and shows the only prompt the test expects.
        vazio.btnImprimirOSClick();
    }
    setVisualizadorRelatorio({});
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Não há informações a serem impressas")});
    QCOMPARE(impressos.size(), 1);
    const PageReport &r = impressos.first();
    // 85 items: lines 7 to 88 on page 1 (82), 3 on page 2.
    QCOMPARE(r.pageCount(), 2);
    int titulos = 0, linhasPagina2 = 0;
    for (const PageReport::Text &t : r.texts()) {
        // The title appears once per page, so two pages give two titles.
        titulos += t.text == QStringLiteral("ITENS DA COMISSÃO");
        // Texts at anchor 10 from row 7 down on page 2 are that page's item lines: 85 - 82 = 3.
        if (t.page == 2 && t.anchor == 10 && t.row >= 7)
            ++linhasPagina2;
        if (t.text.startsWith(QStringLiteral("VALOR DA VENDA")))
            QCOMPARE(t.text, QStringLiteral("VALOR DA VENDA...: 990,50"));
        if (t.text.startsWith(QStringLiteral("VALOR DA COMISSÃO")))
            QCOMPARE(t.text, QStringLiteral("VALOR DA COMISSÃO: 92,75"));
    }
    QCOMPARE(titulos, 2);
    QCOMPARE(linhasPagina2, 3);
    // The PDF is written only when TALISCAR_TELAS names a folder.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("itens-vendidos.pdf")));
}

void TestComissaoItens::itemsPerDayBothForms()
{
    // Every product goes into section 5, so the section summary has a single row.
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 5}, {"secao", "PNEUS"}});
    fx->db().execute(QStringLiteral("UPDATE cadprod SET codsecao = 5"));
    // A global discount of 10 on i2 lowers the section total but not the product total checked
    // below.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET DescGlobal = 10 WHERE coditem = ?"), {i2});
    // Invoicing form: p1 on its invoicing day, p2 on its order day (the fixture invoices it that day).
    ConsultaItensVendedor c{2, QDate(2021, 10, 1), QDate(2021, 10, 31), SituacaoComissao::Todos, FiltroPromissoria::Todos, QString()};
    // p1's day is its invoicing date, 5 October, not its order date, the 4th.
    QCOMPARE(diasItensPorDia(fx->db(), c), (QList<QDate>{QDate(2021, 10, 5), QDate(2021, 10, 12)}));
    const Tabela dia = itensDoDia(fx->db(), c, QDate(2021, 10, 12));
    // On 12 October only i2 is BRUNO's; i3 belongs to ANA alone.
    QCOMPARE(dia.tamanho(), 1);
    QCOMPARE(dia.valor(0, QStringLiteral("comissao")).toDouble(), 7.25);
    const Tabela produtos = resumoPorProduto(fx->db(), c);
    QCOMPARE(produtos.tamanho(), 2);
    const Tabela secoes = resumoPorSecao(fx->db(), c);
    QCOMPARE(secoes.tamanho(), 1);
    QCOMPARE(secoes.valor(0, QStringLiteral("vlliq")).toDouble(), 150.5); // 100 + 60,50 - 10
    // Money adds the product totals in cents, so 100.00 + 60.50 compares exactly as 16050 cents.
    // The product summary leaves out the discount of 10 that the section summary takes off.
    Money somaProdutos;
    for (int i = 0; i < produtos.tamanho(); ++i)
        somaProdutos += Money::fromDouble(produtos.valor(i, QStringLiteral("vlliq")).toDouble());
    QCOMPARE(somaProdutos, Money::fromCents(16050));
    // Days across months come in calendar order.
    const qint64 p3 = loja.pedido(QDate(2021, 9, 2));
    loja.item(p3, LojaComissao::Servico, 2, 1);
    c.de = QDate(2021, 9, 1);
    QCOMPARE(diasItensPorDia(fx->db(), c).first(), QDate(2021, 9, 2));

    // Order-date form: a released order's day is its release day; the day's lines are the goods
    // released that day and the services dated that day.
    const qint64 p4 = loja.pedido(QDate(2021, 3, 3), {{"codmoeda", LojaComissao::Promissoria}, {"DtPrevComissao", QDate(2021, 3, 20)}});
    loja.item(p4, LojaComissao::Mercadoria, 2, 4);
    loja.item(p4, LojaComissao::Servico, 2, 1);
    ConsultaItensVendedor antes{2, QDate(2021, 3, 1), QDate(2021, 3, 31), SituacaoComissao::Todos, FiltroPromissoria::Todos, QString()};
    // The list of days holds only the release day, yet a query for 3 March still returns the
    // service with its commission of 1.0.
    QCOMPARE(diasItensPorDia(fx->db(), antes), (QList<QDate>{QDate(2021, 3, 20)}));
    QCOMPARE(itensDoDia(fx->db(), antes, QDate(2021, 3, 20)).valor(0, QStringLiteral("comissao")).toDouble(), 4.0);
    QCOMPARE(itensDoDia(fx->db(), antes, QDate(2021, 3, 3)).valor(0, QStringLiteral("comissao")).toDouble(), 1.0);
    QCOMPARE(resumoPorSecao(fx->db(), antes).valor(0, QStringLiteral("vlliq")).toDouble(), 100.0);

    // The window's report: days printed as dd/mm/yyyy, the window's sums, both summaries.
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r; });
    {
        // bruno() covers only October, so p3 and p4 fall outside this report.
        TfrmRelacaoItenVendedor w(bruno());
        w.btnItensPorDiaClick();
    }
    setVisualizadorRelatorio({});
    QCOMPARE(impressos.size(), 1);
    QStringList textos;
    for (const PageReport::Text &t : impressos.first().texts())
        textos << t.text;
    for (const char *t : {"ITENS POR DIA", "DATA: 05/10/2021", "DATA: 12/10/2021", "RESUMO POR PRODUTO", "RESUMO POR SEÇÃO", "PNEUS",
                          "160,50", "9,75", "150,50"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    // Days appear in date order among the printed texts.
    QVERIFY(textos.indexOf(QStringLiteral("DATA: 05/10/2021")) < textos.indexOf(QStringLiteral("DATA: 12/10/2021")));
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(impressos.first(), QDir(pasta).filePath(QStringLiteral("itens-por-dia.pdf")));
}

void TestComissaoItens::promissoryReportListsUnreleasedGoods()
{
    // An unreleased promissory order of 7 October, with goods on a 200.00 sale carrying a
    // commission of 4, a service and an accessory.
    const qint64 pr = loja.pedido(QDate(2021, 10, 7), {{"codmoeda", LojaComissao::Promissoria}});
    loja.item(pr, LojaComissao::Mercadoria, 2, 4, 0, 0, {{"vlliq", 200.0}});
    loja.item(pr, LojaComissao::Servico, 2, 1);   // a service: in the commission
    loja.item(pr, LojaComissao::Acessorio, 2, 1); // an accessory: in the commission
    // A promissory order released on 9 October; its goods count in the commission and so stay out
    // of this report.
    const qint64 liberado = loja.pedido(QDate(2021, 10, 8), {{"codmoeda", LojaComissao::Promissoria}, {"DtPrevComissao", QDate(2021, 10, 9)}});
    loja.item(liberado, LojaComissao::Mercadoria, 2, 9);
    QList<PageReport> impressos;
    setVisualizadorRelatorio([&impressos](const PageReport &r) { impressos << r; });
    {
        TfrmRelacaoItenVendedor w(bruno());
        w.btnPromissoriasClick();
    }
    setVisualizadorRelatorio({});
    QCOMPARE(impressos.size(), 1);
    QStringList textos;
    for (const PageReport::Text &t : impressos.first().texts())
        textos << t.text.trimmed();
    QVERIFY(textos.contains(QStringLiteral("VENDAS EM PROMISSÓRIA QUE NÃO CONSTA NA COMISSÃO")));
    // Only pr's day is listed: the released order and the non-promissory p1 and p2 add no day.
    QCOMPARE(textos.filter(QStringLiteral("DATA: ")), QStringList{QStringLiteral("DATA: 07/10/2021")});
    // One goods line, pr's. Its service and accessory are left out, as they already count in the
    // commission.
    QCOMPARE(textos.count(QStringLiteral("PNEU 175/70")), 1);
    QVERIFY(!textos.contains(QStringLiteral("ALINHAMENTO")) && !textos.contains(QStringLiteral("TAPETE")));
    QVERIFY(textos.contains(QStringLiteral("200,00")) && textos.contains(QStringLiteral("4,00")));
}

void TestComissaoItens::analysisOpensItemsAndComesBack()
{
    TfrmAnaliseItensPorVendedor analise;
    analise.dt1->setData(QDate(2021, 10, 1));
    analise.dt2->setData(QDate(2021, 10, 31));
    // The analysis passes its dates and state filter on to the items window it opens.
    analise.cbFiltro->setCurrentIndex(int(SituacaoComissao::Pendentes));
    analise.DBGrid3->setCurrentIndex(analise.qryFunc->index(1, 0));
    // Row 1 is BRUNO's, as nomeAtual confirms before the window opens.
    QCOMPARE(analise.nomeAtual(), QStringLiteral("BRUNO"));
    bool visto = false;
    noModal<TfrmRelacaoItenVendedor>(this, [&](TfrmRelacaoItenVendedor *w) {
        visto = true;
        QCOMPARE(w->dt1->text(), QStringLiteral("01/10/2021"));
        QCOMPARE(w->cbFiltro->currentIndex(), int(SituacaoComissao::Pendentes));
        QCOMPARE(w->lblVendedor->text(), QStringLiteral("2 - BRUNO"));
        // Under Pendentes both of BRUNO's items are listed.
        QCOMPARE(w->QryPedido->rowCount(), 2);
        // A change made here shows in the analysis when this window closes.
        salvaComissaoVendedor(fx->db(), i2, 2, QStringLiteral("10"));
        w->btnSair->click();
    });
    analise.DBGrid3DblClick();
    QVERIFY(visto);
    // After the window closes, the analysis keeps BRUNO selected and shows the new sum, 2.50 + 10
    // = 12.50.
    QCOMPARE(analise.nomeAtual(), QStringLiteral("BRUNO"));
    QCOMPARE(analise.qryFunc->valor(1, QStringLiteral("vlcomissao")).toDouble(), 12.5);
}

TALISCAR_TEST(TestComissaoItens)
#include "tst_comissaoitens.moc"
