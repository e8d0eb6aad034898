#pragma once

#include "ConversionError.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstdint>
#include <stdexcept>

// A money amount kept as a whole number of ten-thousandths of a real.
// The database stores money as DOUBLE; conversion happens once, at that
// boundary, and everything in between is exact integer arithmetic.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    // How a result with more places than it keeps is brought to them.
    enum class Rounding { Truncate, HalfAwayFromZero, HalfEven };

    constexpr Money() = default;

    static constexpr Money fromRaw(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents) * 100; }
    // Rounds to four places (half away from zero), the precision every amount carries here.
    static Money fromDouble(double value);
    // A DOUBLE read from a money column, at its four places first and then at its cents, so a
    // stored 114.99999 counts as 115,00 wherever it is shown or summed.
    static Money fromDoubleCents(double value);
    // Rounds a value of higher precision to four places, ties to even.
    static Money roundHalfEven4(long double value);

    // A number as it is typed or pasted: "," or "." as the decimal sign ("10,50", "10.50", ",5"),
    // thousands dots only in the "1.234,56" form, an optional leading "-", up to four decimals
    // and fourteen whole digits. Throws MoneyParseError on anything else.
    static Money parse(const QString &text);

    constexpr qint64 raw() const { return m_value; }
    double toDouble() const { return static_cast<double>(m_value) / Scale; }

    // Drops everything past the cents, toward zero.
    Money truncate2() const;
    // Rounds to cents, half away from zero.
    Money round2() const;
    // Rounds to cents, ties to the even cent.
    Money roundHalfEven2() const;
    // Rounds to three places, half away from zero.
    Money round3() const;

    // "1.234,56", "-1.234,56" (always two decimals, rounded half away from zero).
    QString toString() const;
    // "R$ 1.234,56", "-R$ 1.234,56".
    QString toCurrency() const;
    // As an edit field takes it back unchanged: no thousands dots, two decimals or as many of the
    // four as it has ("1234,50", "1,2345").
    QString toPlainString() const;

    // Sums and products that would pass the range throw MoneyRangeError: a figure never wraps
    // into one of the other sign.
    constexpr Money operator-() const { return Money(checked(m_value == INT64_MIN, m_value == INT64_MIN ? 0 : -m_value)); }
    constexpr Money operator+(Money o) const
    {
        qint64 r = 0;
        const bool over = __builtin_add_overflow(m_value, o.m_value, &r);
        return Money(checked(over, r));
    }
    constexpr Money operator-(Money o) const
    {
        qint64 r = 0;
        const bool over = __builtin_sub_overflow(m_value, o.m_value, &r);
        return Money(checked(over, r));
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    constexpr Money operator*(qint64 n) const
    {
        qint64 r = 0;
        const bool over = __builtin_mul_overflow(m_value, n, &r);
        return Money(checked(over, r));
    }
    // Amount times a quantity of up to four decimals; the product is rounded to four places, ties to even.
    Money times(double quantity) const;
    // The same exact product, cut to cents (toward zero).
    Money timesTruncated2(double quantity) const;
    // The rate (a percent) of the amount: amount × rate / 100, to four places, ties to even.
    Money percent(Money rate) const;
    // The same exact percent, cut to cents (toward zero).
    Money percentTruncated2(Money rate) const;
    // The amount as a percent of `whole`: amount × 100 / whole, to four places, ties to even; 0
    // when `whole` is 0.
    Money percentOf(Money whole) const;
    // The exact amount × numerator / denominator brought to `places` (0 to 4) decimals. Every
    // product, share and percent of money goes through it, so none is ever a binary fraction.
    Money mulDiv(qint64 numerator, qint64 denominator, Rounding rounding, int places = 4) const;

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return m_value == 0; }

private:
    constexpr explicit Money(qint64 v) : m_value(v) {}
    static constexpr qint64 checked(bool overflow, qint64 value)
    {
        if (overflow)
            throwRange();
        return value;
    }
    [[noreturn]] static void throwRange();
    qint64 m_value = 0;
};

class MoneyParseError : public ConversionError {
public:
    using ConversionError::ConversionError;
};

// A sum or product of money past what a Money holds (about 922 trillion reais).
class MoneyRangeError : public ConversionError {
public:
    using ConversionError::ConversionError;
};
