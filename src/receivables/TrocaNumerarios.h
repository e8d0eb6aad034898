#pragma once

#include "Money.h"
#include "Numero.h"
#include "Row.h"

#include <QList>
#include <QString>

class Database;

// The tender exchange: titles picked at the receivables desk replaced by new payment lines, with
// an optional discount on their sum.

// "DESC. GLOBAL:": 0 or more, empty counts as 0; text it cannot read is refused, never taken as 0.
RegraNumero regraDescontoGlobal();

// The titles of the exchange as stored, in the desk's order: each row with its customer's join,
// and their sums.
struct TitulosTroca {
    QList<Row> titulos;
    Money soma;      // Σ vlliq, each at its cents
    Money comissao;  // Σ VlComissao (K)
};
// Reads the selected titles (invoiced, joined to their customer); a key no longer there is left
// out, so the caller compares the count.
TitulosTroca leTitulosTroca(Database &db, const QList<qint64> &codrecs);

// The exchange total T: the titles' sum less the discount. The discount is checked against the
// undiscounted sum, so typing it again after a first discount is never compared with the reduced
// total ("O valor do desconto supera o valor do título!"); a negative one is refused. Throws Recusa.
Money totalTroca(Money soma, Money desconto);

// The commission percent p = K × 100 / T at four places, 0 when T is 0.
Money percentualComissaoTroca(Money comissao, Money total);

// The distinct orders of the titles, in the order first met.
QList<qint64> pedidosDosTitulos(const QList<Row> &titulos);
