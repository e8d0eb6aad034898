#pragma once

#include <QString>

class CampoData;

class QEvent;
class QLabel;
class QWidget;

// Enter (either key) pressed: on a list it opens the current row.
bool teclaEnter(const QEvent *evento);

// A label in bold, `maior` points over the font it would have.
QLabel *rotuloNegrito(const QString &texto, QWidget *pai, int maior = 0);
// The same for an existing label.
void poeNegrito(QLabel *rotulo, int maior = 0);

// The two date fields of a period, made in `pai` under the names the window gives them; the
// window reads them with lePeriodo.
void criaPeriodo(QWidget *pai, CampoData *&de, CampoData *&ate, const QString &nomeDe, const QString &nomeAte);
