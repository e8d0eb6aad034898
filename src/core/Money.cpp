/*
 * Implements Money's rounding, scaled products and text forms on its count of ten-thousandths.
 * Floating-point input passes through narrowed, which refuses anything outside 64 bits, and each
 * product or percent passes through mulDiv, which divides exactly in 128-bit integers and rounds
 * once.
 */
#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace {

__extension__ typedef __int128 Wide; // products of two amounts need more than 64 bits

// % truncates toward zero, so rest carries the value's sign: -150 with step 100 gives rest -50 and
// base -100, and since -100 <= -100 the result is -200.
qint64 roundAwayFromZero(qint64 value, qint64 step)
{
    const qint64 rest = value % step;
    const qint64 base = value - rest;
    if (rest * 2 >= step)
        return base + step;
    if (rest * 2 <= -step)
        return base - step;
    return base;
}

QString groupThousands(qint64 units)
{
    QString digits = QString::number(units);
    // Inserts from the right: "1234567" gets a dot before index 4, then before index 1, giving
    // "1.234.567"; callers pass a non-negative count.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

[[noreturn]] void foraDoLimite()
{
    throw MoneyRangeError(QStringLiteral("O valor ultrapassa o limite de cálculo do sistema."));
}

// A figure in ten-thousandths that a Money holds; anything past it (or not a number) is refused.
qint64 narrowed(long double scaled)
{
    // 2^63: the first value past the range, exactly representable.
    constexpr long double limit = 9223372036854775808.0L;
    // Written negated so that NaN, which fails every comparison, is refused too.
    if (!(scaled > -limit && scaled < limit))
        foraDoLimite();
    return static_cast<qint64>(scaled);
}

} // namespace

void Money::throwRange()
{
    foraDoLimite();
}

Money Money::fromDouble(double value)
{
    return Money(narrowed(std::round(value * Scale)));
}

Money Money::fromDoubleCents(double value)
{
    return fromDouble(value).round2();
}

Money Money::roundHalfEven4(long double value)
{
    const long double scaled = value * Scale;
    long double whole = std::floor(scaled);
    const long double diff = scaled - whole;
    // Ties go to the even neighbour: a scaled 2.5 stays 2, while 3.5 becomes 4.
    if (diff > 0.5L || (diff == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += 1;
    return Money(narrowed(whole));
}

Money Money::mulDiv(qint64 numerator, qint64 denominator, Rounding rounding, int places) const
{
    if (denominator == 0)
        throw std::invalid_argument("Money::mulDiv: denominator 0");
    if (places < 0 || places > 4)
        throw std::invalid_argument("Money::mulDiv: places out of 0-4");
    // step is the number of ten-thousandths per unit of the last kept place, 100 for cents;
    // folding it into the divisor yields the quotient at that place.
    Wide step = 1;
    for (int i = places; i < 4; ++i)
        step *= 10;
    Wide n = static_cast<Wide>(m_value) * numerator;
    Wide d = static_cast<Wide>(denominator) * step;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Wide q = n / d; // toward zero
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    const bool up = rounding == Rounding::HalfAwayFromZero ? twice >= d
                    : rounding == Rounding::HalfEven       ? twice > d || (twice == d && q % 2 != 0)
                                                           : false;
    if (up && r != 0)
        q += n < 0 ? -1 : 1;
    q *= step;
    // Bounded by plus and minus INT64_MAX, so INT64_MIN is refused as well and negating the result
    // stays in range.
    if (q > INT64_MAX || q < -INT64_MAX)
        foraDoLimite();
    return Money(static_cast<qint64>(q));
}

namespace {

qint64 tenThousandths(double quantity)
{
    return narrowed(std::round(quantity * Money::Scale));
}

} // namespace

Money Money::times(double quantity) const
{
    // Both factors are in ten-thousandths, so dividing by Scale brings the product back to them:
    // 10,0000 times 0.333 is 100000 × 3330 / 10000 = 33300, that is 3,33.
    return mulDiv(tenThousandths(quantity), Scale, Rounding::HalfEven);
}

Money Money::timesTruncated2(double quantity) const
{
    return mulDiv(tenThousandths(quantity), Scale, Rounding::Truncate, 2);
}

Money Money::percent(Money rate) const
{
    return mulDiv(rate.m_value, 100 * Scale, Rounding::HalfEven);
}

Money Money::percentTruncated2(Money rate) const
{
    return mulDiv(rate.m_value, 100 * Scale, Rounding::Truncate, 2);
}

Money Money::percentOf(Money whole) const
{
    // 100 × Scale over the whole gives the percent in ten-thousandths: 25 of 200 is 250000 ×
    // 1000000 / 2000000 = 125000, that is 12,5.
    return whole.isZero() ? Money() : mulDiv(100 * Scale, whole.m_value, Rounding::HalfEven);
}

Money Money::truncate2() const
{
    // m_value % 100 keeps the value's sign, so -1,2345 (raw -12345) becomes -12300, toward zero.
    return Money(m_value - m_value % 100);
}

Money Money::round2() const
{
    return Money(roundAwayFromZero(m_value, 100));
}

Money Money::roundHalfEven2() const
{
    return mulDiv(1, 1, Rounding::HalfEven, 2);
}

Money Money::round3() const
{
    return Money(roundAwayFromZero(m_value, 10));
}

QString Money::toString() const
{
    // Rounding comes before the sign test, so an amount under half a cent in magnitude shows
    // "0,00" with no minus.
    const qint64 cents = roundAwayFromZero(m_value, 100) / 100;
    const qint64 absCents = cents < 0 ? -cents : cents;
    QString text = groupThousands(absCents / 100) + QLatin1Char(',')
                   + QStringLiteral("%1").arg(absCents % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + text : text;
}

QString Money::toPlainString() const
{
    const qint64 absolute = m_value < 0 ? -m_value : m_value;
    QString decimals = QStringLiteral("%1").arg(absolute % Scale, 4, 10, QLatin1Char('0'));
    // Pads the fraction to four places, then drops trailing zeros down to two: raw 12345000 gives
    // "1234,50", raw 12345 gives "1,2345".
    while (decimals.size() > 2 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    const QString text = QString::number(absolute / Scale) + QLatin1Char(',') + decimals;
    return m_value < 0 ? QLatin1Char('-') + text : text;
}

QString Money::toCurrency() const
{
    const Money rounded = round2();
    const QString plain = (rounded.m_value < 0 ? -rounded : rounded).toString();
    return rounded.m_value < 0 ? QStringLiteral("-R$ ") + plain : QStringLiteral("R$ ") + plain;
}

Money Money::parse(const QString &typed)
{
    const QString text = typed.trimmed();
    // Thousands dots only before a decimal comma ("1.234,56"); otherwise one "," or "." is the
    // decimal sign, so "1.234" is 1,234, as the key "." has always typed a decimal comma.
    static const QRegularExpression grouped(QStringLiteral("^(-)?(\\d{1,3}(?:\\.\\d{3})+),(\\d*)$"));
    static const QRegularExpression plain(QStringLiteral("^(-)?(\\d*)(?:[.,](\\d*))?$"));
    // grouped needs a decimal comma, so "1.234" falls through to plain and reads as one and 234
    // thousandths.
    QRegularExpressionMatch match = grouped.match(text);
    if (!match.hasMatch())
        match = plain.match(text);
    QString units = match.captured(2);
    QString decimals = match.captured(3);
    if (!match.hasMatch() || units.size() + decimals.size() == 0)
        throw MoneyParseError(QStringLiteral("'%1' não é um valor válido").arg(typed));
    units.remove(QLatin1Char('.'));
    if (units.size() > 14)
        throw MoneyParseError(QStringLiteral("'%1' é um valor grande demais").arg(typed));
    if (decimals.size() > 4)
        throw MoneyParseError(QStringLiteral("'%1' não é um valor válido: tem mais de quatro casas decimais").arg(typed));
    // Pads the decimals to four places: "5" becomes "5000", so ",5" is raw 5000.
    decimals = decimals.leftJustified(4, QLatin1Char('0'));
    const qint64 value = units.toLongLong() * Scale + decimals.toLongLong();
    return Money(match.captured(1).isEmpty() ? value : -value);
}
