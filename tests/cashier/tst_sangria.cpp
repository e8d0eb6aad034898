/*
 * Tests till withdrawals and supplies against a real database fixture. Each withdrawal starts with
 * abreSangria, which returns the key that marcaCheque, salvaSangria, descartaSangria and
 * excluiMovimento then take; a supply is written in one call to salvaAbastecimento. The fixture is
 * built once, and init reseeds the store's rows before every test, so each test starts from the
 * same state. A refusal is checked in two ways: a Recusa is thrown, and an impressaoDigital of the
 * affected tables before the call matches the one after. Receipt text and page layouts are
 * compared line by line with golden files through textoDourado.
 */
#include "Abastecimento.h"
#include "Database.h"
#include "Dourado.h"
#include "Falhas.h"
#include "LojaSangria.h"
#include "PageReport.h"
#include "Recusa.h"
#include "Sangria.h"
#include "TestMain.h"

#include <QTest>

// Till withdrawals and supplies: the entry, its cheques, the movement log, the delete and the
// receipts, against the real database.
class TestSangria : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void openingPostsOneEmptyRow();
    void chequesTaggedSummedAndReleased();
    void discardFreesTheCheques();
    void chequeAmountIsTheListedCheques();
    void supplyStoresOnlyWhenSaved();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteRemovesRowLogAndTags();
    void textReceipts();
    void pageReceipts();
    void badInput();

private:
    // Created once in initTestCase; loja borrows its raw pointer, so it must outlive every test.
    std::unique_ptr<DbFixture> fx;
    LojaSangria loja;
};

namespace {

// Each placed text of a page report on a line of its own: page, row, alignment and column,
// pitch and style, text.
QString transcricao(const PageReport &r)
{
    // The first line records the page length, so a change in row count shows in the golden
    // comparison even when no text moves.
    QStringList l;
    l << QStringLiteral("%1 linhas").arg(r.setup().rows);
    // Alignment is written as L, R or C, where C covers every alignment other than Left and Right;
    // empty style flags add nothing, so an unstyled text shows only its pitch.
    for (const PageReport::Text &t : r.texts())
        l << QStringLiteral("p%1 r%2 %3%4 %5%6%7 %8")
                 .arg(t.page)
                 .arg(t.row)
                 .arg(t.align == PageReport::Align::Left ? QStringLiteral("L") : t.align == PageReport::Align::Right ? QStringLiteral("R") : QStringLiteral("C"))
                 .arg(t.anchor)
                 .arg(t.style.pitch)
                 .arg(t.style.bold ? QStringLiteral("B") : QString())
                 .arg(t.style.expanded ? QStringLiteral("E") : QString())
                 .arg(t.text);
    // The trailing newline lets two transcriptions be joined with a separator line, as
    // pageReceipts does, without the lines running together.
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

void TestSangria::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
}

void TestSangria::init()
{
    // Runs before every test function; the counts of 1 in cadsangria and 0 in cadmovimento in
    // openingPostsOneEmptyRow depend on this seeding leaving neither table holding rows.
    loja.preencheSangria();
}

void TestSangria::openingPostsOneEmptyRow()
{
    const QDateTime agora(QDate(2026, 12, 1), QTime(9, 30, 15));
    // Opening writes the withdrawal row at once, with no amount and no closing date, and returns
    // its key.
    const qint64 k = abreSangria(fx->db(), loja.quem(), agora);
    const Row r = *fx->db().row(QStringLiteral("SELECT * FROM cadsangria WHERE CodSangria = ?"), {k});
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1);
    QCOMPARE(r.text(QStringLiteral("cheque")), QStringLiteral("N"));
    QVERIFY(r.isNull(QStringLiteral("Valor")));
    QVERIFY(r.isNull(QStringLiteral("DtEncerramentoCaixa")));
    QCOMPARE(r.value(QStringLiteral("DtSangria")).toDate(), agora.date());
    QCOMPARE(r.value(QStringLiteral("HrSangria")).toTime(), agora.time());
    // Branch 1, till 5 and user ANA come from loja.quem().
    QCOMPARE(r.integer(QStringLiteral("codfilial")), 1);
    QCOMPARE(r.integer(QStringLiteral("CodCaixa")), 5);
    QCOMPARE(r.text(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    // Opening writes no log row, yet the open row is already listed for branch 1 and for no other
    // branch, so the list reads cadsangria and filters by branch.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    QCOMPARE(listaMovimentos(fx->db(), tipoSangria(), 1).tamanho(), 1);
    QCOMPARE(listaMovimentos(fx->db(), tipoSangria(), 2).tamanho(), 0);
    // Both employee lists: active, marked for the kind; a withdrawal's also named with more than
    // three letters.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 40}, {"nome", " ZE "}, {"ativo", "S"}, {"sangria", "S"}});
    // Employee 41 is inactive and is left out of both lists; the two counts are both 4 here.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 41}, {"nome", "ZULMIRA"}, {"ativo", "N"}, {"sangria", "S"}});
    QCOMPARE(funcionariosMovimento(fx->db(), tipoSangria()).tamanho(), 4);
    QCOMPARE(funcionariosMovimento(fx->db(), tipoAbastecimento()).tamanho(), 4);
}

void TestSangria::chequesTaggedSummedAndReleased()
{
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    // Amounts 0.10, 0.20 and 1234.56 were chosen so that a floating sum would drift; the cent
    // total must come to exactly 123486.
    const qint64 c1 = loja.cheque(QStringLiteral("101"), 0.1);
    const qint64 c2 = loja.cheque(QStringLiteral("102"), 0.2, LojaCaixa::Jose);
    const qint64 c3 = loja.cheque(QStringLiteral("103"), 1234.56);
    const qint64 dinheiro = loja.receber();
    // Each of the next two cheques fails one rule: the first belongs to a closed till (cxencerrado
    // set) and the second has parcela 0.
    const qint64 fechado = loja.cheque(QStringLiteral("104"), 9, LojaCaixa::Maria, {{"cxencerrado", loja.hoje}});
    const qint64 pendente = loja.cheque(QStringLiteral("105"), 9, LojaCaixa::Maria, {{"parcela", "0"}});
    // Only a received cheque of the open till is taken; anything else offers the picker.
    for (qint64 nao : {dinheiro, fechado, pendente, qint64(0), qint64(99999)})
        QVERIFY2(!marcaCheque(fx->db(), k, nao), qPrintable(QString::number(nao)));
    for (qint64 c : {c1, c2, c3})
        QVERIFY(marcaCheque(fx->db(), k, c));
    QVERIFY(!marcaCheque(fx->db(), k, c1)); // already taken
    QCOMPARE(chequesDaSangria(fx->db(), k).tamanho(), 3);
    // A tagged cheque drops out of the free list, so once all three are tagged nothing is left to
    // pick.
    QCOMPARE(chequesLivres(fx->db(), false, QString()).tamanho(), 0);

    // A cheque withdrawal takes the exact sum of its cheques, whatever was typed.
    const Money salvo = salvaSangria(fx->db(), k, loja.dados(Money::fromCents(500), true), 1);
    QCOMPARE(salvo, Money::fromCents(123486));
    const Row s = *fx->db().row(QStringLiteral("SELECT * FROM cadsangria WHERE CodSangria = ?"), {k});
    QCOMPARE(s.text(QStringLiteral("cheque")), QStringLiteral("S"));
    QCOMPARE(Money::fromDouble(s.number(QStringLiteral("Valor"))), Money::fromCents(123486));
    // The receiving employee comes from loja.dados.
    QCOMPARE(s.integer(QStringLiteral("CodFuncDest")), qint64(LojaCaixa::Carlos));
    const Row m = *fx->db().row(QStringLiteral("SELECT * FROM cadmovimento"));
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 1);
    // The log row points back to the withdrawal twice, as the document number and as CodSangria.
    QCOMPARE(m.integer(QStringLiteral("NumDoc")), k);
    QCOMPARE(m.integer(QStringLiteral("CodSangria")), k);
    QCOMPARE(m.text(QStringLiteral("EntSai")), QStringLiteral("S"));
    QCOMPARE(m.text(QStringLiteral("Tipo")), QStringLiteral("S"));
    QCOMPARE(m.integer(QStringLiteral("CodMoeda")), 1); // the branch
    QCOMPARE(Money::fromDouble(m.number(QStringLiteral("VlLiquido"))), Money::fromCents(123486));
    QCOMPARE(m.text(QStringLiteral("Historico")), QStringLiteral("ENTREGUE AO GERENTE"));

    // Saved again as cash: the cheques go back to the till and the log row is replaced.
    salvaSangria(fx->db(), k, loja.dados(Money::fromCents(5000)), 2);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 0);
    // Still one log row: a second save replaces the row and does not add one.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT VlLiquido FROM cadmovimento")).toDouble(), 50.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CodMoeda FROM cadmovimento")).toInt(), 2);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT cheque FROM cadsangria")).toString(), QStringLiteral("N"));
}

void TestSangria::discardFreesTheCheques()
{
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    const qint64 c = loja.cheque(QStringLiteral("7"), 30);
    QVERIFY(marcaCheque(fx->db(), k, c));
    // Discarding removes the open row and clears the cheque's tag, and leaves no log row.
    descartaSangria(fx->db(), k);
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    // A withdrawal closed meanwhile is left to its till, and its save and its discard are refused;
    // the cheques it had tagged go back to the till, free for the next withdrawal.
    for (bool salvar : {true, false}) {
        // Clears the closed row left by the previous pass, so that the count of 1 below counts
        // only k2.
        fx->db().execute(QStringLiteral("DELETE FROM cadsangria"));
        const qint64 k2 = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
        QVERIFY(marcaCheque(fx->db(), k2, c));
        // Stands in for a till closing from elsewhere: it stamps every withdrawal row, k2
        // included.
        fx->db().execute(QStringLiteral("UPDATE cadsangria SET DtEncerramentoCaixa = CURRENT_DATE"));
        // Tagging onto a closed withdrawal throws, unlike an unacceptable cheque, which only
        // returns false.
        QVERIFY_THROWS_EXCEPTION(Recusa, marcaCheque(fx->db(), k2, loja.cheque(QStringLiteral("8"), 1)));
        if (salvar)
            QVERIFY_THROWS_EXCEPTION(Recusa, salvaSangria(fx->db(), k2, loja.dados(Money(), true), 1));
        else
            QVERIFY_THROWS_EXCEPTION(Recusa, descartaSangria(fx->db(), k2));
        QCOMPARE(fx->count(QStringLiteral("cadsangria")), 1);
        QVERIFY(fx->db().scalar(QStringLiteral("SELECT Valor FROM cadsangria")).isNull());
        // Even though the operation was refused, cheque c is no longer tagged to the closed
        // withdrawal.
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 0);
        QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
        // Tagging c on a fresh withdrawal proves it was freed; the discard leaves the next pass
        // with no open rows.
        const qint64 k3 = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
        QVERIFY(marcaCheque(fx->db(), k3, c));
        descartaSangria(fx->db(), k3);
    }
}

// The amount of a cheque withdrawal is the cheques it lists and tags, whatever tender they were
// created with: a cheque taken in a partial receipt of a promissory title counts; a tagged row
// that is no cheque any more neither counts nor stays tagged. Without a cheque it is refused.
void TestSangria::chequeAmountIsTheListedCheques()
{
    // Tender 9 is of type PR; the cheque of 50 below records it as its original tender.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 9}, {"moeda", "PROMISSORIA"}, {"tipo", "PR"}});
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    const qint64 recebido = loja.cheque(QStringLiteral("201"), 100);
    const qint64 parcial = loja.cheque(QStringLiteral("202"), 50, LojaCaixa::Jose, {{"moedaorig", "9"}});
    const qint64 trocado = loja.cheque(QStringLiteral("203"), 70);
    for (qint64 c : {recebido, parcial, trocado})
        QVERIFY(marcaCheque(fx->db(), k, c));
    // Exchanged for cash after it was tagged: no longer a cheque of the till.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET moeda = ? WHERE codrec = ?"),
                     {LojaCaixa::Dinheiro, trocado});
    // 100 + 50 = 150.00, which is 15000 cents; the exchanged cheque of 70 is excluded from the
    // list, the total and the save alike.
    QCOMPARE(somaDaColuna(chequesDaSangria(fx->db(), k), QStringLiteral("vlliq")), Money::fromCents(15000));
    QCOMPARE(totalChequesSangria(fx->db(), k), Money::fromCents(15000));
    QCOMPARE(salvaSangria(fx->db(), k, loja.dados(Money(), true), 1), Money::fromCents(15000));
    QCOMPARE(Money::fromDouble(fx->db().scalar(QStringLiteral("SELECT Valor FROM cadsangria")).toDouble()),
             Money::fromCents(15000));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT VlLiquido FROM cadmovimento")).toDouble(), 150.0);
    // After the save only the two counted cheques keep the tag; the exchanged one is released.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria = ?"), {k}), 2);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ? AND codsangria = 0"), {trocado}), 1);

    // Cheque mode with nothing listed: refused, the typed amount never stored as cheques.
    const qint64 vazia = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    // Snapshot of every table the save could touch, compared after the refusal.
    const QString antes = impressaoDigital(
        fx->db(), {QStringLiteral("cadsangria"), QStringLiteral("cadmovimento"), QStringLiteral("contasreceber")});
    try {
        salvaSangria(fx->db(), vazia, loja.dados(Money::fromCents(8000), true), 1);
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Nenhum cheque foi lançado nesta sangria de cheque. Lance os cheques ou"
                                            " desmarque \"Sangria de Cheque\"."));
    }
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("cadsangria"), QStringLiteral("cadmovimento"),
                                         QStringLiteral("contasreceber")}),
             antes);
}

void TestSangria::supplyStoresOnlyWhenSaved()
{
    const QDateTime agora(QDate(2026, 12, 1), QTime(8, 0, 0));
    const qint64 k = salvaAbastecimento(fx->db(), loja.dados(Money::fromCents(123456)), loja.quem(), agora);
    const Row a = *fx->db().row(QStringLiteral("SELECT * FROM cadabastecimento"));
    QCOMPARE(a.integer(QStringLiteral("CodAbastecimento")), k);
    QCOMPARE(a.integer(QStringLiteral("CodFuncOrigem")), qint64(LojaCaixa::Carlos));
    QCOMPARE(a.integer(QStringLiteral("CodFuncCaixa")), qint64(LojaCaixa::FuncCaixa1));
    QCOMPARE(a.value(QStringLiteral("DtAbastecimento")).toDate(), agora.date());
    const Row m = *fx->db().row(QStringLiteral("SELECT * FROM cadmovimento"));
    QCOMPARE(m.integer(QStringLiteral("NumDoc")), k);
    QCOMPARE(m.integer(QStringLiteral("CodAbastecimento")), k);
    QCOMPARE(m.integer(QStringLiteral("CodMoeda")), 1);
    QCOMPARE(m.text(QStringLiteral("EntSai")), QStringLiteral("E"));
    QCOMPARE(m.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    QCOMPARE(Money::fromDouble(m.number(QStringLiteral("VlLiquido"))), Money::fromCents(123456));
    const Tabela lista = listaMovimentos(fx->db(), tipoAbastecimento(), 1);
    QCOMPARE(listaMovimentos(fx->db(), tipoAbastecimento(), 2).tamanho(), 0);
    QCOMPARE(lista.tamanho(), 1);
    QCOMPARE(lista.valor(0, QStringLiteral("Origem")).toString(), QStringLiteral("CARLOS"));
    QCOMPARE(lista.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("CAIXA UM"));
}

void TestSangria::deleteRefusals_data()
{
    // Each row picks the kind, the deleting user, whether the entry's till is already closed, and
    // the exact refusal text expected.
    QTest::addColumn<bool>("sangria");
    QTest::addColumn<int>("usuario");
    QTest::addColumn<bool>("fechada");
    QTest::addColumn<QString>("mensagem");
    const QString semDireito = QStringLiteral("Seu usuário não tem permissão para excluir esse tipo de lançamento");
    const QString fechada = QStringLiteral("Este lançamento foi encerrado ou excluído em outra estação. Nada foi gravado.");
    QTest::newRow("sangria sem direito") << true << int(LojaCaixa::Caixa2) << false << semDireito;
    QTest::newRow("abastecimento sem direito") << false << int(LojaCaixa::Caixa2) << false << semDireito;
    // An unknown user gets the same permission refusal as one without the right.
    QTest::newRow("usuário inexistente") << true << 999 << false << semDireito;
    QTest::newRow("sangria encerrada") << true << int(LojaCaixa::Caixa1) << true << fechada;
    QTest::newRow("abastecimento encerrado") << false << int(LojaCaixa::Caixa1) << true << fechada;
}

void TestSangria::deleteRefusals()
{
    QFETCH(bool, sangria);
    QFETCH(int, usuario);
    QFETCH(bool, fechada);
    QFETCH(QString, mensagem);
    // tipo carries the table name used below to close the entry and to take the fingerprint.
    const TipoMovimento &tipo = sangria ? tipoSangria() : tipoAbastecimento();
    qint64 k = 0;
    if (sangria) {
        k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
        QVERIFY(marcaCheque(fx->db(), k, loja.cheque(QStringLiteral("1"), 10)));
        // A cheque withdrawal is used, so a refused delete must also leave the cheque's tag in
        // contasreceber untouched.
        salvaSangria(fx->db(), k, loja.dados(Money(), true), 1);
    } else {
        k = salvaAbastecimento(fx->db(), loja.dados(Money::fromCents(100)), loja.quem(), QDateTime::currentDateTime());
    }
    if (fechada)
        fx->db().execute(QStringLiteral("UPDATE %1 SET DtEncerramentoCaixa = CURRENT_DATE").arg(tipo.tabela));
    const QStringList tabelas{tipo.tabela, QStringLiteral("cadmovimento"), QStringLiteral("contasreceber")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        excluiMovimento(fx->db(), tipo, k, usuario);
        QFAIL("excluído");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestSangria::deleteRemovesRowLogAndTags()
{
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    QVERIFY(marcaCheque(fx->db(), k, loja.cheque(QStringLiteral("1"), 10)));
    salvaSangria(fx->db(), k, loja.dados(Money(), true), 1);
    const qint64 a = salvaAbastecimento(fx->db(), loja.dados(Money::fromCents(100)), loja.quem(), QDateTime::currentDateTime());
    // Deleting the withdrawal removes its row, its cheque tag and its log row; the supply's log
    // row remains, hence 1.
    excluiMovimento(fx->db(), tipoSangria(), k, LojaCaixa::Caixa1);
    QCOMPARE(fx->count(QStringLiteral("cadsangria")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codsangria <> 0")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 1);
    excluiMovimento(fx->db(), tipoAbastecimento(), a, LojaCaixa::Caixa1);
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    // Deleted at another station meanwhile: refused.
    QVERIFY_THROWS_EXCEPTION(Recusa, excluiMovimento(fx->db(), tipoAbastecimento(), a, LojaCaixa::Caixa1));
}

void TestSangria::textReceipts()
{
    ReciboMovimento r;
    r.funcionario = QStringLiteral("CARLOS");
    r.funcCaixa = QStringLiteral("CAIXA UM");
    r.valor = Money::fromCents(123456);
    r.historico = QStringLiteral("TROCO DO DIA");
    const QDateTime quando(QDate(2026, 12, 1), QTime(14, 5, 9));
    for (const TipoMovimento *t : {&tipoSangria(), &tipoAbastecimento()}) {
        // The receipt is laid out for 48 columns; every line must fit.
        const QStringList linhas = reciboTextoMovimento(*t, r, QStringLiteral("ANA"), quando);
        for (const QString &l : linhas)
            QVERIFY(l.size() <= 48);
        // The amount prints with a dot for thousands and a comma for decimals: 123456 cents gives
        // 1.234,56.
        QVERIFY(linhas.contains(QStringLiteral("VALOR......: 1.234,56")));
        const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        // The golden file is named after the kind's table, so each kind has its own file.
        QCOMPARE(texto, textoDourado(QStringLiteral("tests/cashier/golden/recibo_%1.txt").arg(t->tabela), texto));
    }
    // The padding matches centring in 48 columns, rounded down: (48 − 17) / 2 = 15 for this
    // 17-letter title; the same rule gives 16, 12 and 13 for the next three. An empty user is
    // passed, so these lines do not depend on it.
    QCOMPARE(reciboTextoMovimento(tipoSangria(), r, {}, quando).at(1), QString(15, QLatin1Char(' ')) + QStringLiteral("RECIBO DE SANGRIA"));
    QCOMPARE(reciboTextoMovimento(tipoSangria(), r, {}, quando).at(6), QString(16, QLatin1Char(' ')) + QStringLiteral("DADOS DA SANGRIA"));
    QCOMPARE(reciboTextoMovimento(tipoAbastecimento(), r, {}, quando).at(1),
             QString(12, QLatin1Char(' ')) + QStringLiteral("RECIBO DE ABASTECIMENTO"));
    QCOMPARE(reciboTextoMovimento(tipoAbastecimento(), r, {}, quando).at(6),
             QString(13, QLatin1Char(' ')) + QStringLiteral("DADOS DO ABASTECIMENTO"));

    // The receipt shows what was stored, read back from the row.
    const qint64 a = salvaAbastecimento(fx->db(), loja.dados(Money::fromCents(123456)), loja.quem(), quando);
    // Reads the receipt back by key; an empty optional would mean no stored row matched.
    const std::optional<ReciboMovimento> lido = leReciboMovimento(fx->db(), tipoAbastecimento(), a);
    QVERIFY(lido);
    QCOMPARE(lido->valor, Money::fromCents(123456));
    QCOMPARE(lido->funcionario, QStringLiteral("CARLOS"));
    QCOMPARE(lido->funcCaixa, QStringLiteral("CAIXA UM"));
}

void TestSangria::pageReceipts()
{
    const QDateTime quando(QDate(2026, 12, 1), QTime(14, 5, 9));
    const qint64 k = abreSangria(fx->db(), loja.quem(), quando);
    // Cheques of 10 to 34, alternating between two customers: 25 × 10 + (0 + … + 24) = 550.00,
    // which is 55000 cents.
    for (int i = 0; i < 25; ++i)
        QVERIFY(marcaCheque(fx->db(), k, loja.cheque(QString::number(1000 + i), 10 + i, i % 2 ? LojaCaixa::Jose : LojaCaixa::Maria)));
    salvaSangria(fx->db(), k, loja.dados(Money(), true), 1);
    const ReciboMovimento r = *leReciboMovimento(fx->db(), tipoSangria(), k);
    QCOMPARE(r.cheques.size(), 25);
    QCOMPARE(r.valor, Money::fromCents(55000));
    const PageReport cheques = paginaMovimentoEntrada(tipoSangria(), r, QStringLiteral("ANA"), quando);
    // 25 cheques from line 11 to 35, the receiver signs on line 51: the page is 61 lines long.
    QCOMPARE(cheques.setup().rows, 61);
    QCOMPARE(cheques.texts().last().row, 51);
    QCOMPARE(cheques.texts().last().text, QStringLiteral("Recebedor: CARLOS"));
    QCOMPARE(cheques.setup().title, QStringLiteral("Impressão de Sangria"));
    const QString t1 = transcricao(cheques);
    QCOMPARE(t1, textoDourado(QStringLiteral("tests/cashier/golden/pagina_sangria_cheques.txt"), t1));

    // A copy turned into a cash entry, so the same data yields the shorter 33-row entry page for
    // both kinds.
    ReciboMovimento dinheiro = r;
    dinheiro.cheque = false;
    dinheiro.cheques.clear();
    dinheiro.valor = Money::fromCents(123456);
    for (const TipoMovimento *t : {&tipoSangria(), &tipoAbastecimento()}) {
        const PageReport entrada = paginaMovimentoEntrada(*t, dinheiro, QStringLiteral("ANA"), quando);
        QCOMPARE(entrada.setup().rows, 33);
        const PageReport lista = paginaMovimentoLista(*t, dinheiro, QStringLiteral("ANA"), quando);
        // The entry page and the list page share one golden file, with a "--" line between them.
        const QString texto = transcricao(entrada) + QStringLiteral("--\n") + transcricao(lista);
        QCOMPARE(texto, textoDourado(QStringLiteral("tests/cashier/golden/pagina_%1.txt").arg(t->tabela), texto));
    }
}

void TestSangria::badInput()
{
    const qint64 k = abreSangria(fx->db(), loja.quem(), QDateTime::currentDateTime());
    DadosMovimento longo = loja.dados(Money::fromCents(100));
    // 200 characters of history is over the limit; both kinds refuse it.
    longo.historico = QString(200, QLatin1Char('A'));
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaSangria(fx->db(), k, longo, 1));
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaAbastecimento(fx->db(), longo, loja.quem(), QDateTime::currentDateTime()));
    // A negative amount is refused as well.
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaSangria(fx->db(), k, loja.dados(-Money::fromCents(1)), 1));
    // None of the refused saves stored an amount or wrote a row.
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT Valor FROM cadsangria")).isNull());
    QCOMPARE(fx->count(QStringLiteral("cadabastecimento")), 0);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento")), 0);
    // An amount and no till employee: the leaving check says so.
    DadosMovimento semCaixa = loja.dados(Money::fromCents(100));
    semCaixa.codFuncCaixa.reset();
    QVERIFY_THROWS_EXCEPTION(Recusa, confereSaida(tipoSangria(), semCaixa));
    // With no amount, a missing till employee is accepted and confereSaida does not throw.
    semCaixa.valor = Money();
    confereSaida(tipoSangria(), semCaixa);
    // Searches take quotes and "%" literally.
    loja.cheque(QStringLiteral("12%3"), 10, LojaCaixa::AnaOHara);
    loja.cheque(QStringLiteral("1234"), 10, LojaCaixa::CemPorCento);
    QCOMPARE(chequesLivres(fx->db(), false, QStringLiteral("O'HARA")).tamanho(), 1);
    QCOMPARE(chequesLivres(fx->db(), false, QStringLiteral("100%")).tamanho(), 1);
    // "%" finds only the cheque with a literal percent sign, not every free cheque.
    QCOMPARE(chequesLivres(fx->db(), false, QStringLiteral("%")).tamanho(), 1);
    // With the second argument true, "2%" likewise finds a single row.
    QCOMPARE(chequesLivres(fx->db(), true, QStringLiteral("2%")).tamanho(), 1);
    // Quotes and a statement separator are searched for as plain text and match nothing.
    QCOMPARE(chequesLivres(fx->db(), true, QStringLiteral("'; DROP TABLE x; --")).tamanho(), 0);
}

TALISCAR_TEST(TestSangria)
#include "tst_sangria.moc"
