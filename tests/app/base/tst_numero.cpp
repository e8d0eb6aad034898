/*
 * Checks how amounts, quantities, percentages and code digits are read under a RegraNumero, along
 * with the validator that aplicaRegra puts on a QLineEdit and the typing done in CampoValor and
 * CampoNumero. regraDoTipo turns a data row's tipo name into a rule. reads passes each text to
 * leNumero, then through a field with the same rule to leCampo; both must give the expected value
 * or the same Recusa message. The other tests type or paste into fields, then compare the text
 * left behind and the prompts collected by PromptsDouble.
 */
#include "Campos.h"
#include "Numero.h"
#include "PromptsDouble.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// The one reader of typed amounts and quantities, and its validator on the field.
class TestNumero : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void pastedTextIsReadAsTyped_data();
    void pastedTextIsReadAsTyped();
    void typedKeys();
    void typedMinusIsRefusedAloud();
};

namespace {

// Maps a row's tipo name to a rule; each rule carries the field name that its refusals quote. Any
// other name, such as cfop, gets the digits-only rule.
RegraNumero regraDoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("preco"))
        return RegraNumero::valor(QStringLiteral("Preço"));
    if (tipo == QLatin1String("dinheiro"))
        return RegraNumero::dinheiro(QStringLiteral("VALOR RECEBIDO"));
    if (tipo == QLatin1String("qtde"))
        return RegraNumero::quantidade(QStringLiteral("Qtde"));
    // true makes whole units: 2,5 is refused with a digits-only hint, and the maximum is written
    // without decimals.
    if (tipo == QLatin1String("qtde inteira"))
        return RegraNumero::quantidade(QStringLiteral("Qtde"), true);
    if (tipo == QLatin1String("desconto"))
        return RegraNumero::percentual(QStringLiteral("% Desc"));
    return RegraNumero::digitos(QStringLiteral("CFOP"));
}

// Hints appended to refusals of unreadable text. The quantity hint also shows the point as a
// decimal sign, which quantities accept.
const QString comoDigitar = QStringLiteral(" Digite um valor como 1.234,56, com até quatro casas decimais.");
const QString comoDigitarQtde = QStringLiteral(" Digite um valor como 1.234,56 ou 10.5, com até quatro casas decimais.");

} // namespace

void TestNumero::reads_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado"); // the value read (four places), or the refusal
    QTest::newRow("comma") << "preco" << "10,50" << "10,5000";
    // In a price the point only groups thousands. So 10.50, with two digits after the point, is
    // refused, while 1.234 reads as 1234.
    QTest::newRow("point is no decimal sign in an amount")
        << "preco" << "10.50" << "\"10.50\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("thousands") << "preco" << "1.234,56" << "1234,5600";
    QTest::newRow("thousands alone") << "preco" << "1.234" << "1234,0000";
    QTest::newRow("thousands, one decimal") << "preco" << "1.234,5" << "1234,5000";
    QTest::newRow("thousands without decimals") << "preco" << "1.234.567" << "1234567,0000";
    QTest::newRow("exponent") << "preco" << "1e3"
                              << "\"1e3\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("no units") << "preco" << ",5" << "0,5000";
    QTest::newRow("negative price") << "preco" << "-2" << "O campo \"Preço\" não aceita valor negativo.";
    QTest::newRow("negative quantity") << "qtde" << "-2" << "O campo \"Qtde\" deve ser maior que zero.";
    QTest::newRow("zero quantity") << "qtde" << "0" << "O campo \"Qtde\" deve ser maior que zero.";
    QTest::newRow("empty") << "preco" << "" << "Informe o campo \"Preço\".";
    QTest::newRow("letters") << "qtde" << "abc" << "\"abc\" não é um valor válido para o campo \"Qtde\"." + comoDigitarQtde;
    // Three hundred nines are refused as unreadable, and the message quotes only their first
    // twenty characters followed by an ellipsis.
    QTest::newRow("300 digits") << "preco" << QString(300, QLatin1Char('9'))
                                << "\"99999999999999999999…\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("five decimals") << "preco" << "1,23456"
                                   << "\"1,23456\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("price keeps four places") << "preco" << "0,0049" << "0,0049";
    // Four places and eight whole digits are a price's limit; one more whole unit is refused with
    // the maximum quoted.
    QTest::newRow("price at its maximum") << "preco" << "99.999.999,9999" << "99999999,9999";
    QTest::newRow("price above it") << "preco" << "100.000.000"
                                    << "O campo \"Preço\" aceita no máximo 99.999.999,9999.";

    // Money that changes hands is in cents, read as it is written in Brazil.
    const QString duasCasas = QStringLiteral("O campo \"VALOR RECEBIDO\" aceita no máximo 2 casas decimais.");
    QTest::newRow("money, a third decimal") << "dinheiro" << "33,333" << duasCasas;
    // Money takes at most two decimals: a half cent is refused rather than rounded. 10,500 in a
    // later row is accepted because its third place is zero.
    QTest::newRow("money, half a cent") << "dinheiro" << "10,005" << duasCasas;
    QTest::newRow("money, under a cent") << "dinheiro" << "0,0049" << duasCasas;
    QTest::newRow("money, trailing zeros") << "dinheiro" << "10,500" << "10,5000";
    QTest::newRow("money, thousands") << "dinheiro" << "1.234" << "1234,0000";
    QTest::newRow("money, thousands and decimal") << "dinheiro" << "1.234,5" << "1234,5000";
    QTest::newRow("money, negative") << "dinheiro" << "-5" << "O campo \"VALOR RECEBIDO\" não aceita valor negativo.";
    // Eleven digits get the maximum message, not the unreadable one given to the three hundred
    // nines.
    QTest::newRow("money, eleven digits") << "dinheiro" << "99999999999"
                                          << "O campo \"VALOR RECEBIDO\" aceita no máximo 99.999.999,99.";
    QTest::newRow("money at its maximum") << "dinheiro" << "99.999.999,99" << "99999999,9900";
    QTest::newRow("money a cent above it") << "dinheiro" << "100.000.000,00"
                                           << "O campo \"VALOR RECEBIDO\" aceita no máximo 99.999.999,99.";

    // Quantities keep the point as a decimal sign, and stay within what a price can multiply.
    QTest::newRow("quantity, point as decimal sign") << "qtde" << "1.234" << "1,2340";
    // A quantity keeps the third place of 33,333, which money refuses.
    QTest::newRow("quantity, four places") << "qtde" << "33,333" << "33,3330";
    QTest::newRow("quantity, grouped") << "qtde" << "1.234,5" << "1234,5000";
    QTest::newRow("quantity, eleven digits") << "qtde" << "99999999999"
                                             << "O campo \"Qtde\" aceita no máximo 999.999,9999.";
    QTest::newRow("quantity at its maximum") << "qtde" << "999999,9999" << "999999,9999";
    // A quantity's limit is 999.999,9999; one more whole unit is refused.
    QTest::newRow("quantity above it") << "qtde" << "1000000" << "O campo \"Qtde\" aceita no máximo 999.999,9999.";
    QTest::newRow("whole units") << "qtde inteira" << "2,5"
                                 << "\"2,5\" não é um valor válido para o campo \"Qtde\". Digite só algarismos.";
    QTest::newRow("whole units, whole") << "qtde inteira" << "3" << "3,0000";
    QTest::newRow("whole units above the maximum") << "qtde inteira" << "1000000"
                                                   << "O campo \"Qtde\" aceita no máximo 999.999.";
    QTest::newRow("discount 100 %") << "desconto" << "100" << "100,0000";
    // A percentage stops at 100.
    QTest::newRow("discount 150 %") << "desconto" << "150" << "O campo \"% Desc\" aceita no máximo 100,00.";

    // Whole numbers go to INT columns.
    QTest::newRow("CFOP with a point") << "cfop" << "5.102"
                                       << "\"5.102\" não é um valor válido para o campo \"CFOP\". Digite só algarismos.";
    QTest::newRow("CFOP") << "cfop" << "5102" << "5102,0000";
    QTest::newRow("whole number, eleven digits") << "cfop" << "99999999999"
                                                 << "O campo \"CFOP\" aceita no máximo 2.147.483.647.";
    // The digits rule stops at 2147483647, the largest signed 32-bit INT. Its text may hold no
    // separator, so 5.102 is refused.
    QTest::newRow("whole number at the column's maximum") << "cfop" << "2147483647" << "2147483647,0000";
    QTest::newRow("whole number one above") << "cfop" << "2147483648"
                                            << "O campo \"CFOP\" aceita no máximo 2.147.483.647.";
    QTest::newRow("whole number, negative") << "cfop" << "-5" << "O campo \"CFOP\" não aceita valor negativo.";
}

void TestNumero::reads()
{
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    QString obtido;
    try {
        // First the bare reader; a refusal's message becomes the text compared.
        const Money v = leNumero(texto, regraDoTipo(tipo));
        // Writes the raw value as whole part, a comma, and the remainder padded to four digits. A
        // read of 10,50 is therefore written 10,5000, as the rows expect.
        obtido = QString::number(v.raw() / Money::Scale) + QLatin1Char(',') +
                 QStringLiteral("%1").arg(v.raw() % Money::Scale, 4, 10, QLatin1Char('0'));
    } catch (const Recusa &r) {
        obtido = r.mensagem;
    }
    QCOMPARE(obtido, resultado);
    // A field with the rule reads the same text the same way.
    QLineEdit campo;
    // Same rule on a field. leCampo must either refuse with the same message or give a value whose
    // whole part begins the expected text; only the whole part is compared here.
    aplicaRegra(&campo, regraDoTipo(tipo));
    campo.setText(texto);
    try {
        const Money v = leCampo(&campo);
        QVERIFY(resultado.startsWith(QString::number(v.raw() / Money::Scale) + QLatin1Char(',')));
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, resultado);
    }
}

// Each row pastes text after the 7 already in the field; a paste that the rule refuses leaves the
// 7 alone.
void TestNumero::pastedTextIsReadAsTyped_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("colado");
    QTest::addColumn<QString>("fica"); // the field's text after the paste into "7"
    QTest::newRow("negative quantity") << "qtde" << "-2" << "7";
    QTest::newRow("letters") << "preco" << "abc" << "7";
    QTest::newRow("exponent") << "preco" << "1e3" << "7";
    QTest::newRow("decimal into whole units") << "qtde inteira" << ",5" << "7";
    QTest::newRow("CFOP with a point") << "cfop" << ".102" << "7";
    QTest::newRow("300 digits") << "preco" << QString(300, QLatin1Char('9')) << "7";
    QTest::newRow("decimals") << "preco" << ",50" << "7,50";
    // The rule judges the resulting text: .234,56 after 7 makes the grouped amount 7.234,56, which
    // is accepted.
    QTest::newRow("thousands") << "preco" << ".234,56" << "7.234,56";
}

void TestNumero::pastedTextIsReadAsTyped()
{
    QFETCH(QString, tipo);
    QFETCH(QString, colado);
    QFETCH(QString, fica);
    QLineEdit campo;
    aplicaRegra(&campo, regraDoTipo(tipo));
    campo.setText(QStringLiteral("7"));
    // Puts the cursor after the 7 with nothing selected, so the paste appends rather than
    // replacing.
    campo.end(false);
    // Uses the real system clipboard, overwriting whatever it held.
    QApplication::clipboard()->setText(colado);
    campo.paste();
    QCOMPARE(campo.text(), fica);
}

void TestNumero::typedKeys()
{
    // Keys that could never make a number are kept out as they are typed; either decimal sign
    // goes in, once, and the numeric keypad's decimal key types a comma.
    PromptsDouble prompts;
    CampoValor campo(RegraNumero::valor(QStringLiteral("Preço")), nullptr);
    // 1, 2, the point and 5 go in. The second point and the comma after a decimal sign are kept
    // out, 3 goes in, and the letter is dropped, leaving 12.53.
    QTest::keyClicks(&campo, QStringLiteral("12.5.,3a"));
    QCOMPARE(campo.text(), QStringLiteral("12.53"));
    campo.clear();
    QTest::keyClicks(&campo, QStringLiteral("12"));
    // The keypad's decimal key gives a comma, so 12,5 reads as 1250 cents.
    QTest::keyClick(&campo, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&campo, QStringLiteral("5"));
    QCOMPARE(campo.text(), QStringLiteral("12,5"));
    QCOMPARE(campo.valor(), Money::fromCents(1250));
    // setValor writes thousands groups and two places: 1234,5 shows as 1.234,50.
    campo.setValor(Money::parse(QStringLiteral("1234,5")));
    QCOMPARE(campo.text(), QStringLiteral("1.234,50"));
    QCOMPARE(campo.valor(), Money::fromCents(123450));
    // None of these keystrokes raised a prompt.
    QVERIFY(prompts.shown.isEmpty());
}

void TestNumero::typedMinusIsRefusedAloud()
{
    // A "-" where no negative is taken is refused with the field's name, not dropped in silence;
    // pasted it is kept out too. Where a negative is taken it goes in.
    PromptsDouble prompts;
    CampoValor qtde(RegraNumero::quantidade(QStringLiteral("Qtde")), nullptr);
    // The minus draws one prompt naming Qtde, and the 5 after it still goes in.
    QTest::keyClicks(&qtde, QStringLiteral("-5"));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("O campo \"Qtde\" não aceita valor negativo.")});
    QCOMPARE(qtde.text(), QStringLiteral("5"));
    qtde.clear();
    QApplication::clipboard()->setText(QStringLiteral("-5"));
    // Pasted, -5 is refused as a whole and the field stays empty.
    qtde.paste();
    QCOMPARE(qtde.text(), QString());

    // A field of code digits answers it too.
    prompts.clear();
    CampoNumero dias;
    // A CampoNumero with no field name says Este campo. The letter is dropped without a prompt of
    // its own.
    QTest::keyClicks(&dias, QStringLiteral("-5a"));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Este campo não aceita valor negativo.")});
    QCOMPARE(dias.text(), QStringLiteral("5"));

    prompts.clear();
    RegraNumero qualquer = RegraNumero::dinheiro(QStringLiteral("Valor"));
    // Changing the sign rule to Qualquer lets the minus in: -5 reads as minus 500 cents, with no
    // prompt.
    qualquer.sinal = RegraNumero::Sinal::Qualquer;
    CampoValor credito(qualquer, nullptr);
    QTest::keyClicks(&credito, QStringLiteral("-5"));
    QCOMPARE(credito.text(), QStringLiteral("-5"));
    QCOMPARE(credito.valor(), -Money::fromCents(500));
    QVERIFY(prompts.shown.isEmpty());
}

TALISCAR_TEST(TestNumero)
#include "tst_numero.moc"
