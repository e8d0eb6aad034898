#pragma once

#include "Money.h"
#include "Numero.h"

class Database;

// Loyalty points redeemed as a discount on a pending total.

// "Valor Aproveitamento:": an amount above 0, read by the typed-number rule.
RegraNumero regraAproveitamento();
// Refuses an amount above 20 % of the order value with "Valor supera 20% do valor do pedido";
// exactly 20 % passes.
void confereVinteporCento(Money valor, Money valorPedido);

// What caps a redemption on a pending total: the customer's points balance, and 20 % of the
// order's pending total as it was before any redemption (what it holds now plus what the order's
// redemptions took), less what those redemptions took.
struct LimitesPontos {
    Money saldo;       // the customer's balance (0 without points)
    Money original;    // the pending total before any redemption
    Money aproveitado; // what the order's redemptions took already
};
// Read now (the window's check); aproveitaPontos reads them again under its locks. Refuses a row
// that is no longer a pending total (recusaNaoPendente).
LimitesPontos limitesAproveitamento(Database &db, qint64 codrec, qint64 filial);
// Refuses an amount above the balance ("Valor supera o saldo de pontos do cliente: 5,00") and
// one that takes the order's redemptions past 20 % of its original pending total.
void confereAproveitamento(Money valor, const LimitesPontos &l);

// The redemption, in one transaction on the order locked first (travaPedidoCaixa), then the
// customer's turn (so two orders of one customer do not both spend one balance) and the pending
// row: the row must still be a pending total (else recusaNaoPendente), the amount is checked
// against the limits read under those locks, the redemption is recorded for the row's order and
// customer and the row's value goes down by the amount.
void aproveitaPontos(Database &db, qint64 codrec, Money valor, qint64 filial, qint64 codusur, const QString &login);
