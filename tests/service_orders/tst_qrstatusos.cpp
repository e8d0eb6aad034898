/*
 * Drives the receipt-printer panel (PainelImpressora) and the order-status QR receipt against a
 * database fixture and a throw-away home folder. Before each test, init points TALISCAR_HOME at a
 * fresh temporary directory and writes its taliscar.ini. It also swaps the panel's port list for
 * three fixed entries, the last a FILE: path, so printed bytes land in cupom.bin where they can be
 * read back. Printer settings reach the panel through the ini file that escreveConfig writes.
 * Reports are caught by a viewer hook instead of being shown, and cleanup puts both hooks back.
 */
#include "DbFixture.h"
#include "Dourado.h"
#include "PromptsDouble.h"
#include "QrStatusOS.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UPainelImpressora.h"
#include "UProcuraDeOS.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The desk's receipt-printer settings and the status page of an order with its QR code.
class TestQrStatusOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsRead();
    void activation();
    void qrLinesAndPage();
    void qrFromTheDesk();

private:
    // The printer settings file the panel reads and writes; escreveConfig and conteudo use this
    // same path, so the test sees exactly what the panel stored.
    QString arquivo() const { return posPrinterFileDesk(); }
    void escreveConfig(const QVariantMap &chaves);
    QByteArray conteudo(const QString &caminho) const;
    // Created once for the whole run and emptied in init, so rows from one test never reach the
    // next.
    std::unique_ptr<DbFixture> fx;
    // Replaced in each init; resetting the pointer drops the previous temporary directory.
    std::unique_ptr<QTemporaryDir> home;
    // The ports the panel offers, in this order; PortaNumero values in the tests are positions in
    // this list, and index 2 is the FILE: port.
    QStringList portas;
};

void TestQrStatusOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Registers the fixture's connection as the database the code under test uses, before any
    // panel or search window is built.
    setBancoDados(&fx->db());
}

void TestQrStatusOS::init()
{
    fx->clear();
    // Resets the session to a default one so nothing from an earlier test is carried over.
    sessao() = Sessao();
    home = std::make_unique<QTemporaryDir>();
    // Points the program's home at the fresh directory, where the test also writes taliscar.ini,
    // ip.txt and expects the printed files.
    qputenv("TALISCAR_HOME", home->path().toUtf8());
    QSettings ini(QDir(home->path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("pastas/trabalho"), home->filePath(QStringLiteral("bkp")));
    QDir(home->path()).mkpath(QStringLiteral("bkp"));
    // The FILE: entry lets the printer write into a plain file in the temporary home, so output
    // can be checked without a serial device.
    portas = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("FILE:") + home->filePath(QStringLiteral("cupom.bin"))};
    // The lambda captures this and reads portas at call time, so it sees the list as set just
    // above.
    PainelImpressora::listaPortas() = [this] { return portas; };
}

void TestQrStatusOS::cleanup()
{
    // Restores the real port listing so the captured this pointer is no longer used after the
    // test.
    PainelImpressora::listaPortas() = [] { return PosPrinter::portasDisponiveis(); };
    // An empty viewer undoes the page-collecting lambda set in qrFromTheDesk, whose captured list
    // lives only inside that test.
    setVisualizadorRelatorio({});
    qunsetenv("TALISCAR_HOME");
}

void TestQrStatusOS::escreveConfig(const QVariantMap &chaves)
{
    // QSettings only changes the keys given, so a second call adds to or overwrites the earlier
    // file instead of replacing it; the PortaNumero 7 case relies on the other keys surviving.
    QSettings f(arquivo(), QSettings::IniFormat);
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
        f.setValue(QStringLiteral("PosPrinter/") + it.key(), it.value());
}

QByteArray TestQrStatusOS::conteudo(const QString &caminho) const
{
    QFile f(caminho);
    // An absent or unreadable file yields an empty array, so comparing contents also covers
    // "nothing was written".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestQrStatusOS::settingsRead()
{
    QWidget janela;
    janela.resize(800, 600);
    PainelImpressora p(&janela, posPrinterFileDesk(), PainelImpressora::RegraPorta::PorNumero, QString());
    // Read with no settings file yet, since init gave a fresh home folder.
    p.LeConfigImpressora();
    // No file: the driver's values and the first port.
    QCOMPARE(p.cbxModelo->currentText(), QStringLiteral("ppEscPosEpson"));
    QCOMPARE(p.cbxPorta->currentText(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(p.seColunas->value(), 48);
    QCOMPARE(p.seLinhasBuffer->value(), 0);
    QVERIFY(!p.cbCortarPapel->isChecked());
    QVERIFY(p.cbTraduzirTags->isChecked());
    QVERIFY(p.edLog->text().isEmpty());
    QCOMPARE(p.cbxPagCodigo->currentText(), QStringLiteral("pc850"));
    QCOMPARE(p.bAtivar->text(), QStringLiteral("Ativar"));

    // A file from a workstation with other ports: the position wins over the name.
    escreveConfig({{"Modelo", 8}, {"Porta", "COM3"}, {"PortaNumero", 1}, {"Colunas", 42}, {"CortarPapel", "0"},
                   {"TraduzirTags", "7"}, {"IgnorarTags", "1"}, {"PaginaDeCodigo", 4}});
    // PortaNumero 1 picks /dev/ttyS1, so the stored name COM3 is ignored; TraduzirTags stored as
    // "7" still reads as checked, while CortarPapel "0" stays unchecked.
    p.LeConfigImpressora();
    QCOMPARE(p.cbxModelo->currentText(), QStringLiteral("ppEscPosStar"));
    QCOMPARE(p.cbxPorta->currentText(), QStringLiteral("/dev/ttyS1"));
    QCOMPARE(p.impressora.settings.porta, QStringLiteral("/dev/ttyS1"));
    // With a serial device chosen, the serial-settings button is shown.
    QVERIFY(!p.btSerial->isHidden());
    QCOMPARE(p.seColunas->value(), 42);
    QVERIFY(!p.cbCortarPapel->isChecked());
    QVERIFY(p.cbTraduzirTags->isChecked());
    QVERIFY(p.cbIgnorarTags->isChecked());
    QCOMPARE(p.cbxPagCodigo->currentText(), QStringLiteral("pc860"));
    // Position 7 is past the three listed ports, so no port is selected and the box is left empty.
    escreveConfig({{"PortaNumero", 7}});
    p.LeConfigImpressora();
    QVERIFY(p.cbxPorta->currentText().isEmpty());

    // "X" discards what was changed.
    const QByteArray antes = conteudo(arquivo());
    // abre shows the panel; the column change made next must not reach the file once the panel is
    // closed.
    p.abre();
    p.seColunas->setValue(32);
    p.btnFechar->click();
    QVERIFY(p.isHidden());
    QCOMPARE(conteudo(arquivo()), antes);
}

void TestQrStatusOS::activation()
{
    // Collects the messages the code would show, so the test can count and read them without a
    // dialog.
    PromptsDouble prompts;
    QWidget janela;
    janela.resize(800, 600);
    PainelImpressora p(&janela, posPrinterFileDesk(), PainelImpressora::RegraPorta::PorNumero, QString());
    p.abre();
    // A port that does not open: told, nothing written, the panel stays.
    p.cbxPorta->setEditText(QStringLiteral("/dev/taliscar-sem-porta"));
    p.cbxPortaChange();
    p.bAtivar->click();
    // Exactly one message for the failed port.
    QCOMPARE(prompts.shown.size(), 1);
    QVERIFY(!QFile::exists(arquivo()));
    QVERIFY(!p.isHidden());
    // The parent window stays enabled, so a failed activation leaves no modal state behind.
    QVERIFY(janela.isEnabled());
    QCOMPARE(p.bAtivar->text(), QStringLiteral("Ativar"));

    // Index 2 is the FILE: port, which opens, so this activation succeeds.
    p.cbxPorta->setCurrentIndex(2);
    p.cbxPortaChange();
    p.seColunas->setValue(40);
    p.cbCortarPapel->setChecked(true);
    p.bAtivar->click();
    QVERIFY(p.impressora.ativo());
    QCOMPARE(p.bAtivar->text(), QStringLiteral("Desativar"));
    QVERIFY(!p.btSerial->isEnabled());
    QVERIFY(p.isHidden());
    QSettings f(arquivo(), QSettings::IniFormat);
    // Both the position and the name are stored; settingsRead shows that on reading, the position
    // is tried first.
    QCOMPARE(f.value(QStringLiteral("PosPrinter/PortaNumero")).toInt(), 2);
    QCOMPARE(f.value(QStringLiteral("PosPrinter/Porta")).toString(), portas.at(2));
    QCOMPARE(f.value(QStringLiteral("PosPrinter/Colunas")).toInt(), 40);
    // Stored as the string "1", the same form settingsRead reads back.
    QCOMPARE(f.value(QStringLiteral("PosPrinter/CortarPapel")).toString(), QStringLiteral("1"));
    // Switched off again from the panel.
    p.abre();
    QVERIFY(!p.impressora.ativo()); // opening the panel switches the printer off
    QCOMPARE(p.cbxPorta->currentText(), portas.at(2));

    // A port typed in the box, with Enter: stored by its name and read back as typed, and the
    // printer prints there.
    const QString digitada = QStringLiteral("FILE:") + home->filePath(QStringLiteral("rede.bin"));
    p.cbxPorta->setFocus();
    p.cbxPorta->lineEdit()->selectAll();
    // Typing over the selected text replaces the whole entry with the new FILE: path.
    QTest::keyClicks(p.cbxPorta->lineEdit(), digitada);
    QTest::keyClick(p.cbxPorta->lineEdit(), Qt::Key_Return);
    // Enter does not add the typed port to the list; the three entries stay.
    QCOMPARE(p.cbxPorta->count(), portas.size());
    p.bAtivar->click();
    QVERIFY(p.impressora.ativo());
    QSettings g(arquivo(), QSettings::IniFormat);
    QCOMPARE(g.value(QStringLiteral("PosPrinter/Porta")).toString(), digitada);
    // A port outside the list has no position, so -1 is stored and reading goes by the name.
    QCOMPARE(g.value(QStringLiteral("PosPrinter/PortaNumero")).toInt(), -1);
    p.LeConfigImpressora();
    QCOMPARE(p.cbxPorta->currentText(), digitada);
    QCOMPARE(p.impressora.settings.porta, digitada);
    p.bAtivar->click();
    p.impressora.adicionarLinha(QStringLiteral("TESTE DA PORTA"));
    p.impressora.imprimir();
    // The bytes reach rede.bin, so the printer uses the typed name read back rather than a list
    // entry.
    QVERIFY(conteudo(home->filePath(QStringLiteral("rede.bin"))).contains("TESTE DA PORTA"));
}

void TestQrStatusOS::qrLinesAndPage()
{
    // linkSituacaoOS places the address and the order number into a fixed URL, as the expected
    // string shows.
    const QString link = linkSituacaoOS(QStringLiteral("203.0.113.7"), 152);
    QCOMPARE(link, QStringLiteral("http://203.0.113.7:9087/situacaooss?pedido=152"));
    // The QR payload is the link followed by CR LF.
    QCOMPARE(conteudoQrSituacao(link), link + QStringLiteral("\r\n"));
    DadosQrOS d;
    d.numped = 152;
    d.modelo = QStringLiteral("UNO");
    d.fantasia = QStringLiteral("  OFICINA MODELO ");
    d.codUsuario = QStringLiteral("7");
    d.usuario = QStringLiteral("ANA");
    d.emissao = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1));
    d.conteudoQr = conteudoQrSituacao(link);
    const QStringList linhas = linhasQrSituacao(d);
    // The receipt text has 17 lines; its exact wording is held against the stored golden file
    // through textoDourado.
    QCOMPARE(linhas.size(), 17);
    const QString texto = linhas.join(QLatin1Char('\n'));
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/service_orders/golden/qr_situacao.txt"), texto));
    // The image passed in becomes the page's only picture, checked at the end.
    const PageReport r = paginaQrSituacao(d, QImage(29, 29, QImage::Format_RGB32));
    // The page is sized for a 75 by 123 mm slip.
    QCOMPARE(r.setup().paperMm, QSizeF(75.0, 123.0));
    QStringList textos;
    for (const PageReport::Text &t : r.texts())
        textos << t.text;
    QVERIFY(textos.contains(QStringLiteral("OFICINA MODELO"))); // trimmed on the page
    // No plate was set, so the plate line keeps its label with nothing after it.
    QVERIFY(textos.contains(QStringLiteral("PLACA.........: ")));
    // Built from codUsuario and usuario joined by " - ".
    QVERIFY(textos.contains(QStringLiteral("EMITIDO POR: 7 - ANA")));
    QCOMPARE(r.pictures().size(), 1);
}

void TestQrStatusOS::qrFromTheDesk()
{
    PromptsDouble prompts;
    // Writes the external address into a local file; the ini entry below points the address lookup
    // at it through a file URL.
    QFile ip(home->filePath(QStringLiteral("ip.txt")));
    QVERIFY(ip.open(QIODevice::WriteOnly));
    ip.write("203.0.113.7\n");
    ip.close();
    {
        QSettings ini(QDir(home->path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("internet/enderecoIP"), QUrl::fromLocalFile(ip.fileName()).toString());
    }
    // PortaNumero 2 selects the FILE: port, so the receipt is written to cupom.bin.
    escreveConfig({{"PortaNumero", 2}, {"LinhasBuffer", 0}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA MODELO"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    // An open service order dated today; it has no servicos row yet.
    const qint64 fora = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "A"}, {"tipoos", "S"}, {"placa", "ABC1234"},
                                                             {"modelo", "UNO"}, {"dtpedido", QDate::currentDate()}});
    QList<PageReport> paginas;
    // Pages handed to the report viewer are collected here instead of shown; cleanup removes this
    // hook.
    setVisualizadorRelatorio([&paginas](const PageReport &r) { paginas << r; });
    TfrmProcuraDeOS mesa;
    mesa.show();
    // Selects the grid row whose numped matches, so the print action works on that order.
    const auto escolhe = [&mesa](qint64 numped) {
        for (int i = 0; i < mesa.qryOS->rowCount(); ++i)
            if (mesa.qryOS->valor(i, "numped").toLongLong() == numped)
                mesa.DBGrid1->setCurrentIndex(mesa.qryOS->index(i, 0));
    };
    escolhe(fora);
    mesa.ImprimirQrCode1Click();
    // Without a servicos row the order is refused with this message, and nothing is printed or
    // shown.
    QCOMPARE(prompts.lastText(), QStringLiteral("Esta O.S. não está no Carrossel de Serviços"));
    QVERIFY(paginas.isEmpty());

    // Once the order has a service item, it can be printed.
    fx->insert(QStringLiteral("servicos"), {{"numped", fora}, {"coditem", 1}});
    mesa.ImprimirQrCode1Click();
    // One page goes to the viewer, and the same receipt goes to the printer file.
    QCOMPARE(paginas.size(), 1);
    const QByteArray bytes = conteudo(home->filePath(QStringLiteral("cupom.bin")));
    QVERIFY(bytes.contains("CONSULTA ORDEM DE SERVICO"));
    QVERIFY(bytes.contains(QStringLiteral(":9087/situacaooss?pedido=%1").arg(fora).toLatin1()));
    // The receipt must end with exactly these four bytes.
    QVERIFY(bytes.endsWith(QByteArray("\x1D\x56\x41\x00", 4)));
    // Setting TALISCAR_TELAS saves the page as a PDF for inspection; when it is unset, nothing is
    // written.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(paginas.first(), QDir(pasta).filePath(QStringLiteral("qr_situacao.pdf")));

    // No address: told, nothing printed.
    {
        QSettings ini(QDir(home->path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat);
        // Points the address lookup at a local URL that the test expects to fail.
        ini.setValue(QStringLiteral("internet/enderecoIP"), QStringLiteral("http://127.0.0.1:9/"));
    }
    mesa.ImprimirQrCode1Click();
    QVERIFY(prompts.lastText().startsWith(QStringLiteral("Não foi possível obter o endereço externo")));
    // No new page and no new print: the page count and cupom.bin stay as they were.
    QCOMPARE(paginas.size(), 1);
    QCOMPARE(conteudo(home->filePath(QStringLiteral("cupom.bin"))), bytes);
}

TALISCAR_TEST(TestQrStatusOS)
#include "tst_qrstatusos.moc"
