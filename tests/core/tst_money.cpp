/*
 * Checks Money, a signed count of ten-thousandths read through raw(), so fromCents(c) has raw
 * value c × 100. The tables cover each rounding (cut, half away from zero, half to even, at two,
 * three and four places), products with quantities and rates, reading and writing Brazilian text,
 * the boundary with double, and the range edge, where an overflowing result throws MoneyRangeError
 * instead of wrapping; unreadable text throws MoneyParseError.
 */
#include "Money.h"
#include "TestMain.h"

#include <QTest>
#include <cmath>
#include <functional>

using Calculo = std::function<Money()>;
// Registers the function type so a computation can sit in a data column and run inside the test,
// where its exception is caught.
Q_DECLARE_METATYPE(Calculo)

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void roundingAtTheBoundary_data();
    void roundingAtTheBoundary();
    void thirdsDoNotDrift();
    void timesQuantity_data();
    void timesQuantity();
    void formats_data();
    void formats();
    void parses_data();
    void parses();
    void refusesBadText_data();
    void refusesBadText();
    void doubleBoundary();
    void exactProducts_data();
    void exactProducts();
    void roundings_data();
    void roundings();
    void plainText_data();
    void plainText();
    void rangeEdge_data();
    void rangeEdge();
};

void TestMoney::roundingAtTheBoundary_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("truncated");
    QTest::addColumn<qint64>("rounded");
    // raw in ten-thousandths; results in ten-thousandths
    QTest::newRow("1,2350") << qint64(12350) << qint64(12300) << qint64(12400);
    QTest::newRow("1,2349") << qint64(12349) << qint64(12300) << qint64(12300);
    QTest::newRow("1,2399") << qint64(12399) << qint64(12300) << qint64(12400);
    QTest::newRow("-1,2350") << qint64(-12350) << qint64(-12300) << qint64(-12400);
    QTest::newRow("-1,2349") << qint64(-12349) << qint64(-12300) << qint64(-12300);
    QTest::newRow("0,0050") << qint64(50) << qint64(0) << qint64(100);
}

void TestMoney::roundingAtTheBoundary()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, truncated);
    QFETCH(qint64, rounded);
    QCOMPARE(Money::fromRaw(raw).truncate2().raw(), truncated);
    QCOMPARE(Money::fromRaw(raw).round2().raw(), rounded);
}

void TestMoney::thirdsDoNotDrift()
{
    // 100 / 3 at four places, ties to even, three times: the rest is visible, not lost.
    const Money third = Money::roundHalfEven4(100.0L / 3.0L);
    // 100 / 3 = 33,3333…, kept as 33,3333; three of them make 99,9999, and 100,00 minus two of
    // them leaves 33,3334.
    QCOMPARE(third.raw(), qint64(333333));
    QCOMPARE((third + third + third).raw(), qint64(999999));
    QCOMPARE((Money::fromCents(10000) - third * 2).raw(), qint64(333334));
    // Half-even at the fifth place: 0,00005 goes to 0,0000 and 0,00015 to 0,0002.
    QCOMPARE(Money::roundHalfEven4(0.00005L).raw(), qint64(0));
    QCOMPARE(Money::roundHalfEven4(0.00015L).raw(), qint64(2));
    QCOMPARE(Money::roundHalfEven4(-0.00015L).raw(), qint64(-2));
}

void TestMoney::timesQuantity_data()
{
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("whole") << qint64(15000) << 3.0 << qint64(45000);
    QTest::newRow("fractional") << qint64(19900) << 1.5 << qint64(29850);
    // times rounds the product half to even at four places: 0,0001 × 0,5 = 0,00005 goes to 0, and
    // 0,0003 × 0,5 = 0,00015 to 0,0002.
    QTest::newRow("tie goes even") << qint64(1) << 0.5 << qint64(0);
    QTest::newRow("tie goes even up") << qint64(3) << 0.5 << qint64(2);
    QTest::newRow("negative") << qint64(-19900) << 1.5 << qint64(-29850);
}

void TestMoney::timesQuantity()
{
    QFETCH(qint64, unit);
    QFETCH(double, quantity);
    QFETCH(qint64, expected);
    QCOMPARE(Money::fromRaw(unit).times(quantity).raw(), expected);
}

void TestMoney::formats_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("currency");
    QTest::newRow("zero") << qint64(0) << "0,00" << "R$ 0,00";
    QTest::newRow("thousands") << qint64(12345600) << "1.234,56" << "R$ 1.234,56";
    QTest::newRow("millions") << qint64(12345678900) << "1.234.567,89" << "R$ 1.234.567,89";
    QTest::newRow("negative") << qint64(-12345600) << "-1.234,56" << "-R$ 1.234,56";
    // toString rounds half up to cents, 1,2350 to 1,24, and -0,0040 rounds to zero with no minus;
    // toCurrency puts the minus before R$.
    QTest::newRow("rounds half up") << qint64(12350) << "1,24" << "R$ 1,24";
    QTest::newRow("tiny negative") << qint64(-100) << "-0,01" << "-R$ 0,01";
    QTest::newRow("rounds to zero") << qint64(-40) << "0,00" << "R$ 0,00";
}

void TestMoney::formats()
{
    QFETCH(qint64, raw);
    QFETCH(QString, plain);
    QFETCH(QString, currency);
    QCOMPARE(Money::fromRaw(raw).toString(), plain);
    QCOMPARE(Money::fromRaw(raw).toCurrency(), currency);
}

void TestMoney::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("grouped") << "1.234,56" << qint64(12345600);
    QTest::newRow("one decimal") << "1234,5" << qint64(12345000);
    QTest::newRow("negative cent") << "-0,01" << qint64(-100);
    QTest::newRow("whole") << "15" << qint64(150000);
    QTest::newRow("four places") << "0,1234" << qint64(1234);
    QTest::newRow("blanks around") << " 7,00 " << qint64(70000);
    QTest::newRow("millions") << "1.000.000,00" << qint64(10000000000);
    // Without a comma a lone point is the decimal sign, so 1.234 is 1,234; with a comma, points
    // must group by three.
    QTest::newRow("point as decimal sign") << "10.50" << qint64(105000);
    QTest::newRow("a lone point is decimal") << "1.234" << qint64(12340);
    QTest::newRow("no units") << ",5" << qint64(5000);
    QTest::newRow("sign at the end") << "10," << qint64(100000);
}

void TestMoney::parses()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QCOMPARE(Money::parse(text).raw(), raw);
}

void TestMoney::refusesBadText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two commas") << "12,3,4";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("bad grouping") << "12.34,00";
    QTest::newRow("thousands without decimals") << "1.234.567";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("sign alone") << ",";
    QTest::newRow("300 digits") << QString(300, QLatin1Char('9'));
    // Five decimal places do not fit in ten-thousandths and are refused rather than rounded.
    QTest::newRow("five places") << "0,12345";
    QTest::newRow("trailing text") << "10,00x";
    QTest::newRow("sign only") << "-";
    // This would be about 10^19 ten-thousandths, past the qint64 limit near 9,22 × 10^18.
    QTest::newRow("too big") << "999999999999999,00";
}

void TestMoney::refusesBadText()
{
    QFETCH(QString, text);
    try {
        Money::parse(text);
        QFAIL("parsed text that is not an amount");
    } catch (const MoneyParseError &e) {
        // Every refusal's message mentions valor.
        QVERIFY(e.message().contains(QStringLiteral("valor")));
    }
}

void TestMoney::doubleBoundary()
{
    // A DOUBLE read from the database lands on the nearest ten-thousandth once.
    QCOMPARE(Money::fromDouble(0.1 + 0.2).raw(), qint64(3000));
    QCOMPARE(Money::fromDouble(19.99).raw(), qint64(199900));
    QCOMPARE(Money::fromDouble(-2.675).raw(), qint64(-26750));
    QCOMPARE(Money::fromRaw(199900).toDouble(), 19.99);
}

void TestMoney::exactProducts_data()
{
    QTest::addColumn<qint64>("unit");   // ten-thousandths
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("rate");   // ten-thousandths of a percent
    QTest::addColumn<qint64>("line");   // the product cut to cents, in cents
    QTest::addColumn<qint64>("commission"); // the line's commission cut to cents, in cents
    QTest::newRow("0,70 × 3") << qint64(7000) << 3.0 << qint64(0) << qint64(210) << qint64(0);
    QTest::newRow("4,35 × 100") << qint64(43500) << 100.0 << qint64(0) << qint64(43500) << qint64(0);
    // rate is in ten-thousandths of a percent, so 100000 is 10 %: 115,00 at 10 % is 11,50.
    QTest::newRow("1,15 × 100 at 10 %") << qint64(11500) << 100.0 << qint64(100000) << qint64(11500) << qint64(1150);
    QTest::newRow("19,99 × 1") << qint64(199900) << 1.0 << qint64(0) << qint64(1999) << qint64(0);
    QTest::newRow("four places cut") << qint64(12345) << 3.0 << qint64(0) << qint64(370) << qint64(0);
    // 1,2345 × 3 = 3,7035 is cut to 3,70, and 31,50 at 5 % = 1,575 is cut to 1,57.
    QTest::newRow("31,50 at 5 % cut") << qint64(105000) << 3.0 << qint64(50000) << qint64(3150) << qint64(157);
    // A product whose fifth and later places would round it up to the next cent is still cut.
    QTest::newRow("0,9999 × 0,01") << qint64(9999) << 0.01 << qint64(0) << qint64(0) << qint64(0);
    // Cutting goes toward zero for negatives too.
    QTest::newRow("negative toward zero") << qint64(-7000) << 3.0 << qint64(0) << qint64(-210) << qint64(0);
}

void TestMoney::exactProducts()
{
    QFETCH(qint64, unit);
    QFETCH(double, quantity);
    QFETCH(qint64, rate);
    QFETCH(qint64, line);
    QFETCH(qint64, commission);
    const Money l = Money::fromRaw(unit).timesTruncated2(quantity);
    QCOMPARE(l, Money::fromCents(line));
    QCOMPARE(l.percentTruncated2(Money::fromRaw(rate)), Money::fromCents(commission));
}

void TestMoney::roundings_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("halfEven2");
    QTest::addColumn<qint64>("round3");
    // roundHalfEven2 sends a tie to the even cent, 0,125 to 0,12 and 0,135 to 0,14, while round3
    // sends a fourth-place tie away from zero, 0,0005 to 0,0010.
    QTest::newRow("0,1250 ties to the even cent") << qint64(1250) << qint64(1200) << qint64(1250);
    QTest::newRow("0,1350 ties to the even cent") << qint64(1350) << qint64(1400) << qint64(1350);
    QTest::newRow("0,1251 above the tie") << qint64(1251) << qint64(1300) << qint64(1250);
    QTest::newRow("-0,1250") << qint64(-1250) << qint64(-1200) << qint64(-1250);
    QTest::newRow("-0,1350") << qint64(-1350) << qint64(-1400) << qint64(-1350);
    QTest::newRow("0,0005 to three places") << qint64(5) << qint64(0) << qint64(10);
    QTest::newRow("-0,0005 to three places") << qint64(-5) << qint64(0) << qint64(-10);
}

void TestMoney::roundings()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, halfEven2);
    QFETCH(qint64, round3);
    QCOMPARE(Money::fromRaw(raw).roundHalfEven2().raw(), halfEven2);
    QCOMPARE(Money::fromRaw(raw).round3().raw(), round3);
    // Percents and shares, exact: a third of 100,00 and 100,00 as a percent of 300,00.
    QCOMPARE(Money::fromCents(10000).mulDiv(1, 3, Money::Rounding::HalfEven).raw(), qint64(333333));
    // percentOf gives this amount as a percent of the argument, here 33,3333 %, and against zero
    // it returns zero instead of dividing.
    QCOMPARE(Money::fromCents(10000).percentOf(Money::fromCents(30000)).raw(), qint64(333333));
    QCOMPARE(Money::fromCents(10000).percentOf(Money()), Money());
    // percent takes the argument as a rate: 12,34 at 10,00 % is 1,234, kept to four places, not
    // rounded to cents.
    QCOMPARE(Money::fromCents(1234).percent(Money::fromCents(1000)).raw(), qint64(12340));
    // A stored 114.99999 is 115,00 wherever it is summed.
    QCOMPARE(Money::fromDoubleCents(114.99999), Money::fromCents(11500));
    QCOMPARE(Money::fromDoubleCents(0.285), Money::fromCents(29));
}

void TestMoney::plainText_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // toPlainString writes no thousands points and at least two decimals, keeping a third or
    // fourth only when nonzero.
    QTest::newRow("cents") << qint64(12345000) << "1234,50";
    QTest::newRow("four places") << qint64(12345) << "1,2345";
    QTest::newRow("three places") << qint64(12340) << "1,234";
    QTest::newRow("negative") << qint64(-5000) << "-0,50";
}

void TestMoney::plainText()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    QCOMPARE(Money::fromRaw(raw).toPlainString(), text);
    // What an edit field shows reads back to the same amount.
    QCOMPARE(Money::parse(text).raw(), raw);
}

void TestMoney::rangeEdge_data()
{
    // Every sum and product at the edge of the range: the last one that fits is exact, the first
    // past it is refused, never wrapped into a figure of the other sign.
    QTest::addColumn<Calculo>("calculo");
    // Since 0 marks a refusal, no row can expect a result of exactly zero.
    QTest::addColumn<qint64>("raw"); // 0: refused
    const Money maior = Money::fromRaw(INT64_MAX);
    const Money menor = Money::fromRaw(-INT64_MAX);
    const Money dezMil = Money::fromCents(1000000);
    QTest::newRow("sum at the top") << Calculo([=] { return maior - Money::fromRaw(1) + Money::fromRaw(1); })
                                    << qint64(INT64_MAX);
    QTest::newRow("sum past the top") << Calculo([=] { return maior + Money::fromRaw(1); }) << qint64(0);
    QTest::newRow("sum past the bottom") << Calculo([=] { return menor - Money::fromRaw(2); }) << qint64(0);
    QTest::newRow("running sum") << Calculo([=] {
        Money m = maior;
        m += Money::fromCents(1);
        return m;
    }) << qint64(0);
    // 10.000,00 is 10^8 ten-thousandths; times 922337203685 that is about 9,2 × 10^19, ten times
    // the limit.
    QTest::newRow("times a whole number") << Calculo([=] { return dezMil * 922337203685; }) << qint64(0);
    // 99999999999 × 10.000,00 used to wrap to -844.674.407.380.955,14.
    QTest::newRow("quantity times price") << Calculo([=] { return dezMil.times(99999999999.0); })
                                          << qint64(0);
    // 999999999999 × 999999,9999 = 999999999899000000,0001 ten-thousandths, which fits once the
    // last fraction is dropped.
    QTest::newRow("largest price times largest quantity")
        << Calculo([] { return Money::fromRaw(999999999999).times(999999.9999); }) << qint64(999999999899000000);
    // One and a half times the top, and 200 % of the top, both land past the range.
    QTest::newRow("share of a product") << Calculo([=] { return maior.mulDiv(3, 2, Money::Rounding::HalfEven); })
                                        << qint64(0);
    QTest::newRow("percent above 100 %") << Calculo([=] { return maior.percent(Money::fromCents(20000)); })
                                         << qint64(0);
    // 1e15 as an amount is 10^19 ten-thousandths and NaN is no amount; both are refused.
    QTest::newRow("double past the range") << Calculo([] { return Money::fromDouble(1e15); }) << qint64(0);
    QTest::newRow("double not a number") << Calculo([] { return Money::fromDouble(std::nan("")); })
                                         << qint64(0);
    // INT64_MIN has no positive counterpart in a qint64, so negating it must throw.
    QTest::newRow("negation of the bottom") << Calculo([] { return -Money::fromRaw(INT64_MIN); })
                                            << qint64(0);
}

void TestMoney::rangeEdge()
{
    QFETCH(Calculo, calculo);
    QFETCH(qint64, raw);
    // A nonzero expectation is compared directly; zero means the computation must throw.
    if (raw != 0) {
        QCOMPARE(calculo().raw(), raw);
        return;
    }
    try {
        const Money m = calculo();
        QFAIL(qPrintable(QStringLiteral("calculated %1").arg(m.raw())));
    } catch (const MoneyRangeError &e) {
        // The refusal carries this exact message for the user.
        QCOMPARE(e.message(), QStringLiteral("O valor ultrapassa o limite de cálculo do sistema."));
    }
}

TALISCAR_TEST(TestMoney)
#include "tst_money.moc"
