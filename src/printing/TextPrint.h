#pragma once

#include "PrintError.h"

#include <QString>
#include <QStringList>
#include <optional>

// Printing composed text lines as they are, on a printer chosen by name.
namespace TextPrint {

// The printer a name stands for: itself when it is installed or is a receipt-printer port
// ("/dev/...", "TCP:...", "FILE:..."), else the default printer; none when there is none.
std::optional<QString> currentPrinter(const QString &name);

// Raw text (accented letters plain, one line feed per line) to a receipt-printer port
// or to a CUPS queue without a driver; otherwise each line drawn in a monospaced font of
// `pointSize` points on the page printer, which breaks pages and long lines. Throws
// PrintError (a PosPrinterError for a receipt-printer port).
void printLines(const QStringList &lines, const QString &printer, int pointSize);

} // namespace TextPrint
