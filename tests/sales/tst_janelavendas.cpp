/*
 * Qt Test cases that drive the counter-sale window (TfrmVendas) and the employee-sale window
 * (TfrmVendaFunc) through real key presses and focus changes. Each case then checks the labels,
 * the grids and the database rows that the windows write. A DbFixture is created once and wiped
 * before every case. The session and the reference rows (parameters, customer, overdue receivable,
 * employee, product) are then reinserted. PromptsDouble takes the windows' message boxes, records
 * their texts and gives a preset answer, so no dialog blocks the test.
 */
#include "DbFixture.h"
#include "Espera.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UVendaFunc.h"
#include "UVendas.h"
#include "UVendasPesquisas.h"
#include "VendaFunc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The counter-sale window typed as the counter does, field by field.
class TestJanelaVendas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void saleTypedToItsTotals();
    void badFieldsAreRefusedWhereTyped();
    void employeeSaleTypedAndSettled();
    void anOrderInvoicedMeanwhileIsLetGo();

private:
    // Focus moves to the next widget so the field's leave handling runs, as it does when a cashier
    // tabs away.
    void digita(QLineEdit *campo, const QString &texto, QWidget *proximo);
    // Created once in initTestCase and handed to setBancoDados; init clears it, so every case
    // starts from the same rows.
    std::unique_ptr<DbFixture> fx;
};

void TestJanelaVendas::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestJanelaVendas::init()
{
    // Clears the rows and resets the session before each case so one case's order cannot change
    // another's totals.
    fx->clear();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodUsuarioLogado = QStringLiteral("3");
    // Set to "N" so the product's vlmenorpreco floor applies; badFieldsAreRefusedWhereTyped
    // depends on that refusal.
    fx->insert(QStringLiteral("cadparametos"), {{"permitevenderqqpreco", "N"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "Maria Souza"}, {"cidade", "RECIFE"}});
    // Due three days before today, so the open-items grid shows an atraso of 3 for the customer.
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40},
                                                 {"numped", 5},
                                                 {"parcela", "1"},
                                                 {"vlliq", 50},
                                                 {"dtvencimento", QDate::currentDate().addDays(-3)}});
    fx->insert(QStringLiteral("cadfunc"),
               {{"codfunc", 7}, {"nome", "ANA"}, {"recebecomissao", "S"}, {"comissaoespecial", 5}});
    // List price 12 and minimum price 10: 10,50 is accepted with a 12,5% discount and 9,99 is
    // refused.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10},
                                           {"descricao", "FILTRO DE OLEO"},
                                           {"revenda", "S"},
                                           {"punit", 12},
                                           {"pcusto", 6},
                                           {"vlmenorpreco", 10},
                                           {"qtestoque", 5}});
}

// Types into the field and leaves it for the next one, so its exit handling runs.
void TestJanelaVendas::digita(QLineEdit *campo, const QString &texto, QWidget *proximo)
{
    campo->setFocus();
    // Selecting all first makes the typed text replace what the field holds and not add to it.
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    proximo->setFocus();
}

void TestJanelaVendas::saleTypedToItsTotals()
{
    PromptsDouble p;
    TfrmVendas w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Finishing is off until a new order is opened.
    QVERIFY(!w.btnFinalizar->isEnabled());
    w.btnNovo->click();
    QVERIFY(w.numped() > 0);
    // Leaving is disabled while an order is open.
    QVERIFY(!w.btnSair->isEnabled());
    digita(w.edtCodCli, QStringLiteral("40"), w.DBGrid2);
    // The window shows the name in capitals.
    QCOMPARE(w.lblCliente->text(), QStringLiteral("MARIA SOUZA"));
    QCOMPARE(w.qryAbertos->rowCount(), 1);
    QCOMPARE(w.qryAbertos->valor(0, QStringLiteral("atraso")).toInt(), 3);
    fotografa(w, QStringLiteral("TfrmVendas_Detalhes"));

    // Moving to the items tab locks the customer already chosen.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    QVERIFY(!w.edtCodCli->isEnabled());
    // The same product is added twice, at 3 × 10,50 = 31,50 each time, using the two ways of
    // entering the attendant and the price.
    for (int vez = 0; vez < 2; ++vez) {
        digita(w.edtCodigo, QStringLiteral("10"), w.edtQt);
        QCOMPARE(w.lblItem->text(), QStringLiteral("FILTRO DE OLEO"));
        QCOMPARE(w.edtPr->text(), QStringLiteral("12,00"));
        digita(w.edtQt, QStringLiteral("3"), w.edtCodfunc);
        if (vez == 0) {
            digita(w.edtCodfunc, QStringLiteral("7"), w.edtPr);
        } else {
            // The second time the attendant comes from the search, typed by name.
            w.edtCodfunc->clear();
            w.lblAtendente->clear();
            // The handler is registered before the click so that it drives the search dialog that
            // btnFunc opens; filtering "AN" and double-clicking returns employee 7.
            noModal<TfrmPesquisaAtendente>(this, [](TfrmPesquisaAtendente *j) {
                QTest::keyClicks(j->edtFiltro, QStringLiteral("AN"));
                j->DBGrid1DblClick();
            });
            w.btnFunc->click();
            QCOMPARE(w.edtCodfunc->text(), QStringLiteral("7"));
            // The search dialog took the activation, so the window must get it back before more
            // typing.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        QCOMPARE(w.lblAtendente->text(), QStringLiteral("ANA"));
        if (vez == 0) {
            digita(w.edtPr, QStringLiteral("10,50"), w.edtCodigo);
        } else {
            // The numeric keypad's decimal key types the decimal comma.
            w.edtPr->setFocus();
            w.edtPr->selectAll();
            QTest::keyClicks(w.edtPr, QStringLiteral("10"));
            QTest::keyClick(w.edtPr, Qt::Key_Period, Qt::KeypadModifier);
            QTest::keyClicks(w.edtPr, QStringLiteral("50"));
            QCOMPARE(w.edtPr->text(), QStringLiteral("10,50"));
            w.edtCodigo->setFocus();
        }
        // (12,00 − 10,50) / 12,00 = 12,5% discount, worked out from the list price the product
        // lookup filled in.
        QCOMPARE(w.edtPerDesc->text(), QStringLiteral("12,5"));
        QVERIFY(w.btnIncluir->isEnabled());
        w.btnIncluir->click();
    }
    // No prompt was raised while the two lines were entered.
    QCOMPARE(p.texts(), QStringList());
    QCOMPARE(w.qryItens->rowCount(), 2);
    // Net 2 × 31,50 = 63,00; gross 2 × 3 × 12,00 = 72,00; discount 72,00 − 63,00 = 9,00.
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("R$ 63,00"));
    QCOMPARE(w.lblTotalBruto->text(), QStringLiteral("R$ 72,00"));
    QCOMPARE(w.lblDesconto->text(), QStringLiteral("R$ 9,00"));
    fotografa(w, QStringLiteral("TfrmVendas"));

    // One of the two equal rows goes.
    w.DBGrid1->setCurrentIndex(w.qryItens->index(1, 0));
    // The Yes answer is set before the call, so the delete confirmation is accepted at once.
    p.answer(Prompts::Answer::Yes);
    w.ExcluirItem1Click();
    QCOMPARE(w.qryItens->rowCount(), 1);
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("R$ 31,50"));
    // Removing a line also updates the stored order total right away, and not only the label.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido")).toDouble(), 31.5);

    p.answer(Prompts::Answer::Yes);
    w.btnFinalizar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Pedido gravado com sucesso."));
    QVERIFY(w.btnNovo->isEnabled());
    // A finished order stamps today as the customer's last visit.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT dtultvisita FROM cadcliente")).toDate(), QDate::currentDate());
}

void TestJanelaVendas::anOrderInvoicedMeanwhileIsLetGo()
{
    PromptsDouble p;
    TfrmVendas w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    digita(w.edtCodCli, QStringLiteral("40"), w.DBGrid2);
    // The cashier invoices the order while it is typed here: finishing is refused, the
    // customer's visit is not stamped, and the window is free for a new order.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE"));
    p.answer(Prompts::Answer::Yes);
    w.btnFinalizar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Este pedido já foi faturado/cancelado em outra estação."));
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT dtultvisita FROM cadcliente")).isNull());
    QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnFinalizar->isEnabled());
    // The window drops the order number, so it no longer refers to the invoiced order.
    QCOMPARE(w.numped(), 0);
}

void TestJanelaVendas::badFieldsAreRefusedWhereTyped()
{
    PromptsDouble p;
    TfrmVendas w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    // Leaving the customer field empty offers the customer search; nothing is chosen there.
    bool procurou = false;
    // The handler is registered before the tab change that opens the search; it closes the dialog
    // without choosing anyone.
    noModal<TfrmProcuraClientes>(this, [&](TfrmProcuraClientes *) { procurou = true; });
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    // Waits at most EsperaTravada for the search dialog to appear.
    QTRY_VERIFY_WITH_TIMEOUT(procurou, EsperaTravada);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    digita(w.edtCodigo, QStringLiteral("10"), w.edtQt);
    digita(w.edtQt, QStringLiteral("abc"), w.edtCodfunc);
    QCOMPARE(p.lastText(), QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"));
    // Focus stays in the rejected field so the cashier can type it again.
    QCOMPARE(QApplication::focusWidget(), w.edtQt);
    // 99999999999 × 12,00 used to become a line of a negative total; the quantity is refused
    // with what it takes, and a "-" typed is refused aloud (in the window's words) instead of
    // dropped.
    digita(w.edtQt, QStringLiteral("99999999999"), w.edtCodfunc);
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"Qtde\" aceita no máximo 999.999,9999."));
    QCOMPARE(QApplication::focusWidget(), w.edtQt);
    p.clear();
    w.edtQt->selectAll();
    // The over-limit text is still selected; the "-" keystroke is refused with a message and the
    // text stays unchanged.
    QTest::keyClicks(w.edtQt, QStringLiteral("-"));
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Por favor, digite um valor válido para a quantidade desejada")});
    QCOMPARE(w.edtQt->text(), QStringLiteral("99999999999"));
    digita(w.edtQt, QStringLiteral("1"), w.edtPr);
    // 9,99 is below the product's minimum of 10 while selling at any price is off, so the add
    // button stays disabled.
    digita(w.edtPr, QStringLiteral("9,99"), w.edtCodigo);
    QCOMPARE(p.lastText(),
             QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado."));
    QVERIFY(!w.btnIncluir->isEnabled());
    // An item before the customer is refused: back to the customer, nothing written.
    digita(w.edtPr, QStringLiteral("12"), w.edtCodigo);
    QVERIFY(w.btnIncluir->isEnabled());
    p.clear();
    w.btnIncluir->click();
    QCOMPARE(p.texts(), QStringList({"Informe o cliente do pedido antes de incluir itens."}));
    // The window goes back to the customer tab, and no item row is written.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);

    // Finishing without a customer is refused and the order stays open.
    p.answer(Prompts::Answer::Yes);
    w.btnFinalizar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe o cliente do pedido antes de encerrá-lo."));
    QVERIFY(w.btnFinalizar->isEnabled());
    QVERIFY(w.edtCodCli->isEnabled());

    // Closing while the order is open is ignored.
    w.close();
    QVERIFY(w.isVisible());
    p.answer(Prompts::Answer::Yes);
    // A confirmed cancel deletes the order row and turns leaving back on, so the next close hides
    // the window.
    w.btnCancel->click();
    QCOMPARE(fx->count(QStringLiteral("pedido")), 0);
    QVERIFY(w.btnSair->isEnabled());
    w.close();
    QVERIFY(!w.isVisible());
}

void TestJanelaVendas::employeeSaleTypedAndSettled()
{
    PromptsDouble p;
    TfrmVendaFunc w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    // The employee is typed first; after the first item that field is locked.
    digita(w.edtCodfunc, QStringLiteral("7"), w.edtCodigo);
    QCOMPARE(w.lblFuncionario->text(), QStringLiteral("ANA"));
    digita(w.edtCodigo, QStringLiteral("10"), w.edtQt);
    QCOMPARE(w.edtPr->text(), QStringLiteral("12,00"));
    digita(w.edtQt, QStringLiteral("2"), w.edtPr);
    digita(w.edtPr, QStringLiteral("11,5"), w.edtCodigo);
    // This window shows no discount percentage even though 11,5 is below the list price of 12.
    QCOMPARE(w.edtPerDesc->text(), QStringLiteral("0,00"));
    w.btnIncluir->click();
    QCOMPARE(p.texts(), QStringList());
    // 2 × 11,50 = 23,00.
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("R$ 23,00"));
    QVERIFY(!w.edtCodfunc->isEnabled());
    fotografa(w, QStringLiteral("TfrmVendaFunc"));
    // Mid-order the title bar (and Alt+F4) leave the window open: the order is finished first.
    w.close();
    QVERIFY(w.isVisible());
    p.answer(Prompts::Answer::Yes);
    w.btnFinalizar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Pedido gravado com sucesso."));
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT valor FROM vale WHERE codfunc = 7")).toDouble(), 23.0);
    // Stock went down from 5 by the 2 units sold.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod")).toDouble(), 3.0);

    // An order an earlier try finished (its answer lost): the repeat is refused and the window
    // lets the order go.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    digita(w.edtCodfunc, QStringLiteral("7"), w.edtCodigo);
    digita(w.edtCodigo, QStringLiteral("10"), w.edtQt);
    digita(w.edtQt, QStringLiteral("1"), w.edtPr);
    digita(w.edtPr, QStringLiteral("11,5"), w.edtCodigo);
    w.btnIncluir->click();
    // Finishes the order just opened directly in the database, behind the window's back.
    finalizaVendaFunc(fx->db(), fx->db().scalar(QStringLiteral("SELECT MAX(numped) FROM pedido")).toLongLong(),
                      {QStringLiteral("3"), QStringLiteral("ANA"), QString()});
    p.answer(Prompts::Answer::Yes);
    w.btnFinalizar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Este pedido já foi encerrado."));
    QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnFinalizar->isEnabled());
    // Two vouchers: the first order's and the one from the direct finish; the window's repeated
    // finish adds none.
    QCOMPARE(fx->count(QStringLiteral("vale")), 2);
}

TALISCAR_TEST(TestJanelaVendas)
#include "tst_janelavendas.moc"
