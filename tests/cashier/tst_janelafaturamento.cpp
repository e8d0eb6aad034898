/*
 * Tests invoicing and the actions on the cashier window's order, pending and values lists. The
 * tests call the window's handlers directly or send keys to its grids. initTestCase replaces three
 * plan and conciliation window classes with factories. Each factory records in aberta which class
 * opened and in plano the till's current pending order, then returns a dialog that closes itself.
 * This lets tests check what was opened, and with which row, without a real dialog. init resets
 * both before each test. Prompts are captured by PromptsDouble, reports by a viewer hook, and
 * printed tickets by ImpressaoDouble.
 */
#include "AgenteImpressao.h"
#include "ComandaCaixa.h"
#include "Dourado.h"
#include "ImpressaoDouble.h"
#include "Janelas.h"
#include "LojaCaixa.h"
#include "Modal.h"
#include "PageReport.h"
#include "PromptsDouble.h"
#include "RegistroCaixa.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAlteraCliente.h"
#include "UAprPontos.h"
#include "UFaturamento.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The cashier's invoicing and the actions on its lists, offscreen; the plan and conciliation
// windows of the receivables are stand-ins that note what they were handed.
class TestJanelaFaturamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void invoiceFromTheList();
    void anOrderGoneFromTheListIsNotInvoiced();
    void aCurrentAccountDebitOpensNoPlan();
    void quoteConvertedInvoicedAndReversed();
    void pointsRedeemedFromThePendingList();
    void customerChangedFromTheOrderList();
    void selectedRowsForTheConciliation();
    void titleClicksSort();
    void ticketGolden();
    void ticketFromTheReceivedRows();

private:
    static int linhaDe(const ModeloLista *m, const char *coluna, qint64 valor);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // Empty means no plan or conciliation window opened since init.
    QString aberta;  // the stand-in window that opened last
    qint64 plano = 0; // the pending total it was handed
};

void TestJanelaFaturamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    registraJanelasCaixa();
    for (const char *classe :
         {"TfrmParcelamentoCaixa", "TfrmParcelamentoConciliacao", "TfrmParcelamentoConciliacaoSelecionado"})
        registraJanela(QString::fromLatin1(classe), [this, classe](QWidget *owner) {
            aberta = QString::fromLatin1(classe);
            const auto &p = contexto().caixa->pendenteAtual;
            // Records the pending row that is current when the window opens; 0 when there is none.
            plano = p ? p->integer(QStringLiteral("numped")) : 0;
            auto *d = new QDialog(owner);
            // Accepts on the next event-loop pass, so a modal exec on the dialog returns at once
            // with accepted.
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
}

void TestJanelaFaturamento::init()
{
    loja.preenche();
    LojaCaixa::entraNoCaixa();
    aberta.clear();
    plano = 0;
}

// Linear search of the model for the first row whose column equals valor; returns -1 when no row
// matches, which the tests use to show that an order left a list.
int TestJanelaFaturamento::linhaDe(const ModeloLista *m, const char *coluna, qint64 valor)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->valor(i, QString::fromLatin1(coluna)).toLongLong() == valor)
            return i;
    return -1;
}

void TestJanelaFaturamento::invoiceFromTheList()
{
    PromptsDouble p;
    // Turns on separation printing, so invoicing 901 also queues one print job, counted at the end
    // of the test.
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET ImpSeparacao = 'S'"));
    loja.pedido(901);
    loja.pedido(902, {{"dtpedido", loja.hoje.addDays(-1)}});
    loja.pendente(903, 40.0, {{"codcli", LojaCaixa::Jose}});
    // A granted discount of 10,00: invoicing first shows its amount, and the pending total drops
    // from 100,00 to the 90,00 checked below.
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", 901}, {"Valor", 10.0}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 5}, {"descricao", "BATERIA"}, {"revenda", "S"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 901}, {"codprod", 5}, {"qt", 1.0}, {"CodImpressora", 0}});
    TfrmFaturamento w;
    w.show();
    const int linha = linhaDe(w.qryProcuraPedido, "numped", 901);
    QVERIFY(linha >= 0);
    w.DBGrid1->setCurrentIndex(w.qryProcuraPedido->index(linha, 0));
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    // The discount prompt is the only message box on this path.
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Existe um desconto para esse pedido no valor de:\nR$ 10,00")});
    QCOMPARE(linhaDe(w.qryProcuraPedido, "numped", 901), -1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
    QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 2);
    const QModelIndex atual = w.DBGrid2->currentIndex();
    QCOMPARE(w.qryContasAReceberPendentes->valor(atual.row(), QStringLiteral("numped")).toLongLong(), 901);
    QCOMPARE(w.qryContasAReceberPendentes->valor(atual.row(), QStringLiteral("vlliq")).toDouble(), 90.0);
    // Pending total after invoicing: 90,00 from 901 plus 40,00 from 903 gives 130,00.
    QCOMPARE(w.LabelValorTot->text(), QStringLiteral("130,00"));
    // Invoicing moves to the pending tab, selects the new row and opens the plan on that row.
    QCOMPARE(aberta, QStringLiteral("TfrmParcelamentoCaixa"));
    QCOMPARE(plano, 901);
    QCOMPARE(AgenteImpressao(fx->db()).pendentes().size(), 1);
    fotografa(w, QStringLiteral("TfrmFaturamento_Faturado"));
}

void TestJanelaFaturamento::anOrderGoneFromTheListIsNotInvoiced()
{
    PromptsDouble p;
    loja.pedido(911);
    TfrmFaturamento w;
    w.show();
    QCOMPARE(contexto().caixa->pedidoAtual->integer(QStringLiteral("numped")), 911);
    // Another station invoices it while this one looks at it.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE"));
    w.btnGeraFaturamentoClick();
    // The handler checks the order against the store again before invoicing, so nothing is
    // written.
    QCOMPARE(p.texts(), QStringList{QStringLiteral("O pedido 911 não está mais na lista de pedidos a faturar.")});
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    p.clear();
    // After the refusal the current order is cleared, so a second click asks for a selection.
    w.btnGeraFaturamentoClick();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Selecione na lista o pedido a faturar.")});
    QVERIFY(aberta.isEmpty());
}

void TestJanelaFaturamento::aCurrentAccountDebitOpensNoPlan()
{
    PromptsDouble p;
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET MoedaContaCorrente = 2"));
    // Sets the current-account tender parameter and the customer's ContaCorrente. Under these
    // settings, invoicing 913 creates installment '1' directly, with no prompts.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET ContaCorrente = '' WHERE codcli = ?"), {LojaCaixa::Jose});
    loja.pendente(912, 30.0);
    loja.pedido(913, {{"codcli", LojaCaixa::Jose}});
    TfrmFaturamento w;
    w.show();
    w.btnGeraFaturamentoClick();
    QCOMPARE(p.texts(), QStringList());
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 913 AND parcela = '1'")), 1);
    // The pending list holds another order's total only: no plan opens on it.
    QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 1);
    QVERIFY(aberta.isEmpty());
}

void TestJanelaFaturamento::quoteConvertedInvoicedAndReversed()
{
    PromptsDouble p;
    // With VerEstoque on, a converted quote is checked against stock. The only item has 0 in stock
    // and is not for resale.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VerEstoque = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"qtestoque", 0.0}});
    loja.pedido(915, {{"tipopedido", "O"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 915}, {"codprod", 2}, {"qt", 1.0}});
    QStringList relatorios;
    // Captures the title of each report shown instead of displaying it; it is reset a few lines
    // below, so the lambda does not outlive relatorios.
    setVisualizadorRelatorio([&relatorios](const PageReport &r) { relatorios << r.setup().title; });
    TfrmFaturamento w;
    w.show();
    // Quotes are listed only when asked for.
    QCOMPARE(linhaDe(w.qryProcuraPedido, "numped", 915), -1);
    // CheckBox2 lists quotes instead of orders, so the converted quote leaves this view, and
    // clicking it again shows 915 among the orders.
    w.CheckBox2->click();
    QCOMPARE(w.qryProcuraPedido->rowCount(), 1);
    w.DBGrid1->setCurrentIndex(w.qryProcuraPedido->index(0, 0));
    w.ransformaroramentoempedido1Click();
    setVisualizadorRelatorio({});
    // The short service shows in the report and does not stop the conversion.
    QCOMPARE(relatorios, QStringList{QStringLiteral("Falta de Estoque")});
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Pedido transformado com sucesso.")});
    QCOMPARE(w.qryProcuraPedido->rowCount(), 0);
    w.CheckBox2->click();
    const int linha = linhaDe(w.qryProcuraPedido, "numped", 915);
    QVERIFY(linha >= 0);
    w.DBGrid1->setCurrentIndex(w.qryProcuraPedido->index(linha, 0));
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    QCOMPARE(plano, 915);
    // A plain invoice writes a single installment '0' for the order.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 915 AND parcela = '0'")), 1);

    // The reversal from the pending list: No leaves it, Yes puts the order back in the list.
    p.clear();
    // Answers are used in order: No for the first reversal, Yes for the second.
    p.answer({Prompts::Answer::No, Prompts::Answer::Yes});
    w.EstornarLanamento1Click();
    // Refusing keeps the pending row.
    QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 1);
    w.EstornarLanamento1Click();
    QCOMPARE(p.texts(), QStringList(2, QStringLiteral("Deseja estorna o faturamento?")));
    QCOMPARE(w.qryContasAReceberPendentes->rowCount(), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    // The reversal removes the receivable and returns 915 to the list of orders to invoice.
    QVERIFY(linhaDe(w.qryProcuraPedido, "numped", 915) >= 0);
}

void TestJanelaFaturamento::pointsRedeemedFromThePendingList()
{
    PromptsDouble p;
    fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::Maria}, {"valor", 50.0}});
    const qint64 codrec = loja.pendente(921, 100.0);
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    // Yes to using points, then Yes to confirming the value offered after the first value is
    // refused.
    p.answer({Prompts::Answer::Yes, Prompts::Answer::Yes});
    bool viu = false;
    // Runs inside the points window's modal loop. Every check and click below happens while the
    // window is open.
    noModal<TfrmAprPontos>(this, [&](TfrmAprPontos *a) {
        viu = true;
        QCOMPARE(a->lblValorPedido->text(), QStringLiteral("100,00"));
        QCOMPARE(a->lblLancamento->text(), QString::number(codrec));
        // The customer's points balance, 5,00, is the most that can be redeemed.
        QCOMPARE(a->Label2->text(), QStringLiteral("5,00"));
        // Within 20 % of the order but above the balance: refused.
        a->Edit1->clear();
        QTest::keyClicks(a->Edit1, QStringLiteral("20,00"));
        a->btnAcerto->click();
        QVERIFY(a->isVisible());
        a->Edit1->clear();
        QTest::keyClicks(a->Edit1, QStringLiteral("5,00"));
        fotografa(*a, QStringLiteral("TfrmAprPontos"));
        a->btnAcerto->click();
    });
    w.DBGrid2DblClick();
    QVERIFY(viu);
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Deseja aproveitar os pontos desse cliente?"),
                                     QStringLiteral("Valor supera o saldo de pontos do cliente: 5,00"),
                                     QStringLiteral("Deseja aproveitar esse valor?")}));
    // Redeeming 5,00 lowers the pending total from 100,00 to 95,00, and the same 5,00 is recorded
    // in potuacaoextr.
    QCOMPARE(w.qryContasAReceberPendentes->valor(w.DBGrid2->currentIndex().row(), QStringLiteral("vlliq")).toDouble(),
             95.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(vlpontos) FROM potuacaoextr")).toDouble(), 5.0);
    QVERIFY(aberta.isEmpty()); // the plan does not open after the points
}

void TestJanelaFaturamento::customerChangedFromTheOrderList()
{
    PromptsDouble p;
    loja.pedido(931);
    // A profile without the customer-change right, given to user row 21.
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"OpAlteraCliente", "N"}});
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = 1 WHERE codusur = 21"));
    TfrmFaturamento w;
    w.show();
    TfrmAlteraCliente a;
    a.show();
    QCOMPARE(a.lblPedido->text(), QStringLiteral("PEDIDO: 931"));
    QTest::keyClicks(a.Edit1, QStringLiteral("jose"));
    QCOMPARE(a.qryCliente->rowCount(), 1);
    QTest::keyClick(a.Edit1, Qt::Key_Down);
    // Answers used in order by the prompts of the Return and the two double-clicks.
    p.answer({Prompts::Answer::No, Prompts::Answer::Yes, Prompts::Answer::Yes});
    // Answering No to the confirmation leaves the order unchanged and the window open.
    QTest::keyClick(a.DBGrid1, Qt::Key_Return); // No: the window stays
    QVERIFY(a.isVisible());
    // The right is read from the user's row as it stands now.
    QVERIFY_THROWS_EXCEPTION(Abort, a.DBGrid1DblClick());
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 0);
    // Granting the right in the store, without reopening the window, is enough for the next try.
    fx->db().execute(QStringLiteral("UPDATE cadperfil SET OpAlteraCliente = 'S'"));
    fotografa(a, QStringLiteral("TfrmAlteraCliente"));
    a.DBGrid1DblClick();
    QVERIFY(!a.isVisible());
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 1);
    // The order list in the cashier window is refreshed and shows the new customer on the current
    // row.
    QCOMPARE(w.qryProcuraPedido->valor(w.DBGrid1->currentIndex().row(), QStringLiteral("cliente")).toString(),
             QStringLiteral("JOSE SOUZA"));
}

void TestJanelaFaturamento::selectedRowsForTheConciliation()
{
    PromptsDouble p;
    // Three invoiced orders, each with one unsettled receivable of 10,00, identified by their
    // codrec values.
    for (const auto &[codrec, numped, codcli] : {std::tuple{120, 941, LojaCaixa::AnaMaria},
                                                 std::tuple{131, 942, LojaCaixa::Jose},
                                                 std::tuple{140, 943, LojaCaixa::Maria}}) {
        loja.pedido(numped, {{"dtfatura", loja.hoje}, {"codcli", codcli}});
        fx->insert(QStringLiteral("contasreceber"), {{"codrec", codrec},
                                                     {"numped", numped},
                                                     {"codcli", codcli},
                                                     {"parcela", "0"},
                                                     {"vlliq", 10.0},
                                                     {"dtfaturamento", loja.hoje},
                                                     {"acertado", "N"},
                                                     {"codfilial", 1}});
    }
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    // Clears the selection, then selects whole rows by codrec. The order in which codrecs are
    // given does not carry through.
    const auto seleciona = [&w](std::initializer_list<int> codrecs) {
        w.DBGrid2->clearSelection();
        for (int codrec : codrecs)
            w.DBGrid2->selectionModel()->select(w.qryContasAReceberPendentes->index(
                                                    linhaDe(w.qryContasAReceberPendentes, "codrec", codrec), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    seleciona({131, 120});
    w.ConciliarPedidosSelecionados1Click();
    QCOMPARE(aberta, QStringLiteral("TfrmParcelamentoConciliacaoSelecionado"));
    // Selected in the order 131, 120, they reach the context sorted ascending.
    QCOMPARE(contexto().CodRecSelecionados, (QList<qint64>{120, 131}));
    aberta.clear();
    seleciona({140});
    w.ConciliarPedidosSelecionados1Click();
    // Conciliating one selected row is refused, and no window opens.
    QCOMPARE(p.texts(),
             QStringList{QStringLiteral("Não está selecionado mais de um lançamento para que possamos prosseguir.")});
    QVERIFY(aberta.isEmpty());
    p.clear();
    p.answer(Prompts::Answer::Yes);
    w.ConciliarPedidosdesteCliente1Click();
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Deseja conciliar os pedidos deste cliente?")});
    QCOMPARE(aberta, QStringLiteral("TfrmParcelamentoConciliacao"));
}

void TestJanelaFaturamento::titleClicksSort()
{
    PromptsDouble p;
    // Each total is numped - 900 (951 gets 51,00), so sorting by total gives the same order as
    // sorting by order number.
    for (qint64 numped : {952, 951, 953})
        loja.pendente(numped, double(numped - 900));
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    const auto pedidos = [&w] {
        QList<qint64> l;
        for (int i = 0; i < w.qryContasAReceberPendentes->rowCount(); ++i)
            l << w.qryContasAReceberPendentes->valor(i, QStringLiteral("numped")).toLongLong();
        return l;
    };
    // Column 1 is the order number and column 7 the total, as the sort strings checked below
    // confirm.
    const int colunaPedido = 1;
    const int colunaTotal = 7;
    w.DBGrid2TitleClick(colunaPedido);
    QCOMPARE(w.ordemPendentes(), QStringLiteral("numped ASC"));
    QCOMPARE(pedidos(), (QList<qint64>{951, 952, 953}));
    // Makes row 2 current, 953 in ascending order, so the next sort can show that the current row
    // follows the order.
    w.DBGrid2->setCurrentIndex(w.qryContasAReceberPendentes->index(2, 0));
    w.DBGrid2TitleClick(colunaPedido);
    QCOMPARE(pedidos(), (QList<qint64>{953, 952, 951}));
    // Sorted descending, 953 moves to row 0 and is still the current row.
    QCOMPARE(w.DBGrid2->currentIndex().row(), 0);
    QCOMPARE(contexto().caixa->pendenteAtual->integer(QStringLiteral("numped")), 953);
    w.DBGrid2TitleClick(colunaPedido);
    QCOMPARE(pedidos(), (QList<qint64>{951, 952, 953}));
    // Two more clicks on the same column: the first goes back to ascending, the second goes back
    // to descending.
    w.DBGrid2TitleClick(colunaPedido);
    w.DBGrid2TitleClick(colunaTotal); // another column after a descending sort: ascending
    QCOMPARE(w.ordemPendentes(), QStringLiteral("vlliq ASC"));
    QCOMPARE(pedidos(), (QList<qint64>{951, 952, 953}));
    // Read again, the list comes in its own order.
    w.AtualizaListaPendentes();
    QVERIFY(w.ordemPendentes().isEmpty());
}

void TestJanelaFaturamento::ticketGolden()
{
    // Customer name padded with spaces, both tax numbers, and a tel2 that is only mask
    // punctuation; the golden file holds how each of these prints.
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 30},
                                              {"cliente", "  OFICINA DO JOAO  "},
                                              {"cpf", "000.000.000-00"},
                                              {"cnpj", "12.345.678/0001-90"},
                                              {"endereco", "RUA DAS FLORES"},
                                              {"numero", "12"},
                                              {"bairro", "CENTRO"},
                                              {"cidade", "CAMPINAS"},
                                              {"uf", "SP"},
                                              {"tel1", "(19) 3333-4444"},
                                              {"tel2", "(  )     -    "}});
    fx->insert(QStringLiteral("cadformapagamento"), {{"CodForma", 3}, {"Descricao", "A VISTA"}});
    loja.pedido(961, {{"codcli", 30},
                      {"codfunc", 0},
                      {"CodForma", 3},
                      {"vldesconto", 2.5},
                      {"obs1", QStringLiteral("ENTREGAR NO PORTAO DOS FUNDOS, FALAR COM O PEDRO")}});
    // The note is 48 characters long, the full width of the ticket.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CHAR_LENGTH(obs1) FROM pedido")).toInt(), 48);
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "OLEO 5W30 SINTETICO"}, {"und", "LT"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"descricao", "FILTRO DE AR"}, {"und", "UN"}});
    // Quantity times unit price: 1,5 × 10,00 = 15,00 and 2 × 1234,56 = 2469,12, both stored in
    // vlliq.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 961}, {"codprod", 42}, {"qt", 1.5}, {"punit", 10.0}, {"vlliq", 15.0}});
    fx->insert(QStringLiteral("pedidoitens"),
               {{"numped", 961}, {"codprod", 7}, {"qt", 2.0}, {"punit", 1234.56}, {"vlliq", 2469.12}});
    const QStringList linhas = ImprimeComandaCaixa(carregaComanda(fx->db(), 961), QStringLiteral("ANA"),
                                                   QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Compares the ticket with the stored golden file; textoDourado is given the text that was
    // produced.
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/printing/golden/ComandaCaixa.txt"), texto));
    for (const QString &l : linhas)
        QVERIFY2(l.size() <= 48, qPrintable(l));
    QVERIFY(!texto.contains(QStringLiteral("CPF")));
    QVERIFY(!texto.contains(QLatin1Char('=')));
    // The label is centred on the 48-column line: (48 - 12) / 2 = 18 leading spaces.
    QVERIFY(linhas.contains(QString(18, QLatin1Char(' ')) + QStringLiteral("VENDA DIRETA")));
    // An order number with no order gives an empty ticket, not an exception.
    QVERIFY(ImprimeComandaCaixa(carregaComanda(fx->db(), 999), QStringLiteral("ANA"), QDateTime()).isEmpty());
}

void TestJanelaFaturamento::ticketFromTheReceivedRows()
{
    PromptsDouble p;
    loja.pedido(971, {{"dtfatura", loja.hoje}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 8}, {"descricao", "LAMPADA H4"}, {"und", "UN"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 971}, {"codprod", 8}, {"qt", 2.0}, {"punit", 3.5}, {"vlliq", 7.0}});
    loja.receber({{"numped", 971}, {"vlliq", 7.0}});
    TfrmFaturamento w;
    w.show();
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    w.DBGrid4->setCurrentIndex(w.qryValoresAnaliticos->index(0, 0));
    // Registered after the window is shown, so only printing triggered from here on is captured.
    ImpressaoDouble::registra();
    QTest::keyClick(w.DBGrid4, Qt::Key_Return);
    QCOMPARE(ImpressaoDouble::impressos().size(), 1);
    const QString texto = ImpressaoDouble::impressos().at(0).texto;
    QVERIFY(texto.contains(QStringLiteral("PEDIDO: 0971")));
    // The item line has the quantity, the unit price and the total, right-aligned on the 48-column
    // width checked below.
    QVERIFY(texto.contains(QStringLiteral("        2 x       3,50                      7,00")));
    QCOMPARE(layoutImpressao().LarguraCupom, 48);
}

TALISCAR_TEST(TestJanelaFaturamento)
#include "tst_janelafaturamento.moc"
