#pragma once

#include "Money.h"

// A tender's card fee is a percent of the sale, from 0 to 100: past 100 the net of a sale would
// be negative and its fee more than the sale.
inline constexpr Money taxaCartaoMaxima = Money::fromCents(100 * 100);
bool taxaCartaoValida(Money taxa);

// What a card company pays for a card receivable: the value less its fee percent, cut to cents.
// A receivable without a rate carries no fee.
Money liquidoCartao(Money valor, Money taxa);

// Whether a settled receivable is one the card settlement turned into its net: the stored gross
// (`vltotal`) is above the stored value (`vlliq`) by exactly the fee of its own rate.
bool liquidadoPeloCartao(Money vlliq, Money vltotal, Money taxa);
