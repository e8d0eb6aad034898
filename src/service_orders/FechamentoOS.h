#pragma once

#include "Recusa.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// What the editor holds when "Salvar" is pressed, for the checks that come first.
struct SalvamentoOS {
    qint64 numped = 0;
    QString codCli;    // the customer code typed
    QVariant CodMoeda;
    QVariant CodForma;
};
// Refuses to close an order with a negative discount, a customer the credit check refuses, no
// customer, no items, no tender or no payment form. Throws Recusa (field "codcli" for the
// customer).
void verificaSalvamentoOS(Database &db, const SalvamentoOS &s);

// Closes the order, all or nothing: every item's total recomputed, the order's totals, its
// technician, the customer's visit dates, the moment of the first close and the customer, and
// the print queue's rows (written "O" and released "N" together), on the order locked first
// (travaPedido: an order invoiced, cancelled or gone is refused). A net total below zero (a
// discount above the items' total) is refused and nothing is written.
struct FechamentoOS {
    qint64 numped = 0;
    qint64 codcli = 0;
    QVariant tecnico;                  // the technician code typed (empty: none)
    QHash<qint64, double> qtAbertaPorItem; // each item's quantity as the order was opened
};
void fechaOS(Database &db, const FechamentoOS &f);

// The print queue rows of the order: the items not sent before that need picking (goods of
// section 1 and products marked for the separation ticket), and, for an order opened from the
// desk, one row per good whose quantity changed (the difference; "C" when it went down). The
// order's rows the print agent has taken are replaced; those it has not ("N") stay. Runs in
// the caller's transaction.
void GeraFilaImpressao(Database &db, qint64 numped, const QHash<qint64, double> &qtAbertaPorItem);

// One item's row of the workshop queue, as it enters the queue.
struct LinhaServico {
    qint64 numped = 0;
    qint64 coditem = 0;
    QVariant codcli, codprod;
    QVariant tpClasse;         // the section's class of a good; NULL for a service
    qint64 ordemAtendimento = 0; // the step (sector)
    QString cliente, placa, modelo, cor, vendedor, descricao; // written without accents
    qint64 codvendedor = 0;
};
// Inserts the row unless the item has one already, in one statement, so two workstations
// cannot queue an item twice. Returns whether it inserted.
bool insereLinhaServico(Database &db, const LinhaServico &l);
// Releases the order's lowest step not yet released (and not started); returns that step, or
// nothing when the order has no queue row.
std::optional<qint64> liberaPrimeiraEtapa(Database &db, qint64 numped, bool soNaoIniciadas);

// The workshop queue: one row per service of the order and per good of a classed section, the
// first stage released, and stages under way taking in the new rows with their mechanic. Returns
// whether an item was queued. All or nothing.
bool ColocaFilaProducao(Database &db, qint64 numped);

// Cancelling an order made in this window: the goods' stock given back to the order's branch
// (filialDoPedido; `codEmpresa` for an order that names none), the items and the order deleted,
// all or nothing. Refuses an order invoiced meanwhile ("Pedido já faturado no caixa"), one
// cancelled or deleted by another workstation (travaPedido), and one with an item whose
// commission is paid (recusaComissaoPaga).
void cancelaOS(Database &db, qint64 numped, qint64 codEmpresa);
