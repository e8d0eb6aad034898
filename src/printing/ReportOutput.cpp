#include "ReportOutput.h"

#include "CodePages.h"
#include "Paths.h"
#include "Prompts.h"

#include <QAction>
#include <QDir>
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

namespace ReportOutput {

namespace {

void prepararPagina(QPagedPaintDevice &device, const PageReport::Setup &s)
{
    device.setPageLayout(QPageLayout(QPageSize(s.paperMm, QPageSize::Millimeter),
                                     s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, s.marginsMm,
                                     QPageLayout::Millimeter));
}

void desenharLinhas(QPainter &p, const PageReport &report, int pagina, double k)
{
    const double coluna = 72.0 / report.setup().defaultPitch;
    const double linha = 72.0 / report.setup().linesPerInch;
    const double folga = qMin(coluna, linha) * 0.35;
    p.setPen(QPen(Qt::black, 0.6 * k));
    p.setBrush(Qt::NoBrush);
    for (const PageReport::Line &l : report.lines()) {
        if (l.page != pagina)
            continue;
        const double x1 = (l.columnLeft - 1) * coluna * k;
        const double x2 = l.columnRight * coluna * k;
        // A doubled line is two lines a little apart; a doubled box has a second box inside.
        const QList<double> desvios = l.doubled ? QList<double>{-folga / 2, folga / 2} : QList<double>{0.0};
        switch (l.kind) {
        case PageReport::Line::Kind::Horizontal: {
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
            const QRectF fora(QPointF(x1, (l.rowTop - 1) * linha * k), QPointF(x2, l.rowBottom * linha * k));
            p.drawRect(fora);
            if (l.doubled)
                p.drawRect(fora.adjusted(folga * k, folga * k, -folga * k, -folga * k));
            break;
        }
        }
    }
}

void desenharImagens(QPainter &p, const PageReport &report, int pagina, double k)
{
    const double coluna = 72.0 / report.setup().defaultPitch;
    const double linha = 72.0 / report.setup().linesPerInch;
    for (const PageReport::Picture &f : report.pictures()) {
        if (f.page != pagina)
            continue;
        const QRectF caixa(QPointF((f.columnLeft - 1) * coluna * k, (f.rowTop - 1) * linha * k),
                           QPointF(f.columnRight * coluna * k, f.rowBottom * linha * k));
        QSizeF tamanho = f.image.size();
        tamanho.scale(caixa.size(), Qt::KeepAspectRatio);
        QRectF alvo(QPointF(0, 0), tamanho);
        alvo.moveCenter(caixa.center());
        // Enlarged pictures (a QR code drawn a pixel per module) keep their sharp edges.
        p.setRenderHint(QPainter::SmoothPixmapTransform, tamanho.width() < f.image.width());
        p.drawImage(alvo, f.image);
    }
}

void desenharTextos(QPainter &p, const PageReport &report, int pagina, double k, bool forPrinter)
{
    const PageReport::Setup &s = report.setup();
    const double coluna = 72.0 / s.defaultPitch;
    const double linha = 72.0 / s.linesPerInch;
    for (const PageReport::Text &t : report.texts()) {
        if (t.page != pagina || t.text.isEmpty())
            continue;
        const QString texto = forPrinter && t.plainLetters ? plainLetters(t.text) : t.text;
        const int pitch = t.style.pitch > 0 ? t.style.pitch : s.defaultPitch;
        // Height from the row, never more than a glyph of the pitch at its natural shape.
        const double tamanho = qMin(linha, 72.0 / pitch / 0.6);
        QFont fonte(fontFamily());
        fonte.setStyleHint(QFont::TypeWriter);
        fonte.setPixelSize(qMax(1, qRound(tamanho * k)));
        fonte.setBold(t.style.bold);
        fonte.setItalic(t.style.italic);
        fonte.setUnderline(t.style.underline);
        const QFontMetricsF medidas(fonte, p.device());
        const double avanco = report.charWidth(t.style) * coluna * k;
        const double natural = medidas.horizontalAdvance(QLatin1Char('M'));
        p.save();
        p.setFont(fonte);
        p.setPen(forPrinter ? QColor(Qt::black) : t.colour); // the colour is the preview's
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
    for (QChar &c : nome)
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('-');
    while (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    return nome.trimmed().isEmpty() ? QStringLiteral("Relatório") : nome;
}

// The preview's own paint engine draws the pages on screen; anything else is a real print.
bool ehImpressao(QPrinter *printer, QPainter &p)
{
    return printer->outputFormat() == QPrinter::NativeFormat && p.paintEngine()->type() != QPaintEngine::Picture;
}

void desenhar(QPainter &p, const PageReport &report, QPagedPaintDevice &device, bool forPrinter)
{
    if (!report.isClosed())
        throw std::logic_error("page report drawn before it was closed");
    const PageReport::Setup &s = report.setup();
    const double largura = 72.0 * s.columns / s.defaultPitch;
    const double altura = 72.0 * s.rows / s.linesPerInch;
    const double k0 = device.logicalDpiX() / 72.0;
    const double k = k0 * qMin(1.0, qMin(device.width() / (largura * k0), device.height() / (altura * k0)));
    p.setRenderHint(QPainter::Antialiasing);
    for (int pagina = 1; pagina <= report.pageCount(); ++pagina) {
        if (pagina > 1 && !device.newPage())
            throw PrintError(QStringLiteral("Não foi possível começar a página %1 do relatório.").arg(pagina));
        desenharImagens(p, report, pagina, k);
        desenharLinhas(p, report, pagina, k);
        desenharTextos(p, report, pagina, k, forPrinter);
    }
    if (!p.end())
        throw PrintError(QStringLiteral("Não foi possível concluir o relatório."));
}

void comecar(QPainter &p, QPagedPaintDevice &device)
{
    if (!p.begin(&device))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
}

} // namespace

QString fontFamily()
{
    static const QString familia = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono"))
                                       ? QStringLiteral("DejaVu Sans Mono")
                                       : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return familia;
}

void render(const PageReport &report, QPagedPaintDevice &device, bool forPrinter)
{
    QPainter p;
    comecar(p, device);
    desenhar(p, report, device, forPrinter);
}

void writePdf(const PageReport &report, const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setTitle(report.setup().title);
    pdf.setCreator(QStringLiteral("Taliscar"));
    prepararPagina(pdf, report.setup());
    render(report, pdf, false);
}

void printOn(const PageReport &report, const QString &printerName)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError(QStringLiteral("Não há impressora instalada."));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(report.setup().title);
    prepararPagina(printer, report.setup());
    render(report, printer, true);
}

RelatorioEmail saveForEmail(const PageReport &report)
{
    const QString pasta = Paths::workFolder();
    if (!QDir().mkpath(pasta))
        throw PrintError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    const QString caminho = pasta + nomeDeArquivo(report.setup().title) + QStringLiteral(".pdf");
    writePdf(report, caminho);
    return {caminho, report.setup().title};
}

void preview(const PageReport &report, const QString &caption, QWidget *parent, const EmailHandler &onEmail)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.setup().title);
    prepararPagina(printer, report.setup());
    QPrintPreviewDialog dialogo(&printer, parent);
    dialogo.setWindowTitle(caption);
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo, [&report](QPrinter *alvo) {
        try {
            QPainter p;
            comecar(p, *alvo);
            desenhar(p, report, *alvo, ehImpressao(alvo, p));
        } catch (const PrintError &e) {
            prompts().error(e.message());
        }
    });
    if (auto *barra = dialogo.findChild<QToolBar *>()) {
        barra->addSeparator();
        barra->addAction(QStringLiteral("Salvar PDF"), &dialogo, [&] {
            const QString caminho = QFileDialog::getSaveFileName(
                &dialogo, QStringLiteral("Salvar PDF"), Paths::workFolder() + nomeDeArquivo(report.setup().title) + QStringLiteral(".pdf"),
                QStringLiteral("PDF (*.pdf)"));
            if (caminho.isEmpty())
                return;
            try {
                writePdf(report, caminho);
            } catch (const PrintError &e) {
                prompts().error(e.message());
            }
        });
        barra->addAction(QStringLiteral("E-mail"), &dialogo, [&] {
            if (!onEmail)
                return;
            try {
                onEmail(saveForEmail(report));
            } catch (const PrintError &e) {
                prompts().error(e.message());
            }
        });
    }
    dialogo.exec();
}

} // namespace ReportOutput
