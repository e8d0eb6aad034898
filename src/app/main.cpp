/*
 * Starts the Qt application, installs QtPrompts as the prompt implementation and shows a plain
 * labelled window until the event loop ends.
 */
#include "QtPrompts.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane - Taliscar"));
    QtPrompts qtPrompts;
    setPrompts(&qtPrompts);

    QLabel window(QStringLiteral("Taliscar"));
    window.setWindowTitle(QStringLiteral("Orvane - Taliscar"));
    window.show();
    return app.exec();
}
