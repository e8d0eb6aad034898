/*
 * Tests the employee register: the list query, the save refusals, the delete guard that looks for
 * rows naming the employee, and the register window from typing to saving. The fixture setup
 * matches the supplier tests, seeding three employees: PAULO (active, with a seller password),
 * PEDRO (inactive) and ANA (active). Delete checks use falhaEmCadaComando to make each statement
 * fail in turn. They use impressaoDigital to compare the contents of the tables involved before
 * and after a refusal. Window tests answer prompts through a PromptsDouble and trigger focus-leave
 * checks by moving focus.
 */
#include "DbFixture.h"
#include "Falhas.h"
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
    void whatNamesTheEmployeeKeepsHim_data();
    void whatNamesTheEmployeeKeepsHim();
    void typedEmployeeIsSaved();

private:
    // Created once per run; the program's database pointer refers into it.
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
    // PAULO alone has a SenhaVendedor, which lets the search test show the list leaves that column
    // out.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 1}, {"nome", "PAULO"}, {"ativo", "S"}, {"SenhaVendedor", "1234"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 2}, {"nome", "PEDRO"}, {"ativo", "N"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 3}, {"nome", "ANA"}, {"ativo", "S"}});
}

void TestFuncionarios::search_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QStringList>("nomes");
    // Results come sorted by name; the name filter matches from the start, and a quote in it just
    // gives an empty list.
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
    // The password column is absent from the result, so coluna gives -1.
    QCOMPARE(t.coluna(QStringLiteral("SenhaVendedor")), -1);
}

void TestFuncionarios::refusals_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    // Each row overrides one column of an otherwise valid new employee and names the refusal
    // expected.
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
    // Default values for a new record, then a name, so only the column under test can cause the
    // refusal.
    QHash<QString, QVariant> v = novoFuncionario(QDate(2026, 12, 1));
    v.insert(QStringLiteral("nome"), QStringLiteral("JOÃO"));
    v.insert(coluna, valor);
    try {
        salvaFuncionario(fx->db(), std::nullopt, v);
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    // The three seeded employees remain, so the refused save wrote nothing.
    QCOMPARE(fx->count(QStringLiteral("cadfunc")), 3);
    // Blank mask positions are no CPF at all.
    QVERIFY(!recusaCpfFuncionario(QStringLiteral("...-")));
}

void TestFuncionarios::anEmployeeOnAnOrderItemIsNotDeleted()
{
    // An order item naming employee 1 must block his deletion.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 1}, {"codprod", 1}, {"codfunc", 1}});
    PromptsDouble p;
    TfrmCadastroDeFuncionarios w;
    w.show();
    QVERIFY(w.localiza(QStringLiteral("codfunc"), 1));
    // The double click loads the row for editing; delete is disabled while editing and enabled
    // again after Cancel.
    w.DBGrid1DblClick();
    QVERIFY(w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled()); // loaded for editing
    QCOMPARE(w.edtSenha->echoMode(), QLineEdit::Password);
    w.btnCancelar->click();
    QVERIFY(w.btnExcluir->isEnabled());
    // The queued Yes confirms the delete; the last prompt is then the refusal.
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Não posso excluir exitem pedidos com esse funcionário"));
    QCOMPARE(fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 1")), 1);

    // Employee 3 has no rows naming him, so the same steps delete him.
    QVERIFY(w.localiza(QStringLiteral("codfunc"), 3));
    w.DBGrid1DblClick();
    w.btnCancelar->click();
    p.answer({Prompts::Answer::Yes});
    w.btnExcluir->click();
    QCOMPARE(fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 3")), 0);
    // One row is left because the list shows active employees: PAULO stays and PEDRO is inactive.
    QCOMPARE(w.lista->rowCount(), 1);
}

void TestFuncionarios::whatNamesTheEmployeeKeepsHim_data()
{
    // One row naming employee 1 (PAULO), and the refusal it gives (none: he is deleted).
    QTest::addColumn<QString>("tabela");
    // Each case inserts one row in the named table; an empty message means the delete must go
    // through.
    QTest::addColumn<QVariantMap>("linha");
    QTest::addColumn<QString>("mensagem");
    const QDate hoje(2026, 5, 4);
    QTest::newRow("technician of an order item")
        << "pedidoitens" << QVariantMap{{"numped", 9}, {"codprod", 1}, {"codfunc", 1}}
        << "Não posso excluir exitem pedidos com esse funcionário";
    // Shared by three voucher cases; a voucher blocks while either the paid mark or the payment
    // date is missing.
    const QString vale = QStringLiteral("Não posso excluir: existem vales em aberto desse funcionário");
    QTest::newRow("open voucher") << "vale"
                                  << QVariantMap{{"codfunc", 1}, {"valor", 30.0}, {"quitado", "N"}, {"dtvale", hoje}}
                                  << vale;
    // Still in the entry list, which lists by payment date.
    QTest::newRow("voucher marked paid without its date")
        << "vale" << QVariantMap{{"codfunc", 1}, {"valor", 30.0}, {"quitado", "S"}, {"dtvale", hoje}} << vale;
    // Still in the settlement list, which lists by the paid mark.
    QTest::newRow("voucher with a payment date but not marked paid")
        << "vale" << QVariantMap{{"codfunc", 1}, {"valor", 30.0}, {"quitado", "N"}, {"dtvale", hoje}, {"dtpagamento", hoje}}
        << vale;
    // Both mark and payment date are set, so the voucher no longer blocks.
    QTest::newRow("voucher paid back")
        << "vale"
        << QVariantMap{{"codfunc", 1}, {"valor", 30.0}, {"quitado", "S"}, {"dtvale", hoje}, {"dtpagamento", hoje}}
        << QString();
    // A sale charged to the employee through codfuncdeb also blocks.
    QTest::newRow("employee sale")
        << "pedido" << QVariantMap{{"numped", 9}, {"codfuncdeb", 1}, {"dtfatura", hoje}}
        << "Não posso excluir: existem pedidos de venda a funcionário em nome desse funcionário";
    const QString conta = QStringLiteral("Não posso excluir: existem contas a pagar em aberto desse funcionário");
    QTest::newRow("open payable")
        << "contaspagar" << QVariantMap{{"codfunc", 1}, {"valor", 50.0}, {"quitado", "N"}, {"dtvencimento", hoje}}
        << conta;
    // Older rows and the payables window leave the mark empty or unset: still open.
    QTest::newRow("open payable without a mark")
        << "contaspagar" << QVariantMap{{"codfunc", 1}, {"valor", 50.0}, {"dtvencimento", hoje}} << conta;
    QTest::newRow("open payable with an empty mark")
        << "contaspagar" << QVariantMap{{"codfunc", 1}, {"valor", 50.0}, {"quitado", ""}, {"dtvencimento", hoje}}
        << conta;
    // Fully paid, with the mark "S", so the payable does not block.
    QTest::newRow("paid payable") << "contaspagar"
                                  << QVariantMap{{"codfunc", 1},   {"valor", 50.0},        {"vlpago", 50.0},
                                                 {"quitado", "S"}, {"dtvencimento", hoje}, {"dtpagamento", hoje}}
                                  << QString();
    // The open voucher belongs to employee 3, so it does not stop deleting employee 1.
    QTest::newRow("another employee's voucher")
        << "vale" << QVariantMap{{"codfunc", 3}, {"valor", 30.0}, {"quitado", "N"}, {"dtvale", hoje}} << QString();
}

void TestFuncionarios::whatNamesTheEmployeeKeepsHim()
{
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, linha);
    QFETCH(QString, mensagem);
    fx->insert(tabela, linha);
    const QStringList tabelas = {QStringLiteral("cadfunc"), QStringLiteral("vale"), QStringLiteral("pedido"),
                                 QStringLiteral("pedidoitens"), QStringLiteral("contaspagar")};
    // The fingerprint covers all five tables, so a refusal can be shown to leave every one
    // unchanged.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    if (mensagem.isEmpty()) {
        // The delete takes a turn first: a failure at either statement deletes nothing.
        const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { excluiFuncionario(fx->db(), 1); });
        QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
        QCOMPARE(fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 1")), 0);
        // After the clean run only employee 1 is gone; the other two remain.
        QCOMPARE(fx->count(QStringLiteral("cadfunc")), 2);
        return;
    }
    try {
        excluiFuncionario(fx->db(), 1);
        QFAIL("deleted");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
        // Refusals carry the "Atenção" title and a warning icon, not only the text.
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QVERIFY(r.icone == Recusa::Icone::Aviso);
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    }
}

void TestFuncionarios::typedEmployeeIsSaved()
{
    PromptsDouble p;
    TfrmCadastroDeFuncionarios w;
    w.show();
    // The window must be active, since the CPF check runs when focus leaves the field.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    QVERIFY(w.cbTRO->isEnabled() && w.edtNome->isEnabled());
    QTest::keyClicks(w.edtNome, QStringLiteral("jorge mecanico"));
    w.edtCpfFuncionario->setFocus();
    // The wrong CPF from the refusal rows; leaving the field shows "CPF Incorreto" and clears the
    // value.
    QTest::keyClicks(w.edtCpfFuncionario, QStringLiteral("12345678908"));
    w.edtFuncao->setFocus();
    QCOMPARE(p.lastText(), QStringLiteral("CPF Incorreto"));
    QCOMPARE(w.edtCpfFuncionario->valor(), QString());
    w.edtCpfFuncionario->setFocus();
    // This CPF passes and is stored masked as 123.456.789-09.
    QTest::keyClicks(w.edtCpfFuncionario, QStringLiteral("12345678909"));
    w.edtFuncao->setFocus();
    QTest::keyClicks(w.edtFuncao, QStringLiteral("mecanico"));
    QTest::keyClicks(w.edtSenha, QStringLiteral("4321"));
    w.cbMEC->setChecked(true);
    w.cbTRO->setChecked(true);
    w.rgRecebeComissao.grupo->button(0)->setChecked(true);
    fotografa(w, QStringLiteral("TfrmCadastroDeFuncionarios"));
    w.btnSalvar->click();
    // Only the CPF prompt was shown; the save itself showed none.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(w.btnNovo->isEnabled() && w.edtCodigo->text().isEmpty()); // the record is closed after saving
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadfunc WHERE nome = 'JORGE MECANICO'")).value();
    QCOMPARE(r.text("cpf"), QStringLiteral("123.456.789-09"));
    // MEC and TRO were checked, while BAL and ALI stay "N".
    QCOMPARE(r.text("MEC") + r.text("BAL") + r.text("ALI") + r.text("TRO"), QStringLiteral("SNNS"));
    // Active "S" and commission type "P" are defaults; "S" for recebecomissao comes from button 0.
    QCOMPARE(r.text("ativo") + r.text("tpcomissao") + r.text("recebecomissao"), QStringLiteral("SPS"));
    QCOMPARE(r.text("SenhaVendedor"), QStringLiteral("4321"));
    QCOMPARE(r.value("dtcadastro").toDate(), QDate::currentDate());
    // ESC leaves the window open.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

TALISCAR_TEST(TestFuncionarios)
#include "tst_funcionarios.moc"
