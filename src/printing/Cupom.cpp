/*
 * Lays out fixed-width receipt text: centring margins, centred and right-aligned text, dotted
 * label-and-value lines and the 96-column separators.
 */
#include "Cupom.h"

#include "PosTags.h"

namespace Cupom {

int MargemCentro(int larguraCupom, const QString &titulo)
{
    // With 47 columns and a 10-character title: 23.5 - 5 = 18.5, cast to 18 blanks.
    return static_cast<int>(larguraCupom / 2.0 - static_cast<double>(titulo.size()) / 2.0);
}

QString Centralizado(const QString &titulo, int larguraCupom)
{
    return QString(qMax(0, MargemCentro(larguraCupom, titulo)), QLatin1Char(' ')) + titulo;
}

QString AlinhadoDireita(const QString &texto, int largura)
{
    return texto.rightJustified(largura, QLatin1Char(' '));
}

QString LinhaPontilhada(const QString &rotulo, const QString &valor, int colunas)
{
    // The lengths leave out printer tags, so a tagged value still ends at the last column.
    const qsizetype pontos = colunas - visibleLength(rotulo) - visibleLength(valor);
    return rotulo + QString(qMax<qsizetype>(0, pontos), QLatin1Char('.')) + valor;
}

QString LinhaTracejada()
{
    return QString(96, QLatin1Char('-'));
}

QString LinhaDupla()
{
    return QString(96, QLatin1Char('='));
}

} // namespace Cupom
