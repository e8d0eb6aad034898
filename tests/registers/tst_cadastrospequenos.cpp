/*
 * Runs Qt Test cases against the small register windows (cities, banks, departments, account
 * groups, management accounts, CFOP, tenders, sections) and the save functions behind them, using
 * a database fixture. initTestCase creates the fixture once and hands its database to
 * setBancoDados. Before each test, init clears the fixture, resets the session and seeds one row
 * per register, with two account groups, so every test starts from the same rows. PromptsDouble
 * stands in for the message boxes: tests read what it was asked to show and set the answer it
 * gives to confirmations. Button states are compared as six-character strings built by botoes, and
 * the data-driven tests pass window factories through std::function types registered with
 * Q_DECLARE_METATYPE.
 */
#include "CadastrosPequenos.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCFOP.h"
#include "UCadastoGrupoContas.h"
#include "UCadastroBanco.h"
#include "UCadastroCidade.h"
#include "UCadastroContaGerencial.h"
#include "UCadastroDepartamento.h"
#include "UCadastroMoeda.h"
#include "UCadSecao.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// "Novo Alterar Salvar Cancelar Excluir Sair" as 1/0, as a row of the window's button table.
QString botoes(const TfrmCadastro &w)
{
    QString s;
    // The order of this list is the order of the characters. With only Novo and Sair enabled the
    // result is "100001", so reordering it breaks every expected string in the test tables.
    for (const QPushButton *b : {w.btnNovo, w.btnAlterar, w.btnSalvar, w.btnCancelar, w.btnExcluir, w.btnSair})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

using Fabrica = std::function<TfrmCadastroSimples *()>;
using FabricaCadastro = std::function<TfrmCadastro *()>;

} // namespace

// QTest::addColumn and QFETCH only accept types known to the meta-type system, so both factory
// types are registered here.
Q_DECLARE_METATYPE(Fabrica)
Q_DECLARE_METATYPE(FabricaCadastro)

class TestCadastrosPequenos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void buttonsFollowTheirTable_data();
    void buttonsFollowTheirTable();
    void aCityThatACustomerHasIsNotDeleted();
    void aCityDeletedElsewhereIsNotSavedOver();
    void aBadStateCodeIsSaid();
    void cfopDuplicates();
    void departmentWithoutNameIsNotSaved();
    void accountGroupDeleteSaysWhatHappened();
    void managementAccountTakesTheChosenGroup();
    void tenderKeepsWhatWasChosen();
    void tenderFeeIsAPercentWhereverItIsSaved_data();
    void tenderFeeIsAPercentWhereverItIsSaved();
    void accountGroupWithoutNameIsNotSaved();
    void valueRefusalsNameTheirField_data();
    void valueRefusalsNameTheirField();

private:
    // Created once in initTestCase and kept for the whole run, because the database pointer given
    // to setBancoDados must stay valid for every test.
    std::unique_ptr<DbFixture> fx;
};

void TestCadastrosPequenos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Must run before any window or save function is used, because they reach the database through
    // what is registered here.
    setBancoDados(&fx->db());
}

void TestCadastrosPequenos::init()
{
    fx->clear();
    // Replaces the session with a default one, so changes an earlier test made to it do not carry
    // over.
    sessao() = Sessao();
    fx->insert(QStringLiteral("cadcidade"), {{"codcidade", 1}, {"cidade", "CAMPINAS"}, {"uf", "SP"}});
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA LOJA"}});
    fx->insert(QStringLiteral("caddepartamento"), {{"coddepto", 1}, {"departamento", "PEÇAS"}});
    // Two groups exist so that accountGroupDeleteSaysWhatHappened can move the ALUGUEL account to
    // group 2, which frees group 1 for deletion.
    fx->insert(QStringLiteral("cadgrupoconta"), {{"codgrupoconta", 1}, {"descricao", "DESPESAS FIXAS"}});
    fx->insert(QStringLiteral("cadgrupoconta"), {{"codgrupoconta", 2}, {"descricao", "IMPOSTOS"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "ALUGUEL"}, {"codgrupoconta", 1}});
    // 5102 is the code that cfopDuplicates types in order to hit the duplicate message.
    fx->insert(QStringLiteral("cadcfop"), {{"cfop", 5102}, {"descricao", "VENDA DE MERCADORIA"}, {"tipo", "S"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
}

void TestCadastrosPequenos::buttonsFollowTheirTable_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    // Each row pairs a window factory with six expected button strings, one per step of
    // buttonsFollowTheirTable.
    QTest::addColumn<QStringList>("esperados"); // opening, after loading, Novo, Cancelar, Alterar, Salvar
    // "-" marks a step the window does not have.
    auto f = [](auto criador) { return Fabrica(criador); };
    // For cities, opening gives "100001" (only Novo and Sair), and loading a row adds Alterar to
    // give "110001".
    QTest::newRow("cities") << f([] { return new TfrmCadastroCidade; })
                            << QStringList{"100001", "110001", "001100", "100001", "001110", "100001"};
    QTest::newRow("banks") << f([] { return new TfrmCadastroBanco; })
                           << QStringList{"100001", "100001", "001100", "100001", "-", "100001"};
    QTest::newRow("departments") << f([] { return new TfrmCadastroDepartamento; })
                                 << QStringList{"100001", "-", "001100", "100001", "001100", "100001"};
    // Account groups open with all six buttons enabled and have no load or change step, hence the
    // two "-" entries.
    QTest::newRow("account groups") << f([] { return new TfrmCadastoGrupoContas; })
                                    << QStringList{"111111", "-", "001100", "100001", "-", "100001"};
    QTest::newRow("management accounts") << f([] { return new TfrmCadastroContaGerencial; })
                                         << QStringList{"100001", "100001", "001100", "100001", "-", "100001"};
    QTest::newRow("CFOP") << f([] { return new TfrmCFOP; })
                          << QStringList{"100001", "110001", "001100", "100001", "001100", "100001"};
    // Tenders open as "111101", with everything but Cancelar enabled, because their list is filled
    // from the start.
    QTest::newRow("tenders") << f([] { return new TfrmCadastroMoeda; })
                             << QStringList{"111101", "111101", "001100", "100001", "001100", "100001"};
}

// Walks each window through opening, loading, Novo, Cancelar and then changing and saving,
// comparing botoes after every step with the row's table.
void TestCadastrosPequenos::buttonsFollowTheirTable()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QStringList, esperados);
    PromptsDouble p;
    // The factory returns a new window, and taking it into unique_ptr deletes it at the end of
    // each data row.
    std::unique_ptr<TfrmCadastroSimples> w(fabrica());
    w->show();
    QCOMPARE(botoes(*w), esperados.at(0));
    if (esperados.at(1) != QLatin1String("-")) {
        // Selects the first row before the double click, so the load acts on a known record.
        w->DBGrid1->setCurrentIndex(w->lista->index(0, 0));
        w->DBGrid1DblClick();
        QCOMPARE(botoes(*w), esperados.at(1));
    }
    w->btnNovo->click();
    QCOMPARE(botoes(*w), esperados.at(2));
    w->btnCancelar->click();
    QCOMPARE(botoes(*w), esperados.at(3));
    if (esperados.at(4) != QLatin1String("-")) {
        w->DBGrid1->setCurrentIndex(w->lista->index(0, 0));
        w->DBGrid1DblClick();
        // Some windows enter editing as soon as a row is loaded, while others stay in Navegando
        // and need Alterar. The branch makes step 4 compare the editing state in both cases.
        if (w->estado() == EstadoRegistro::Navegando)
            w->btnAlterar->click();
        QCOMPARE(botoes(*w), esperados.at(4));
        w->btnSalvar->click();
        // Saving may show at most one message, such as a success notice. If more appear, all texts
        // are joined with "|" in the failure report.
        QVERIFY2(p.shown.size() <= 1, qPrintable(p.texts().join(QLatin1Char('|'))));
        QCOMPARE(botoes(*w), esperados.at(5));
    }
}

// Checks that a change is not written when another connection deleted the row first, and that an
// unchanged row that still exists saves normally.
void TestCadastrosPequenos::aCityDeletedElsewhereIsNotSavedOver()
{
    PromptsDouble p;
    TfrmCadastroCidade w;
    w.show();
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    w.edtCidade->setText(QStringLiteral("SUMARÉ"));
    // Another workstation deletes the city while it is being changed here.
    fx->db().execute(QStringLiteral("DELETE FROM cadcidade"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Este registro foi excluído em outra estação e não foi gravado."));
    // Zero rows shows the refused save did not re-insert the city.
    QCOMPARE(fx->count(QStringLiteral("cadcidade")), 0);
    // Saved with the values it held: still there, so saved.
    fx->insert(QStringLiteral("cadcidade"), {{"codcidade", 1}, {"cidade", "CAMPINAS"}, {"uf", "SP"}});
    // Cancel, Alterar and Salvar with the stored values now save, because the row exists again.
    // The final count confirms CAMPINAS is stored once.
    w.btnCancelar->click();
    w.btnAlterar->click();
    p.clear();
    w.btnSalvar->click();
    QVERIFY(!p.texts().contains(QStringLiteral("Este registro foi excluído em outra estação e não foi gravado.")));
    QCOMPARE(fx->count(QStringLiteral("cadcidade"), QStringLiteral("cidade = 'CAMPINAS'")), 1);
}

void TestCadastrosPequenos::aCityThatACustomerHasIsNotDeleted()
{
    // This customer's city and state match the seeded CAMPINAS/SP city, which is what blocks the
    // delete below.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "ANA"}, {"cidade", "CAMPINAS"}, {"uf", "SP"}});
    PromptsDouble p;
    TfrmCadastroCidade w;
    w.show();
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    // The check is made on the city as stored, not on what was typed over it.
    w.edtCidade->setText(QStringLiteral("SUMARÉ"));
    // The answer is set before the click so the delete confirmation gets Yes.
    p.answer(Prompts::Answer::Yes);
    w.btnExcluir->click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("Esse registro não pode ser apagado")));
    QCOMPARE(fx->count(QStringLiteral("cadcidade")), 1);
    // The stored name is still CAMPINAS, so the text typed over it was neither saved nor used for
    // the check.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT cidade FROM cadcidade")).toString(), QStringLiteral("CAMPINAS"));
    QCOMPARE(botoes(w), QStringLiteral("100001"));

    fx->db().execute(QStringLiteral("UPDATE cadcliente SET cidade = 'VALINHOS'"));
    // After the refusal only Novo and Sair are enabled ("100001"), so Alterar is enabled by hand
    // to reach the delete again.
    w.btnAlterar->setEnabled(true);
    w.btnAlterar->click();
    p.answer(Prompts::Answer::Yes);
    w.btnExcluir->click();
    // Once the customer points to VALINHOS, nothing refers to the city and the delete goes
    // through.
    QCOMPARE(p.lastText(), QStringLiteral("Registro apagado com sucesso!"));
    QCOMPARE(fx->count(QStringLiteral("cadcidade")), 0);
}

void TestCadastrosPequenos::aBadStateCodeIsSaid()
{
    // An unknown state code gets a refusal with a message. A known code and an empty string both
    // get none.
    QCOMPARE(recusaUfCidade(QStringLiteral("XX"))->mensagem, QStringLiteral("Esse código para a UF deseja não existe."));
    QVERIFY(!recusaUfCidade(QStringLiteral("SP")));
    QVERIFY(!recusaUfCidade(QString()));
}

void TestCadastrosPequenos::cfopDuplicates()
{
    PromptsDouble p;
    TfrmCFOP w;
    w.show();
    // The window must be active for focus changes to deliver focus events, because the duplicate
    // check runs when the CFOP field loses focus.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    w.edtCFOP->setFocus();
    QTest::keyClicks(w.edtCFOP, QStringLiteral("5102"));
    // Moving focus away from the code field is what triggers the lookup of 5102.
    w.edtDescricao->setFocus();
    QCOMPARE(p.lastText(), QStringLiteral("Esse CFOP informado já existe na descrição: \n\nVENDA DE MERCADORIA"));
    // After the message, focus goes back to the code field so it can be corrected.
    QVERIFY(w.edtCFOP->hasFocus());
    fotografa(w, QStringLiteral("TfrmCFOP"));
    w.btnSalvar->click();
    // Saving with the duplicate code does not add a second row.
    QCOMPARE(fx->count(QStringLiteral("cadcfop")), 1);
    w.btnCancelar->click();

    // The row being edited does not find itself.
    p.clear();
    // Editing the stored 5102 and leaving its code field shows nothing, because the row being
    // edited is excluded from the duplicate search.
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    w.edtCFOP->setFocus();
    w.edtAbreviatura->setFocus();
    w.edtAbreviatura->setText(QStringLiteral("VENDA"));
    w.btnSalvar->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT abreviatura FROM cadcfop WHERE cfop = 5102")).toString(),
             QStringLiteral("VENDA"));

    // A new code is saved under what was typed.
    QCOMPARE(salvaCfop(fx->db(), std::nullopt, {{"cfop", "1102"}, {"descricao", "COMPRA"}, {"tipo", "E"}}), 1102);
    try {
        // Changing 1102 to the existing 5102 through the save function itself throws Recusa, so
        // the rule holds without the window.
        salvaCfop(fx->db(), 1102, {{"cfop", "5102"}, {"descricao", "COMPRA"}});
        QFAIL("saved");
    } catch (const Recusa &r) {
        QVERIFY(r.mensagem.startsWith(QStringLiteral("Esse CFOP informado já existe")));
    }
}

void TestCadastrosPequenos::departmentWithoutNameIsNotSaved()
{
    PromptsDouble p;
    TfrmCadastroDepartamento w;
    w.show();
    w.btnNovo->click();
    // This window edits in the Panel3 group box, whose title tells inclusion from change, and
    // SpeedButton1 confirms.
    QVERIFY(w.Panel3->isVisible());
    QCOMPARE(w.Panel3->title(), QStringLiteral("Inclusão de Departamento"));
    w.SpeedButton1->click();
    // An empty name is refused, the panel stays open and the table still holds only the seeded
    // row.
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, digite o nome do departamento."));
    QVERIFY(w.Panel3->isVisible());
    QCOMPARE(fx->count(QStringLiteral("caddepartamento")), 1);
    // Typed in lower case, it is found afterwards as OFICINA.
    QTest::keyClicks(w.Edit1, QStringLiteral("oficina"));
    fotografa(w, QStringLiteral("TfrmCadastroDepartamento"));
    w.SpeedButton1->click();
    QVERIFY(!w.Panel3->isVisible());
    QCOMPARE(w.lista->rowCount(), 2);
    // A double click opens the chosen one for a change.
    QVERIFY(w.localiza(QStringLiteral("departamento"), QStringLiteral("OFICINA")));
    w.DBGrid1DblClick();
    QCOMPARE(w.Panel3->title(), QStringLiteral("Alteração de Departamento"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("OFICINA"));
    w.Edit1->setText(QStringLiteral("OFICINA MECÂNICA"));
    w.SpeedButton1->click();
    QCOMPARE(fx->count(QStringLiteral("caddepartamento"), QStringLiteral("departamento = 'OFICINA MECÂNICA'")), 1);
    // The rename updates the row in place: two rows, one of them with the new name.
    QCOMPARE(fx->count(QStringLiteral("caddepartamento")), 2);
}

void TestCadastrosPequenos::accountGroupDeleteSaysWhatHappened()
{
    PromptsDouble p;
    TfrmCadastoGrupoContas w;
    w.show();
    // The window opens on the first group, code 1, which holds the ALUGUEL account.
    QCOMPARE(w.codigoAtual(), 1);
    // Answering No aborts the delete with its own message and leaves the buttons in navigation
    // state.
    p.answer(Prompts::Answer::No);
    w.btnExcluir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Operação abortada com sucesso."));
    QCOMPARE(fx->count(QStringLiteral("cadgrupoconta")), 2);
    QCOMPARE(botoes(w), QStringLiteral("100001"));
    // An account is in the group: the delete is refused and the group stays.
    p.clear();
    // Excluir is re-enabled by hand because the abort left only Novo and Sair enabled.
    w.btnExcluir->setEnabled(true);
    p.answer(Prompts::Answer::Yes);
    w.btnExcluir->click();
    // The confirmation comes first, then the refusal, because an account still belongs to group 1.
    QCOMPARE(p.texts(),
             QStringList({"Tem certeza de que quer excluir esse registro?", "Existem contas gerenciais neste grupo."}));
    QCOMPARE(fx->count(QStringLiteral("cadgrupoconta")), 2);
    QCOMPARE(w.codigoAtual(), 1);
    // Once no account is in it, it goes.
    fx->db().execute(QStringLiteral("UPDATE cadcontagerencial SET codgrupoconta = 2"));
    p.clear();
    w.btnExcluir->setEnabled(true);
    p.answer(Prompts::Answer::Yes);
    w.btnExcluir->click();
    QCOMPARE(p.texts(), QStringList({"Tem certeza de que quer excluir esse registro?", "Registro excluído com sucesso."}));
    QCOMPARE(fx->count(QStringLiteral("cadgrupoconta")), 1);
}

void TestCadastrosPequenos::managementAccountTakesTheChosenGroup()
{
    PromptsDouble p;
    TfrmCadastroContaGerencial w;
    w.show();
    w.btnNovo->click();
    w.lkGrupoConta->setCurrentIndex(w.lkGrupoConta->findText(QStringLiteral("IMPOSTOS")));
    // setCurrentIndex does not emit activated, so it is emitted here to run the handler that
    // copies the group code into DBEdit5.
    emit w.lkGrupoConta->activated(w.lkGrupoConta->currentIndex());
    QCOMPARE(w.DBEdit5->text(), QStringLiteral("2"));
    w.edtDescricao->setText(QStringLiteral("ICMS"));
    w.rgDespesa.grupo->button(0)->setChecked(true);
    fotografa(w, QStringLiteral("TfrmCadastroContaGerencial"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Registro salvo com sucesso."));
    // CONCAT checks the chosen group code and the despesa flag in one value: group 2 and "S" from
    // button 0.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CONCAT(codgrupoconta, despesa) FROM cadcontagerencial "
                                            "WHERE descricao = 'ICMS'")).toString(),
             QStringLiteral("2S"));
}

void TestCadastrosPequenos::tenderKeepsWhatWasChosen()
{
    PromptsDouble p;
    TfrmCadastroMoeda w;
    w.show();
    QCOMPARE(w.lista->rowCount(), 1); // the tenders are listed from the start
    w.btnNovo->click();
    w.edtMoeda->setText(QStringLiteral("VISA CRÉDITO"));
    // The fee is typed with a decimal comma and stored as 3.5.
    w.edtTaxa->setText(QStringLiteral("3,5"));
    w.edstPrazo->setText(QStringLiteral("30"));
    w.rgParcela.grupo->button(1)->setChecked(true);
    // Button 0 of rgTipo shows "CC" in edtTipo.
    w.rgTipo.grupo->button(0)->setChecked(true);
    QCOMPARE(w.edtTipo->text(), QStringLiteral("CC"));
    fotografa(w, QStringLiteral("TfrmCadastroMoeda"));
    w.btnSalvar->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM cadmoeda WHERE moeda = 'VISA CRÉDITO'")).value();
    // Parcela "N" from button 1, tipo "CC" and prazo "30" concatenate to "NCC30".
    QCOMPARE(r.text("parcela") + r.text("tipo") + r.text("prazo"), QStringLiteral("NCC30"));
    QCOMPARE(r.number("txadministrativa"), 3.5);
    // After saving, the list shows the new tender next to the seeded one.
    QCOMPARE(w.lista->rowCount(), 2);
}

void TestCadastrosPequenos::tenderFeeIsAPercentWhereverItIsSaved_data()
{
    QTest::addColumn<QVariant>("taxa");
    QTest::addColumn<QString>("recusa"); // empty: saved
    const QString acima = QStringLiteral("A taxa administrativa deve estar entre 0 e 100 %.");
    QTest::newRow("100") << QVariant(100.0) << QString();
    QTest::newRow("0") << QVariant(0.0) << QString();
    // A null double stands for no fee. It is expected to save and stay null.
    QTest::newRow("none") << QVariant(QMetaType(QMetaType::Double)) << QString();
    QTest::newRow("250") << QVariant(250.0) << acima;
    // 100 itself is accepted, so a value barely above it is the first refused.
    QTest::newRow("100,0001") << QVariant(100.0001) << acima;
    // Text values are parsed as well, including a decimal comma, and get the same refusal.
    QTest::newRow("250 as text") << QVariant(QStringLiteral("250")) << acima;
    QTest::newRow("100,5 as text") << QVariant(QStringLiteral("100,5")) << acima;
    QTest::newRow("negative") << QVariant(-1.0) << QStringLiteral("O campo \"Taxa Administrativa:\" não aceita valor negativo.");
}

// What the register saves is checked again by the logic, whoever hands it the values.
void TestCadastrosPequenos::tenderFeeIsAPercentWhereverItIsSaved()
{
    QFETCH(QVariant, taxa);
    QFETCH(QString, recusa);
    // Adds a second VISA row and keeps its code, so the same values can also be saved as an
    // update.
    const qint64 visa = fx->insert(QStringLiteral("cadmoeda"), {{"moeda", "VISA"}, {"tipo", "CC"}, {"txadministrativa", 3.5}});
    // A fingerprint of the table before any save. A refusal must leave it unchanged.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("cadmoeda")});
    // Runs the same values twice: once as an insert with no code, and once as an update of the row
    // inserted above. On refusal rows nothing is written in either pass, so the fingerprint taken
    // before stays the reference.
    for (const std::optional<qint64> &codigo : {std::optional<qint64>(), std::optional<qint64>(visa)}) {
        const QHash<QString, QVariant> valores{{QStringLiteral("moeda"), QStringLiteral("VISA")},
                                               {QStringLiteral("txadministrativa"), taxa},
                                               {QStringLiteral("tipo"), QStringLiteral("CC")}};
        try {
            const qint64 gravada = salvaMoeda(fx->db(), codigo, valores);
            // Reaching this line on a row that expects a refusal fails the test.
            QVERIFY2(recusa.isEmpty(), "saved");
            const QVariant guardada =
                fx->db().scalar(QStringLiteral("SELECT txadministrativa FROM cadmoeda WHERE codmoeda = ?"), {gravada});
            // Null-ness and number are compared separately, since a null variant also reads as
            // 0.0.
            QCOMPARE(guardada.isNull(), taxa.isNull());
            QCOMPARE(guardada.toDouble(), taxa.toDouble());
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, recusa);
            // The refusal names the fee column so the caller can return focus to that field.
            QCOMPARE(r.campo, QStringLiteral("txadministrativa"));
            QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("cadmoeda")}), antes);
        }
    }
}

void TestCadastrosPequenos::accountGroupWithoutNameIsNotSaved()
{
    PromptsDouble p;
    TfrmCadastoGrupoContas w;
    w.show();
    w.btnNovo->click();
    QTest::keyClicks(w.edtDescricao, QStringLiteral("   "));
    w.btnSalvar->click();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Por favor, digite a descrição do grupo de contas.")});
    // Salvar still enabled means the window is still in editing after the refusal.
    QVERIFY(w.btnSalvar->isEnabled()); // still typing
    QCOMPARE(fx->count(QStringLiteral("cadgrupoconta")), 2);
    w.edtDescricao->clear();
    QTest::keyClicks(w.edtDescricao, QStringLiteral("receitas"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Registro salvo com sucesso."));
    // Text typed in lower case is stored as RECEITAS.
    QCOMPARE(fx->count(QStringLiteral("cadgrupoconta"), QStringLiteral("descricao = 'RECEITAS'")), 1);
}

void TestCadastrosPequenos::valueRefusalsNameTheirField_data()
{
    QTest::addColumn<FabricaCadastro>("fabrica");
    // Object name of the CampoValor under test. The remaining columns give the table to
    // fingerprint, the typed text and the single expected message.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    auto f = [](auto criador) { return FabricaCadastro(criador); };
    const auto secao = f([] { return new TfrmCadSecao; });
    const auto moeda = f([] { return new TfrmCadastroMoeda; });
    QTest::newRow("section commission, negative")
        << secao << "edtComiss" << "cadsecao" << "-1" << "O campo \"% COMISSÃO\" não aceita valor negativo.";
    QTest::newRow("section commission, above what a value holds")
        << secao << "edtComiss" << "cadsecao" << "999999999"
        << "O campo \"% COMISSÃO\" aceita no máximo 99.999.999,9999.";
    QTest::newRow("tender fee, negative")
        << moeda << "edtTaxa" << "cadmoeda" << "-2" << "O campo \"Taxa Administrativa:\" não aceita valor negativo.";
    // The fee is a percent of each card sale: past 100 the sale would settle below nothing.
    const QString taxaAcima = QStringLiteral("A taxa administrativa deve estar entre 0 e 100 %.");
    // 250 is refused even though it is plausibly a mistyped 2,50, because the fee must lie between
    // 0 and 100.
    QTest::newRow("tender fee, 250 typed for 2,50") << moeda << "edtTaxa" << "cadmoeda" << "250" << taxaAcima;
    QTest::newRow("tender fee, a hundredth above 100") << moeda << "edtTaxa" << "cadmoeda" << "100,01" << taxaAcima;
    // For the fee, the 0–100 message is given even for a value beyond the field's maximum.
    QTest::newRow("tender fee, above what a value holds")
        << moeda << "edtTaxa" << "cadmoeda" << "999999999" << taxaAcima;
}

void TestCadastrosPequenos::valueRefusalsNameTheirField()
{
    QFETCH(FabricaCadastro, fabrica);
    QFETCH(QString, campo);
    QFETCH(QString, tabela);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    PromptsDouble p;
    std::unique_ptr<TfrmCadastro> w(fabrica());
    w->show();
    w->activateWindow();
    // Focus events are needed below, so the window has to be active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->btnNovo->click();
    // Fills the name field of whichever window has one, found by object name, so the only refusal
    // comes from the value field.
    if (auto *nome = w->findChild<QLineEdit *>(QStringLiteral("edtSecao")))
        QTest::keyClicks(nome, QStringLiteral("pneus"));
    if (auto *nome = w->findChild<QLineEdit *>(QStringLiteral("edtMoeda")))
        QTest::keyClicks(nome, QStringLiteral("visa"));
    // A rename of the field's object name makes this lookup return null and fails the QVERIFY
    // below.
    auto *valor = w->findChild<CampoValor *>(campo);
    QVERIFY(valor);
    const QString antes = impressaoDigital(fx->db(), {tabela});
    valor->setFocus();
    QTest::keyClicks(valor, digitado);
    // Some values are refused while typing and others only on save. Salvar is clicked only if
    // nothing has been said yet, so either path ends with exactly one message.
    if (p.texts().isEmpty()) // what the field lets in is refused when saved
        w->btnSalvar->click();
    QCOMPARE(p.texts(), QStringList{mensagem});
    // Focus is back on the refused field, and the fingerprint shows the table was not touched.
    QVERIFY(valor->hasFocus());
    QCOMPARE(impressaoDigital(fx->db(), {tabela}), antes);
}

TALISCAR_TEST(TestCadastrosPequenos)
#include "tst_cadastrospequenos.moc"
