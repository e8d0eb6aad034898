/*
 * Drives the service order editor window and the dialogs it opens through their real widgets,
 * against a database fixture, and checks what is shown, which prompts appear and which rows are
 * written. initTestCase builds one DbFixture for the whole run and hands its connection to
 * setBancoDados. init runs before every test: it registers the print double, empties the fixture,
 * replaces the session and context singletons and seeds parameters, tenders, a technician,
 * customers and vehicle orders. Each test builds a PromptsDouble, which records message texts and
 * hands out queued answers, and its own window. Dialogs a call opens modally are answered by
 * noModal callbacks registered before that call.
 */
#include "Campos.h"
#include "DbFixture.h"
#include "Espera.h"
#include "Falhas.h"
#include "ImpressaoDouble.h"
#include "ItensOS.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UDescEspecial.h"
#include "UDialogosOS.h"
#include "ULiberacaoPreco.h"
#include "UOsParticular.h"
#include "UPrecoFormaPgto.h"
#include "UProcProdOS.h"
#include "UVeiculoOS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QInputDialog>
#include <QTest>

// The editor's window driven as the counter does.
class TestJanelaOS : public QObject {
    Q_OBJECT
private slots:
    // QTest runs initTestCase once, then calls init and cleanup around each slot below; each slot
    // ending in _data supplies the rows that the slot of the same name then runs once per row.
    void initTestCase();
    void init();
    void cleanup();
    void typingACustomerFillsCustomerAndVehicle();
    void severalVehiclesAreOfferedOnANewOrderOnly();
    void orderFromTheDesk();
    void phoneAndAppointment();
    void priceByTenderPick();
    void itemTypedInsertedChangedAndDeleted();
    void pastedNegativeQuantityIsRefused();
    void changedItemKeepsItsQuantityPlaces();
    void quickQuoteQuantityIsReadByTheRule();
    void priceBelowCostAsksForASupervisor();
    void discountSaveAndCancel();
    void stockOutNoteThenDeletion();
    void leavingAnOrderFromTheDesk();
    void serviceChangedAndASaveRefusedMidChange();
    void releaseWritesItsOwnCommission_data();
    void releaseWritesItsOwnCommission();
    void customerKeptOnceItemsArePriced();
    void mistypedPromisedDate();
    void anOrderInvoicedMeanwhileIsLetGo();
    void aRefusedItemChangeIsDropped_data();
    void aRefusedItemChangeIsDropped();
    void anItemDeleteAfterAnotherStationsChange_data();
    void anItemDeleteAfterAnotherStationsChange();

private:
    // A new order for customer 40 with product 10 (50,00, stock 10) typed in and Enter pressed.
    void produtoNaOrdemNova(TfrmOsParticular &w, PromptsDouble &p);
    // Created once in initTestCase and shared by every test; init clears it, so each test starts
    // from the same seeded rows.
    std::unique_ptr<DbFixture> fx;
};

void TestJanelaOS::initTestCase()
{
    // The fixture lives for the whole run, so the connection passed to setBancoDados stays valid
    // for every window the tests build.
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestJanelaOS::init()
{
    // Registered before each test and ahead of any window, so printing done by the editor reaches
    // the double whose impressos discountSaveAndCancel reads.
    ImpressaoDouble::registra();
    fx->clear();
    // Session and context are global; fresh values drop whatever an earlier test left, such as a
    // NumOSEdicao that would make the next window open an existing order.
    sessao() = Sessao();
    contexto() = Contexto();
    // User 7 matches the cadusuario row that anItemDeleteAfterAnotherStationsChange inserts, and
    // employee 12 matches the technician seeded below. Company "X" is set only so that
    // typingACustomerFillsCustomerAndVehicle can see the window replace it with "1".
    sessao().CodUsuarioLogado = QStringLiteral("7");
    sessao().CodFuncionario = QStringLiteral("12");
    sessao().CodEmpresaAtual = QStringLiteral("X");
    // The parameters row has to exist, because tests change it with UPDATE cadparametos, which
    // alters nothing when the table is empty.
    fx->insert(QStringLiteral("cadparametos"), {{"qtdediasentregaservico", 2}});
    fx->insert(QStringLiteral("paramgerais"), {{"UsaChassi", "N"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"cnpj", "11.222.333/0001-81"}});
    // Two tenders: code 1 is what TfrmPrecoFormaPgto(1) shows as DINHEIRO, and code 2 is what the
    // editor's tender box shows as CHEQUE for an order stored with CodMoeda 2.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "CHEQUE"}, {"tipo", "CH"}});
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 1}, {"Descricao", "A VISTA"}});
    // Technician 12 is the session's employee. After "Novo" the window shows this name, and saved
    // orders carry 12 as their technician.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS MECANICO"}, {"recebecomissao", "S"}});
    // Customer 1 is the one used for the desk order in orderFromTheDesk. Customer 40 carries the
    // address, town and phone that the loaded header shows, and its tipovenda shows as TAXISTA.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "CONSUMIDOR"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}, {"endereco", "RUA DAS FLORES, 10"},
                                              {"cidade", "CAMPINAS"}, {"uf", "SP"}, {"tel1", "(19)3333-4444"}, {"tipovenda", "T"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "JOSE LIMA"}});
    // Customer 40 has exactly one earlier order with a vehicle, so loading that customer fills
    // plate, make, model and year without asking.
    fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"placa", "ABC1234"}, {"Marca", "FIAT"}, {"modelo", "UNO"}, {"ano", 2015},
                                          {"tipoos", "S"}});
    // Customer 41 has two earlier orders with different plates, so loading that customer on a new
    // order opens the vehicle chooser with two rows.
    for (const char *placa : {"JOS0001", "JOS0002"})
        fx->insert(QStringLiteral("pedido"), {{"codcli", 41}, {"placa", placa}, {"Marca", "VW"}, {"tipoos", "S"}});
}

void TestJanelaOS::cleanup()
{
    // Reset again after each test, so nothing run between tests sees an order number that a test
    // set for opening from the desk.
    contexto() = Contexto();
}

void TestJanelaOS::typingACustomerFillsCustomerAndVehicle()
{
    // A receivable of customer 40 in tender 2, due nine days ago. Loading that customer gives the
    // arrears warning and one row in qryDebitosEmAtraso.
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"moeda", 2}, {"vlliq", 80}, {"numped", 3},
                                                 {"dtvencimento", QDate::currentDate().addDays(-9)}});
    PromptsDouble p;
    TfrmOsParticular w;
    // Building the window replaces the session's company "X" with the code "1" that it reads from
    // cadempresa.
    QCOMPARE(sessao().CodEmpresaAtual, QStringLiteral("1"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Before "Novo", saving and the customer code are locked, while "Novo" and the plate field are
    // open.
    QVERIFY(!w.btnSalvar->isEnabled() && !w.edtCodCli->isEnabled() && w.btnNovo->isEnabled() && w.edtPlaca->isEnabled());
    // Typing in a vehicle field with no order suggests nothing.
    QTest::keyClicks(w.edtPlaca, QStringLiteral("AB"));
    // With no order open, typing in the plate field fills no suggestion list.
    QVERIFY(w.ListBox1->isHidden());
    w.btnNovo->click();
    // "Novo" opens an order and locks "Sair", so the window cannot be left without saving or
    // cancelling.
    QVERIFY(w.os.aberta() && !w.btnSair->isEnabled() && w.btnSalvar->isEnabled() && w.edtCodCli->isEnabled());
    // A new order starts with the session's technician and the VENDA DIRETA label, because no
    // customer has been chosen yet.
    QCOMPARE(w.Nome->text(), QStringLiteral("CARLOS MECANICO"));
    QCOMPARE(w.lblCliente->text(), QStringLiteral("VENDA DIRETA"));
    // ESC does nothing while the order is open.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());

    w.edtCodCli->setFocus();
    w.edtCodCli->clear();
    QTest::keyClicks(w.edtCodCli, QStringLiteral("40"));
    // Prompts are cleared just before Enter, so the comparison below sees only what loading the
    // customer raised: the single arrears warning.
    p.clear();
    QTest::keyClick(w.edtCodCli, Qt::Key_Return);
    QCOMPARE(w.lblNomeCliente->text(), QStringLiteral("MARIA SOUZA"));
    QCOMPARE(w.lblCidade->text(), QStringLiteral("CAMPINAS"));
    QCOMPARE(w.lblCliente->text(), QStringLiteral("TAXISTA"));
    QCOMPARE(p.texts(), QStringList({"Este cliente pode estar em atraso."}));
    // The four vehicle fields are compared as one joined string: plate, make, model and year from
    // customer 40's earlier order.
    QCOMPARE(w.edtPlaca->text() + w.edtMarca->text() + w.edtModelo->text() + w.edtAno->text(), QStringLiteral("ABC1234FIATUNO2015"));
    QCOMPARE(w.os.valor("codcli").toLongLong(), 40);
    QCOMPARE(w.os.valor("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(w.qryDebitosEmAtraso->rowCount(), 1);
    // Loading a customer moves the tab control to index 1.
    QCOMPARE(w.PageControl1->currentIndex(), 1);

    // Suggestions while typing a make, chosen with Enter.
    w.edtMarca->setFocus();
    w.edtMarca->clear();
    // Of the seeded makes, only "VW" starts with "V", so the list holds one suggestion.
    QTest::keyClicks(w.edtMarca, QStringLiteral("V"));
    QVERIFY(w.ListBox1->isVisible());
    QCOMPARE(w.ListBox1->count(), 1);
    // Down moves into the list, and Enter on the list takes the suggestion into the order and
    // hides the list.
    QTest::keyClick(w.edtMarca, Qt::Key_Down);
    QTest::keyClick(w.ListBox1, Qt::Key_Return);
    QCOMPARE(w.os.valor("Marca").toString(), QStringLiteral("VW"));
    QVERIFY(w.ListBox1->isHidden());
    fotografa(w, QStringLiteral("TfrmOsParticular_novo"));
    // Nothing typed reached the database yet.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {w.os.NumOSAtual}).toInt(), 0);
}

void TestJanelaOS::severalVehiclesAreOfferedOnANewOrderOnly()
{
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    w.btnNovo->click();
    // The code is set with setText and the load is called directly, so the Enter handler is not
    // what opens the chooser here.
    w.edtCodCli->setText(QStringLiteral("41"));
    bool oferecido = false;
    // Registered before the call that opens the chooser modally. It checks both of customer 41's
    // vehicles and double-clicks the second one.
    noModal<TfrmLocalizarVeiculo>(this, [&](TfrmLocalizarVeiculo *escolha) {
        oferecido = true;
        QCOMPARE(escolha->lista->rowCount(), 2);
        QCOMPARE(escolha->lista->valor(1, "placa").toString(), QStringLiteral("JOS0002"));
        escolha->DBGrid1->setCurrentIndex(escolha->lista->index(1, 0));
        escolha->DBGrid1DblClick();
    });
    w.CarregaClienteEVeiculos();
    // Without this flag the test would also pass if the chooser never opened, because the callback
    // would simply never run.
    QVERIFY(oferecido);
    QCOMPARE(w.edtPlaca->text(), QStringLiteral("JOS0002"));

    // From the desk, the order keeps its vehicle.
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 41}, {"placa", "JOS0001"}, {"tipoos", "S"}});
    contexto().NumOSEdicao = n;
    TfrmOsParticular d;
    d.show();
    bool aberta = false;
    bool olhou = false;
    // Fires 200 ms after the window is shown. If any other modal window is active it is recorded
    // and closed so the test cannot hang; olhou marks that the check ran.
    QTimer::singleShot(200, &d, [&] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m != &d) {
            aberta = true;
            m->close();
        }
        olhou = true;
    });
    d.CarregaClienteEVeiculos();
    // Waits up to EsperaTravada for the timer, so the assertion below runs only after the modal
    // check was made.
    QTRY_VERIFY_WITH_TIMEOUT(olhou, EsperaTravada);
    QVERIFY(!aberta);
    QCOMPARE(d.edtPlaca->text(), QStringLiteral("JOS0001"));
}

void TestJanelaOS::orderFromTheDesk()
{
    // An order of the anonymous customer, with a deleted technician on one item.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}});
    // Stored with status "O" and a discount of 2; the window moves the status to "A" once it is
    // open.
    const qint64 n = fx->insert(QStringLiteral("pedido"),
                                {{"codcli", 1}, {"status", "O"}, {"TipoOS", "S"}, {"CodMoeda", 2}, {"CodForma", 1}, {"codfunc", 12},
                                 {"placa", "ABC1234"}, {"Marca", "FIAT"}, {"dtpedido", QDate(2026, 12, 1)}, {"tipoatendimento", "L"},
                                 {"vldesconto", 2}, {"obs1", "BARULHO NA SUSPENSAO"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 32}, {"ptabela", 40},
                                               {"vlliq", 32}, {"codfunc", 12}});
    // Technician 55 has no cadfunc row. The order must still load, showing both items.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 11}, {"qt", 1}, {"punit", 60}, {"ptabela", 60},
                                               {"vlliq", 60}, {"codfunc", 55}});
    contexto().NumOSEdicao = n;
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QCOMPARE(w.os.NumOSAtual, n);
    QCOMPARE(w.lblNumPed->text(), QString::number(n));
    QCOMPARE(w.lblNomeCliente->text(), QStringLiteral("CONSUMIDOR"));
    // Totals come from the two stored items: 32 + 60 = 92,00 gross, less the stored 2,00 discount
    // gives 90,00 net, and the service (revenda N) gives 60,00 for services.
    QCOMPARE(w.qryItensPedido->rowCount(), 2);
    QCOMPARE(w.qryItensPedido->valor(1, "descricao").toString(), QStringLiteral("TROCA DE OLEO"));
    QCOMPARE(w.lblTotalBruto->text(), QStringLiteral("92,00"));
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("90,00"));
    QCOMPARE(w.lblTotalServicos->text(), QStringLiteral("60,00"));
    QCOMPARE(w.LcCodPgto->currentText(), QStringLiteral("CHEQUE"));
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("CARLOS MECANICO"));
    QVERIFY(!w.btnNovo->isEnabled() && w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled() && !w.btnSair->isEnabled());
    QVERIFY(w.edtPercDesc->isEnabled());
    QCOMPARE(w.os.texto("status"), QStringLiteral("A"));
    fotografa(w, QStringLiteral("TfrmOsParticular"));
    // A close request is refused while the order is open, so the window stays visible.
    w.close();
    QVERIFY(w.isVisible());

    // Choosing a tender runs the credit check on the order.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaLimCred = 'S'"));
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET limcred = 50 WHERE codcli = 1"));
    w.LcCodPgto->setCurrentIndex(w.LcCodPgto->findData(2));
    w.LcCodPgtoCloseUp(w.LcCodPgto->currentIndex());
    QCOMPARE(p.lastText(), QStringLiteral("Cliente sem limite de crédito suficiente para esta operação"));
    QCOMPARE(w.os.valor("CodMoeda").toInt(), 2);
}

void TestJanelaOS::phoneAndAppointment()
{
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    w.btnNovo->click();
    // No customer: a message, no appointment window.
    w.AdvGlowButton1->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe o cliente da OS antes de agendar o próximo serviço."));
    w.edtCodCli->setText(QStringLiteral("40"));
    w.CarregaClienteEVeiculos();

    // The phone dialog receives the eleven digits, and the mask turns them into "(19)98888-7777".
    // The shown field and customer 40's tel1 in the database both get that text.
    noModal<TfrmAlteraTelefone>(this, [](TfrmAlteraTelefone *t) {
        // The landline shown does not fit the mobile mask: the field starts empty, masked.
        QCOMPARE(t->MaskEdit1->valor(), QString());
        t->MaskEdit1->setFocus();
        t->MaskEdit1->setCursorPosition(0);
        QTest::keyClicks(t->MaskEdit1, QStringLiteral("19988887777"));
        t->AdvGlowButton1->click();
    });
    w.alteraTelefone(1);
    QCOMPARE(w.DBText11->text(), QStringLiteral("(19)98888-7777"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT tel1 FROM cadcliente WHERE codcli = 40")).toString(),
             QStringLiteral("(19)98888-7777"));
    // Leaving the items for another tab and coming back locks the customer code.
    w.edtCodCli->setEnabled(true);
    w.PageControl1->setCurrentIndex(2);
    w.PageControl1->setCurrentIndex(1);
    QVERIFY(!w.edtCodCli->isEnabled());

    QString placa;
    // F5 is pressed twice in the appointment window, and one cadagenda row is expected afterwards.
    // The plate it was offered must be the loaded vehicle's.
    noModal<TfrmAgendaRapida>(this, [&placa](TfrmAgendaRapida *a) {
        // Saved before any check, so the window can be left whatever the checks find.
        placa = a->edtPlaca->text();
        a->memServico->setPlainText(QStringLiteral("REVISAO DOS FREIOS"));
        QTest::keyClick(a, Qt::Key_F5);
        QTest::keyClick(a, Qt::Key_F5);
        fotografa(*a, QStringLiteral("TfrmAgendaRapida"));
    });
    w.AdvGlowButton1->click();
    QCOMPARE(placa, QStringLiteral("ABC1234"));
    QCOMPARE(fx->count(QStringLiteral("cadagenda")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT servico FROM cadagenda")).toString(), QStringLiteral("REVISAO DOS FREIOS"));
}

void TestJanelaOS::priceByTenderPick()
{
    // A 10 % discount of type "D" in the discount table. Product 10's standard price of 12,50 less
    // 10 % is the 11,25 expected for the pick.
    fx->insert(QStringLiteral("caddesconto"), {{"tipo", "D"}, {"perdesc", 10}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"prpadrao", 12.5},
                                           {"punit", 14}, {"excluido", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE PASTILHA"}, {"revenda", "N"}, {"punit", 30},
                                           {"excluido", "N"}});
    PromptsDouble p;
    // Built for tender 1, so the label shows DINHEIRO and the list holds both products.
    TfrmPrecoFormaPgto w(1);
    w.show();
    QCOMPARE(w.lblmoeda->text(), QStringLiteral("DINHEIRO"));
    QCOMPARE(w.lista->rowCount(), 2);
    fotografa(w, QStringLiteral("TfrmPrecoFormaPgto"));
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    w.DBGrid1DblClick();
    QCOMPARE(w.escolhido(), 10);
    QCOMPARE(w.precoEscolhido()->toString(), QStringLiteral("11,25"));

    // Without a tender the label reads TODAS. A filter that matches nothing, followed by a
    // double-click, only gives a message and leaves no pick.
    TfrmPrecoFormaPgto vazia(std::nullopt);
    QCOMPARE(vazia.lblmoeda->text(), QStringLiteral("TODAS"));
    vazia.edtFiltro->setText(QStringLiteral("NADA DISSO"));
    vazia.DBGrid1DblClick();
    QCOMPARE(p.lastText(), QStringLiteral("Selecione um produto ou serviço para prosseguir"));
    QVERIFY(!vazia.escolhido());

    // The editor takes the pick with its price and locks price and discount.
    TfrmOsParticular editor;
    // The pick is dereferenced, so it relies on the earlier pick having succeeded. The editor
    // takes the code and price and locks price and discount so the tender price stays.
    editor.recebePrecoFormaPgto(*w.escolhido(), *w.precoEscolhido());
    QCOMPARE(editor.edtCodProd->text(), QStringLiteral("10"));
    QCOMPARE(editor.edtUNIT->valor().toString(), QStringLiteral("11,25"));
    QVERIFY(!editor.edtUNIT->isEnabled() && !editor.edtDesconto->isEnabled());
}

void TestJanelaOS::produtoNaOrdemNova(TfrmOsParticular &w, PromptsDouble &p)
{
    // With no discount table, the price may be edited and stock is checked. Product 10 costs 20
    // and sells at 50, with 10 in stock, so ordinary quantities pass both checks.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S', VerEstoque = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"pcusto", 20}, {"excluido", "N"}});
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("40"));
    // The customer is set and loaded directly, without the Enter path, and prompts are then
    // cleared, so callers see only what follows the product code.
    w.CarregaClienteEVeiculos();
    p.clear();
    w.edtCodProd->setFocus();
    w.edtCodProd->clear();
    QTest::keyClicks(w.edtCodProd, QStringLiteral("10"));
    // Enter on the code loads the product and moves focus to the quantity. The item is not yet
    // inserted.
    QTest::keyClick(w.edtCodProd, Qt::Key_Return);
}

void TestJanelaOS::itemTypedInsertedChangedAndDeleted()
{
    // Technician 12 is given commission type "P" before the items are entered.
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET tpcomissao = 'P' WHERE codfunc = 12"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}, {"punit", 80},
                                           {"excluido", "N"}});
    PromptsDouble p;
    TfrmOsParticular w;
    // The code typed and Enter: the product and its price; a discount gives the price.
    produtoNaOrdemNova(w, p);
    QCOMPARE(w.lblDescricao->text(), QStringLiteral("FILTRO DE OLEO"));
    QVERIFY(w.btnInserir->isEnabled());
    QVERIFY(w.edtQTDE->hasFocus());
    QTest::keyClicks(w.edtQTDE, QStringLiteral("3"));
    QCOMPARE(w.edtQTDE->text(), QStringLiteral("3"));
    w.edtDesconto->setFocus();
    w.edtDesconto->selectAll();
    // The discount is a percentage: 10 on 50,00 gives a unit price of 45,00, and 3 × 45,00 gives a
    // subtotal of 135,00.
    QTest::keyClicks(w.edtDesconto, QStringLiteral("10"));
    QCOMPARE(w.edtUNIT->valor().toString(), QStringLiteral("45,00"));
    QCOMPARE(w.edtSUBTOTAL->text(), QStringLiteral("135,00"));
    // A price typed gives the discount.
    w.edtUNIT->setFocus();
    w.edtUNIT->selectAll();
    // The reverse also works: 40,00 against 50,00 is a 20 % discount, and 3 × 40,00 is 120,00.
    QTest::keyClicks(w.edtUNIT, QStringLiteral("40"));
    QCOMPARE(w.edtDesconto->valor().toString(), QStringLiteral("20,00"));
    QCOMPARE(w.edtSUBTOTAL->text(), QStringLiteral("120,00"));
    // Enter on the price inserts the item with no prompt. Stock falls from 10 to 7, and the entry
    // resets to code "0" with the customer locked.
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(p.texts(), QStringList());
    QCOMPARE(w.qryItensPedido->rowCount(), 1);
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("120,00"));
    QCOMPARE(w.lblTotalProdutos->text(), QStringLiteral("120,00"));
    QCOMPARE(w.edtCodProd->text(), QStringLiteral("0"));
    QVERIFY(!w.btnInserir->isEnabled() && !w.edtCodCli->isEnabled());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 7.0);
    // The header typed so far went with the item.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {w.os.NumOSAtual}).toInt(), 40);

    // A service, then the good changed from 3 to 5 through the grid.
    w.edtCodProd->setText(QStringLiteral("11"));
    QVERIFY(w.btnInserir->isEnabled());
    w.btnInserir->click();
    QCOMPARE(w.lblTotalServicos->text(), QStringLiteral("80,00"));
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // A double-click on the good puts it in change mode. The grid and the code stay locked until
    // the change is written, so another row cannot be picked meanwhile.
    w.DBGrid1DblClick();
    QVERIFY(w.EditandoItem && !w.DBGrid1->isEnabled() && !w.edtCodProd->isEnabled());
    QCOMPARE(w.edtUNIT->valor().toString(), QStringLiteral("40,00"));
    w.edtQTDE->setText(QStringLiteral("5"));
    QVERIFY(w.btnInserir->isEnabled());
    // The change from 3 to 5 takes 2 more from stock (7 to 5). The total becomes 5 × 40,00 + 80,00
    // = 280,00.
    w.btnInserir->click();
    QCOMPARE(p.texts().join('|'), QString());
    QVERIFY(!w.EditandoItem);
    QCOMPARE(w.qryItensPedido->rowCount(), 2);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 5.0);
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("280,00"));
    fotografa(w, QStringLiteral("TfrmOsParticular_itens"));

    // Deleting the good, confirmed: its stock comes back.
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // The confirmation is queued before the delete, which asks. The deleted good's 5 return to
    // stock (back to 10) and the service's 80,00 is left.
    p.answer(Prompts::Answer::Yes);
    w.ExcluirItem2Click();
    QCOMPARE(w.qryItensPedido->rowCount(), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("80,00"));
    // Deleting the item queued nothing for printing.
    QCOMPARE(fx->count(QStringLiteral("imprimir")), 0);
}

void TestJanelaOS::pastedNegativeQuantityIsRefused()
{
    PromptsDouble p;
    TfrmOsParticular w;
    produtoNaOrdemNova(w, p);
    QVERIFY(w.edtQTDE->hasFocus());

    // Pasted as it would be typed: "-2" and "1e3" never enter the field.
    for (const QString &colado : {QStringLiteral("-2"), QStringLiteral("1e3"), QStringLiteral("abc")}) {
        w.edtQTDE->clear();
        QApplication::clipboard()->setText(colado);
        w.edtQTDE->paste();
        QCOMPARE(w.edtQTDE->text(), QString());
    }
    // However "-2" got there, "INSERIR" reads it and refuses it: no item, no stock moved, no
    // price floor asked.
    w.edtQTDE->setText(QStringLiteral("-2"));
    w.btnInserir->click();
    QCOMPARE(p.texts(), QStringList({QStringLiteral("O campo \"QTDE\" deve ser maior que zero.")}));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
    QVERIFY(w.edtQTDE->hasFocus());
    fotografa(w, QStringLiteral("TfrmOsParticular_qtde_colada"));

    // A price typed over with text that does not read is refused the same way.
    w.edtQTDE->setText(QStringLiteral("2"));
    // A lone comma does not read as a price. The message starts with the quoted text and field
    // name, so only that prefix is compared.
    w.edtUNIT->setText(QStringLiteral(","));
    p.clear();
    w.btnInserir->click();
    QVERIFY2(p.lastText().startsWith(QStringLiteral("\",\" não é um valor válido para o campo \"VALOR UNITÁRIO\".")),
             qPrintable(p.lastText()));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);
    // 5000 cents is 50,00. With the quantity of 2 the item's vlliq is 100 and stock falls from 10
    // to 8.
    w.edtUNIT->setValor(Money::fromCents(5000));
    w.btnInserir->click();
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CAST(vlliq AS CHAR) FROM pedidoitens")).toString(), QStringLiteral("100"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 8.0);
}

void TestJanelaOS::changedItemKeepsItsQuantityPlaces()
{
    // A stored 123,4567 used to come back as "123,457" and be saved so.
    PromptsDouble p;
    TfrmOsParticular w;
    produtoNaOrdemNova(w, p);
    // Stock is raised to 1000 after the helper, so the large quantity is not refused by the stock
    // check.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 1000 WHERE codprod = 10"));
    QTest::keyClicks(w.edtQTDE, QStringLiteral("123,4567"));
    w.btnInserir->click();
    QCOMPARE(p.texts().join('|'), QString());
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    w.DBGrid1DblClick();
    // Reopened for a change, the field shows all four decimal places, and saving unchanged keeps
    // 123.4567 in the database.
    QCOMPARE(w.edtQTDE->text(), QStringLiteral("123,4567"));
    w.btnInserir->click();
    QCOMPARE(p.texts().join('|'), QString());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CAST(qt AS CHAR) FROM pedidoitens")).toString(), QStringLiteral("123.4567"));
}

void TestJanelaOS::quickQuoteQuantityIsReadByTheRule()
{
    // The quick quote's "Informe a quantidade": what the quantity rule refuses is told and no line
    // is inserted (it used to become a line of 1); what it reads goes on as typed.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"excluido", "N"}});
    PromptsDouble p;
    TfrmProcProdOS w;
    QStringList inseridas;
    // The first callback ignores its argument. The second collects each quantity text that the
    // quote passes on, so only accepted inputs end up in inseridas.
    w.setModoOrcamento([](qint64) {}, [&inseridas](const QString &qt) { inseridas << qt; });
    w.CheckBox2->setChecked(true);
    w.CheckBox3->setChecked(true);
    w.show();
    QTest::keyClicks(w.edtFiltro, QStringLiteral("FILTRO"));
    // The list fills as the filter is typed, so the test waits for the single match rather than
    // reading it at once.
    QTRY_COMPARE_WITH_TIMEOUT(w.lista->rowCount(), 1, EsperaTravada);
    w.DBGrid1->setCurrentIndex(w.lista->index(0, 0));
    const QList<std::pair<QString, QString>> casos = {
        {QStringLiteral("-5"), QStringLiteral("O campo \"QTDE\" deve ser maior que zero.")},
        {QStringLiteral("0"), QStringLiteral("O campo \"QTDE\" deve ser maior que zero.")},
        {QStringLiteral("abc"), QStringLiteral("\"abc\" não é um valor válido para o campo \"QTDE\". Digite um valor como"
                                               " 1.234,56 ou 10.5, com até quatro casas decimais.")},
        {QStringLiteral("1.234,56"), QString()},
    };
    // For each case a fresh callback answers the quantity dialog with the text and accepts it. An
    // empty expected message means no prompt at all.
    for (const auto &[digitado, mensagem] : casos) {
        p.clear();
        noModal<QInputDialog>(this, [&digitado](QInputDialog *d) {
            d->setTextValue(digitado);
            d->accept();
        });
        w.DBGrid1DblClick();
        QCOMPARE(p.lastText(), mensagem);
    }
    // Of the four inputs only "1.234,56" is passed on, and as the text typed, not a converted
    // number.
    QCOMPARE(inseridas, QStringList{QStringLiteral("1.234,56")});
}

void TestJanelaOS::priceBelowCostAsksForASupervisor()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"pcusto", 30}});
    // Supervisor 3 may release prices. The stored password is lower case, and the release below
    // succeeds when it is typed in upper case.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "SUPER"}, {"senha", "chefe"}, {"LiberaPreco", "S"}});
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("40"));
    w.CarregaClienteEVeiculos();
    p.clear();
    w.edtCodProd->setText(QStringLiteral("10"));
    w.edtUNIT->setFocus();
    w.edtUNIT->selectAll();
    // 25,00 is below the product's cost of 30.
    QTest::keyClicks(w.edtUNIT, QStringLiteral("25"));
    // Below cost, released by a supervisor who gets the password wrong: nothing written.
    p.answer(Prompts::Answer::Yes);
    noModal<TfrmLiberacaoPreco>(this, [](TfrmLiberacaoPreco *l) {
        l->edtLogin->setText(QStringLiteral("SUPER"));
        l->edtSenha->setText(QStringLiteral("ERRADA"));
        l->BitBtn1->click();
    });
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(p.texts(), QStringList({"Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?",
                                     "Login ou Senha incorreta!"}));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);
    QVERIFY(!w.btnInserir->isEnabled());

    // Declined: nothing written either; with the right password the item is written at 25,00.
    p.clear();
    // Declining the below-cost question writes nothing. Accepting with the right password writes
    // the item at 25,00, and the release is recorded for user 3.
    p.answer(Prompts::Answer::No);
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 0);
    p.answer(Prompts::Answer::Yes);
    noModal<TfrmLiberacaoPreco>(this, [](TfrmLiberacaoPreco *l) {
        l->edtLogin->setText(QStringLiteral("SUPER"));
        l->edtSenha->setText(QStringLiteral("CHEFE"));
        l->BitBtn1->click();
    });
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT punit FROM pedidoitens")).toDouble(), 25.0);

    // A price brought below cost by a discount is caught at "INSERIR" too.
    p.clear();
    w.edtCodProd->setText(QStringLiteral("10"));
    // A 50 % discount (5000 cents read as 50,00) brings 50,00 down to 25,00, under cost. The
    // question is asked again at "INSERIR", and a No keeps only the first item.
    w.edtDesconto->setValor(Money::fromCents(5000));
    QCOMPARE(w.edtUNIT->valor().toString(), QStringLiteral("25,00"));
    p.answer(Prompts::Answer::No);
    w.btnInserir->click();
    QCOMPARE(p.texts(), QStringList({"Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?"}));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("25,00"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codusuariolibera FROM liberacaopreco")).toInt(), 3);
}

void TestJanelaOS::discountSaveAndCancel()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    // Commission type "P" is set for every technician row before the items are entered.
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET tpcomissao = 'P'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"codsecao", 2}, {"ImpOS", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}, {"punit", 150},
                                           {"ordemAtendimento", 0}});
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // No order: the special discount says so.
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(p.lastText(), QStringLiteral("Rotina somente pode ser acessada se tiver um pedido aberto"));
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("40"));
    w.CarregaClienteEVeiculos();
    // Both items are inserted at their list prices: 50,00 + 150,00 = 200,00 gross.
    for (const char *codigo : {"10", "11"}) {
        w.edtCodProd->setText(QString::fromLatin1(codigo));
        w.btnInserir->click();
    }
    QCOMPARE(w.lblTotalBruto->text(), QStringLiteral("200,00"));
    p.clear();

    // 10 % typed and left: 20,00 off.
    w.edtPercDesc->setFocus();
    w.edtPercDesc->selectAll();
    QTest::keyClicks(w.edtPercDesc, QStringLiteral("10"));
    // Moving focus away applies the percentage: 10 % of 200,00 is 20,00, leaving 180,00.
    w.edtCodProd->setFocus();
    QCOMPARE(w.edtDescs->valor().toString(), QStringLiteral("20,00"));
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("180,00"));
    // The special discount: 30 off in money makes 15 %.
    noModal<TfrmDescEspecial>(this, [](TfrmDescEspecial *d) {
        QCOMPARE(d->edtVlPedido->valor().toString(), QStringLiteral("200,00"));
        d->edtVlDesc->setFocus();
        d->edtVlDesc->selectAll();
        QTest::keyClicks(d->edtVlDesc, QStringLiteral("30"));
        QCOMPARE(d->edtPecDesc->valor().toString(), QStringLiteral("15,00"));
        QCOMPARE(d->edtVlLiq->valor().toString(), QStringLiteral("170,00"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(w.edtPercDesc->valor().toString(), QStringLiteral("15,00"));
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("170,00"));

    // Saving: confirmed, both receipts shown, the service queued.
    p.answer({Prompts::Answer::Yes, Prompts::Answer::Yes});
    w.btnSalvar->click();
    const QList<TextoImpresso> &comandas = ImpressaoDouble::impressos();
    // Two receipts are printed. The first carries the amount to receive, and the second carries
    // the chassis line.
    QCOMPARE(comandas.size(), 2);
    QVERIFY(comandas.at(0).texto.contains(QStringLiteral("VALOR A RECEBER..........................170,00")));
    QVERIFY(comandas.at(1).texto.contains(QStringLiteral("CHASSI.......:")));
    QCOMPARE(p.texts(), QStringList({"Tem certeza de que quer encerrar essa OS?", "Colocar \"OS\" na fila de produção?",
                                     "\"OS\" colocada na fila de produção"}));
    // After the save the order is closed, "Novo" and "Sair" are open again, and the entry keeps
    // the last code typed.
    QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnSalvar->isEnabled() && !w.edtCodProd->isEnabled());
    QCOMPARE(w.edtCodProd->text(), QStringLiteral("11"));
    // The stored order has net 170, technician 12 and an exit time set, with one unprinted
    // imprimir row and one servicos row.
    const Row pedido = fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {w.os.NumOSAtual}).value();
    QCOMPARE(pedido.number("vlliquido"), 170.0);
    QCOMPARE(pedido.integer("tecnico"), 12);
    QVERIFY(!pedido.isNull("HrSaida"));
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("impressao = 'N'")), 1);
    QCOMPARE(fx->count(QStringLiteral("servicos")), 1);
    // The saved order's items are no longer changed here.
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // A saved order's items can no longer be changed, so a double-click does not enter change
    // mode.
    w.DBGrid1DblClick();
    QVERIFY(!w.EditandoItem && !w.btnInserir->isEnabled());

    // A new order cancelled: its good's stock comes back and the order is gone.
    w.btnNovo->click();
    QVERIFY(w.edtPlaca->isEnabled() && w.edtCodProd->isEnabled() && w.edtDtPrevisao->isEnabled());
    const qint64 outra = w.os.NumOSAtual;
    w.edtCodCli->setText(QStringLiteral("40"));
    w.CarregaClienteEVeiculos();
    w.edtCodProd->setText(QStringLiteral("10"));
    w.btnInserir->click();
    // The first order took 1 unit (10 to 9) and this item takes another (9 to 8). Cancelling with
    // Yes returns only this order's unit and deletes the order.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 8.0);
    p.clear();
    p.answer(Prompts::Answer::Yes);
    w.btnCancelar->click();
    QCOMPARE(p.lastText(), QStringLiteral("\"OS\" excluída com sucesso"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 9.0);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = ?"), {outra}), 0);
    QVERIFY(w.btnSair->isEnabled());
    w.btnSair->click();
    QVERIFY(!w.isVisible());
}

void TestJanelaOS::anOrderInvoicedMeanwhileIsLetGo()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}, {"excluido", "N"}});
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "A"}, {"TipoOS", "S"}, {"CodMoeda", 1},
                                                          {"CodForma", 1}, {"codfunc", 12}, {"vldesconto", 0}});
    contexto().NumOSEdicao = n;
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QCOMPARE(w.os.NumOSAtual, n);
    // The cashier invoices the order while it is open here: the item is refused, nothing is
    // written, and the window lets the order go so that it can be left.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE WHERE numped = ?"), {n});
    // impressaoDigital takes a snapshot of the three tables. Comparing it after the insert shows
    // the refused insert changed nothing in them.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod")});
    w.edtCodProd->setText(QStringLiteral("10"));
    w.btnInserir->click();
    QCOMPARE(p.lastText(), QStringLiteral("Este pedido já foi faturado/cancelado em outra estação."));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod")}), antes);
    // The window lets the order go: it is no longer open and only "Sair" is enabled.
    QVERIFY(!w.os.aberta());
    QVERIFY(w.btnSair->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnInserir->isEnabled());
    w.btnSair->click();
    QVERIFY(!w.isVisible());
}

void TestJanelaOS::aRefusedItemChangeIsDropped_data()
{
    // The fetched flags choose the case: whether the commission is marked paid, and whether the
    // change goes through a price release.
    QTest::addColumn<bool>("comissaoPaga"); // else the item is deleted at another station
    QTest::addColumn<bool>("liberacao");    // the change priced below cost, released by a supervisor
    QTest::addColumn<QString>("mensagem");
    const QString paga = QStringLiteral(
        "A comissão do item 10 - FILTRO DE OLEO já foi paga. O item não pode ser alterado nem excluído.");
    QTest::newRow("commission paid") << true << false << paga;
    QTest::newRow("commission paid, through a price release") << true << true << paga;
    QTest::newRow("deleted at another station") << false << false << "O item não existe mais nesta OS.";
}

void TestJanelaOS::aRefusedItemChangeIsDropped()
{
    QFETCH(bool, comissaoPaga);
    QFETCH(bool, liberacao);
    QFETCH(QString, mensagem);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10},
                                           {"descricao", "FILTRO DE OLEO"},
                                           {"revenda", "S"},
                                           {"punit", 50},
                                           {"qtestoque", 8},
                                           {"pcusto", 30},
                                           {"excluido", "N"}});
    fx->insert(QStringLiteral("cadusuario"),
               {{"codusur", 3}, {"login", "SUPER"}, {"senha", "chefe"}, {"LiberaPreco", "S"}});
    // An open order with one good: 2 units at 50,00, commission 5, and a payment date set only
    // when comissaoPaga is true.
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40},
                                                           {"status", "A"},
                                                           {"TipoOS", "S"},
                                                           {"CodMoeda", 1},
                                                           {"CodForma", 1},
                                                           {"codfunc", 12},
                                                           {"vldesconto", 0}});
    const qint64 coditem = fx->insert(
        QStringLiteral("pedidoitens"),
        {{"numped", n},
         {"codcli", 40},
         {"codprod", 10},
         {"qt", 2},
         {"punit", 50},
         {"vlliq", 100},
         {"codfunc", 12},
         {"vlcomissao", 5},
         {"dtpagcomissao", comissaoPaga ? QVariant(QDate(2026, 4, 30)) : QVariant(QMetaType(QMetaType::QDate))}});
    contexto().NumOSEdicao = n;
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.qryItensPedido->rowCount(), 1);

    // The item taken for a change with Enter on the grid, its quantity typed over.
    w.DBGrid1->setFocus();
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // Enter on the grid enters change mode for the item, showing the stored quantity as "2,00".
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QVERIFY(w.EditandoItem && !w.DBGrid1->isEnabled());
    QCOMPARE(w.edtQTDE->text(), QStringLiteral("2,00"));
    w.edtQTDE->selectAll();
    QTest::keyClicks(w.edtQTDE, QStringLiteral("5"));
    // In the unpaid case the item is deleted underneath the window after change mode began, as
    // another station would delete it.
    if (!comissaoPaga)
        fx->db().execute(QStringLiteral("DELETE FROM pedidoitens WHERE coditem = ?"), {coditem});
    // estoquef and liberacaopreco are in the snapshot, so a stock movement or a release record
    // written for the refused change would show up.
    const QStringList tabelas = {QStringLiteral("pedidoitens"), QStringLiteral("cadprod"), QStringLiteral("estoquef"),
                                 QStringLiteral("liberacaopreco")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    p.clear();
    w.edtUNIT->setFocus();
    w.edtUNIT->selectAll();
    // With a release, 25,00 under the cost of 30 triggers the below-cost question and a correct
    // supervisor login before the refusal. The release is not recorded either.
    if (liberacao) {
        QTest::keyClicks(w.edtUNIT, QStringLiteral("25"));
        p.answer(Prompts::Answer::Yes);
        noModal<TfrmLiberacaoPreco>(this, [](TfrmLiberacaoPreco *l) {
            l->edtLogin->setText(QStringLiteral("SUPER"));
            l->edtSenha->setText(QStringLiteral("CHEFE"));
            l->BitBtn1->click();
        });
    }
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(p.lastText(), mensagem);
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);

    // Back to before the change: the entry empty, the grid usable and showing what is stored.
    QVERIFY(!w.EditandoItem);
    QVERIFY(w.DBGrid1->isEnabled() && w.edtCodProd->isEnabled() && !w.btnInserir->isEnabled());
    QCOMPARE(w.edtCodProd->text(), QStringLiteral("0"));
    QCOMPARE(w.edtQTDE->text(), QStringLiteral("1"));
    QCOMPARE(w.qryItensPedido->rowCount(), comissaoPaga ? 1 : 0);
    fotografa(w, QStringLiteral("TfrmOsParticular_alteracao_recusada"));
    // A paid item keeps its stored quantity of 2 and total of 100,00, and the next Enter on the
    // grid can start a change again.
    if (comissaoPaga) {
        QCOMPARE(w.qryItensPedido->valor(w.DBGrid1->currentIndex().row(), "qt").toDouble(), 2.0);
        QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("100,00"));
        // The grid takes the next change.
        w.DBGrid1->setFocus();
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        QVERIFY(w.EditandoItem);
        QCOMPARE(w.edtQTDE->text(), QStringLiteral("2,00"));
    }
}

void TestJanelaOS::anItemDeleteAfterAnotherStationsChange_data()
{
    // "outra" names what another station did to the good's item between the window loading it and
    // the delete.
    QTest::addColumn<QString>("outra"); // what another station did to the good's item while it was shown here
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("ficou");      // the good's item still on the order afterwards
    QTest::addColumn<double>("estoque");  // the good's stock afterwards
    QTest::newRow("deleted") << "excluiu" << "O item não existe mais nesta OS." << false << 10.0;
    QTest::newRow("commission paid")
        << "pagou" << "A comissão do item 10 - FILTRO DE OLEO já foi paga. O item não pode ser alterado nem excluído."
        << true << 8.0;
    // Not refused: the stock comes back by the quantity stored, not the one shown.
    QTest::newRow("quantity changed to 1,5") << "mudou" << "Tem certeza de que quer excluir esse item?" << false << 9.5;
}

void TestJanelaOS::anItemDeleteAfterAnotherStationsChange()
{
    QFETCH(QString, outra);
    QFETCH(QString, mensagem);
    QFETCH(bool, ficou);
    QFETCH(double, estoque);
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 8}, {"excluido", "N"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 11}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}, {"punit", 80}, {"excluido", "N"}});
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "A"}, {"TipoOS", "S"}, {"CodMoeda", 1},
                                                          {"CodForma", 1}, {"codfunc", 12}, {"vldesconto", 0}});
    const qint64 bem = fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codcli", 40}, {"codprod", 10}, {"qt", 2},
                                                                 {"punit", 50}, {"vlliq", 100}, {"codfunc", 12}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codcli", 40}, {"codprod", 11}, {"qt", 1}, {"punit", 80},
                                              {"vlliq", 80}, {"codfunc", 12}});
    contexto().NumOSEdicao = n;
    // The order comes from the desk: deleting its items takes the user's right.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 7}, {"login", "BALCAO"}, {"ExcluiItemPedido", "S"}});
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.lblTotalLiquido->text(), QStringLiteral("180,00"));
    // Finds an item's current grid row by coditem, or -1 when the item is not shown, since the
    // rows may move after a reload.
    const auto linhaDe = [&](qint64 coditem) {
        for (int i = 0; i < w.qryItensPedido->rowCount(); ++i)
            if (w.qryItensPedido->valor(i, QStringLiteral("coditem")).toLongLong() == coditem)
                return i;
        return -1;
    };
    // Goes through the popup menu action named ExcluirItem2 rather than the slot, with a Yes
    // queued for the confirmation the delete may ask.
    const auto excluiPeloMenu = [&](int linha) {
        w.DBGrid1->setFocus();
        w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(linha, 0));
        p.answer(Prompts::Answer::Yes);
        for (QAction *a : w.PopupMenu1->actions())
            if (a->objectName() == QLatin1String("ExcluirItem2"))
                a->trigger();
    };

    // The other station's action is applied straight to the database. excluiItemOS deletes the
    // item through the shared routine, which already returns its stock and leaves 10.
    if (outra == QLatin1String("excluiu"))
        excluiItemOS(fx->db(), ExclusaoItemOS{n, bem, false, false, 1});
    else if (outra == QLatin1String("pagou"))
        fx->db().execute(QStringLiteral("UPDATE pedidoitens SET vlcomissao = 5, dtpagcomissao = '2026-04-30'"
                                        " WHERE coditem = ?"),
                         {bem});
    else
        fx->db().execute(QStringLiteral("UPDATE pedidoitens SET qt = 1.5, vlliq = 75 WHERE coditem = ?"), {bem});
    // The window has not been refreshed, so it still shows both items, and the delete below works
    // on what it shows.
    QCOMPARE(w.qryItensPedido->rowCount(), 2); // this station still shows both
    p.clear();
    excluiPeloMenu(linhaDe(bem));
    QCOMPARE(p.lastText(), mensagem);

    // The items and totals as stored, the grid usable.
    QCOMPARE(w.qryItensPedido->rowCount(), ficou ? 2 : 1);
    QCOMPARE(linhaDe(bem) >= 0, ficou);
    // When the good remains, the totals are 100 + 80 = 180,00. When it is gone, only the service's
    // 80,00 is left.
    QCOMPARE(w.lblTotalLiquido->text(), ficou ? QStringLiteral("180,00") : QStringLiteral("80,00"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), estoque);
    QVERIFY(w.DBGrid1->isEnabled() && !w.EditandoItem);
    fotografa(w, QStringLiteral("TfrmOsParticular_exclusao_recusada"));

    // The service deleted next from the same grid; the order's stored total is what is shown.
    p.clear();
    // Deletes the other row, the service. The totals then come from what is stored: the good's
    // 100,00 or nothing, with no discount.
    excluiPeloMenu(linhaDe(bem) == 0 ? 1 : 0);
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Tem certeza de que quer excluir esse item?")}));
    QCOMPARE(w.qryItensPedido->rowCount(), ficou ? 1 : 0);
    QCOMPARE(w.lblTotalLiquido->text(), ficou ? QStringLiteral("100,00") : QStringLiteral("0,00"));
    QCOMPARE(w.lblTotalBruto->text(), ficou ? QStringLiteral("100,00") : QStringLiteral("0,00"));
    QCOMPARE(w.lblTotalProdutos->text(), ficou ? QStringLiteral("100,00") : QStringLiteral("0,00"));
    QCOMPARE(w.lblTotalServicos->text(), QStringLiteral("0,00")); // the service was the one deleted
    QCOMPARE(w.lblDesconto->text(), QStringLiteral("0,00"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {n}).toDouble(),
             ficou ? 100.0 : 0.0);
}

void TestJanelaOS::stockOutNoteThenDeletion()
{
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 50},
                                           {"qtestoque", 10}});
    PromptsDouble p;
    // The user name set here is what the shortage note records as its Usuario.
    sessao().UsuarioLogado = QStringLiteral("JOAO");
    TfrmOsParticular w;
    w.show();
    w.btnNovo->click();
    // Customer 41 is only typed, not loaded, and the item is written with a quantity of 2,5 at
    // 40,00. Stock falls from 10 to 7,5.
    w.edtCodCli->setText(QStringLiteral("41"));
    w.edtCodProd->setText(QStringLiteral("10"));
    w.edtQTDE->setText(QStringLiteral("2,5"));
    w.edtUNIT->setValor(Money::fromCents(4000));
    w.btnInserir->click();
    QCOMPARE(w.qryItensPedido->rowCount(), 1);
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // The note is written; the deletion that follows is declined and the item stays.
    p.clear();
    p.answer(Prompts::Answer::No);
    // Writes a shortage row and then asks to delete the item. The queued No keeps the item, but
    // the row is already written.
    w.INFORMARFALTA2Click();
    QCOMPARE(p.texts(), QStringList({"Tem certeza de que quer excluir esse item?"}));
    QCOMPARE(w.qryItensPedido->rowCount(), 1);
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM ruptura")).value();
    // The shortage row holds the quantity 2.5, the unit price 40, customer 41, the user and the
    // order number.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5").arg(r.text("Qt"), r.text("VLUNIT"), r.text("CodCli"), r.text("Usuario"),
                                                   r.text("NumPed")),
             QStringLiteral("2.5 40 41 JOAO %1").arg(w.os.NumOSAtual));
    // Confirmed, the item goes and its stock comes back.
    p.answer(Prompts::Answer::Yes);
    // A second call writes a second shortage row. With Yes the item is deleted, and its 2,5 brings
    // stock back to 10.
    w.INFORMARFALTA2Click();
    QCOMPARE(w.qryItensPedido->rowCount(), 0);
    QCOMPARE(fx->count(QStringLiteral("ruptura")), 2);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
}

void TestJanelaOS::leavingAnOrderFromTheDesk()
{
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"qtestoque", 5}});
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "O"}, {"TipoOS", "S"}, {"CodMoeda", 1},
                                                          {"CodForma", 1}, {"obs1", "BARULHO NA SUSPENSAO"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 30}, {"vlliq", 30}});
    contexto().NumOSEdicao = n;
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // An order opened from the desk can be cancelled but not left with "Sair" while open.
    QVERIFY(w.btnCancelar->isEnabled() && !w.btnSair->isEnabled());
    // Looked at, typed in and left with "Cancelar": the order stays as it is stored.
    w.memObs->setPlainText(QStringLiteral("OUTRA COISA"));
    // "Cancelar" on a desk order asks nothing and writes nothing. The typed note, the status "O",
    // the item and the stock of 5 stay as stored.
    w.btnCancelar->click();
    QCOMPARE(p.texts(), QStringList());
    const Row pedido = fx->db().row(QStringLiteral("SELECT status, obs1 FROM pedido WHERE numped = ?"), {n}).value();
    QCOMPARE(pedido.text("status") + "|" + pedido.text("obs1"), QStringLiteral("O|BARULHO NA SUSPENSAO"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 5.0);
    QVERIFY(w.btnSair->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnCancelar->isEnabled() && !w.os.aberta());

    // Alt+F4 never closes the window; the title bar leaves it as "Sair [ESC]" does.
    QTest::keyPress(&w, Qt::Key_Alt, Qt::AltModifier);
    w.close();
    QTest::keyRelease(&w, Qt::Key_Alt);
    QVERIFY(w.isVisible());
    QCOMPARE(contexto().NumOSEdicao, n);
    // A plain close request leaves the window and clears NumOSEdicao to 0.
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(contexto().NumOSEdicao, 0);
}

void TestJanelaOS::serviceChangedAndASaveRefusedMidChange()
{
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "TROCA DE OLEO"}, {"revenda", "N"}, {"punit", 80},
                                           {"excluido", "N"}});
    PromptsDouble p;
    TfrmOsParticular w;
    produtoNaOrdemNova(w, p);
    // Inserts the good the helper loaded, then the service. The service is written with codfunc 0.
    w.btnInserir->click();
    w.edtCodProd->setText(QStringLiteral("11"));
    w.btnInserir->click();
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codfunc FROM pedidoitens WHERE codprod = 11")).toInt(), 0);
    // Finds a product's grid row by its code, or -1 if absent.
    const auto linhaDo = [&w](int codprod) {
        for (int i = 0; i < w.qryItensPedido->rowCount(); ++i)
            if (w.qryItensPedido->valor(i, "codprod").toInt() == codprod)
                return i;
        return -1;
    };

    // The service, which nobody earns commission on, changed from 1 to 2: the technician typed
    // stays in the field and the change is written.
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(linhaDo(11), 0));
    // In change mode the service shows technician 12 in the field, although its stored codfunc is
    // 0. Changing the quantity to 2 writes without prompts and adds no row.
    w.DBGrid1DblClick();
    QCOMPARE(w.edtCodfunc->text(), QStringLiteral("12"));
    w.edtQTDE->setText(QStringLiteral("2"));
    w.btnInserir->click();
    QCOMPARE(p.texts(), QStringList());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM pedidoitens WHERE codprod = 11")).toDouble(), 2.0);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 2);

    // A save refused in the middle of a change leaves the entry empty: "INSERIR" adds nothing.
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(linhaDo(10), 0));
    w.DBGrid1DblClick();
    w.edtQTDE->setText(QStringLiteral("3"));
    // The tender is cleared with os.poe in the middle of the good's change, so the save fails its
    // payment check.
    w.os.poe(QStringLiteral("CodMoeda"), 0);
    w.btnSalvar->click();
    QCOMPARE(p.texts(), QStringList({"Por favor, indique uma CONDIÇÃO DE PAGAMENTO para prosseguir"}));
    // The refused save ends change mode and clears the entry. A later "INSERIR" then adds and
    // changes nothing: the good keeps quantity 1 and stock stays 9.
    QVERIFY(!w.EditandoItem && !w.btnInserir->isEnabled() && w.DBGrid1->isEnabled());
    QCOMPARE(w.edtCodProd->text(), QStringLiteral("0"));
    w.btnInserirClick();
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 2);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM pedidoitens WHERE codprod = 10")).toDouble(), 1.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 9.0);
}

void TestJanelaOS::releaseWritesItsOwnCommission_data()
{
    QTest::addColumn<double>("percomis");
    QTest::addColumn<QString>("tipovendedor");
    QTest::addColumn<double>("comissao");
    // 2 units released at 70,00: the technician's rate (the product's 10 % for an internal
    // seller, its external 4 % otherwise) of 140,00, only when the product pays commission.
    QTest::newRow("internal technician") << 10.0 << "I" << 14.0;
    QTest::newRow("external technician") << 10.0 << "E" << 5.6;
    QTest::newRow("product pays none") << 0.0 << "I" << 0.0;
}

void TestJanelaOS::releaseWritesItsOwnCommission()
{
    QFETCH(double, percomis);
    QFETCH(QString, tipovendedor);
    QFETCH(double, comissao);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET UsaTabDesconto = 'N', AltPrecoUnitVenda = 'S'"));
    // A technician who would earn nothing on a good by the insertion's rule.
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET tpcomissao = 'S', tipovendedor = ? WHERE codfunc = 12"), {tipovendedor});
    // The good sells at 90 and costs 80, so 70 needs a release. percomis varies by row, and
    // PerComissExt is fixed at 4.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "FILTRO DE OLEO"}, {"revenda", "S"}, {"punit", 90},
                                           {"pcusto", 80}, {"percomis", percomis}, {"PerComissExt", 4}, {"qtestoque", 10}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "SUPER"}, {"senha", "chefe"}, {"LiberaPreco", "S"}});
    PromptsDouble p;
    TfrmOsParticular w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("40"));
    w.CarregaClienteEVeiculos();
    w.edtCodProd->setText(QStringLiteral("10"));
    w.edtQTDE->setText(QStringLiteral("2"));
    w.edtUNIT->setFocus();
    w.edtUNIT->selectAll();
    QTest::keyClicks(w.edtUNIT, QStringLiteral("70"));
    p.clear();
    p.answer(Prompts::Answer::Yes);
    noModal<TfrmLiberacaoPreco>(this, [](TfrmLiberacaoPreco *l) {
        l->edtLogin->setText(QStringLiteral("SUPER"));
        l->edtSenha->setText(QStringLiteral("CHEFE"));
        l->BitBtn1->click();
    });
    // The only prompt is the below-cost question; the supervisor's release then writes the item.
    QTest::keyClick(w.edtUNIT, Qt::Key_Return);
    QCOMPARE(p.texts(), QStringList({"Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?"}));
    const Row i = fx->db().row(QStringLiteral("SELECT * FROM pedidoitens")).value();
    // Three columns are checked in one sum: unit 70, discount 20 (90 − 70) and net 140 for 2
    // units.
    QCOMPARE(i.number("punit") + i.number("vldesc") + i.number("vlliq"), 70.0 + 20.0 + 140.0);
    QCOMPARE(i.number("vlcomissao"), comissao);
    QCOMPARE(i.integer("codfunc"), 12);
    // The commission goes into vlcomissao alone. The external amount and both rates stay NULL.
    QVERIFY(i.isNull("vlcomissaoexterna") && i.isNull("perComissao") && i.isNull("perComissaoExt"));
}

void TestJanelaOS::customerKeptOnceItemsArePriced()
{
    PromptsDouble p;
    TfrmOsParticular w;
    produtoNaOrdemNova(w, p);
    QVERIFY(w.btnPesquisar->isEnabled());
    w.btnInserir->click();
    // Once an item is written, both the search button and the customer code are locked.
    QVERIFY(!w.btnPesquisar->isEnabled() && !w.edtCodCli->isEnabled());
    // However it is reached, the search by vehicle does not open: the items keep their customer.
    bool aberta = false;
    bool olhou = false;
    // Same guard as in severalVehiclesAreOfferedOnANewOrderOnly: any modal window other than the
    // editor is recorded and closed, so a wrongly opened search cannot hang the test.
    QTimer::singleShot(200, &w, [&] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m != &w) {
            aberta = true;
            m->close();
        }
        olhou = true;
    });
    p.clear();
    // The slot is called directly, bypassing the disabled button. It must still refuse with a
    // message, and the customer stays 40.
    w.btnPesquisarClick();
    QTRY_VERIFY_WITH_TIMEOUT(olhou, EsperaTravada);
    QVERIFY(!aberta);
    QCOMPARE(p.texts(), QStringList({"Esta \"OS\" já tem itens: o cliente não pode mais ser trocado."}));
    QCOMPARE(w.os.valor("codcli").toInt(), 40);
    // The last item deleted, the customer may change again.
    p.answer(Prompts::Answer::Yes);
    w.DBGrid1->setCurrentIndex(w.qryItensPedido->index(0, 0));
    // With the confirmation queued, deleting the only item leaves none, and the search is enabled
    // again.
    w.ExcluirItem2Click();
    QVERIFY(w.btnPesquisar->isEnabled());
}

void TestJanelaOS::mistypedPromisedDate()
{
    PromptsDouble p;
    TfrmOsParticular w;
    produtoNaOrdemNova(w, p);
    w.btnInserir->click();
    // The promised date that inserting the item wrote is kept, so the refused save below can be
    // shown to leave it unchanged.
    const QVariant antes = fx->db().scalar(QStringLiteral("SELECT dtprevisao FROM pedido WHERE numped = ?"), {w.os.NumOSAtual});
    QVERIFY(antes.toDate().isValid());
    const QString mensagem = QStringLiteral("'31/02/2027' não é uma data válida para \"Dt. Previsão\".");
    // Left with a date that does not exist: said, and kept to be mended.
    w.edtDtPrevisao->setFocus();
    w.edtDtPrevisao->selectAll();
    // The eight digits are laid into the date mask as a day that February does not have. Moving
    // focus away raises the message and keeps the text so it can be corrected.
    QTest::keyClicks(w.edtDtPrevisao, QStringLiteral("31022027"));
    p.clear();
    w.edtCodProd->setFocus();
    QCOMPARE(p.texts(), QStringList({mensagem}));
    QCOMPARE(w.edtDtPrevisao->text(), QStringLiteral("31/02/2027"));
    // The save refuses it before anything, and the order keeps its date.
    p.clear();
    // The save refuses before writing anything: the stored date is unchanged and no exit time is
    // set.
    w.btnSalvar->click();
    QCOMPARE(p.texts(), QStringList({mensagem}));
    const Row pedido = fx->db().row(QStringLiteral("SELECT dtprevisao, HrSaida FROM pedido WHERE numped = ?"), {w.os.NumOSAtual}).value();
    QCOMPARE(pedido.value("dtprevisao"), antes);
    QVERIFY(pedido.isNull("HrSaida"));
    // Mended, it is saved with the order.
    w.edtDtPrevisao->setText(QStringLiteral("20/12/2027"));
    p.clear();
    // Yes confirms closing the order and No declines the production queue; the corrected date is
    // then stored.
    p.answer({Prompts::Answer::Yes, Prompts::Answer::No});
    w.btnSalvar->click();
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT dtprevisao FROM pedido WHERE numped = ?"), {w.os.NumOSAtual}).toDate(),
             QDate(2027, 12, 20));
}

// The generated moc file is included after this because TestJanelaOS, a Q_OBJECT class, is
// declared in this source file instead of a header.
TALISCAR_TEST(TestJanelaOS)
#include "tst_janelaos.moc"
