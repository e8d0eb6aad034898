#pragma once

#include "Row.h"
#include "Tabela.h"

#include <QString>
#include <optional>

class Database;

// The technician of the items: an employee who earns commission, by the code typed.
std::optional<Row> tecnicoOS(Database &db, const QString &codigo);

// Technicians whose name begins with the text, by name.
Tabela procuraTecnicosOS(Database &db, const QString &inicioNome);

// Whether an item of the order may get another technician: refuses an order that went through
// the cashier ("Pedido já passou pelo caixa") and one without items ("Pedido sem itens
// lançado"). Throws Recusa.
void podeDirecionarTecnico(Database &db, qint64 numped);

// Gives the item another technician; its commission and the order's totals stay as they were.
// The order is locked first: one invoiced, cancelled or gone, an item deleted meanwhile, and one
// whose commission is paid (travaItemOS), are refused.
void direcionaTecnico(Database &db, qint64 numped, qint64 coditem, qint64 codfunc);
