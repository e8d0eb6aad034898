#pragma once

#include <QString>

// Brazilian document numbers checked by their published modulus-11 check digits. The
// characters ".", "/" and "-" are ignored; any other character that is not a digit, a wrong
// count of digits, or one digit repeated throughout makes the number invalid. A CNPJ may also
// hold letters (any case) in its first twelve positions, each counted as its character code
// minus 48.
bool ValidaCPF(const QString &texto);
bool ValidaCNPJ(const QString &texto);
// One of the 27 state codes (UF), in any letter case.
bool ValidaUF(const QString &texto);
