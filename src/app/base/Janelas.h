#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Opens windows by class name: created with the opener as owner, shown modally and freed
// when the modal loop returns, also when an error escapes. Windows not built yet say so.
using FabricaJanela = std::function<QDialog *(QWidget *owner)>;

void registraJanela(const QString &classe, FabricaJanela fabrica);
bool janelaExiste(const QString &classe);
void abreJanela(const QString &classe, QWidget *owner);
