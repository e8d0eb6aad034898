#include "Campos.h"
#include "Numero.h"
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
};

namespace {

RegraNumero regraDoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("preco"))
        return RegraNumero::valor(QStringLiteral("Preço"));
    if (tipo == QLatin1String("qtde"))
        return RegraNumero::quantidade(QStringLiteral("Qtde"));
    if (tipo == QLatin1String("qtde inteira"))
        return RegraNumero::quantidade(QStringLiteral("Qtde"), true);
    if (tipo == QLatin1String("desconto"))
        return RegraNumero::percentual(QStringLiteral("% Desc"));
    return RegraNumero::digitos(QStringLiteral("CFOP"));
}

const QString comoDigitar = QStringLiteral(" Digite um valor como 1.234,56 ou 10.5, com até quatro casas decimais.");

} // namespace

void TestNumero::reads_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado"); // the value read (four places), or the refusal
    QTest::newRow("comma") << "preco" << "10,50" << "10,5000";
    QTest::newRow("point") << "preco" << "10.50" << "10,5000";
    QTest::newRow("thousands") << "preco" << "1.234,56" << "1234,5600";
    QTest::newRow("exponent") << "preco" << "1e3"
                              << "\"1e3\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("no units") << "preco" << ",5" << "0,5000";
    QTest::newRow("negative price") << "preco" << "-2" << "O campo \"Preço\" não aceita valor negativo.";
    QTest::newRow("negative quantity") << "qtde" << "-2" << "O campo \"Qtde\" deve ser maior que zero.";
    QTest::newRow("zero quantity") << "qtde" << "0" << "O campo \"Qtde\" deve ser maior que zero.";
    QTest::newRow("empty") << "preco" << "" << "Informe o campo \"Preço\".";
    QTest::newRow("letters") << "qtde" << "abc" << "\"abc\" não é um valor válido para o campo \"Qtde\"." + comoDigitar;
    QTest::newRow("300 digits") << "preco" << QString(300, QLatin1Char('9'))
                                << "\"99999999999999999999…\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("five decimals") << "preco" << "1,23456"
                                   << "\"1,23456\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("thousands without decimals") << "preco" << "1.234.567"
                                                << "\"1.234.567\" não é um valor válido para o campo \"Preço\"." + comoDigitar;
    QTest::newRow("whole units") << "qtde inteira" << "2,5"
                                 << "\"2,5\" não é um valor válido para o campo \"Qtde\". Digite só algarismos.";
    QTest::newRow("whole units, whole") << "qtde inteira" << "3" << "3,0000";
    QTest::newRow("discount 100 %") << "desconto" << "100" << "100,0000";
    QTest::newRow("discount 150 %") << "desconto" << "150" << "O campo \"% Desc\" aceita no máximo 100,00.";
    QTest::newRow("CFOP with a point") << "cfop" << "5.102"
                                       << "\"5.102\" não é um valor válido para o campo \"CFOP\". Digite só algarismos.";
    QTest::newRow("CFOP") << "cfop" << "5102" << "5102,0000";
}

void TestNumero::reads()
{
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    QString obtido;
    try {
        const Money v = leNumero(texto, regraDoTipo(tipo));
        obtido = QString::number(v.raw() / Money::Scale) + QLatin1Char(',') +
                 QStringLiteral("%1").arg(v.raw() % Money::Scale, 4, 10, QLatin1Char('0'));
    } catch (const Recusa &r) {
        obtido = r.mensagem;
    }
    QCOMPARE(obtido, resultado);
    // A field with the rule reads the same text the same way.
    QLineEdit campo;
    aplicaRegra(&campo, regraDoTipo(tipo));
    campo.setText(texto);
    try {
        const Money v = leCampo(&campo);
        QVERIFY(resultado.startsWith(QString::number(v.raw() / Money::Scale) + QLatin1Char(',')));
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, resultado);
    }
}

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
    campo.end(false);
    QApplication::clipboard()->setText(colado);
    campo.paste();
    QCOMPARE(campo.text(), fica);
}

void TestNumero::typedKeys()
{
    // Keys that could never make a number are kept out as they are typed; either decimal sign
    // goes in, once.
    CampoValor campo(RegraNumero::valor(QStringLiteral("Preço")), nullptr);
    QTest::keyClicks(&campo, QStringLiteral("12.5.,3a-"));
    QCOMPARE(campo.text(), QStringLiteral("12.53"));
    QCOMPARE(campo.valor(), Money::fromCents(1253));
    campo.setValor(Money::parse(QStringLiteral("1234,5")));
    QCOMPARE(campo.text(), QStringLiteral("1.234,50"));
    QCOMPARE(campo.valor(), Money::fromCents(123450));
}

TALISCAR_TEST(TestNumero)
#include "tst_numero.moc"
