#pragma once

#include <QtGlobal>

class Database;

// Reversing an invoicing whose pending total has not been split yet: the order's pending totals
// are removed, the approval of its granted discount is withdrawn, the loyalty points redeemed on
// it and the customer credits taken off it go back to the customer and the order goes back to the
// order list. Trade-ins consumed, a current-account debit and commissions are left as they are.

// The checks before the operator is asked. Refuses (Recusa) an order that already has a fiscal
// coupon ("Já foi gerado um cupom para esta venda."), one with an installment taken by an earlier
// till closing, and one with any installment ("Este pedido já tem parcelas lançadas no contas a
// receber. ..."): its plan, or a conciliation placed on it, would name an order back in the list.
// Returns whether the pending row is in the bordereau tender (the operator is asked to confirm it).
bool verificaEstorno(Database &db, qint64 numped, qint64 codrec);

// The reversal, checks and writes in one transaction on the order locked first: an order without
// an invoicing date was reversed at another station ("Este lançamento já foi estornado em outra
// estação."); the pending row must still be an unsettled pending total (else "Este lançamento não
// está mais pendente. Atualize a lista."); then the same refusals again. The points
// redeemed on the order and the credits used on it are given back with its pending total: a credit
// used whole is open again; one used in part gives back, as a new credit, what it paid.
void EstornarLancamento(Database &db, qint64 numped, qint64 codrec);
