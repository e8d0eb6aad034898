#pragma once

class Database;

// Stamps today's date (the server's) as the commission date of the orders of March 2021 to
// March 2022 that were invoiced in tender 9 with at least one resale item and that have no
// receivable invoiced from March 2021 on, and that have no commission date yet. Runs before
// the commission analysis opens; stamped orders no longer match, so running it again is
// harmless. A database error stops it where it is. Returns how many orders it stamped.
int CorrigeDataComissao(Database &db);
