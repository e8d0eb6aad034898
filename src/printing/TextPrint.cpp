/*
 * Sends text lines to a printer chosen by name. printLines sends a receipt-printer port, or a CUPS
 * queue whose make and model mention "raw", to imprimirCru, which feeds the lines through
 * PosPrinter as plain text. Any other installed queue goes to imprimirPagina, which draws the
 * lines with QPainter in a monospaced font. currentPrinter resolves a name before printing and
 * falls back to the system default.
 */
#include "TextPrint.h"

#include "PosPrinter.h"
#include "ReportOutput.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace TextPrint {

namespace {

// A CUPS queue without a driver passes bytes unchanged: a receipt printer.
bool ehFilaCrua(const QPrinterInfo &info)
{
    // The match ignores case and looks for "raw" anywhere in the queue's make-and-model text.
    return info.makeAndModel().contains(QLatin1String("raw"), Qt::CaseInsensitive);
}

void imprimirCru(const QStringList &linhas, const QString &porta)
{
    PosPrinter impressora;
    // The text model with tags ignored sends each line as written, with no markup interpreted.
    impressora.settings.modelo = static_cast<int>(PrinterModel::ppTexto);
    // Plain text selects no code page, and printers start in different ones: accented
    // letters go as their plain letters, which every printer shows alike.
    impressora.settings.paginaDeCodigo = static_cast<int>(CodePage::pcNone);
    impressora.settings.ignorarTags = true;
    impressora.settings.controlePorta = true;
    impressora.settings.porta = porta;
    // The printer has to be activated before lines are added, and the added lines go out only when
    // imprimir runs.
    impressora.ativar();
    for (const QString &linha : linhas)
        impressora.adicionarLinha(linha);
    impressora.imprimir();
}

void imprimirPagina(const QStringList &linhas, const QPrinterInfo &info, int pontos)
{
    QPrinter printer(info, QPrinter::HighResolution);
    QPainter p;
    if (!p.begin(&printer))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(info.printerName()));
    QFont fonte(ReportOutput::fontFamily());
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPointSize(pontos);
    // The font is rebuilt for the printer's paint device, so point sizes map to the printer's
    // resolution rather than the screen's.
    p.setFont(QFont(fonte, &printer));
    const QFontMetricsF medidas(p.font(), &printer);
    const double altura = medidas.lineSpacing();
    // Characters per row come from the advance of 'M' in the monospaced font, with a minimum of 1
    // so the slicing loop always advances; e.g. a 4800-unit page width with a 100-unit advance
    // gives 48 characters per row.
    const qsizetype porLinha = qMax<qsizetype>(1, static_cast<qsizetype>(printer.width() / medidas.horizontalAdvance(QLatin1Char('M'))));
    double y = medidas.ascent();
    for (const QString &linha : linhas) {
        // The i == 0 term makes an empty line still take one row; a longer line is cut every
        // porLinha characters, e.g. 100 characters at 48 per row print as 48, 48 and 4.
        for (qsizetype i = 0; i == 0 || i < linha.size(); i += porLinha) {
            // The page breaks before drawing when this row's descent would pass the bottom; y
            // restarts at the ascent, so the first baseline leaves room for the tallest letters.
            if (y + medidas.descent() > printer.height()) {
                if (!printer.newPage())
                    throw PrintError(QStringLiteral("Não foi possível começar uma nova página em \"%1\".").arg(info.printerName()));
                y = medidas.ascent();
            }
            p.drawText(QPointF(0, y), linha.mid(i, porLinha));
            y += altura;
        }
    }
    // end() finishes the job, and a failure there is reported rather than dropped.
    if (!p.end())
        throw PrintError(QStringLiteral("Não foi possível concluir a impressão em \"%1\".").arg(info.printerName()));
}

} // namespace

std::optional<QString> currentPrinter(const QString &name)
{
    // A port name is accepted without checking that the device exists; only queue names are
    // checked against the installed list.
    if (PosPort::ehPorta(name) || QPrinterInfo::availablePrinterNames().contains(name))
        return name;
    const QString padrao = QPrinterInfo::defaultPrinterName();
    if (padrao.isEmpty())
        return std::nullopt;
    return padrao;
}

void printLines(const QStringList &lines, const QString &printer, int pointSize)
{
    if (PosPort::ehPorta(printer)) {
        imprimirCru(lines, printer);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        throw PrintError(QStringLiteral("Não há impressora instalada com o nome \"%1\".").arg(printer));
    if (ehFilaCrua(info))
        imprimirCru(lines, printer);
    else
        imprimirPagina(lines, info, pointSize);
}

} // namespace TextPrint
