/*
 * Tests the order query. consultaPedidos filters orders by date range, client type and name;
 * comandaPedido builds receipt lines checked against a golden text; relatorioConsultaPedidos
 * builds a paged list; TfrmConsultaPedidos ties them together. init rebuilds the same data before
 * every test: two clients of different types and five orders. Of these, only 1 and 2 should
 * appear; 3, 4 and 5 each differ from 1 in one field (zero value, Estatistica N, a date 40 days
 * earlier). Each check below leans on the numbers seeded there.
 */
#include "Campos.h"
#include "ConsultaPedidos.h"
#include "DbFixture.h"
#include "ImpressaoDouble.h"
#include "Dourado.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UPesquisaPedidos.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

// The order search, the order receipt and the page list of orders.
class TestConsultaPedidos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void search_data();
    void search();
    void receipt();
    void pageList();
    void windowPrintsTheReceiptAndTheList();

private:
    std::unique_ptr<DbFixture> fx;
    Row empresa;
};

void TestConsultaPedidos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Points the shared database at the fixture, so code reaching it through setBancoDados, such
    // as the window, reads the test data.
    setBancoDados(&fx->db());
}

void TestConsultaPedidos::init()
{
    // Registered before each test so the window test can read back what was printed through
    // ImpressaoDouble::impressos.
    ImpressaoDouble::registra();
    fx->clear();
    // The session is reset so nothing from an earlier test leaks into this one; the user is named
    // ANA.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("ANA");
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1},
                                              {"FANTASIA", "AUTO PECAS MODELO"},
                                              {"ENDERECO", "RUA DAS FLORES"},
                                              {"numero", "100"},
                                              {"CIDADE", "RECIFE"},
                                              {"UF", "PE"},
                                              {"telefone", "(81) 3333-4444"}});
    empresa = fx->db().row(QStringLiteral("SELECT * FROM cadempresa")).value();
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40},
                                              {"cliente", "MARIA O'HARA"},
                                              {"tipovenda", "T"},
                                              {"cpf", "123.456.789-09"},
                                              {"endereco", "RUA A"},
                                              {"numero", "10"},
                                              {"bairro", "CENTRO"},
                                              {"cidade", "RECIFE"},
                                              {"uf", "PE"},
                                              {"Tel1", "(81) 99999-0000"},
                                              {"Tel2", "0"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSE ATACADO"}, {"tipovenda", "A"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 7}, {"nome", "CARLOS"}});
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 1}, {"Descricao", "A VISTA"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}});
    fx->insert(
        QStringLiteral("cadprod"),
        {{"codprod", 10}, {"descricao", "PASTILHA DE FREIO"}, {"und", "JG"}, {"revenda", "S"}, {"referencia", "PF-1"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 11}, {"descricao", "MAO DE OBRA"}, {"und", "SV"}, {"revenda", "N"}});
    const QDate dia(2025, 3, 10);
    // Two 47-column lines plus "LIGAR." make 100 characters. The second line begins with three
    // blanks, which the receipt must drop along with its padding.
    const QString obs = QStringLiteral("CLIENTE PEDIU REVISAO COMPLETA DOS FREIOS").leftJustified(47) +
                        QStringLiteral("   SUSPENSAO DIANTEIRA ANTES DA VIAGEM").leftJustified(47) +
                        QStringLiteral("LIGAR.");
    QCOMPARE(obs.size(), 100);
    fx->insert(QStringLiteral("pedido"), {{"numped", 1},
                                          {"codcli", 40},
                                          {"dtpedido", dia},
                                          {"vlliquido", 175},
                                          {"Estatistica", "S"},
                                          {"codfunc", 7},
                                          {"CodForma", 1},
                                          {"CodMoeda", 1},
                                          {"placa", "ABC1D23"},
                                          {"marca", "FIAT"},
                                          {"modelo", "UNO"},
                                          {"ano", "2010"},
                                          {"cor", "PRATA"},
                                          {"kilometragem", "120000"},
                                          {"obs1", obs}});
    // A good at a discount, a service without list price, and an item whose attendant is gone.
    fx->insert(
        QStringLiteral("pedidoitens"),
        {{"numped", 1}, {"codprod", 10}, {"qt", 1}, {"ptabela", 100}, {"punit", 90}, {"vlliq", 90}, {"codfunc", 7}});
    fx->insert(
        QStringLiteral("pedidoitens"),
        {{"numped", 1}, {"codprod", 11}, {"qt", 2}, {"ptabela", 0}, {"punit", 40}, {"vlliq", 80}, {"codfunc", 7}});
    fx->insert(
        QStringLiteral("pedidoitens"),
        {{"numped", 1}, {"codprod", 10}, {"qt", 1}, {"ptabela", 10}, {"punit", 10}, {"vlliq", 10}, {"codfunc", 99}});
    // Order 2, for the wholesale client, is worth 30; with order 1's 175 it makes the list's grand
    // total of 205,00.
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 2}, {"codcli", 41}, {"dtpedido", dia}, {"vlliquido", 30}, {"Estatistica", "S"}});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 3}, {"codcli", 40}, {"dtpedido", dia}, {"vlliquido", 0}, {"Estatistica", "S"}});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 4}, {"codcli", 40}, {"dtpedido", dia}, {"vlliquido", 5}, {"Estatistica", "N"}});
    fx->insert(QStringLiteral("pedido"),
               {{"numped", 5}, {"codcli", 40}, {"dtpedido", dia.addDays(-40)}, {"vlliquido", 5}, {"Estatistica", "S"}});
}

void TestConsultaPedidos::search_data()
{
    // pedidos holds the expected order numbers, space-separated and in result order; empty means
    // no rows.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("pedidos");
    QTest::newRow("every type, no name") << ""
                                         << ""
                                         << "1 2";
    QTest::newRow("blanks filter nothing") << ""
                                           << "   "
                                           << "1 2";
    QTest::newRow("wholesale") << "A"
                               << ""
                               << "2";
    QTest::newRow("part of the name with a quote") << ""
                                                   << "O'H"
                                                   << "1";
    // Matching nothing shows that "_" is searched as a plain character, not as a LIKE wildcard.
    QTest::newRow("a wildcard is a letter") << ""
                                            << "_"
                                            << "";
    // Quotes of both kinds in a long name must neither break the query nor match anything.
    QTest::newRow("200 characters with quotes")
        << "T" << QString(100, QLatin1Char('\'')) + QString(100, QLatin1Char('"')) << "";
}

void TestConsultaPedidos::search()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, pedidos);
    // All of March, so order 5, 40 days before the 10th, falls outside.
    const Tabela t = consultaPedidos(fx->db(), QDate(2025, 3, 1), QDate(2025, 3, 31), tipo, nome);
    QStringList n;
    for (int i = 0; i < t.tamanho(); ++i)
        n << t.valor(i, QStringLiteral("numped")).toString();
    QCOMPARE(n.join(QLatin1Char(' ')), pedidos);
}

void TestConsultaPedidos::receipt()
{
    // A fixed print time keeps the receipt text comparable with the golden file.
    const QStringList linhas =
        comandaPedido(fx->db(), 1, empresa, QStringLiteral("ANA"), QDateTime(QDate(2025, 3, 15), QTime(14, 5, 9)));
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/sales/golden/comanda_pedido.txt"), texto));
    // The rules the golden text shows, named.
    const QString linhaValor = QStringLiteral("  1 x       100,00     10,00%    90,00     90,00");
    QVERIFY(linhas.contains(linhaValor));
    QCOMPARE(linhaValor.size(), 48);
    // With a list price of 0 the service shows its unit price in the list column and leaves the
    // percent blank.
    QVERIFY(linhas.contains(QStringLiteral("  2 x        40,00               40,00     80,00")));
    QVERIFY(linhas.contains(QStringLiteral("000010 JG  PASTILHA DE FREIO")));
    // The item whose attendant code 99 has no cadfunc row still prints.
    QCOMPARE(linhas.count(QStringLiteral("000010 JG  PASTILHA DE FREIO")), 2); // the item without an attendant too
    const int obs = linhas.indexOf(QStringLiteral("OBSERVAÇÃO:"));
    // The observation keeps its first 47-column line padded, prints the next two trimmed and ends
    // with a rule of 47 dashes.
    QCOMPARE(linhas.mid(obs + 1, 4),
             (QStringList{QStringLiteral("CLIENTE PEDIU REVISAO COMPLETA DOS FREIOS").leftJustified(47),
                          QStringLiteral("SUSPENSAO DIANTEIRA ANTES DA VIAGEM"), QStringLiteral("LIGAR."),
                          QString(47, QLatin1Char('-'))}));
    // Line values 180 minus the order's 175 show as a negative discount on the receipt.
    QVERIFY(linhas.contains(QStringLiteral("VALOR DESCONTO............................-5,00")));
    QVERIFY(linhas.contains(QStringLiteral("PEDIDO.......: 0001")));
    QVERIFY(linhas.contains(QStringLiteral("CPF: 123.456.789-09")));
    // Client type T is printed as TAXISTA.
    QVERIFY(linhas.contains(QStringLiteral("TIPO DE VENDA: TAXISTA")));
}

void TestConsultaPedidos::pageList()
{
    // Order 2 has 90 items: its list runs past line 88 onto a second page.
    for (int i = 0; i < 90; ++i)
        fx->insert(QStringLiteral("pedidoitens"),
                   {{"numped", 2}, {"codprod", 11}, {"qt", 1}, {"ptabela", 1}, {"punit", 1}, {"vlliq", 1}});
    const Tabela pedidos = consultaPedidos(fx->db(), QDate(2025, 3, 1), QDate(2025, 3, 31), QString(), QString());
    // The filter label and the two dates are what the list's heading receives.
    const PageReport r =
        relatorioConsultaPedidos(fx->db(), pedidos, {QStringLiteral("<< TODOS >>"), "01/03/2025", "31/03/2025"});
    QCOMPARE(r.pageCount(), 2);
    // True only when one text sits at exactly that page and row with exactly that content.
    const auto em = [&r](int pagina, int linha, const QString &texto) {
        for (const PageReport::Text &t : r.texts())
            if (t.page == pagina && t.row == linha && t.text == texto)
                return true;
        return false;
    };
    // Order 1: header at 6, items' titles at 8, three items at 9 to 11, totals at 12.
    QVERIFY(em(1, 6, QStringLiteral("MARIA O'HARA")));
    QVERIFY(em(1, 11, QStringLiteral("PASTILHA DE FREIO")));
    // Totals are right-justified to 16 columns and padded with dots.
    QVERIFY(em(1, 12, QStringLiteral("180,00").rightJustified(16, QLatin1Char('.'))));
    QVERIFY(em(1, 12, QStringLiteral("5,00").rightJustified(16, QLatin1Char('.')))); // the discount shows positive here
    QVERIFY(em(1, 12, QStringLiteral("175,00").rightJustified(16, QLatin1Char('.'))));
    // Order 2 starts at 14; its items from 17; the 72nd is on row 88, the 73rd opens page 2.
    QVERIFY(em(1, 14, QStringLiteral("JOSE ATACADO")));
    QVERIFY(em(2, 1, QStringLiteral("RELAÇAO DE PEDIDO POR TIPO DE CLIENTE")));
    int naPagina2 = 0;
    for (const PageReport::Text &t : r.texts())
        naPagina2 += t.page == 2 && t.text == QStringLiteral("MAO DE OBRA");
    // Items start on row 17, so the 72nd lands on 17 + 71 = 88; the remaining 18 move to page 2.
    QCOMPARE(naPagina2, 90 - 72);
    QVERIFY(em(2, 6, QStringLiteral("MAO DE OBRA")));
    // After the 18 items from row 6, the grand total row lands at 6 + 18 + 3 = 27.
    QVERIFY(em(2, 6 + 18 + 3, QStringLiteral("TOTAL:")));
    QVERIFY(em(2, 6 + 18 + 3, QStringLiteral("205,00")));
    // Only exercises PDF output; the file written to the temp folder is not checked.
    ReportOutput::writePdf(r, QDir::temp().filePath(QStringLiteral("relatorio_pedidos.pdf")));
}

void TestConsultaPedidos::windowPrintsTheReceiptAndTheList()
{
    PromptsDouble p;
    QList<int> paginas;
    // Collects the page count of each list the window shows instead of opening a viewer.
    setVisualizadorRelatorio([&paginas](const PageReport &r) { paginas << r.pageCount(); });
    TfrmConsultaPedidos w;
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    w.btnPesquisarClick();
    // Same range as search with no filter, so the same two orders, 1 and 2.
    QCOMPARE(w.qryEst->rowCount(), 2);
    fotografa(w, QStringLiteral("TfrmConsultaPedidos"));
    w.DBGrid1->setCurrentIndex(w.qryEst->index(0, 0));
    // A double click prints the current row's receipt through the registered print double.
    w.DBGrid1DblClick();
    QCOMPARE(ImpressaoDouble::impressos().size(), 1);
    QVERIFY(ImpressaoDouble::impressos().at(0).texto.contains(QStringLiteral("COMANDA SIMPLES CONFERENCIA")));
    w.btnImprimirClick();
    // Without the extra items of pageList, the two orders fit on one page.
    QCOMPARE(paginas, QList<int>{1});
    w.Edit1->setText(QStringLiteral("NINGUEM"));
    // A name matching no client leaves the list empty, so the viewer is not called again.
    w.btnImprimirClick(); // an empty list prints nothing
    QCOMPARE(paginas.size(), 1);
    // Cleared because the callback captures the local paginas, which dies when this test ends.
    setVisualizadorRelatorio({});
}

TALISCAR_TEST(TestConsultaPedidos)
#include "tst_consultapedidos.moc"
