/*
 * Drives the withdrawal window TfrmSangria, the supply window TfrmAbastecimento and the cheque
 * picker TfrmBuscaCheque55 offscreen against one shared database fixture. Before each test, init
 * refills the shop and lets every employee take part in withdrawals and supplies. It also turns on
 * till printing on the receipt printer, gives all users a profile that may cancel supplies but not
 * withdrawals, and resets the session to user ANA on till 5. Receipt-printer output is read back
 * from ImpressaoDouble, and page reports are gathered into impressos by the viewer set in init.
 * PromptsDouble scripts each answer and records the question texts.
 */
#include "Campos.h"
#include "LojaCaixa.h"
#include "Login.h"
#include "PasswordHash.h"
#include "Modal.h"
#include "PageReport.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAbastecimento.h"
#include "UBuscaCheque55.h"
#include "ImpressaoDouble.h"
#include "USangria.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The withdrawal and supply windows, offscreen.
class TestJanelaSangria : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chequeWithdrawal();
    void supplyGivenUp();
    void leftWithTheAmountEmpty();
    void listedDeleteAndReprint();
    void firstDayOfANewShop();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // Cleared in every init and filled by the viewer installed there, so it only ever holds the
    // current test's page reports.
    QList<PageReport> impressos;
};

void TestJanelaSangria::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestJanelaSangria::init()
{
    loja.preenche();
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET ativo = 'S', sangria = 'S', abastecimento = 'S'"));
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET ImpCaixaTermica = 'S'"));
    // CancelaSangria 'N' is what makes the delete in listedDeleteAndReprint refuse with the
    // permission message.
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"CancelaSangria", "N"}, {"CancelaAbastecimento", "S"}});
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = 1"));
    // Reset to a default session first, so nothing left by firstDayOfANewShop's ADMIN login
    // carries into the next test.
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodCaixaUsuario = QStringLiteral("5");
    impressos.clear();
    ImpressaoDouble::registra();
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaSangria::cleanup()
{
    setVisualizadorRelatorio({});
}

void TestJanelaSangria::chequeWithdrawal()
{
    // Inserts a cheque receivable for the given customer and returns its key, which is later typed
    // into the code field.
    const auto cheque = [this](const char *numero, double valor, int cliente) {
        return loja.receber({{"moeda", LojaCaixa::Cheque},
                             {"moedaorig", "2"},
                             {"numcheque", numero},
                             {"codcli", cliente},
                             {"vlliq", valor}});
    };
    cheque("5001", 120.40, LojaCaixa::Maria);
    const qint64 c2 = cheque("5002", 79.65, LojaCaixa::Jose);
    PromptsDouble p;
    TfrmSangria w;
    w.show();
    // Opening the window already inserts one withdrawal row; that opened entry is what a later
    // save fills in or a give-up removes.
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1);
    QCOMPARE(w.DBLookupComboBox1->count(), 4);
    // In cheque mode the amount cannot be typed; it is summed from the tagged cheques.
    w.chkCheque->click();
    QVERIFY(!w.edtValor->isEnabled());
    // "0" opens the picker; the cheque chosen there is tagged.
    noModal<TfrmBuscaCheque55>(this, [](TfrmBuscaCheque55 *b) {
        QCOMPARE(b->lista->rowCount(), 2);
        fotografa(*b, QStringLiteral("TfrmBuscaCheque55"));
        QTest::keyClicks(b->edtFiltro, QStringLiteral("MAR"));
        QCOMPARE(b->lista->rowCount(), 1);
        b->RadioGroup1->button(1)->click();
        QCOMPARE(b->lblFiltro->text(), QStringLiteral("Digite o Número do Cheque desejado:"));
        b->edtFiltro->setText(QStringLiteral("5001"));
        QCOMPARE(b->lista->rowCount(), 1);
        b->DBGrid1DblClick();
    });
    // The exit handler runs the picker answered above and tags cheque 5001, yet the amount stays
    // 0,00 until a code is typed.
    w.edtCodRecExit();
    QCOMPARE(w.qryCheque->rowCount(), 1);
    QCOMPARE(w.edtValor->text(), QStringLiteral("0,00")); // the picker leaves the amount
    // Typing the second cheque's key tags it directly, and the amount becomes 120.40 + 79.65 =
    // 200.05, that is 20005 cents.
    w.edtCodRec->setText(QString::number(c2));
    w.edtCodRecExit();
    QCOMPARE(w.qryCheque->rowCount(), 2);
    QCOMPARE(w.edtValor->valor(), Money::fromCents(20005));
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText(QStringLiteral("CARLOS")));
    w.DBLookupComboBox2->setCurrentIndex(w.DBLookupComboBox2->findText(QStringLiteral("CAIXA UM")));
    QTest::keyClicks(w.DBEdit2, QStringLiteral("cheques ao banco"));
    QCOMPARE(w.DBEdit2->text(), QStringLiteral("CHEQUES AO BANCO"));
    fotografa(w, QStringLiteral("TfrmSangria"));

    // Escape asks to save and then asks about the receipt printer; both Yes answers produce one
    // slip in font 7 on a 48-column layout, plus one page report.
    p.answer({Prompts::Answer::Yes, Prompts::Answer::Yes});
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja salvar esta sangria?"), QStringLiteral("Imprimir na impressora térmica")}));
    QCOMPARE(ImpressaoDouble::impressos().size(), 1);
    QVERIFY(ImpressaoDouble::impressos().first().texto.contains(QStringLiteral("VALOR......: 200,05")));
    QCOMPARE(ImpressaoDouble::impressos().first().fonte, 7);
    QCOMPARE(layoutImpressao().LarguraCupom, 48);
    QCOMPARE(impressos.size(), 1);
    QCOMPARE(impressos.first().setup().title, QStringLiteral("Impressão de Sangria"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Valor FROM cadsangria")).toDouble(), 200.05);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Historico FROM cadsangria")).toString(), QStringLiteral("CHEQUES AO BANCO"));
    // Both cheques are marked with the withdrawal, and a single movement of type 'S' is written.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 2);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("Tipo = 'S'")), 1);
    QVERIFY(!w.isVisible());
}

void TestJanelaSangria::supplyGivenUp()
{
    PromptsDouble p;
    TfrmAbastecimento w;
    w.show();
    w.DBEdit1->setText(QStringLiteral("50"));
    QTest::keyClicks(w.DBEdit2, QStringLiteral("troco"));
    // An amount without the till employee keeps the window open.
    w.btnSair->click();
    QCOMPARE(p.lastText(), QStringLiteral("Não foi informado o Funcionário do Caixa a quem foi dado o abastecimento"));
    QVERIFY(w.isVisible());
    // The popup is opened and closed so that the employee list is loaded before an index is
    // chosen.
    w.DBLookupComboBox1->showPopup(); // the list is read when it is opened
    w.DBLookupComboBox1->hidePopup();
    w.DBLookupComboBox1->setCurrentIndex(0);
    w.DBLookupComboBox2->carrega();
    w.DBLookupComboBox2->setCurrentIndex(1);
    fotografa(w, QStringLiteral("TfrmAbastecimento"));
    // No to saving discards the supply, so no supply row, no movement and no report remain.
    p.answer(Prompts::Answer::No);
    w.btnSair->click();
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    QVERIFY(impressos.isEmpty());
}

// Clearing the amount never traps the user: the save question comes first, and the amount is read
// only for a save.
void TestJanelaSangria::leftWithTheAmountEmpty()
{
    // Ctrl+A then Backspace empties the field the way a user would, and the check confirms that no
    // text is left.
    const auto limpaValor = [](CampoValor *campo) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QVERIFY(campo->text().isEmpty());
    };
    {
        PromptsDouble p;
        TfrmSangria w;
        w.show();
        QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1);
        limpaValor(w.edtValor);
        // Yes with no amount refuses with the field's name and stays; No then gives the entry up.
        p.answer(Prompts::Answer::Yes);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja salvar esta sangria?"),
                                         QStringLiteral("Informe o campo \"VALOR\".")}));
        QVERIFY(w.isVisible());
        QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1);
        // No on the next Escape closes without reading the amount, and removes the opened row.
        p.answer(Prompts::Answer::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(p.lastText(), QStringLiteral("Deseja salvar esta sangria?"));
        QVERIFY(!w.isVisible());
    }
    {
        PromptsDouble p;
        TfrmAbastecimento w;
        w.show();
        limpaValor(w.DBEdit1);
        p.answer(Prompts::Answer::No);
        w.btnSair->click();
        // For the supply window, No ends it at the save question alone.
        QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja salvar este abastecimento?")}));
        QVERIFY(!w.isVisible());
    }
    // Neither window leaves a row, a movement or a report behind.
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    QVERIFY(impressos.isEmpty());
}

void TestJanelaSangria::listedDeleteAndReprint()
{
    // A stored withdrawal of 20.0 with its movement, so the list has an entry to refuse to delete
    // and to reprint.
    fx->insert(QStringLiteral("cadsangria"), {{"CodFuncCaixa", LojaCaixa::FuncCaixa1}, {"CodFuncDest", LojaCaixa::Carlos},
                                              {"codfilial", 1}, {"Valor", 20.0}, {"Historico", "VALE"}});
    fx->insert(QStringLiteral("cadmovimento"), {{"CodSangria", 1}, {"VlLiquido", 20.0}});
    PromptsDouble p;
    TfrmSangria w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    QCOMPARE(w.qryLista->rowCount(), 1); // read before the entry is posted
    w.DBGrid1->setCurrentIndex(w.qryLista->index(0, 0));
    // The profile forbids cancelling withdrawals, so the delete is refused and both rows, the
    // stored one and the opened one, remain.
    w.ExcluirLancamentoClick();
    QCOMPARE(p.lastText(), QStringLiteral("Seu usuário não tem permissão para excluir esse tipo de lançamento"));
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 2);
    QCOMPARE(w.qryLista->rowCount(), 2); // read again: the opened entry is listed now
    w.DBGrid1->setCurrentIndex(w.qryLista->index(0, 0));
    // With No answered, the reprint still yields one page report whose last line names the
    // receiver, CARLOS.
    p.answer(Prompts::Answer::No);
    w.ImprimirReciboClick();
    QCOMPARE(impressos.size(), 1);
    QVERIFY(impressos.first().texts().size() > 5);
    QCOMPARE(impressos.first().texts().last().text, QStringLiteral("RECEBEDOR: CARLOS"));
    // No on leaving gives up the opened entry and leaves only the stored withdrawal.
    p.answer(Prompts::Answer::No);
    w.btnSair->click();
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1); // the opened entry was given up
}

// A new shop, as its set-up leaves it, records a withdrawal and a supply on its first day: ADMIN's
// employee is offered as the giver and the taker of both.
void TestJanelaSangria::firstDayOfANewShop()
{
    // The database is wiped and seeded as a new shop, with ADMIN's password stored as a hash of
    // "Ab1", and the user then logs in through the normal login.
    fx->clear();
    fx->seed(PasswordHash::make(QStringLiteral("Ab1")));
    sessao() = Sessao();
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("ADMIN"), QStringLiteral("Ab1")), ResultadoLogin::Ok);
    // Loads the employee list, then types "ADM" to pick ADMINISTRADOR, the only employee a new
    // shop has.
    const auto escolhe = [](ComboFuncionarios *combo) {
        combo->showPopup(); // the list is read when it is opened
        combo->hidePopup();
        QTest::keyClicks(combo, QStringLiteral("ADM"));
        QCOMPARE(combo->currentText(), QStringLiteral("ADMINISTRADOR"));
    };
    // Select-all first, so the typed value replaces whatever the field already shows.
    const auto digitaValor = [](CampoValor *campo, const QString &valor) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, valor);
    };
    {
        PromptsDouble p;
        TfrmSangria w;
        w.show();
        escolhe(w.DBLookupComboBox1);
        digitaValor(w.edtValor, QStringLiteral("35,40"));
        QTest::keyClicks(w.DBEdit2, QStringLiteral("troco para o banco"));
        escolhe(w.DBLookupComboBox2);
        // Escape with Yes saves after a single question, since this set-up asks nothing about the
        // receipt printer.
        p.answer(Prompts::Answer::Yes);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja salvar esta sangria?")}));
        QVERIFY(!w.isVisible());
    }
    {
        PromptsDouble p;
        TfrmAbastecimento w;
        w.show();
        escolhe(w.DBLookupComboBox1);
        digitaValor(w.DBEdit1, QStringLiteral("50,00"));
        QTest::keyClicks(w.DBEdit2, QStringLiteral("moedas"));
        escolhe(w.DBLookupComboBox2);
        p.answer(Prompts::Answer::Yes);
        w.btnSair->click();
        QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja salvar este abastecimento?")}));
        QVERIFY(!w.isVisible());
    }
    // Both the giver and the taker are employee 1, and the history is stored in upper case.
    const auto sangria = fx->db().row(QStringLiteral("SELECT Valor, Historico, CodFuncDest, CodFuncCaixa FROM cadsangria"));
    QVERIFY(sangria);
    QCOMPARE(sangria->number(QStringLiteral("Valor")), 35.40);
    QCOMPARE(sangria->text(QStringLiteral("Historico")), QStringLiteral("TROCO PARA O BANCO"));
    QCOMPARE(sangria->integer(QStringLiteral("CodFuncDest")), 1);
    QCOMPARE(sangria->integer(QStringLiteral("CodFuncCaixa")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento"), QStringLiteral("Valor = 50 AND CodFuncCaixa = 1 AND CodFuncOrigem = 1")), 1);
    // Two movements, one for the withdrawal and one for the supply.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 2);
}

TALISCAR_TEST(TestJanelaSangria)
#include "tst_janelasangria.moc"
