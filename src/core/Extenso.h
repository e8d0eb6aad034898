#pragma once

#include "Money.h"

#include <QString>

// A money amount in Brazilian Portuguese words, in reais and centavos
// ("mil e um Reais e dez Centavos"), rounded to cents first.
QString ValorPorExtenso(Money valor);
