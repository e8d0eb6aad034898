#pragma once

#include "Tabela.h"

#include <QtGlobal>
#include <functional>

class Database;
class QWidget;

// Banks whose name holds the text anywhere, by name.
Tabela pesquisaBancos(Database &db, const QString &texto);

// The bank list over a payment line's "Nº BANCO": every choice goes to the opener, which writes the
// code into its own field; the list stays open for another choice until "Sair [ESC]".
void abreListaBancos(QWidget *owner, const std::function<void(qint64)> &aoEscolher);
