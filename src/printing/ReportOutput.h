#pragma once

#include "PageReport.h"
#include "PrintError.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Draws page reports with QPainter: shrunk to fit the page (never enlarged), in a monospaced
// font of the machine, each character stretched to its pitch's width. A closed report is drawn
// from its recording; a layout is drawn page by page as it places them, each page let go of once
// drawn, so that a long report prints in the memory of a page (a layout that prints the page
// count is first placed once more only to count its pages).
namespace ReportOutput {

// The family used for report text: DejaVu Sans Mono when present, else the system's
// fixed font.
QString fontFamily();

// Draws every page. Accented letters and colours stay on screen and in PDF files;
// `forPrinter` prints in black, with plain letters where the report asked for them.
void render(const PageReport &report, QPagedPaintDevice &device, bool forPrinter);
// A layout that fails halfway leaves no printout: a printer's job is cancelled, a PDF removed.
void render(const PageReport::Layout &layout, QPagedPaintDevice &device, bool forPrinter);

// On the report's paper, orientation and margins. Throws PrintError.
void writePdf(const PageReport &report, const QString &path);
void writePdf(const PageReport::Layout &layout, const QString &path);
// On the printer of that name; a name not installed takes the default printer.
void printOn(const PageReport &report, const QString &printerName);
void printOn(const PageReport::Layout &layout, const QString &printerName);

// What the e-mail window receives: the PDF just saved and the subject.
struct RelatorioEmail {
    QString ArquivoRelatorioPDF;
    QString AssuntoEmail;
};
using EmailHandler = std::function<void(const RelatorioEmail &)>;
// Saves the report as the work folder + title + ".pdf" (creating the folder; characters
// not allowed in file names become "-") and gives the path and the title as subject.
RelatorioEmail saveForEmail(const PageReport &report);
RelatorioEmail saveForEmail(const PageReport::Layout &layout);

// The print preview, with print, save as PDF (offering the file name saveForEmail
// uses) and e-mail; the e-mail button calls `onEmail` with saveForEmail's result, and
// does nothing without one.
void preview(const PageReport &report, const QString &caption, QWidget *parent, const EmailHandler &onEmail = {});
// Captioned with the report's title. The preview keeps the pages it shows; printing and saving
// from it lay the report out again, page by page.
void preview(const PageReport::Layout &layout, QWidget *parent, const EmailHandler &onEmail = {});

} // namespace ReportOutput
