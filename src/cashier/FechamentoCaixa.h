#pragma once

#include "ContextoCaixa.h"
#include "Money.h"
#include "Portador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class Database;
class Row;

// The till closing of a branch: what the open till holds is stamped with the closing day, settled
// where the branch's switches say, copied once into the cashier extract (`extratocaixa`) and
// recorded in the audit trail, all in one transaction.

struct PedidoFechamento {
    qint64 filial = 0;
    // "Filtrar por USUÁRIO": checked, and the user chosen in the list beside it (none when the
    // list is empty). The filter is the cash position's: receivables the user created or settled,
    // withdrawals and supplies of the user's employee code, payables the user recorded.
    bool filtrarPorUsuario = false;
    std::optional<UsuarioCaixa> usuario;
    QuemPorta quem;
    // The tax number of the company whose closing settles bank deposits whatever its switch says
    // (installation setting, empty: none).
    QString cnpjBaixaDeposito;
    // Run under the closing's turn and locks, after its refusals and before its first write (and
    // again if the closing runs again): what reads the till there reads what this closing closes.
    std::function<void(Database &)> antesDeGravar;
};

// What one closing did.
struct FechamentoCaixa {
    QDate dia;
    QTime hora;
    QList<qint64> recebimentos; // the position's receivables stamped, each with its extract row
    Money totalRecebimentos;    // their sum, each at the cents its extract line shows
    QList<qint64> quitadas;     // receivables settled and left in the open till (audited only)
    QList<qint64> trocas;       // trade-in rows copied beside their paid payables
    int sangrias = 0, abastecimentos = 0, contasPagas = 0, creditos = 0, pontos = 0;
    int linhasExtrato = 0;
    bool vazio() const { return linhasExtrato == 0 && pontos == 0 && quitadas.isEmpty(); }
};

// What the operator is told: "Caixa fechado com sucesso." and what was closed, or that there was
// nothing open to close.
QString mensagemFechamento(const FechamentoCaixa &f);

// The installation's tax number for the deposits rule ("instalacao/cnpjBaixaDeposito" in
// taliscar.ini; empty unless set).
QString cnpjBaixaDepositoCaixa();

// The refusals a closing meets before it writes anything, read now: a user without an employee
// code, the user filter without a user, a user who may no longer close the till, a points tender
// without supplier or bank, the branch without the points account. The closing checks them
// again under its lock.
void confereFechamento(Database &db, const PedidoFechamento &p);

// The closing. Closings take turns (every branch's, then the branch's parameter row locked) and
// read what to close under that turn, so a second closing finds only what came in since and one
// that finds nothing writes nothing. Paid payables go into the extract at what was paid, a
// trade-in's payable with the trade-in row its invoicing closed, customer credits once each into
// the extract of their order's branch; every receivable stamped or settled gets its audit row.
// Throws Recusa before any write on the refusals above.
FechamentoCaixa encerraCaixa(Database &db, const PedidoFechamento &p);

// Labels every order's installments as position/count ("01/03"), per order and tender of origin in
// due-date order, for the orders with an installment not yet labelled so. Pending totals ("0") and
// stand-alone rows (order 0) keep their labels. Each order in its own transaction. Returns how
// many rows changed.
int RenumeraParcelas(Database &db);

// The promissory-note commissions the closing releases: the commissions' own release.
int LiberaComissaoPromissoria(Database &db);
