/*
 * Exercises the per-item commission maintenance: the itensManutencaoComissao query over one month
 * in the March 2021 and October 2021 forms, its search fields, the TfrmManutencaoItens editor and
 * state actions, the printed list, the order-items window and the release of an order into the
 * commission. init rebuilds the store and the GERENTE session before each test and each data row,
 * and every test then creates its own orders and items through LojaComissao. Saves are checked by
 * reading pedidoitens rows. Refusals are checked by comparing impressaoDigital fingerprints of the
 * tables before and after. PromptsDouble records the prompts and answers questions set up in
 * advance.
 */
#include "ComissaoFixture.h"
#include "ComissaoManutencao.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UIncluirPedido.h"
#include "UItensPedido.h"
#include "UManutencaoItens.h"

#include "Campos.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The maintenance per item: its list in both period forms, the editor, the state actions, the
// printed list, an order's items and the order release.
class TestComissaoManutencao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listBeforeAndAfterTheSwitch();
    void searchFields_data();
    void searchFields();
    void editorSavesWhatWasTyped();
    void storedSellerOutsideTheListIsKept_data();
    void storedSellerOutsideTheListIsKept();
    void badValuesSaveNothing_data();
    void badValuesSaveNothing();
    void stateActionGuard_data();
    void stateActionGuard();
    void printedListBreaksPastLine87();
    void orderItemsAndTotals();
    void orderRelease();

private:
    // Lists one calendar month starting at de: 1 October gives 1 to 31 October, 1 March gives 1 to
    // 31 March. By default it takes every state and a Placa search with empty text.
    Tabela lista(const QDate &de, SituacaoComissao s = SituacaoComissao::Todos,
                 CampoBuscaComissao campo = CampoBuscaComissao::Placa, const QString &texto = QString())
    {
        return itensManutencaoComissao(fx->db(), de, de.addMonths(1).addDays(-1), s, campo, texto);
    }
    // The item ids of a result in row order, so comparing lists checks order as well as
    // membership.
    QList<qint64> itens(const Tabela &t)
    {
        QList<qint64> r;
        for (int i = 0; i < t.tamanho(); ++i)
            r << t.valor(i, QStringLiteral("coditem")).toLongLong();
        return r;
    }
    // Searches October in the window, selects the row of coditem and opens the editor on it. If
    // the item is not listed, the current row is left as it was.
    void abreEditor(TfrmManutencaoItens &w, qint64 coditem);
    std::unique_ptr<DbFixture> fx;
    LojaComissao loja;
    // March 2021 falls before the switch and October 2021 after it, so the two dates exercise both
    // forms of the list.
    const QDate marco{2021, 3, 1};
    const QDate outubro{2021, 10, 1};
};

void TestComissaoManutencao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
}

void TestComissaoManutencao::init()
{
    loja.preenche();
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    sessao().CodUsuarioLogado = QStringLiteral("4");
}

void TestComissaoManutencao::listBeforeAndAfterTheSwitch()
{
    // A confirmed cash order of March with a receivable of its own and one carried over: its
    // service is brought by four of the six selections, and listed once.
    const qint64 p = loja.pedido(QDate(2021, 3, 10), {{"situacao", "C"}});
    // A receivable row for the order itself, paid in cash.
    fx->insert(QStringLiteral("contasreceber"), {{"numped", p}, {"NumPedOrig", p}, {"moeda", LojaComissao::Dinheiro}});
    // servico: ANA as seller 1 with 5, stored as confirmed.
    const qint64 servico = loja.item(p, LojaComissao::Servico, 1, 5, 0, 0, {{"situacao", "C"}});
    // pendente: BRUNO as seller 1 with 4, with no state given.
    const qint64 pendente = loja.item(p, LojaComissao::Servico, 2, 4);
    const qint64 mercadoria = loja.item(p, LojaComissao::Mercadoria, 1, 3);
    loja.item(p, LojaComissao::Mercadoria, 1, 9, 0, 0, {{"dtpagcomissao", QDate(2021, 4, 5)}}); // paid: never listed
    // The paid item is left out, and the other three come in id order.
    QCOMPARE(itens(lista(marco)), (QList<qint64>{servico, pendente, mercadoria}));
    // Confirmed: services pass in any state.
    QCOMPARE(itens(lista(marco, SituacaoComissao::Confirmados)), (QList<qint64>{servico, pendente}));
    // Pendentes keeps all three, even the service stored as confirmed.
    QCOMPARE(itens(lista(marco, SituacaoComissao::Pendentes)), (QList<qint64>{servico, pendente, mercadoria}));
    const Tabela t = lista(marco);
    // In this form the seller's name column is nome; row 1 is pendente, BRUNO's item.
    QCOMPARE(t.valor(1, QStringLiteral("nome")).toString(), QStringLiteral("BRUNO"));

    // From the switch on: invoiced or released in the period, or zero-value, state as stored.
    const qint64 q = loja.pedido(QDate(2021, 9, 20), {{"dtfatura", QDate(2021, 10, 2)}});
    // s1: ANA 5 as seller 1, BRUNO 1 as seller 2.
    const qint64 s1 = loja.item(q, LojaComissao::Servico, 1, 5, 2, 1);
    const qint64 s2 = loja.item(q, LojaComissao::Mercadoria, 3, 2, 0, 0, {{"situacao", "C"}});
    // Ordered in August and released on 9 October.
    const qint64 liberado = loja.item(loja.pedido(QDate(2021, 8, 1), {{"DtPrevComissao", QDate(2021, 10, 9)}}),
                                      LojaComissao::Mercadoria, 1, 1);
    // An October order with zero net value and no invoice date still has its item listed.
    const qint64 zero = loja.item(loja.pedido(QDate(2021, 10, 3), {{"vlliquido", 0.0}, {"dtfatura", QVariant(QMetaType(QMetaType::QDate))}}),
                                  LojaComissao::Mercadoria, 1, 1);
    // An order of tipopedido O is not listed.
    loja.item(loja.pedido(QDate(2021, 10, 3), {{"tipopedido", "O"}}), LojaComissao::Servico, 1, 1);
    // Invoiced and released in the same period: its item once.
    const qint64 ambos = loja.item(
        loja.pedido(QDate(2021, 9, 25), {{"dtfatura", QDate(2021, 10, 4)}, {"DtPrevComissao", QDate(2021, 10, 5)}}),
        LojaComissao::Mercadoria, 1, 1);
    // ambos appears once, although it was invoiced on the 4th and released on the 5th.
    QCOMPARE(itens(lista(outubro)), (QList<qint64>{s1, s2, liberado, zero, ambos}));
    // Only the stored state counts now: s2 alone is confirmed, and services get no exception.
    QCOMPARE(itens(lista(outubro, SituacaoComissao::Confirmados)), (QList<qint64>{s2}));
    QCOMPARE(itens(lista(outubro, SituacaoComissao::Pendentes)), (QList<qint64>{s1, liberado, zero, ambos}));
    const Tabela o = lista(outubro);
    // The later form names the column NOM.
    QCOMPARE(o.valor(0, QStringLiteral("NOM")).toString(), QStringLiteral("BRUNO"));
}

void TestComissaoManutencao::searchFields_data()
{
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("achados");
    using C = CampoBuscaComissao;
    QTest::newRow("placa") << int(C::Placa) << "BC1" << 1;
    // "%" finds nothing, because it is matched as text and not as a wildcard.
    QTest::newRow("placa curinga") << int(C::Placa) << "%" << 0;
    QTest::newRow("cliente") << int(C::Cliente) << "DA SILVA" << 1;
    // A quoted condition is searched as plain text and matches nothing.
    QTest::newRow("cliente aspas") << int(C::Cliente) << "' OR '1'='1" << 0;
    QTest::newRow("produto") << int(C::Produto) << "ALINHA" << 1;
    QTest::newRow("marca") << int(C::Marca) << "FIAT" << 0;
    QTest::newRow("modelo") << int(C::Modelo) << "GOL" << 1;
    // searchFields replaces %1 with the order's number before searching.
    QTest::newRow("pedido") << int(C::Pedido) << "OS %1" << 1;
    // Letters alone match no order, even though an order numbered 0 exists.
    QTest::newRow("pedido sem dígitos") << int(C::Pedido) << "ABC" << 0;
    QTest::newRow("pedido 50 dígitos") << int(C::Pedido) << QString(50, QLatin1Char('1')) << 0;
    // Blank text applies no filter, so the single October item is found.
    QTest::newRow("brancos") << int(C::Pedido) << "   " << 1;
}

void TestComissaoManutencao::searchFields()
{
    QFETCH(int, campo);
    QFETCH(QString, texto);
    QFETCH(int, achados);
    // A cluster numbers orders its own way: the order's number replaces "%1".
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    loja.item(p, LojaComissao::Servico, 1, 5);
    texto.replace(QStringLiteral("%1"), QString::number(p));
    // An order numbered 0 would answer a search without digits.
    fx->insert(QStringLiteral("pedido"), {{"numped", 0}});
    // marco.addMonths(7) is 1 October 2021, the same as outubro, so the same month is searched
    // twice and must give the same count both times.
    for (const QDate &de : {marco.addMonths(7), outubro})
        QCOMPARE(lista(de, SituacaoComissao::Todos, CampoBuscaComissao(campo), texto).tamanho(), achados);
}

void TestComissaoManutencao::abreEditor(TfrmManutencaoItens &w, qint64 coditem)
{
    w.dt1->setData(outubro);
    w.dt2->setData(outubro.addMonths(1).addDays(-1));
    // The search must report success before a row can be selected.
    QVERIFY(w.btnPesquisarClick());
    for (int i = 0; i < w.QryPedido->rowCount(); ++i)
        if (w.QryPedido->valor(i, QStringLiteral("coditem")).toLongLong() == coditem)
            w.DBGrid2->setCurrentIndex(w.QryPedido->index(i, 0));
    w.EDITARCOMISSO1Click();
}

void TestComissaoManutencao::editorSavesWhatWasTyped()
{
    PromptsDouble prompts;
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    // ANA 5 as seller 1, BRUNO 1.5 as seller 2.
    const qint64 item = loja.item(p, LojaComissao::Servico, 1, 5, 2, 1.5);
    const auto linha = [this, item] {
        return fx->db().row(QStringLiteral("SELECT codfunc, vlcomissao, codfunc2, vlcomissaoexterna FROM pedidoitens WHERE coditem = ?"),
                            {item}).value();
    };
    TfrmManutencaoItens w;
    w.resize(1100, 500);
    w.show();
    abreEditor(w, item);
    QVERIFY(w.Panel4->isVisible());
    // While the editor is open, the filter panel and the grid are disabled.
    QVERIFY(!w.Panel1->isEnabled() && !w.DBGrid2->isEnabled());
    QCOMPARE(w.edtComissao->text(), QStringLiteral("5,00"));
    // The second value field opens at 0 rather than the stored 1.5, which decides what the save
    // below writes.
    QCOMPARE(w.edtComissao2->text(), QStringLiteral("0"));
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("ANA"));
    QCOMPARE(w.DBLookupComboBox2->currentText(), QStringLiteral("BRUNO"));
    // Index 0 of the second seller list is the none entry.
    QCOMPARE(w.DBLookupComboBox2->itemText(0), QStringLiteral(" << NENHUM >> "));
    fotografa(w, QStringLiteral("manutencao-comissao"));
    // The editor is dragged by its title bar.
    const QPoint antes = w.Panel4->pos();
    const QPoint dentro(20, 5);
    QMouseEvent aperta(QEvent::MouseButtonPress, dentro, w.Panel5->mapToGlobal(dentro), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Panel5, &aperta);
    const QPoint longe = dentro + QPoint(40, 30);
    QMouseEvent move(QEvent::MouseMove, longe, w.Panel5->mapToGlobal(longe), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Panel5, &move);
    QCOMPARE(w.Panel4->pos(), antes + QPoint(40, 30));

    // A second value of 0 changes seller 1 only.
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText(QStringLiteral("CAIO")));
    w.edtComissao->setText(QStringLiteral("1.234,56"));
    // The second seller is set to none while the second value stays 0.
    w.DBLookupComboBox2->setCurrentIndex(0);
    w.btnSalvarClick();
    QVERIFY(prompts.shown.isEmpty());
    QVERIFY(!w.Panel4->isVisible());
    QVERIFY(w.Panel1->isEnabled() && w.DBGrid2->isEnabled());
    // Seller 1 and its value have changed, while seller 2 stays BRUNO (2) with 1.5 despite the
    // none choice.
    Row r = linha();
    QCOMPARE(r.integer("codfunc"), 3);
    QCOMPARE(r.number("vlcomissao"), 1234.56);
    QCOMPARE(r.integer("codfunc2"), 2);
    QCOMPARE(r.number("vlcomissaoexterna"), 1.5);
    QCOMPARE(w.QryPedido->valor(w.DBGrid2->currentIndex().row(), QStringLiteral("coditem")).toLongLong(), item);
    // A second value above 0 changes seller 2 too.
    salvaComissaoItem(fx->db(), {item, 3, QStringLiteral("2"), 0, QStringLiteral("0,75")});
    r = linha();
    QCOMPARE(r.integer("codfunc2"), 0);
    QCOMPARE(r.number("vlcomissaoexterna"), 0.75);

    // Paid after it was listed: refused, and the editor stays closed.
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET dtpagcomissao = ? WHERE coditem = ?"), {QDate(2021, 11, 5), item});
    w.EDITARCOMISSO1Click();
    QCOMPARE(prompts.lastText(), QStringLiteral("Comissão já paga."));
    QCOMPARE(prompts.shown.last().kind, QStringLiteral("warning"));
    QVERIFY(!w.Panel4->isVisible());
    // The direct save refuses too, by throwing Recusa.
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaComissaoItem(fx->db(), {item, 1, QStringLiteral("1"), 0, QStringLiteral("0")}));
    QVERIFY(w.btnPesquisarClick());
    // A new search drops the paid item from the list.
    QCOMPARE(w.QryPedido->rowCount(), 0);
}

void TestComissaoManutencao::storedSellerOutsideTheListIsKept_data()
{
    QTest::addColumn<int>("codfunc");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("no longer earns commission") << 9 << QStringLiteral("ZECA");
    QTest::newRow("none") << 0 << QStringLiteral(" << NENHUM >> ");
}

void TestComissaoManutencao::storedSellerOutsideTheListIsKept()
{
    QFETCH(int, codfunc);
    QFETCH(QString, mostrado);
    PromptsDouble prompts;
    // ZECA, code 9, does not earn commission. The item still stores him as seller 2 and, in one
    // data row, as seller 1, and the combos show him, or the none entry for code 0.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 9}, {"nome", "ZECA"}, {"recebecomissao", "N"}});
    const qint64 item = loja.item(loja.pedido(QDate(2021, 10, 5)), LojaComissao::Servico, codfunc, 5, 9, 1.5);
    TfrmManutencaoItens w;
    abreEditor(w, item);
    QCOMPARE(w.DBLookupComboBox1->currentText(), mostrado);
    QCOMPARE(w.DBLookupComboBox2->currentText(), QStringLiteral("ZECA"));
    // Only the value changed: the item keeps its seller.
    w.edtComissao->setText(QStringLiteral("7"));
    w.btnSalvarClick();
    QVERIFY(prompts.shown.isEmpty());
    const Row r = fx->db().row(QStringLiteral("SELECT codfunc, vlcomissao, codfunc2 FROM pedidoitens WHERE coditem = ?"), {item}).value();
    QCOMPARE(r.integer("codfunc"), codfunc);
    QCOMPARE(r.number("vlcomissao"), 7.0);
    QCOMPARE(r.integer("codfunc2"), 9);
    // Chosen from the list, the seller is written.
    abreEditor(w, item);
    // Picking BRUNO from the list writes code 2.
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText(QStringLiteral("BRUNO")));
    w.btnSalvarClick();
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codfunc FROM pedidoitens WHERE coditem = ?"), {item}).toInt(), 2);
}

void TestComissaoManutencao::badValuesSaveNothing_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("valor2");
    QTest::newRow("letras") << "abc" << "0";
    QTest::newRow("50 dígitos") << QString(50, QLatin1Char('9')) << "0";
    QTest::newRow("segundo com letras") << "2,00" << "abc";
    QTest::newRow("segundo 50 dígitos") << "2,00" << QString(50, QLatin1Char('9'));
}

void TestComissaoManutencao::badValuesSaveNothing()
{
    QFETCH(QString, valor);
    QFETCH(QString, valor2);
    PromptsDouble prompts;
    const qint64 item = loja.item(loja.pedido(QDate(2021, 10, 5)), LojaComissao::Servico, 1, 5, 2, 1.5);
    // Fingerprint of pedidoitens taken before the failing save.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("pedidoitens")});
    TfrmManutencaoItens w;
    abreEditor(w, item);
    w.edtComissao->setText(valor);
    w.edtComissao2->setText(valor2);
    w.btnSalvarClick();
    QCOMPARE(prompts.shown.size(), 1);
    // Every row expects the message to name the VALOR COMISSÃO field, including the rows where
    // only the second value is bad.
    QVERIFY2(prompts.lastText().contains(QStringLiteral("não é um valor válido para o campo \"VALOR COMISSÃO\"")),
             qPrintable(prompts.lastText()));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("pedidoitens")}), antes);
    QVERIFY(w.Panel4->isVisibleTo(&w)); // what was typed stays to be mended
}

void TestComissaoManutencao::stateActionGuard_data()
{
    QTest::addColumn<int>("acao");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("texto"); // the refusal, or the question when the action may run
    using A = AcaoSituacao;
    using S = SituacaoComissao;
    // The refusal texts: confirming needs the Pendentes filter, and making pending needs
    // Confirmados.
    const QString pendente = QStringLiteral("Por favor, selecionar SITUAÇAO = PENDENTE");
    const QString confirmado = QStringLiteral("Por favor, selecionar SITUAÇAO = CONFIRMADO");
    for (int s : {int(S::Confirmados), int(S::Todos)}) {
        QTest::addRow("confirmar %d", s) << int(A::Confirmar) << s << pendente;
        QTest::addRow("confirmar todas %d", s) << int(A::ConfirmarTodas) << s << pendente;
    }
    for (int s : {int(S::Pendentes), int(S::Todos)}) {
        QTest::addRow("pendente %d", s) << int(A::TornarPendente) << s << confirmado;
        QTest::addRow("todas pendentes %d", s) << int(A::TornarTodasPendentes) << s << confirmado;
    }
    // With the matching filter, each action asks its question instead.
    QTest::newRow("confirmar") << int(A::Confirmar) << int(S::Pendentes) << "Tornar a comissão CONFIRMADA?";
    QTest::newRow("confirmar todas") << int(A::ConfirmarTodas) << int(S::Pendentes) << "Tornar a TODA comissão CONFIRMADA?";
    QTest::newRow("pendente") << int(A::TornarPendente) << int(S::Confirmados) << "Tornar a comissão PENDENTE?";
    QTest::newRow("todas pendentes") << int(A::TornarTodasPendentes) << int(S::Confirmados) << "Tornar a TODA comissão PENDENTE?";
}

void TestComissaoManutencao::stateActionGuard()
{
    QFETCH(int, acao);
    QFETCH(int, situacao);
    QFETCH(QString, texto);
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    // Relies on Confirmar and ConfirmarTodas coming before the two pending actions in
    // AcaoSituacao.
    const bool confirma = acao <= int(AcaoSituacao::ConfirmarTodas);
    // Items start in the state the action changes: P when confirming, C when making pending.
    const QString estado = confirma ? QStringLiteral("P") : QStringLiteral("C");
    // a is the item a single action acts on, and it must change in both the single and the all
    // case.
    const qint64 a = loja.item(p, LojaComissao::Servico, 1, 5, 0, 0, {{"situacao", estado}});
    loja.item(p, LojaComissao::Mercadoria, 2, 5, 0, 0, {{"situacao", estado}});
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("pedidoitens")});
    PromptsDouble prompts;
    TfrmManutencaoItens w;
    w.dt1->setData(outubro);
    w.dt2->setData(outubro.addMonths(1).addDays(-1));
    w.cbFiltro->setCurrentIndex(situacao);
    QVERIFY(w.btnPesquisarClick());
    const bool pergunta = texto.endsWith(QLatin1Char('?'));
    QCOMPARE(w.QryPedido->rowCount(), pergunta || situacao == int(SituacaoComissao::Todos) ? 2 : 0);
    // The question is answered No, and nothing may change.
    if (pergunta)
        prompts.answer(Prompts::Answer::No);
    w.acaoSituacao(AcaoSituacao(acao));
    QCOMPARE(prompts.texts(), QStringList{texto});
    // kind is question for the rows that ask and warning for the refusals.
    QCOMPARE(prompts.shown.first().kind, pergunta ? QStringLiteral("question") : QStringLiteral("warning"));
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("pedidoitens")}), antes);
    // Refusal rows end here.
    if (!pergunta)
        return;
    // Yes: one item, or every listed item; the list is searched again.
    prompts.answer(Prompts::Answer::Yes);
    w.acaoSituacao(AcaoSituacao(acao));
    const bool todas = acao == int(AcaoSituacao::ConfirmarTodas) || acao == int(AcaoSituacao::TornarTodasPendentes);
    const QString novo = confirma ? QStringLiteral("C") : QStringLiteral("P");
    // The all-items actions change both items, and the single ones change only the current item,
    // a.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = ?"), {novo}), todas ? 2 : 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = ? AND coditem = ?"), {novo, a}), 1);
    // The new search under the same state filter leaves none or one item.
    QCOMPARE(w.QryPedido->rowCount(), todas ? 0 : 1);
}

void TestComissaoManutencao::printedListBreaksPastLine87()
{
    // Three lines an item: 27 items fill lines 7 to 87, the 28th opens page 2.
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    for (int i = 0; i < 28; ++i)
        loja.item(p, LojaComissao::Servico, 1, 1.25);
    // The header holds the period, the user and a fixed printing time.
    const PageReport r = relatorioItensManutencao(lista(outubro), {QStringLiteral("01/10/2021"), QStringLiteral("31/10/2021"),
                                                                   QStringLiteral("GERENTE"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
    QCOMPARE(r.pageCount(), 2);
    // Indexed by page number, 1 and 2; index 0 stays empty.
    QList<int> linhasDoValor[3];
    int titulos = 0;
    for (const PageReport::Text &t : r.texts()) {
        // The value texts at anchor 60 give each item's row.
        if (t.anchor == 60 && t.text.trimmed() == QStringLiteral("1,25"))
            linhasDoValor[t.page] << t.row;
        if (t.text == QStringLiteral("Itens Da Comissão"))
            ++titulos;
        if (t.text.startsWith(QStringLiteral("VALOR DA COMISSÃO")))
            QCOMPARE(t.text, QStringLiteral("VALOR DA COMISSÃO: 35,00"));
    }
    QCOMPARE(titulos, 2);
    QCOMPARE(linhasDoValor[1].size(), 27);
    QCOMPARE(linhasDoValor[1].first(), 7);
    // Item k, counting from 0, starts on row 7 + 3k, so the 27th starts at 7 + 78 = 85. The 28th
    // would need rows 88 to 90, past 87, so it opens page 2.
    QCOMPARE(linhasDoValor[1].last(), 85);
    QCOMPARE(linhasDoValor[2], QList<int>{7});
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("itens-comissao.pdf")));
}

void TestComissaoManutencao::orderItemsAndTotals()
{
    // An order-level discount of 10.
    const qint64 p = loja.pedido(QDate(2021, 10, 5), {{"vldesconto", 10.0}});
    // A table price of 100 against a unit price of 80 gives the 20 % discount checked below: (100
    // - 80) / 100.
    loja.item(p, LojaComissao::Servico, 1, 1, 0, 0, {{"vlliq", 80.0}, {"ptabela", 100.0}, {"punit", 80.0}});
    // The name column comes back blank for this unknown code.
    loja.item(p, LojaComissao::Mercadoria, 99, 1, 0, 0, {{"vlliq", 45.5}}); // a salesperson not in the register
    loja.item(p, LojaComissao::Acessorio, 0, 0, 0, 0, {{"vlliq", 4.5}});
    TfrmItensPedido w;
    // The window reads the order number from lblPedido, so it must be set before carrega.
    w.lblPedido->setText(QString::number(p));
    w.carrega();
    QCOMPARE(w.qryItensPedido->rowCount(), 3);
    QCOMPARE(w.qryItensPedido->valor(0, QStringLiteral("nome")).toString(), QStringLiteral("ANA"));
    QCOMPARE(w.qryItensPedido->valor(0, QStringLiteral("perdesc")).toDouble(), 20.0);
    QCOMPARE(w.qryItensPedido->valor(1, QStringLiteral("nome")).toString().trimmed(), QString());
    // Products add goods and accessories: 45.50 + 4.50 = 50.00. With the 80.00 of services the
    // gross is 130.00, and less the 10.00 discount the net is 120.00.
    QCOMPARE(w.lblProdutos->text(), QStringLiteral("50,00"));
    QCOMPARE(w.lblServicos->text(), QStringLiteral("80,00"));
    QCOMPARE(w.lblBruto->text(), QStringLiteral("130,00"));
    QCOMPARE(w.lblDesconto->text(), QStringLiteral("10,00"));
    QCOMPARE(w.lblLiquido->text(), QStringLiteral("120,00"));
    fotografa(w, QStringLiteral("itens-pedido"));
}

void TestComissaoManutencao::orderRelease()
{
    PromptsDouble prompts;
    // The clock is pinned, so the release date and time stamped on the order are known in advance.
    fx->pinClock(QDateTime(QDate(2026, 12, 3), QTime(11, 15)));
    const qint64 p = loja.pedido(QDate(2021, 10, 5));
    loja.item(p, LojaComissao::Servico, 1, 1);
    loja.item(p, LojaComissao::Mercadoria, 1, 1);
    // outro stays unreleased for the race at the end.
    const qint64 outro = loja.pedido(QDate(2021, 10, 5));
    loja.item(outro, LojaComissao::Servico, 1, 1);
    const QStringList tabelas{QStringLiteral("pedido"), QStringLiteral("pedidoitens")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    TfrmIncluirPedido w;
    // Save stays disabled until an order is found, and clicking it anyway only shows a prompt.
    QVERIFY(!w.btnSalvar->isEnabled());
    w.btnSalvarClick();
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Selecione um pedido antes de prosseguir")});
    // An unknown number leaves save disabled.
    w.edtPedido->setText(QStringLiteral("987654"));
    w.btnPesquisarClick();
    QVERIFY(!w.btnSalvar->isEnabled());
    w.edtPedido->setText(QString::number(p));
    w.btnPesquisarClick();
    QVERIFY(w.btnSalvar->isEnabled());
    QCOMPARE(w.lblCliente->text(), QStringLiteral("JOSE DA SILVA"));
    QCOMPARE(w.lblValor->text(), QStringLiteral("100,00"));
    prompts.clear();
    // Answering No writes nothing and disables save again, so a new search is needed before
    // saving.
    prompts.answer(Prompts::Answer::No);
    w.btnSalvarClick();
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Incluir este pedido?")});
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    QVERIFY(!w.btnSalvar->isEnabled());
    w.btnPesquisarClick();
    prompts.clear();
    prompts.answer(Prompts::Answer::Yes);
    // Yes gives the order and its two items state C, and stamps the order with the pinned date and
    // time and the session user, GERENTE, code 4. outro is untouched.
    w.btnSalvarClick();
    QCOMPARE(prompts.lastText(), QStringLiteral("Pedido incluido com sucesso"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), 2);
    QCOMPARE(fx->count(QStringLiteral("pedido"),
                       QStringLiteral("numped = ? AND situacao = 'C' AND dtliberadocomissao = ? AND hrliberadocomissao = ?"
                                      " AND usurliberadocomissao = 'GERENTE' AND codusurliberadocomissao = 4"),
                       {p, QDate(2026, 12, 3), QTime(11, 15)}),
             1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C'")), 1);
    // Unpins the clock.
    fx->pinClock(QDateTime());

    // Four workstations release the other order at once: one does, the others are told.
    const QStringList r = resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
        liberaPedidoComissao(db, outro, QStringLiteral("CAIXA%1").arg(estacao), estacao);
    });
    // emOrdem puts the results in an order that does not depend on timing: one station succeeds
    // and the others get the refusal text.
    QCOMPARE(emOrdem(r), umFezOsOutrosSouberam(QStringLiteral("Este pedido já foi incluído em outra estação.")));
    // The stored user must belong to the station whose result is empty, which takes r to be
    // indexed by station number.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT usurliberadocomissao FROM pedido WHERE numped = ?"), {outro}).toString(),
             QStringLiteral("CAIXA%1").arg(r.indexOf(QString())));
}

TALISCAR_TEST(TestComissaoManutencao)
#include "tst_comissaomanutencao.moc"
