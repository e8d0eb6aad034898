/*
 * Data-driven tests for the Brazilian text and date helpers: keeping digits only, decimal
 * separators, removing accents, the last day of a month, filtering numeric keys, and DataBr's
 * dd/MM/yyyy parsing, formatting and long form. Each _data slot builds named rows that QTest
 * passes to the slot of the same name through QFETCH.
 */
#include "DataBr.h"
#include "TestMain.h"
#include "TextHelpers.h"

#include <QTest>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void soNumeros_data();
    void soNumeros();
    void decimalText();
    void removeAcentos_data();
    void removeAcentos();
    void ultimoDiaDoMes_data();
    void ultimoDiaDoMes();

    void teclaNumero();
    void dates_data();
    void dates();
    void datesAsQtWritesThem();
    void longDate();
};

void TestTextHelpers::soNumeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("punctuated") << "12.345-6/7" << "1234567";
    // Input with no digits, or empty input, does not give an empty string; it falls back to eleven
    // zeros.
    QTest::newRow("no digits") << "abc" << "00000000000";
    QTest::newRow("empty") << "" << "00000000000";
    // Only the digits survive, so "1; DROP TABLE x" comes out as just "1".
    QTest::newRow("injection") << "1; DROP TABLE x" << "1";
}

void TestTextHelpers::soNumeros()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SoNumeros(text), expected);
}

void TestTextHelpers::decimalText()
{
    QCOMPARE(RemovePontos(QStringLiteral("1.234,56")), QStringLiteral("1234,56"));
    // The two steps chain: "1.234,56" loses its thousands dot to become "1234,56", then the comma
    // becomes a dot, giving "1234.56".
    QCOMPARE(TrocaVirgulaPorPonto(RemovePontos(QStringLiteral("1.234,56"))), QStringLiteral("1234.56"));
    // A null string stays null.
    QCOMPARE(RemovePontos(QString()), QString());
}

void TestTextHelpers::removeAcentos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Accented capitals lose their marks, and the apostrophe becomes a space: "D'ÁVILA" becomes "D
    // AVILA".
    QTest::newRow("name") << QStringLiteral("JOÃO D'ÁVILA Ç") << "JOAO D AVILA C";
    QTest::newRow("lower") << QStringLiteral("ação é über ñ") << "acao e uber n";
    // Letters outside the helper's table, such as Å, æ and ø, are left as they are.
    QTest::newRow("kept") << QStringLiteral("Åæøýÿ") << QStringLiteral("Åæøýÿ");
}

void TestTextHelpers::removeAcentos()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAcentos(text), expected);
}

void TestTextHelpers::ultimoDiaDoMes_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("last already") << QDate(2024, 1, 31) << QDate(2024, 1, 31);
    QTest::newRow("leap february") << QDate(2024, 2, 15) << QDate(2024, 2, 29);
    QTest::newRow("december") << QDate(2023, 12, 1) << QDate(2023, 12, 31);
    QTest::newRow("plain february") << QDate(2023, 2, 28) << QDate(2023, 2, 28);
}

void TestTextHelpers::ultimoDiaDoMes()
{
    QFETCH(QDate, date);
    QFETCH(QDate, expected);
    QCOMPARE(UltimoDiaDoMes(date), expected);
    // The QDateTime overload moves only the date to the month's end and keeps the time of day.
    const QDateTime withTime(date, QTime(10, 21, 7));
    QCOMPARE(UltimoDiaDoMes(withTime), QDateTime(expected, QTime(10, 21, 7)));
}

void TestTextHelpers::teclaNumero()
{
    for (QChar c : QStringLiteral("0123456789")) {
        QChar key = c;
        ValidaTeclaNumero(key);
        QCOMPARE(key, c);
    }
    // Character 8 (backspace) passes unchanged, so a numeric field can still be edited.
    QChar back(8);
    ValidaTeclaNumero(back);
    QCOMPARE(back, QChar(8));
    // The comma, dot, minus sign, letters and space are all cleared to a null QChar, so only whole
    // digits are accepted.
    for (QChar c : QStringLiteral(",.-a ")) {
        QChar key = c;
        ValidaTeclaNumero(key);
        QVERIFY(key.isNull());
    }
}

void TestTextHelpers::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("plain") << "13/12/2026" << QDate(2026, 12, 13);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    // 2023 is not a leap year, so 29 February is rejected rather than rolled over to 1 March.
    QTest::newRow("no leap day") << "29/02/2023" << QDate();
    // Day comes first, so "01/13/2024" reads as month 13 and is invalid.
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    QTest::newRow("american") << "2024-01-01" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestTextHelpers::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // Valid rows must round-trip: parsing gives the date, and formatting it gives back the exact
    // text.
    if (expected.isValid()) {
        QCOMPARE(DataBr::parse(text), expected);
        QCOMPARE(DataBr::format(expected), text);
        return;
    }
    try {
        DataBr::parse(text);
        QFAIL("accepted an invalid date");
    } catch (const DateParseError &e) {
        // An invalid date throws DateParseError, and its message quotes the rejected text.
        QCOMPARE(e.message(), QStringLiteral("'%1' não é uma data válida").arg(text));
    }
}

void TestTextHelpers::datesAsQtWritesThem()
{
    // Every year Qt can hold, however many digits, and the days and months under ten.
    for (const QDate &d : {QDate(2026, 1, 5), QDate(1, 1, 1), QDate(999, 3, 7), QDate(1999, 10, 31),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)})
        QCOMPARE(DataBr::format(d), d.toString(QStringLiteral("dd/MM/yyyy")));
    // An invalid date formats to an empty string.
    QCOMPARE(DataBr::format(QDate()), QString());
}

void TestTextHelpers::longDate()
{
    // The long form writes the day without a leading zero and the month name in lower case; 13
    // December 2026 is a Sunday, "domingo".
    QCOMPARE(DataBr::extenso(QDate(2026, 12, 13)), QStringLiteral("13 de dezembro de 2026"));
    QCOMPARE(DataBr::diaDaSemana(QDate(2026, 12, 13)), QStringLiteral("domingo"));
    QCOMPARE(DataBr::extenso(QDate(2024, 3, 1)), QStringLiteral("1 de março de 2024"));
}

TALISCAR_TEST(TestTextHelpers)
#include "tst_texthelpers.moc"
