/*
 * Checks two formatters fed by Money::parse: ValorPorExtenso spells an amount in Portuguese words
 * with Reais and Centavos, and FormataMascara lays an amount out by a numeric mask. Both tables go
 * from text to text, so each row also goes through parse, which reads the comma as the decimal
 * sign.
 */
#include "Extenso.h"
#include "FormataMascara.h"
#include "TestMain.h"

#include <QTest>

class TestExtenso : public QObject {
    Q_OBJECT
private slots:
    void valores_data();
    void valores();
    void mascaras_data();
    void mascaras();
};

void TestExtenso::valores_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("extenso");
    QTest::newRow("0,01") << "0,01" << "um Centavo";
    QTest::newRow("1,00") << "1,00" << "um Real";
    QTest::newRow("2,50") << "2,50" << "dois Reais e cinquenta Centavos";
    QTest::newRow("100,00") << "100,00" << "cem Reais";
    QTest::newRow("101,00") << "101,00" << "cento e um Reais";
    QTest::newRow("1.000,00") << "1.000,00" << "mil Reais";
    QTest::newRow("1.001,10") << "1.001,10" << "mil e um Reais e dez Centavos";
    QTest::newRow("21.345,67") << "21.345,67"
                               << "vinte e um mil trezentos e quarenta e cinco Reais e sessenta e sete Centavos";
    // Round millions take de before Reais; a million and one does not.
    QTest::newRow("1.000.000,00") << "1.000.000,00" << "um milhão de Reais";
    QTest::newRow("1.000.001,00") << "1.000.001,00" << "um milhão e um Reais";
    QTest::newRow("2.000.000,01") << "2.000.000,01" << "dois milhões de Reais e um Centavo";
    // Where "e" joins groups and where it does not.
    QTest::newRow("1.200,00") << "1.200,00" << "mil e duzentos Reais";
    QTest::newRow("1.250.000,00") << "1.250.000,00" << "um milhão duzentos e cinquenta mil Reais";
    QTest::newRow("1.100.000,00") << "1.100.000,00" << "um milhão e cem mil Reais";
    QTest::newRow("14,19") << "14,19" << "quatorze Reais e dezenove Centavos";
    QTest::newRow("zero") << "0,00" << "zero Reais";
    // 0,005 rounds up to one centavo before it is spelled, and a negative amount is led by menos.
    QTest::newRow("rounds to cents") << "0,005" << "um Centavo";
    QTest::newRow("negative") << "-3,00" << "menos três Reais";
}

void TestExtenso::valores()
{
    QFETCH(QString, valor);
    QFETCH(QString, extenso);
    QCOMPARE(ValorPorExtenso(Money::parse(valor)), extenso);
}

void TestExtenso::mascaras_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    // The mask groups with , and marks decimals with ., while the output uses point and comma:
    // 1234,5 with ##,##0.00 becomes 1.234,50.
    QTest::newRow("grouped") << "1234,5" << "##,##0.00" << "1.234,50";
    QTest::newRow("millions") << "1234567,891" << "##,##0.00" << "1.234.567,89";
    QTest::newRow("zero keeps one digit") << "0" << "##,##0.00" << "0,00";
    QTest::newRow("currency prefix") << "12,3" << "R$ ##,##0.00" << "R$ 12,30";
    // Half a cent rounds away from zero here, unlike the change breakdown, which settles 0,005 at
    // 0.
    QTest::newRow("half away from zero") << "0,005" << "#,##0.00" << "0,01";
    QTest::newRow("negative") << "-1234,5" << "#,##0.00" << "-1.234,50";
    // The minus goes before any prefix text.
    QTest::newRow("negative before the prefix") << "-5" << "R$ ##,##0.00" << "-R$ 5,00";
    QTest::newRow("count") << "5" << "00" << "05";
    // Zeros pad the integer part to a width but never cut it: 5 with 00 is 05, 123 stays 123.
    QTest::newRow("count past mask") << "123" << "00" << "123";
    QTest::newRow("no grouping") << "1234,5" << "0.00" << "1234,50";
    // A # decimal shows only when nonzero: 1,5 keeps one place, 2 keeps none, and 0.0# keeps at
    // least one.
    QTest::newRow("optional decimals") << "1,5" << "0.##" << "1,5";
    QTest::newRow("optional decimals dropped") << "2" << "0.##" << "2";
    QTest::newRow("fixed then optional") << "1,2" << "0.0#" << "1,2";
    QTest::newRow("four places") << "1,2345" << "0.0000" << "1,2345";
    // Padding comes before grouping: 5 padded to 0005 is grouped as 0.005.
    QTest::newRow("zeros grouped") << "5" << "0,000" << "0.005";
    QTest::newRow("suffix") << "3" << "0 un" << "3 un";
    // A negative that rounds to 0,00 shows no minus; a mask with no 0 or # comes back unchanged.
    QTest::newRow("negative that rounds to zero") << "-0,004" << "#,##0.00" << "0,00";
    QTest::newRow("no marker") << "7" << "---" << "---";
}

void TestExtenso::mascaras()
{
    QFETCH(QString, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QCOMPARE(FormataMascara(Money::parse(valor), mascara), texto);
}

TALISCAR_TEST(TestExtenso)
#include "tst_extenso.moc"
