/*
 * Runs the cashier window (TfrmFaturamento) offscreen against a fixture store that init rebuilds
 * before each test. The store holds four orders, two pending totals, two receipts and a cash
 * withdrawal. Opening the window opens the till: the session's CaixaAberto becomes "S" and
 * contexto().caixa holds the till state. The till state includes the current order and pending
 * row, the totals, the user filter and the points balance. Every test checks what the operator
 * sees in labels, grids and prompts. The tests also check that every way of closing the window or
 * failing to open it puts the till back to "N" and clears the context. PromptsDouble captures
 * message boxes and answers them in the order queued.
 */
#include "Espera.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "RegistroVendas.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UFaturamento.h"
#include "UStatusPedido.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The cashier window, offscreen.
class TestJanelaCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void openSearchStatusAndLeave();
    void everyWayOutClosesTheTill();
    void aFailedOpeningLeavesNoTill();
    void theMinuteRebuildKeepsTheRow();
    void pointsBeforeThePlan();
    void earlierTillStopsTheTillDialogs();
    void positionByUser();
    void tenderNamesWhole();

private:
    static qint64 pedidoAtual(const TfrmFaturamento &w);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestJanelaCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // The window reads the global database set here and the window classes registered on the next
    // line, so both must be in place before any TfrmFaturamento is created.
    setBancoDados(&fx->db());
    registraJanelasVendas();
}

void TestJanelaCaixa::init()
{
    loja.preenche();
    LojaCaixa::entraNoCaixa();
    // Orders are dated one to four days back. The list shows 101 first and 103 second, which
    // theMinuteRebuildKeepsTheRow relies on.
    loja.pedido(101, {{"dtpedido", loja.hoje.addDays(-1)}});
    // Order 102 is a quote (tipopedido "O"), so the default order list has three rows, not four.
    loja.pedido(102, {{"dtpedido", loja.hoje.addDays(-2)}, {"codcli", LojaCaixa::Jose}, {"tipopedido", "O"}});
    loja.pedido(103, {{"dtpedido", loja.hoje.addDays(-3)},
                      {"codcli", LojaCaixa::Consumidor},
                      {"cliente", "PEDRO ALVES"},
                      {"bloqueado", "S"}});
    loja.pedido(104, {{"dtpedido", loja.hoje.addDays(-4)}, {"tipopedido", "B"}, {"codcli", LojaCaixa::AnaMaria}});
    // Two pending totals: 120,50 plus 80,00 gives the 200,50 on the pending tab. Order 202 is paid
    // with the border tender, which the till reports as moedaBordero.
    loja.pendente(201, 120.5);
    loja.pendente(202, 80, {{"codcli", LojaCaixa::Jose}, {"codfunc", 0}}, {{"moeda", LojaCaixa::Bordero}});
    // Two receipts, 50,00 and 35,00, add up to the 85,00 invoiced; they are the two rows of the
    // values tab.
    loja.receber({{"vlliq", 50.0}});
    loja.receber({{"vlliq", 35.0},
                  {"moeda", LojaCaixa::Visa},
                  {"moedaorig", "3"},
                  {"Acerto", "S"},
                  {"codcli", LojaCaixa::Jose}});
    fx->insert(QStringLiteral("cadsangria"),
               {{"CodFuncCaixa", LojaCaixa::FuncCaixa1}, {"codfilial", 1}, {"Valor", 20.0}});
}

// Ignores the window passed in and reads the till's current order from the shared context; it
// returns 0 when no row is current.
qint64 TestJanelaCaixa::pedidoAtual(const TfrmFaturamento &)
{
    const auto &p = contexto().caixa->pedidoAtual;
    return p ? p->integer(QStringLiteral("numped")) : 0;
}

void TestJanelaCaixa::openSearchStatusAndLeave()
{
    PromptsDouble p;
    {
        TfrmFaturamento w;
        w.show();
        QCOMPARE(sessao().CaixaAberto, QStringLiteral("S"));
        QVERIFY(contexto().caixa);
        QCOMPARE(w.qryProcuraPedido->rowCount(), 3); // the quote is not listed
        QCOMPARE(w.DBText4->text(), QStringLiteral("300,00"));
        QCOMPARE(pedidoAtual(w), 101);
        QVERIFY(!w.btnGeraFaturamento->isVisible());
        QVERIFY(w.btnEncerrar->isEnabled()); // ANA may close the till
        QVERIFY(!w.CheckBox4->isVisible());
        fotografa(w, QStringLiteral("TfrmFaturamento_Pedidos"));

        // Typed letters are turned to upper case in the field, and the list narrows to the order
        // whose customer name matches.
        QTest::keyClicks(w.edtCliente, QStringLiteral("pedro"));
        QCOMPARE(w.edtCliente->text(), QStringLiteral("PEDRO"));
        QCOMPARE(w.qryProcuraPedido->rowCount(), 1);
        QCOMPARE(pedidoAtual(w), 103);
        // Button 1 switches the search to order number; the list stays empty until a number is
        // typed. Then "10" matches the three listed orders 101, 103 and 104.
        w.RadioGroup1->button(1)->click();
        QCOMPARE(w.Label26->text(), QStringLiteral("Digite o Número do Pedido do Cliente Desejado:"));
        QCOMPARE(w.qryProcuraPedido->rowCount(), 0);
        w.edtCliente->setText(QStringLiteral("10"));
        QCOMPARE(w.qryProcuraPedido->rowCount(), 3);
        // "Somente Pedidos Externos" leaves the list as it was.
        w.RadioGroup1->button(3)->click();
        QCOMPARE(w.qryProcuraPedido->rowCount(), 3);
        QCOMPARE(w.Label26->text(), QStringLiteral("Digite o Número do Pedido do Cliente Desejado:"));

        bool status = false;
        // Captures the status dialog that F5 opens, so the test can check that it opened without
        // blocking on its modal loop.
        noModal<TfrmStatusPedido>(this, [&status](TfrmStatusPedido *) { status = true; });
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(status);

        w.PageControl1->setCurrentWidget(w.TabSheet3);
        QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 2);
        QCOMPARE(w.LabelQtde->text(), QStringLiteral("02"));
        QCOMPARE(w.LabelValorTot->text(), QStringLiteral("200,50"));
        QVERIFY(contexto().caixa->moedaBordero == std::optional<qint64>(LojaCaixa::Bordero));
        QCOMPARE(contexto().caixa->TotalPendentes, Money::fromCents(20050));
        QTest::keyClicks(w.edtNome, QStringLiteral("JOSE"));
        QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 1);
        QCOMPARE(w.LabelValorTot->text(), QStringLiteral("80,00"));
        w.edtNome->clear();
        w.CheckBox3->click();
        // Typing the 14 digits into the masked field with CheckBox3 on gives the formatted CNPJ
        // that the till keeps for the receipt.
        QTest::keyClicks(w.MaskEdit1, QStringLiteral("11222333000181"));
        QCOMPARE(contexto().caixa->DocumentoCupom, QStringLiteral("11.222.333/0001-81"));
        fotografa(w, QStringLiteral("TfrmFaturamento_Pendentes"));

        w.PageControl1->setCurrentWidget(w.TabSheet4);
        QCOMPARE(w.qryValoresAnaliticos->rowCount(), 2);
        QCOMPARE(w.qryValoresRecebidosSintetico->rowCount(), 2);
        QCOMPARE(w.lblFaturamento->text(), QStringLiteral("85,00"));
        QCOMPARE(w.lblSangria->text(), QStringLiteral("20,00"));
        QCOMPARE(contexto().caixa->TotalFaturamentoCaixa, Money::fromCents(8500));
        fotografa(w, QStringLiteral("TfrmFaturamento_Valores"));

        // Escape closes the window and the till along with it. The context still exists until w is
        // destroyed at the end of this scope.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(sessao().CaixaAberto, QStringLiteral("N"));
    }
    QVERIFY(!contexto().caixa);
    // No message box came up anywhere in the whole run.
    QCOMPARE(p.texts(), QStringList());
}

void TestJanelaCaixa::everyWayOutClosesTheTill()
{
    PromptsDouble p;
    // Each pass opens a new window, so each way of leaving starts from an open till.
    for (int jeito = 0; jeito < 3; ++jeito) {
        auto w = std::make_unique<TfrmFaturamento>();
        w->show();
        QCOMPARE(sessao().CaixaAberto, QStringLiteral("S"));
        if (jeito == 0)
            w->btnSair->click();
        else if (jeito == 1)
            w->close(); // the frame's close button
        else
            w.reset(); // freed while open
        // Destroying the window while it is still open must close the till just as the button and
        // close() do.
        QCOMPARE(sessao().CaixaAberto, QStringLiteral("N"));
    }
    QVERIFY(!contexto().caixa);
}

void TestJanelaCaixa::aFailedOpeningLeavesNoTill()
{
    // The opening's data fix fails: the error comes out, and no till stays open behind it.
    InjetorFalhas falha(fx->db());
    // Any write to "pedido" fails, so the data fix that runs while the window is being built
    // throws out of its constructor.
    falha.falhaAoGravar(QStringLiteral("pedido"));
    QVERIFY_THROWS_EXCEPTION(DbError, TfrmFaturamento w);
    QVERIFY(falha.disparou());
    // The throw must not leave the session or the context showing a till that is open.
    QCOMPARE(sessao().CaixaAberto, QStringLiteral("N"));
    QVERIFY(!contexto().caixa);
}

void TestJanelaCaixa::theMinuteRebuildKeepsTheRow()
{
    PromptsDouble p;
    TfrmFaturamento w;
    w.show();
    // Row 1 is order 103, since 101 is above it in the list.
    w.DBGrid1->setCurrentIndex(w.qryProcuraPedido->index(1, 0));
    QCOMPARE(pedidoAtual(w), 103);
    // Another station invoices the order above it: the operator's row stays the current one.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE WHERE numped = 101"));
    // Runs the periodic list rebuild directly. 101 drops out, 103 moves up to row 0, and the
    // selection follows the order, not the row number.
    w.Timer2Timer();
    QCOMPARE(w.qryProcuraPedido->rowCount(), 2);
    QCOMPARE(pedidoAtual(w), 103);
    QCOMPARE(w.qryProcuraPedido->valor(w.DBGrid1->currentIndex().row(), QStringLiteral("numped")).toInt(), 103);
    // Another station invoices the operator's order: no row is current, and Enter invoices nothing.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE WHERE numped = 103"));
    w.Timer2Timer();
    QCOMPARE(w.qryProcuraPedido->rowCount(), 1);
    // When the current order leaves the list, no row is selected and the till has no current
    // order.
    QVERIFY(!w.DBGrid1->currentIndex().isValid());
    QCOMPARE(pedidoAtual(w), 0);
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Selecione na lista o pedido a faturar.")});
    // Enter with nothing selected only asks for a selection; 104, the one row left, is still not
    // invoiced.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("dtfatura IS NULL AND numped = 104")), 1);
}

void TestJanelaCaixa::pointsBeforeThePlan()
{
    PromptsDouble p;
    // Points rows for the customer of pending order 201; the window then offers to use them before
    // opening the payment plan.
    for (double pontos : {100.0, 50.0})
        fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::Maria}, {"valor", pontos}});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    // Maria's pending total (201) is second by name; her balance is 15,00.
    w.DBGrid2->setCurrentIndex(w.qryContasAReceberPendentes->index(1, 0));
    QCOMPARE(contexto().caixa->pendenteAtual->integer(QStringLiteral("numped")), 201);
    const QString pergunta = QStringLiteral("Deseja aproveitar os pontos desse cliente?");
    // Answering No shows only the question and opens nothing. The balance is still loaded into the
    // till state.
    p.answer(Prompts::Answer::No);
    w.DBGrid2DblClick();
    QCOMPARE(p.texts(), QStringList{pergunta});
    QCOMPARE(contexto().caixa->saldoPontos->SaldoDisponivel, Money::fromCents(1500));
    p.answer(Prompts::Answer::Yes);
    // Enter on the grid repeats the double-click path. With Yes, the points window opens, and it
    // shows here as the "Em desenvolvimento" message.
    QTest::keyClick(w.DBGrid2, Qt::Key_Return);
    QCOMPARE(p.texts(), QStringList({pergunta, pergunta, QStringLiteral("Em desenvolvimento")})); // the points window
    // Jose has no points: the plan of his order opens at once.
    p.clear();
    w.DBGrid2->setCurrentIndex(w.qryContasAReceberPendentes->index(0, 0));
    w.DBGrid2DblClick();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Em desenvolvimento")}); // the plan window
    QCOMPARE(contexto().caixa->pedido->integer(QStringLiteral("numped")), 202);
    // The "Acerto de Contas" positions the pending row and its customer and shows the position.
    w.btnAcertoClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
    QCOMPARE(w.acertoContasReceber()->integer(QStringLiteral("numped")), 202);
    QCOMPARE(w.acertoCliente()->text(QStringLiteral("cliente")), QStringLiteral("JOSE SOUZA"));
}

void TestJanelaCaixa::earlierTillStopsTheTillDialogs()
{
    PromptsDouble p;
    // With FaturaPedidoCxAberto = 'N', a till left open on an earlier day blocks the till dialogs.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET FaturaPedidoCxAberto = 'N'"));
    TfrmFaturamento w;
    w.show();
    // No receipt from an earlier day exists yet, so the withdrawal window opens normally.
    w.AdvGlowButton4->click();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Em desenvolvimento")}); // the withdrawal window
    p.clear();
    // The earlier-day receipt is added after the window is shown. The three actions below must
    // check for it when they are clicked, not when the window opened.
    loja.receber({{"dtfaturamento", loja.hoje.addDays(-1)}, {"vlliq", 5.0}});
    w.AdvGlowButton3->click();
    w.LanarSangria1Click();
    w.ParcelarPedido1Click();
    const QString aberto =
        QStringLiteral("O caixa do dia anterior ainda está aberto. Feche-o primeiro antes de prosseguir");
    QCOMPARE(p.texts(), QStringList({aberto, aberto, aberto}));
}

void TestJanelaCaixa::positionByUser()
{
    PromptsDouble p;
    // A receipt by another user: the unfiltered total becomes 85,00 + 7,00 = 92,00.
    loja.receber({{"vlliq", 7.0}, {"codusur", LojaCaixa::Caixa2}});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    QCOMPARE(w.lblFaturamento->text(), QStringLiteral("92,00"));
    QVERIFY(!w.DBLookupComboBox1->isEnabled());
    w.CheckBox1->click();
    QVERIFY(w.DBLookupComboBox1->isEnabled());
    QCOMPARE(w.DBLookupComboBox1->count(), 2);
    QCOMPARE(w.lblFaturamento->text(), QStringLiteral("85,00")); // ANA, the first
    QCOMPARE(w.lblSangria->text(), QStringLiteral("20,00"));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to trigger the
    // refilter that a user's pick would cause.
    w.DBLookupComboBox1->setCurrentIndex(1);
    emit w.DBLookupComboBox1->activated(1);
    QCOMPARE(w.lblFaturamento->text(), QStringLiteral("7,00"));
    // The withdrawal was made by the first user only, so filtering to the second shows none.
    QCOMPARE(w.lblSangria->text(), QStringLiteral("0,00"));
    QCOMPARE(contexto().caixa->filtroUsuario->nomeusur, QStringLiteral("BIA"));
    w.CheckBox1->click();
    QCOMPARE(w.lblFaturamento->text(), QStringLiteral("92,00"));
    QVERIFY(!contexto().caixa->filtroUsuario);
}

// Tenders that share their first words stay told apart in the till position.
void TestJanelaCaixa::tenderNamesWhole()
{
    // Both tender names begin with the same three words, so only the end of each name tells them
    // apart.
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'CARTAO DE CREDITO VISA' WHERE codmoeda = ?"),
                     {LojaCaixa::Visa});
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'CARTAO DE CREDITO MASTERCARD' WHERE codmoeda = ?"),
                     {LojaCaixa::Pix});
    loja.receber({{"vlliq", 12.0},
                  {"moeda", LojaCaixa::Pix},
                  {"moedaorig", QString::number(LojaCaixa::Pix)},
                  {"codcli", LojaCaixa::AnaOHara}});
    PromptsDouble p;
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    // Column widths settle only once the window is exposed, so the checks that follow wait for
    // that first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.qryValoresAnaliticos->rowCount(), 3);
    fotografa(w, QStringLiteral("TfrmFaturamento_Valores_moedas"));
    for (const auto &[grade, coluna] : {std::pair{w.DBGrid4, 2}, std::pair{w.DBGrid3, 0}}) {
        // Waits up to EsperaTravada for the grid to stop needing a horizontal scroll. Then the
        // longer name must fit whole in its column: column 2 of DBGrid4 and column 0 of DBGrid3.
        QTRY_COMPARE_WITH_TIMEOUT(grade->horizontalScrollBar()->maximum(), 0, EsperaTravada);
        QVERIFY2(cabeNaColuna(*grade, coluna, QStringLiteral("CARTAO DE CREDITO MASTERCARD")),
                 qPrintable(grade->objectName()));
    }
}

TALISCAR_TEST(TestJanelaCaixa)
#include "tst_janelacaixa.moc"
