#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes a workbook of one sheet in the binary .xls format (BIFF8 in a compound file), the
// kind of file the shop's price lists come in. Each inner list is a row from row 1, each value a
// cell from column 1: text as a shared string, a number as a number, an invalid QVariant as no cell.
void escreveXls(const QString &arquivo, const QList<QVariantList> &linhas);
