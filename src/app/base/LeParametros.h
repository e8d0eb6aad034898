#pragma once

#include "Row.h"
#include "Sessao.h"

#include <QString>
#include <optional>

class Database;

// The first parameter row, the one the window edits and the backup reads: the lowest key.
std::optional<Row> primeiraLinhaParametros(Database &db);

// The general switches: the first row of paramgerais.
Row linhaParamGerais(Database &db);

// The photos folder of the first parameter row; empty when there is none.
QString pastaFotos(Database &db);

// Re-reads the session company's parameter row (the parameter checks want current values).
void recarregaParametros(Database &db, Sessao &sessao);
