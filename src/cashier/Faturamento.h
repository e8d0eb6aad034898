#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// Invoicing an order at the cashier: the order gets its invoicing date and its receivables. The
// plan (which rows, for how much, what the operator is told) is worked out from the values alone;
// one writer reads them under the order's lock and writes the plan, all or nothing.

// What the plan is worked out from.
struct DadosFaturamento {
    qint64 codcli = 0;
    Money vlliquido;
    QString tipopedido;
    QString contaCorrente; // the customer's: anything but "N" (also empty) is a current account
    int prazoContaCorrente = 0;
    QDate hoje; // the server's
    // The latest due date after today among the customer's open receivables.
    std::optional<QDate> vencimentoEmAberto;
    Money troca;                   // the customer's trade-in credits not yet used, summed
    std::optional<Money> desconto; // the granted discount waiting for approval
    // The branch's parameters.
    Money vlVendaConsumidor; // VlVendaComsimidor: the walk-in customer's limit, 0 for none
    qint64 codCliConsumidor = 0;
    QString moedaContaCorrente;
};

enum class CaminhoFaturamento { Bonificacao, Pendente, ContaCorrente };

struct PlanoFaturamento {
    CaminhoFaturamento caminho = CaminhoFaturamento::Pendente;
    Money pendente;    // the pending total (installment 0), Pendente only
    Money debito;      // the current-account debit (installment 1)
    QDate vencimento;  // its due date
    bool aplicaTroca = false;
    Money linhaTroca;  // the trade-in row, settled in cash today
    Money pagarTroca;  // the payable for the goods taken in
    std::optional<Money> desconto; // the discount approved (Pendente only)
    QStringList avisos; // what the operator is told, in order
};

// The plan of an order. Refuses (Recusa) a walk-in order above the branch's limit ("Pedido de
// cliente CONSUMIDOR maior que o permitido"), a quote ("Este pedido está como orçamento.") and a
// current-account order while the parameters have no current-account tender ("No cadastro de
// parâmetros não está informada a Moeda da Conta Corrente."). A bonus order is only stamped.
// A trade-in credit is applied when it is not 0 and not above `vlliquido` (one above is
// announced only); the discount is taken once, from the pending total, whatever the credit's
// sign: pending + trade-in row = vlliquido − discount. A negative credit gives a trade-in row of
// its size and a payable of its value; on a current account the debit is vlliquido − credit and
// the trade-in row the credit itself, with no discount step. The current account's due date is
// the latest open due date after today, else today + the customer's term. A discount (with the
// trade-in) above the order is refused with the three amounts, as nothing could be owed below 0.
PlanoFaturamento planoFaturamento(const DadosFaturamento &d);

// Who invoices.
struct QuemFatura {
    qint64 filial = 0;
    qint64 codusur = 0;  // CodUsuarioLogado
    QString login;       // UsuarioLogado
    qint64 codCaixa = 0; // CodCaixaUsuario: the till the trade-in payable is paid from
};

struct ResultadoFaturamento {
    // The order carried an invoicing date already: "Esse pedido já está faturado", nothing
    // written; its pending total goes to its plan as usual.
    bool jaFaturado = false;
    PlanoFaturamento plano;
    QStringList avisos; // every message to show, in order
    qint64 codrecPendente = 0;
};

// Invoices the order, in one transaction on the order locked first (travaPedidoCaixa). Every
// refusal comes before any write: a blocked order ("Pedido Bloqueado"), an earlier day's till
// still open, and the plan's refusals. Then: the order's vehicles are marked sold, the stamp is
// written only while the order has no invoicing date, the trade-in credits are read locked and
// consumed only while unprocessed (so no two orders share one), the discount is approved only
// while unapproved, the plan's rows and payable are written and the order's commission is copied
// onto its receivables. Returns what to tell the operator.
ResultadoFaturamento btnGeraFaturamento(Database &db, qint64 numped, const QuemFatura &quem);

// After an invoicing: pending totals that came out as 0 are removed (every branch's, as the
// ledger has none of them to keep). Returns how many.
int removePendentesZerados(Database &db);
// The order's load is copied onto its receivables.
void copiaLoteDoPedido(Database &db, qint64 numped);
// Whether the general switches ask for separation tickets (`ImpSeparacao` "S").
bool separacaoLigada(Database &db);
