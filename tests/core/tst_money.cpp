#include "Money.h"
#include "TestMain.h"

#include <QTest>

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
    QTest::newRow("dot as decimal") << "1.5";
    QTest::newRow("bad grouping") << "12.34,00";
    QTest::newRow("five places") << "0,12345";
    QTest::newRow("trailing text") << "10,00x";
    QTest::newRow("sign only") << "-";
    QTest::newRow("too big") << "999999999999999,00";
}

void TestMoney::refusesBadText()
{
    QFETCH(QString, text);
    try {
        Money::parse(text);
        QFAIL("parsed text that is not an amount");
    } catch (const MoneyParseError &e) {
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

TALISCAR_TEST(TestMoney)
#include "tst_money.moc"
