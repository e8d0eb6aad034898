#pragma once

#include "Money.h"
#include "Numero.h"

#include <functional>
#include <optional>

class Database;

// The order discount typed as an amount or as a percent of the gross total: the other one is
// derived, the limit of the parameters (MaxDescPed, a percent; 0 = none) applied to the percent
// either way, and the order's totals rewritten, on the order locked first (travaPedido: an order
// invoiced, cancelled or gone is refused). An order without items takes no discount.
// Returns the percent and amount stored, or nothing when the order has no items. Over the limit
// the discount becomes zero and Recusa ("Máximo desconto permitido atingido") is thrown after it
// was stored. A percent outside 0-100 or an amount above the gross total is refused before
// anything is written.
struct DescontoOS {
    Money percentual;
    Money valor;
};
std::optional<DescontoOS> descontoPorValorOS(Database &db, qint64 numped, Money valor);
std::optional<DescontoOS> descontoPorPercentualOS(Database &db, qint64 numped, Money percentual);
// The order discount fields: the percent 0 to 100; the amount 0 up to the gross total.
RegraNumero regraPercentualDescontoOS();
RegraNumero regraValorDescontoOS(Money bruto);

// The special discount's calculator: order value V, percent P, discount D, net L, each to four
// places, ties to even. A zero order value gives a zero percent.
struct DescontoEspecial {
    Money valorPedido;
    Money percentual;
    Money desconto;
    Money liquido;
};
DescontoEspecial CalculaPeloValorDesconto(Money valorPedido, Money desconto);
DescontoEspecial CalculaPeloValorLiquido(Money valorPedido, Money liquido);
DescontoEspecial CalculaPeloPercentual(Money valorPedido, Money percentual);
