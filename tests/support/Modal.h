#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Runs `acao` on the modal window of class W that the code about to run opens, then closes
// that window if it is still open, on every path: a failed check inside `acao` returns early,
// and a window of another class is closed untouched, so no test waits on a modal loop.
template <class W, class F> void noModal(QObject *contexto, F acao)
{
    QTimer::singleShot(0, contexto, [acao] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (auto *janela = qobject_cast<W *>(modal.data()))
            acao(janela);
        else if (modal)
            qWarning("esperada uma janela %s, aberta %s", W::staticMetaObject.className(),
                     modal->metaObject()->className());
        if (modal && modal->isVisible())
            modal->close();
    });
}
