#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QList>
#include <QRect>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QWidget>

// Brings the window to what the user would see: a shown window exposed, and the layout requests
// that a changed text or size posts (a label grows, then its parent's layout, and so up) handled
// until no child moves any more.
inline void assentaLayout(QWidget &janela)
{
    if (janela.isVisible() && !QTest::qWaitForWindowExposed(&janela))
        qWarning("%s was not exposed before its picture", qPrintable(janela.objectName()));
    janela.ensurePolished();
    const auto geometrias = [&janela] {
        QList<QRect> g;
        for (const QWidget *w : janela.findChildren<QWidget *>())
            g << w->geometry();
        return g;
    };
    QList<QRect> antes = geometrias();
    for (int volta = 0; volta < 20; ++volta) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const QList<QRect> agora = geometrias();
        if (agora == antes)
            break;
        antes = agora;
    }
}

// The window as it will be pictured: its layout settled, the same whether pictures are kept or
// not, so a test behaves alike in both runs. With TALISCAR_TELAS naming a folder the picture is
// left there, so a person can look at how the window is laid out.
inline void fotografa(QWidget &janela, const QString &nome)
{
    assentaLayout(janela);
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
