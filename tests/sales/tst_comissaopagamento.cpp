/*
 * Checks paying an employee's commission against a database fixture that `init` refills before
 * every test. Each test starts with two orders and three items. Tests either drive
 * `TfrmFormularioComissao` with scripted prompt answers or call `pagaComissao`, `comissaoAPagar`
 * and `totalComissaoAPagar` directly. They then check the `contaspagar` row and the
 * `dtpagcomissao` stamps on `pedidoitens`. Other tests run the payment from concurrent stations,
 * under injected write failures, or with more items than one statement can bind, expecting exactly
 * one payment and no partial writes. Tests that pin the clock release it at their end.
 */
#include "ComissaoFixture.h"
#include "ComissaoItens.h"
#include "ComissaoManutencao.h"
#include "ComissaoPagamento.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "ReportOutput.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UFormularioComissao.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTest>

// Paying an employee's commission: the summary, the details, the payable and the stamps.
class TestComissaoPagamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void paysTheInvoicedItemsOfSellerOne();
    void summaryCountsOnlyItemsOfInvoicedOrders();
    void declinedWritesNothing();
    void namesakesShowTheirOwnDetails();
    void failedStampLeavesNoPayable();
    void printedSummary();
    void editsAfterThePaymentAreRefused_data();
    void editsAfterThePaymentAreRefused();
    void paidOnceFromFourStations();
    void paysMoreItemsThanAStatementHasPlaceholders();

private:
    // Built once in `initTestCase` and shared by every test. `loja` keeps a raw pointer to it, so
    // it must outlive `loja`'s use.
    std::unique_ptr<DbFixture> fx;
    LojaComissao loja;
    // Order numbers recreated by `init` for each test: `faturado` has comanda 71, and `aberto` has
    // a null `dtfatura`.
    qint64 faturado = 0, aberto = 0;
};

void TestComissaoPagamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // Points the global database at the fixture before any form is built, since the form is
    // constructed without a database argument.
    setBancoDados(&fx->db());
}

void TestComissaoPagamento::init()
{
    // QtTest calls `init` before each test function, so every test sees the same freshly filled
    // store.
    loja.preenche();
    // Account 12 and currency 1 reappear in the payable as `codconta` 12 and `moeda` "1".
    fx->insert(QStringLiteral("cadparametos"), {{"contacomissao", 12}, {"moedadinheiro", 1}});
    // The session is reset and then given user GERENTE and cashier 3; the cashier becomes the
    // payable's `codcaixa`.
    sessao() = Sessao();
    sessao().UsuarioLogado = QStringLiteral("GERENTE");
    sessao().CodCaixaUsuario = QStringLiteral("3");
    faturado = loja.pedido(QDate(2026, 11, 5), {{"comanda", 71}});
    // With `dtfatura` null this order is not invoiced, so its items stay out of the summary until
    // it is.
    aberto = loja.pedido(QDate(2026, 11, 6), {{"dtfatura", QVariant(QMetaType(QMetaType::QDate))}});
    // ANA: one item of the invoiced order, one of the open order; BRUNO only as seller 2.
    loja.item(faturado, LojaComissao::Servico, 1, 123.45, 2, 7);
    loja.item(aberto, LojaComissao::Servico, 1, 50);
    // CAIO's 10.00 plus ANA's 123.45 give the 133.45 the form shows as its total.
    loja.item(faturado, LojaComissao::Mercadoria, 3, 10);
}

void TestComissaoPagamento::paysTheInvoicedItemsOfSellerOne()
{
    // Pinned so the three dates of the payable and the stamp can be compared against a fixed day.
    fx->pinClock(QDateTime(QDate(2026, 12, 10), QTime(17, 0)));
    PromptsDouble prompts;
    TfrmFormularioComissao w;
    // Two lines only: BRUNO is only seller 2, and ANA's 50.00 on the open order is left out.
    QCOMPARE(w.qryRelatorioSintetico->rowCount(), 2);
    QCOMPARE(w.qryRelatorioSintetico->valor(0, QStringLiteral("nome")).toString(), QStringLiteral("ANA"));
    QCOMPARE(w.qryRelatorioSintetico->valor(0, QStringLiteral("total")).toDouble(), 123.45);
    QCOMPARE(w.qryRelatorioSintetico->valor(1, QStringLiteral("nome")).toString(), QStringLiteral("CAIO"));
    // The total of all summary lines, 123.45 + 10.00, in Brazilian format.
    QCOMPARE(w.DBText1->text(), QStringLiteral("R$ 133,45"));
    fotografa(w, QStringLiteral("formulario-comissao"));
    // The confirmation is answered Yes; the button pays the employee on the current grid row,
    // which is ANA at row 0.
    prompts.answer(Prompts::Answer::Yes);
    w.btnGerarComissaoClick();
    QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Tem certeza de que quer pagar a comissão hoje?"),
                                           QStringLiteral("Comissão lançada com sucesso.")}));
    // `vlpago` equal to `valor` and all three dates set to the payment day mean the payable is
    // recorded as already paid.
    const Row pagar = fx->db().row(QStringLiteral("SELECT * FROM contaspagar")).value();
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    QCOMPARE(pagar.number("valor"), 123.45);
    QCOMPARE(pagar.number("vlpago"), 123.45);
    QCOMPARE(pagar.integer("codfunc"), 1);
    QCOMPARE(pagar.text("historico"), QStringLiteral("Lançamento ref. comissão de ANA"));
    QCOMPARE(pagar.integer("codconta"), 12);
    QCOMPARE(pagar.integer("codcaixa"), 3);
    QCOMPARE(pagar.text("moeda"), QStringLiteral("1"));
    for (const char *c : {"dtlancamento", "dtvencimento", "dtpagamento"})
        QCOMPARE(pagar.value(QString::fromLatin1(c)).toDate(), QDate(2026, 12, 10));
    // Exactly one item gets the payment date: ANA's item on the invoiced order. CAIO's item and
    // the open order are untouched.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("dtpagcomissao = ?"), {QDate(2026, 12, 10)}), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("dtpagcomissao IS NOT NULL AND numped = ? AND codfunc = 1"),
                       {faturado}),
             1);
    // ANA leaves the summary; the grid moves to the one left.
    QCOMPARE(w.qryRelatorioSintetico->rowCount(), 1);
    QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
    QCOMPARE(w.DBText1->text(), QStringLiteral("R$ 10,00"));
    // Her open order's item is paid once it is invoiced.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = ? WHERE numped = ?"), {QDate(2026, 12, 11), aberto});
    QCOMPARE(pagaComissao(fx->db(), 1, QStringLiteral("ANA"), QStringLiteral("3")), Money::fromCents(5000));
    // With nothing left to pay, a repeat call is refused and no third payable appears.
    QVERIFY_THROWS_EXCEPTION(Recusa, pagaComissao(fx->db(), 1, QStringLiteral("ANA"), QStringLiteral("3")));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 2);
    fx->pinClock(QDateTime());
}

// Items of an order not invoiced, of an order gone, already paid or of a salesperson not in the
// register stay out of the summary and its total, as out of the payment.
void TestComissaoPagamento::summaryCountsOnlyItemsOfInvoicedOrders()
{
    // Order `faturado + 1000` does not exist, and employee 99 is not in the register.
    loja.item(faturado + 1000, LojaComissao::Servico, 1, 40);
    loja.item(faturado, LojaComissao::Servico, 1, 30, 0, 0, {{"dtpagcomissao", QDate(2026, 11, 30)}});
    loja.item(faturado, LojaComissao::Servico, 99, 20);
    const Tabela t = comissaoAPagar(fx->db());
    QStringList linhas;
    for (int i = 0; i < t.tamanho(); ++i)
        linhas << t.valor(i, "nome").toString() + '=' + t.valor(i, "total").toString();
    // `total` is read back as text, so 10.00 prints as "10". Only ANA and CAIO appear, and each
    // total excludes the three extra items.
    QCOMPARE(linhas.join(' '), QStringLiteral("ANA=123.45 CAIO=10"));
    // 12345 + 1000 = 13345 cents; the 40, 30 and 20 items add nothing.
    QCOMPARE(totalComissaoAPagar(fx->db()), Money::fromCents(13345));
    // Paying ANA returns only her unpaid 123.45; the 30.00 item already stamped on 2026-11-30 is
    // not paid again.
    QCOMPARE(pagaComissao(fx->db(), 1, QStringLiteral("ANA"), QStringLiteral("3")), Money::fromCents(12345));
}

void TestComissaoPagamento::declinedWritesNothing()
{
    const QStringList tabelas{QStringLiteral("contaspagar"), QStringLiteral("pedidoitens")};
    // A fingerprint of both tables is taken before the prompt is answered No; it must match
    // afterwards, so the refusal wrote nothing.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    PromptsDouble prompts;
    TfrmFormularioComissao w;
    prompts.answer(Prompts::Answer::No);
    w.btnGerarComissaoClick();
    QCOMPARE(prompts.lastText(), QStringLiteral("Operação abortada com sucesso."));
    QCOMPARE(prompts.shown.last().kind, QStringLiteral("info"));
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestComissaoPagamento::namesakesShowTheirOwnDetails()
{
    // A second employee, code 4, shares the name ANA with code 1, and gets a 9.00 accessory item.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 4}, {"nome", "ANA"}});
    loja.item(faturado, LojaComissao::Acessorio, 4, 9);
    TfrmFormularioComissao w;
    QCOMPARE(w.qryRelatorioSintetico->rowCount(), 3); // two lines named ANA
    for (const auto &[codfunc, total] : {std::pair{1, 123.45}, {4, 9.0}}) {
        // The combo is looked up by employee code, not by name, because the two ANA lines cannot
        // be told apart by text.
        const int i = w.DBLookupComboBox1->findData(qint64(codfunc));
        QVERIFY(i >= 0);
        w.DBLookupComboBox1->setCurrentIndex(i);
        w.DBLookupComboBox1Click();
        // The per-order and per-product details must each hold only the chosen code's one item on
        // order comanda 71, never both namesakes' items.
        QCOMPARE(w.qryRelacaoAnalitica->rowCount(), 1);
        QCOMPARE(w.qryRelacaoAnalitica->valor(0, QStringLiteral("total")).toDouble(), total);
        QCOMPARE(w.qryRelacaoAnalitica->valor(0, QStringLiteral("comanda")).toInt(), 71);
        w.DBLookupComboBox2->setCurrentIndex(w.DBLookupComboBox2->findData(qint64(codfunc)));
        w.DBLookupComboBox2Click();
        QCOMPARE(w.qryAnaliticoPorProduto->rowCount(), 1);
        QCOMPARE(w.qryAnaliticoPorProduto->valor(0, QStringLiteral("comissao")).toDouble(), total);
    }
}

void TestComissaoPagamento::failedStampLeavesNoPayable()
{
    {
        // Writes to `pedidoitens` fail while the injector is in scope. The payment must throw
        // `DbError`, and the payable it had written must not remain.
        InjetorFalhas falha(fx->db());
        falha.falhaAoGravar(QStringLiteral("pedidoitens"));
        QVERIFY_THROWS_EXCEPTION(DbError, pagaComissao(fx->db(), 1, QStringLiteral("ANA"), QStringLiteral("3")));
    }
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 0);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("dtpagcomissao IS NOT NULL")), 0);
    // Runs the payment once for each command on these tables, failing that command, and collects
    // any defect as text. After an empty list, exactly one payable from a successful run is
    // expected.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("contaspagar"), QStringLiteral("pedidoitens")},
                                                 [this] { pagaComissao(fx->db(), 1, QStringLiteral("ANA"), QStringLiteral("3")); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join('\n')));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
}

void TestComissaoPagamento::printedSummary()
{
    // 70 employees: 61 lines on the first page (6 to 66), the heads again on the second.
    for (int i = 5; i < 75; ++i) {
        // Codes 5 to 74 give 70 employees, named with three zero-padded digits, e.g. FUNC 005.
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", i}, {"nome", QStringLiteral("FUNC %1").arg(i, 3, 10, QLatin1Char('0'))}});
        // One 1.00 item each adds 70.00, so the printed total is 133.45 + 70.00 = 203.45.
        loja.item(faturado, LojaComissao::Servico, i, 1);
    }
    QList<PageReport> impressos;
    // The report is captured instead of shown; the viewer is cleared right after so later code
    // does not append to this list.
    setVisualizadorRelatorio([&impressos](const PageReport &rel) { impressos << rel; });
    TfrmFormularioComissao w;
    w.SpeedButton3Click();
    setVisualizadorRelatorio({});
    QCOMPARE(impressos.size(), 1);
    const PageReport &r = impressos.first();
    QCOMPARE(r.pageCount(), 2);
    int cabecas = 0;
    QString total;
    for (const PageReport::Text &t : r.texts()) {
        // Each page repeats the column head, so two pages give two occurrences.
        if (t.text == QStringLiteral("Funcionário"))
            ++cabecas;
        // The grand total is taken as the right-aligned text on the last text row of page 2.
        if (t.row == r.texts().last().row && t.page == 2 && t.align == PageReport::Align::Right)
            total = t.text;
    }
    QCOMPARE(cabecas, 2);
    QCOMPARE(total, QStringLiteral("203,45"));
    // A PDF is written only when `TALISCAR_TELAS` names a folder.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("comissao-a-pagar.pdf")));
}

void TestComissaoPagamento::editsAfterThePaymentAreRefused_data()
{
    QTest::addColumn<bool>("doVendedor"); // the seller's item list, else the maintenance window
    QTest::newRow("seller's items") << true;
    QTest::newRow("maintenance") << false;
}

void TestComissaoPagamento::editsAfterThePaymentAreRefused()
{
    QFETCH(bool, doVendedor);
    // ANA's item on the invoiced order, the one the payment stamps.
    const qint64 item =
        fx->db().scalar(QStringLiteral("SELECT coditem FROM pedidoitens WHERE numped = ? AND codfunc = 1"), {faturado}).toLongLong();
    // The edit was checked while the item was unpaid; the payment commits while the edit waits.
    const QString r = depoisDaOutraEstacao(
        fx->settings(), [](Database &db) { pagaComissao(db, 1, QStringLiteral("ANA"), QStringLiteral("3")); },
        [&](Database &db) {
            if (doVendedor)
                salvaComissaoVendedor(db, item, 1, QStringLiteral("99,00"));
            else
                salvaComissaoItem(db, {item, 1, QStringLiteral("99,00"), 0, QStringLiteral("0")});
        });
    // The delayed edit is refused. Both the item's 123.45 commission and the payable keep their
    // paid values.
    QCOMPARE(r, QStringLiteral("Comissão já paga."));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlcomissao FROM pedidoitens WHERE coditem = ?"), {item}).toDouble(), 123.45);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT valor FROM contaspagar")).toDouble(), 123.45);
}

void TestComissaoPagamento::paidOnceFromFourStations()
{
    // Four stations pay ANA at the same time; each string in `r` is one station's result.
    const QStringList r = resultadosEmParalelo(fx->settings(), 4, [](Database &db, int) {
        pagaComissao(db, 1, QStringLiteral("ANA"), QStringLiteral("3"));
    });
    // Exactly one station pays and the others get the "nothing to pay" message, leaving one
    // payable and one stamped item.
    QCOMPARE(emOrdem(r), umFezOsOutrosSouberam(QStringLiteral("Não há comissão a pagar para este funcionário.")));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("dtpagcomissao IS NOT NULL")), 1);
}

void TestComissaoPagamento::paysMoreItemsThanAStatementHasPlaceholders()
{
    // More items than the 65535 values one statement may carry.
    fx->db().execute(QStringLiteral("INSERT INTO pedidoitens (numped, codcli, codprod, codfunc, vlcomissao, qt)"
                                    " SELECT ?, 1, ?, 3, 0.01, 1 FROM seq_1_to_70000"),
                     {faturado, int(LojaComissao::Servico)});
    // 70000 items of 0.01 give 70000 cents, plus CAIO's 10.00 from `init`: 71000.
    QCOMPARE(pagaComissao(fx->db(), 3, QStringLiteral("CAIO"), QStringLiteral("3")), Money::fromCents(70000 + 1000));
    // Every CAIO item, including all 70000, must be stamped, none left behind by a split
    // statement.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codfunc = 3 AND dtpagcomissao IS NULL")), 0);
}

TALISCAR_TEST(TestComissaoPagamento)
#include "tst_comissaopagamento.moc"
