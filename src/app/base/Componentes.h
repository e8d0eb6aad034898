#pragma once

#include <QString>

class QEvent;
class QLabel;
class QWidget;

// Enter (either key) pressed: on a list it opens the current row.
bool teclaEnter(const QEvent *evento);

// A label in bold, `maior` points over the font it would have.
QLabel *rotuloNegrito(const QString &texto, QWidget *pai, int maior = 0);
// The same for an existing label.
void poeNegrito(QLabel *rotulo, int maior = 0);
