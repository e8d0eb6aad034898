/*
 * Small helpers shared by windows: one tells whether an event is an Enter key press, two make
 * labels bold and optionally larger, and one creates the two named date fields of a period.
 */
#include "Componentes.h"

#include "Campos.h"

#include <QKeyEvent>
#include <QLabel>

bool teclaEnter(const QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

QLabel *rotuloNegrito(const QString &texto, QWidget *pai, int maior)
{
    auto *l = new QLabel(texto, pai);
    poeNegrito(l, maior);
    return l;
}

void poeNegrito(QLabel *rotulo, int maior)
{
    QFont f = rotulo->font();
    f.setBold(true);
    // A zero `maior` keeps the size; with `maior` 2, a 10-point font becomes 12 points.
    if (maior)
        f.setPointSize(f.pointSize() + maior);
    rotulo->setFont(f);
}

void criaPeriodo(QWidget *pai, CampoData *&de, CampoData *&ate, const QString &nomeDe, const QString &nomeAte)
{
    de = new CampoData(pai);
    de->setObjectName(nomeDe);
    ate = new CampoData(pai);
    ate->setObjectName(nomeAte);
}
