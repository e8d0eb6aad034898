#pragma once

#include "Money.h"
#include "Portador.h"
#include "Tabela.h"
#include "TaxaCartao.h"

#include <QDate>

class Database;

// Credit-card receivables waiting for the card company: listed by period, and settled one at a
// time into the card bank for their net value, the card company's fee booked as a paid payable.

// Open credit-card receivables due in the period, every branch, grouped by tender name and
// rate: moeda, txadministrativa, vlliq (the group's sum) and total (the net of that sum, cut to
// cents once), earliest due date first.
Tabela resumoCartoes(Database &db, const QDate &de, const QDate &ate);
// The same receivables one by one: codrec, moeda, dtfaturamento, dtvencimento,
// txadministrativa, vlliq and total (the net), by due date.
Tabela detalheCartoes(Database &db, const QDate &de, const QDate &ate);

struct BaixaCartao {
    Money bruto;
    Money liquido;
    Money taxa;
    qint64 coddebito = 0; // the fee payable
};

// Settles an open card receivable: it becomes a cash row of today for its net value (the gross
// kept in `vltotal`) in the card bank, and the fee becomes a payable already paid, both or
// neither. Refused, writing nothing: parameters without the fee account, the card bank or the
// cash tender; a receivable no longer open in a card tender (another station settled it).
BaixaCartao quitaCartao(Database &db, qint64 codrec, const QuemPorta &quem);
