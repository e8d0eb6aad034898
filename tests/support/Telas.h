#pragma once

#include <QDir>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>
#include <QWidget>

// With TALISCAR_TELAS naming a folder, window tests leave a picture of the window there, so
// a person can look at how it is laid out.
inline void fotografa(QWidget &janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        janela.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

// Whether a grid's column shows the text whole, also in the bold of the current row: the cell
// less its grid line and the style's text margins holds the text's drawn width.
inline bool cabeNaColuna(const QTableView &grade, int coluna, const QString &texto)
{
    QFont negrito = grade.font();
    negrito.setBold(true);
    const int margem = grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
    return QFontMetricsF(negrito).horizontalAdvance(texto) <= grade.columnWidth(coluna) - 1 - 2 * margem;
}
