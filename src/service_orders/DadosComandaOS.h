#pragma once

#include "ComandaOS.h"

class Database;

// The documents of an order as the desk prints them: everything read from the database for the
// order; the totals from its items and its net value (an order discount shows negative). Nothing
// when the order has no items.
std::optional<DadosComanda> dadosComandaMesa(Database &db, qint64 numped, const QDate &dataPedido, const Row &empresa,
                                             const QString &usuario, const QDateTime &agora);
// The same, also for an order without items.
DadosComanda leDadosComanda(Database &db, qint64 numped, const QDate &dataPedido, const Row &empresa, const QString &usuario,
                            const QDateTime &agora);

// What the editor's receipts read of the order beside what its window shows: the note, and the
// names of the order's attendant, payment form and tender (blank when not registered).
void leNomesComanda(Database &db, DadosComanda &d, const QVariant &codfunc, const QVariant &codForma,
                    const QVariant &codMoeda);
// The company printed on the receipts: the session's row, or the branch's when the session has none.
Row empresaDaComanda(Database &db, const Row &empresaSessao, const QVariant &filial);
