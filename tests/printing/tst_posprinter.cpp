/*
 * Tests the receipt printer chain: PosTranslator turns tag-language lines into printer bytes for a
 * model and code page, encodeText handles the character tables, PosPrinter buffers lines and sends
 * them through file, TCP, serial-device or CUPS queue ports, and the settings functions read and
 * write the INI files. Most checks compare against traduzir, which runs start, each line and end
 * through a fresh translator, so a port test proves the printer sent exactly one translated
 * receipt. Pseudo-terminals stand in for serial printers, including one that nobody reads, to
 * force a send timeout and a later resend.
 */
#include "Cupom.h"
#include "Espera.h"
#include "Extenso.h"
#include "Golden.h"
#include "PosPrinter.h"
#include "TestMain.h"
#include "TextHelpers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using Bytes = QByteArray;

// QByteArray::fromHex skips the spaces between byte pairs, so the tables can be written spaced.
Bytes hex(const char *text)
{
    return Bytes::fromHex(text);
}

// A receipt that uses every tag of the tag language, composed for 48 columns.
QStringList reciboDeTeste()
{
    using namespace Cupom;
    // w is the cashier receipt's width, which the dotted lines are filled to; this list is stored
    // as recibo48.txt and translated for each model.
    const int w = LarguraCupomCaixa;
    return {
        QStringLiteral("</zera>"),
        QStringLiteral("</fn></ce>"),
        QStringLiteral("<N>CONSULTA ORDEM DE SERVICO</N>"),
        QStringLiteral("<N>AUTO PEÇAS SÃO JOÃO</N>"),
        QStringLiteral("</linha_simples>"),
        QStringLiteral("</fn></ae>DATA..........: 13/12/2026 10:15:00"),
        QStringLiteral("</fn></ae>IMPRESSO POR..: JOSÉ"),
        QStringLiteral("</linha_simples>"),
        LinhaPontilhada(QStringLiteral("</fn></ae>PEÇAS"), Money::parse(QStringLiteral("1234,5")).toString(), w),
        LinhaPontilhada(QStringLiteral("</fn></ae>SERVIÇOS"), Money::parse(QStringLiteral("150")).toString(), w),
        LinhaPontilhada(QStringLiteral("</fn></ae><N>(=) TOTAL</N>"), Money::parse(QStringLiteral("1384,5")).toString(), w),
        QStringLiteral("</fn></ae>(*) ")
            + RemoveAcentos(ValorPorExtenso(Money::parse(QStringLiteral("1384,5")))).toUpper(),
        QStringLiteral("<qrcode>http://200.1.2.3:9087/situacaooss?pedido=152\r\n</qrcode>"),
        QStringLiteral("</linha_dupla>"),
        QStringLiteral("</fn></ce>"),
        QStringLiteral("</fn></ce>"),
        QStringLiteral("</corte_total>"),
    };
}

Bytes traduzir(const QStringList &linhas, const PosPrinterSettings &s)
{
    // A fresh translator per call, so start, each line and end form one whole receipt, which is
    // what every port test compares against.
    PosTranslator t(s, QrSettings{});
    Bytes b = t.start();
    for (const QString &l : linhas)
        b += t.line(l);
    return b + t.end();
}

PosPrinterSettings config(PrinterModel modelo, CodePage pagina, const QString &porta = {})
{
    PosPrinterSettings s;
    // Model and code page are stored as positions in the name lists, the form that the settings
    // files use.
    s.modelo = static_cast<int>(modelo);
    s.paginaDeCodigo = static_cast<int>(pagina);
    s.porta = porta;
    return s;
}

// Reads until esperado bytes have arrived, no data came for 3 s, or the read failed or hit end of
// file; a short result then fails the comparison instead of hanging.
Bytes lerTudo(int fd, qsizetype esperado)
{
    Bytes lido;
    char buf[4096];
    while (lido.size() < esperado) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0)
            break;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        lido.append(buf, n);
    }
    return lido;
}

// Reads and drops what is waiting on the descriptor.
void descartar(int fd)
{
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    // Stops once 200 ms pass with nothing to read.
    while (poll(&p, 1, 200) > 0 && ::read(fd, buf, sizeof buf) > 0) {
    }
}

} // namespace

class TestPosPrinter : public QObject {
    Q_OBJECT
private slots:
    void listsKeepTheirPositions();
    void goldenReceipt_data();
    void goldenReceipt();
    void codePages_data();
    void codePages();
    void tagEdges_data();
    void tagEdges();
    void jobStartAndEnd_data();
    void jobStartAndEnd();
    void textModelCentresWithBlanks();
    void filePortGetsEveryByte();
    void tcpPortGetsEveryByte();
    void serialDeviceGetsEveryByteUnchanged();
    void stalledDeviceTimesOutAndKeepsTheReceipt();
    void bufferSendsItselfPastLinhasBuffer();
    void reactivationStartsANewReceipt();
    void unopenablePort_data();
    void unopenablePort();
    void failedSendKeepsTheReceipt();
    void refusesSettingsOutOfRange_data();
    void refusesSettingsOutOfRange();
    void logRecordsWhatWasSent();
    void settingsMissingFileKeepsCurrent();
    void settingsRoundTrip();
    void settingsFilesAreTheOwnersAlone();
    void settingsValueForms();
};

void TestPosPrinter::listsKeepTheirPositions()
{
    // Settings files store positions in these lists.
    QCOMPARE(printerModelNames().size(), 14);
    QCOMPARE(printerModelNames().at(1), QStringLiteral("ppEscPosEpson"));
    QCOMPARE(printerModelNames().at(8), QStringLiteral("ppEscPosStar"));
    QCOMPARE(printerModelNames().at(13), QStringLiteral("ppExterno"));
    QCOMPARE(codePageNames(), QStringList({"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"}));
    // Defaults: Epson, pc850, 48 columns, tags translated, not printed raw, and no cut.
    const PosPrinterSettings padrao;
    QCOMPARE(printerModelNames().at(padrao.modelo), QStringLiteral("ppEscPosEpson"));
    QCOMPARE(codePageNames().at(padrao.paginaDeCodigo), QStringLiteral("pc850"));
    QCOMPARE(padrao.colunas, 48);
    QVERIFY(padrao.traduzirTags && !padrao.ignorarTags && !padrao.cortarPapel);
}

void TestPosPrinter::goldenReceipt_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("golden");
    QTest::newRow("epson pc850") << int(PrinterModel::ppEscPosEpson) << int(CodePage::pc850) << "recibo48_epson_pc850.bin";
    QTest::newRow("epson pc437") << int(PrinterModel::ppEscPosEpson) << int(CodePage::pc437) << "recibo48_epson_pc437.bin";
    QTest::newRow("star pc850") << int(PrinterModel::ppEscPosStar) << int(CodePage::pc850) << "recibo48_star_pc850.bin";
    QTest::newRow("star pc437") << int(PrinterModel::ppEscPosStar) << int(CodePage::pc437) << "recibo48_star_pc437.bin";
}

void TestPosPrinter::goldenReceipt()
{
    QFETCH(int, modelo);
    QFETCH(int, pagina);
    QFETCH(QString, golden);
    const QStringList recibo = reciboDeTeste();
    // The source lines are stored as UTF-8 text with each CR written as <CR>, so the golden text
    // file shows where the QR data's line break sits.
    QString texto = recibo.join(QLatin1Char('\n')) + QLatin1Char('\n');
    texto.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    QVERIFY(matchesGolden(QStringLiteral("recibo48.txt"), texto.toUtf8()));
    // The same lines then go through each model and code page pair, each checked against its own
    // binary golden file.
    QVERIFY(matchesGolden(golden, traduzir(recibo, config(PrinterModel(modelo), CodePage(pagina)))));
}

void TestPosPrinter::codePages_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QByteArray>("bytes");
    // Every row encodes the same sample, so the rows differ only where the tables differ.
    QTest::newRow("pc850 has them") << int(CodePage::pc850) << hex("41 80 c7 4f 20 82 20 e4 20 a4 20 3f 20 a7");
    QTest::newRow("pc437 lacks Ã and õ") << int(CodePage::pc437) << hex("41 80 41 4f 20 82 20 6f 20 a4 20 3f 20 a7");
    QTest::newRow("pc860 portuguese") << int(CodePage::pc860) << hex("41 80 8e 4f 20 82 20 94 20 a4 20 3f 20 a7");
    QTest::newRow("pc852 lacks Ã õ ñ º") << int(CodePage::pc852) << hex("41 80 41 4f 20 82 20 6f 20 6e 20 3f 20 3f");
    QTest::newRow("pc1252") << int(CodePage::pc1252) << hex("41 c7 c3 4f 20 e9 20 f5 20 f1 20 80 20 ba");
    QTest::newRow("none is plain") << int(CodePage::pcNone) << hex("41 43 41 4f 20 65 20 6f 20 6e 20 3f 20 3f");
    // UTF-8 output is the sample's own UTF-8 bytes, built here from the same string.
    QTest::newRow("utf8") << int(CodePage::pcUTF8) << QStringLiteral("AÇÃO é õ ñ € º").toUtf8();
}

void TestPosPrinter::codePages()
{
    QFETCH(int, pagina);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeText(QStringLiteral("AÇÃO é õ ñ € º"), CodePage(pagina)), bytes);
}

void TestPosPrinter::tagEdges_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("ignorar");
    QTest::addColumn<bool>("traduzir");
    QTest::addColumn<QByteArray>("bytes");
    // Epson, pc850; the line's own bytes only.
    QTest::newRow("unknown tag printed as text") << "<x>A</y>" << false << true << Bytes("<x>A</y>\n");
    // An unknown tag stays as text while the known ones around it still become commands.
    QTest::newRow("unknown among known") << "</ce><b>A</N>" << false << true << hex("1b 61 01") + "<b>A" + hex("1b 45 00 0a");
    // A qrcode tag without its closing tag is text, not a QR code.
    QTest::newRow("qrcode without its end is text") << "<qrcode>abc" << false << true << Bytes("<qrcode>abc\n");
    // Tag names match without regard to case.
    QTest::newRow("names without case") << "</CE><n>A</n>" << false << true << hex("1b 61 01 1b 45 01 41 1b 45 00 0a");
    QTest::newRow("lone less-than") << "a < b" << false << true << Bytes("a < b\n");
    QTest::newRow("tags only is a blank line") << "</fn></ce>" << false << true << hex("1b 21 00 1b 61 01 0a");
    // A rule needs a line of its own: text before it is ended with a line feed, the rule fills the
    // 48 columns, and the text after it gets its own line.
    QTest::newRow("text before a rule ends its line")
        << "A</linha_simples>B" << false << true << Bytes("A\n") + Bytes(48, '-') + "\nB\n";
    // Tags before a rule on the same line are kept and apply to it.
    QTest::newRow("rule after tags keeps them") << "</ce></linha_dupla>" << false << true
                                                << hex("1b 61 01") + Bytes(48, '=') + "\n";
    // The cut adds no line feed of its own.
    QTest::newRow("cut stands alone") << "</corte_total>" << false << true << hex("1d 56 41 00");
    // ignorarTags wins over traduzirTags: the tags are sent as they are written.
    QTest::newRow("IgnorarTags prints tags") << "</ce><N>A</N>" << true << true << Bytes("</ce><N>A</N>\n");
    // With translation off, tags and rules are dropped and the QR data is printed as text.
    QTest::newRow("no translation drops tags") << "</ce><N>A</N></linha_dupla>" << false << false << Bytes("A\n");
    QTest::newRow("no translation prints QR text") << "<qrcode>abc</qrcode>" << false << false << Bytes("abc\n");
    // A CR LF inside a line becomes a single line feed.
    QTest::newRow("line break inside text") << "A\r\nB" << false << true << Bytes("A\nB\n");
}

void TestPosPrinter::tagEdges()
{
    QFETCH(QString, linha);
    QFETCH(bool, ignorar);
    QFETCH(bool, traduzir);
    QFETCH(QByteArray, bytes);
    PosPrinterSettings s = config(PrinterModel::ppEscPosEpson, CodePage::pc850);
    s.ignorarTags = ignorar;
    s.traduzirTags = traduzir;
    PosTranslator t(s, QrSettings{});
    QCOMPARE(t.line(linha), bytes);
}

void TestPosPrinter::jobStartAndEnd_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("espaco");
    QTest::addColumn<int>("pular");
    QTest::addColumn<bool>("cortar");
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    // espaco, pular and cortar change only the start and end bytes; an Epson job with none of them
    // ends with no bytes at all.
    QTest::newRow("epson defaults") << int(PrinterModel::ppEscPosEpson) << int(CodePage::pc850) << 0 << 0 << false
                                    << hex("1b 40 1b 74 02 1b 32") << Bytes();
    QTest::newRow("epson spacing, skip, cut") << int(PrinterModel::ppEscSunmi) << int(CodePage::pc1252) << 40 << 3 << true
                                              << hex("1b 40 1b 74 10 1b 33 28") << hex("0a 0a 0a 1d 56 41 00");
    // With UTF-8, no code table is chosen at the start.
    QTest::newRow("epson utf8 has no table") << int(PrinterModel::ppEscPosEpson) << int(CodePage::pcUTF8) << 0 << 0
                                             << false << hex("1b 40 1b 32") << Bytes();
    QTest::newRow("star") << int(PrinterModel::ppEscPosStar) << int(CodePage::pc860) << 0 << 1 << true
                          << hex("1b 40 1b 1d 74 06") << hex("0a 1b 64 02");
    // The text model sends no commands: its start is empty and its end holds only the skipped
    // lines.
    QTest::newRow("text model has no commands") << int(PrinterModel::ppTexto) << int(CodePage::pc850) << 30 << 2 << true
                                                << Bytes() << hex("0a 0a");
}

void TestPosPrinter::jobStartAndEnd()
{
    QFETCH(int, modelo);
    QFETCH(int, pagina);
    QFETCH(int, espaco);
    QFETCH(int, pular);
    QFETCH(bool, cortar);
    QFETCH(QByteArray, inicio);
    QFETCH(QByteArray, fim);
    PosPrinterSettings s = config(PrinterModel(modelo), CodePage(pagina));
    s.espacoEntreLinhas = espaco;
    s.linhasPular = pular;
    s.cortarPapel = cortar;
    PosTranslator t(s, QrSettings{});
    QCOMPARE(t.start(), inicio);
    QCOMPARE(t.end(), fim);
}

void TestPosPrinter::textModelCentresWithBlanks()
{
    PosPrinterSettings s = config(PrinterModel::ppTexto, CodePage::pc850);
    s.colunas = 10;
    // With 10 columns, ABCD is centred with (10 − 4) / 2 = 3 blanks and XY, still centred, with
    // (10 − 2) / 2 = 4, until </ae>; bold is dropped, the rule is 10 signs wide and the QR shows
    // its link as text.
    const Bytes b = traduzir({QStringLiteral("</ce><N>ABCD</N>"), QStringLiteral("XY"), QStringLiteral("</ae>L"),
                              QStringLiteral("</linha_dupla>"), QStringLiteral("<qrcode>link\r\n</qrcode>")},
                             s);
    QCOMPARE(b, Bytes("   ABCD\n    XY\nL\n==========\nlink\n"));
}

void TestPosPrinter::filePortGetsEveryByte()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impressora.prn"));
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, QStringLiteral("FILE:") + arquivo);
    // ativar opens the port; imprimir sends the buffer as one receipt and empties it.
    impressora.ativar();
    for (const QString &l : reciboDeTeste())
        impressora.adicionarLinha(l);
    impressora.imprimir();
    QVERIFY(impressora.buffer().isEmpty());
    impressora.desativar();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file must hold exactly one translated receipt, start and end included.
    QCOMPARE(f.readAll(), traduzir(reciboDeTeste(), impressora.settings));
}

void TestPosPrinter::tcpPortGetsEveryByte()
{
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosStar, CodePage::pc437,
                                 QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.serverPort()));
    impressora.ativar();
    for (const QString &l : reciboDeTeste())
        impressora.adicionarLinha(l);
    impressora.imprimir();
    impressora.desativar();

    // The connection is accepted only after the printer has finished, which works because the
    // system queues it until then.
    QVERIFY(servidor.waitForNewConnection(EsperaTravada));
    QTcpSocket *conexao = servidor.nextPendingConnection();
    const Bytes esperado = traduzir(reciboDeTeste(), impressora.settings);
    Bytes recebido;
    // Reads until the whole receipt has arrived or no data comes within the wait.
    while (recebido.size() < esperado.size() && (conexao->bytesAvailable() || conexao->waitForReadyRead(EsperaTravada)))
        recebido += conexao->readAll();
    QCOMPARE(recebido, esperado);
}

void TestPosPrinter::serialDeviceGetsEveryByteUnchanged()
{
    // A pseudo-terminal stands in for a serial port: a port left in cooked mode would
    // turn each line feed into CR LF.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(mestre >= 0);
    QVERIFY(grantpt(mestre) == 0 && unlockpt(mestre) == 0);
    PosPrinter impressora;
    // ptsname gives the terminal's device path, which becomes the printer's port.
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, QString::fromLocal8Bit(ptsname(mestre)));
    // Speed, data bits, parity and stop bits for the serial port.
    impressora.settings.deviceParams = QStringLiteral("115200,8,N,1");
    impressora.ativar();
    for (const QString &l : reciboDeTeste())
        impressora.adicionarLinha(l);
    impressora.imprimir();
    const Bytes esperado = traduzir(reciboDeTeste(), impressora.settings);
    // The bytes are read before desativar closes the port.
    const Bytes recebido = lerTudo(mestre, esperado.size());
    impressora.desativar();
    ::close(mestre);
    QCOMPARE(recebido, esperado);
}

void TestPosPrinter::stalledDeviceTimesOutAndKeepsTheReceipt()
{
    // Nobody reads the pseudo-terminal, so once its buffer is full it takes no more
    // bytes, as a serial printer that is switched off.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(mestre >= 0);
    QVERIFY(grantpt(mestre) == 0 && unlockpt(mestre) == 0);
    const QString porta = QString::fromLocal8Bit(ptsname(mestre));
    // Held open so that the port closing after the failure does not hang up the terminal.
    const int escravo = ::open(ptsname(mestre), O_RDWR | O_NOCTTY);
    QVERIFY(escravo >= 0);
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, porta);
    impressora.settings.deviceParams = QStringLiteral("115200,8,N,1");
    impressora.ativar();
    QStringList linhas;
    // 6000 lines of 47 characters are far more than a pseudo-terminal holds, so the send stalls
    // part way.
    for (int i = 1; i <= 6000; ++i)
        linhas << QStringLiteral("ITEM %1 ").arg(i).leftJustified(47, QLatin1Char('.'));
    for (const QString &l : linhas)
        impressora.adicionarLinha(l);
    QElapsedTimer relogio;
    relogio.start();
    try {
        impressora.imprimir();
        QFAIL("the whole receipt went out");
    } catch (const PosPrinterError &e) {
        // The message names the port and says the time ran out.
        QVERIFY2(e.message().startsWith(
                     QStringLiteral("Não foi possível enviar à porta \"%1\" da impressora: tempo esgotado").arg(porta)),
                 qPrintable(e.message()));
    }
    // It gave up after its five seconds without progress, not hung: the rest is a loaded machine's.
    QVERIFY2(relogio.elapsed() < 30000, qPrintable(QString::number(relogio.elapsed())));
    // The failed send keeps every line in the buffer, so the receipt can be sent again.
    QCOMPARE(impressora.buffer(), linhas);

    // When the printer takes bytes again, the same receipt is sent whole.
    descartar(mestre);
    const Bytes esperado = traduzir(linhas, impressora.settings);
    Bytes recebido;
    // The reader runs on its own thread while imprimir writes; reading on this thread only after
    // the send, the terminal would fill and time out again.
    std::thread leitor([&] { recebido = lerTudo(mestre, esperado.size()); });
    QString erro;
    try {
        impressora.imprimir();
    } catch (const PosPrinterError &e) {
        erro = e.message();
    }
    leitor.join();
    impressora.desativar();
    ::close(escravo);
    ::close(mestre);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY(recebido == esperado);
}

void TestPosPrinter::bufferSendsItselfPastLinhasBuffer()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impressora.prn"));
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, QStringLiteral("FILE:") + arquivo);
    // With linhasBuffer at 2, adding a third line sends the buffer at once.
    impressora.settings.linhasBuffer = 2;
    impressora.settings.cortarPapel = true;
    impressora.ativar();
    impressora.adicionarLinha(QStringLiteral("</ce>UM"));
    impressora.adicionarLinha(QStringLiteral("DOIS"));
    // Two lines fit the buffer, so nothing has been written yet.
    QCOMPARE(QFileInfo(arquivo).size(), 0);
    impressora.adicionarLinha(QStringLiteral("TRÊS")); // three lines: more than the buffer holds
    QVERIFY(impressora.buffer().isEmpty());
    // The file holds the start of the receipt and the three lines, with no end yet: 7 start bytes,
    // 3 for the alignment tag, then UM, DOIS and TRÊS with a line feed each, Ê taking one byte in
    // pc850.
    QCOMPARE(QFileInfo(arquivo).size(), 7 + 3 + 3 + 5 + 5);
    impressora.adicionarLinha(QStringLiteral("QUATRO"));
    impressora.imprimir();
    impressora.desativar();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // One receipt: started once, ended once, as if sent in one piece.
    QCOMPARE(f.readAll(), traduzir({QStringLiteral("</ce>UM"), QStringLiteral("DOIS"), QStringLiteral("TRÊS"),
                                    QStringLiteral("QUATRO")},
                                   impressora.settings));
}

void TestPosPrinter::reactivationStartsANewReceipt()
{
    QTemporaryDir pasta;
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850,
                                 QStringLiteral("FILE:") + pasta.filePath(QStringLiteral("a.prn")));
    // With linhasBuffer at 1, the second line sends part of the receipt before desativar.
    impressora.settings.linhasBuffer = 1;
    impressora.ativar();
    impressora.adicionarLinha(QStringLiteral("UM"));
    impressora.adicionarLinha(QStringLiteral("DOIS")); // half a receipt sent
    impressora.desativar();

    const QString arquivo = pasta.filePath(QStringLiteral("b.prn"));
    impressora.settings = config(PrinterModel::ppEscPosStar, CodePage::pc437, QStringLiteral("FILE:") + arquivo);
    impressora.ativar();
    impressora.adicionarLinha(QStringLiteral("TRÊS"));
    impressora.imprimir();
    impressora.desativar();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The new port gets a whole Star receipt holding only TRÊS: nothing from the earlier receipt
    // carries over.
    QCOMPARE(f.readAll(), traduzir({QStringLiteral("TRÊS")}, impressora.settings));
}

void TestPosPrinter::unopenablePort_data()
{
    QTest::addColumn<QString>("porta");
    // A port that a server listened on and then released, so connecting to it is refused.
    QTcpServer fechado;
    QVERIFY(fechado.listen(QHostAddress::LocalHost));
    const quint16 livre = fechado.serverPort();
    fechado.close();
    QTest::newRow("file in a missing folder") << "FILE:/nao/existe/impressora.prn";
    QTest::newRow("missing device") << "/dev/taliscar-nao-existe";
    QTest::newRow("tcp refused") << QStringLiteral("TCP:127.0.0.1:%1").arg(livre);
    QTest::newRow("unknown CUPS queue") << "Fila Que Nao Existe";
}

void TestPosPrinter::unopenablePort()
{
    QFETCH(QString, porta);
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, porta);
    // Lines can be added before ativar; they stay in the buffer.
    impressora.adicionarLinha(QStringLiteral("</ce>LINHA 1"));
    impressora.adicionarLinha(QStringLiteral("LINHA 2"));
    try {
        impressora.ativar();
        QFAIL("the port opened");
    } catch (const PosPrinterError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível abrir a porta \"%1\" da impressora: ").arg(porta)),
                 qPrintable(e.message()));
    }
    // A port that fails to open leaves the printer inactive with both lines still buffered.
    QVERIFY(!impressora.ativo());
    QCOMPARE(impressora.buffer().size(), 2);

    // The caller fixes the port and tries again: nothing was lost.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ok.prn"));
    impressora.settings.porta = QStringLiteral("FILE:") + arquivo;
    impressora.ativar();
    impressora.imprimir();
    impressora.desativar();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), traduzir({QStringLiteral("</ce>LINHA 1"), QStringLiteral("LINHA 2")}, impressora.settings));
}

void TestPosPrinter::failedSendKeepsTheReceipt()
{
    QTemporaryDir pasta;
    const QString subpasta = pasta.filePath(QStringLiteral("spool"));
    QVERIFY(QDir().mkpath(subpasta));
    const QString arquivo = subpasta + QStringLiteral("/impressora.prn");
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850, QStringLiteral("FILE:") + arquivo);
    impressora.settings.controlePorta = true; // the port opens for each send
    impressora.ativar();
    impressora.adicionarLinha(QStringLiteral("A"));
    // Removing the folder makes the next open of the file port fail.
    QVERIFY(QDir(subpasta).removeRecursively());
    try {
        impressora.imprimir();
        QFAIL("the send worked");
    } catch (const PosPrinterError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível abrir a porta")), qPrintable(e.message()));
    }
    QCOMPARE(impressora.buffer(), QStringList{QStringLiteral("A")});
    QVERIFY(QDir().mkpath(subpasta));
    // With the folder back, the same buffered line goes out as one receipt.
    impressora.imprimir();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), traduzir({QStringLiteral("A")}, impressora.settings));
}

void TestPosPrinter::refusesSettingsOutOfRange_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<QString>("mensagem");
    // 14 is one past the last of the 14 models, and 7 one past the 7 code pages.
    QTest::newRow("model past the list") << 14 << 2 << 48 << "Modelo de impressora inválido: 14";
    QTest::newRow("no model chosen") << -1 << 2 << 48 << "Modelo de impressora inválido: -1";
    QTest::newRow("code page past the list") << 1 << 7 << 48 << "Página de código inválida: 7";
    QTest::newRow("no columns") << 1 << 2 << 0 << "Número de colunas inválido: 0";
}

void TestPosPrinter::refusesSettingsOutOfRange()
{
    QFETCH(int, modelo);
    QFETCH(int, pagina);
    QFETCH(int, colunas);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    PosPrinter impressora;
    impressora.settings.modelo = modelo;
    impressora.settings.paginaDeCodigo = pagina;
    impressora.settings.colunas = colunas;
    impressora.settings.porta = QStringLiteral("FILE:") + pasta.filePath(QStringLiteral("p.prn"));
    try {
        impressora.ativar();
        QFAIL("activated");
    } catch (const PosPrinterError &e) {
        QCOMPARE(e.message(), mensagem);
    }
    // A refused setting leaves the printer inactive.
    QVERIFY(!impressora.ativo());
}

void TestPosPrinter::logRecordsWhatWasSent()
{
    QTemporaryDir pasta;
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    PosPrinter impressora;
    impressora.settings = config(PrinterModel::ppEscPosEpson, CodePage::pc850,
                                 QStringLiteral("FILE:") + pasta.filePath(QStringLiteral("p.prn")));
    // A relative log name is placed in the TALISCAR_HOME folder.
    impressora.settings.arqLog = QStringLiteral("PosPrinter.log");
    impressora.ativar();
    impressora.adicionarLinha(QStringLiteral("<N>OI</N>"));
    impressora.imprimir();
    qunsetenv("TALISCAR_HOME");
    QFile log(pasta.filePath(QStringLiteral("PosPrinter.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Each send is logged as a TX line; printable bytes appear as themselves and the others as two
    // hex digits in angle brackets.
    QVERIFY(log.readAll().endsWith(" TX: <1B>@<1B>t<02><1B>2<1B>E<01>OI<1B>E<00><0A>\n"));
}

void TestPosPrinter::settingsMissingFileKeepsCurrent()
{
    QTemporaryDir pasta;
    PosPrinterSettings atual;
    atual.porta = QStringLiteral("/dev/ttyS0");
    atual.portaNumero = 0;
    // A missing file returns the current settings unchanged.
    QCOMPARE(readPosPrinterSettings(pasta.filePath(QStringLiteral("nao.ini")), atual), atual);
}

void TestPosPrinter::settingsRoundTrip()
{
    QTemporaryDir pasta;
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    // The cashier's settings live in taliscar.ini in the home folder, the desk's in
    // ImpressoraCaixa.ini in the work folder named by pastas/trabalho.
    const QString caixa = posPrinterFileCashier();
    const QString balcao = posPrinterFileDesk();
    qunsetenv("TALISCAR_HOME");
    QCOMPARE(caixa, pasta.filePath(QStringLiteral("taliscar.ini")));
    QCOMPARE(balcao, pasta.filePath(QStringLiteral("bkp/ImpressoraCaixa.ini")));

    PosPrinterSettings s;
    s.modelo = 8;
    s.porta = QStringLiteral("TCP:192.168.0.9");
    s.deviceParams = QStringLiteral("9600,8,N,1");
    s.colunas = 42;
    s.espacoEntreLinhas = 30;
    s.linhasBuffer = 5;
    s.linhasPular = 3;
    s.cortarPapel = true;
    s.controlePorta = true;
    s.traduzirTags = false;
    s.ignorarTags = true;
    s.arqLog = QStringLiteral("PosPrinter.log");
    s.paginaDeCodigo = 6;
    writePosPrinterSettings(caixa, s);
    // Every field set above comes back equal after writing and reading.
    QCOMPARE(readPosPrinterSettings(caixa, PosPrinterSettings{}), s);
    QSettings lido(caixa, QSettings::IniFormat);
    lido.beginGroup(QStringLiteral("PosPrinter"));
    QCOMPARE(lido.childKeys().size(), 13); // the cashier's file has no PortaNumero
    // Flags are written as 1 and 0.
    QCOMPARE(lido.value(QStringLiteral("CortarPapel")).toString(), QStringLiteral("1"));
    QCOMPARE(lido.value(QStringLiteral("TraduzirTags")).toString(), QStringLiteral("0"));
    QCOMPARE(QSettings(caixa, QSettings::IniFormat).value(QStringLiteral("pastas/trabalho")).toString(),
             pasta.filePath(QStringLiteral("bkp"))); // the rest of the file is kept

    // With a port number set, the desk's file holds the PosPrinter group and nothing else.
    s.portaNumero = -1;
    QDir().mkpath(pasta.filePath(QStringLiteral("bkp")));
    writePosPrinterSettings(balcao, s);
    QCOMPARE(readPosPrinterSettings(balcao, PosPrinterSettings{}), s);
    QCOMPARE(QSettings(balcao, QSettings::IniFormat).childGroups(), QStringList{QStringLiteral("PosPrinter")});
}

// The cashier's printer is kept in taliscar.ini, beside the database's password: the panel that
// writes it first makes it readable by its owner alone, and narrows one that others could read.
void TestPosPrinter::settingsFilesAreTheOwnersAlone()
{
    QTemporaryDir pasta;
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    const QString caixa = posPrinterFileCashier();
    qunsetenv("TALISCAR_HOME");
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QVERIFY(!QFile::exists(caixa));
    PosPrinterSettings s;
    s.porta = QStringLiteral("/dev/usb/lp0");
    writePosPrinterSettings(caixa, s);
    // A new file is created with no group or other permissions.
    QCOMPARE(QFile::permissions(caixa) & outros, QFile::Permissions());
    QVERIFY(QFile::permissions(caixa) & QFile::ReadOwner);

    // Widening it by hand is undone by the next write.
    QVERIFY(QFile::setPermissions(caixa, QFile::permissions(caixa) | QFile::ReadGroup | QFile::ReadOther));
    s.colunas = 40;
    writePosPrinterSettings(caixa, s);
    QCOMPARE(QFile::permissions(caixa) & outros, QFile::Permissions());
    QCOMPARE(readPosPrinterSettings(caixa, PosPrinterSettings{}), s);

    // The desk's file, in a work folder not made yet.
    const QString balcao = pasta.filePath(QStringLiteral("bkp/caixa2/ImpressoraCaixa.ini"));
    // Missing folders are made, and the new file is likewise the owner's alone.
    writePosPrinterSettings(balcao, s);
    QCOMPARE(readPosPrinterSettings(balcao, PosPrinterSettings{}), s);
    QCOMPARE(QFile::permissions(balcao) & outros, QFile::Permissions());
}

void TestPosPrinter::settingsValueForms()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ImpressoraCaixa.ini"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines end in CR LF; Modelo and TraduzirTags are not numbers, Colunas is empty and
    // CortarPapel is 7.
    f.write("[PosPrinter]\r\nModelo=x\r\nPorta=COM1\r\nPortaNumero=2\r\nDeviceParams=9600,8,N,1\r\nColunas=\r\n"
            "CortarPapel=7\r\nControlePorta=0\r\nTraduzirTags=sim\r\nPaginaDeCodigo=4\r\n");
    f.close();
    PosPrinterSettings atual;
    atual.modelo = 3;
    atual.colunas = 40;
    atual.controlePorta = true;
    const PosPrinterSettings s = readPosPrinterSettings(arquivo, atual);
    QCOMPARE(s.modelo, 3);             // not a number: the current value
    QCOMPARE(s.porta, QStringLiteral("COM1"));
    // PortaNumero is optional; a number present in the file is kept.
    QCOMPARE(s.portaNumero, std::optional<int>(2));
    QCOMPARE(s.deviceParams, QStringLiteral("9600,8,N,1"));
    // An empty value keeps the current one.
    QCOMPARE(s.colunas, 40);
    QCOMPARE(s.cortarPapel, true);     // any number but 0
    QCOMPARE(s.controlePorta, false);
    QCOMPARE(s.traduzirTags, true);    // not a number: the current value
    QCOMPARE(s.paginaDeCodigo, 4);
}

TALISCAR_TEST(TestPosPrinter)
#include "tst_posprinter.moc"
