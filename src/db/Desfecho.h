#pragma once

#include "Database.h"

#include <chrono>
#include <functional>
#include <optional>

// A unit's COMMIT that got no answer, and how to find out afterwards whether it was saved. Each
// unit that writes also writes, with its COMMIT, a mark of its own (a random key in
// the table gravacoes): the mark is there afterwards exactly when the unit was saved. A key the
// unit's inserts were given tells nothing: a server that restarts, or a cluster that loses the
// node, gives a key of a unit never saved to the next row of another station.

// A new mark: sixteen random bytes, never the same at two stations or two nodes.
QByteArray novaMarca();

// The request that writes `marca` and commits the open unit. With `soNaUnidade` the mark goes in
// only while the server still holds the unit open, and its count of rows is then 0.
QString textoMarcaEConfirmacao(const QByteArray &marca, bool soNaUnidade);

// Whether the mark's insert failed because the database has no table for marks (not yet brought
// up to date) or the link's account may not write it: the unit then goes without a mark.
bool semTabelaDeMarcas(const DbError &erro);

// How many old marks a clean-up deletes at most: a short statement, whatever the backlog.
constexpr int LoteDeLimpeza = 200;

// Deletes up to LoteDeLimpeza marks older than a day (a look-up comes within hours of its unit,
// see unidadeGravada), by their keys, waiting at most a second for a row or a table another link
// holds; returns how many it deleted. Two statements where the server takes a statement's own
// settings in its text (MariaDB).
int limpaMarcas(Database &db);

// How long after a clean-up that deleted `apagadas` marks the link's next one comes: an hour,
// or at the next unit's end while the clean-ups find full batches, so a station that writes
// more than a batch an hour is kept up with.
std::chrono::minutes intervaloDaLimpeza(int apagadas);

// Whether a failed COMMIT leaves the unit's outcome unknown: the link broke while it waited for
// the answer (the server may have committed), or a cluster node could not tell whether the
// cluster took the unit (1047 the node left the cluster, 1180 an error during the commit).
bool desfechoIncerto(const DbError &erroDoCommit);

// What a look-up that waits for the unit tells whoever waits with it: how long it has waited, and
// how long it waits at most.
using AvisoDeEspera = std::function<void(std::chrono::seconds esperou, std::chrono::seconds limite)>;

// Settles a unit whose COMMIT got no answer by claiming its mark: the mark is inserted through
// `db`, on a cluster node after it applied every write the cluster took before. Inserted: the unit
// was not saved and can no longer be (a server still finishing it meets the mark and fails; a
// node still holding it has its writes refused by the cluster): false. Already there: the unit
// was saved: true.
// A unit the server still holds keeps its mark locked: the claim waits for it, a few seconds at a
// time (telling `aviso` after each), until the server must have ended it, its lock wait and a
// margin after the COMMIT failed, a minute at most (the last claim may run a few seconds past
// it). A claim the cluster refused for the unit's own write (a conflict) is made again, a few
// times. No answer when the unit wrote no mark, its mark may have been deleted since, the unit
// outlasted the wait, the cluster kept refusing, or the server did not answer the claim (which is
// then never made again: if it went in, a second one would meet it).
std::optional<bool> unidadeGravada(Database &db, const DesfechoIncerto &unidade, const AvisoDeEspera &aviso = {});
