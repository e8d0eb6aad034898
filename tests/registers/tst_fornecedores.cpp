/*
 * Tests the supplier register through its check-digit helpers, its save routine and its window,
 * along with the supplier and product pick lists. initTestCase builds one database fixture and
 * hands its database to the program. init then wipes it, resets the session and seeds two
 * suppliers and one customer before every test, so counts and codes in the checks refer to those
 * rows. Window tests create a PromptsDouble so message boxes are recorded and answered from a
 * queue instead of blocking. noModal registers a script for a dialog of the given type, which runs
 * when the following call opens that dialog.
 */
#include "DbFixture.h"
#include "Fornecedores.h"
#include "Modal.h"
#include "Produtos.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadastroFornecedores.h"
#include "Pesquisas.h"
#include "UPesquisas.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

class TestFornecedores : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void checkDigits_data();
    void checkDigits();
    void newSupplierIsSaved();
    void refusalsSaveNothing();
    void unknownCustomerOffersThePickList();
    void payablesPickList_data();
    void payablesPickList();
    void counterSalePickList();

private:
    // Created once per run because setBancoDados keeps a pointer to its database, so it must
    // outlive every test.
    std::unique_ptr<DbFixture> fx;
};

void TestFornecedores::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestFornecedores::init()
{
    fx->clear();
    // Session state left by an earlier test is replaced with a fresh Sessao before seeding.
    sessao() = Sessao();
    // Supplier 1 carries a quote in its name and a masked CNPJ; the pick-list rows below search
    // for both.
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 1}, {"fornecedor", "AUTOPEÇAS D'OESTE LTDA"},
                                             {"fantasia", "DOESTE"}, {"cgc", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 2}, {"fornecedor", "BOSCH"}, {"fantasia", "ROBERT BOSCH"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 7}, {"cliente", "GARANTIA MOTORS"}});
}

// Each row gives a CNPJ, a CPF and whether both pass; an empty string counts as not given and
// passes, as the last row shows.
void TestFornecedores::checkDigits_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valido");
    QTest::newRow("good CNPJ") << "11.222.333/0001-81" << "" << true;
    QTest::newRow("CNPJ last digit changed") << "11.222.333/0001-82" << "" << false;
    QTest::newRow("alphanumeric CNPJ") << "12.ABC.345/01DE-35" << "" << true;
    QTest::newRow("CNPJ cut short") << "11.222.333/0001" << "" << false;
    QTest::newRow("CPF first check digit 0") << "" << "962.913.702-04" << true;
    QTest::newRow("CPF second check digit 0") << "" << "736.625.851-20" << true;
    QTest::newRow("CPF wrong") << "" << "123.456.789-08" << false;
    QTest::newRow("nothing given") << "" << "" << true;
}

void TestFornecedores::checkDigits()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, cpf);
    QFETCH(bool, valido);
    const auto r1 = recusaCnpjFornecedor(cnpj);
    const auto r2 = recusaCpfFornecedor(cpf);
    // A pair passes only when neither helper returns a refusal; any refusal returned must carry
    // its exact message.
    QCOMPARE(!r1 && !r2, valido);
    if (r1)
        QCOMPARE(r1->mensagem, QStringLiteral("Existe um erro do CNPJ informado"));
    if (r2)
        QCOMPARE(r2->mensagem, QStringLiteral("Existe um erro do CPF informado"));
}

void TestFornecedores::newSupplierIsSaved()
{
    PromptsDouble p;
    TfrmCadastroFornecedores w;
    w.show();
    QCOMPARE(w.lista->rowCount(), 0); // empty until a name is typed
    QTest::keyClicks(w.edtPesquisa, QStringLiteral("b"));
    QCOMPARE(w.lista->rowCount(), 1);
    // The search selects nothing, so edit and delete stay disabled until a row is chosen.
    QVERIFY(!w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled());
    w.btnNovo->click();
    // A new record starts with warranty button 1 checked and Panel5 hidden; checking button 0
    // below shows the panel with the customer fields.
    QVERIFY(w.rgGarantia.grupo->button(1)->isChecked() && !w.Panel5->isVisible());
    QTest::keyClicks(w.edtFornecedor, QStringLiteral("pneus do sul ltda"));
    // Typed as 14 bare digits; the saved row must hold the masked form 19.237.554/2267-02, and the
    // lower-case name is stored upper-case.
    w.edtCnpj->setText(QStringLiteral("19237554226702"));
    w.rgGarantia.grupo->button(0)->setChecked(true);
    QVERIFY(w.Panel5->isVisible());
    QVERIFY(!w.edtDiasEntregPecas->isEnabled());
    w.edtCodCli->setText(QStringLiteral("7"));
    // Called directly, as leaving the field would, so customer 7 is looked up and his name shown.
    w.edtCodCliExit();
    QCOMPARE(w.lblCliente->text(), QStringLiteral("GARANTIA MOTORS"));
    fotografa(w, QStringLiteral("TfrmCadastroFornecedores"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Alteração gravada com sucesso"));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadfornec WHERE fornecedor = 'PNEUS DO SUL LTDA'")).value();
    QCOMPARE(r.text("cgc"), QStringLiteral("19.237.554/2267-02"));
    // Three columns are checked at once: "S" for a warranty supplier, "7" for the customer and "0"
    // for the untouched payment days.
    QCOMPARE(r.text("fornecgarantia") + r.text("codcli") + r.text("diasdepagamentoverba"), QStringLiteral("S70"));
    QVERIFY(w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled());
    QVERIFY(w.edtFornecedor->text().isEmpty()); // the saved row is not kept on show
}

void TestFornecedores::refusalsSaveNothing()
{
    // Each case pairs the column values given to salvaFornecedor with the exact refusal text
    // expected; number fields are filled with text that typing could not produce.
    const QList<std::pair<QHash<QString, QVariant>, QString>> casos = {
        {{{"fornecedor", " "}}, "Por favor, digite o nome do fornecedor."},
        {{{"fornecedor", "X"}, {"cgc", "11.222.333/0001-82"}}, "Existe um erro do CNPJ informado"},
        {{{"fornecedor", "X"}, {"cpf", "123.456.789-08"}}, "Existe um erro do CPF informado"},
        {{{"fornecedor", QString(91, QLatin1Char('X'))}},
         "O campo \"Razão Social do Fornecedor:\" aceita no máximo 90 caracteres; foram digitados 91."},
        // Text that reached a number field other than by typing.
        {{{"fornecedor", "X"}, {"diasdepagamentoverba", "%"}},
         "\"%\" não é um valor válido para o campo \"Qt. dias de pagamento verba:\". Digite só algarismos."},
        {{{"fornecedor", "X"}, {"diasentregapeca", "2,5"}},
         "\"2,5\" não é um valor válido para o campo \"Dias Entreg. Peça:\". Digite só algarismos."},
        // Past the INT column: named, not a raw "Out of range value" from the server; no negatives.
        {{{"fornecedor", "X"}, {"diasentregapeca", "99999999999"}},
         "O campo \"Dias Entreg. Peça:\" aceita no máximo 2.147.483.647."},
        {{{"fornecedor", "X"}, {"diasentregapeca", "2147483648"}},
         "O campo \"Dias Entreg. Peça:\" aceita no máximo 2.147.483.647."},
        {{{"fornecedor", "X"}, {"diasentregapeca", "-5"}}, "O campo \"Dias Entreg. Peça:\" não aceita valor negativo."},
    };
    for (const auto &[valores, mensagem] : casos) {
        try {
            salvaFornecedor(fx->db(), valores);
            // Reached only if the save returns without throwing; the case's message is the failure
            // text, so the report names the case.
            QFAIL(qPrintable(mensagem));
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, mensagem);
        }
    }
    // Only the two seeded suppliers remain, so no refused save wrote a row.
    QCOMPARE(fx->count(QStringLiteral("cadfornec")), 2);
}

void TestFornecedores::unknownCustomerOffersThePickList()
{
    PromptsDouble p;
    TfrmCadastroFornecedores w;
    w.show();
    w.btnNovo->click();
    w.rgGarantia.grupo->button(0)->setChecked(true);
    w.edtCodCli->setText(QStringLiteral("99"));
    // The queued Yes answers the "not found, search a list?" prompt, which opens the customer
    // search.
    p.answer(Prompts::Answer::Yes);
    // "GAR" matches only customer 7, and Return on the grid picks him.
    noModal<TfrmBuscaClienteFornec>(&w, [](TfrmBuscaClienteFornec *busca) {
        QTest::keyClicks(busca->edtFiltro, QStringLiteral("GAR"));
        QCOMPARE(busca->lista->rowCount(), 1);
        busca->DBGrid1->setFocus();
        QTest::keyClick(busca->DBGrid1, Qt::Key_Return);
    });
    w.edtCodCliExit();
    QCOMPARE(p.lastText(),
             QStringLiteral("Não foi encontrado esse cliente em nossos registros, deseja pesquisá-lo em uma lista?"));
    // The chosen customer replaces the unknown code 99.
    QCOMPARE(w.edtCodCli->text(), QStringLiteral("7"));
    QCOMPARE(w.lblCliente->text(), QStringLiteral("GARANTIA MOTORS"));
}

void TestFornecedores::payablesPickList_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("codigos");
    // "D'OE" shows a quote in the filter is taken as text, "333/0001" matches inside the masked
    // CNPJ, and "_" finds nothing, so it is not a wildcard.
    QTest::newRow("a quote in the name") << "D'OE" << QList<int>{1};
    QTest::newRow("trade name") << "ROBERT" << QList<int>{2};
    QTest::newRow("CNPJ anywhere") << "333/0001" << QList<int>{1};
    QTest::newRow("underscore is literal") << "_" << QList<int>{};
}

void TestFornecedores::payablesPickList()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, codigos);
    PromptsDouble p;
    QWidget dono;
    std::optional<qint64> escolha;
    // The dialog is checked while escolheFornecedor has it open; a double click picks a row only
    // when the filter found one.
    noModal<TfrmPesquisaFornecedores>(&dono, [&](TfrmPesquisaFornecedores *w) {
        QCOMPARE(w->lista->rowCount(), 0); // empty until something is typed
        w->edtFiltro->setText(texto);
        QList<int> achados;
        for (int i = 0; i < w->lista->rowCount(); ++i)
            achados.append(w->lista->valor(i, QStringLiteral("codfornec")).toInt());
        QCOMPARE(achados, codigos);
        if (!codigos.isEmpty())
            w->DBGrid1DblClick();
    });
    escolha = escolheFornecedor(&dono);
    // A code comes back only when a row was picked, and it is the first match.
    QCOMPARE(escolha.has_value(), !codigos.isEmpty());
    if (escolha)
        QCOMPARE(*escolha, codigos.first());
}

void TestFornecedores::counterSalePickList()
{
    // Product 1 is a service (revenda "N") and product 2 is goods; both match "ali".
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "ALICATE"}, {"revenda", "S"}});
    PromptsDouble p;
    TfrmPesquisaProdutos w;
    w.show();
    // With the default kind, "ali" finds only product 1.
    QVERIFY(w.RadioButton1->isChecked());
    QTest::keyClicks(w.edtFiltro, QStringLiteral("ali"));
    QCOMPARE(w.lista->rowCount(), 1);
    QCOMPARE(w.lista->valor(0, QStringLiteral("codprod")).toInt(), 1);
    // Switching the kind alone leaves the list as it is.
    w.RadioButton2->setChecked(true);
    QCOMPARE(w.lista->valor(0, QStringLiteral("codprod")).toInt(), 1);
    // Backspace leaves "al" and reruns the search with the new kind, so product 2 now heads the
    // list.
    QTest::keyClick(w.edtFiltro, Qt::Key_Backspace);
    QCOMPARE(w.lista->valor(0, QStringLiteral("codprod")).toInt(), 2);
    // ESC does not close it; "Sair" closes without a choice.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    w.btnSair->click();
    QVERIFY(!w.escolhido());
}

TALISCAR_TEST(TestFornecedores)
#include "tst_fornecedores.moc"
