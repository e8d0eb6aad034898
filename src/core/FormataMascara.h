#pragma once

#include "Money.h"

#include <QString>

// Formats an amount with a picture mask as the printouts give them ("##,##0.00",
// "R$ ##,##0.00", "00"): "0" is a digit always shown, "#" a digit shown when
// significant, a "," anywhere in the whole part groups thousands, "." marks the
// decimals; other characters are copied. Output uses the pt-BR separators ("1.234,50").
// Decimals beyond the mask are rounded half away from zero; a minus sign goes before
// the whole text ("-R$ 5,00").
QString FormataMascara(Money valor, const QString &mascara);
