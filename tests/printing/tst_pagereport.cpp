/*
 * Tests PageReport, which records text, lines, boxes and pictures at row and column positions
 * across pages, and ReportOutput, which turns a report into a PDF, a print preview, a printer
 * rendering or a PDF saved for email. The Amostra fixture builds a three-page quote whose
 * onPageStart and onPageEnd callbacks print headers and footers holding the &page& placeholder,
 * which becomes the page total. Tests read the recorded texts directly, dump them against a golden
 * file, or check PDFs with the external pdftotext and pdftoppm tools. Layout functions and the
 * Paginas destination cover streaming, where each page is handed over as it ends and a layout that
 * prints the total runs once more to count pages.
 */
#include "Cupom.h"
#include "Espera.h"
#include "Golden.h"
#include "PageReport.h"
#include "PrintError.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using Style = PageReport::Style;

// Builds a Style from a pitch in characters per inch and two flags; a pitch of 0 takes the
// report's default, as the centred NÚMERO DA OS row shows with one column per character.
Style estilo(int pitch, bool negrito = false, bool italico = false)
{
    Style s;
    s.pitch = pitch;
    s.bold = negrito;
    s.italic = italico;
    return s;
}

// A 33-row quote-like report whose 60 items take three pages.
struct Amostra {
    // Setup gives the title, 33 rows and 96 columns; the constructor opens, fills and closes the
    // report, recording it when destino is null and streaming each page to destino otherwise.
    PageReport report;
    QStringList eventos;

    explicit Amostra(const QString &titulo = QStringLiteral("Orçamento de Teste"),
                     PageReport::Destination *destino = nullptr)
        : report(PageReport::Setup{titulo, 33, 96, 6, 12}, destino)
    {
        report.onPageStart = [this](PageReport &r, int pagina) {
            eventos << QStringLiteral("início %1").arg(pagina);
            r.printCenter(1, 48, QStringLiteral("AUTO PEÇAS SÃO JOÃO"), estilo(12, true), Qt::blue);
            // &page& stays in the text until the total is known, and the right alignment is worked
            // out on the final text, as the first test checks.
            r.printRight(1, 96, QStringLiteral("Página: %1 de &page&").arg(pagina), estilo(20));
            r.printRight(2, 96, QStringLiteral("Impresso em: 13/12/2026 10:15:00"), estilo(20));
            r.printRight(3, 96, QStringLiteral("Impresso por: JOSÉ"), estilo(20));
            r.print(4, 1, Cupom::LinhaTracejada());
        };
        report.onPageEnd = [this](PageReport &r, int pagina) {
            eventos << QStringLiteral("fim %1").arg(pagina);
            r.printCenter(33, 48, QStringLiteral("página %1 de &page&").arg(pagina), estilo(17, false, true));
        };
        // onPageStart for page 1 has already run when setPlainLetters is called, so that header
        // keeps its accents, while every body text and later header comes after it.
        report.open();
        report.setPlainLetters(true);
        report.print(5, 1, QStringLiteral("ORÇAMENTO DA \"OS\"152"), estilo(12, true));
        report.doubleBox(6, 53, 8, 80);
        report.printCenter(7, 65, QStringLiteral("NÚMERO DA OS: 152"), estilo(0, true));
        report.printCenter(7, 1, QStringLiteral("DADOS DO VEÍCULO:"), estilo(17, true));
        report.doubleLine(10, 1, 96);
        report.print(11, 1, QStringLiteral("CÓDIGO"), estilo(12));
        report.print(11, 15, QStringLiteral("PRODUTO/SERVIÇO"), estilo(12));
        report.printRight(11, 78, QStringLiteral("TOTAL"), estilo(12));
        // Items start at row 12 on page 1 and at row 6 after a break, and a page breaks after row
        // 31: 20 items on page 1, 26 on page 2 and 14 on page 3 at rows 6 to 19, so TOTAL lands on
        // row 20 of page 3.
        int linha = 12;
        for (int i = 1; i <= 60; ++i) {
            if (linha > 31) {
                report.newPage();
                linha = 6;
            }
            report.print(linha, 1, QString::number(1000 + i), estilo(12));
            report.print(linha, 15, QStringLiteral("PEÇA Nº %1").arg(i), estilo(12));
            // The mask is nine characters wide: item 1 gives " 1.234,50", padded to nine, and item
            // 60 gives 74.070,00, which fills it.
            report.printValue(linha, 70, Money::fromCents(123450 * i), QStringLiteral("##,##0.00"), estilo(12));
            ++linha;
        }
        report.print(linha, 63, QStringLiteral("TOTAL:"), estilo(12, true));
        // 1830 is 1 + 2 + … + 60, so this total, 2.259.135,00, is the sum of every item.
        report.printValue(linha, 70, Money::fromCents(123450 * 1830), QStringLiteral("##,##0.00"), estilo(12, true));
        report.close();
    }
};

// The sample as a layout that counts how often it is placed.
struct LayoutAmostra {
    // Counts how many times the layout runs, which shows whether a second, counting run was made.
    int vezes = 0;
    PageReport::Layout layout = [this](PageReport::Destination *destino) {
        ++vezes;
        // Returns the closed report; with a destination, its pages have already been handed over.
        return Amostra(QStringLiteral("Orçamento de Teste"), destino).report;
    };
};

// Keeps what each finished page holds when it is handed over.
struct Paginas : PageReport::Destination {
    // total is the answer given to pageCount, and perguntas counts how often it is asked.
    std::optional<int> total;
    int perguntas = 0;
    QStringList eventos;
    QList<PageReport> entregues; // a copy of the report as each page was handed over

    void begin(const PageReport::Setup &s) override { eventos << QStringLiteral("começo ") + s.title; }
    std::optional<int> pageCount() override
    {
        ++perguntas;
        return total;
    }
    void page(const PageReport &r) override
    {
        eventos << QStringLiteral("página %1").arg(r.page());
        entregues << r;
    }
    void end(const PageReport &r) override { eventos << QStringLiteral("fim %1").arg(r.pageCount()); }
};

// Writes one line per text, then one per line or box, in recording order, with column and width to
// two decimals and the style, plain-letter flag and colour on each text line; the golden file and
// the streamed comparison both use this form.
QByteArray dump(const PageReport &r)
{
    QByteArray out;
    for (const PageReport::Text &t : r.texts()) {
        const char *alinhamento = t.align == PageReport::Align::Left ? "L" : t.align == PageReport::Align::Right ? "R" : "C";
        out += QStringLiteral("p%1 r%2 %3%4 col %5 w %6 %7%8%9%10 %11: %12\n")
                   .arg(t.page)
                   .arg(t.row)
                   .arg(QLatin1String(alinhamento))
                   .arg(t.anchor)
                   .arg(t.column, 0, 'f', 2)
                   .arg(t.width, 0, 'f', 2)
                   .arg(t.style.pitch)
                   .arg(t.style.bold ? QStringLiteral("B") : QString())
                   .arg(t.style.italic ? QStringLiteral("I") : QString())
                   .arg(t.plainLetters ? QStringLiteral(" plain") : QString())
                   .arg(t.colour.name(), t.text)
                   .toUtf8();
    }
    for (const PageReport::Line &l : r.lines())
        out += QStringLiteral("p%1 %2 r%3 c%4 - r%5 c%6\n")
                   .arg(l.page)
                   .arg(l.kind == PageReport::Line::Kind::Box ? QStringLiteral("box") : QStringLiteral("line"))
                   .arg(l.rowTop)
                   .arg(l.columnLeft)
                   .arg(l.rowBottom)
                   .arg(l.columnRight)
                   .toUtf8();
    return out;
}

// Returns the first text on the page that starts with inicio, as a reference into r, and throws
// std::logic_error when none does.
const PageReport::Text &achar(const PageReport &r, int pagina, const QString &inicio)
{
    for (const PageReport::Text &t : r.texts())
        if (t.page == pagina && t.text.startsWith(inicio))
            return t;
    throw std::logic_error(("no text " + inicio).toStdString());
}

// Runs pdftotext on one page, keeping the layout, and reads its standard output; the page-4 checks
// expect a page past the end to give empty text.
QString pdfTexto(const QString &pdf, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    p.waitForFinished(EsperaTravada);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPageReport : public QObject {
    Q_OBJECT
private slots:
    void threePagesCountedOnPageOne();
    void eventsRunInOrder();
    void outsideAnOpenReportIsRefused();
    void positions_data();
    void positions();
    void recordingMatchesGolden();
    void pdfLooksRight();
    void landscapeA5WithALogoAndABox();
    void printerGetsPlainLetters();
    void previewShowsEveryPage();
    void emailHandoff_data();
    void emailHandoff();
    void streamedPagesMatchTheRecording();
    void countOnlyWherePrinted();
    void streamedPdfMatchesTheRecordedOne();
    void failedLayoutLeavesNoPdf();
    void streamedPreviewAndEmail();
};

void TestPageReport::threePagesCountedOnPageOne()
{
    Amostra a;
    QCOMPARE(a.report.pageCount(), 3);
    QCOMPARE(achar(a.report, 1, QStringLiteral("Página")).text, QStringLiteral("Página: 1 de 3"));
    QCOMPARE(achar(a.report, 3, QStringLiteral("Página")).text, QStringLiteral("Página: 3 de 3"));
    QCOMPARE(achar(a.report, 2, QStringLiteral("página")).text, QStringLiteral("página 2 de 3"));
    // Right-aligned with the final text: 14 characters at 20 per inch end at column 96.
    const PageReport::Text &t = achar(a.report, 1, QStringLiteral("Página"));
    // Columns are 1-based and 12 to the inch: 14 characters at 20 per inch take 14 × 12 / 20 = 8.4
    // columns, and ending after column 96 means column + width = 97.
    QCOMPARE(t.column + t.width, 97.0);
    QCOMPARE(t.width, 14 * 12.0 / 20);
}

void TestPageReport::eventsRunInOrder()
{
    // Each page's end runs before the next page's start, and the last end runs when the report is
    // closed.
    Amostra a;
    QCOMPARE(a.eventos, QStringList({"início 1", "fim 1", "início 2", "fim 2", "início 3", "fim 3"}));
}

void TestPageReport::outsideAnOpenReportIsRefused()
{
    PageReport r({QStringLiteral("Teste"), 66, 96, 6, 12});
    int fins = 0;
    r.onPageEnd = [&fins](PageReport &, int) { ++fins; };
    // The first pass runs on a report never opened, the second after one open and close; every
    // call must throw in both.
    for (const bool aberto : {false, true}) {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.print(1, 1, QStringLiteral("X")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.doubleLine(1, 1, 96));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.doubleBox(1, 1, 3, 96));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.newPage());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.close());
        if (!aberto) { // then once more, after a report was opened and closed
            r.open();
            r.close();
        }
    }
    // The single open and close made one page and ran onPageEnd once, and the refused calls
    // recorded nothing.
    QCOMPARE(fins, 1);
    QCOMPARE(r.pageCount(), 1);
    QVERIFY(r.lines().isEmpty() && r.texts().isEmpty());
}

void TestPageReport::positions_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("coluna");
    QTest::addColumn<double>("largura");
    // Centred: the middle of the text on the middle of the column.
    QTest::newRow("centred, odd length, default pitch") << 1 << "NÚMERO DA OS: 152" << 57.0 << 17.0;
    // 19 characters at 12 per inch around column 48: 48.5 − 9.5 = 39.
    QTest::newRow("centred, 12 cpi bold") << 1 << "AUTO PEÇAS SÃO JOÃO" << 39.0 << 19.0;
    // 17 characters at 17 per inch are 12 columns wide; 1.5 − 6 = −4.5 would start before the
    // page, so the start is held at column 1.
    QTest::newRow("centred past column 1 starts at 1") << 1 << "DADOS DO VEÍCULO:" << 1.0 << 12.0;
    // Right alignment ends the text where column 78 ends, at 79: 79 − 5 = 74.
    QTest::newRow("right-aligned ends at 78") << 1 << "TOTAL" << 74.0 << 5.0;
    // printValue starts at its column and pads the value to the nine characters of the mask.
    QTest::newRow("value padded to the mask") << 1 << " 1.234,50" << 70.0 << 9.0;
    QTest::newRow("value fills the mask") << 3 << "74.070,00" << 70.0 << 9.0;
    QTest::newRow("total after the last item") << 3 << "TOTAL:" << 63.0 << 6.0;
}

void TestPageReport::positions()
{
    QFETCH(int, pagina);
    QFETCH(QString, texto);
    QFETCH(double, coluna);
    QFETCH(double, largura);
    Amostra a;
    const PageReport::Text &t = achar(a.report, pagina, texto);
    QCOMPARE(t.column, coluna);
    QCOMPARE(t.width, largura);
}

void TestPageReport::recordingMatchesGolden()
{
    Amostra a;
    QVERIFY(matchesGolden(QStringLiteral("relatorio3paginas.txt"), dump(a.report)));
}

void TestPageReport::pdfLooksRight()
{
    Amostra a;
    // Kept beside the test so it can be looked at.
    const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorio-amostra.pdf");
    QFile::remove(pdf);
    ReportOutput::writePdf(a.report, pdf);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");

    const QString pagina1 = pdfTexto(pdf, 1);
    QVERIFY2(pagina1.contains(QStringLiteral("Página: 1 de 3")), qPrintable(pagina1));
    QVERIFY(pagina1.contains(QStringLiteral("ORÇAMENTO DA \"OS\"152"))); // accents stay in PDF files
    QVERIFY(pagina1.contains(QStringLiteral("NÚMERO DA OS: 152")));
    QVERIFY(pdfTexto(pdf, 3).contains(QStringLiteral("2.259.135,00")));

    const QString prefixo = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorio-amostra");
    // pdftoppm writes one PNG per page named prefix-N.png; at 60 dots per inch an A4 page is 210 /
    // 25.4 × 60 ≈ 496 pixels wide, and a fourth PNG would mean an extra page.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                             QStringLiteral("60"), pdf, prefixo}),
             0);
    QImage imagem(prefixo + QStringLiteral("-1.png"));
    QVERIFY(!imagem.isNull());
    QCOMPARE(imagem.width(), 496); // A4 at 60 dpi
    QVERIFY(QFile::exists(prefixo + QStringLiteral("-3.png")));
    QVERIFY(!QFile::exists(prefixo + QStringLiteral("-4.png")));
}

void TestPageReport::landscapeA5WithALogoAndABox()
{
    QTemporaryDir pasta;
    // A logo twice as wide as tall, in a pure colour that shows where it landed.
    const QString logo = pasta.filePath(QStringLiteral("logo.bmp"));
    QImage imagem(200, 100, QImage::Format_RGB32);
    imagem.fill(QColor(0, 0, 255));
    QVERIFY(imagem.save(logo));

    // Setup takes a paper size and, with true, the lying-down orientation that the pixel checks
    // below expect.
    PageReport r({QStringLiteral("Orçamento A5"), 30, 80, 6, 10, PageReport::A5, true});
    r.open();
    QVERIFY(r.picture(2, 2, 9, 31, logo));
    QVERIFY(!r.picture(2, 40, 9, 60, pasta.filePath(QStringLiteral("sem-logo.bmp")))); // no logo, nothing placed
    r.box(12, 2, 20, 79);
    r.verticalLine(40, 12, 20);
    r.line(16, 2, 79);
    r.print(13, 4, QStringLiteral("CLIENTE: JOÃO"));
    r.close();

    QCOMPARE(r.pictures().size(), 1);
    const PageReport::Picture &f = r.pictures().first();
    QCOMPARE(QList<int>({f.page, f.rowTop, f.columnLeft, f.rowBottom, f.columnRight}), QList<int>({1, 2, 2, 9, 31}));
    QCOMPARE(f.image.size(), QSize(200, 100));
    // Lines are kept in the order drawn: the box, then the vertical line, then the horizontal one;
    // a plain box is not doubled.
    QCOMPARE(r.lines().size(), 3);
    QCOMPARE(r.lines().at(0).kind, PageReport::Line::Kind::Box);
    QVERIFY(!r.lines().at(0).doubled);
    QCOMPARE(r.lines().at(1).kind, PageReport::Line::Kind::Vertical);

    const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorio-a5.pdf");
    QFile::remove(pdf);
    ReportOutput::writePdf(r, pdf);
    QVERIFY(pdfTexto(pdf, 1).contains(QStringLiteral("CLIENTE: JOÃO")));
    const QString prefixo = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorio-a5");
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, prefixo}),
             0);
    const QImage pagina(prefixo + QStringLiteral("-1.png"));
    QVERIFY(!pagina.isNull());
    // A5 lying down at 60 dpi: 210 by 148 mm.
    QCOMPARE(pagina.size(), QSize(496, 350));
    // The logo's blue is inside its box, near the top left, and nowhere right of the middle.
    int azuis = 0, azuisForaDoLugar = 0;
    // A pixel counts as logo blue when blue is high and red and green are low; every such pixel
    // must fall in the top-left quarter, and over a thousand of them show the logo was drawn at
    // all.
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x)
            if (const QColor c = pagina.pixelColor(x, y); c.blue() > 200 && c.red() < 60 && c.green() < 60)
                ++(x < pagina.width() / 2 && y < pagina.height() / 2 ? azuis : azuisForaDoLugar);
    QVERIFY(azuis > 1000);
    QCOMPARE(azuisForaDoLugar, 0);
}

void TestPageReport::printerGetsPlainLetters()
{
    Amostra a;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("impressora.pdf"));
    {
        QPdfWriter destino(pdf);
        // The third argument asks for plain letters; only texts recorded after
        // setPlainLetters(true) lose their accents, which is why the page-1 header keeps them.
        ReportOutput::render(a.report, destino, true);
    }
    const QString pagina1 = pdfTexto(pdf, 1);
    QVERIFY2(pagina1.contains(QStringLiteral("ORCAMENTO DA \"OS\"152")), qPrintable(pagina1));
    QVERIFY(pagina1.contains(QStringLiteral("NUMERO DA OS")));
    QVERIFY(pagina1.contains(QStringLiteral("SÃO JOÃO"))); // placed before the report asked for plain letters
}

void TestPageReport::previewShowsEveryPage()
{
    Amostra a;
    int paginas = -1;
    QString titulo;
    QStringList outras; // modal windows other than the preview, closed so the test ends
    QObject guarda;     // stops the checks when the test ends
    // preview blocks in its own modal loop, so the checks run from timers: this polls every 10 ms
    // for the active modal window, reads the preview's title and page count, and rejects it so
    // that preview returns.
    std::function<void()> fechar = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialogo = qobject_cast<QPrintPreviewDialog *>(modal)) {
            titulo = dialogo->windowTitle();
            paginas = dialogo->findChild<QPrintPreviewWidget *>()->pageCount();
            dialogo->reject();
            return;
        }
        if (modal) {
            // Any other modal window is listed and closed, so a stray dialog fails the test
            // instead of blocking it.
            outras << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
            modal->close();
        }
        QTimer::singleShot(10, &guarda, fechar); // until the preview itself is closed
    };
    QTimer::singleShot(0, &guarda, fechar);
    ReportOutput::preview(a.report, QStringLiteral("Impressão de \"OS\""), nullptr);
    QVERIFY2(outras.isEmpty(), qPrintable(outras.join(QStringLiteral(", "))));
    QCOMPARE(titulo, QStringLiteral("Impressão de \"OS\""));
    QCOMPARE(paginas, 3);
}

void TestPageReport::emailHandoff_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("plain title") << "Orçamento de Teste" << "Orçamento de Teste.pdf";
    // Each slash, backslash, colon, quote, angle bracket, bar, question mark, star and dot becomes
    // a dash, the final dot included, and .pdf is added after.
    QTest::newRow("characters not allowed in file names")
        << "Vendas 01/2026 \\ loja: \"centro\" <a|b>?*." << "Vendas 01-2026 - loja- -centro- -a-b---.pdf";
}

void TestPageReport::emailHandoff()
{
    QFETCH(QString, titulo);
    QFETCH(QString, arquivo);
    QTemporaryDir pasta;
    // TALISCAR_HOME points at a temporary folder whose taliscar.ini names the work folder the PDF
    // goes to; it is unset right after so it does not reach later tests.
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    Amostra a(titulo);
    const ReportOutput::RelatorioEmail email = ReportOutput::saveForEmail(a.report);
    qunsetenv("TALISCAR_HOME");
    QCOMPARE(email.ArquivoRelatorioPDF, pasta.filePath(QStringLiteral("bkp/") + arquivo));
    QCOMPARE(email.AssuntoEmail, titulo);
    QVERIFY(QFileInfo(email.ArquivoRelatorioPDF).size() > 1000);
}

void TestPageReport::streamedPagesMatchTheRecording()
{
    Paginas paginas;
    // Answering pageCount with 3 lets the report fill &page& without a counting run, and it is
    // asked only once.
    paginas.total = 3;
    const PageReport r = Amostra(QStringLiteral("Orçamento de Teste"), &paginas).report;
    QCOMPARE(r.pageCount(), 3);
    QVERIFY(r.isClosed());
    // A streamed report keeps its page count but holds no texts or lines once closed.
    QVERIFY(r.texts().isEmpty() && r.lines().isEmpty());
    QCOMPARE(paginas.eventos, QStringList({"começo Orçamento de Teste", "página 1", "página 2", "página 3", "fim 3"}));
    QCOMPARE(paginas.perguntas, 1);
    // Each hand-over holds its own page alone; together they are the recording, to the byte.
    QByteArray textos, linhas;
    for (const PageReport &p : std::as_const(paginas.entregues)) {
        for (const PageReport::Text &t : p.texts())
            QCOMPARE(t.page, p.page());
        for (const PageReport::Line &l : p.lines())
            QCOMPARE(l.page, p.page());
        // The recording's dump lists all texts before all lines, so each page's dump is split on "
        // col ", which only text lines hold, and the two halves are joined in page order.
        const QList<QByteArray> partes = dump(p).split('\n');
        for (const QByteArray &parte : partes)
            if (!parte.isEmpty())
                (parte.contains(" col ") ? textos : linhas) += parte + '\n';
    }
    QCOMPARE(textos + linhas, dump(Amostra().report));
    QVERIFY(matchesGolden(QStringLiteral("relatorio3paginas.txt"), textos + linhas));
}

void TestPageReport::countOnlyWherePrinted()
{
    // A layout that prints no page count is placed once; one that does, once more to count.
    int vezes = 0;
    const PageReport::Layout semContagem = [&vezes](PageReport::Destination *destino) {
        ++vezes;
        PageReport r({QStringLiteral("Sem contagem"), 10, 96, 6, 12}, destino);
        r.open();
        // 25 lines at 8 per page break at 8, 16 and 24, so LINHA 24 is alone on page 4.
        for (int i = 0; i < 25; ++i) {
            if (i > 0 && i % 8 == 0)
                r.newPage();
            r.print(1 + i % 8, 1, QStringLiteral("LINHA %1").arg(i));
        }
        r.close();
        return r;
    };
    QTemporaryDir pasta;
    ReportOutput::writePdf(semContagem, pasta.filePath(QStringLiteral("sem.pdf")));
    QCOMPARE(vezes, 1);
    QVERIFY(pdfTexto(pasta.filePath(QStringLiteral("sem.pdf")), 4).contains(QStringLiteral("LINHA 24")));

    LayoutAmostra amostra;
    ReportOutput::writePdf(amostra.layout, pasta.filePath(QStringLiteral("com.pdf")));
    // The sample prints &page&, so it runs once to count and once to write.
    QCOMPARE(amostra.vezes, 2);
    // countPages returns the counting run's result: a page count and the setup, with no texts
    // kept.
    const PageReport contagem = PageReport::countPages(amostra.layout);
    QCOMPARE(contagem.pageCount(), 3);
    QCOMPARE(contagem.setup().title, QStringLiteral("Orçamento de Teste"));
    QVERIFY(contagem.texts().isEmpty());
}

void TestPageReport::streamedPdfMatchesTheRecordedOne()
{
    QTemporaryDir pasta;
    const QString gravado = pasta.filePath(QStringLiteral("gravado.pdf"));
    const QString aos_poucos = pasta.filePath(QStringLiteral("aos-poucos.pdf"));
    ReportOutput::writePdf(Amostra().report, gravado);
    LayoutAmostra amostra;
    ReportOutput::writePdf(amostra.layout, aos_poucos);
    // Page by page, the streamed PDF must read exactly as the one written from the recording.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QString texto = pdfTexto(aos_poucos, pagina);
        QVERIFY2(texto.contains(QStringLiteral("Página: %1 de 3").arg(pagina)), qPrintable(texto));
        QCOMPARE(texto, pdfTexto(gravado, pagina));
    }
    QVERIFY(pdfTexto(aos_poucos, 4).isEmpty());
    // The printer's plain letters, streamed too.
    const QString impressora = pasta.filePath(QStringLiteral("impressora.pdf"));
    {
        QPdfWriter destino(impressora);
        ReportOutput::render(amostra.layout, destino, true);
    }
    QVERIFY(pdfTexto(impressora, 1).contains(QStringLiteral("ORCAMENTO DA \"OS\"152")));
}

void TestPageReport::failedLayoutLeavesNoPdf()
{
    // A layout that fails on its second page: the error reaches the caller, no half file stays.
    const PageReport::Layout falha = [](PageReport::Destination *destino) {
        PageReport r({QStringLiteral("Falha"), 10, 96, 6, 12}, destino);
        r.open();
        r.print(1, 1, QStringLiteral("PRIMEIRA"));
        r.newPage();
        if (r.page() == 2)
            throw PrintError(QStringLiteral("Leitura interrompida."));
        r.close();
        return r;
    };
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("falha.pdf"));
    // writePdf lets the PrintError through and removes the partly written file.
    QVERIFY_THROWS_EXCEPTION(PrintError, ReportOutput::writePdf(falha, pdf));
    QVERIFY(!QFile::exists(pdf));
}

void TestPageReport::streamedPreviewAndEmail()
{
    LayoutAmostra amostra;
    int paginas = -1;
    QString titulo;
    QObject guarda;
    std::function<void()> fechar = [&] {
        if (auto *dialogo = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            titulo = dialogo->windowTitle();
            paginas = dialogo->findChild<QPrintPreviewWidget *>()->pageCount();
            dialogo->reject();
            return;
        }
        QTimer::singleShot(10, &guarda, fechar);
    };
    QTimer::singleShot(0, &guarda, fechar);
    // Without a title argument, the preview takes its title from the layout's setup.
    ReportOutput::preview(amostra.layout, nullptr);
    QCOMPARE(titulo, QStringLiteral("Orçamento de Teste"));
    QCOMPARE(paginas, 3);

    QTemporaryDir pasta;
    qputenv("TALISCAR_HOME", pasta.path().toLocal8Bit());
    QSettings(pasta.filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), pasta.filePath(QStringLiteral("bkp")));
    // saveForEmail with a layout streams it too; page 3 still shows the total, so the counting run
    // took place.
    const ReportOutput::RelatorioEmail email = ReportOutput::saveForEmail(amostra.layout);
    qunsetenv("TALISCAR_HOME");
    QCOMPARE(email.ArquivoRelatorioPDF, pasta.filePath(QStringLiteral("bkp/Orçamento de Teste.pdf")));
    QCOMPARE(email.AssuntoEmail, QStringLiteral("Orçamento de Teste"));
    QVERIFY(pdfTexto(email.ArquivoRelatorioPDF, 3).contains(QStringLiteral("Página: 3 de 3")));
}

TALISCAR_TEST(TestPageReport)
#include "tst_pagereport.moc"
