/*
 * Tests the spreadsheet writer, the spreadsheet reader and the QR code image. Writer tests build a
 * workbook with Spreadsheet in a temporary folder, save it, reopen the file with Xlsx and check
 * the raw XML parts by substring, so attribute order and number formatting matter. Reader tests
 * read a fixture workbook from the source tree. Every expected failure arrives as a PrintError
 * whose Portuguese message is compared in full or by prefix.
 */
#include "QrImage.h"
#include "Spreadsheet.h"
#include "TestMain.h"
#include "Xlsx.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>


class TestSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    void writesValuesFormatsAndWidths();
    void blackIsAColour();
    void sheetNamesAreMended();
    void savesInTheWorkFolder();
    void unwritableFileIsReported();
    void readsCellText_data();
    void readsCellText();
    void unreadableWorkbookIsReported();
    void qrImage();
};

void TestSpreadsheet::writesValuesFormatsAndWidths()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("estoque.xlsx"));
    Spreadsheet planilha;
    planilha.setText(1, 1, QStringLiteral("CÓDIGO"));
    planilha.setText(1, 2, QStringLiteral("DESCRIÇÃO"));
    planilha.setText(2, 1, QStringLiteral("1001"));
    planilha.setText(2, 2, QStringLiteral("FILTRO DE ÓLEO"));
    planilha.setNumber(2, 3, 12.5);
    Spreadsheet::Style cabecalho;
    cabecalho.fontName = QStringLiteral("Verdana");
    cabecalho.fontSize = 10;
    cabecalho.bold = true;
    cabecalho.italic = true;
    cabecalho.fontColour = QColor(255, 255, 0);
    cabecalho.fill = QColor(0, 0, 128);
    // The arguments run first row, first column, last row, last column, 1-based, so this covers
    // the header row A1:C1.
    planilha.format(1, 1, 1, 3, cabecalho);
    Spreadsheet::Style direita;
    direita.align = Spreadsheet::Align::Right;
    planilha.format(1, 3, 1, 3, direita); // a later format adds to the earlier one
    Spreadsheet::Style bordas;
    bordas.border = QColor(Qt::black);
    // This range overlaps both earlier ones, so A1:B1, C1 and A2:C2 each end up with a different
    // combination of settings.
    planilha.format(1, 1, 2, 3, bordas);
    planilha.setColumnWidth(2, 60);
    planilha.addSheet(QStringLiteral("Resumo"));
    planilha.setText(1, 1, QStringLiteral("TOTAL"));
    planilha.save(arquivo);

    // parte returns one XML part of the saved package as text, and the checks below are plain
    // substring searches on it.
    const Xlsx xlsx(arquivo);
    const QString livro = xlsx.parte(QStringLiteral("xl/workbook.xml"));
    // The first sheet exists without any addSheet call and gets the default name.
    QVERIFY(livro.contains(QStringLiteral("name=\"Planilha1\"")));
    QVERIFY(livro.contains(QStringLiteral("name=\"Resumo\"")));
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    for (const char *t : {"CÓDIGO", "DESCRIÇÃO", "1001", "FILTRO DE ÓLEO", "TOTAL"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(folha.contains(QStringLiteral("<c r=\"C2\" s=\"")) && folha.contains(QStringLiteral("<v>12.5</v>")));
    // The requested width of 60 is written as 60.7109375, so this pins the writer's width
    // conversion, not the raw value.
    QVERIFY(folha.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"60.7109375\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>")));
    // Colours are written as opaque ARGB hex: (255,255,0) becomes FFFFFF00 and (0,0,128) becomes
    // FF000080.
    QVERIFY(estilos.contains(QStringLiteral("<color rgb=\"FFFFFF00\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<fgColor rgb=\"FF000080\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<left style=\"thin\">")));
    QVERIFY(estilos.contains(QStringLiteral("horizontal=\"right\"")));
    // The default style twice, then the header cells with and without the right
    // alignment and the bordered data cells: formats are shared, not one per cell.
    QCOMPARE(estilos.count(QStringLiteral("<xf numFmtId=\"0\" fontId=")), 2 + 3);
}

void TestSpreadsheet::blackIsAColour()
{
    // The writer reads 0 as "no colour": a black fill must not come out empty.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("preto.xlsx"));
    Spreadsheet planilha;
    planilha.setText(1, 1, QStringLiteral("TITULO"));
    Spreadsheet::Style preto;
    preto.fill = QColor(0, 0, 0);
    preto.fontColour = QColor(255, 255, 0);
    planilha.format(1, 1, 1, 1, preto);
    planilha.save(arquivo);
    const Xlsx xlsx(arquivo);
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<fgColor rgb=\"FF000000\"/>")));
    QVERIFY(estilos.contains(QStringLiteral("<color rgb=\"FFFFFF00\"/>")));
}

void TestSpreadsheet::sheetNamesAreMended()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("vendas.xlsx"));
    Spreadsheet planilha;
    const QString longo = QStringLiteral("Vendas por vendedor 01/2026 a 12/2026");
    // addSheet returns a zero-based index, 1 here because Planilha1 is 0. The following setText
    // lands in A1 of this new sheet, as sheet2.xml is expected to show.
    QCOMPARE(planilha.addSheet(longo), 1);
    planilha.setText(1, 1, QStringLiteral("NA SEGUNDA"));
    planilha.addSheet(longo);
    planilha.addSheet(QStringLiteral("planilha1"));
    planilha.addSheet(QStringLiteral("[Resumo]: *?"));
    planilha.setActiveSheet(1);
    planilha.setText(2, 1, QStringLiteral("TAMBÉM NA SEGUNDA"));
    // Five sheets exist, indices 0 to 4, so both 5 and -1 must throw rather than switch.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, planilha.setActiveSheet(5));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, planilha.setActiveSheet(-1));
    planilha.save(arquivo);

    const Xlsx xlsx(arquivo);
    const QString livro = xlsx.parte(QStringLiteral("xl/workbook.xml"));
    // Each '/' becomes '-' and the name is cut to 31 characters. The duplicate is cut further to
    // 27 so that " (2)" still fits in 31. "planilha1" clashes with "Planilha1" ignoring case. Each
    // of "[]:*?" becomes '-'.
    for (const char *nome : {"Planilha1", "Vendas por vendedor 01-2026 a 1", "Vendas por vendedor 01-2026 (2)",
                             "planilha1 (2)", "-Resumo-- --"})
        QVERIFY2(livro.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(nome))), qPrintable(livro));
    const QString segunda = xlsx.parte(QStringLiteral("xl/worksheets/sheet2.xml"));
    QVERIFY(segunda.contains(QStringLiteral("r=\"A1\"")) && segunda.contains(QStringLiteral("r=\"A2\"")));
}

void TestSpreadsheet::savesInTheWorkFolder()
{
    QTemporaryDir pasta;
    // TALISCAR_HOME points the settings lookup at the temporary folder.
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    // The temporary QSettings is destroyed at the end of the statement, which writes the ini file
    // before Spreadsheet reads it. The bkp subfolder does not exist yet.
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    Spreadsheet planilha;
    planilha.setText(1, 1, QStringLiteral("X"));
    const QString caminho = planilha.saveInWorkFolder(QStringLiteral("Estoque"));
    // Unset before the checks, because a failing QCOMPARE returns early and would leave the
    // variable set for later tests.
    qunsetenv("TALISCAR_HOME");
    // The file name gets ".xlsx" appended inside the configured work folder.
    QCOMPARE(caminho, pasta.filePath(QStringLiteral("bkp/Estoque.xlsx")));
    QVERIFY(QFileInfo(caminho).size() > 0);
}

void TestSpreadsheet::unwritableFileIsReported()
{
    Spreadsheet planilha;
    planilha.setText(1, 1, QStringLiteral("X"));
    try {
        // The directory does not exist, so writing must fail. Only the message prefix with the
        // quoted path is checked.
        planilha.save(QStringLiteral("/nao/existe/planilha.xlsx"));
        QFAIL("saved");
    } catch (const PrintError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível gravar a planilha \"/nao/existe/planilha.xlsx\"")),
                 qPrintable(e.message()));
    }
}

void TestSpreadsheet::readsCellText_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::newRow("heading") << 1 << 2 << "DESCRIÇÃO";
    QTest::newRow("text") << 2 << 2 << "FILTRO DE ÓLEO";
    // Rows and columns are 1-based like the writer's. A decimal value is read with a comma
    // separator, and a whole number is read without decimals.
    QTest::newRow("decimal with comma") << 2 << 3 << "12,5";
    QTest::newRow("whole number") << 3 << 3 << "89";
    QTest::newRow("empty cell") << 2 << 4 << "";
    // A row past the end of the sheet yields an empty string instead of an error.
    QTest::newRow("below the sheet") << 60 << 1 << "";
    QTest::newRow("column 5") << 3 << 5 << "UNO";
}

void TestSpreadsheet::readsCellText()
{
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    const SpreadsheetReader leitor(QStringLiteral(TALISCAR_SOURCE_DIR "/tests/printing/data/lista.xls"));
    QCOMPARE(leitor.text(linha, coluna), texto);
}

void TestSpreadsheet::unreadableWorkbookIsReported()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lista.xls"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("não é uma planilha");
    f.close();
    // A file with garbage bytes and a file that does not exist must both give exactly the same
    // message.
    for (const QString &caminho : {arquivo, pasta.filePath(QStringLiteral("falta.xls"))}) {
        try {
            SpreadsheetReader leitor(caminho);
            QFAIL("read");
        } catch (const PrintError &e) {
            QCOMPARE(e.message(), QStringLiteral("Não foi possível ler a planilha \"%1\".").arg(caminho));
        }
    }
}

void TestSpreadsheet::qrImage()
{
    // 46 bytes at level L need version 3: 29 modules, plus one module of quiet zone a side.
    const QImage imagem = qrCodeImage(QStringLiteral("http://200.1.2.3:9087/situacaooss?pedido=152\r\n"));
    // One pixel per module.
    QCOMPARE(imagem.size(), QSize(31, 31));
    const QRgb preto = qRgb(0, 0, 0);
    const QRgb branco = qRgb(255, 255, 255);
    for (int i = 0; i < 31; ++i) { // the quiet zone
        QCOMPARE(imagem.pixel(i, 0), branco);
        QCOMPARE(imagem.pixel(0, i), branco);
        QCOMPARE(imagem.pixel(30, i), branco);
        QCOMPARE(imagem.pixel(i, 30), branco);
    }
    // The finder pattern in the top-left corner: a dark ring, a light ring, a dark centre.
    QCOMPARE(imagem.pixel(1, 1), preto);
    // With the one-module quiet zone, the top-left finder's 7×7 modules span pixels 1 to 7, so
    // (1,1) and (7,7) are opposite corners of its dark ring. Its 3×3 centre spans pixels 3 to 5.
    QCOMPARE(imagem.pixel(7, 7), preto);
    QCOMPARE(imagem.pixel(2, 2), branco);
    QCOMPARE(imagem.pixel(4, 4), preto);
    QCOMPARE(imagem.pixel(8, 8), branco); // the separator
    // The top-right finder spans pixels 23 to 29 across, so (29,1) is its outer corner. The
    // bottom-left finder mirrors this down the side.
    QCOMPARE(imagem.pixel(29, 1), preto);  // top-right finder
    QCOMPARE(imagem.pixel(1, 29), preto);  // bottom-left finder
}

TALISCAR_TEST(TestSpreadsheet)
#include "tst_spreadsheet.moc"
