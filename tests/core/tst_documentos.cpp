/*
 * Table-driven checks of ValidaCPF, ValidaCNPJ and ValidaUF, each row pairing an input text with
 * whether it must be accepted. The rows cover masked and bare forms, check digits whose
 * calculation ends at 10 or 11 and so becomes 0, one wrong check digit at a time, incomplete or
 * partial masks, letters, repeated digits and wrong lengths.
 */
#include "Documentos.h"
#include "TestMain.h"

#include <QTest>

class TestDocumentos : public QObject {
    Q_OBJECT
private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void uf_data();
    void uf();
};

void TestDocumentos::cpf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("masked") << "123.456.789-09" << true;
    QTest::newRow("bare digits") << "12345678909" << true;
    QTest::newRow("first remainder 10 gives 0") << "962.913.702-04" << true;
    QTest::newRow("first remainder 11 gives 0") << "710.465.634-08" << true;
    QTest::newRow("second remainder 10 gives 0") << "736.625.851-20" << true;
    // The valid number two rows up, with its first check digit written as 1 instead of 0, is
    // refused.
    QTest::newRow("10 typed for 0") << "962.913.702-14" << false;
    QTest::newRow("first digit wrong") << "123.456.789-19" << false;
    QTest::newRow("second digit wrong") << "123.456.789-08" << false;
    // An underscore left in the mask is refused, as is a mask one character short.
    QTest::newRow("incomplete mask") << "123.456.789-0_" << false;
    QTest::newRow("too short") << "123.456.789-0" << false;
    QTest::newRow("letter") << "123.456.78a-09" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank mask") << "___.___.___-__" << false;
    QTest::newRow("partial") << "123.456" << false;
    // A number of one repeated digit is refused whatever its check digits.
    QTest::newRow("repeated ones") << "111.111.111-11" << false;
    QTest::newRow("repeated zeros") << "00000000000" << false;
}

void TestDocumentos::cpf()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(texto), valido);
}

void TestDocumentos::cnpj_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("masked") << "11.222.333/0001-81" << true;
    QTest::newRow("bare digits") << "11222333000181" << true;
    QTest::newRow("first remainder 10 gives 0") << "19.237.554/2267-02" << true;
    QTest::newRow("first remainder 11 gives 0") << "28.576.139/6341-04" << true;
    QTest::newRow("second remainder gives 0") << "86.834.497/8690-50" << true;
    QTest::newRow("first digit wrong") << "11.222.333/0001-91" << false;
    QTest::newRow("second digit wrong") << "11.222.333/0001-80" << false;
    // A valid CPF, mask and all, must not pass as a CNPJ.
    QTest::newRow("a CPF is not a CNPJ") << "123.456.789-09" << false;
    QTest::newRow("incomplete mask") << "11.222.333/0001-__" << false;
    // A blank where the mask has a point is refused rather than skipped.
    QTest::newRow("blank inside") << "11.222 333/0001-81" << false;
    // Letters in the first twelve positions count as their character code minus 48.
    QTest::newRow("alphanumeric, masked") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("alphanumeric, bare") << "12ABC34501DE35" << true;
    // Letters count in either case; only the two check digits must be digits, and a letter outside
    // A to Z, such as Ç, is refused.
    QTest::newRow("alphanumeric, lower case") << "12.abc.345/01de-35" << true;
    QTest::newRow("alphanumeric, wrong check digit") << "12.ABC.345/01DE-36" << false;
    QTest::newRow("letter in a check digit") << "12.ABC.345/01DE-3A" << false;
    QTest::newRow("letter outside A to Z") << "12.ABÇ.345/01DE-35" << false;
    QTest::newRow("repeated zeros") << "00.000.000/0000-00" << false;
    QTest::newRow("partial") << "11.222.333" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDocumentos::cnpj()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(texto), valido);
}

void TestDocumentos::uf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("SP") << "SP" << true;
    QTest::newRow("DF") << "DF" << true;
    QTest::newRow("TO") << "TO" << true;
    // State codes pass in lower case; a valid pair with a third letter is refused.
    QTest::newRow("lower case") << "mg" << true;
    QTest::newRow("not a state") << "XX" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three letters") << "SPA" << false;
}

void TestDocumentos::uf()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaUF(texto), valido);
}

TALISCAR_TEST(TestDocumentos)
#include "tst_documentos.moc"
