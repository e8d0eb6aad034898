/*
 * Tests the company registration rules, both directly through verificaCampoEmpresa and
 * salvaEmpresa and through the TfrmCadastroEmpresa window. initTestCase builds one DbFixture and
 * points the program's database at it. Before each test, init empties the tables and resets the
 * session to a login whose CadEmpresa flag is "S". The data-driven tests feed column, value and
 * expected message rows, where an empty message means the value is accepted. The window tests
 * capture every message box in a PromptsDouble so they can count and read them.
 */
#include "Campos.h"
#include "DbFixture.h"
#include "Empresa.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadastroEmpresa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class TestEmpresa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fieldChecks_data();
    void fieldChecks();
    void badInputSavesNothing_data();
    void badInputSavesNothing();
    void firstCompanyThroughTheWindow();
    void onlyTheFirstCompanyIsEdited();

private:
    // Shared by every test for the whole run; setBancoDados keeps a pointer to its database, so it
    // must outlive all tests.
    std::unique_ptr<DbFixture> fx;
    // Fixed "today" passed to the checks so the date rows do not depend on the clock: with
    // 10/05/2024 as today, 10/05/2024 is accepted and 11/05/2024 is refused as a future date.
    const QDate hoje = QDate(2024, 5, 10);
};

void TestEmpresa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestEmpresa::init()
{
    fx->clear();
    Row login;
    login.set(QStringLiteral("CadEmpresa"), QStringLiteral("S"));
    // The session is replaced on every run because firstCompanyThroughTheWindow sets CadEmpresa to
    // "N", and that change would otherwise leak into later tests.
    sessao() = Sessao();
    sessao().QueryLogin = login;
}

void TestEmpresa::fieldChecks_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    const QString cnpj = QStringLiteral("Existe um erro do CNPJ informado");
    const QString cpf = QStringLiteral("Existe um erro do CPF informado");
    const QString futura = QStringLiteral("Atenção essa data está maior que a data atual, por favor, digite uma data "
                                          "menor ou igual à data atual.");
    QTest::newRow("cnpj right") << "cnpj" << QVariant("11.222.333/0001-81") << "";
    // The row names give the check-digit rule each case exercises: a remainder of 10 must give the
    // digit 0.
    QTest::newRow("cnpj remainder 10 expects 0") << "cnpj" << QVariant("19.237.554/2267-02") << "";
    QTest::newRow("cnpj wrong digit") << "cnpj" << QVariant("11.222.333/0001-82") << cnpj;
    // Letters are allowed in the CNPJ body and must still pass the digit check, as the next row
    // shows by changing only the last digit.
    QTest::newRow("alphanumeric cnpj") << "cnpj" << QVariant("12.ABC.345/01DE-35") << "";
    QTest::newRow("alphanumeric cnpj, wrong digit") << "cnpj" << QVariant("12.ABC.345/01DE-36") << cnpj;
    QTest::newRow("cnpj half typed") << "cnpj" << QVariant("11.222..-") << cnpj;
    QTest::newRow("cnpj empty") << "cnpj" << QVariant("") << "";
    QTest::newRow("partner cpf right") << "cpfsocio1" << QVariant("123.456.789-09") << "";
    QTest::newRow("cpf remainder 11 expects 0") << "cpfsocio2" << QVariant("710.465.634-08") << "";
    QTest::newRow("accountant cpf wrong") << "cpfcont" << QVariant("123.456.789-00") << cpf;
    // A malformed accountant's CNPJ is accepted, so this column has no check at all.
    QTest::newRow("accountant's cnpj is not checked") << "cnpjcont" << QVariant("12.345") << "";
    QTest::newRow("founded today") << "dtconstituicao" << QVariant("10/05/2024") << "";
    QTest::newRow("founded tomorrow") << "dtconstituicao" << QVariant("11/05/2024") << futura;
    // An impossible calendar date gets its own message, which quotes the text as typed.
    QTest::newRow("not a date") << "dtconstituicao" << QVariant("31/02/2024") << "'31/02/2024' não é uma data válida";
}

void TestEmpresa::fieldChecks()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    // A null result means the value was accepted, so it is compared with an empty QString.
    const auto recusa = verificaCampoEmpresa(*campoEmpresa(coluna), valor, hoje);
    QCOMPARE(recusa ? recusa->mensagem : QString(), mensagem);
}

void TestEmpresa::badInputSavesNothing_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("cnpj") << "cnpj" << "11.222.333/0001-80" << "Existe um erro do CNPJ informado";
    QTest::newRow("second partner's cpf") << "cpfsocio2" << "111.222.333-44" << "Existe um erro do CPF informado";
    QTest::newRow("future founding date") << "dtconstituicao" << "01/01/2030"
                                          << "Atenção essa data está maior que a data atual, por favor, digite uma "
                                             "data menor ou igual à data atual.";
    // 51 characters against a 50-character column; the message names the field's label and both
    // lengths.
    QTest::newRow("name longer than its column")
        << "razaosocial" << QString(51, QLatin1Char('A'))
        << "O campo \"Razão Social:\" aceita no máximo 50 caracteres; foram digitados 51.";
}

void TestEmpresa::badInputSavesNothing()
{
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    // A stored company gives the update path a row to change, and its fantasia value lets the test
    // check afterwards that it was not overwritten.
    const qint64 codigo = fx->insert(QStringLiteral("cadempresa"), {{"fantasia", "OFICINA"}, {"cnpj", "11.222.333/0001-81"}});
    QHash<QString, QVariant> valores{{"fantasia", "OUTRO NOME"}, {coluna, valor}};
    // Each bad value is tried twice: first as an update of the stored row, then as an insert with
    // no key. Both attempts must throw.
    for (const std::optional<qint64> &chave : {std::optional<qint64>(codigo), std::optional<qint64>()}) {
        try {
            salvaEmpresa(fx->db(), chave, valores, hoje);
            QFAIL("saved");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
            // Besides the message, the refusal must name the column that caused it.
            QCOMPARE(r.campo, coluna);
        }
    }
    // Still one row with the old fantasia: neither the insert nor the update wrote anything, not
    // even the valid fantasia change that came with the bad field.
    QCOMPARE(fx->count(QStringLiteral("cadempresa")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadempresa"), QStringLiteral("fantasia = 'OFICINA'")), 1);
}

namespace {

// Types into a field from its first position, as a click on an empty masked field puts it.
void digita(TfrmCadastroEmpresa &w, const QString &coluna, const QString &texto)
{
    QLineEdit *campo = w.campo(coluna);
    campo->setCursorPosition(0);
    QTest::keyClicks(campo, texto);
}

} // namespace

void TestEmpresa::firstCompanyThroughTheWindow()
{
    PromptsDouble p;
    TfrmCadastroEmpresa w;
    w.show();
    // The window opens read-only. Alterar is what enables the fields and Salvar.
    QVERIFY(!w.campo(QStringLiteral("cnpj"))->isEnabled() && !w.btnSalvar->isEnabled());
    w.btnAlterar->click();
    QVERIFY(w.campo(QStringLiteral("cnpj"))->isEnabled() && w.btnSalvar->isEnabled());
    digita(w, QStringLiteral("razaosocial"), QStringLiteral("Oficina Central Ltda"));
    digita(w, QStringLiteral("fantasia"), QStringLiteral("oficina central"));
    digita(w, QStringLiteral("email"), QStringLiteral("Contato@Oficina.com.br"));
    // Only digits are typed. The saved row below shows the punctuation the mask adds,
    // 11.222.333/0001-81.
    digita(w, QStringLiteral("cnpj"), QStringLiteral("11222333000181"));
    digita(w, QStringLiteral("cep"), QStringLiteral("01310100"));
    digita(w, QStringLiteral("telefone"), QStringLiteral("1133334444"));
    digita(w, QStringLiteral("dtconstituicao"), QStringLiteral("01022010"));
    digita(w, QStringLiteral("uf"), QStringLiteral("sp"));
    digita(w, QStringLiteral("mensagem"), QStringLiteral("Garantia de 90 dias"));
    digita(w, QStringLiteral("socio1"), QStringLiteral("Ana Souza"));
    digita(w, QStringLiteral("cpfsocio1"), QStringLiteral("12345678909"));
    digita(w, QStringLiteral("contador"), QStringLiteral("Carlos Lima"));
    // Each tab is captured, and switching PageControl1 pages is what makes the partner and
    // accountant tabs visible for the capture.
    fotografa(w, QStringLiteral("TfrmCadastroEmpresa"));
    w.PageControl1->setCurrentIndex(1);
    fotografa(w, QStringLiteral("TfrmCadastroEmpresa-socios"));
    w.PageControl1->setCurrentIndex(2);
    fotografa(w, QStringLiteral("TfrmCadastroEmpresa-contador"));

    // A wrong partner CPF is refused on leaving and again at Salvar, with nothing written.
    w.campo(QStringLiteral("cpfsocio2"))->setText(QStringLiteral("11122233344"));
    // setText does not fire the leave handler, so campoExit is called to run the check that
    // happens when the field loses focus.
    w.campoExit(QStringLiteral("cpfsocio2"));
    QCOMPARE(p.lastText(), QStringLiteral("Existe um erro do CPF informado"));
    w.btnSalvar->click();
    // Two messages, one on leaving the field and one from Salvar. The window also switches to page
    // 1, the tab that holds the bad field.
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(w.PageControl1->currentIndex(), 1);
    QCOMPARE(fx->count(QStringLiteral("cadempresa")), 0);

    w.campo(QStringLiteral("cpfsocio2"))->clear();
    // With the bad CPF cleared, the save goes through without any new message and the window
    // returns to the first page.
    w.btnSalvar->click();
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    const Row e = fx->db().row(QStringLiteral("SELECT * FROM cadempresa")).value();
    // The stored values show the normalizing the save does: names and UF are uppercased, e-mail is
    // lowercased, masked fields keep their punctuation, the date is read as day/month/year, and an
    // empty CPF is stored as NULL.
    QCOMPARE(e.text(QStringLiteral("razaosocial")), QStringLiteral("OFICINA CENTRAL LTDA"));
    QCOMPARE(e.text(QStringLiteral("email")), QStringLiteral("contato@oficina.com.br"));
    QCOMPARE(e.text(QStringLiteral("cnpj")), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(e.text(QStringLiteral("cep")), QStringLiteral("01.310-100"));
    QCOMPARE(e.text(QStringLiteral("telefone")), QStringLiteral("(11)3333-4444"));
    QCOMPARE(e.value(QStringLiteral("dtconstituicao")).toDate(), QDate(2010, 2, 1));
    QCOMPARE(e.text(QStringLiteral("uf")), QStringLiteral("SP"));
    QCOMPARE(e.text(QStringLiteral("cpfsocio1")), QStringLiteral("123.456.789-09"));
    QVERIFY(e.isNull(QStringLiteral("cpfsocio2")));
    QCOMPARE(e.text(QStringLiteral("contador")), QStringLiteral("CARLOS LIMA"));

    // Saving again changes the same row.
    w.campo(QStringLiteral("fantasia"))->setText(QStringLiteral("OFICINA NOVA"));
    w.btnSalvar->click();
    // A second save updates the row it created instead of inserting another.
    QCOMPARE(fx->count(QStringLiteral("cadempresa")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadempresa"), QStringLiteral("fantasia = 'OFICINA NOVA'")), 1);

    // Revoking the permission in the live session makes Salvar throw Abort after showing the
    // access message.
    sessao().QueryLogin->set(QStringLiteral("CadEmpresa"), QStringLiteral("N"));
    QVERIFY_THROWS_EXCEPTION(Abort, w.btnSalvarClick());
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso"));
}

void TestEmpresa::onlyTheFirstCompanyIsEdited()
{
    PromptsDouble p;
    // Company 1 has columns the window has no field for. Company 2 is there to check that only the
    // first one is loaded and changed.
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "MATRIZ"}, {"numero", "120"},
                                              {"apelido", "CENTRO"}, {"pktemp", "x1"}, {"empresacont", "y2"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}, {"fantasia", "FILIAL"}});
    TfrmCadastroEmpresa w;
    // The window loads codempresa 1 as soon as it is built, with no call needed.
    QCOMPARE(w.campo(QStringLiteral("fantasia"))->text(), QStringLiteral("MATRIZ"));
    w.btnAlterarClick();
    w.campo(QStringLiteral("bairro"))->setText(QStringLiteral("CENTRO"));
    w.btnSalvarClick();
    // The columns without a field here keep what other programs put in them.
    QCOMPARE(fx->count(QStringLiteral("cadempresa"),
                       QStringLiteral("codempresa = 1 AND bairro = 'CENTRO' AND numero = '120' AND apelido = 'CENTRO' "
                                      "AND pktemp = 'x1' AND empresacont = 'y2'")),
             1);
    // The second company is untouched.
    QCOMPARE(fx->count(QStringLiteral("cadempresa"), QStringLiteral("codempresa = 2 AND bairro IS NULL")), 1);
    // Cancelar shows the stored row again.
    w.campo(QStringLiteral("bairro"))->setText(QStringLiteral("OUTRO"));
    // Cancelar throws away the unsaved edit and reloads the stored row.
    w.btnCancelarClick();
    QCOMPARE(w.campo(QStringLiteral("bairro"))->text(), QStringLiteral("CENTRO"));
    // Nothing in this flow raises any message.
    QVERIFY(p.shown.isEmpty());
}

TALISCAR_TEST(TestEmpresa)
#include "tst_empresa.moc"
