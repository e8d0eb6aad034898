#pragma once

#include <QString>

// Text receipts: lines of a given width, centred titles, aligned fields and separators.
// The width is always an argument; these are the widths the documents use.
namespace Cupom {

inline constexpr int LarguraCupom = 47;      // the desk's documents and the order receipt
inline constexpr int LarguraCupomCaixa = 48; // the cashier's order ticket, withdrawals and supplies
inline constexpr int TamanhoFonteImpressao = 7;

// Blanks that centre a title: half the width minus half the title's length, truncated
// toward zero (negative for a title wider than the line).
int MargemCentro(int larguraCupom, const QString &titulo);
// The title after MargemCentro blanks (none when the margin is not positive).
QString Centralizado(const QString &titulo, int larguraCupom);
// The text ending at the width's last column; a longer text is kept whole.
QString AlinhadoDireita(const QString &texto, int largura);
// Label, dots, value: exactly `colunas` characters when they fit, with no dot when they
// do not. Tags of the receipt printer do not count in the length.
QString LinhaPontilhada(const QString &rotulo, const QString &valor, int colunas);
// The 96-column separators of page reports and text receipts.
QString LinhaTracejada();
QString LinhaDupla();

} // namespace Cupom
