/*
 * Checks the quick quote end to end: the product and service totals and the three payment lines
 * derived from them, the receipt-style text, the paged and A4 printouts, and the entry window
 * TfrmLancOrcamento. One database fixture is built for the whole run and cleared before each test,
 * which then seeds product 10 (a resale item sold in whole units) and service 11. The helpers
 * itens and cabecalho give every test the same alternating item list and a fixed company header,
 * so expected strings and page rows can be written out literally.
 */
#include "DbFixture.h"
#include "ImpressaoDouble.h"
#include "Dourado.h"
#include "Modal.h"
#include "OrcamentoRapido.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "ULancOrcamento.h"
#include "Visualizacao.h"

#include "Campos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The quick quote: its sums, its three printouts and its window.
class TestOrcamentoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sumsAndPaymentLines();
    void textQuote();
    void pageQuoteBreaksWithItsHeader();
    void a4Quote();
    void window();

private:
    QList<ItemOrcamento> itens(int quantos);
    CabecalhoOrcamento cabecalho(const QString &logo = QString());
    // Created once in initTestCase and shared by every test; setBancoDados points the code under
    // test at its database.
    std::unique_ptr<DbFixture> fx;
};

void TestOrcamentoOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestOrcamentoOS::init()
{
    // Registered before each test so text printouts are captured by the double, which window()
    // inspects through impressos().
    ImpressaoDouble::registra();
    fx->clear();
    // The session is reset to its defaults and then given the user ADMIN, the same name cabecalho
    // puts in the header.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("ADMIN");
    // Product 10 is resale, priced 100 and sold in whole units (INTEIRO); window() relies on the
    // whole-unit rule when it types a quantity with a comma.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA DE FREIO"}, {"revenda", "S"}, {"punit", 100},
                                           {"und", "JG"}, {"qtestoque", 4}, {"TipoFracionamento", "INTEIRO"}});
    // Service 11 has revenda N and a price of 50; sumsAndPaymentLines expects its amount under
    // services.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE PASTILHAS"}, {"revenda", "N"}, {"punit", 50},
                                           {"und", "SV"}});
}

// Even indexes give product 10, two at 100,00 (200,00); odd indexes give service 11, one at 50,00.
// So itens(2) totals 250,00 and itens(100) holds 50 of each.
QList<ItemOrcamento> TestOrcamentoOS::itens(int quantos)
{
    QList<ItemOrcamento> l;
    for (int i = 0; i < quantos; ++i) {
        const bool produto = i % 2 == 0;
        ItemOrcamento item;
        item.codprod = produto ? QStringLiteral("10") : QStringLiteral("11");
        item.descricao = produto ? QStringLiteral("PASTILHA DE FREIO") : QStringLiteral("TROCA DE PASTILHAS");
        item.und = produto ? QStringLiteral("JG") : QStringLiteral("SV");
        item.qt = produto ? 2 : 1;
        item.punit = Money::fromCents(produto ? 10000 : 5000);
        item.ptabela = item.punit;
        item.vlliquido = item.punit.times(item.qt);
        l << item;
    }
    return l;
}

CabecalhoOrcamento TestOrcamentoOS::cabecalho(const QString &logo)
{
    CabecalhoOrcamento c;
    c.empresa.set("FANTASIA", "AUTO CENTER BOA VIAGEM");
    c.empresa.set("ENDERECO", "AV. BRASIL");
    c.empresa.set("numero", "1500");
    c.empresa.set("CIDADE", "CAMPINAS");
    c.empresa.set("UF", "SP");
    c.empresa.set("telefone", "(19)3232-1000");
    c.empresa.set("cnpj", "11.222.333/0001-81");
    c.empresa.set("ie", "123.456.789.110");
    c.empresa.set("fax", "(19)99999-1000");
    c.usuario = QStringLiteral("ADMIN");
    // A fixed time and a validity three days later keep every printed header stable; a4Quote
    // counts the text built from validade.
    c.agora = QDateTime(QDate(2026, 12, 10), QTime(14, 5, 9));
    c.validade = QDate(2026, 12, 13);
    c.logo = logo;
    return c;
}

void TestOrcamentoOS::sumsAndPaymentLines()
{
    const TotaisOrcamento t = totaisOrcamento(fx->db(), itens(2));
    // Worked: 2 × 100,00 = 200,00 in products plus 50,00 in services gives 250,00. The expected
    // lines fit a discount on the product share only: 7% of 200,00 is 14,00, giving 236,00 in
    // cash; 5% is 10,00, giving 240,00 on debit; the deferred line keeps 250,00.
    QCOMPARE(t.servicos.toString() + " " + t.produtos.toString() + " " + t.liquido().toString(), QStringLiteral("50,00 200,00 250,00"));
    QCOMPARE(linhasPagamento(pagamentosOrcamento(t)),
             QStringList({"DINHEIRO 7%........................236,00", "DÉBITO   5%........................240,00",
                          "APRAZO.............................250,00"}));
    // Services only: one amount on all three lines; a code that is no product counts as a service.
    QList<ItemOrcamento> l = itens(2).mid(1);
    // mid(1) keeps only the service line; appending a copy whose code 999 is absent from cadprod
    // gives 50,00 + 50,00 = 100,00 with no product share to discount.
    l << l.first();
    l.last().codprod = QStringLiteral("999");
    const PagamentosOrcamento p = pagamentosOrcamento(totaisOrcamento(fx->db(), l));
    QVERIFY(p.dinheiro == p.debito && p.debito == p.aPrazo && p.aPrazo == Money::fromCents(10000));
}

void TestOrcamentoOS::textQuote()
{
    const QList<ItemOrcamento> l = itens(2);
    const QStringList linhas = orcamentoTexto(cabecalho(), l, pagamentosOrcamento(totaisOrcamento(fx->db(), l)));
    // Joined and ended with a newline so the last line is terminated too before comparing with the
    // golden text.
    const QString texto = linhas.join('\n') + '\n';
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/service_orders/golden/orcamento_texto.txt"), texto));
}

void TestOrcamentoOS::pageQuoteBreaksWithItsHeader()
{
    // Joins with | every text placed at one page and row, so a table row reads as its cells in the
    // order the report stored them.
    const auto textosDaLinha = [](const PageReport &r, int pagina, int linha) {
        QStringList t;
        for (const PageReport::Text &x : r.texts())
            if (x.page == pagina && x.row == linha)
                t << x.text;
        return t.join('|');
    };
    const QList<ItemOrcamento> poucos = itens(2);
    const PagamentosOrcamento p = pagamentosOrcamento(totaisOrcamento(fx->db(), poucos));
    PageReport r = orcamentoPagina(cabecalho(QStringLiteral("/nao/existe/logo.bmp")), poucos, p);
    QCOMPARE(r.pageCount(), 1);
    // Without the logo the page starts with the dashed line.
    QVERIFY(textosDaLinha(r, 1, 1).startsWith(QString(96, '-')));
    // Row 7 holds the first item, product 10 at 2 × 100,00 = 200,00; row 12 holds the cash payment
    // line.
    QCOMPARE(textosDaLinha(r, 1, 7), QStringLiteral("10|PASTILHA DE FREIO|JG|2|100,00|200,00"));
    QCOMPARE(textosDaLinha(r, 1, 12), QStringLiteral("DINHEIRO 7%........................236,00"));

    // A long quote goes on to a second page under the same header.
    QTemporaryDir pasta;
    const QString logo = pasta.filePath(QStringLiteral("logo.bmp"));
    // A real 40×20 BMP written into the temporary directory gives the report a logo it can load;
    // the directory is removed when pasta goes out of scope.
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QVERIFY(imagem.save(logo, "BMP"));
    const QList<ItemOrcamento> muitos = itens(100);
    r = orcamentoPagina(cabecalho(logo), muitos, pagamentosOrcamento(totaisOrcamento(fx->db(), muitos)));
    QCOMPARE(r.pageCount(), 2);
    // One picture per page: the logo is repeated with the header on page two.
    QCOMPARE(r.pictures().size(), 2);
    QCOMPARE(textosDaLinha(r, 2, 5), QStringLiteral("CÓDIGO|DESCRIÇÃO|UND|QTDE|PREÇO|TOTAL"));
    // Page 1 carries items in rows 7 to 88, 82 items; the last is index 81, odd, hence a service,
    // and page 2 resumes at row 7 with index 82, a product.
    QCOMPARE(textosDaLinha(r, 1, 88), QStringLiteral("11|TROCA DE PASTILHAS|SV|1|50,00|50,00"));
    QCOMPARE(textosDaLinha(r, 2, 7), QStringLiteral("10|PASTILHA DE FREIO|JG|2|100,00|200,00"));
}

void TestOrcamentoOS::a4Quote()
{
    const QList<ItemOrcamento> muitos = itens(70);
    const TotaisOrcamento t = totaisOrcamento(fx->db(), muitos);
    const PageReport r = orcamentoA4(cabecalho(), muitos, t, pagamentosOrcamento(t));
    // Seventy items overflow one A4 page, and the validity line must appear once on each of the
    // two pages.
    QCOMPARE(r.pageCount(), 2);
    int validades = 0;
    for (const PageReport::Text &x : r.texts())
        if (x.text == QStringLiteral("Válido até 13/12/2026"))
            ++validades;
    QCOMPARE(validades, 2);
    // Only when TALISCAR_TELAS names a folder is the A4 report also written there as a PDF.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("orcamento_a4.pdf")));
}

void TestOrcamentoOS::window()
{
    // Messages and questions go to this double: lastText() reads the latest message and answer()
    // sets the reply for the questions that follow.
    PromptsDouble p;
    QList<int> paginas;
    // The preview is replaced by a capture of each report's page count; the lambda refers to the
    // local list, so it is cleared again at the end of the test.
    setVisualizadorRelatorio([&paginas](const PageReport &r) { paginas << r.pageCount(); });
    TfrmLancOrcamento w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Nothing loaded: nothing inserted.
    w.btnInserir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um produto ou serviço antes de inserir."));
    QCOMPARE(w.ClientDataSet1.size(), 0);

    w.edtCodProd->setText(QStringLiteral("10"));
    // Entering the code loads product 10's price from cadprod.
    QCOMPARE(w.edtUNIT->valor().toString(), QStringLiteral("100,00"));
    // A whole-unit product refuses the comma.
    w.edtQTDE->setFocus();
    w.edtQTDE->selectAll();
    QTest::keyClicks(w.edtQTDE, QStringLiteral("3,5"));
    // The comma is dropped, leaving 35, because product 10 is sold in whole units.
    QCOMPARE(w.edtQTDE->text(), QStringLiteral("35"));
    w.edtQTDE->selectAll();
    QTest::keyClicks(w.edtQTDE, QStringLiteral("3"));
    w.edtUNIT->setFocus();
    w.edtUNIT->selectAll();
    QTest::keyClicks(w.edtUNIT, QStringLiteral("12,50"));
    // 3 × 12,50 = 37,50, computed from the typed quantity and unit price.
    QCOMPARE(w.edtSUBTOTAL->text(), QStringLiteral("37,50"));
    // Changing the quantity puts the product's price back.
    w.edtQTDE->setText(QStringLiteral("2"));
    QCOMPARE(w.edtUNIT->valor().toString(), QStringLiteral("100,00"));
    w.btnInserir->click();
    w.edtCodProd->setText(QStringLiteral("11"));
    w.btnInserir->click();
    QCOMPARE(w.DBGrid1->rowCount(), 2);
    // 200,00 for the product plus 50,00 for the service, as in sumsAndPaymentLines.
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("250,00"));
    fotografa(w, QStringLiteral("TfrmLancOrcamento"));

    // The receipt quote in the text-print window; the page quote in the preview.
    p.answer(Prompts::Answer::Yes);
    // Yes sends the text quote to the double in font size 8; the later No sends a one-page report
    // to the captured preview.
    w.btnImprimir->click();
    QCOMPARE(ImpressaoDouble::impressos().size(), 1);
    QCOMPARE(ImpressaoDouble::impressos().at(0).fonte, 8);
    QVERIFY(ImpressaoDouble::impressos().at(0).texto.contains(QStringLiteral("APRAZO.............................250,00")));
    p.answer(Prompts::Answer::No);
    w.btnImprimir->click();
    QCOMPARE(paginas, QList<int>({1}));

    // Delete removes the line and the totals follow.
    w.DBGrid1->setFocus();
    w.DBGrid1->selectRow(0);
    QTest::keyClick(w.DBGrid1, Qt::Key_Delete);
    QCOMPARE(w.ClientDataSet1.size(), 1);
    // Removing row 0, the 200,00 product, leaves the 50,00 service.
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("50,00"));
    w.Excluir1Click();
    // After Excluir1Click the A4 button finds no items and only shows a message.
    w.btnA4Click();
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, inserir itens para realizar a impressão do orçamento"));
    setVisualizadorRelatorio({});
}

TALISCAR_TEST(TestOrcamentoOS)
#include "tst_orcamentoos.moc"
