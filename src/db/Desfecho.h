#pragma once

#include "Database.h"

#include <optional>

// A unit's COMMIT that got no answer, and how to find out afterwards whether it was saved.

// Notes the row an INSERT of the open unit wrote (`chave`, the key the server gave it): the
// first one of each table, of a plain INSERT INTO a table of the program's.
void anotaLinhaInserida(QList<LinhaInserida> &linhas, const QString &sql, qint64 chave);

// Whether a failed COMMIT leaves the unit's outcome unknown: the link broke while it waited for
// the answer (the server may have committed), or a cluster node could not tell whether the
// cluster took the unit (1047 the node left the cluster, 1180 an error during the commit).
bool desfechoIncerto(const DbError &erroDoCommit);

// Looks up the rows a unit inserted: true when one of them is there (the unit was saved), false
// when none is, no answer when the unit inserted no row it can look up or the server did not
// answer. The read waits for a unit the server is still finishing, and on a cluster node for
// every write the cluster took before it.
std::optional<bool> unidadeGravada(Database &db, const QList<LinhaInserida> &linhas);
