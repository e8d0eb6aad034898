/*
 * Runs Qt Test cases for customers: the save function salvaCliente (code choice, refusals, CPF and
 * CNPJ rules, current-account flag), the list filters and the TfrmCadastroClientes window. init
 * clears the fixture, resets the session and sets the company's city and state, which novo carries
 * into every new customer through novoCliente, with a fixed date. novo also fills the name and
 * captação, so saves pass the captação check unless a test overrides it. OutraEstacao, installed
 * as a statement observer, inserts a competing customer from a second connection just before the
 * first customer insert, to force a code collision. Refusals arrive as Recusa carrying message,
 * title and field, and impressaoDigital before and after shows nothing was written.
 */
#include "Clientes.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadastroClientes.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Takes the code of the customer about to be inserted from another connection first, once,
// as a second workstation saving at the same moment would.
class OutraEstacao : public StatementObserver {
public:
    // Keeps the connection settings so that it can open its own connection, named "outra", when
    // triggered.
    explicit OutraEstacao(DbSettings s) : m_settings(std::move(s)) {}
    void aboutToRun(Database &, const QString &sql, const QVariantList &) override
    {
        // Acts only on the first statement that inserts into cadcliente. Every other statement
        // passes through untouched.
        if (m_feito || !sql.startsWith(QLatin1String("INSERT INTO cadcliente")))
            return;
        m_feito = true;
        Database outra(QStringLiteral("outra"));
        outra.open(m_settings);
        // Takes MAX(codcli)+1 among codes below 111111111, the code the pending insert is about to
        // use. With code 7 stored, it takes 8.
        outra.execute(QStringLiteral("INSERT INTO cadcliente (codcli, cliente) SELECT MAX(codcli) + 1, 'DA OUTRA ESTAÇÃO' "
                                     "FROM cadcliente WHERE codcli < 111111111"));
    }

private:
    DbSettings m_settings;
    // Set on the first matching statement, so only one competing row is inserted.
    bool m_feito = false;
};

} // namespace

class TestClientes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void codeIsOneAboveTheHighestBelowTheLimit();
    void aCollidingCodeIsTakenAgain();
    void refusalsSaveNothing_data();
    void refusalsSaveNothing();
    void editingKeepsItsOwnCpf();
    void aCompanyKeepsNoCpfAndAPersonNoCnpj();
    void filters_data();
    void filters();
    void typedCustomerIsSavedFoundAndEdited();
    void editingKeepsWhatWasNotTouched();
    void alphanumericCnpjIsSavedAndFound();
    void currentAccountIsTheShopsChoice_data();
    void currentAccountIsTheShopsChoice();

private:
    QHash<QString, QVariant> novo(const QString &nome);
    std::unique_ptr<DbFixture> fx;
};

void TestClientes::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestClientes::init()
{
    fx->clear();
    sessao() = Sessao();
    // The company's city and state. The save test expects them in a new customer as CAMPINAS and
    // SP.
    sessao().qryEmpresa.set(QStringLiteral("cidade"), QStringLiteral("CAMPINAS"));
    sessao().qryEmpresa.set(QStringLiteral("uf"), QStringLiteral("SP"));
}

QHash<QString, QVariant> TestClientes::novo(const QString &nome)
{
    // A fixed date, so dtcadastro can be compared exactly below.
    QHash<QString, QVariant> v = novoCliente(sessao().qryEmpresa, QDate(2026, 12, 1));
    v.insert(QStringLiteral("cliente"), nome);
    v.insert(QStringLiteral("captacao"), QStringLiteral("INDICAÇÃO"));
    return v;
}

void TestClientes::codeIsOneAboveTheHighestBelowTheLimit()
{
    // An empty table suggests code 1, and the first save stores code 1.
    QCOMPARE(codigoSugeridoCliente(fx->db()), 1);
    QCOMPARE(salvaCliente(fx->db(), std::nullopt, novo(QStringLiteral("PRIMEIRO"))), 1);
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "ANTIGO"}});
    // 111111200 is above the 111111111 limit, while 41 is an ordinary code.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 111111200LL}, {"cliente", "RESERVADO"}});
    // The number shown while typing counts the reserved codes; the one stored does not.
    QCOMPARE(codigoSugeridoCliente(fx->db()), 111111201LL);
    // The stored code ignores codes above the limit: 41 + 1 = 42.
    QCOMPARE(salvaCliente(fx->db(), std::nullopt, novo(QStringLiteral("NOVO"))), 42);
    const Row r = clientePorCodigo(fx->db(), 42).value();
    QCOMPARE(r.text("cliente"), QStringLiteral("NOVO"));
    QCOMPARE(r.text("cidade"), QStringLiteral("CAMPINAS"));
    QCOMPARE(r.text("uf"), QStringLiteral("SP"));
    QCOMPARE(r.value("dtcadastro").toDate(), QDate(2026, 12, 1));
    // The defaults from novoCliente for person type, sale type, foreign flag, country and country
    // code, concatenated into one string.
    QCOMPARE(r.text("tipofj") + r.text("tipovenda") + r.text("ClienteExterior") + r.text("pais") + r.text("codpais"),
             QStringLiteral("FVNBRASIL1058"));
}

void TestClientes::aCollidingCodeIsTakenAgain()
{
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 7}, {"cliente", "ANTIGO"}});
    OutraEstacao outra(fx->settings());
    // Installed on the fixture's database so it sees the save's statements, and removed right
    // after so later statements are not observed.
    fx->db().setObserver(&outra);
    const qint64 codigo = salvaCliente(fx->db(), std::nullopt, novo(QStringLiteral("DESTA ESTAÇÃO")));
    fx->db().setObserver(nullptr);
    // The save expected 8, but the other connection took it first, so the save took a code again
    // and got 9.
    QCOMPARE(codigo, 9);
    QCOMPARE(clientePorCodigo(fx->db(), 8)->text("cliente"), QStringLiteral("DA OUTRA ESTAÇÃO"));
    QCOMPARE(clientePorCodigo(fx->db(), 9)->text("cliente"), QStringLiteral("DESTA ESTAÇÃO"));
}

void TestClientes::refusalsSaveNothing_data()
{
    // The column is both the key overwritten in the customer's values and the field the Recusa
    // must name.
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("no captação") << "captacao" << QVariant(QString())
                                 << "Por favor, informe como foi a forma captação do cliente" << "Atenção";
    QTest::newRow("no name") << "cliente" << QVariant(QStringLiteral("  "))
                             << "Informe o nome do cliente." << "Atenção";
    // The message reports both the 80-character limit and the 200 characters given.
    QTest::newRow("200-character name") << "cliente" << QVariant(QString(200, QLatin1Char('A')))
                                        << "O campo \"Nome\" aceita no máximo 80 caracteres; foram digitados 200." << "Atenção";
    QTest::newRow("wrong CPF check digit") << "cpf" << QVariant(QStringLiteral("123.456.789-08"))
                                           << "CPF incorreto, por favor, verifique os valores digitados." << "Atenção";
    QTest::newRow("partial CPF") << "cpf" << QVariant(QStringLiteral("123.456.7"))
                                 << "CPF incorreto, por favor, verifique os valores digitados." << "Atenção";
    // Repeated digits are refused as an incorrect CPF.
    QTest::newRow("repeated-digit CPF") << "cpf" << QVariant(QStringLiteral("111.111.111-11"))
                                        << "CPF incorreto, por favor, verifique os valores digitados." << "Atenção";
    // The CPF of customer 5, inserted by the test, is refused with that customer's code and name.
    QTest::newRow("CPF of another customer") << "cpf" << QVariant(QStringLiteral("123.456.789-09"))
                                             << "Esse número de CPF já está cadastrado no Cliente: 5 - JOSÉ" << "Atenção";
    QTest::newRow("CNPJ of another customer") << "cnpj" << QVariant(QStringLiteral("11.222.333/0001-81"))
                                              << "Esse CNPJ informado já está cadastrado em algum cliente." << "Atenção";
    // Text that reached a number field other than by typing (pasted, set by an assistive tool).
    QTest::newRow("text in a number column") << "periodicidade" << QVariant(QStringLiteral("%"))
                                             << "\"%\" não é um valor válido para o campo \"Periodicidade\". Digite só algarismos."
                                             << "Atenção";
    // This refusal uses the title "Atenção!", unlike the others, which the title column checks.
    QTest::newRow("wrong CNPJ check digit") << "cnpj" << QVariant(QStringLiteral("11.222.333/0001-82"))
                                            << "Por favor, verifique o CNPJ digitado." << "Atenção!";
}

void TestClientes::refusalsSaveNothing()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 5}, {"cliente", "JOSÉ"}, {"cpf", "123.456.789-09"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 6}, {"cliente", "OFICINA"}, {"cnpj", "11.222.333/0001-81"}});
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("cadcliente")});
    QHash<QString, QVariant> v = novo(QStringLiteral("MARIA"));
    v.insert(coluna, valor);
    // CNPJ rows are saved as a company, because a person's save drops the CNPJ, as
    // aCompanyKeepsNoCpfAndAPersonNoCnpj shows.
    if (coluna == QLatin1String("cnpj"))
        v.insert(QStringLiteral("tipofj"), QStringLiteral("J"));
    try {
        salvaCliente(fx->db(), std::nullopt, v);
        // Reached only when the save did not throw.
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(r.campo, coluna);
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("cadcliente")}), antes);
}

void TestClientes::editingKeepsItsOwnCpf()
{
    const qint64 cod = fx->insert(QStringLiteral("cadcliente"),
                                  {{"codcli", 3}, {"cliente", "JOSÉ"}, {"cpf", "123.456.789-09"}, {"tipofj", "F"}});
    // The customer's own code is excluded, so its own CPF is not reported as another customer's.
    QVERIFY(!cpfDeOutroCliente(fx->db(), QStringLiteral("123.456.789-09"), cod));
    QHash<QString, QVariant> v{{"cliente", "JOSÉ DA SILVA"}, {"cpf", "123.456.789-09"}, {"tipofj", "F"}};
    // An update returns the code it was given.
    QCOMPARE(salvaCliente(fx->db(), cod, v), cod);
    QCOMPARE(clientePorCodigo(fx->db(), cod)->text("cliente"), QStringLiteral("JOSÉ DA SILVA"));
    // An existing customer without a captação saves too.
    QVERIFY(clientePorCodigo(fx->db(), cod)->isNull("captacao"));
}

void TestClientes::aCompanyKeepsNoCpfAndAPersonNoCnpj()
{
    QHash<QString, QVariant> v = novo(QStringLiteral("OFICINA LTDA"));
    v.insert(QStringLiteral("cpf"), QStringLiteral("123.456.789-09"));
    v.insert(QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"));
    v.insert(QStringLiteral("tipofj"), QStringLiteral("J"));
    const qint64 cod = salvaCliente(fx->db(), std::nullopt, v);
    Row r = clientePorCodigo(fx->db(), cod).value();
    // As a company ("J"), the CPF passed in is stored as null and the CNPJ is kept.
    QVERIFY(r.isNull("cpf"));
    QCOMPARE(r.text("cnpj"), QStringLiteral("11.222.333/0001-81"));
    v.insert(QStringLiteral("tipofj"), QStringLiteral("F"));
    // Saving the same values as a person ("F") nulls the CNPJ and keeps the CPF.
    salvaCliente(fx->db(), cod, v);
    r = clientePorCodigo(fx->db(), cod).value();
    QVERIFY(r.isNull("cnpj"));
    QCOMPARE(r.text("cpf"), QStringLiteral("123.456.789-09"));
}

void TestClientes::filters_data()
{
    // The filter enum is passed as an int and converted back with FiltroCliente(filtro).
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    // Matches anywhere in the name. Both results are expected, in this order.
    QTest::newRow("name anywhere") << int(FiltroCliente::NomeApelido) << "AVI" << QStringList{"ANA D'ÁVILA", "DAVI"};
    // A quote in the search text is matched as part of the name.
    QTest::newRow("a quote") << int(FiltroCliente::NomeApelido) << "D'Á" << QStringList{"ANA D'ÁVILA"};
    QTest::newRow("nickname") << int(FiltroCliente::NomeApelido) << "BETO" << QStringList{"ROBERTO"};
    QTest::newRow("trade name") << int(FiltroCliente::NomeApelido) << "PNEUS" << QStringList{"DAVI"};
    // "%" is matched literally, so no name contains it.
    QTest::newRow("% is literal") << int(FiltroCliente::NomeApelido) << "%" << QStringList{};
    QTest::newRow("CPF from the start, with literals") << int(FiltroCliente::CPF) << "123.4" << QStringList{"ROBERTO"};
    // CPF matches only from the start, so "456" finds nothing.
    QTest::newRow("CPF not in the middle") << int(FiltroCliente::CPF) << "456" << QStringList{};
    QTest::newRow("CNPJ") << int(FiltroCliente::CNPJ) << "11.222" << QStringList{"DAVI"};
    // An empty CNPJ search lists only customers that have a CNPJ.
    QTest::newRow("empty CNPJ lists those with one") << int(FiltroCliente::CNPJ) << "" << QStringList{"DAVI"};
}

void TestClientes::filters()
{
    QFETCH(int, filtro);
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    fx->insert(QStringLiteral("cadcliente"), {{"cliente", "ROBERTO"}, {"apelido", "BETO"}, {"cpf", "123.456.789-09"}});
    fx->insert(QStringLiteral("cadcliente"), {{"cliente", "DAVI"}, {"fantasia", "DAVI PNEUS"}, {"cnpj", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadcliente"), {{"cliente", "ANA D'ÁVILA"}});
    const Tabela t = listaClientes(fx->db(), FiltroCliente(filtro), texto);
    QStringList achados;
    // Collects names in list order, so the comparison also checks ordering.
    for (int i = 0; i < t.tamanho(); ++i)
        achados.append(t.valor(i, QStringLiteral("cliente")).toString());
    QCOMPARE(achados, nomes);
}

void TestClientes::typedCustomerIsSavedFoundAndEdited()
{
    // Only CARLOS receives commission, which is why rgVendedor offers two entries.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 4}, {"nome", "CARLOS"}, {"recebecomissao", "S"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 5}, {"nome", "PEDRO"}, {"recebecomissao", "N"}});
    // Customer 9 holds the CPF typed first below, and its code makes the suggested code 10.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 9}, {"cliente", "JOSÉ"}, {"cpf", "529.982.247-25"}});
    PromptsDouble p;
    TfrmCadastroClientes w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The window opens on the list tab, with its count label showing one customer.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
    QCOMPARE(w.Label20->text(), QStringLiteral("QUANTIDADE: 01"));
    QCOMPARE(w.rgVendedor->count(), 2); // " << NENHUM >> " and the salesperson
    QVERIFY(w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled() && !w.edtNome->isEnabled());

    w.btnNovo->click();
    QCOMPARE(w.edtCodigo->text(), QStringLiteral("10"));
    QCOMPARE(w.edtCidade->text(), QStringLiteral("CAMPINAS"));
    QVERIFY(w.edtCpf->isVisible() && !w.edtCnpj->isVisible());
    QVERIFY(w.edtNome->isEnabled() && !w.btnSair->isEnabled() && !w.btnExcluir->isEnabled());
    QTest::keyClicks(w.edtNome, QStringLiteral("maria souza"));
    // Text typed in lower case is shown in upper case as it is typed.
    QCOMPARE(w.edtNome->text(), QStringLiteral("MARIA SOUZA"));

    // A CPF of another customer: the message, and the focus stays in the field.
    w.edtCpf->setFocus();
    QTest::keyClicks(w.edtCpf, QStringLiteral("52998224725"));
    // Leaving the CPF field runs the duplicate check against customer 9.
    w.edtEndereco->setFocus();
    QCOMPARE(p.lastText(), QStringLiteral("Esse número de CPF já está cadastrado no Cliente: 9 - JOSÉ"));
    QVERIFY(w.edtCpf->hasFocus());
    w.edtCpf->clear();
    // Typed as digits only, then stored formatted as 123.456.789-09.
    QTest::keyClicks(w.edtCpf, QStringLiteral("12345678909"));
    QTest::keyClicks(w.edtEndereco, QStringLiteral("rua das flores"));
    w.edtTel1->setFocus();
    // Eleven digits are stored as (19)98888-7777.
    QTest::keyClicks(w.edtTel1, QStringLiteral("19988887777"));
    fotografa(w, QStringLiteral("TfrmCadastroClientes"));

    // No captação yet: refused, still typing.
    p.clear();
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, informe como foi a forma captação do cliente"));
    QVERIFY(w.btnSalvar->isEnabled());
    QCOMPARE(fx->count(QStringLiteral("cadcliente")), 1);

    w.cbxCaptacao->setCurrentIndex(w.cbxCaptacao->findText(QStringLiteral("WHATSAPP")));
    w.rgVendedor->setCurrentIndex(w.rgVendedor->findText(QStringLiteral("CARLOS")));
    w.btnSalvar->click();
    // p was cleared before the captação refusal, so one message means the successful save showed
    // nothing.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled() && !w.edtNome->isEnabled());
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadcliente WHERE cliente = 'MARIA SOUZA'")).value();
    QCOMPARE(w.edtCodigo->text(), r.text("codcli"));
    QCOMPARE(r.text("cpf"), QStringLiteral("123.456.789-09"));
    QCOMPARE(r.text("tel1"), QStringLiteral("(19)98888-7777"));
    QCOMPARE(r.text("endereco"), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(r.text("captacao"), QStringLiteral("WHATSAPP"));
    QCOMPARE(r.text("CodFunc"), QStringLiteral("4"));
    // A new customer gets "N" for ContaCorrente and, as a person, no CNPJ.
    QCOMPARE(r.text("ContaCorrente"), QStringLiteral("N"));
    QVERIFY(r.isNull("cnpj"));

    // Found in the list by a part of the name, loaded with Enter and edited.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    QTest::keyClicks(w.edt, QStringLiteral("SOUZ"));
    QCOMPARE(w.Label20->text(), QStringLiteral("QUANTIDADE: 01"));
    w.DBGrid1->setFocus();
    // Enter on the list loads the record and switches to the edit tab.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QCOMPARE(w.edtNome->text(), QStringLiteral("MARIA SOUZA"));
    QVERIFY(w.btnAlterar->isEnabled());
    w.btnAlterar->click();
    w.edtBairro->setFocus();
    QTest::keyClicks(w.edtBairro, QStringLiteral("centro"));
    // Leaving her own CPF is no duplicate.
    w.edtCpf->setFocus();
    w.edtBairro->setFocus();
    w.btnSalvar->click();
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT bairro FROM cadcliente WHERE cliente = 'MARIA SOUZA'")).toString(),
             QStringLiteral("CENTRO"));
    // Still two rows: the change was an update, not a second insert.
    QCOMPARE(fx->count(QStringLiteral("cadcliente")), 2);
}

void TestClientes::editingKeepsWhatWasNotTouched()
{
    // A landline in a mobile's field, a mobile in the contact's landline field, and a CPF that
    // an older program let through.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 3}, {"cliente", "ANA"}, {"tel1", "(19)3333-4444"},
                                              {"telcontato", "(19)98888-7777"}, {"cpf", "111.111.111-11"},
                                              {"tipofj", "F"}, {"CodFunc", 99}, {"numero", "0"}});
    // A fingerprint before loading. Saving without changes must leave it identical.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("cadcliente")});
    PromptsDouble p;
    TfrmCadastroClientes w;
    w.show();
    QVERIFY(w.localiza(QStringLiteral("codcli"), 3));
    w.DBGrid1DblClick();
    QVERIFY(!w.btnExcluir->isEnabled());
    w.btnAlterar->click();
    // Values the current checks would refuse (the repeated-digit CPF, employee 99 that does not
    // exist, number "0", phones in the other field) are not re-checked or reformatted when
    // untouched.
    w.btnSalvar->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("cadcliente")}), antes);
    // After saving, Alterar and Excluir are disabled.
    QVERIFY(!w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled());
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    w.edtBairro->setText(QStringLiteral("CENTRO"));
    w.btnSalvar->click();
    QVERIFY(!w.btnExcluir->isEnabled());
    const Row r = clientePorCodigo(fx->db(), 3).value();
    QCOMPARE(r.text("tel1") + r.text("telcontato") + r.text("cpf") + r.text("CodFunc"),
             QStringLiteral("(19)3333-4444(19)98888-7777111.111.111-1199"));
    QCOMPARE(r.text("bairro"), QStringLiteral("CENTRO"));
}

void TestClientes::alphanumericCnpjIsSavedAndFound()
{
    PromptsDouble p;
    TfrmCadastroClientes w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    // Button 1 of rgTipoFJ makes the customer a company and swaps the CPF field for the CNPJ
    // field.
    w.rgTipoFJ.grupo->button(1)->click();
    QVERIFY(w.edtCnpj->isVisible() && !w.edtCpf->isVisible());
    QTest::keyClicks(w.edtNome, QStringLiteral("AUTO PEÇAS NOVA"));
    w.edtCnpj->setFocus();
    QTest::keyClicks(w.edtCnpj, QStringLiteral("12abc34501de35"));
    // Letters are accepted, shown upper case and masked.
    QCOMPARE(w.edtCnpj->valor(), QStringLiteral("12.ABC.345/01DE-35"));
    w.cbxCaptacao->setCurrentIndex(0);
    w.btnSalvar->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT cnpj FROM cadcliente")).toString(), QStringLiteral("12.ABC.345/01DE-35"));

    w.PageControl1->setCurrentWidget(w.TabSheet2);
    // Button 2 of RadioGroup1 selects the CNPJ filter, which also changes the prompt label.
    w.RadioGroup1.grupo->button(2)->click();
    QCOMPARE(w.Label16->text(), QStringLiteral("Digite o CNPJ do Cliente:"));
    // "12ab" matches the start of the stored CNPJ. Adding "d" makes a start it does not have, so
    // the list empties.
    QTest::keyClicks(w.edt, QStringLiteral("12ab"));
    QCOMPARE(w.lista->rowCount(), 1);
    QTest::keyClicks(w.edt, QStringLiteral("d"));
    QCOMPARE(w.lista->rowCount(), 0);
}

void TestClientes::currentAccountIsTheShopsChoice_data()
{
    QTest::addColumn<QVariant>("antes"); // the stored value of an existing customer; none: a new one
    QTest::addColumn<QVariant>("depois");
    QTest::newRow("new customer") << QVariant() << QVariant(QStringLiteral("N"));
    QTest::newRow("current-account customer edited") << QVariant(QStringLiteral("S")) << QVariant(QStringLiteral("S"));
    QTest::newRow("customer edited") << QVariant(QStringLiteral("N")) << QVariant(QStringLiteral("N"));
    // A null string stored by an older row stays null after the update.
    QTest::newRow("old row without the flag edited")
        << QVariant(QMetaType(QMetaType::QString)) << QVariant(QMetaType(QMetaType::QString));
}

void TestClientes::currentAccountIsTheShopsChoice()
{
    QFETCH(QVariant, antes);
    QFETCH(QVariant, depois);
    std::optional<qint64> codigo;
    // An invalid value marks a new customer: codigo stays empty and the save inserts.
    if (antes.isValid()) {
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", 5}, {"cliente", "ANTIGO"}, {"ContaCorrente", antes}});
        codigo = 5;
    }
    const qint64 gravado = salvaCliente(fx->db(), codigo, novo(QStringLiteral("CLIENTE")));
    const QVariant guardado =
        fx->db().scalar(QStringLiteral("SELECT ContaCorrente FROM cadcliente WHERE codcli = ?"), {gravado});
    // Null-ness is compared separately because a null string and "N" differ, but a null and an
    // empty string read the same with toString.
    QCOMPARE(guardado.isNull(), depois.isNull());
    QCOMPARE(guardado.toString(), depois.toString());
}

TALISCAR_TEST(TestClientes)
#include "tst_clientes.moc"
