/*
 * Exercises PainelImpressora, which reads and writes receipt-printer settings in an INI file and
 * shows them in combo boxes, spin boxes and check boxes. init gives each test a new temporary
 * directory and swaps the panel's port list for three fixed ports. cleanup puts
 * PosPrinter::portasDisponiveis back, so every test sees the same ports whatever the machine has.
 * The tests cover the defaults with no file, the file written on activation, and a full
 * write-and-read round trip with the port matched by name. They also cover fallbacks for bad
 * values and dragging the panel by its title.
 */
#include "PromptsDouble.h"
#include "TestMain.h"
#include "UPainelImpressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// The receipt-printer panel as the cashier keeps it: the port by its name in the installation's
// settings file, thirteen keys.
class TestPainelImpressora : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noFileThenFirstActivation();
    void roundTrip();
    void outOfRangeAndUnreadable_data();
    void outOfRangeAndUnreadable();
    void draggedByItsTitle();

private:
    // The settings path inside the current test's temporary directory, so each test starts without
    // the file.
    QString arquivo() const { return QDir(home->path()).filePath(QStringLiteral("taliscar.ini")); }
    std::unique_ptr<QTemporaryDir> home;
    QStringList portas;
};

void TestPainelImpressora::init()
{
    home = std::make_unique<QTemporaryDir>();
    // A serial device, a FILE: port inside the temporary directory, and a printer queue name.
    portas = {QStringLiteral("/dev/ttyS0"), QStringLiteral("FILE:") + home->filePath(QStringLiteral("cupom.bin")),
              QStringLiteral("Termica_Balcao")};
    // The lambda reads portas at each call, so roundTrip's later prepend changes what the next
    // panel lists.
    PainelImpressora::listaPortas() = [this] { return portas; };
}

void TestPainelImpressora::cleanup()
{
    PainelImpressora::listaPortas() = [] { return PosPrinter::portasDisponiveis(); };
}

void TestPainelImpressora::noFileThenFirstActivation()
{
    PromptsDouble prompts;
    QWidget janela;
    janela.resize(900, 600);
    PainelImpressora p(&janela, arquivo(), PainelImpressora::RegraPorta::PorNome, QString());
    p.LeConfigImpressora();
    // With no file the panel shows the defaults: ppEscPosEpson, the first port and 48 columns.
    // Reading creates no file.
    QCOMPARE(p.cbxModelo->currentText(), QStringLiteral("ppEscPosEpson"));
    QCOMPARE(p.cbxPorta->currentText(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(p.seColunas->value(), 48);
    QVERIFY(!QFile::exists(arquivo()));
    p.cbxPorta->setCurrentIndex(1);
    p.cbxPortaChange();
    // Activation writes the file: thirteen keys, the port stored by name under Porta, and no
    // PortaNumero.
    p.bAtivar->click();
    QVERIFY(p.impressora.ativo());
    QSettings f(arquivo(), QSettings::IniFormat);
    f.beginGroup(QStringLiteral("PosPrinter"));
    QCOMPARE(f.childKeys().size(), 13);
    QVERIFY(!f.contains(QStringLiteral("PortaNumero")));
    QCOMPARE(f.value(QStringLiteral("Porta")).toString(), portas.at(1));
    QVERIFY(prompts.shown.isEmpty());
}

void TestPainelImpressora::roundTrip()
{
    QWidget janela;
    PainelImpressora p(&janela, arquivo(), PainelImpressora::RegraPorta::PorNome, QString());
    p.LeConfigImpressora();
    p.cbxModelo->setCurrentIndex(8);
    // A printer queue keeps its name, whatever its position on another workstation, and shows no
    // serial button.
    p.cbxPorta->setCurrentIndex(2);
    p.cbxPortaChange();
    // A printer queue hides the serial settings button.
    QVERIFY(p.btSerial->isHidden());
    p.seColunas->setValue(42);
    p.seEspLinhas->setValue(3);
    p.seLinhasBuffer->setValue(5);
    p.seLinhasPular->setValue(4);
    p.cbCortarPapel->setChecked(true);
    p.cbControlePorta->setChecked(true);
    p.cbTraduzirTags->setChecked(false);
    p.cbIgnorarTags->setChecked(true);
    p.edLog->setText(QStringLiteral("caixa.log"));
    p.cbxPagCodigo->setCurrentIndex(6);
    p.GravaConfigImpressora();

    // A new first port shifts every position, yet the second panel still finds Termica_Balcao by
    // its name.
    portas.prepend(QStringLiteral("/dev/ttyUSB0"));
    PainelImpressora q(&janela, arquivo(), PainelImpressora::RegraPorta::PorNome, QString());
    q.LeConfigImpressora();
    QCOMPARE(q.cbxModelo->currentIndex(), 8);
    QCOMPARE(q.cbxPorta->currentText(), QStringLiteral("Termica_Balcao"));
    QCOMPARE(q.impressora.settings.porta, QStringLiteral("Termica_Balcao"));
    QCOMPARE(q.seColunas->value(), 42);
    QCOMPARE(q.seEspLinhas->value(), 3);
    QCOMPARE(q.seLinhasBuffer->value(), 5);
    QCOMPARE(q.seLinhasPular->value(), 4);
    QVERIFY(q.cbCortarPapel->isChecked());
    QVERIFY(q.cbControlePorta->isChecked());
    QVERIFY(!q.cbTraduzirTags->isChecked());
    QVERIFY(q.cbIgnorarTags->isChecked());
    QCOMPARE(q.edLog->text(), QStringLiteral("caixa.log"));
    // Code page index 6, chosen earlier, reads back as pc1252.
    QCOMPARE(q.cbxPagCodigo->currentText(), QStringLiteral("pc1252"));
    // A port typed in the box comes back as typed.
    q.cbxPorta->setEditText(QStringLiteral("TCP:192.0.2.10"));
    q.GravaConfigImpressora();
    q.LeConfigImpressora();
    QCOMPARE(q.cbxPorta->currentText(), QStringLiteral("TCP:192.0.2.10"));
}

void TestPainelImpressora::outOfRangeAndUnreadable_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<int>("colunas");
    // Each row writes one bad key. A model or code page out of range leaves that combo box empty,
    // and text where a number goes falls back to the default.
    QTest::newRow("model 14") << "Modelo" << "14" << "" << "pc850" << 48;
    QTest::newRow("code page 7") << "PaginaDeCodigo" << "7" << "ppEscPosEpson" << "" << 48;
    QTest::newRow("abc columns") << "Colunas" << "abc" << "ppEscPosEpson" << "pc850" << 48;
    QTest::newRow("abc model") << "Modelo" << "abc" << "ppEscPosEpson" << "pc850" << 48;
}

void TestPainelImpressora::outOfRangeAndUnreadable()
{
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QString, modelo);
    QFETCH(QString, pagina);
    QFETCH(int, colunas);
    {
        QSettings f(arquivo(), QSettings::IniFormat);
        f.setValue(QStringLiteral("PosPrinter/") + chave, valor);
    }
    QWidget janela;
    PainelImpressora p(&janela, arquivo(), PainelImpressora::RegraPorta::PorNome, QString());
    p.LeConfigImpressora();
    QCOMPARE(p.cbxModelo->currentText(), modelo);
    QCOMPARE(p.cbxPagCodigo->currentText(), pagina);
    QCOMPARE(p.seColunas->value(), colunas);
    if (modelo.isEmpty()) {
        // Switching on without a model is refused, and the panel stays.
        PromptsDouble prompts;
        // abre() shows the panel, so the test can check it is still visible after the refused
        // click.
        p.abre();
        p.bAtivar->click();
        QVERIFY(!p.impressora.ativo());
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(!p.isHidden());
    }
}

void TestPainelImpressora::draggedByItsTitle()
{
    QWidget janela;
    janela.resize(900, 600);
    PainelImpressora p(&janela, arquivo(), PainelImpressora::RegraPorta::PorNome, QString());
    janela.show();
    p.abre();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // The title is the QLabel named Panel14.
    auto *titulo = p.findChild<QLabel *>(QStringLiteral("Panel14"));
    QVERIFY(titulo);
    const QPoint antes = p.pos();
    QTest::mousePress(titulo, Qt::LeftButton, {}, QPoint(10, 5));
    // Built by hand so that the move carries the left button as held, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 35), titulo->mapToGlobal(QPointF(50, 35)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(titulo, &move);
    QTest::mouseRelease(titulo, Qt::LeftButton, {}, QPoint(50, 35));
    // Press at (10,5) and release at (50,35): the panel moves by the same (40,30).
    QCOMPARE(p.pos(), antes + QPoint(40, 30));
}

TALISCAR_TEST(TestPainelImpressora)
#include "tst_painelimpressora.moc"
