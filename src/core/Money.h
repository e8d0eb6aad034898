#pragma once

#include "ConversionError.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <stdexcept>

// A money amount kept as a whole number of ten-thousandths of a real.
// The database stores money as DOUBLE; conversion happens once, at that
// boundary, and everything in between is exact integer arithmetic.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromRaw(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }
    // Rounds to four places (half away from zero), the precision every amount carries here.
    static Money fromDouble(double value);
    // Rounds a value of higher precision to four places, ties to even.
    static Money roundHalfEven4(long double value);

    // Typed text in pt-BR ("1.234,56", "1234,5", "-0,01"). Throws MoneyParseError on anything else.
    static Money parse(const QString &text);

    constexpr qint64 raw() const { return m_value; }
    double toDouble() const { return static_cast<double>(m_value) / Scale; }

    // Drops everything past the cents, toward zero.
    Money truncate2() const;
    // Rounds to cents, half away from zero.
    Money round2() const;

    // "1.234,56", "-1.234,56" (always two decimals, rounded half away from zero).
    QString toString() const;
    // "R$ 1.234,56", "-R$ 1.234,56".
    QString toCurrency() const;

    constexpr Money operator-() const { return Money(-m_value); }
    constexpr Money operator+(Money o) const { return Money(m_value + o.m_value); }
    constexpr Money operator-(Money o) const { return Money(m_value - o.m_value); }
    Money &operator+=(Money o) { m_value += o.m_value; return *this; }
    Money &operator-=(Money o) { m_value -= o.m_value; return *this; }
    constexpr Money operator*(qint64 n) const { return Money(m_value * n); }
    // Amount times a quantity of up to four decimals; the product is rounded to four places, ties to even.
    Money times(double quantity) const;

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return m_value == 0; }

private:
    constexpr explicit Money(qint64 v) : m_value(v) {}
    qint64 m_value = 0;
};

class MoneyParseError : public ConversionError {
public:
    using ConversionError::ConversionError;
};
