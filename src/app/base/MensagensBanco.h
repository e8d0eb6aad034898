#pragma once

#include "Database.h"

#include <optional>

// What the user is told, in Portuguese and with what to do, of the database errors the program can
// explain: a cluster node that is not ready (1047), a commit the server could not confirm (1180),
// a lock waited for too long (1205), a deadlock that outlasted the unit's retries (1213). Empty
// for any other error, which is shown with the server's own words.
QString explicaErroDoBanco(const DbError &e);

// What the user is told of a unit whose COMMIT got no answer: saved (true), not saved (false),
// or unknown; after the link broke and was made again, after it broke for good (the run ends), or
// with the link up, when the server answered with an error that leaves the outcome open.
enum class Queda { Nenhuma, Refeita, Perdida };
QString mensagemDesfecho(std::optional<bool> gravada, Queda queda);
