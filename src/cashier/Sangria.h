#pragma once

#include "MovimentoCaixa.h"

// Till withdrawals ("sangria"): cash handed to an employee, or the open till's cheques handed over
// as a bundle. The entry exists from the window's opening, so the cheques it takes can point to it.

// Posts the empty withdrawal of the open till that the window then fills; returns its key.
qint64 abreSangria(Database &db, const QuemLanca &quem, const QDateTime &agora);

// The cheques tagged with the withdrawal: received cheques of the open till, by customer.
Tabela chequesDaSangria(Database &db, qint64 codsangria);
// What a cheque withdrawal takes: exactly the cheques chequesDaSangria lists, summed.
Money totalChequesSangria(Database &db, qint64 codsangria);

// The cheques no withdrawal took yet, by customer name or by cheque number containing the text.
Tabela chequesLivres(Database &db, bool porNumero, const QString &texto);

// Tags the received cheque `codrec` with the open withdrawal. False when it is no cheque of the open
// till or another withdrawal took it first (the picker is offered then). An entry closed or
// deleted at another station is refused.
bool marcaCheque(Database &db, qint64 codsangria, qint64 codrec);

// Saves the entry in one transaction, only while its till is open: a cheque withdrawal takes the
// sum of the cheques it lists as its amount (and lets go of a tag the list no longer shows), and
// is refused without a cheque; a cash one releases any cheque it had tagged; then the log row.
// Returns the amount stored. Throws Recusa: nothing written, and an entry closed or deleted at
// another station gives its cheques back to the till.
Money salvaSangria(Database &db, qint64 codsangria, const DadosMovimento &d, qint64 filial);

// The entry given up: its cheques released and the row deleted, in one transaction. A row closed
// meanwhile is refused and left to its till; its cheques go back to the till.
void descartaSangria(Database &db, qint64 codsangria);
