#pragma once

#include "Numero.h"
#include "Tabela.h"

#include <QVariant>

class Database;

// The live products with a minimum for branch 1 and stock in the company, whose branch 1 holds
// less than the minimum while the other branches together hold some: code, description,
// minimum, total, branch 1 ("qt") and the other branches ("outras"), by description.
Tabela listaReposicao(Database &db);

// The products whose minimum is edited: resale, not deleted, with a description; with stock
// only when asked; the text anywhere in the description; at most `linhas` (0: no limit).
Tabela listaQtMinima(Database &db, const QString &texto, bool somenteComEstoque, int linhas);
// Every product, as the minimum window shows before its first search.
Tabela todasQtMinima(Database &db);
// The minimum's cell: a quantity of 0 or more.
RegraNumero regraQtMinima();
// Writes a product's minimum; an empty text clears it. Refuses what its rule refuses.
void gravaQtMinima(Database &db, qint64 codprod, const QString &texto);
