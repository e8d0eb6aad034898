/*
 * Paints page reports on a printer, a PDF writer or the print preview's device. A recorded
 * PageReport is drawn from its page-ordered lists; a Layout is run with Desenho as its
 * Destination, which receives begin, pageCount, page and end in turn and draws each page as it
 * arrives. Both paths share the per-page helpers, which draw pictures, then lines, then texts.
 * They place items on a grid of columns and rows turned into points (72 per inch) by pitch and
 * lines per inch, then into device pixels by one factor from escala. Failures reach callers as
 * PrintError.
 */
#include "ReportOutput.h"

#include "CodePages.h"
#include "Paths.h"
#include "Prompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <span>

namespace ReportOutput {

namespace {

void prepararPagina(QPagedPaintDevice &device, const PageReport::Setup &s)
{
    device.setPageLayout(QPageLayout(QPageSize(s.paperMm, QPageSize::Millimeter),
                                     s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, s.marginsMm,
                                     QPageLayout::Millimeter));
}

// What a list holds for one page: a report places on its current page only, so each list
// runs in page order.
template <typename T> std::span<const T> daPagina(const QList<T> &lista, int pagina)
{
    // equal_range needs the list sorted by page and returns that page's run, or an empty span.
    // Example: pages [1, 1, 2, 4] and page 3 give an empty span.
    const auto pagina_ = [](const T &item) { return item.page; };
    const auto [de, ate] = std::ranges::equal_range(lista, pagina, {}, pagina_);
    return {de, ate};
}

void desenharLinhas(QPainter &p, const PageReport::Setup &s, std::span<const PageReport::Line> linhas, double k)
{
    // Converts grid units to points: at pitch 10 and 6 lines per inch, a column is 7.2 points and
    // a row 12. Doubled lines sit 35% of the smaller unit apart. k then turns points into device
    // pixels.
    const double coluna = 72.0 / s.defaultPitch;
    const double linha = 72.0 / s.linesPerInch;
    const double folga = qMin(coluna, linha) * 0.35;
    p.setPen(QPen(Qt::black, 0.6 * k));
    p.setBrush(Qt::NoBrush);
    for (const PageReport::Line &l : linhas) {
        // Columns count from 1. Column c starts at c − 1 columns and ends at c, so a line from
        // column 1 to 80 covers the full width of 80 columns.
        const double x1 = (l.columnLeft - 1) * coluna * k;
        const double x2 = l.columnRight * coluna * k;
        // A doubled line is two lines a little apart; a doubled box has a second box inside.
        const QList<double> desvios = l.doubled ? QList<double>{-folga / 2, folga / 2} : QList<double>{0.0};
        switch (l.kind) {
        case PageReport::Line::Kind::Horizontal: {
            // A horizontal rule runs through the middle of its row; for example, row 3 at 12
            // points per row lies at 30 points. A vertical rule likewise runs down the middle of
            // its column.
            const double meio = (l.rowTop - 0.5) * linha;
            for (double d : desvios)
                p.drawLine(QPointF(x1, (meio + d) * k), QPointF(x2, (meio + d) * k));
            break;
        }
        case PageReport::Line::Kind::Vertical: {
            const double meio = (l.columnLeft - 0.5) * coluna;
            for (double d : desvios)
                p.drawLine(QPointF((meio + d) * k, (l.rowTop - 1) * linha * k),
                           QPointF((meio + d) * k, l.rowBottom * linha * k));
            break;
        }
        case PageReport::Line::Kind::Box: {
            // A box runs from the top of its first row to the bottom of its last, with the same
            // column edges as a line.
            const QRectF fora(QPointF(x1, (l.rowTop - 1) * linha * k), QPointF(x2, l.rowBottom * linha * k));
            p.drawRect(fora);
            if (l.doubled)
                p.drawRect(fora.adjusted(folga * k, folga * k, -folga * k, -folga * k));
            break;
        }
        }
    }
}

void desenharImagens(QPainter &p, const PageReport::Setup &s, std::span<const PageReport::Picture> imagens, double k)
{
    const double coluna = 72.0 / s.defaultPitch;
    const double linha = 72.0 / s.linesPerInch;
    for (const PageReport::Picture &f : imagens) {
        const QRectF caixa(QPointF((f.columnLeft - 1) * coluna * k, (f.rowTop - 1) * linha * k),
                           QPointF(f.columnRight * coluna * k, f.rowBottom * linha * k));
        // The picture is scaled up or down to fit its cell box, keeps its aspect ratio and is
        // centred in the box.
        QSizeF tamanho = f.image.size();
        tamanho.scale(caixa.size(), Qt::KeepAspectRatio);
        QRectF alvo(QPointF(0, 0), tamanho);
        alvo.moveCenter(caixa.center());
        // Enlarged pictures (a QR code drawn a pixel per module) keep their sharp edges.
        p.setRenderHint(QPainter::SmoothPixmapTransform, tamanho.width() < f.image.width());
        p.drawImage(alvo, f.image);
    }
}

void desenharTextos(QPainter &p, const PageReport &report, std::span<const PageReport::Text> textos, double k,
                    bool forPrinter)
{
    const PageReport::Setup &s = report.setup();
    const double coluna = 72.0 / s.defaultPitch;
    const double linha = 72.0 / s.linesPerInch;
    for (const PageReport::Text &t : textos) {
        if (t.text.isEmpty())
            continue;
        // Plain letters are used only on a real print and only when the text asks for them; the
        // preview and PDF files keep accents.
        const QString texto = forPrinter && t.plainLetters ? plainLetters(t.text) : t.text;
        const int pitch = t.style.pitch > 0 ? t.style.pitch : s.defaultPitch;
        // Height from the row, never more than a glyph of the pitch at its natural shape.
        const double tamanho = qMin(linha, 72.0 / pitch / 0.6);
        QFont fonte(fontFamily());
        fonte.setStyleHint(QFont::TypeWriter);
        // Never smaller than one pixel, however far k shrinks the page.
        fonte.setPixelSize(qMax(1, qRound(tamanho * k)));
        fonte.setBold(t.style.bold);
        fonte.setItalic(t.style.italic);
        fonte.setUnderline(t.style.underline);
        const QFontMetricsF medidas(fonte, p.device());
        // avanco is the width of one character of this style in device pixels, and natural is the
        // font's own 'M' advance. Scaling by their ratio puts each glyph on its column whatever
        // the font's real width; a zero advance leaves the text unscaled.
        const double avanco = report.charWidth(t.style) * coluna * k;
        const double natural = medidas.horizontalAdvance(QLatin1Char('M'));
        // save and restore keep this text's font, pen, translation and stretch from reaching the
        // next text.
        p.save();
        p.setFont(fonte);
        p.setPen(forPrinter ? QColor(Qt::black) : t.colour); // the colour is the preview's
        // The origin is the left edge of the column; the baseline sits 22% of a row above the
        // row's bottom.
        p.translate((t.column - 1) * coluna * k, (t.row * linha - linha * 0.22) * k);
        p.scale(natural > 0 ? avanco / natural : 1.0, 1.0);
        p.drawText(QPointF(0, 0), texto);
        p.restore();
    }
}

// The report's title as a file name: characters that Windows or Linux refuse in a name
// become "-", and trailing dots and blanks, which Windows drops, go.
QString nomeDeArquivo(const QString &titulo)
{
    QString nome = titulo;
    // Example: "Caixa: A/B." becomes "Caixa- A-B"; the trailing dot is then chopped.
    for (QChar &c : nome)
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('-');
    while (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    // A title that is empty or only blanks falls back to a fixed default name.
    return nome.trimmed().isEmpty() ? QStringLiteral("Relatório") : nome;
}

// The preview's own paint engine draws the pages on screen; anything else is a real print.
bool ehImpressao(QPrinter *printer)
{
    // A printer set to PDF output does not count as a real print, so that PDF keeps colours and
    // accents.
    return printer->outputFormat() == QPrinter::NativeFormat && printer->paintEngine()->type() != QPaintEngine::Picture;
}

void comecar(QPainter &p, QPagedPaintDevice &device)
{
    if (!p.begin(&device))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
}

// The report's grid shrunk to fit the device's page, never enlarged: points to device pixels.
double escala(const PageReport::Setup &s, QPagedPaintDevice &device)
{
    // Example: 80 columns at pitch 10 need 576 points. At 600 dpi, k0 ≈ 8.33 and the grid needs
    // 4800 pixels. On a page 4500 pixels wide, k = 8.33 × 0.9375 ≈ 7.81. The horizontal dpi serves
    // both axes.
    const double largura = 72.0 * s.columns / s.defaultPitch;
    const double altura = 72.0 * s.rows / s.linesPerInch;
    const double k0 = device.logicalDpiX() / 72.0;
    return k0 * qMin(1.0, qMin(device.width() / (largura * k0), device.height() / (altura * k0)));
}

// Pages after the first start a new sheet; then its pictures, lines and texts are drawn.
void desenharPagina(QPainter &p, QPagedPaintDevice &device, const PageReport &report, int pagina, double k,
                    bool forPrinter, std::span<const PageReport::Text> textos, std::span<const PageReport::Line> linhas,
                    std::span<const PageReport::Picture> imagens)
{
    // Page 1 is drawn on the sheet the painter began with.
    if (pagina > 1 && !device.newPage())
        throw PrintError(QStringLiteral("Não foi possível começar a página %1 do relatório.").arg(pagina));
    // Pictures go first and texts last, so text lands on top of pictures and rules.
    desenharImagens(p, report.setup(), imagens, k);
    desenharLinhas(p, report.setup(), linhas, k);
    desenharTextos(p, report, textos, k, forPrinter);
}

void terminar(QPainter &p)
{
    if (!p.end())
        throw PrintError(QStringLiteral("Não foi possível concluir o relatório."));
}

void desenhar(QPainter &p, const PageReport &report, QPagedPaintDevice &device, bool forPrinter)
{
    // An open report is refused with logic_error rather than PrintError, so handlers that catch
    // only PrintError do not hide it.
    if (!report.isClosed())
        throw std::logic_error("page report drawn before it was closed");
    const double k = escala(report.setup(), device);
    p.setRenderHint(QPainter::Antialiasing);
    // Pages run from 1 to pageCount, each drawn with its own span of texts, lines and pictures.
    for (int pagina = 1; pagina <= report.pageCount(); ++pagina)
        desenharPagina(p, device, report, pagina, k, forPrinter, daPagina(report.texts(), pagina),
                       daPagina(report.lines(), pagina), daPagina(report.pictures(), pagina));
    // Ends the painter the caller began, which finishes the file or the print job.
    terminar(p);
}

// Draws each page as the layout finishes it. The device is made ready for the report (its
// paper, its name) once the layout has opened it and before anything is drawn. The page count,
// where the layout prints one, comes from a pass that only counts, unless already known.
class Desenho : public PageReport::Destination {
public:
    using Preparo = std::function<void(const PageReport::Setup &)>;

    Desenho(const PageReport::Layout &layout, QPagedPaintDevice &device, bool forPrinter, Preparo preparo,
            std::optional<int> paginas = std::nullopt)
        : m_layout(layout), m_device(device), m_forPrinter(forPrinter), m_preparo(std::move(preparo)),
          m_paginas(paginas)
    {
    }

    // The preparation runs before the painter begins, so the layout's paper and title reach the
    // device first. The scale is then taken from this setup.
    void begin(const PageReport::Setup &setup) override
    {
        if (m_preparo)
            m_preparo(setup);
        comecar(m_painter, m_device);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_k = escala(setup, m_device);
    }
    // Called only by a layout that prints the page count. The count comes from laying the whole
    // report out once more with countPages and is kept for later calls; a count given to the
    // constructor skips that pass.
    std::optional<int> pageCount() override
    {
        if (!m_paginas)
            m_paginas = PageReport::countPages(m_layout).pageCount();
        return m_paginas;
    }
    // Each page is drawn from the layout's current-page lists under the number report.page(). Page
    // 1 uses the sheet begun in begin.
    void page(const PageReport &report) override
    {
        desenharPagina(m_painter, m_device, report, report.page(), m_k, m_forPrinter, report.texts(), report.lines(),
                       report.pictures());
    }
    void end(const PageReport &) override { terminar(m_painter); }

    QPainter &painter() { return m_painter; }

private:
    // Kept by reference; each Desenho here lives only within desenharLayout, inside the layout's
    // lifetime.
    const PageReport::Layout &m_layout;
    QPagedPaintDevice &m_device;
    bool m_forPrinter;
    Preparo m_preparo;
    std::optional<int> m_paginas;
    QPainter m_painter;
    double m_k = 1;
};

// Lays the report out into the device, drawing each page as it is finished. A layout that
// fails halfway leaves no printout behind: a printer's job is cancelled and `desfazer` runs
// (a file is removed).
void desenharLayout(const PageReport::Layout &layout, QPagedPaintDevice &device, bool forPrinter,
                    Desenho::Preparo preparo, std::optional<int> paginas = std::nullopt,
                    const std::function<void()> &desfazer = {})
{
    Desenho desenho(layout, device, forPrinter, std::move(preparo), paginas);
    try {
        // The layout calls back into desenho for each page and must return a closed report.
        if (!layout(&desenho).isClosed())
            throw std::logic_error("page report laid out without being closed");
    } catch (...) {
        // Cleanup happens only if the painter began, since only then is there a job or file. The
        // printer aborts before end, so its pages are discarded. A failure before begin, for
        // example in the preparation, is rethrown with nothing to undo.
        if (desenho.painter().isActive()) {
            if (auto *printer = dynamic_cast<QPrinter *>(&device))
                printer->abort();
            desenho.painter().end();
            if (desfazer)
                desfazer();
        }
        // Rethrown unchanged, so a PrintError reaches the caller with its message.
        throw;
    }
}

void salvarPdf(const PageReport::Layout &layout, const QString &path, std::optional<int> paginas)
{
    QPdfWriter pdf(path);
    // At 600 dpi, k0 = 600/72 ≈ 8.33 device pixels per point.
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Taliscar"));
    // Title and paper are set in begin, because a layout reveals its setup only when it runs. A
    // failed layout removes the partly written file.
    desenharLayout(
        layout, pdf, false,
        [&pdf](const PageReport::Setup &s) {
            pdf.setTitle(s.title);
            prepararPagina(pdf, s);
        },
        paginas, [&path] { QFile::remove(path); });
}

QString caminhoParaEmail(const QString &titulo)
{
    const QString pasta = Paths::workFolder();
    // mkpath also succeeds when the folder already exists. The file name is appended straight to
    // the folder path.
    if (!QDir().mkpath(pasta))
        throw PrintError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    return pasta + nomeDeArquivo(titulo) + QStringLiteral(".pdf");
}

// The preview dialog on the report's paper: `pintar` draws on the printer it is given (the
// preview's own or a real one), `salvar` writes the PDF file chosen, `email` saves one for mail.
void mostrarPrevia(const PageReport::Setup &s, const QString &caption, QWidget *parent,
                   const std::function<void(QPrinter *)> &pintar, const std::function<void(const QString &)> &salvar,
                   const std::function<RelatorioEmail()> &email, const EmailHandler &onEmail)
{
    // The preview's printer takes the report's paper before the dialog opens, so the pages shown
    // match it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(s.title);
    prepararPagina(printer, s);
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setWindowTitle(caption);
    // paintRequested fires both when the preview redraws and when printing from the dialog. A
    // PrintError is shown as a message instead of leaving the slot.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&pintar](QPrinter *alvo) {
        try {
            pintar(alvo);
        } catch (const PrintError &e) {
            prompts().error(e.message());
        }
    });
    // The toolbar is found by type; without one, the dialog has no save or e-mail buttons.
    if (auto *barra = dialogo.findChild<QToolBar *>()) {
        barra->addSeparator();
        // Offers the work folder and the title as file name; a cancelled file dialog returns an
        // empty path, and then nothing is saved.
        barra->addAction(QStringLiteral("Salvar PDF"), &dialogo, [&] {
            const QString caminho = QFileDialog::getSaveFileName(
                &dialogo, QStringLiteral("Salvar PDF"),
                Paths::workFolder() + nomeDeArquivo(s.title) + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
            if (caminho.isEmpty())
                return;
            try {
                salvar(caminho);
            } catch (const PrintError &e) {
                prompts().error(e.message());
            }
        });
        barra->addAction(QStringLiteral("E-mail"), &dialogo, [&] {
            // Without a handler, email() is never called, so no PDF is written.
            if (!onEmail)
                return;
            try {
                onEmail(email());
            } catch (const PrintError &e) {
                prompts().error(e.message());
            }
        });
    }
    dialogo.exec();
}

} // namespace

QString fontFamily()
{
    // Static, so the font database is consulted only on the first call and every later call
    // returns the same family.
    static const QString familia = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono"))
                                       ? QStringLiteral("DejaVu Sans Mono")
                                       : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return familia;
}

void render(const PageReport &report, QPagedPaintDevice &device, bool forPrinter)
{
    // The painter is begun here and ended by desenhar.
    QPainter p;
    comecar(p, device);
    desenhar(p, report, device, forPrinter);
}

void render(const PageReport::Layout &layout, QPagedPaintDevice &device, bool forPrinter)
{
    // No preparation is passed, so the device keeps the page and name the caller gave it.
    desenharLayout(layout, device, forPrinter, {});
}

void writePdf(const PageReport &report, const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    // A recorded report's setup is already known, so title and page are set before painting
    // begins.
    pdf.setTitle(report.setup().title);
    pdf.setCreator(QStringLiteral("Taliscar"));
    prepararPagina(pdf, report.setup());
    render(report, pdf, false);
}

void writePdf(const PageReport::Layout &layout, const QString &path)
{
    // No count is known yet; the counting pass runs only if the layout asks for the count.
    salvarPdf(layout, path, std::nullopt);
}

namespace {

QPrinterInfo impressora(const QString &printerName)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // An unknown or empty name falls back to the default printer; with neither, it is an error.
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError(QStringLiteral("Não há impressora instalada."));
    return info;
}

} // namespace

void printOn(const PageReport &report, const QString &printerName)
{
    QPrinter printer(impressora(printerName), QPrinter::HighResolution);
    printer.setDocName(report.setup().title);
    prepararPagina(printer, report.setup());
    // forPrinter is true: the text prints in black, with plain letters where asked.
    render(report, printer, true);
}

void printOn(const PageReport::Layout &layout, const QString &printerName)
{
    QPrinter printer(impressora(printerName), QPrinter::HighResolution);
    desenharLayout(layout, printer, true, [&printer](const PageReport::Setup &s) {
        printer.setDocName(s.title);
        prepararPagina(printer, s);
    });
}

RelatorioEmail saveForEmail(const PageReport &report)
{
    const QString caminho = caminhoParaEmail(report.setup().title);
    writePdf(report, caminho);
    return {caminho, report.setup().title};
}

RelatorioEmail saveForEmail(const PageReport::Layout &layout)
{
    // The file is named after the title, known once the layout has run.
    const PageReport contagem = PageReport::countPages(layout);
    const QString caminho = caminhoParaEmail(contagem.setup().title);
    salvarPdf(layout, caminho, contagem.pageCount());
    return {caminho, contagem.setup().title};
}

void preview(const PageReport &report, const QString &caption, QWidget *parent, const EmailHandler &onEmail)
{
    mostrarPrevia(
        report.setup(), caption, parent,
        [&report](QPrinter *alvo) {
            QPainter p;
            comecar(p, *alvo);
            // Only a real print from the dialog is drawn with forPrinter set, as decided by
            // ehImpressao.
            desenhar(p, report, *alvo, ehImpressao(alvo));
        },
        [&report](const QString &caminho) { writePdf(report, caminho); }, [&report] { return saveForEmail(report); },
        onEmail);
}

void preview(const PageReport::Layout &layout, QWidget *parent, const EmailHandler &onEmail)
{
    // Counted once before the dialog opens, for the paper, the caption and the page count the
    // preview shows.
    const PageReport contagem = PageReport::countPages(layout);
    mostrarPrevia(
        contagem.setup(), contagem.setup().title, parent,
        [&](QPrinter *alvo) {
            // What the preview shows was counted just now; a printout counts its own pages.
            const bool naTela = alvo->paintEngine()->type() == QPaintEngine::Picture;
            desenharLayout(layout, *alvo, ehImpressao(alvo), {},
                           naTela ? std::optional<int>(contagem.pageCount()) : std::nullopt);
        },
        [&layout](const QString &caminho) { writePdf(layout, caminho); }, [&layout] { return saveForEmail(layout); },
        onEmail);
}

} // namespace ReportOutput
