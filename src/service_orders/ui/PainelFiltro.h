#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CampoData;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A filter panel of the parts windows: the text prompt over its edit, the period prompt over
// the two dates and "Procurar", and the radio group of filters in two columns.
struct PainelFiltro {
    QLabel *prompt, *promptPeriodo;
    QLineEdit *edit;
    CampoData *de, *ate;
    QPushButton *procurar;
    QButtonGroup *filtros;
};
// Builds the panel at the top of `pai` (in a vertical layout the caller adds to).
PainelFiltro painelFiltro(QWidget *pai, const QStringList &nomes, const QString &procurar);
// A filter chosen: its prompt, the text or the period shown, and the text cleared. Clearing
// the text re-runs a text filter's list (through the edit's change or `atualiza`); a period
// waits for "Procurar".
void filtroClicado(const PainelFiltro &p, const QString &prompt, bool periodo, const std::function<void()> &atualiza);
