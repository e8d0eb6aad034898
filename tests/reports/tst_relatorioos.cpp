/*
 * Tests the service-order report and the orders-by-customer-or-plate window against a database
 * fixture that LojaRelatorios fills. init reseeds the shop and adjusts customers 1 and 2. It also
 * resets the session and installs hooks: each viewed PageReport is appended to vistos and each
 * opened spreadsheet path to abertas, and cleanup removes those hooks and the home variable. Tests
 * query through the free functions ordensDeServico, ordensPorClienteOuPlaca and itensDaOrdem, and
 * through the windows TfrmRelatorioDeOS and TfrmAnClienteXPlaca. They then read the captured
 * report texts, or unpack the .xlsx parts to check cell types, values and number formats.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "LojaRelatorios.h"
#include "PromptsDouble.h"
#include "RelatorioOS.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAnClienteXPlaca.h"
#include "URelatorioDeOS.h"
#include "Visualizacao.h"
#include "Xlsx.h"

#include "Campos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The service-order report and the orders by customer or plate, with their listing and
// spreadsheets.
class TestRelatorioOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void serviceOrdersOfThePeriod();
    void orderListingAndEmptyList();
    void controlsComeBackOnEveryPath();
    void orderSpreadsheet();
    void ordersByCustomerOrPlate();
    void itemsWithTheirSalespeople();
    void plateWindowAndSpreadsheet();

private:
    // Service orders of customer 1 (JOSE, a person) and 2 (MARIA, a company).
    void ordensDeMarco();
    // Created once per run in initTestCase; loja and the global database setting both point into
    // it, so it must outlive every test.
    std::unique_ptr<DbFixture> fx;
    LojaRelatorios loja;
    // Filled by the report viewer hook set in init and cleared before each test, so a test sees
    // only its own prints.
    QList<PageReport> vistos;
    // Paths handed to the spreadsheet opener hook, one per export.
    QStringList abertas;
    // A fresh temporary home for each test; replacing it in init destroys the previous one, which
    // removes its directory.
    std::unique_ptr<QTemporaryDir> pasta;
};

void TestRelatorioOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestRelatorioOS::init()
{
    loja.preenche();
    // Customer 2 gets a formatted company tax number, email, birth date and a 14-character phone.
    // Customer 1 gets the malformed tax number '123' and a 15-character phone. The listing and
    // query tests depend on these values.
    fx->db().exec(QStringLiteral("UPDATE cadcliente SET cnpj = '12.345.678/0001-95', email = 'maria@x.com', sexo = 'F',"
                                 " dtnascimento = '1980-05-25', tel1 = '(11) 5555-0000' WHERE codcli = 2"));
    fx->db().exec(
        QStringLiteral("UPDATE cadcliente SET cnpj = '123', tel1 = '(11) 99999-0000', sexo = 'M' WHERE codcli = 1"));
    // A fresh session for each test, so a branch or user set by an earlier test does not carry
    // over; the printed header expects this user name.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    vistos.clear();
    abertas.clear();
    // Reports go into vistos instead of a viewer, and spreadsheets are recorded instead of opened,
    // so tests can inspect both.
    setVisualizadorRelatorio([this](const PageReport &r) { vistos.append(r); });
    setAbridorPlanilha([this](const QString &c) { abertas << c; });
    pasta = std::make_unique<QTemporaryDir>();
    // Points the home variable at the temporary folder and writes an ini there whose
    // working-folder key sends exports to its 'bkp' subfolder.
    qputenv("TALISCAR_HOME", pasta->path().toLocal8Bit());
    QSettings(pasta->filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta->filePath(QStringLiteral("bkp")));
}

void TestRelatorioOS::cleanup()
{
    // The hooks capture this; clearing them stops later code from writing into this test's lists.
    setVisualizadorRelatorio({});
    setAbridorPlanilha({});
    qunsetenv("TALISCAR_HOME");
}

void TestRelatorioOS::ordensDeMarco()
{
    // Four orders in March 2025 and one in April. The 10th (customer 1, 12345 km) and the 20th
    // (customer 2) are invoiced service orders. The 15th is a plain sale, the 12th is a service
    // order with a null invoicing date, and 1 April lies outside the month, so only the 10th and
    // 20th match a March query.
    loja.pedido(QDate(2025, 3, 10), {{"tipoos", "S"}, {"kilometragem", 12345}, {"placa", "ABC1D23"}});
    loja.pedido(QDate(2025, 3, 20),
                {{"tipoos", "S"}, {"codcli", 2}, {"placa", "XYZ9A88"}, {"modelo", "HILUX SRV 4X4 DIESEL AUT"}});
    loja.pedido(QDate(2025, 3, 15)); // a sale, not a service order
    loja.pedido(QDate(2025, 3, 12), {{"tipoos", "S"}, {"dtfatura", QVariant(QMetaType(QMetaType::QDate))}});
    loja.pedido(QDate(2025, 4, 1), {{"tipoos", "S"}});
}

void TestRelatorioOS::serviceOrdersOfThePeriod()
{
    ordensDeMarco();
    // Of the five orders only the two invoiced March service orders fall in 1–31 March, hence size
    // 2.
    const Tabela t = ordensDeServico(fx->db(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    QCOMPARE(t.tamanho(), 2);
    // Latest invoicing first; the company's tax number only when it is a formatted one.
    QCOMPARE(t.valor(0, QStringLiteral("dtfatura")).toDate(), QDate(2025, 3, 20));
    QCOMPARE(t.valor(0, QStringLiteral("cpfcnpj")).toString(), QStringLiteral("12.345.678/0001-95"));
    // Row 1 is customer 1, whose tax number '123' is not formatted, so the individual's document
    // is shown instead.
    QCOMPARE(t.valor(1, QStringLiteral("cpfcnpj")).toString(), QStringLiteral("111.222.333-96"));
    QCOMPARE(t.valor(1, QStringLiteral("moeda")).toString(), QStringLiteral("DINHEIRO"));
}

void TestRelatorioOS::orderListingAndEmptyList()
{
    ordensDeMarco();
    TfrmRelatorioDeOS w;
    // The default start is 30 days back from today, while the fixture orders are dated 2025.
    QCOMPARE(w.dt1->data(), QDate::currentDate().addDays(-30));
    // Nothing in the default period: no listing.
    w.btnImprimirClick();
    QVERIFY(vistos.isEmpty());
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    w.btnImprimirClick();
    // One print call produces exactly one captured report.
    QCOMPARE(vistos.size(), 1);
    const PageReport &r = vistos.first();
    QCOMPARE(r.setup().title, QStringLiteral("Relatório de OS"));
    // Page 1, rows 1 to 3 carry the header: title, printing time, user and page count.
    QCOMPARE(textosDaLinha(r, 1, 1).first(), QStringLiteral("RELATÓRIO DE \"OS\""));
    QVERIFY(textosDaLinha(r, 1, 1).contains(QStringLiteral("IMPRESSO POR: GERENTE")));
    QVERIFY(textosDaLinha(r, 1, 3).contains(QStringLiteral("PÁGINA: 1 de 1")));
    QVERIFY(textosDaLinha(r, 1, 2).first().startsWith(QStringLiteral("IMPRESSO EM: ")));
    // Row 6 is customer 2's order of 20 March and row 7 customer 1's, matching the
    // latest-invoicing-first order; index 1 is the date, 4 the phone, 6 the birth date, 8 the KM
    // and the last the model.
    const QStringList maria = textosDaLinha(r, 1, 6);
    QCOMPARE(maria.at(1), QStringLiteral("20/03/2025"));
    QCOMPARE(maria.at(6), QStringLiteral("25/05/1980"));
    // The model is cut to 20 characters: 'HILUX SRV 4X4 DIESEL AUT' prints as 'HILUX SRV 4X4
    // DIESEL'.
    QCOMPARE(maria.last(), QStringLiteral("HILUX SRV 4X4 DIESEL"));
    // JOSE has no birth date: the place stays empty.
    const QStringList jose = textosDaLinha(r, 1, 7);
    QCOMPARE(jose.at(6), QString());
    // KM is right-aligned in 10 characters: 12345 gets five leading spaces.
    QCOMPARE(jose.at(8), QStringLiteral("     12345"));
    // A phone of 15 characters is printed whole, and no text of a line runs into the next one.
    QCOMPARE(maria.at(4), QStringLiteral("(11) 5555-0000"));
    QCOMPARE(jose.at(4), QStringLiteral("(11) 99999-0000"));
    // Each text's inked span excludes its padding spaces, so on rows 4 to 7 padding may overlap
    // but letters may not.
    for (int linha = 4; linha <= 7; ++linha) {
        QList<std::pair<double, double>> tinta; // where each text's first and last letters lie
        for (const PageReport::Text &t : r.texts()) {
            if (t.page != 1 || t.row != linha || t.text.trimmed().isEmpty())
                continue;
            // Treats letters as equal width: width 50 over 10 characters gives 5 per letter.
            const double letra = t.width / t.text.size();
            // Leading and trailing space counts, found by stripping them and comparing lengths.
            const qsizetype antes =
                t.text.size() - QString(t.text).remove(QRegularExpression(QStringLiteral("^ +"))).size();
            const qsizetype depois =
                t.text.size() - QString(t.text).remove(QRegularExpression(QStringLiteral(" +$"))).size();
            // For column 100, width 50, 10 characters, 2 leading and 1 trailing space: start 100 +
            // 2×5 = 110, end 100 + 50 − 1×5 = 145.
            tinta.append({t.column + antes * letra, t.column + t.width - depois * letra});
        }
        // Sorted by start, each span must end at or before the next one begins.
        std::sort(tinta.begin(), tinta.end());
        for (int i = 1; i < tinta.size(); ++i)
            QVERIFY2(tinta.at(i - 1).second <= tinta.at(i).first, qPrintable(QStringLiteral("linha %1").arg(linha)));
    }
    // Row 8 holds only a rule of 96 dashes.
    QCOMPARE(textosDaLinha(r, 1, 8), QStringList{QString(96, QLatin1Char('-'))});
    w.show();
    fotografa(w, QStringLiteral("relatorio-os"));
    // A PDF copy is written only when the screens variable names a folder.
    if (const QString telas = qEnvironmentVariable("TALISCAR_TELAS"); !telas.isEmpty())
        ReportOutput::writePdf(r, QDir(telas).filePath(QStringLiteral("relatorio-os.pdf")));
}

void TestRelatorioOS::controlsComeBackOnEveryPath()
{
    TfrmRelatorioDeOS w;
    // Messages go to prompts instead of a dialog, so the warning text can be read back.
    PromptsDouble prompts;
    // 31 February does not exist, so printing stops with the period warning.
    w.dt1->setText(QStringLiteral("31/02/2025"));
    w.btnImprimirClick();
    QCOMPARE(prompts.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    w.dt1->setText(QStringLiteral("01/03/2025"));
    // A database failure half-way through.
    {
        // The injector makes a command fail during the search, which throws DbError; disparou
        // confirms the injected failure actually fired.
        InjetorFalhas falha(fx->db());
        falha.falhaNo(1);
        QVERIFY_THROWS_EXCEPTION(DbError, w.btnPesquisarClick());
        QVERIFY(falha.disparou());
    }
    // Whether the action ends in a warning or an exception, every button and both date fields must
    // be enabled again.
    for (QWidget *c :
         std::initializer_list<QWidget *>{w.btnSair, w.btnPesquisar, w.btnExcel, w.btnImprimir, w.dt1, w.dt2})
        QVERIFY(c->isEnabled());
}

void TestRelatorioOS::orderSpreadsheet()
{
    ordensDeMarco();
    TfrmRelatorioDeOS w;
    w.dt1->setText(QStringLiteral("01/03/2025"));
    w.dt2->setText(QStringLiteral("31/03/2025"));
    // The export below is built after this search of March succeeds.
    QVERIFY(w.btnPesquisarClick());
    w.btnExcelClick();
    // The opener hook receives the .xlsx path instead of launching an application.
    QCOMPARE(abertas.size(), 1);
    QVERIFY(abertas.first().endsWith(QStringLiteral(".xlsx")));
    const Xlsx xlsx(abertas.first());
    // Text cells are stored in the shared-strings part, so headings and text values are looked up
    // there.
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    for (const char *t : {"Nº O.S.", "Data Fechamento da O.S.", "WhatsApp Cliente", "Modelo", "MARIA", "maria@x.com",
                          "XYZ9A88", "(11) 5555-0000", "12.345.678/0001-95"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    // A heading row from A1 to K1, then data rows 2 and 3; no A4 shows that only the two March
    // service orders were exported.
    for (const char *c : {"A1", "K1", "A2", "K3"})
        QVERIFY2(folha.contains(QStringLiteral("<c r=\"%1\"").arg(QLatin1String(c))), c);
    QVERIFY(!folha.contains(QStringLiteral("<c r=\"A4\"")));
    // Order numbers and KM are numbers, dates are dates (the spreadsheet's day numbers), so they
    // add up and sort; the tax number, phone and plate stay text.
    const qint64 numped = fx->db().scalar(QStringLiteral("SELECT numped FROM pedido WHERE codcli = 2")).toLongLong();
    // Spreadsheet dates count days from 30/12/1899: 1 January 1900 is day 2.
    const auto dia = [](const QDate &d) { return QString::number(QDate(1899, 12, 30).daysTo(d)); };
    struct Esperada {
        const char *celula, *tipo;
        QString valor;
        const char *formato;
    };
    // Row 2 is customer 2's order and row 3 customer 1's. Type 'n' is numeric, 's' shared text,
    // and an empty type means the cell has no value.
    const Esperada celulas[] = {{"A2", "n", QString::number(numped), "0"},
                                {"B2", "n", dia(QDate(2025, 3, 20)), "dd/mm/yyyy"},
                                {"H2", "n", dia(QDate(1980, 5, 25)), "dd/mm/yyyy"},
                                {"J3", "n", QStringLiteral("12345"), "0"},
                                {"C2", "s", QString(), "General"},
                                {"E2", "s", QString(), "General"},
                                {"A1", "s", QString(), "General"},
                                // JOSE has no birth date: no value, not 30/12/1899.
                                {"H3", "", QString(), "General"}};
    for (const Esperada &e : celulas) {
        const CelulaXlsx c = xlsx.celula(QLatin1String(e.celula));
        QVERIFY2(c.tipo == QLatin1String(e.tipo), e.celula);
        // An empty expected value skips the value check, leaving type and format.
        QVERIFY2(e.valor.isEmpty() || c.valor == e.valor, e.celula);
        QVERIFY2(c.formato == QLatin1String(e.formato),
                 qPrintable(QLatin1String(e.celula) + QLatin1Char(' ') + c.formato));
    }
    // Fixed column width, font, colours and right alignment of the exported sheet.
    QVERIFY(folha.contains(QStringLiteral("<col min=\"4\" max=\"4\" width=\"42.7109375\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<color rgb=\"FFFFFF00\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<fgColor rgb=\"FF000000\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("horizontal=\"right\"")));
}

void TestRelatorioOS::ordersByCustomerOrPlate()
{
    const QDate d(2025, 3, 10);
    loja.pedido(d);
    loja.pedido(d.addDays(1), {{"placa", "ZZABC99"}, {"codfunc", LojaRelatorios::Bruno}});
    // Salesperson 77 is not registered, yet the order still appears in the unfiltered search.
    loja.pedido(d, {{"codcli", 2}, {"placa", "QWE1234"}, {"codfunc", 77}});
    // These four other order types, the cancelled order, the one kept out of statistics and the
    // April order match none of the searches below.
    for (const char *tipo : {"T", "B", "O", "X"})
        loja.pedido(d, {{"tipopedido", tipo}, {"placa", "ABC0000"}});
    loja.pedido(d, {{"dtcancel", d}, {"placa", "ABC0001"}});
    loja.pedido(d, {{"Estatistica", "N"}, {"placa", "ABC0002"}});
    loja.pedido(QDate(2025, 4, 1), {{"placa", "ABC0003"}});
    // One set of orders, every search over it.
    struct Caso {
        const char *nome;
        bool porPlaca;
        QString texto;
        qint64 codfunc;
        QStringList placas;
    };
    // 'ABC' also finds ZZABC99, so the plate text matches anywhere. 'ARI' matches inside customer
    // 2's name. '%' and a quote are taken literally and match nothing, and 300 characters match
    // nothing without error.
    const Caso casos[] = {
        {"todos", false, QString(), 0, {"ABC1D23", "ZZABC99", "QWE1234"}},
        {"placa ABC em qualquer lugar", true, QStringLiteral("ABC"), 0, {"ABC1D23", "ZZABC99"}},
        {"cliente", false, QStringLiteral("ARI"), 0, {"QWE1234"}},
        {"vendedor", false, QString(), LojaRelatorios::Bruno, {"ZZABC99"}},
        {"por cento literal", false, QStringLiteral("%"), 0, {}},
        {"aspas literais", false, QStringLiteral("D'A"), 0, {}},
        {"300 caracteres", true, QString(300, QLatin1Char('A')), 0, {}},
    };
    for (const Caso &c : casos) {
        // The filter carries start, end, whether the text is a plate, the text and a salesperson
        // code, where 0 selects any salesperson.
        const Tabela t =
            ordensPorClienteOuPlaca(fx->db(), {QDate(2025, 3, 1), QDate(2025, 3, 31), c.porPlaca, c.texto, c.codfunc});
        QStringList achadas;
        for (int i = 0; i < t.tamanho(); ++i)
            achadas << t.valor(i, QStringLiteral("placa")).toString();
        // Comparing whole lists checks both the plates found and their order.
        QVERIFY2(achadas == c.placas, c.nome);
    }
}

void TestRelatorioOS::itemsWithTheirSalespeople()
{
    const qint64 p = loja.pedido(QDate(2025, 3, 10));
    // Each item has a primary salesperson and a second one in codfunc2. The good reports its
    // primary (Ana), the service its second (Bruno), although Ana is primary on both.
    loja.item(p, LojaRelatorios::Mercadoria, LojaRelatorios::Ana, 100, {{"codfunc2", LojaRelatorios::Caio}});
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 50, {{"codfunc2", LojaRelatorios::Bruno}});
    const Tabela t = itensDaOrdem(fx->db(), p);
    QCOMPARE(t.tamanho(), 2);
    // Keyed by description, so the check does not depend on row order.
    QMap<QString, QString> nomes;
    for (int i = 0; i < 2; ++i)
        nomes.insert(t.valor(i, QStringLiteral("descricao")).toString(), t.valor(i, QStringLiteral("nome")).toString());
    QCOMPARE(nomes.value(QStringLiteral("PNEU")), QStringLiteral("ANA"));
    QCOMPARE(nomes.value(QStringLiteral("ALINHAMENTO")), QStringLiteral("BRUNO"));
}

void TestRelatorioOS::plateWindowAndSpreadsheet()
{
    const QDate hoje = QDate::currentDate();
    // Dated today so the window's default period, starting on the 1st of this month, includes both
    // orders.
    const qint64 p = loja.pedido(hoje, {{"vlliquido", 1234.5}});
    loja.item(p, LojaRelatorios::Servico, LojaRelatorios::Ana, 50, {{"codfunc2", LojaRelatorios::Bruno}});
    loja.pedido(hoje, {{"codcli", 2}, {"placa", "XYZ9A88"}});
    TfrmAnClienteXPlaca w;
    QCOMPARE(w.dt1->data(), QDate(hoje.year(), hoje.month(), 1));
    QCOMPARE(w.DBLookupComboBox1->itemText(0), QStringLiteral(" << TODOS >>"));
    QCOMPARE(w.DBLookupComboBox1->count(), 3); // TODOS, ANA, BRUNO
    QCOMPARE(w.qryLista->rowCount(), 2);
    // The first order is current and its items are shown.
    QCOMPARE(w.qryItens->rowCount(), 1);
    QCOMPARE(w.qryItens->valor(0, QStringLiteral("nome")).toString(), QStringLiteral("BRUNO"));
    // With the second search mode, typed letters come out uppercase and Return runs the search,
    // leaving only the XYZ9A88 order, which has no items.
    w.ComboBox1->setCurrentIndex(1);
    QTest::keyClicks(w.edtPesq, QStringLiteral("xyz"));
    QCOMPARE(w.edtPesq->text(), QStringLiteral("XYZ"));
    QTest::keyClick(w.edtPesq, Qt::Key_Return);
    QCOMPARE(w.qryLista->rowCount(), 1);
    QCOMPARE(w.qryItens->rowCount(), 0);
    w.show();
    fotografa(w, QStringLiteral("cliente-x-placa"));
    // With the search text cleared, the export holds both orders in rows 2 and 3.
    w.edtPesq->clear();
    w.btnExcelClick();
    QCOMPARE(abertas.size(), 1);
    const Xlsx xlsx(abertas.first());
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    for (const char *t : {"DATA", "PEDIDO", "VENDEDOR", "FAB.", "JOSE DA SILVA", "ANA"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    // VALOR is a number a SUM adds up, with its two places; the day a date; codes and the
    // year whole numbers; names text.
    const CelulaXlsx valor = xlsx.celula(QStringLiteral("L2"));
    QCOMPARE(valor.tipo + QLatin1Char(' ') + valor.valor + QLatin1Char(' ') + valor.formato,
             QStringLiteral("n 1234.5 #,##0.00"));
    const CelulaXlsx data = xlsx.celula(QStringLiteral("A2"));
    QCOMPARE(data.tipo + QLatin1Char(' ') + data.valor + QLatin1Char(' ') + data.formato,
             QStringLiteral("n %1 dd/mm/yyyy").arg(QDate(1899, 12, 30).daysTo(hoje)));
    // These columns hold whole numbers with format '0'.
    for (const char *c : {"B2", "C2", "J2", "M2"}) {
        const CelulaXlsx n = xlsx.celula(QLatin1String(c));
        QVERIFY2(n.tipo == QLatin1String("n") && n.formato == QLatin1String("0"), c);
    }
    QCOMPARE(xlsx.celula(QStringLiteral("C2")).valor, QStringLiteral("1"));
    QCOMPARE(xlsx.celula(QStringLiteral("D2")).tipo, QStringLiteral("s"));
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const char *c : {"A1", "N1", "A2", "L2", "A3"})
        QVERIFY2(folha.contains(QStringLiteral("<c r=\"%1\"").arg(QLatin1String(c))), c);
    QVERIFY(folha.contains(QStringLiteral("<col min=\"14\" max=\"14\" width=\"45.7109375\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Tahoma\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<i/>")));
    QVERIFY(estilos.contains(QStringLiteral("<fgColor rgb=\"FF000080\"/>")));
    // After the export the first order's items are back.
    QCOMPARE(w.qryItens->rowCount(), 1);
}

// Registers the class with the shared test main; the moc include supplies the slots' meta-object
// code.
TALISCAR_TEST(TestRelatorioOS)
#include "tst_relatorioos.moc"
