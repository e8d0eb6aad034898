#pragma once

#include "Database.h"

#include <optional>

// A unit's COMMIT that got no answer, and how to find out afterwards whether it was saved. Each
// unit that writes also writes, last before its COMMIT, a mark of its own (a random key in the
// table gravacoes): the mark is there afterwards exactly when the unit was saved. A key the
// unit's inserts were given tells nothing: a server that restarts, or a cluster that loses the
// node, gives a key of a unit never saved to the next row of another station.

// Writes the open unit's mark and returns it; empty when the database has no table for marks
// (it was not yet brought up to date), and the unit then goes without one.
QByteArray gravaMarca(Database &db);

// Deletes up to a thousand marks older than a day (a look-up comes within minutes of its unit,
// see unidadeGravada); returns how many it deleted.
int limpaMarcas(Database &db);

// Whether a failed COMMIT leaves the unit's outcome unknown: the link broke while it waited for
// the answer (the server may have committed), or a cluster node could not tell whether the
// cluster took the unit (1047 the node left the cluster, 1180 an error during the commit).
bool desfechoIncerto(const DbError &erroDoCommit);

// Looks up the unit's mark: true when it is there (the unit was saved), false when the server
// answers without it (the unit was not saved), no answer when the unit wrote no mark, its mark
// may have been deleted since, or the server did not answer. The read waits for a unit the
// server is still finishing, and on a cluster node for every write the cluster took before it.
std::optional<bool> unidadeGravada(Database &db, const DesfechoIncerto &unidade);
