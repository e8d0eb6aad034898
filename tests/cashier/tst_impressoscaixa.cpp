/*
 * Tests the two cashier printouts: the promissory note of a received installment, and the list of
 * products in open orders. Each test works on a fresh database state from LojaCaixa::preenche. It
 * checks text cells through their page, row and anchor column, so the layout is pinned down cell
 * by cell. The promissory note is built from one contasreceber row that nota writes, paid with the
 * tender that init registers. The products list is built in two steps: listaItensPedidosCaixa
 * selects the rows, and relatorioItensPedidosCaixa lays them out under a header.
 */
#include "ImpressosCaixa.h"
#include "LojaCaixa.h"
#include "Recusa.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

// The promissory note of a received installment and the products of the open orders.
class TestImpressosCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void promissoryNote();
    void promissoryNoteRefused_data();
    void promissoryNoteRefused();
    void promissoryTaxNumber_data();
    void promissoryTaxNumber();
    void itemsOfOpenOrders();
    void itemsContinueOnPageTwo();
    void emptyItemsList();

private:
    // Code of the tender row that init inserts as the promissory type; nota pays with it, and the
    // report accepts only rows paid with it.
    enum { Promissoria = 7 };
    static QString texto(const PageReport &r, int pagina, int linha, int coluna);
    static void guardaPdf(const PageReport &r, const QString &nome);
    qint64 nota(qint64 numped, const QVariantMap &extra = {});
    // Created once in initTestCase and shared through loja.fx by every test, so LojaCaixa must
    // never outlive it.
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestImpressosCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

// preenche runs before each test, so the tender and the customer fields below are set again on top
// of the refilled data every time.
void TestImpressosCaixa::init()
{
    loja.preenche();
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Promissoria}, {"moeda", "PROMISSÓRIA"}, {"tipo", "PR"}});
    // These fields feed the note's customer block: the address line joins endereco, numero, cidade
    // and uf as "RUA DAS ACÁCIAS, 12 - ITAÚNA - MG", and the phone line joins tel1 and tel2 with "
    // / ".
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET endereco = 'RUA DAS ACÁCIAS', numero = '12', cidade = 'ITAÚNA',"
                                    " uf = 'MG', complemento = 'CASA 2', tel1 = '(37) 3241-0000', tel2 = '(37) 99999-0000',"
                                    " cpf = '123.456.789-09', cnpj = '' WHERE codcli = ?"),
                     {LojaCaixa::Maria});
}

// Receives installment 02/03 of order numped, worth 1234,56 and due 15/01/2027, and returns the
// codrec of the row written. Entries in extra are combined with these through LojaCaixa::com, and
// promissoryNoteRefused relies on its moeda taking effect.
qint64 TestImpressosCaixa::nota(qint64 numped, const QVariantMap &extra)
{
    return loja.receber(LojaCaixa::com({{"numped", numped}, {"vlliq", 1234.56}, {"parcela", "02/03"},
                                        {"dtvencimento", QDate(2027, 1, 15)}, {"moeda", Promissoria},
                                        {"moedaorig", QString::number(Promissoria)}},
                                       extra));
}

// Finds the first text at an exact page, row and anchor column. On a miss it returns a marker
// naming the row and column, so a failed QCOMPARE shows where the text was expected instead of an
// empty string.
QString TestImpressosCaixa::texto(const PageReport &r, int pagina, int linha, int coluna)
{
    for (const PageReport::Text &t : r.texts())
        if (t.page == pagina && t.row == linha && t.anchor == coluna)
            return t.text;
    return QStringLiteral("(nada em %1/%2)").arg(linha).arg(coluna);
}

// Writes a PDF copy for visual checks only when TALISCAR_TELAS names a folder; otherwise it does
// nothing.
void TestImpressosCaixa::guardaPdf(const PageReport &r, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
}

void TestImpressosCaixa::promissoryNote()
{
    const PageReport r = relatorioPromissoria(fx->db(), nota(42));
    // The note is laid out on a 33-row page and must fit on one page.
    QCOMPARE(r.setup().rows, 33);
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(texto(r, 1, 2, 1), QStringLiteral("PROMISSÓRIA"));
    QCOMPARE(texto(r, 1, 2, 70), QStringLiteral("Nº PEDIDO..: 00042"));
    // 1234.56 prints with a dot for thousands and a comma for cents, and row 5 spells out the same
    // amount in words.
    QCOMPARE(texto(r, 1, 4, 1), QStringLiteral("VALOR..: 1.234,56"));
    QCOMPARE(texto(r, 1, 4, 70), QStringLiteral("VENCIMENTO.:15/01/2027"));
    QCOMPARE(texto(r, 1, 5, 1),
             QStringLiteral("EXTENSO: MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
    QCOMPARE(texto(r, 1, 6, 1), QStringLiteral("PARCELA: 02/03"));
    QCOMPARE(texto(r, 1, 8, 13), QStringLiteral("MARIA SILVA"));
    QCOMPARE(texto(r, 1, 9, 13), QStringLiteral("RUA DAS ACÁCIAS, 12 - ITAÚNA - MG"));
    QCOMPARE(texto(r, 1, 11, 13), QStringLiteral("(37) 3241-0000 / (37) 99999-0000"));
    QCOMPARE(texto(r, 1, 17, 13), QStringLiteral("CPF: 123.456.789-09"));
    // Every text on the note must be drawn in plain letters, not just the cells checked above.
    for (const PageReport::Text &t : r.texts())
        QVERIFY(t.plainLetters);
    guardaPdf(r, QStringLiteral("promissoria"));
}

void TestImpressosCaixa::promissoryNoteRefused_data()
{
    QTest::addColumn<int>("moeda");
    QTest::newRow("exchanged to cash after the note") << int(LojaCaixa::Dinheiro);
    // A null moeda leaves the row with no tender at all, which is refused just like a tender that
    // is not the promissory one.
    QTest::newRow("no tender") << 0;
}

void TestImpressosCaixa::promissoryNoteRefused()
{
    QFETCH(int, moeda);
    const qint64 codrec = nota(43, {{"moeda", moeda == 0 ? QVariant() : QVariant(moeda)}});
    // The report must throw Recusa before it builds anything, so reaching the next line means a
    // non-promissory row got printed.
    try {
        relatorioPromissoria(fx->db(), codrec);
        QFAIL("a row that is no promissory note printed");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Este pedido não é promissória"));
    }
}

void TestImpressosCaixa::promissoryTaxNumber_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("linha");
    QTest::newRow("CNPJ") << "" << "11.222.333/0001-81" << "CNPJ: 11.222.333/0001-81";
    // A CPF that trims down to "123" is too short to use, so the CNPJ is printed even though the
    // CPF field is not empty.
    QTest::newRow("short CPF") << " 123 " << "11.222.333/0001-81" << "CNPJ: 11.222.333/0001-81";
    // With neither number present, the label still prints, followed by nothing.
    QTest::newRow("neither") << "" << "" << "CNPJ: ";
}

void TestImpressosCaixa::promissoryTaxNumber()
{
    QFETCH(QString, cpf);
    QFETCH(QString, cnpj);
    QFETCH(QString, linha);
    // Runs after init, so only the tax fields change and the address set by init stays in place.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cpf = ?, cnpj = ? WHERE codcli = ?"), {cpf, cnpj, LojaCaixa::Maria});
    QCOMPARE(texto(relatorioPromissoria(fx->db(), nota(44)), 1, 17, 13), linha);
}

void TestImpressosCaixa::itemsOfOpenOrders()
{
    const auto produto = [this](int cod, const char *descricao, double estoque, const QVariantMap &extra = {}) {
        fx->insert(QStringLiteral("cadprod"),
                   LojaCaixa::com({{"codprod", cod}, {"descricao", descricao}, {"qtestoque", estoque}, {"Referencia", "R-" + QString::number(cod)}}, extra));
    };
    produto(1, "FILTRO DE ÓLEO", 10);
    produto(2, "AMORTECEDOR", 2.5);
    produto(3, "MOTO", 1, {{"QZchassi", "9C2JC4110ER123456"}});
    loja.pedido(801);
    loja.pedido(802);
    // Has a dtfatura, so it is already invoiced and must not appear in the list.
    loja.pedido(803, {{"dtfatura", loja.hoje}});  // invoiced
    loja.pedido(804, {{"Estatistica", "N"}});      // not counted
    const auto item = [this](qint64 numped, int codprod, double qt) {
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", codprod}, {"qt", qt}});
    };
    // Order 801 lists product 1 twice; the report adds its quantities together per product.
    item(801, 1, 2);
    item(801, 1, 1.5);
    item(801, 3, 1);
    item(802, 1, 4);
    item(802, 2, 1);
    item(803, 2, 9);
    item(804, 2, 9);

    // Header data is passed in explicitly, so the branch name and the printing time come from here
    // and not from the session.
    const CabecalhoItensCaixa c{QStringLiteral("MATRIZ"), QStringLiteral("ANA"), QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    FiltroPedidoItens todos;
    PageReport r = relatorioItensPedidosCaixa(listaItensPedidosCaixa(fx->db(), todos), todos, c);
    QCOMPARE(texto(r, 1, 1, 48), QStringLiteral("Relação de Produtos do Caixa"));
    QCOMPARE(texto(r, 1, 1, 96), QStringLiteral("Página 1 de 1"));
    QCOMPARE(texto(r, 1, 2, 48), QStringLiteral("Pedido: TODOS"));
    QCOMPARE(texto(r, 1, 2, 1), QStringLiteral("FILIAL: MATRIZ"));
    // By description: the shock absorber, the filter (7,5 of two orders), the motorbike and its chassis.
    QCOMPARE(texto(r, 1, 6, 30), QStringLiteral("AMORTECEDOR  "));
    QCOMPARE(texto(r, 1, 6, 80), QStringLiteral("1"));
    QCOMPARE(texto(r, 1, 6, 90), QStringLiteral("2,5"));
    QCOMPARE(texto(r, 1, 7, 1), QStringLiteral("00001"));
    QCOMPARE(texto(r, 1, 7, 15), QStringLiteral("R-1"));
    QCOMPARE(texto(r, 1, 7, 80), QStringLiteral("7,5"));
    // The chassis value is appended to the product description, separated by a space.
    QCOMPARE(texto(r, 1, 8, 30), QStringLiteral("MOTO 9C2JC4110ER123456"));
    // The count line sits one blank row below the last item: three items on rows 6 to 8 put it on
    // row 10.
    QCOMPARE(texto(r, 1, 10, 1), QStringLiteral("Quantidade de Itens: 00003"));
    guardaPdf(r, QStringLiteral("itens-pedidos-caixa"));

    // Filtered to 801, the filter's quantity drops to 2 + 1,5 = 3,5, and with two items the count
    // line moves to row 9.
    FiltroPedidoItens so801{801};
    r = relatorioItensPedidosCaixa(listaItensPedidosCaixa(fx->db(), so801), so801, c);
    QCOMPARE(texto(r, 1, 2, 48), QStringLiteral("Pedido: 801"));
    QCOMPARE(texto(r, 1, 6, 80), QStringLiteral("3,5"));
    QCOMPARE(texto(r, 1, 9, 1), QStringLiteral("Quantidade de Itens: 00002"));
}

void TestImpressosCaixa::itemsContinueOnPageTwo()
{
    loja.pedido(900);
    // 84 items, each with its own product, so none are merged: rows 6 to 88 of page 1 hold 83 of
    // them and the 84th starts page 2.
    for (int i = 1; i <= 84; ++i) {
        fx->insert(QStringLiteral("cadprod"), {{"codprod", i}, {"descricao", QStringLiteral("PECA %1").arg(i, 3, 10, QLatin1Char('0'))}, {"qtestoque", 1}});
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", 900}, {"codprod", i}, {"qt", 1}});
    }
    FiltroPedidoItens todos;
    const PageReport r = relatorioItensPedidosCaixa(listaItensPedidosCaixa(fx->db(), todos), todos,
                                                    {QString(), QStringLiteral("ANA"), QDateTime::currentDateTime()});
    QCOMPARE(r.pageCount(), 2);
    // The description column pads "PECA 083" with two spaces, which the expected text must
    // include.
    QCOMPARE(texto(r, 1, 88, 30), QStringLiteral("PECA 083  "));
    QCOMPARE(texto(r, 2, 1, 48), QStringLiteral("Relação de Produtos do Caixa"));
    QCOMPARE(texto(r, 2, 1, 96), QStringLiteral("Página 2 de 2"));
    QCOMPARE(texto(r, 2, 6, 30), QStringLiteral("PECA 084  "));
    // The total on the last page counts items across all pages, not just those on page 2.
    QCOMPARE(texto(r, 2, 8, 1), QStringLiteral("Quantidade de Itens: 00084"));
    guardaPdf(r, QStringLiteral("itens-pedidos-caixa-2paginas"));
}

void TestImpressosCaixa::emptyItemsList()
{
    FiltroPedidoItens todos;
    const PageReport r = relatorioItensPedidosCaixa(listaItensPedidosCaixa(fx->db(), todos), todos,
                                                    {QStringLiteral("MATRIZ"), QStringLiteral("ANA"), QDateTime::currentDateTime()});
    // An empty list still gives one page with its header; with no item rows, the count line falls
    // on row 7.
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(texto(r, 1, 1, 48), QStringLiteral("Relação de Produtos do Caixa"));
    QCOMPARE(texto(r, 1, 7, 1), QStringLiteral("Quantidade de Itens: 00000"));
}

TALISCAR_TEST(TestImpressosCaixa)
#include "tst_impressoscaixa.moc"
