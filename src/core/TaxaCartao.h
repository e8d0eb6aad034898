#pragma once

#include "Money.h"

#include <QString>
#include <optional>

// A tender's card fee is a percent of the sale, from 0 to 100: past 100 the net of a sale would
// be negative and its fee more than the sale.
inline constexpr Money taxaCartaoMaxima = Money::fromCents(100 * 100);
bool taxaCartaoValida(Money taxa);

// Where a tender's fee is corrected: its register, as the main menu leads to it.
QString cadastroDeMoedas();

// Every line that copies a tender's fee (a plan's, a conciliation's, a partial settlement's rest)
// refuses a fee outside 0..100 %, which a database from before the register's bound may hold:
// the message names the tender and where to correct it. Nothing when the fee is valid.
std::optional<QString> recusaTaxaMoeda(const QString &moeda, Money taxa);

// What a card company pays for a card receivable: the value less its fee percent, cut to cents.
// A receivable without a rate carries no fee.
Money liquidoCartao(Money valor, Money taxa);

// Whether a settled receivable is one the card settlement turned into its net: the stored gross
// (`vltotal`) is above the stored value (`vlliq`) by exactly the fee of its own rate.
bool liquidadoPeloCartao(Money vlliq, Money vltotal, Money taxa);
