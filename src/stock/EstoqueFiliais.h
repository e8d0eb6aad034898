#pragma once

#include <QString>

class Database;

// The turn of every unit that makes branch stock rows (the item entry, the goods receipt, the
// transfer, the stock repairs): they run one after the other, also on the nodes of a cluster, so
// none makes a row another has just made. Taken inside the unit's transaction, first; its reads
// of the rows after it must be locking (current) ones.
void tomaVezEstoqueFiliais(Database &db);

// Creates the product's missing stock rows (quantity 0, unit price 0) in every branch. Inside a
// caller's transaction it takes the same turn and finds the missing rows as they are now, not as
// the transaction first saw them.
void CriaEstoqueFiliais(Database &db, const QString &codigoProduto);

// Moves a resale product's stock by `quantidade` (negative takes it out): the product's total
// and the branch's one row, made first when missing. Services and unknown products move
// nothing. Runs in the caller's transaction.
void moveEstoqueFilial(Database &db, qint64 codprod, qint64 codfilial, double quantidade);
