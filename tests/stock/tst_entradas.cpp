/*
 * Tests the entry of goods: item totals, refusal of bad input, saving and cancelling entries, and
 * the TfrmEntradaMercadorias window. initTestCase builds one DbFixture for the whole run and
 * registers its database with setBancoDados. init wipes the tables and reseeds the session, a
 * purchase account, two companies, supplier 3, products 42 and 43 and CFOP 1102 before every test.
 * Domain calls report refusals by throwing Recusa, and the tests compare its mensagem word for
 * word. The window tests read prompts through PromptsDouble, queue the answers to confirmations
 * before the click that asks, and check the same tables the domain tests do.
 */
#include "DbFixture.h"
#include "Entradas.h"
#include "Falhas.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UEntradaMercadoria.h"

#include "Campos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TestEntradas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void itemTotal();
    void badNumbersAreRefused_data();
    void badNumbersAreRefused();
    void savingAddsEveryItemOfAProduct();
    void savingIsAllOrNothing();
    void anEntrySavedTwiceCountsOnce();
    void noPurchaseAccountNoEntry();
    void windowEntry();
    void unknownProductFreezesNothing();
    void keptEntryIsTakenUpAgain();

private:
    qint64 entradaComDoisItens();
    // Built once in initTestCase and kept for every test; init empties its tables, so no test
    // depends on another's rows.
    std::unique_ptr<DbFixture> fx;
    // Matches the user code "5" and name "JOAO" that init puts in the session, and is passed as
    // the acting user to each domain call.
    const Usuario quem{QStringLiteral("5"), QStringLiteral("JOAO")};
};

void TestEntradas::initTestCase()
{
    // Registered before any test runs; the windows below are built with no database argument.
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
}

void TestEntradas::init()
{
    fx->clear();
    // Resetting to a default Sessao first keeps any other session field a previous test changed
    // from leaking in.
    sessao() = Sessao();
    // Company "2" is the session's branch; windowEntry expects an entry saved through the window
    // to raise estoquef for branch 2.
    sessao().CodEmpresaAtual = QStringLiteral("2");
    sessao().CodUsuarioLogado = QStringLiteral("5");
    sessao().UsuarioLogado = QStringLiteral("JOAO");
    // Account 9 is the one cadparametos names as the purchase account; noPurchaseAccountNoEntry
    // sets that link to NULL to see the window refuse.
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 9}, {"descricao", "COMPRA DE MERCADORIAS"}});
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"contcompramercadoria", 9}});
    // Companies 1 and 2 both exist, and a save leaves estoquef rows for both: branch 1 stays at 0
    // while branch 2 receives the quantity.
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 3}, {"fornecedor", "DISTRIBUIDORA SUL"}, {"fantasia", "SUL"}});
    // Starts with a stock of 1, so each save expectation below is 1 plus what was received, e.g. 1
    // + 12,25 = 13,25.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"qtestoque", 1}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 43}, {"descricao", "MAO DE OBRA"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("cadcfop"), {{"cfop", 1102}, {"descricao", "COMPRA PARA COMERCIALIZACAO"}, {"tipo", "E"}});
}

void TestEntradas::itemTotal()
{
    // 10 × 5,00 is 50,00; the three further amounts move it to 52,50, the same total the first
    // item of entradaComDoisItens is stored with.
    QCOMPARE(totalItemEntrada(10, Money::fromCents(500), Money::fromCents(1000), Money::fromCents(500), Money::fromCents(50)),
             Money::fromCents(5250));
    // With the other three amounts empty the total is the plain product, 3 × 2,00 = 6,00.
    QCOMPARE(totalItemEntrada(3, Money::fromCents(200), Money(), Money(), Money()), Money::fromCents(600));
    // 0,70 × 3 is 2,10 to the cent, not the 2,0999… of binary arithmetic.
    QCOMPARE(totalItemEntrada(3, Money::fromCents(70), Money(), Money(), Money()).toDouble(), 2.1);
}

void TestEntradas::badNumbersAreRefused_data()
{
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("cfop");
    QTest::addColumn<QString>("mensagem");
    // Appended only to messages for text that does not parse; sign, zero and range refusals carry
    // their own sentence without it.
    const QString ler = QStringLiteral(" Digite um valor como 1.234,56 ou 10.5, com até quatro casas decimais.");
    QTest::newRow("two points") << "1.2.3" << "5" << "" << "1102"
                                << "\"1.2.3\" não é um valor válido para o campo \"Quantidade:\"." + ler;
    QTest::newRow("letters") << "abc" << "5" << "" << "1102"
                             << "\"abc\" não é um valor válido para o campo \"Quantidade:\"." + ler;
    // Quantity must be above zero, so -5 and 0 get the same message, while the price row below
    // refuses only a negative value.
    QTest::newRow("negative quantity") << "-5" << "5" << "" << "1102" << "O campo \"Quantidade:\" deve ser maior que zero.";
    QTest::newRow("zero quantity") << "0" << "5" << "" << "1102" << "O campo \"Quantidade:\" deve ser maior que zero.";
    QTest::newRow("no quantity") << "" << "5" << "" << "1102" << "Informe o campo \"Quantidade:\".";
    QTest::newRow("negative price") << "1" << "-5" << "" << "1102" << "O campo \"Preço:\" não aceita valor negativo.";
    QTest::newRow("discount above 100 %") << "1" << "5" << "150" << "1102" << "O campo \"% Desc\" aceita no máximo 100,00.";
    // The CFOP takes digits only, so "5.102" is refused rather than read as 5102 with a thousands
    // point.
    QTest::newRow("CFOP typed with a point") << "1" << "5" << "" << "5.102"
                                             << "\"5.102\" não é um valor válido para o campo \"CFOP:\". Digite só algarismos.";
    // Past what the columns hold (and a price times a quantity can reach): refused, never wrapped.
    QTest::newRow("eleven-digit quantity") << "99999999999" << "10.000,00" << "" << "1102"
                                           << "O campo \"Quantidade:\" aceita no máximo 999.999,9999.";
    QTest::newRow("price above the maximum") << "1" << "100.000.000" << "" << "1102"
                                             << "O campo \"Preço:\" aceita no máximo 99.999.999,9999.";
    QTest::newRow("eleven-digit CFOP") << "1" << "5" << "" << "11021102110"
                                       << "O campo \"CFOP:\" aceita no máximo 2.147.483.647.";
}

// Runs once per row of badNumbersAreRefused_data against a fresh entry, and checks that neither
// the item nor a later save leaves any trace.
void TestEntradas::badNumbersAreRefused()
{
    QFETCH(QString, quantidade);
    QFETCH(QString, preco);
    QFETCH(QString, desconto);
    QFETCH(QString, cfop);
    QFETCH(QString, mensagem);
    // abreEntrada creates the entry header and returns its number, which each later call uses to
    // find the entry.
    const qint64 n = abreEntrada(fx->db(), quem, QDate(2026, 12, 1));
    // Fingerprint of nfentradas and cadprod taken before anything is tried, so a partial write by
    // either refused call would show.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("nfentradas"), QStringLiteral("cadprod")});
    try {
        // The note is invoice 77 of supplier 3 for entry n; the item is product 42 with only the
        // row's quantity, price, discount and CFOP filled.
        adicionaItemEntrada(fx->db(), {n, 77, QDate(2026, 11, 30), 3}, {42, quantidade, preco, "", "", "", desconto, cfop},
                            quem);
        // Reached only if no Recusa was thrown.
        QFAIL("accepted");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    // A refused item must not leave a row behind.
    QCOMPARE(fx->count(QStringLiteral("nfentradasitens")), 0);
    // The header's CFOP is read by the same rule when the entry is saved: nothing is written.
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaEntrada(fx->db(), {n, 77, QDate(2026, 11, 30), 3},
                                                  {"1", "5.102", "", "", "", "", "100"}, QStringLiteral("2"), quem));
    // Covers both the refused item and the refused save.
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("nfentradas"), QStringLiteral("cadprod")}), antes);
}

// Opens a fresh entry with two items of product 42, 10 and 2,25, so a save must add 12,25 to its
// stock; returns the entry number.
qint64 TestEntradas::entradaComDoisItens()
{
    const qint64 n = abreEntrada(fx->db(), quem, QDate(2026, 12, 1));
    const NotaEntrada nota{n, 77, QDate(2026, 11, 30), 3};
    // This item is stored with a total of 52,50, as savingAddsEveryItemOfAProduct checks.
    adicionaItemEntrada(fx->db(), nota, {42, "10", "5,00", "12", "5", "0,50", "10", "1102"}, quem);
    // The filter is sold in fractions too: the product's items are summed to the fraction.
    adicionaItemEntrada(fx->db(), nota, {42, "2,25", "5,00", "", "", "", "", "1102"}, quem);
    return n;
}

void TestEntradas::savingAddsEveryItemOfAProduct()
{
    const qint64 n = entradaComDoisItens();
    // Total stored for the first item when it was added, before any save.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vltotalnf FROM nfentradasitens ORDER BY codent LIMIT 1")).toDouble(), 52.5);
    // Saved for branch "2": stock then rises by 10 + 2,25 = 12,25.
    salvaEntrada(fx->db(), {n, 77, QDate(2026, 11, 30), 3}, {"a", "1102", "100", "12", "0", "0", "62,50"}, QStringLiteral("2"), quem);
    // 1 from init plus 12,25.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 42")).toDouble(), 13.25);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 2")).toDouble(), 12.25);
    // Branch 1 also has a row after the save, holding 0.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 42 AND codfilial = 1")).toDouble(), 0.0);
    const Row h = fx->db().row(QStringLiteral("SELECT * FROM nfentradas")).value();
    // The header's series, type, branch, invoice number and supplier joined into one string, so a
    // single comparison checks all five.
    QCOMPARE(h.text("serie") + h.text("tipo") + h.text("CodFilial") + h.text("numnota") + h.text("codfornec"),
             QStringLiteral("AB2773"));
    // The header total is the "62,50" passed to salvaEntrada.
    QCOMPARE(h.number("vltotalnf"), 62.5);
    // Saving stamps the entry time and the product's last purchase date.
    QVERIFY(!h.isNull("HrEntrada"));
    QVERIFY(!fx->db().row(QStringLiteral("SELECT dtultcompra FROM cadprod WHERE codprod = 42"))->isNull("dtultcompra"));
}

void TestEntradas::savingIsAllOrNothing()
{
    const qint64 n = entradaComDoisItens();
    const QStringList tabelas = {QStringLiteral("nfentradas"), QStringLiteral("nfentradasitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef")};
    // falhaEmCadaComando runs the save against the four tables listed; the test needs its defeitos
    // list empty and its command count at least 5.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] {
        salvaEntrada(fx->db(), {n, 77, QDate(2026, 11, 30), 3}, {"A", "1102", "", "", "", "", ""}, QStringLiteral("2"), quem);
    });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 5);
    // Cancelling is all or nothing too.
    const qint64 m = entradaComDoisItens();
    const ResultadoFalhas c = falhaEmCadaComando(fx->db(), tabelas, [&] { cancelaEntrada(fx->db(), m); });
    QVERIFY2(c.defeitos.isEmpty(), qPrintable(c.defeitos.join(QLatin1Char('\n'))));
    // After the runs the cancelled entry's header is gone.
    QCOMPARE(fx->count(QStringLiteral("nfentradas"), QStringLiteral("numtransent = ?"), {m}), 0);
}

void TestEntradas::anEntrySavedTwiceCountsOnce()
{
    // Four stations save one entry at once (a second click, a retry after a lost link): the
    // stock goes up once and the others are told.
    const qint64 n = entradaComDoisItens();
    // One slot per station index, so the four threads never write the same element.
    QStringList recusas(4);
    // Each station gets its own Database from the fixture's settings and its index from 0 to 3.
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
        try {
            salvaEntrada(db, {n, 77, QDate(2026, 11, 30), 3}, {"A", "1102", "", "", "", "", ""}, QStringLiteral("2"), quem);
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    // Four empty strings: no station failed other than by a Recusa, which is caught inside.
    QCOMPARE(erros, QStringList(4));
    // Compared whole, so a failure shows what each station got and what the stock became.
    recusas.sort();
    const QString obtido =
        recusas.join(QLatin1Char('|')) + QLatin1Char(' ') +
        fx->db().scalar(QStringLiteral("SELECT CONCAT(p.qtestoque, ' ', GROUP_CONCAT(e.codfilial, ':', e.qt ORDER BY e.codfilial)) "
                                       "FROM cadprod p JOIN estoquef e ON e.codprod = p.codprod WHERE p.codprod = 42"))
            .toString();
    const QString salva = QStringLiteral("Esta nota de entrada já foi salva.");
    // 13.25 is 1 + 12,25 taken once; branch 2 holds 12.25 and branch 1 holds 0.
    QCOMPARE(obtido, QStringList({QString(), salva, salva, salva}).join(QLatin1Char('|')) + QStringLiteral(" 13.25 1:0,2:12.25"));
    // The same station again, and an entry cancelled meanwhile, change nothing.
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("nfentradas"), QStringLiteral("cadprod"), QStringLiteral("estoquef")});
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaEntrada(fx->db(), {n, 77, QDate(2026, 11, 30), 3}, {"A", "1102", "", "", "", "", ""},
                                                  QStringLiteral("2"), quem));
    // The fingerprint does not change even though this entry is opened here: cancelling it removes
    // its header and touches no stock.
    const qint64 cancelada = entradaComDoisItens();
    cancelaEntrada(fx->db(), cancelada);
    try {
        salvaEntrada(fx->db(), {cancelada, 77, QDate(2026, 11, 30), 3}, {"A", "1102", "", "", "", "", ""}, QStringLiteral("2"), quem);
        QFAIL("saved");
    } catch (const Recusa &r) {
        // A save of a cancelled entry gets this message, which differs from the "already saved"
        // one.
        QCOMPARE(r.mensagem, QStringLiteral("Esta nota de entrada não existe mais."));
    }
    // A second cancel (another station, or a repeat after a lost link) is told.
    try {
        cancelaEntrada(fx->db(), cancelada);
        QFAIL("cancelled twice");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Esta nota de entrada não existe mais."));
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("nfentradas"), QStringLiteral("cadprod"), QStringLiteral("estoquef")}), antes);
}

void TestEntradas::noPurchaseAccountNoEntry()
{
    // Removes the link from the parameters to the purchase account, so the window has no account
    // for the entry.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria = NULL"));
    PromptsDouble p;
    TfrmEntradaMercadorias w;
    w.show();
    w.btnNovo->click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("Não está cadastrada uma conta para o campo \"COMPRA DE MERCADORIAS\"")));
    // The window refuses and hides instead of opening an entry.
    QVERIFY(!w.isVisible());
    QCOMPARE(fx->count(QStringLiteral("nfentradas")), 0);
}

void TestEntradas::windowEntry()
{
    PromptsDouble p;
    TfrmEntradaMercadorias w;
    w.show();
    // Before Novo, neither the invoice number nor Save can be used.
    QVERIFY(!w.edtNumNota->isEnabled() && !w.btnSalvar->isEnabled());
    w.btnNovo->click();
    // While an entry is open, Save is enabled and Exit is not.
    QVERIFY(w.entradaAberta() && w.btnSalvar->isEnabled() && !w.btnSair->isEnabled());
    w.edtCodFornec->setText(QStringLiteral("3"));
    // Calls the field's exit handler directly to run the supplier lookup.
    w.edtCodFornecExit();
    w.PageControl2->setCurrentIndex(1);
    w.edtNumNota->setText(QStringLiteral("77"));
    w.edtSerie->setText(QStringLiteral("A"));
    w.edtDtEmissao->setData(QDate::currentDate().addDays(-1));
    w.edtNfCFOP->setText(QStringLiteral("1102"));
    w.edtNfCFOPExit();
    w.edtCodProd->setText(QStringLiteral("42"));
    w.edtCodProdExit();
    // A pasted sign never enters the quantity; typed, it is refused aloud.
    w.edtQt->clear();
    // Inserted as a whole the sign is dropped silently and the field stays empty.
    w.edtQt->insert(QStringLiteral("-5"));
    QCOMPARE(w.edtQt->text(), QString());
    // The field is empty again here, so the 11 digits typed next form the whole quantity.
    QTest::keyClicks(w.edtQt, QStringLiteral("-"));
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"Quantidade:\" não aceita valor negativo."));
    // Typed past what the column holds: refused naming the field, no item.
    QTest::keyClicks(w.edtQt, QStringLiteral("99999999999"));
    QTest::keyClicks(w.edtPrUnit, QStringLiteral("10.000,00"));
    w.edtCfop->setText(QStringLiteral("1102"));
    w.btnAdicionaItem->setEnabled(true);
    w.btnAdicionaItem->click();
    // The item is refused when it is added, naming the quantity field and its maximum.
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"Quantidade:\" aceita no máximo 999.999,9999."));
    QCOMPARE(w.itens->rowCount(), 0);
    QCOMPARE(fx->count(QStringLiteral("nfentradasitens")), 0);
    // 4,5 at 7,5: valid, so the item is added.
    w.edtQt->setText(QStringLiteral("4,5"));
    w.edtPrUnit->setText(QStringLiteral("7,5"));
    w.btnAdicionaItem->setEnabled(true);
    w.btnAdicionaItem->click();
    QCOMPARE(w.itens->rowCount(), 1);
    // With an item added, the invoice number can no longer be changed.
    QVERIFY(!w.edtNumNota->isEnabled());
    fotografa(w, QStringLiteral("TfrmEntradaMercadorias"));
    // The answer is queued before the click, for the confirmation that Save asks.
    p.answer(Prompts::Answer::Yes);
    w.btnSalvar->click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("A esta nota está salva com sucesso")));
    // Received by the session's branch, to the fraction.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 42")).toDouble(), 5.5);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT GROUP_CONCAT(codfilial, ':', qt ORDER BY codfilial) FROM estoquef "
                                            "WHERE codprod = 42")).toString(),
             QStringLiteral("1:0,2:4.5"));
    // After saving the window is back to its idle state.
    QVERIFY(!w.entradaAberta() && w.btnNovo->isEnabled());

    // An entry saved by an earlier try whose answer was lost is not cancelled: the window lets it go.
    w.btnNovo->click();
    const qint64 salva = *w.entradaAberta();
    // The open entry is saved behind the window's back as invoice 78, standing in for a save whose
    // answer was lost.
    salvaEntrada(fx->db(), {salva, 78, QDate::currentDate().addDays(-1), 3}, {"A", "1102", "", "", "", "", ""},
                 QStringLiteral("2"), quem);
    p.answer(Prompts::Answer::Yes);
    w.btnCancelar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Esta nota de entrada já foi salva."));
    QVERIFY(!w.entradaAberta() && w.btnNovo->isEnabled());
    // Cancel did not delete it: the entry saved directly remains.
    QCOMPARE(fx->count(QStringLiteral("nfentradas"), QStringLiteral("numtransent = ?"), {salva}), 1);

    // An entry left open on closing is cancelled unless the user keeps it.
    w.btnNovo->click();
    // No to keeping the entry, so closing cancels it; the two saved entries remain.
    p.answer(Prompts::Answer::No);
    w.close();
    QCOMPARE(fx->count(QStringLiteral("nfentradas")), 2);
}

namespace {

// Leaves the field as the Tab key does: its check runs.
void sai(QWidget *campo)
{
    // Sent straight to the widget; focus does not move.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(campo, &saida);
}

// Opens a new entry through the window for supplier 3 and the given invoice number; leaving the
// number field is where a kept entry for the same supplier and number is taken up again.
void abreNota(TfrmEntradaMercadorias &w, const QString &numero)
{
    w.btnNovo->click();
    w.edtCodFornec->setText(QStringLiteral("3"));
    w.edtCodFornecExit();
    w.edtNumNota->setText(numero);
    sai(w.edtNumNota);
}

// Adds one item of the given product: quantity 4 at 7,5, CFOP 1102, with yesterday as the emission
// date.
void adiciona(TfrmEntradaMercadorias &w, const QString &codprod)
{
    w.edtDtEmissao->setData(QDate::currentDate().addDays(-1));
    w.edtCodProd->setText(codprod);
    w.edtQt->setText(QStringLiteral("4"));
    w.edtPrUnit->setText(QStringLiteral("7,5"));
    w.edtCfop->setText(QStringLiteral("1102"));
    w.btnAdicionaItem->setEnabled(true);
    w.btnAdicionaItem->click();
}

} // namespace

// A product code with no cadprod row is refused, writes no item and leaves the invoice number
// editable, so the entry can still be changed and an item of a known product added after.
void TestEntradas::unknownProductFreezesNothing()
{
    PromptsDouble p;
    TfrmEntradaMercadorias w;
    w.show();
    abreNota(w, QStringLiteral("77"));
    // Product 999 does not exist in cadprod.
    adiciona(w, QStringLiteral("999"));
    QCOMPARE(p.lastText(), QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código correto"));
    QCOMPARE(fx->count(QStringLiteral("nfentradasitens")), 0);
    QVERIFY(w.edtNumNota->isEnabled());
    adiciona(w, QStringLiteral("42"));
    QCOMPARE(w.itens->rowCount(), 1);
    // The first accepted item locks the number, as in windowEntry.
    QVERIFY(!w.edtNumNota->isEnabled());
}

// An entry kept on closing is found again by supplier and invoice number, reloaded with its items,
// and once saved is not found again.
void TestEntradas::keptEntryIsTakenUpAgain()
{
    PromptsDouble p;
    // Declared outside the blocks so the number survives the first window's destruction.
    qint64 guardada = 0;
    {
        // Each window lives in its own block, so it is closed and destroyed before the next one
        // opens.
        TfrmEntradaMercadorias w;
        w.show();
        abreNota(w, QStringLiteral("77"));
        adiciona(w, QStringLiteral("42"));
        guardada = *w.entradaAberta();
        p.answer(Prompts::Answer::Yes); // kept "para continuar depois"
        w.close();
    }
    {
        // Another invoice of the supplier is an entry of its own.
        TfrmEntradaMercadorias w;
        w.show();
        abreNota(w, QStringLiteral("78"));
        // Invoice 78 gets a new entry, not the kept one.
        QVERIFY(*w.entradaAberta() != guardada);
        QCOMPARE(w.itens->rowCount(), 0);
        // No on closing cancels this second entry, leaving only the kept one.
        p.answer(Prompts::Answer::No);
        w.close();
    }
    TfrmEntradaMercadorias w;
    w.show();
    // The same supplier and invoice number take the kept entry up again, with its items.
    abreNota(w, QStringLiteral("77"));
    QCOMPARE(*w.entradaAberta(), guardada);
    QCOMPARE(w.itens->rowCount(), 1);
    QVERIFY(!w.edtNumNota->isEnabled());
    QVERIFY(p.lastText().contains(QStringLiteral("reaberta com os seus itens")));
    // Taking the entry up again made no new header.
    QCOMPARE(fx->count(QStringLiteral("nfentradas")), 1);
    adiciona(w, QStringLiteral("42"));
    w.edtSerie->setText(QStringLiteral("A"));
    w.edtNfCFOP->setText(QStringLiteral("1102"));
    p.answer(Prompts::Answer::Yes);
    w.btnSalvar->click();
    // 1 from init plus 4 from the kept item plus 4 from the one just added.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 42")).toDouble(), 9.0);
    // A saved entry is never taken up again.
    abreNota(w, QStringLiteral("77"));
    QVERIFY(*w.entradaAberta() != guardada);
    QCOMPARE(w.itens->rowCount(), 0);
    // After saving, invoice 77 opens a new entry; the saved one and this one are the two headers.
    QCOMPARE(fx->count(QStringLiteral("nfentradas")), 2);
}

TALISCAR_TEST(TestEntradas)
#include "tst_entradas.moc"
