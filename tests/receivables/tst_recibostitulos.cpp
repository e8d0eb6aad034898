/*
 * Tests the desk's printed output. reciboTermicoTitulo returns text lines compared with a golden
 * file through textoDourado; the other reports return PageReport objects checked through their
 * positioned texts. textosDaLinha gathers every text on one page row, so a test can check a row
 * without knowing its columns. Listings laid out page by page through a PageReport::Destination
 * must give the same pages as those built whole. initTestCase creates the fixture once and init
 * calls loja.preenche before each test; guardaPdf writes files only when TALISCAR_TELAS is set.
 */
#include "Dourado.h"
#include "FormataMascara.h"
#include "LojaRecebimento.h"
#include "PesquisaTitulos.h"
#include "RecibosTitulos.h"
#include "Recusa.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Tabela.h"
#include "TestMain.h"
#include "UListaProdutos.h"
#include "Visualizacao.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// With TALISCAR_TELAS naming a folder, the reports are left there as PDF files to look at.
static void guardaPdf(const PageReport &r, const QString &nome)
{
    // An unset or empty variable writes nothing, and the tests run the same either way.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
}

// The desk's printed output: the thermal receipt against its golden text, the page receipt, the
// promissory note, the three listings with their page breaks and the customer sheet.
class TestRecibosTitulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void thermalReceipt();
    void pageReceipt();
    void promissoryNote();
    void simpleListingOfNothing();
    void simpleListingWalksTheDesksLinesOnce();
    void detailedListingBlocksAndBreaks();
    void detailedListingPrintsEveryTitlesItems();
    void summaryCountsEveryOpenTitle();
    void customerSheetContinues();

private:
    // Returns the texts of one page and row in report order. The result is empty when nothing sits
    // there, which the continued sheet relies on.
    static QStringList textosDaLinha(const PageReport &r, int pagina, int linha);
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
    // A fixed moment, so the printed dates, such as 14/12/2026 and the weekday, never vary.
    const QDateTime agora{QDate(2026, 12, 14), QTime(10, 0, 5)};
};

void TestRecibosTitulos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestRecibosTitulos::init()
{
    loja.preenche();
}

QStringList TestRecibosTitulos::textosDaLinha(const PageReport &r, int pagina, int linha)
{
    QStringList t;
    for (const PageReport::Text &x : r.texts())
        if (x.page == pagina && x.row == linha)
            t << x.text;
    return t;
}

void TestRecibosTitulos::thermalReceipt()
{
    ReciboTitulo r;
    r.NumTituloRecibo = QStringLiteral("000042");
    r.NomeClienteRecibo = QStringLiteral("MARIA DA CONCEIÇÃO DOS SANTOS OLIVEIRA FILHA");
    r.ValorRecibo = Money::fromCents(123456);
    r.faturamento = QDate(2026, 11, 1);
    r.vencimento = QDate(2026, 11, 29);
    const Row empresa = *fx->db().row(QStringLiteral("SELECT * FROM cadempresa"));
    const QStringList linhas = reciboTermicoTitulo(r, empresa, QStringLiteral("ANA"), agora);
    // Lines are joined with a final newline so the text has the golden file's shape.
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/printing/golden/recibo_titulo_termico.txt"), texto));
    // "CLIENTE....: " takes 13 characters and the name is cut after 35, so the line ends at OLIVE,
    // exactly 48 characters.
    QCOMPARE(linhas.at(10), QStringLiteral("CLIENTE....: MARIA DA CONCEIÇÃO DOS SANTOS OLIVE"));
    for (const QString &l : linhas)
        QVERIFY2(l.size() <= 48, qPrintable(l));
    // The other text receipts keep their width.
    QCOMPARE(layoutImpressao().LarguraCupom, 47);
}

void TestRecibosTitulos::pageReceipt()
{
    ReciboTitulo r;
    r.NumTituloRecibo = QStringLiteral("000042");
    r.NomeClienteRecibo = QStringLiteral("MARIA DA CONCEIÇÃO DOS SANTOS OLIVEIRA FILHA");
    r.ValorRecibo = Money::fromCents(30750);
    r.faturamento = QDate(2026, 11, 1);
    r.vencimento = QDate(2026, 11, 29);
    const Row empresa = *fx->db().row(QStringLiteral("SELECT * FROM cadempresa"));
    const PageReport p = reciboPaginaTitulo(r, empresa, QStringLiteral("ANA"), agora);
    guardaPdf(p, QStringLiteral("recibo_titulo"));
    // A page of 33 rows holds the whole receipt.
    QCOMPARE(p.setup().rows, 33);
    QCOMPARE(p.pageCount(), 1);
    QVERIFY(textosDaLinha(p, 1, 15).contains(QStringLiteral("                MARIA DA CONCEIÇÃO DOS SANTOS OLIVEIRA FILHA")));
    // The amount is printed in figures and in words: 307,50 is "trezentos e sete Reais e cinquenta
    // Centavos".
    QVERIFY(textosDaLinha(p, 1, 16).contains(
        QStringLiteral("             307,50 (trezentos e sete Reais e cinquenta Centavos)")));
    QVERIFY(textosDaLinha(p, 1, 17).contains(QStringLiteral("referente ao título 000042.")));
    QVERIFY(textosDaLinha(p, 1, 21).contains(QStringLiteral("SÃO PAULO,  SEGUNDA-FEIRA , 14 DE DEZEMBRO DE 2026.")));
    QVERIFY(textosDaLinha(p, 1, 5).contains(QStringLiteral("Quitação....: 14/12/2026")));
}

void TestRecibosTitulos::promissoryNote()
{
    const qint64 pr = loja.titulo({{"parcela", "02/03"}});
    const qint64 boleto = loja.titulo({{"moeda", LojaRecebimento::Boleto}});
    // A bank-slip title is refused as not being a promissory note.
    try {
        promissoriaTitulo(fx->db(), boleto);
        QFAIL("printed");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este pedido não é promissória"));
    }
    PageReport p = promissoriaTitulo(fx->db(), pr);
    guardaPdf(p, QStringLiteral("promissoria_titulo"));
    // The default title's 100,00 in words.
    QVERIFY(textosDaLinha(p, 1, 5).contains(QStringLiteral("EXTENSO: CEM REAIS")));
    QVERIFY(textosDaLinha(p, 1, 6).contains(QStringLiteral("PARCELA: 02/03")));
    QVERIFY(textosDaLinha(p, 1, 17).contains(QStringLiteral("CPF: 123.456.789-09")));
    // With the CPF reduced to " 12 ", the note prints the customer's CNPJ instead.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cpf = ' 12 ', cnpj = '11.222.333/0001-44' WHERE codcli = ?"),
                     {LojaRecebimento::Maria});
    p = promissoriaTitulo(fx->db(), pr);
    QVERIFY(textosDaLinha(p, 1, 17).contains(QStringLiteral("CNPJ: 11.222.333/0001-44")));
}

void TestRecibosTitulos::simpleListingOfNothing()
{
    const Tabela vazia = leTabela(fx->db(), QStringLiteral("SELECT * FROM contasreceber"));
    // One page, with the heading on row 1 and a 0,00 grand total on row 7.
    const PageReport p = listagemSimples(vazia, QStringLiteral("ANA"), agora);
    QCOMPARE(p.pageCount(), 1);
    QVERIFY(textosDaLinha(p, 1, 1).contains(QStringLiteral("Relatório de Títulos em Aberto")));
    QVERIFY(textosDaLinha(p, 1, 7).contains(QStringLiteral("Total Geral:")));
    QVERIFY(textosDaLinha(p, 1, 7).contains(QStringLiteral("     0,00")));
}

// The desk's list as its print key lays it out: the grid has shown its first lines, the rest are
// still the server's answer. Every title is printed once in the list's order, over two pages,
// the total is the sum of the lines, and the grid then goes on reading from where it stopped.
void TestRecibosTitulos::simpleListingWalksTheDesksLinesOnce()
{
    // Only the 70 titles below exist, so the count and sum are known.
    fx->db().execute(QStringLiteral("DELETE FROM contasreceber"));
    constexpr int Titulos = 70; // 58 lines a page
    Money soma;
    for (int i = 0; i < Titulos; ++i) {
        // Values 10,05, 10,42 and so on. Their sum is 70 × 10,05 + 0,37 × (0 + … + 69) = 703,50 +
        // 893,55 = 1.597,05.
        const Money valor = Money::fromCents(1005 + 37 * i);
        soma += valor;
        loja.titulo({{"numped", 9000 + i}, {"vlliq", valor.toDouble()}, {"dtvencimento", QDate(2026, 1, 1).addDays(i)}});
    }
    const Consulta c = pesquisaTitulos(FiltroTitulos());
    QStringList pedidos;
    // The reference order, read straight from the database.
    for (const Row &r : fx->db().rows(c.sql, c.valores))
        pedidos << r.text(QStringLiteral("numped"));
    QCOMPARE(pedidos.size(), Titulos);

    const Tabela titulos = leTabela(fx->db(), c.sql, c.valores);
    const int numped = titulos.coluna(QStringLiteral("numped"));
    // The grid's first three rows are read before printing, so the listing must work from a partly
    // read table.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(titulos.linha(i).at(numped).toString(), pedidos.at(i));
    // Drawn page by page, as printing and saving do: the page count is laid out apart when the
    // first page that prints it is handed over.
    struct Paginas : PageReport::Destination {
        PageReport::Layout layout;
        std::optional<int> contadas;
        int entregues = 0;
        QStringList impressos;
        QString total;
        void begin(const PageReport::Setup &) override {}
        std::optional<int> pageCount() override
        {
            // The page count is computed only once, on the first request, and then cached.
            if (!contadas)
                contadas = PageReport::countPages(layout).pageCount();
            return contadas;
        }
        void page(const PageReport &r) override
        {
            ++entregues;
            for (const PageReport::Text &t : r.texts()) {
                // Texts at anchor 15 below the heading rows are the printed order numbers,
                // compared with pedidos in order.
                if (t.anchor == 15 && t.row > 5)
                    impressos << t.text;
                // The bold text at anchor 90 is the grand total.
                if (t.anchor == 90 && t.style.bold)
                    total = t.text;
            }
        }
        void end(const PageReport &) override {}
    } paginas;
    // The layout takes the destination as a parameter, so countPages can run it again with its own
    // destination.
    paginas.layout = [&](PageReport::Destination *d) { return listagemSimples(titulos, QStringLiteral("ANA"), agora, d); };
    paginas.layout(&paginas);
    // 70 lines at 58 per page make two pages, counted once and handed over one at a time.
    QCOMPARE(paginas.contadas, std::optional<int>(2));
    QCOMPARE(paginas.entregues, 2);
    QCOMPARE(paginas.impressos, pedidos);
    QCOMPARE(paginas.total.trimmed(), FormataMascara(soma, QStringLiteral("##,##0.00")).trimmed());
    // After printing, the grid's table still holds every row in the same order.
    for (int i = 0; i < Titulos; ++i)
        QCOMPARE(titulos.linha(i).at(numped).toString(), pedidos.at(i));
}

void TestRecibosTitulos::detailedListingBlocksAndBreaks()
{
    // 40 titles of Maria and 40 of José, none with items: the body runs past one page.
    for (int i = 0; i < 40; ++i) {
        // Same due dates for both customers, 80 titles in all.
        loja.titulo({{"numped", 9000 + i}, {"dtvencimento", QDate(2026, 11, 1).addDays(i)}});
        loja.titulo({{"numped", 9100 + i}, {"codcli", LojaRecebimento::Jose}, {"dtvencimento", QDate(2026, 11, 1).addDays(i)}});
    }
    loja.titulo({{"parcela", "0"}, {"moeda", LojaRecebimento::Dinheiro}, {"numped", 9999}}); // listed here only
    const PageReport p = listagemDetalhada(fx->db(), QStringLiteral("ANA"), agora);
    guardaPdf(p, QStringLiteral("titulos_detalhado"));
    QVERIFY(p.pageCount() >= 2);
    QStringList blocos;
    // The smallest row used after page 1, below the heading, must be 6, so the body resumes right
    // after the repeated header.
    int menorLinha = 999;
    for (const PageReport::Text &t : p.texts()) {
        if (t.text.startsWith(QStringLiteral("Cliente [")))
            blocos << t.text;
        if (t.page > 1 && t.row > 5)
            menorLinha = qMin(menorLinha, t.row);
    }
    // José's block comes before Maria's.
    QCOMPARE(blocos, (QStringList{"Cliente [11]JOSE SOUZA", "Cliente [10]MARIA SILVA"}));
    QCOMPARE(menorLinha, 6);
    bool quarentaEUm = false, total = false;
    for (const PageReport::Text &t : p.texts()) {
        // Maria's 40 titles plus the installment-0 cash title give 41.
        quarentaEUm |= t.text == QStringLiteral("Títulos: 41");
        // 81 titles of 100,00 each.
        total |= t.text == QStringLiteral(" 8.100,00");
    }
    QVERIFY(quarentaEUm);
    QVERIFY(total);
}

void TestRecibosTitulos::detailedListingPrintsEveryTitlesItems()
{
    // More titles than one block of items' reading, the first 500 on orders 600 to 602 and the
    // rest on 700 to 702: each title shows its own order's items in the order they were entered;
    // an order without items, none.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "FILTRO DE OLEO"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "PASTILHA DE FREIO"}});
    // Orders 600 and 700 have two items, 601 and 701 have one, and 602 and 702 have none.
    for (const int numped : {600, 700}) {
        fx->insert(QStringLiteral("pedidoitens"),
                   {{"numped", numped}, {"codprod", 2}, {"qt", 1}, {"punit", 80.0}, {"vlliq", 80.0}});
        fx->insert(QStringLiteral("pedidoitens"),
                   {{"numped", numped}, {"codprod", 1}, {"qt", 2}, {"punit", 10.0}, {"vlliq", 20.0}});
        fx->insert(QStringLiteral("pedidoitens"),
                   {{"numped", numped + 1}, {"codprod", 1}, {"qt", 3}, {"punit", 10.0}, {"vlliq", 30.0}});
    }
    constexpr int Titulos = 1001;
    for (int i = 0; i < Titulos; ++i)
        loja.titulo({{"numped", (i < 500 ? 600 : 700) + i % 3}, {"dtvencimento", QDate(2026, 1, 1).addDays(i)}});
    const PageReport p = listagemDetalhada(fx->db(), QStringLiteral("ANA"), agora);
    // Laid out as it prints, page by page, it reads the same items and keeps the same pages.
    const Tabela titulos = leListagemDetalhada(fx->db());
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *destino) {
                 return listagemDetalhada(fx->db(), titulos, QStringLiteral("ANA"), agora, destino);
             }).pageCount(),
             p.pageCount());
    QMap<QString, int> vezes;
    QStringList sequencia;
    for (const PageReport::Text &t : p.texts()) {
        ++vezes[t.text];
        if (t.text.startsWith(QStringLiteral("ITENS DO PEDIDO")) || t.text == QLatin1String("FILTRO DE OLEO") ||
            t.text == QLatin1String("PASTILHA DE FREIO"))
            sequencia << t.text;
    }
    // Each of 600, 601, 700 and 701 gets 167 titles. For example, i from 501 to 999 in steps of
    // three is 167 values.
    for (const int numped : {600, 601, 700, 701})
        QCOMPARE(vezes.value(QStringLiteral("ITENS DO PEDIDO: %1").arg(numped)), 167);
    QCOMPARE(vezes.value(QStringLiteral("ITENS DO PEDIDO: 602")), 0);
    QCOMPARE(vezes.value(QStringLiteral("ITENS DO PEDIDO: 702")), 0);
    // PASTILHA is only on 600 and 700: 2 × 167. FILTRO is on four orders: 4 × 167 = 668.
    QCOMPARE(vezes.value(QStringLiteral("PASTILHA DE FREIO")), 334);
    QCOMPARE(vezes.value(QStringLiteral("FILTRO DE OLEO")), 668);
    // Titles 498 to 502 (by due date) lie on both sides of the edge, after 166 rounds of three
    // titles with five texts.
    QCOMPARE(sequencia.mid(166 * 5, 10),
             (QStringList{"ITENS DO PEDIDO: 600", "PASTILHA DE FREIO", "FILTRO DE OLEO", "ITENS DO PEDIDO: 601",
                          "FILTRO DE OLEO", "ITENS DO PEDIDO: 700", "PASTILHA DE FREIO", "FILTRO DE OLEO",
                          "ITENS DO PEDIDO: 701", "FILTRO DE OLEO"}));
}

void TestRecibosTitulos::summaryCountsEveryOpenTitle()
{
    loja.titulo();
    loja.titulo({{"dtfaturamento", QVariant()}});
    loja.titulo({{"moeda", LojaRecebimento::Dinheiro}});
    loja.titulo({{"moeda", LojaRecebimento::Visa}});
    loja.titulo({{"dtquitacao", QDate(2026, 12, 1)}});
    // Each title counts at its cents, as the detailed listing shows it: two 10,005 add 20,02.
    loja.titulo({{"vlliq", 10.005}});
    loja.titulo({{"vlliq", 10.005}});
    // Row 6 carries the count, with its zeros, and the amount; row 8 carries the total label.
    const PageReport p = listagemResumida(fx->db(), QStringLiteral("ANA"), agora);
    QVERIFY(textosDaLinha(p, 1, 6).contains(QStringLiteral("000010")));
    QVERIFY(textosDaLinha(p, 1, 6).contains(QStringLiteral("   320,02")));
    QVERIFY(textosDaLinha(p, 1, 8).contains(QStringLiteral("TOTAL....................:")));
}

void TestRecibosTitulos::customerSheetContinues()
{
    // Order 500 with 60 items of 1,00, too many for one page.
    fx->insert(QStringLiteral("pedido"), {{"numped", 500}, {"codcli", LojaRecebimento::Maria}, {"vlliquido", 60.0},
                                          {"dtpedido", QDate(2026, 11, 1)}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "FILTRO DE OLEO"}});
    for (int i = 0; i < 60; ++i)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", 500}, {"codprod", 1}, {"qt", 1}, {"vlliq", 1.0}});
    const PageReport p = fichaCliente(fx->db(), 500, QStringLiteral("ANA"), agora);
    guardaPdf(p, QStringLiteral("ficha_cliente"));
    QCOMPARE(p.pageCount(), 2);
    // Page 1 ends with "Continua" on row 61, and the items go on from row 3 of page 2.
    QVERIFY(textosDaLinha(p, 1, 61).contains(QStringLiteral("Continua")));
    QVERIFY(textosDaLinha(p, 2, 3).contains(QStringLiteral("FILTRO DE OLEO")));
    // The page count is printed only on page 1; row 1 of page 2 is empty.
    QVERIFY(textosDaLinha(p, 1, 1).contains(QStringLiteral("Página 1 de 2")));
    QVERIFY(textosDaLinha(p, 2, 1).isEmpty());
    // Laid out as it prints, page by page, it keeps the same pages.
    const LeituraFichaCliente ficha = leFichaCliente(fx->db(), 500);
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) {
                 return fichaCliente(ficha, QStringLiteral("ANA"), agora, d);
             }).pageCount(),
             p.pageCount());

    // The order's window prints the same sheet.
    ContextoRecebimento ctx;
    // A minimal current title: codrec, order and customer are all the window needs here.
    ctx.tituloAtual = Row();
    ctx.tituloAtual->set(QStringLiteral("codrec"), 1);
    ctx.tituloAtual->set(QStringLiteral("numped"), 500);
    ctx.tituloAtual->set(QStringLiteral("codcli"), int(LojaRecebimento::Maria));
    defineContextoRecebimento(&ctx);
    setBancoDados(&fx->db());
    sessao().UsuarioLogado = QStringLiteral("ANA");
    QList<PageReport> impressos;
    // Captures each report the window would show instead of displaying it.
    setVisualizadorRelatorio([&](const PageReport &r) { impressos << r; });
    // Resets the viewer, context and database when the test ends.
    const auto repoe = qScopeGuard([] {
        setVisualizadorRelatorio({});
        defineContextoRecebimento(nullptr);
        setBancoDados(nullptr);
    });
    {
        TfrmListaProdutos w;
        w.show();
        w.btnImprimir->click();
    }
    QCOMPARE(impressos.size(), 1);
    QCOMPARE(impressos.first().pageCount(), 2);
    // The window's sheet matches the directly built one on the checked rows of both pages.
    QCOMPARE(textosDaLinha(impressos.first(), 1, 4), textosDaLinha(p, 1, 4));
    QCOMPARE(textosDaLinha(impressos.first(), 2, 3), textosDaLinha(p, 2, 3));
}

TALISCAR_TEST(TestRecibosTitulos)
#include "tst_recibostitulos.moc"
