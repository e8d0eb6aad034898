/*
 * Breaks a change amount into notes and coins of the real, largest first, and words each part for
 * display. denominacoesTroco holds the fixed table from 200 reais down to 1 centavo. decompoeTroco
 * walks it greedily, and each ItemTroco pairs a count with its denomination.
 */
#include "Troco.h"

const QList<Denominacao> &denominacoesTroco()
{
    // Built once on the first call. The descending order is what lets the split take the largest
    // pieces first.
    static const QList<Denominacao> d{
        {Money::fromCents(20000), QStringLiteral("Duzentos Reais")},
        {Money::fromCents(10000), QStringLiteral("Cem Reais")},
        {Money::fromCents(5000), QStringLiteral("Cinquenta Reais")},
        {Money::fromCents(2000), QStringLiteral("Vinte Reais")},
        {Money::fromCents(1000), QStringLiteral("Dez Reais")},
        {Money::fromCents(500), QStringLiteral("Cinco Reais")},
        {Money::fromCents(200), QStringLiteral("Dois Reais")},
        {Money::fromCents(100), QStringLiteral("Um Real")},
        {Money::fromCents(50), QStringLiteral("Cinquenta Centavos")},
        {Money::fromCents(25), QStringLiteral("Vinte e Cinco Centavos")},
        {Money::fromCents(10), QStringLiteral("Dez Centavos")},
        {Money::fromCents(5), QStringLiteral("Cinco Centavos")},
        {Money::fromCents(1), QStringLiteral("Um Centavo")},
    };
    return d;
}

QString ItemTroco::tipo() const
{
    // Anything above one real is a note; the one-real piece and below are coins.
    const QString t = denominacao.valor > Money::fromCents(100) ? QStringLiteral("Cédula") : QStringLiteral("Moeda");
    return quantidade > 1 ? t + QLatin1Char('s') : t;
}

QString ItemTroco::linha() const
{
    // For example, two pieces of 20.00 read as "2 Cédulas de Vinte Reais".
    return QStringLiteral("%1 %2 de %3").arg(quantidade).arg(tipo(), denominacao.nome);
}

QList<ItemTroco> decompoeTroco(Money troco)
{
    QList<ItemTroco> itens;
    Money resto = troco.roundHalfEven2();
    // Zero or negative change gives an empty list.
    if (resto <= Money())
        return itens;
    for (const Denominacao &d : denominacoesTroco()) {
        // For example, 37.85 takes one each of 20, 10, 5, 2, 0.50, 0.25 and 0.10, skipping the
        // zero counts, with nothing left over.
        const qint64 quantidade = resto.raw() / d.valor.raw();
        if (quantidade == 0)
            continue;
        itens.append({quantidade, d});
        resto -= d.valor * quantidade;
    }
    return itens;
}
