#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace {

__extension__ typedef __int128 Wide; // products of two amounts need more than 64 bits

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
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

} // namespace

Money Money::fromDouble(double value)
{
    return Money(static_cast<qint64>(std::llround(value * Scale)));
}

Money Money::roundHalfEven4(long double value)
{
    const long double scaled = value * Scale;
    long double whole = std::floor(scaled);
    const long double diff = scaled - whole;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += 1;
    return Money(static_cast<qint64>(whole));
}

Money Money::times(double quantity) const
{
    const Wide q = std::llround(quantity * Scale);
    const Wide product = static_cast<Wide>(m_value) * q;
    Wide whole = product / Scale;
    Wide rest = product % Scale;
    if (rest < 0) { // floor division
        rest += Scale;
        whole -= 1;
    }
    if (rest * 2 > Scale || (rest * 2 == Scale && (whole % 2) != 0))
        whole += 1;
    return Money(static_cast<qint64>(whole));
}

Money Money::truncate2() const
{
    return Money(m_value - m_value % 100);
}

Money Money::round2() const
{
    return Money(roundAwayFromZero(m_value, 100));
}

QString Money::toString() const
{
    const qint64 cents = roundAwayFromZero(m_value, 100) / 100;
    const qint64 absCents = cents < 0 ? -cents : cents;
    QString text = groupThousands(absCents / 100) + QLatin1Char(',')
                   + QStringLiteral("%1").arg(absCents % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + text : text;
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
    // Either plain digits, or digits grouped by "." in threes; then up to four decimals after ",".
    static const QRegularExpression pattern(
        QStringLiteral("^(-)?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,4}))?$"));
    const auto match = pattern.match(text);
    if (text.isEmpty() || !match.hasMatch())
        throw MoneyParseError(QStringLiteral("'%1' não é um valor válido").arg(typed));

    QString units = match.captured(2);
    units.remove(QLatin1Char('.'));
    if (units.size() > 14)
        throw MoneyParseError(QStringLiteral("'%1' é um valor grande demais").arg(typed));
    QString decimals = match.captured(3);
    decimals = decimals.leftJustified(4, QLatin1Char('0'));
    const qint64 value = units.toLongLong() * Scale + decimals.toLongLong();
    return Money(match.captured(1).isEmpty() ? value : -value);
}
