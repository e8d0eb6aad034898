#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Runs `acao` on the modal window of class W that the code about to run opens, then closes
// that window if it is still open, on every path: a failed check inside `acao` returns early,
// and a window of another class is closed untouched, so no test waits on a modal loop. The
// window is looked for until it shows, since its opener may let events run while building it.
template <class W, class F> void noModal(QObject *contexto, F acao, int tentativas = 500)
{
    QTimer::singleShot(tentativas == 500 ? 0 : 10, contexto, [contexto, acao, tentativas] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        auto *janela = qobject_cast<W *>(modal.data());
        if (!modal || (!janela && !modal->isVisible())) {
            if (tentativas > 0)
                noModal<W>(contexto, acao, tentativas - 1);
            return;
        }
        if (janela)
            acao(janela);
        else
            qWarning("esperada uma janela %s, aberta %s", W::staticMetaObject.className(),
                     modal->metaObject()->className());
        if (modal && modal->isVisible())
            modal->close();
    });
}
