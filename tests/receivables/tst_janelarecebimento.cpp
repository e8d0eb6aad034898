/*
 * Drives the receivables desk window and its settlement dialogs against a test database.
 * PromptsDouble stands in for message boxes, holding queued answers and recording the texts shown.
 * noModal runs a callback inside each dialog before the desk's click handler returns. Each test
 * builds a fresh desk, filters it by typing into edt or selects grid rows, and calls a handler. It
 * then checks the prompts seen, the rows in contasreceber and cadmovimento counted through the
 * fixture, and the reports captured in impressos. init refills the data through loja and resets
 * the session and context before every test, so the tests do not depend on their order.
 */
#include "Campos.h"
#include "Espera.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "Modal.h"
#include "PageReport.h"
#include "PromptsDouble.h"
#include "RegistroReceber.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UBaixaComJuros.h"
#include "UQuitarParcial.h"
#include "URecebimentoCaixa.h"
#include "UTrocaNumerarios.h"
#include "Visualizacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The receivables desk offscreen: a found title settled leaves the list; a grouped row is not
// settled; the settlement with interest shows its charges and settles.
class TestJanelaRecebimento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void foundTitleSettledLeavesTheList();
    void groupedRowRefused();
    void settlementWithInterest();
    void interestSettlementChecksWhatIsTyped_data();
    void interestSettlementChecksWhatIsTyped();
    void bankFilterFiltersTheData();
    void partialSettlementStaysOnItsTitle_data();
    void partialSettlementStaysOnItsTitle();
    void everyColumnInSight();
    void listingsPrintTheWholeLedger();

private:
    // Makes the list's row of the customer current and the only one selected.
    static void escolhe(TfrmRecebimentoCaixa &desk, const QString &cliente);
    // One fixture for the whole class, created in initTestCase. loja and the global database both
    // point into it, so it must outlive every test.
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
    // Every report the desk would have shown, in the order it was produced. The viewer set in init
    // fills it, and init also clears it.
    QList<PageReport> impressos;
};

void TestJanelaRecebimento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // Windows built later read through this database, so it is set before any desk is constructed.
    setBancoDados(&fx->db());
    registraJanelasReceber();
}

void TestJanelaRecebimento::init()
{
    // Maria's 300,00 title and Jose's title on order 12 give the desk its two open rows. Tests
    // that need more titles add them after this.
    loja.preenche();
    loja.titulo({{"vlliq", 300.0}});
    loja.titulo({{"codcli", LojaRecebimento::Jose}, {"numped", 12}, {"dtvencimento", QDate(2026, 12, 20)}});
    // The session is replaced whole before its fields are set, so values from a previous test do
    // not carry over.
    sessao() = Sessao();
    sessao().CodEmpresaAtual = QStringLiteral("1");
    sessao().CodUsuarioLogado = QStringLiteral("21");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodFuncionario = QStringLiteral("31");
    sessao().CaixaAberto = QStringLiteral("S");
    contexto() = Contexto();
    contexto().caixa = ContextoCaixa();
    impressos.clear();
    // Reports go into impressos instead of a viewer. The lambda captures this, which is why
    // cleanup removes it.
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaRecebimento::cleanup()
{
    // Removing the viewer keeps a report made outside a test from being appended to impressos.
    setVisualizadorRelatorio({});
    contexto() = Contexto();
}

void TestJanelaRecebimento::foundTitleSettledLeavesTheList()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    // Both titles are open at the start. Typing "maria" narrows the list at once, without a
    // separate search step.
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 2);
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
    fotografa(desk, QStringLiteral("recebimento_caixa"));
    p.answer({Prompts::Answer::No, Prompts::Answer::Yes}); // no collector; settle
    desk.ReceberemMos1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Título baixado com sucesso."));
    // The settled title drops out of the still-filtered list, and the database holds Maria's title
    // as settled.
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("dtquitacao IS NOT NULL AND codcli = ?"),
                       {LojaRecebimento::Maria}),
             1);
    QCOMPARE(impressos.size(), 1); // the page receipt
    QCOMPARE(impressos.first().setup().rows, 33);
    // Clearing the filter brings back only Jose's title, which shows the settled one is gone and
    // not just filtered out.
    desk.edt->clear();
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 1);
}

void TestJanelaRecebimento::groupedRowRefused()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    // The search is rerun after ticking CBCliente so the list is grouped before the click.
    desk.CBCliente->setChecked(true);
    desk.PesquisaTitulos();
    // Fingerprint of contasreceber taken before the click. Equality afterwards proves the refusal
    // wrote nothing.
    const QString antes = impressaoDigital(fx->db(), {"contasreceber"});
    desk.ReceberemMos1Click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("A lista está agrupada por cliente.")));
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber"}), antes);
}

void TestJanelaRecebimento::settlementWithInterest()
{
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    bool viu = false;
    // The callback is registered before the handler opens the dialog. It checks the charges and
    // settles from inside the dialog.
    noModal<TfrmBaixaComJuros>(this, [&](TfrmBaixaComJuros *j) {
        fotografa(*j, QStringLiteral("baixa_com_juros"));
        viu = true;
        QCOMPARE(j->lblPercJuros->text(), QStringLiteral("3,00"));
        QCOMPARE(j->lblPercMora->text(), QStringLiteral("0,00"));
        QCOMPARE(j->lblJuros->text(), QStringLiteral("4,50"));
        QCOMPARE(j->lblMulta->text(), QStringLiteral("3,00"));
        // Taxas is juros plus multa (4,50 + 3,00 = 7,50), and the total adds it to the 300,00
        // title to give 307,50.
        QCOMPARE(j->lblTaxas->text(), QStringLiteral("7,50"));
        QCOMPARE(j->lblTotal->text(), QStringLiteral("307,50"));
        p.answer(Prompts::Answer::Yes);
        // Processar consumes the Yes queued just above.
        j->btnProcessarClick();
    });
    desk.QuitarcomJuros1Click();
    // Guards against the dialog never opening, which would silently skip every check inside the
    // callback.
    QVERIFY(viu);
    QCOMPARE(p.lastText(), QStringLiteral("Título baixado com sucesso!!!"));
    // The title is settled with vlliq raised to 307,50, while vltotal keeps the original 300,00.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 307.5 AND vltotal = 300")), 1);
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 0);
}

void TestJanelaRecebimento::interestSettlementChecksWhatIsTyped_data()
{
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<bool>("saiDoDesconto"); // the discount field is left before "Processar"
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("respostas"); // one letter a question: S yes, N no
    QTest::addColumn<QString>("dito");      // a message the user must have seen
    QTest::addColumn<QString>("gravado");   // the settled title as it must stand; empty: nothing written
    QTest::addColumn<bool>("perguntou");    // the discount's question was asked once
    // The discount question's text, counted by the test body to tell whether it was asked.
    const QString pergunta = QStringLiteral("O desconto está maior a soma dos valores de Juros e Mora!!!");
    const QString curto = QStringLiteral("O valor recebido é menor que o total a receber (%1). Corrija o valor recebido ou "
                                         "use \"Quitar Parcial\".");
    const QString gravadoComDesconto = QStringLiteral("vlliq = 302.5 AND vldesc = 5 AND vltotal = 300");
    // 30,75 is a tenth of 307,50. With no discount, the refusal quotes the full total and no
    // answer is queued.
    QTest::newRow("a tenth of the total") << QString() << false << "30,75" << QString() << curto.arg("307,50") << QString()
                                          << false;
    // 307,50 less 5,00 leaves 302,50, so 302,49 is one cent short. It is refused after Yes to the
    // discount question.
    QTest::newRow("below the total less the discount")
        << "5,00" << false << "302,49" << "S" << curto.arg("302,50") << QString() << true;
    // "Processar" pressed straight from the discount: the question is asked there.
    QTest::newRow("discount not confirmed") << "5,00" << false << "302,50" << "N" << pergunta << QString() << true;
    // The first Yes answers the discount question and the second the next question the handler
    // asks. The title is settled at 302,50 with vldesc 5.
    QTest::newRow("discount confirmed") << "5,00" << false << "302,50" << "SS" << pergunta << gravadoComDesconto
                                        << true;
    // Agreed to when the field was left: not asked again.
    QTest::newRow("discount agreed on leaving") << "5,00" << true << "302,50" << "SS" << pergunta << gravadoComDesconto
                                                << true;
    // 310,00 is above the 307,50 total and is accepted after the confirmation shown. It is written
    // as the new vlliq with no discount.
    QTest::newRow("more than the total") << QString() << false << "310,00" << "S"
                                         << "Deseja processar o recebimento deste título com juros?"
                                         << "vlliq = 310 AND vldesc = 0" << false;
    // A discount that would leave less than nothing open is refused before any question.
    QTest::newRow("discount above the total")
        << "10000,00" << true << "0,01" << QString()
        << "O desconto (10.000,00) é maior que o total a receber (307,50). Corrija o valor do desconto." << QString()
        << false;
}

// What is typed in the settlement with interest is what is settled: a received amount short of
// the total less the discount is refused, and a discount above interest and arrears is asked
// about again when "Processar Recebimento" is pressed without leaving its field.
void TestJanelaRecebimento::interestSettlementChecksWhatIsTyped()
{
    QFETCH(QString, desconto);
    QFETCH(bool, saiDoDesconto);
    QFETCH(QString, recebido);
    QFETCH(QString, respostas);
    QFETCH(QString, dito);
    QFETCH(QString, gravado);
    QFETCH(bool, perguntou);
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    // Both tables are fingerprinted so a refused case can prove that neither a title nor a
    // movement was written.
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadmovimento"});
    bool viu = false;
    noModal<TfrmBaixaComJuros>(this, [&](TfrmBaixaComJuros *j) {
        viu = true;
        // An empty desconto leaves the discount field at whatever the dialog filled in.
        if (!desconto.isEmpty()) {
            j->edtVlDesconto->clear();
            QTest::keyClicks(j->edtVlDesconto, desconto);
        }
        // Cleared first so keyClicks replaces the dialog's suggested amount instead of appending
        // to it.
        j->edtVlRecebido->clear();
        QTest::keyClicks(j->edtVlRecebido, recebido);
        // All answers are queued before anything is pressed, and the questions asked consume the
        // letters in order.
        for (QChar r : respostas)
            p.answer(r == QLatin1Char('S') ? Prompts::Answer::Yes : Prompts::Answer::No);
        // Calling the exit handler asks the discount question there. A second question at
        // Processar would then show up in the count below.
        if (saiDoDesconto)
            j->edtVlDescontoExit();
        // click() goes through the button's signal, as a user's press would.
        j->btnProcessar->click();
    });
    desk.QuitarcomJuros1Click();
    QVERIFY(viu);
    QVERIFY2(p.texts().contains(dito), qPrintable(p.texts().join('|')));
    // The discount question must appear exactly once when expected and never otherwise, including
    // for refusals made before any question.
    QCOMPARE(p.texts().count(QStringLiteral("O desconto está maior a soma dos valores de Juros e Mora!!!")),
             perguntou ? 1 : 0);
    // An empty gravado marks a refused case, so both tables must match the fingerprint taken
    // before.
    if (gravado.isEmpty())
        QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadmovimento"}), antes);
    else
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), gravado + QStringLiteral(" AND dtquitacao IS NOT NULL")),
                 1);
}

// A bank chosen in the filter narrows the list itself: the listing prints and totals only the
// titles shown, and selecting all takes only them into the exchange.
void TestJanelaRecebimento::bankFilterFiltersTheData()
{
    // A third title, 70,00 for Davila, is the only one given codbanco Itau.
    loja.titulo(
        {{"codcli", LojaRecebimento::Davila}, {"numped", 13}, {"vlliq", 70.0}, {"codbanco", LojaRecebimento::Itau}});
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 3);
    // activated is emitted by hand because setCurrentIndex does not send it, and it is the
    // user-pick signal the desk filters on.
    const int itau = desk.DBLookupComboBox1->findText(QStringLiteral("ITAU"));
    desk.DBLookupComboBox1->setCurrentIndex(itau);
    emit desk.DBLookupComboBox1->activated(itau);
    // F3 on the desk prints the listing, which is captured in impressos.
    QTest::keyClick(&desk, Qt::Key_F3);
    QCOMPARE(impressos.size(), 1);
    QStringList textos;
    for (const PageReport::Text &t : impressos.first().texts())
        textos << t.text.trimmed();
    // 70,00 is Davila's title alone. 470,00 would be all three titles (300,00 + 100,00 + 70,00),
    // so its absence shows the filter reached the totals.
    QVERIFY2(textos.contains(QStringLiteral("70,00")) && !textos.contains(QStringLiteral("470,00")),
             qPrintable(textos.join('|')));
    QVERIFY(!textos.join('|').contains(QStringLiteral("MARIA")));

    desk.DBGrid1->setFocus();
    // Ctrl+A on the focused grid selects every row shown, which here is only the Itau title.
    QTest::keyClick(desk.DBGrid1, Qt::Key_A, Qt::ControlModifier);
    QString valor;
    noModal<TfrmTrocaNumerarios>(this, [&](TfrmTrocaNumerarios *j) { valor = j->lblValor->text(); });
    desk.TrocadeNumerarios1Click();
    QCOMPARE(valor, QStringLiteral("70,00"));
    // The exchange's value and the context's selection both hold just the one title shown.
    QCOMPARE(desk.ctx().selecionados.size(), 1);

    // Index 0 clears the bank choice, again through activated, and all three rows return.
    desk.DBLookupComboBox1->setCurrentIndex(0);
    emit desk.DBLookupComboBox1->activated(0);
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 3);
}

void TestJanelaRecebimento::escolhe(TfrmRecebimentoCaixa &desk, const QString &cliente)
{
    // Rows are matched on the cliente column's text, so the name must be given exactly as listed.
    for (int i = 0; i < desk.qryTitulosAberto->rowCount(); ++i)
        if (desk.qryTitulosAberto->valor(i, QStringLiteral("cliente")).toString() == cliente) {
            // Clearing first makes the customer's row the only selected row rather than an
            // addition to the earlier selection.
            desk.DBGrid1->clearSelection();
            desk.DBGrid1->setCurrentIndex(desk.qryTitulosAberto->index(i, 0));
            desk.DBGrid1->selectRow(i);
            return;
        }
    // Fails the current test, naming the customer, when no row matches.
    QFAIL(qPrintable(QStringLiteral("sem título de ") + cliente));
}

void TestJanelaRecebimento::partialSettlementStaysOnItsTitle_data()
{
    QTest::addColumn<double>("credito");
    QTest::addColumn<bool>("baixadoEmOutraEstacao");
    QTest::addColumn<QString>("aviso");
    // A credit of 300,00 takes Maria's 300,00 title down to 0,00.
    QTest::newRow("credit equal to the title")
        << 300.0 << false << QStringLiteral("Este título ficou com valor 0,00: não há mais nada a receber nele.");
    // A smaller 50,00 credit, with the title settled directly in the database while the window is
    // open.
    QTest::newRow("title settled at another station")
        << 50.0 << true << QStringLiteral("Título já baixado por outra estação.");
}

// The partial settlement works on the title it was opened on: when a credit takes it to 0,00
// or another station settled it, the window says so and closes, and the desk's new current row
// (another customer's title) is never settled in its place.
void TestJanelaRecebimento::partialSettlementStaysOnItsTitle()
{
    QFETCH(double, credito);
    QFETCH(bool, baixadoEmOutraEstacao);
    QFETCH(QString, aviso);
    // A customer credit for Maria, offered in the partial settlement's credit grid.
    fx->insert(QStringLiteral("credcli"), {{"codcli", LojaRecebimento::Maria},
                                           {"valor", credito},
                                           {"dtlancamento", QDate(2026, 12, 1)},
                                           {"NumPedOrig", 77}});
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    // Maria's title is made current so the partial settlement opens on it.
    escolhe(desk, QStringLiteral("MARIA SILVA"));
    // Its codrec is read before the window opens, so the UPDATE below targets exactly this title.
    const qint64 maria = desk.ctx().tituloAtual->integer(QStringLiteral("codrec"));
    bool viu = false;
    noModal<TfrmQuitarParcial>(this, [&](TfrmQuitarParcial *j) {
        viu = true;
        QCOMPARE(j->lblCliente->text(), QStringLiteral("MARIA SILVA"));
        // Settles the title behind the window's back, as another station would, before the credit
        // is used.
        if (baixadoEmOutraEstacao)
            fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = CURRENT_DATE WHERE codrec = ?"),
                             {maria});
        // The first credit row is made current so AproveitarCrdito1Click uses the credit inserted
        // above.
        j->gridCreditos->setCurrentIndex(j->qryCredito->index(0, 0));
        p.answer(Prompts::Answer::Yes);
        j->AproveitarCrdito1Click();
        QVERIFY(p.texts().contains(aviso));
        // If the window stays open, a further 30,00 receipt is attempted. The checks after the
        // handler prove it wrote nothing.
        if (j->isVisible()) {
            // Whatever title the window would show now, nothing more is received in it.
            QTest::keyClicks(j->Edit1, QStringLiteral("30,00"));
            p.answer(Prompts::Answer::Yes);
            j->btnProcessarClick();
        }
        QVERIFY(!j->isVisible());
    });
    p.answer(Prompts::Answer::Yes); // "Deseja quitar parcialmente esse título?"
    desk.QuitarParcial1Click();
    QVERIFY(viu);
    // Jose's title, the desk's other row, stays single, open and at 100,00.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codcli = ?"), {LojaRecebimento::Jose}), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"),
                       QStringLiteral("codcli = ? AND vlliq = 100 AND dtquitacao IS NULL"), {LojaRecebimento::Jose}),
             1);
    // No cash movement was written, and no title refers to an original through CodRecOrig.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("CodRecOrig IS NOT NULL")), 0);
}

// At its own size the desk shows every column, HISTÓRICO the last, and tender names whole.
void TestJanelaRecebimento::everyColumnInSight()
{
    // Long tender names, so the tender column's fit is tested against real widths.
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'NOTA PROMISSORIA DA LOJA MATRIZ' WHERE codmoeda = ?"),
                     {LojaRecebimento::Promissoria});
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'NOTA PROMISSORIA DA FINANCEIRA' WHERE codmoeda = ?"),
                     {LojaRecebimento::Boleto});
    // A third title with the renamed Boleto tender and a long history text, to stretch the last
    // column.
    loja.titulo({{"moeda", LojaRecebimento::Boleto},
                 {"moedaorig", QString::number(LojaRecebimento::Boleto)},
                 {"historico", "PARCELA 2 DO PEDIDO 500 COM A FINANCEIRA DA REGIAO METROPOLITANA"}});
    PromptsDouble p;
    TfrmRecebimentoCaixa desk;
    desk.show();
    // Column widths are judged only once the window is actually exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&desk));
    QCOMPARE(desk.qryTitulosAberto->rowCount(), 3);
    QTableView *g = desk.DBGrid1;
    // Model positions of the tender, value and history columns. The history column is confirmed
    // through its header.
    const int moeda = 5;
    const int valor = 8;
    const int historico = 10;
    QCOMPARE(desk.qryTitulosAberto->headerData(historico, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("HISTÓRICO"));
    // Waits, up to EsperaTravada, until the grid needs no horizontal scrolling.
    QTRY_COMPARE_WITH_TIMEOUT(g->horizontalScrollBar()->maximum(), 0, EsperaTravada);
    fotografa(desk, QStringLiteral("recebimento_caixa_colunas"));
    // The history column's right edge lies within the viewport.
    QVERIFY(g->columnViewportPosition(historico) + g->columnWidth(historico) <= g->viewport()->width());
    // The header, the longest tender name and a value must each fit their column.
    QVERIFY(cabeNaColuna(*g, historico, QStringLiteral("HISTÓRICO")));
    QVERIFY(cabeNaColuna(*g, moeda, QStringLiteral("NOTA PROMISSORIA DA LOJA MATRIZ")));
    QVERIFY(cabeNaColuna(*g, valor, QStringLiteral("300,00")));
}

void TestJanelaRecebimento::listingsPrintTheWholeLedger()
{
    // The list is filtered to Maria, but the listings by customer print every open title.
    TfrmRecebimentoCaixa desk;
    desk.show();
    QTest::keyClicks(desk.edt, QStringLiteral("maria"));
    // Each button produces one report: the detailed listing first, then the summary.
    desk.btnImprimirCli->click();
    desk.AdvGlowButton1->click();
    QCOMPARE(impressos.size(), 2);
    const auto textos = [](const PageReport &r) {
        QStringList l;
        for (const PageReport::Text &t : r.texts())
            l << t.text;
        return l;
    };
    const QStringList detalhado = textos(impressos.at(0));
    // Both customers appear even though the list on screen shows only Maria.
    QVERIFY(detalhado.contains(QStringLiteral("Cliente [10]MARIA SILVA")));
    QVERIFY(detalhado.contains(QStringLiteral("Cliente [11]JOSE SOUZA")));
    // The whole detailed listing fits on one page.
    QVERIFY(detalhado.contains(QStringLiteral("Página 1 de 1")));
    const QStringList resumido = textos(impressos.at(1));
    // The summary shows customer codes 10 and 11 padded to six digits, plus a total line.
    QVERIFY(resumido.contains(QStringLiteral("000010")));
    QVERIFY(resumido.contains(QStringLiteral("000011")));
    QVERIFY(resumido.contains(QStringLiteral("TOTAL....................:")));
}

TALISCAR_TEST(TestJanelaRecebimento)
#include "tst_janelarecebimento.moc"
