#pragma once

#include "Money.h"
#include "Numero.h"
#include "ParcelasPlano.h"
#include "Row.h"

#include <QList>
#include <QString>

class Database;

// A customer credit (`credcli`) spent on an order's pending total before its plan has lines. Each
// use is one transaction: the pending row locked, the plan checked for lines under that lock, the
// pending amount lowered from its stored value, and the credit marked used only while it is still
// open, so two plans never take one credit twice. A used credit keeps its `valor`; one used in
// part keeps in `saldo` the rest issued as a new credit (what a reversal does not give back).

// Who uses it.
struct QuemUsaCredito {
    qint64 codusur = 0; // CodUsuarioLogado
    QString login;      // UsuarioLogado
};

// The customer's open credits, newest first ("CRÉDITOS CONCEDIDOS").
Tabela creditosDoCliente(Database &db, qint64 codcli);

// The code typed in "DIGITE O CÓDIGO DO CRÉDITO": digits only; anything else is not found.
// A credit without customer: refuses "Crédito não encontrado", a used one with its order, date
// and customer ("Crédito já utilizado" ...), a plan with lines ("Não posso prosseguir com a
// operação pelo fato de ter parcelas lançadas.") and a credit above the pending amount ("Crédito
// maior que o pedido do cliente"). The credit then belongs to the plan's customer. Returns true
// when it equalled the pending amount (the plan has nothing left to split).
bool aproveitaCreditoSemCliente(Database &db, const Plano &plano, qint64 codrecPendente, const QString &codigo,
                                qint64 codcli, const QuemUsaCredito &quem);

// "Valor à aproveitar": any sign is read, so the window's own messages answer a negative amount.
RegraNumero regraValorAproveitar();
// Spends U of one of the customer's listed credits: refuses a plan with lines, U below 0 ("O
// valor informado é menor que zero."), U of 0 ("O valor informado deve ser maior que zero."), U above the credit ("O
// valor informado é maior que o crédito disponível.") or above the pending amount ("Crédito maior que o pedido do
// cliente"). A pending total brought to 0 is deleted; what is left of the credit becomes a new credit of the customer.
// Returns true when the pending total is gone.
bool aproveitaCreditoCliente(Database &db, const Plano &plano, qint64 codrecPendente, qint64 codcred, Money valor,
                             const QuemUsaCredito &quem);
