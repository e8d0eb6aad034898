#pragma once

#include "Money.h"
#include "Numero.h"

class Database;

// Loyalty points redeemed as a discount on a pending total.

// "Valor Aproveitamento:": an amount above 0, read by the typed-number rule.
RegraNumero regraAproveitamento();
// Refuses an amount above 20 % of the order value with "Valor supera 20% do valor do pedido";
// exactly 20 % passes. The customer's balance is no limit.
void confereVinteporCento(Money valor, Money valorPedido);

// The redemption, in one transaction on the pending row locked first: the row must still be a
// pending total (else recusaNaoPendente), the amount is checked against 20 % of its stored value,
// the redemption is recorded for the row's order and customer and the row's value goes down by
// the amount.
void aproveitaPontos(Database &db, qint64 codrec, Money valor, qint64 codusur, const QString &login);
