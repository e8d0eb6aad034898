#pragma once

#include "ConclusaoPlano.h"
#include "Money.h"
#include "Row.h"

#include <QList>
#include <QString>

class Database;

// The conciliations: a customer's pending totals (all of them, or those picked at the cashier)
// replaced by one plan on the order of the cashier's current row.

// What the window captured at opening from the cashier's current row and the rows it replaces.
struct Conciliacao {
    qint64 numped = 0;       // P
    qint64 codcli = 0;       // C
    qint64 codvendedor = 0;
    QList<qint64> pendentes; // the pending rows read at opening
    QList<qint64> pedidos;   // their orders
    Money total;             // T at opening
    Money comissao;          // K at opening
    bool aceitaCredito = false;
};

// The pending totals a conciliation replaces, read at opening: every pending total of the
// customer, or the picked keys that are still pending totals.
struct PendentesConciliacao {
    QList<Row> linhas;
    Money total;    // T
    Money comissao; // K
};
PendentesConciliacao pendentesDoCliente(Database &db, qint64 codcli);
PendentesConciliacao pendentesSelecionados(Database &db, const QList<qint64> &codrecs);
Conciliacao conciliacaoDe(const Row &atual, const PendentesConciliacao &p);

// Completes the conciliation through the plans' completion, taking the customer's turn first so
// two stations never conciliate one customer twice: the rows read at opening must all still be
// pending (else nothing is written and the operator told), each new row's commission is
// valor × K / T as read at opening (four places, ties to even), orders of kind "P" become "E",
// and the points lines spent from the customer's points of the year and recorded in `aprcred`.
ResultadoConclusao FinalizaConciliacao(Database &db, const Conciliacao &c, const QuemConclui &quem);

// "Aproveitar Crédito": the whole of one of the customer's open credits taken off the pending row
// R before the plan has lines, in one transaction: R locked and still pending, no line in the
// plan ("Não posso prosseguir com a operação pelo fato de ter parcelas lançadas."), the credit no
// larger than R's stored amount ("Crédito maior que o pedido do cliente"), the credit marked used
// for P only while still open (else "Este crédito já foi utilizado em outra estação."), then R
// lowered from its stored amount. Throws Recusa.
void aproveitaCreditoConciliacao(Database &db, const Conciliacao &c, qint64 codrecR, qint64 codcred, const QuemConclui &quem);
