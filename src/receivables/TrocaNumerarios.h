#pragma once

#include "ConclusaoPlano.h"
#include "Money.h"
#include "Numero.h"
#include "Portador.h"
#include "Row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

// Only open titles are exchanged: the desk showing settled ones ("MOSTRAR QUITADOS") may have
// them selected, and an exchange would create their debt again. Refuses ("Só títulos em aberto
// podem ser trocados. ...") when one of the keys is a settled title.
void confereTitulosAbertos(Database &db, const QList<qint64> &codrecs);

// The question asked before an exchange of titles of several customers, whose whole debt goes to
// the current title's customer; empty when every title is that customer's.
QString perguntaClientesDiferentes(const QList<Row> &titulos, const Row &atual);

// The selected titles locked for the exchange, each still invoiced and open. One gone, settled or
// changed meanwhile refuses the whole exchange before anything is written. Summed under the lock;
// `ultimo` is the title with the highest key, whose invoicing date and order of origin the new
// rows take.
struct TitulosTravados {
    QList<Row> titulos;
    Money soma;
    Money comissao;
    Row ultimo;
};
TitulosTravados travaTitulosTroca(Database &db, const QList<qint64> &codrecs);
// The condition on `contasreceber` that a title of an exchange still meets.
QString condicaoTituloTroca();
// "Um dos títulos selecionados foi baixado, alterado ou excluído em outra estação. ..."
QString tituloTrocaAlterado();

// After a new row of the exchange: its till movement and audit row, and a cash row settled
// today into the chosen account with the sales account. `dinheiro`: the row's tender is cash.
struct BaixaDinheiroTroca {
    qint64 conta = 0;          // "Banco/Caixa da Baixa:"
    QVariant contavendamerc;   // the branch's sales account
    qint64 filial = 0;
    qint64 codusur = 0;
    QuemPorta porta;
};
void lancaLinhaTroca(Database &db, qint64 codrec, bool dinheiro, const BaixaDinheiroTroca &b);

// The work line whose row carries the exchange's discount (`vldesc`, with `vlsubtotal` its value
// before it): the first paid in cash, else the first in a tender other than points and cards, else
// the first line; 0 when the plan has none. `tipos`: the tenders' kinds by code.
qint64 linhaDoDesconto(Database &db, const Plano &plano, const QHash<qint64, QString> &tipos);

// The order's commission released (order and items, today, situation "C") when it has a
// receivable in a tender other than promissory notes; never twice, never after the seller's
// initial commission was paid. Returns whether it released now.
bool liberaComissaoTroca(Database &db, qint64 numped);

// What the exchange window hands to its completion: the desk's current title, the selection as
// listed, the discount and the answers given.
struct Troca {
    qint64 numped = 0;        // P: the current title's order, which carries the lines
    qint64 codcli = 0;        // C
    qint64 codvendedor = 0;   // the current title's seller
    QDate faturamentoAtual;   // the current title's invoicing date
    QString historico;        // "Histórico Global:"
    QList<qint64> codrecs;    // the selected titles, in the desk's order
    Money desconto;           // "DESC. GLOBAL:"
    bool aceitaCredito = false; // the user agreed that an excess becomes a credit
    qint64 conta = 0;         // "Banco/Caixa da Baixa:"
    bool caixaAberto = false; // the cashier is open: the new rows fall into the open till
};

struct ResultadoTroca {
    QList<qint64> codrecs;  // the new rows, by installment number
    Money credito;          // the excess left as a credit
    Money total;            // the amount exchanged (T), for the receipt
    QList<qint64> pedidos;  // the orders of the exchanged titles
    QStringList avisos;
};

// Completes the exchange, all or nothing: the titles locked first and checked still open (else
// tituloTrocaAlterado and nothing written), T summed under that lock (a discount of the whole
// sum with no line refused: "O desconto de ... cobre todo o valor dos títulos ..."), then through
// the plans' completion: the discount given, with those the titles carried, kept on one new row
// (linhaDoDesconto; every new row's `vlsubtotal` is its value before its discount, as its till
// movement shows), an excess credit, the points lines spent from the customer's points
// (saldoPontosTroca, under her turn; beyond them "Não posso permitir essa operação por não haver
// saldo suficiente no CRM" with the two amounts, nothing written) and recorded, one row per line
// ("R", commission valor × K / T at four places half-even, the last title's invoicing date and
// order of origin), each with its movement, audit row and cash settlement; the titles' orders
// pointing to P for their commission, P's commission released, the lines and the titles deleted.
// Printing comes after, from the caller.
ResultadoTroca FinalizaTroca(Database &db, const Troca &t, const QuemConclui &quem, const QuemPorta &porta);
