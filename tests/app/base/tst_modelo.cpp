/*
 * Drives the base window TfrmModelo and the field widgets with simulated keys, then checks what
 * they keep and read. initTestCase installs the fixture's database before any test runs. Each test
 * builds its own widgets. A PromptsDouble alive in the test collects the prompts they raise, so
 * refusals are checked by their text. The masked-field test runs once per data row.
 */
#include "Auxiliares.h"
#include "Campos.h"
#include "DataBr.h"
#include "DbFixture.h"
#include "Janelas.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UModelo.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Smallest usable TfrmModelo: an exit button in Panel1 and two line edits in Panel2. saidas counts
// the exit button's clicks, so a test can tell that Esc reached it.
class Janela : public TfrmModelo {
public:
    Janela()
    {
        sair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel1);
        primeiro = new QLineEdit(Panel2);
        segundo = new QLineEdit(Panel2);
        auto *l = new QVBoxLayout(Panel2);
        l->addWidget(primeiro);
        l->addWidget(segundo);
        // Registers the button that Esc clicks; keys() expects exactly one click and the window
        // still visible afterwards.
        setBotaoSair(sair);
        connect(sair, &QPushButton::clicked, this, [this] { ++saidas; });
    }
    QPushButton *sair;
    QLineEdit *primeiro;
    QLineEdit *segundo;
    int saidas = 0;
};

} // namespace

class TestModelo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keys();
    void moneyField();
    void maskedFieldsKeepLiterals_data();
    void maskedFieldsKeepLiterals();
    void dateField();
    void ipDaResposta();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestModelo::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Installed before any test; fx holds the fixture until the whole case ends.
    setBancoDados(&fx->db());
}

void TestModelo::keys()
{
    PromptsDouble p;
    Janela j;
    j.show();
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    j.primeiro->setFocus();
    // Return moves focus from primeiro to segundo, the widget created after it.
    QTest::keyClick(j.primeiro, Qt::Key_Return);
    QVERIFY(j.segundo->hasFocus());
    QTest::keyClick(&j, Qt::Key_Escape);
    QCOMPARE(j.saidas, 1);
    QVERIFY(j.isVisible()); // ESC clicks the exit button and nothing else
    QTest::keyClick(&j, Qt::Key_F7);
    QCOMPARE(p.lastText(), QStringLiteral("Em desenvolvimento"));
}

void TestModelo::moneyField()
{
    // Without a rule of its own: an amount of 0 or more, and an empty field is 0. The sign is
    // refused aloud, naming the field, not dropped in silence.
    PromptsDouble p;
    CampoValor campo(QStringLiteral("Taxa"), nullptr);
    // The minus draws one prompt naming the field, and the rest still goes in, so the value reads
    // 12,53.
    QTest::keyClicks(&campo, QStringLiteral("-12,53"));
    QCOMPARE(p.texts(), QStringList{QStringLiteral("O campo \"Taxa\" não aceita valor negativo.")});
    QCOMPARE(campo.valor(), Money::parse(QStringLiteral("12,53")));
    // Two commas make no amount, so valor() throws Recusa.
    campo.setText(QStringLiteral("12,3,4"));
    QVERIFY_THROWS_EXCEPTION(Recusa, campo.valor());
    campo.clear();
    QCOMPARE(campo.valor(), Money());
}

void TestModelo::maskedFieldsKeepLiterals_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("completo");
    QTest::newRow("cpf") << int(CampoMascara::Tipo::CPF) << "12345678909" << "123.456.789-09" << true;
    QTest::newRow("cnpj") << int(CampoMascara::Tipo::CNPJ) << "11222333000181" << "11.222.333/0001-81" << true;
    QTest::newRow("alphanumeric cnpj, typed in lower case")
        << int(CampoMascara::Tipo::CNPJ) << "12abc34501de35" << "12.ABC.345/01DE-35" << true;
    // Letters go into a CNPJ's first twelve places, raised to upper case, but not into its check
    // digits. The final x is kept out, leaving one check digit and an incomplete value.
    QTest::newRow("letter in a cnpj check digit")
        << int(CampoMascara::Tipo::CNPJ) << "12abc34501de3x" << "12.ABC.345/01DE-3" << false;
    QTest::newRow("cep") << int(CampoMascara::Tipo::CEP) << "01310100" << "01.310-100" << true;
    QTest::newRow("phone") << int(CampoMascara::Tipo::Telefone) << "1133334444" << "(11)3333-4444" << true;
    // Literals stay in the value even with digits missing: three digits give 123..- and an
    // incomplete field.
    QTest::newRow("short cpf") << int(CampoMascara::Tipo::CPF) << "123" << "123..-" << false;
    QTest::newRow("empty") << int(CampoMascara::Tipo::CPF) << "" << "" << false;
}

void TestModelo::maskedFieldsKeepLiterals()
{
    QFETCH(int, tipo);
    QFETCH(QString, digitado);
    QFETCH(QString, guardado);
    QFETCH(bool, completo);
    CampoMascara campo(static_cast<CampoMascara::Tipo>(tipo));
    // Typing starts at the mask's first position.
    campo.setCursorPosition(0);
    QTest::keyClicks(&campo, digitado);
    QCOMPARE(campo.valor(), guardado);
    QCOMPARE(campo.completo(), completo);
    // Complete values also survive setValor and come back unchanged.
    if (completo) {
        CampoMascara outro(static_cast<CampoMascara::Tipo>(tipo));
        outro.setValor(guardado);
        QCOMPARE(outro.valor(), guardado);
    }
}

void TestModelo::dateField()
{
    CampoData campo;
    QVERIFY(campo.vazio());
    QCOMPARE(campo.data(), QDate());
    campo.setCursorPosition(0);
    // Only digits are typed; the mask supplies the slashes. 2024 is a leap year, so 29 February is
    // a real date.
    QTest::keyClicks(&campo, QStringLiteral("29022024"));
    QCOMPARE(campo.data(), QDate(2024, 2, 29));
    campo.setText(QStringLiteral("30/02/2024"));
    // 30 February does not exist, so data() throws DateParseError.
    QVERIFY_THROWS_EXCEPTION(DateParseError, campo.data());
}

void TestModelo::ipDaResposta()
{
    QCOMPARE(::ipDaResposta(QStringLiteral("Seu IP é 203.0.113.7\n")), QStringLiteral("203.0.113.7"));
}

TALISCAR_TEST(TestModelo)
#include "tst_modelo.moc"
