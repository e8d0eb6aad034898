#include "Documentos.h"

#include <QStringList>
#include <QVector>
#include <algorithm>
#include <optional>

namespace {

// The digits of the text, or nothing when it holds anything but digits and "./-".
std::optional<QVector<int>> digitos(const QString &texto, int quantos)
{
    QVector<int> d;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            d.append(c.unicode() - '0');
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return std::nullopt;
    }
    if (d.size() != quantos)
        return std::nullopt;
    return d;
}

// 11 minus the remainder of the weighted sum; 10 and 11 become 0.
int digitoVerificador(const QVector<int> &d, const QVector<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += pesos.at(i) * d.at(i);
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

// The values of a CNPJ's 14 positions: the first twelve may be digits or letters (any case),
// each worth its character code minus 48 ("A" is 17); the two check digits are digits.
std::optional<QVector<int>> posicoesCnpj(const QString &texto)
{
    QVector<int> d;
    for (const QChar c : texto) {
        const QChar m = c.toUpper();
        const bool digito = m >= QLatin1Char('0') && m <= QLatin1Char('9');
        const bool letra = m >= QLatin1Char('A') && m <= QLatin1Char('Z');
        if (digito || (letra && d.size() < 12))
            d.append(m.unicode() - '0');
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return std::nullopt;
    }
    if (d.size() != 14)
        return std::nullopt;
    return d;
}

// "111.111.111-11" and the like pass the modulus check and are no one's number.
bool repetido(const QVector<int> &d)
{
    return std::all_of(d.cbegin(), d.cend(), [&](int x) { return x == d.first(); });
}

} // namespace

bool ValidaCPF(const QString &texto)
{
    const auto d = digitos(texto, 11);
    if (!d || repetido(*d))
        return false;
    return digitoVerificador(*d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d->at(9)
           && digitoVerificador(*d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d->at(10);
}

bool ValidaCNPJ(const QString &texto)
{
    const auto d = posicoesCnpj(texto);
    if (!d || repetido(*d))
        return false;
    return digitoVerificador(*d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d->at(12)
           && digitoVerificador(*d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d->at(13);
}

bool ValidaUF(const QString &texto)
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return ufs.contains(texto.trimmed().toUpper());
}
