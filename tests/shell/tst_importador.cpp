/*
 * Tests how products are imported from a price-list spreadsheet into cadprod, both through
 * importaProdutos and through the TfrmImportador window. TALISCAR_HOME points at a temporary
 * directory whose taliscar.ini names the spreadsheet to read; apontaPlanilha writes that setting.
 * init empties the tables and pins the clock, so the registration date of each product is known in
 * advance. Each test writes its own spreadsheet with escreveXls before importing it.
 */
#include "ConversionError.h"
#include "DbFixture.h"
#include "Importador.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UImportador.h"
#include "XlsEscritor.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Products from the price-list spreadsheet.
class TestImportador : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void importsTheListSkippingEmptyRows();
    void aBadPriceImportsNothing_data();
    void aBadPriceImportsNothing();
    void missingFileIsReported();

private:
    void apontaPlanilha(const QString &arquivo);
    std::unique_ptr<DbFixture> fx;
    // Holds the ini file and the spreadsheets. It is removed when the test object is destroyed.
    QTemporaryDir home;
};

void TestImportador::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Set before any window is built, so the program reads its settings from the temporary
    // directory.
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    setBancoDados(&fx->db());
}

void TestImportador::init()
{
    fx->clear();
    // Pinned so that every imported product gets 2026-03-02 as dtcadastro.
    fx->pinClock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
}

void TestImportador::apontaPlanilha(const QString &arquivo)
{
    // The QSettings temporary writes the key when it is destroyed at the end of this statement, so
    // the file is updated before the window reads it.
    QSettings(QDir(home.path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("importacao/planilha"), arquivo);
}

void TestImportador::importsTheListSkippingEmptyRows()
{
    const QString arquivo = QDir(home.path()).filePath(QStringLiteral("lista.xls"));
    const QString longa = QString(60, QLatin1Char('X'));
    // A header row, two valid products, an empty row, a row with only the IPI column filled, and a
    // row with an overlong description and no price. Only three of these rows become products.
    QList<QVariantList> linhas = {
        {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PREÇO"), QStringLiteral("IPI"),
         QStringLiteral("MODELO")},
        {QStringLiteral("AB-1"), QStringLiteral("Pastilha de freio"), 12.5, 5, QStringLiteral("Gol")},
        {4711, QStringLiteral("Filtro de óleo"), QStringLiteral("1.234,56"), QVariant(), QStringLiteral("Uno")},
        {},                                                             // an empty row in the middle
        {QVariant(), QVariant(), QVariant(), QStringLiteral("só IPI")}, // nothing the import reads
        {QStringLiteral("ZZ-9"), longa, QVariant(), QVariant(), QVariant()},
    };
    // Past row 60 nothing is read.
    while (linhas.size() < 60)
        linhas.append(QVariantList());
    // Row 61 lies beyond the rows the import reads, so it must not appear among the results.
    linhas.append({QStringLiteral("FORA"), QStringLiteral("Linha 61"), 1});
    escreveXls(arquivo, linhas);
    apontaPlanilha(arquivo);

    PromptsDouble p;
    TfrmImportador janela;
    // btnImportar on its own imports nothing and shows nothing. SpeedButton1 is what runs the
    // import.
    janela.btnImportar->click();
    QCOMPARE(fx->count(QStringLiteral("cadprod")), 0);
    QVERIFY(p.shown.isEmpty());

    janela.SpeedButton1->click();
    // The three products are AB-1, 4711 and ZZ-9; the count is shown both in the title and in the
    // completion message.
    QCOMPARE(janela.windowTitle(), QStringLiteral("3 registros importados"));
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Importação concluída: 3 registros importados.")});

    const QList<Row> produtos = fx->db().rows(QStringLiteral(
        "SELECT codfabricante, descricao, punit, pcompra, modelo, dtcadastro FROM cadprod ORDER BY codprod"));
    QCOMPARE(produtos.size(), 3);
    QCOMPARE(produtos[0].text(QStringLiteral("codfabricante")), QStringLiteral("AB-1"));
    QCOMPARE(produtos[0].text(QStringLiteral("descricao")), QStringLiteral("Pastilha de freio"));
    QCOMPARE(produtos[0].number(QStringLiteral("punit")), 12.5);
    // With no purchase-price column, pcompra takes the same value as the unit price.
    QCOMPARE(produtos[0].number(QStringLiteral("pcompra")), 12.5);
    QCOMPARE(produtos[0].text(QStringLiteral("modelo")), QStringLiteral("Gol"));
    QCOMPARE(produtos[0].value(QStringLiteral("dtcadastro")).toDate(), QDate(2026, 3, 2));
    // A numeric code cell is stored as text.
    QCOMPARE(produtos[1].text(QStringLiteral("codfabricante")), QStringLiteral("4711"));
    QCOMPARE(produtos[1].text(QStringLiteral("descricao")), QStringLiteral("Filtro de óleo"));
    // The Brazilian format is parsed with the dot as thousands separator and the comma as decimal
    // separator, so "1.234,56" becomes 1234.56.
    QCOMPARE(produtos[1].number(QStringLiteral("punit")), 1234.56);
    // The description is cut to its first 50 characters, and the row is still imported even
    // without a price.
    QCOMPARE(produtos[2].text(QStringLiteral("descricao")), longa.left(50));
    QVERIFY(produtos[2].isNull(QStringLiteral("punit")) && produtos[2].isNull(QStringLiteral("pcompra")));
}

void TestImportador::aBadPriceImportsNothing_data()
{
    QTest::addColumn<QVariant>("preco");
    QTest::addColumn<QString>("texto");
    QTest::newRow("words") << QVariant(QStringLiteral("dez reais")) << "dez reais";
    QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << "1e3";
    // Six decimals are refused whether they are typed as text or stored in a number cell. In a
    // number cell the message shows the value with a decimal comma.
    QTest::newRow("six decimals typed") << QVariant(QStringLiteral("12,555555")) << "12,555555";
    QTest::newRow("six decimals in a number cell") << QVariant(12.555555) << "12,555555";
}

void TestImportador::aBadPriceImportsNothing()
{
    QFETCH(QVariant, preco);
    QFETCH(QString, texto);
    const QString arquivo = QDir(home.path()).filePath(QStringLiteral("ruim.xls"));
    escreveXls(arquivo, {{QStringLiteral("CÓDIGO")},
                         {QStringLiteral("AB-1"), QStringLiteral("Pastilha"), 10},
                         {QStringLiteral("AB-2"), QStringLiteral("Disco"), preco}});
    try {
        importaProdutos(fx->db(), arquivo);
        QFAIL("a price that is not an amount was accepted");
    } catch (const ConversionError &e) {
        QCOMPARE(e.message(), QStringLiteral("Linha 3: '%1' não é um preço válido. Nada foi importado.").arg(texto));
    }
    QCOMPARE(fx->count(QStringLiteral("cadprod")), 0);
}

void TestImportador::missingFileIsReported()
{
    apontaPlanilha(QDir(home.path()).filePath(QStringLiteral("nao-existe.xls")));
    PromptsDouble p;
    TfrmImportador janela;
    QCOMPARE(janela.windowTitle(), QStringLiteral("Importardor"));
    janela.btnImportar->click();
    // When the file is missing, each button shows one message: first an error, then a warning.
    // Both name a fixed file on C:, not the path set in the ini.
    janela.SpeedButton1->click();
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(p.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(p.shown[0].text,
             QStringLiteral("O arquivo lista.xls não está no raiz do C:, por favor, coloque-o e tente novamente"));
    QCOMPARE(p.shown[1].kind, QStringLiteral("warning"));
    QCOMPARE(p.shown[1].text, QStringLiteral("Não foi encontrado o arquivo C:\\LISTA.XLS, por favor, coloque-o na raiz "
                                             "do \"C:\" e tente executar de novo a rotina"));
    QCOMPARE(fx->count(QStringLiteral("cadprod")), 0);
}

TALISCAR_TEST(TestImportador)
#include "tst_importador.moc"
