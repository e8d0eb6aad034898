#pragma once

#include <QString>
#include <functional>

class QAction;
class QDialog;
class QWidget;

// Opens windows by class name: created with the opener as owner, shown modally and freed
// when the modal loop returns, also when an error escapes. Windows not built yet say so.
using FabricaJanela = std::function<QDialog *(QWidget *owner)>;

void registraJanela(const QString &classe, FabricaJanela fabrica);
bool janelaExiste(const QString &classe);
// `prepara`, when given, receives the new window before it shows.
void abreJanela(const QString &classe, QWidget *owner, const std::function<void(QDialog *)> &prepara = {});

// The main window's action of that name, for a window that offers it too (the action runs the
// main window's checks before its window opens); nothing when no main window is open.
QAction *acaoPrincipal(const QString &nome);

// On a window's way out after an order is written: the main window's goals panel refilled when
// it is shown. The main window's folder sets how at the program's start.
void defineAtualizacaoMetas(std::function<void()> atualiza);
void atualizaPainelMetasSeExibido();
