#include "DbFixture.h"
#include "Funcionarios.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadastroDeFuncionarios.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TestFuncionarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void search_data();
    void search();
    void refusals_data();
    void refusals();
    void anEmployeeOnAnOrderItemIsNotDeleted();
    void typedEmployeeIsSaved();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestFuncionarios::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestFuncionarios::init()
{
    fx->clear();
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 1}, {"nome", "PAULO"}, {"ativo", "S"}, {"SenhaVendedor", "1234"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 2}, {"nome", "PEDRO"}, {"ativo", "N"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 3}, {"nome", "ANA"}, {"ativo", "S"}});
}

void TestFuncionarios::search_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("active") << "" << int(SituacaoFuncionario::Ativo) << QStringList{"ANA", "PAULO"};
    QTest::newRow("inactive") << "" << int(SituacaoFuncionario::Inativo) << QStringList{"PEDRO"};
    QTest::newRow("all, by name") << "" << int(SituacaoFuncionario::Todos) << QStringList{"ANA", "PAULO", "PEDRO"};
    QTest::newRow("name from the start") << "PE" << int(SituacaoFuncionario::Todos) << QStringList{"PEDRO"};
    QTest::newRow("a quote") << "D'" << int(SituacaoFuncionario::Todos) << QStringList{};
}

void TestFuncionarios::search()
{
    QFETCH(QString, nome);
    QFETCH(int, situacao);
    QFETCH(QStringList, nomes);
    const Tabela t = listaFuncionarios(fx->db(), nome, SituacaoFuncionario(situacao));
    QStringList achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados.append(t.valor(i, QStringLiteral("nome")).toString());
    QCOMPARE(achados, nomes);
    QCOMPARE(t.coluna(QStringLiteral("SenhaVendedor")), -1);
}

void TestFuncionarios::refusals_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no name") << "nome" << "" << "Informe o nome do funcionário.";
    QTest::newRow("long name") << "nome" << QString(200, QLatin1Char('A'))
                               << "O campo \"NOME\" aceita no máximo 50 caracteres; foram digitados 200.";
    QTest::newRow("wrong CPF") << "cpf" << "123.456.789-08" << "CPF Incorreto";
}

void TestFuncionarios::refusals()
{
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QHash<QString, QVariant> v = novoFuncionario(QDate(2026, 12, 1));
    v.insert(QStringLiteral("nome"), QStringLiteral("JOÃO"));
    v.insert(coluna, valor);
    try {
        salvaFuncionario(fx->db(), std::nullopt, v);
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(fx->count(QStringLiteral("cadfunc")), 3);
    // Blank mask positions are no CPF at all.
    QVERIFY(!recusaCpfFuncionario(QStringLiteral("...-")));
}

void TestFuncionarios::anEmployeeOnAnOrderItemIsNotDeleted()
{
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 1}, {"codprod", 1}, {"codfunc", 1}});
    PromptsDouble p;
    TfrmCadastroDeFuncionarios w;
    w.show();
    QVERIFY(w.localiza(QStringLiteral("codfunc"), 1));
    w.DBGrid1DblClick();
    QVERIFY(w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled()); // loaded for editing
    QCOMPARE(w.edtSenha->echoMode(), QLineEdit::Password);
    w.btnCancelar->click();
    QVERIFY(w.btnExcluir->isEnabled());
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Não posso excluir exitem pedidos com esse funcionário"));
    QCOMPARE(fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 1")), 1);

    QVERIFY(w.localiza(QStringLiteral("codfunc"), 3));
    w.DBGrid1DblClick();
    w.btnCancelar->click();
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 3")), 0);
    QCOMPARE(w.lista->rowCount(), 1);
}

void TestFuncionarios::typedEmployeeIsSaved()
{
    PromptsDouble p;
    TfrmCadastroDeFuncionarios w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    QVERIFY(w.cbTRO->isEnabled() && w.edtNome->isEnabled());
    QTest::keyClicks(w.edtNome, QStringLiteral("jorge mecanico"));
    w.edtCpfFuncionario->setFocus();
    QTest::keyClicks(w.edtCpfFuncionario, QStringLiteral("12345678908"));
    w.edtFuncao->setFocus();
    QCOMPARE(p.lastText(), QStringLiteral("CPF Incorreto"));
    QCOMPARE(w.edtCpfFuncionario->valor(), QString());
    w.edtCpfFuncionario->setFocus();
    QTest::keyClicks(w.edtCpfFuncionario, QStringLiteral("12345678909"));
    w.edtFuncao->setFocus();
    QTest::keyClicks(w.edtFuncao, QStringLiteral("mecanico"));
    QTest::keyClicks(w.edtSenha, QStringLiteral("4321"));
    w.cbMEC->setChecked(true);
    w.cbTRO->setChecked(true);
    w.rgRecebeComissao.grupo->button(0)->setChecked(true);
    fotografa(w, QStringLiteral("TfrmCadastroDeFuncionarios"));
    w.btnSalvar->click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(w.btnNovo->isEnabled() && w.edtCodigo->text().isEmpty()); // the record is closed after saving
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadfunc WHERE nome = 'JORGE MECANICO'")).value();
    QCOMPARE(r.text("cpf"), QStringLiteral("123.456.789-09"));
    QCOMPARE(r.text("MEC") + r.text("BAL") + r.text("ALI") + r.text("TRO"), QStringLiteral("SNNS"));
    QCOMPARE(r.text("ativo") + r.text("tpcomissao") + r.text("recebecomissao"), QStringLiteral("SPS"));
    QCOMPARE(r.text("SenhaVendedor"), QStringLiteral("4321"));
    QCOMPARE(r.value("dtcadastro").toDate(), QDate::currentDate());
    // ESC leaves the window open.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

TALISCAR_TEST(TestFuncionarios)
#include "tst_funcionarios.moc"
