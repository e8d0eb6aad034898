#pragma once

#include <QtGlobal>

class Database;

// The separation tickets of an invoiced order (also a bonus one), for the print agent, all or
// nothing: the order's items not yet queued by the cashier are flagged (1; an item without a
// flag keeps none), and the order's set is written again (FilaImpressao.h) with one ticket per
// resale item that carries a flag, or whose product always prints one (`ImpOS` "S"); every item
// listed is then marked queued (2). Items whose salesperson was deleted are queued like the
// others. An order without items leaves the queue as it was.
void EnfileiraSeparacao(Database &db, qint64 numped);
