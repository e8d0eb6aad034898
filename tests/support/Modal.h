#pragma once

#include "Espera.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace detalhe {

// The test function and data row running now: a window looked for on behalf of one is never
// looked for in the next.
inline QByteArray casoAtual()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
}

template <class W, class F> void procuraModal(QObject *contexto, F acao, QDeadlineTimer prazo, QByteArray caso, int ms)
{
    QTimer::singleShot(ms, contexto, [contexto, acao, prazo, caso] {
        if (casoAtual() != caso)
            return;
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        auto *janela = qobject_cast<W *>(modal.data());
        if (!modal || (!janela && !modal->isVisible())) {
            if (!prazo.hasExpired())
                procuraModal<W>(contexto, acao, prazo, caso, 10);
            else
                qWarning("nenhuma janela %s abriu em %d s", W::staticMetaObject.className(), EsperaTravada / 1000);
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

} // namespace detalhe

// Runs `acao` on the modal window of class W that the code about to run opens, then closes
// that window if it is still open, on every path: a failed check inside `acao` returns early,
// and a window of another class is closed untouched, so no test waits on a modal loop. The
// window is looked for until it shows (its opener may let events run while building it), for
// as long as the test function that asked runs, up to EsperaTravada.
template <class W, class F> void noModal(QObject *contexto, F acao)
{
    detalhe::procuraModal<W>(contexto, std::move(acao), QDeadlineTimer(EsperaTravada), detalhe::casoAtual(), 0);
}
