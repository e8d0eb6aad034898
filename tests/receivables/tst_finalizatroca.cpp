/*
 * Tests FinalizaTroca, which replaces the titles t1 (100,00, order 500) and t2 (50,00, order 501)
 * with new receivable rows built from the payment lines typed in cadformapag for order P. init
 * refills the store and writes both titles. Each test types lines with linha, builds the exchange
 * with troca() and finishes it with quem() and porta(). On a Recusa, the tests compare a
 * fingerprint of the tables in tabelas taken before the call with one taken after, so a refusal
 * must leave all of them unchanged. The race tests call init again in each of three rounds and run
 * two connections at once through emParalelo, expecting exactly one to succeed.
 */
#include "ConclusaoPlano.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "PontosConciliacao.h"
#include "Recusa.h"
#include "TestMain.h"
#include "TrocaNumerarios.h"

#include <QTest>

// The exchange's completion: the titles replaced by the typed lines in one transaction, or
// nothing at all.
class TestFinalizaTroca : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theExample();
    void excessBecomesACredit();
    void aDiscountOfTheWholeSumWithoutLinesSaysSo();
    void closedCashierAndPromissoryOnly();
    void titleChangedMeanwhileWritesNothing_data();
    void titleChangedMeanwhileWritesNothing();
    void repeatedFinishIsRefused();
    void eachStatementFails();
    void exchangeAgainstSettlement();
    void pointsLineSpentFromTheBalance_data();
    void pointsLineSpentFromTheBalance();
    void twoExchangesOneBalance();
    void discountKeptOnTheRows_data();
    void discountKeptOnTheRows();

private:
    void pontosDaMaria(double pontos);
    // Types one payment line under order P; the tests call it after init, so the line always
    // refers to the titles init just wrote.
    qint64 linha(qint64 codmoeda, const QString &forma, double valor, const QDate &vencimento, const QVariantMap &extra = {});
    Troca troca() const;
    std::unique_ptr<DbFixture> fx;
    // Starts with no fixture; initTestCase points it at fx before the first init, which needs it
    // to fill the store.
    LojaRecebimento loja{nullptr};
    // Codes of the two titles written by init; each init call reassigns them, including the calls
    // inside the race loops.
    qint64 t1 = 0, t2 = 0;
    // The order the exchange runs on and the order t1 belongs to; the lines typed by linha default
    // to it.
    const qint64 P = 500;
};

namespace {

// The tables whose fingerprint must be identical before and after a refused finish;
// falhaEmCadaComando is given the same list.
const QStringList tabelas{"contasreceber", "cadmovimento", "portador",    "credcli",
                          "pedido",        "pedidoitens",  "cadformapag", "aprcred"};
// Code of the points tender that pontosDaMaria registers with tipo "PO"; lines and rows in this
// tender draw on Maria's points balance.
const qint64 MoedaPontos = 20;

// The user who finishes the exchange; theExample finds codusur 21 again as codusurbaixa, and the
// login as the end of the portador history ("por ANA").
QuemConclui quem()
{
    QuemConclui q;
    q.codusur = 21;
    q.login = QStringLiteral("ANA");
    q.codCaixa = 1;
    q.codfilial = 1;
    return q;
}

// Built positionally, so each value goes to QuemPorta's fields in their declared order; every
// FinalizaTroca call here passes it unchanged.
QuemPorta porta()
{
    return {31, 21, QStringLiteral("ANA")};
}

} // namespace

void TestFinalizaTroca::initTestCase()
{
    // One fixture for the whole class; loja is pointed at it so every init can refill the same
    // database.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestFinalizaTroca::init()
{
    // Both orders belong to Maria and are of type 'I', with one item each. t1 is 100,00 with 5,00
    // commission and t2 is 50,00 with 2,50, so most tests exchange 150,00 and 7,50 of commission.
    // t2 is invoiced a day later, and theExample expects the new rows to carry that later
    // invoicing date.
    loja.preenche();
    fx->insert(QStringLiteral("pedido"), {{"numped", P}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", QDate(2026, 11, 1)}, {"tipopedido", "I"}});
    fx->insert(QStringLiteral("pedido"), {{"numped", 501}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", QDate(2026, 11, 2)}, {"tipopedido", "I"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", P}, {"codcli", LojaRecebimento::Maria}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codcli", LojaRecebimento::Maria}});
    t1 = loja.titulo({{"numped", P}, {"vlliq", 100.0}, {"VlComissao", 5.0}, {"NumPedOrig", 400}});
    t2 = loja.titulo({{"numped", 501}, {"vlliq", 50.0}, {"VlComissao", 2.5}, {"NumPedOrig", 401}, {"dtfaturamento", QDate(2026, 11, 2)}});
}

qint64 TestFinalizaTroca::linha(qint64 codmoeda, const QString &forma, double valor, const QDate &vencimento, const QVariantMap &extra)
{
    // The zero placeholders fill the document fields a plain line has no value for. extra is
    // merged in through com, so the cheque lines add their number and bank, and
    // twoExchangesOneBalance moves a line onto order 501.
    return fx->insert(QStringLiteral("cadformapag"),
                      LojaRecebimento::com({{"numped", P}, {"tipo", 2}, {"parcela", 1}, {"codmoeda", codmoeda}, {"forma", forma},
                                            {"valor", valor}, {"dtvencimento", vencimento}, {"codfilial", 1}, {"codbanco", 1},
                                            {"documento", "0"}, {"autorizacao", "0"}, {"NumCheque", "0"}, {"NumBanco", "0"},
                                            {"NossoNumero", "0"}, {"txadministrativa", 0.0}},
                                           extra));
}

Troca TestFinalizaTroca::troca() const
{
    // The exchange covers both titles of order P, with the open cashier as the account. The
    // history keeps an apostrophe and an accent, which theExample expects to come back stored as
    // "TROCA D AGUA". desconto and aceitaCredito keep their defaults unless a test sets them.
    Troca t;
    t.numped = P;
    t.codcli = LojaRecebimento::Maria;
    t.codvendedor = 9;
    t.faturamentoAtual = QDate(2026, 11, 1);
    t.historico = QStringLiteral("TROCA D'ÁGUA");
    t.codrecs = {t1, t2};
    t.conta = LojaRecebimento::Caixa;
    t.caixaAberto = true;
    return t;
}

// Worked case: titles of 150,00 less a 10,00 discount leave 140,00, matched exactly by 40,00 in
// cheque and 100,00 in cash, so no credit arises. The cheque is typed first but becomes parcela 2,
// while the cash row is parcela 1 and settled today with status CA. The cheque stays open with
// status CP.
void TestFinalizaTroca::theExample()
{
    linha(LojaRecebimento::Cheque, QStringLiteral("CHEQUE"), 40.0, QDate(2027, 1, 14), {{"NumCheque", "123"}, {"NumBanco", "1"}});
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 100.0, loja.hoje);
    Troca t = troca();
    t.desconto = Money::fromCents(1000);
    const ResultadoTroca r = FinalizaTroca(fx->db(), t, quem(), porta());
    QCOMPARE(r.total.toString(), QStringLiteral("140,00"));
    QCOMPARE(r.pedidos, (QList<qint64>{P, 501}));
    QCOMPARE(r.codrecs.size(), 2);
    QCOMPARE(r.credito, Money());
    const Row dinheiro = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codrecs.at(0)});
    const Row cheque = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codrecs.at(1)});
    QCOMPARE(dinheiro.text(QStringLiteral("parcela")), QStringLiteral("1"));
    QCOMPARE(dinheiro.value(QStringLiteral("dtquitacao")).toDate(), loja.hoje);
    QCOMPARE(dinheiro.integer(QStringLiteral("codconta")), 300);
    QCOMPARE(dinheiro.integer(QStringLiteral("codbanco")), LojaRecebimento::Caixa);
    QCOMPARE(dinheiro.integer(QStringLiteral("codcaixa")), LojaRecebimento::Caixa);
    QCOMPARE(dinheiro.integer(QStringLiteral("codusurbaixa")), 21);
    QCOMPARE(dinheiro.text(QStringLiteral("StatusCH")), QStringLiteral("CA"));
    QCOMPARE(cheque.text(QStringLiteral("parcela")), QStringLiteral("2"));
    QVERIFY(cheque.value(QStringLiteral("dtquitacao")).isNull());
    QCOMPARE(cheque.text(QStringLiteral("StatusCH")), QStringLiteral("CP"));
    QCOMPARE(cheque.text(QStringLiteral("NumCheque")), QStringLiteral("123"));
    for (const Row &n : {dinheiro, cheque}) {
        QCOMPARE(n.text(QStringLiteral("tipo")), QStringLiteral("R"));
        QCOMPARE(n.integer(QStringLiteral("numped")), P);
        QCOMPARE(n.integer(QStringLiteral("codcli")), LojaRecebimento::Maria);
        QCOMPARE(n.text(QStringLiteral("Acerto")), QStringLiteral("S"));
        QVERIFY(n.value(QStringLiteral("cxencerrado")).isNull());
        // The last title by key: the second one.
        QCOMPARE(n.value(QStringLiteral("dtfaturamento")).toDate(), QDate(2026, 11, 2));
        QCOMPARE(n.integer(QStringLiteral("NumPedOrig")), 401);
        QCOMPARE(n.text(QStringLiteral("historico")), QStringLiteral("TROCA D AGUA"));
        QCOMPARE(n.integer(QStringLiteral("CodVendedor")), 9);
    }
    // 7,50 of commission on 140,00: each row its exact share, four places.
    QCOMPARE(Money::fromDouble(dinheiro.number(QStringLiteral("VLCOMISSAO"))), Money::fromRaw(53571));
    QCOMPARE(Money::fromDouble(cheque.number(QStringLiteral("VLCOMISSAO"))), Money::fromRaw(21429));
    // One till movement for each new row, and likewise one portador entry each.
    QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("EntSai = 'R' AND Tipo = 'R'")), 2);
    QCOMPARE(fx->count(QStringLiteral("portador"), QStringLiteral("Historico LIKE 'Troca de numerarios dia 14/12/2026 as % por ANA'")), 2);
    // After a finish, the replaced titles are deleted and the typed lines are consumed.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 0);
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    // Both orders point their commission at P, one order is released with situacao 'C', and order
    // P keeps its type 'I'.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("PedidoComiss = ?"), {P}), 2);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C' AND DtPrevComissao = CURRENT_DATE")), 1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = ? AND tipopedido = 'I'"), {P}), 1);
    // An exact match writes no customer credit.
    QCOMPARE(fx->count(QStringLiteral("credcli")), 0);
}

void TestFinalizaTroca::excessBecomesACredit()
{
    // 160,00 typed against 150,00 leaves a 10,00 excess; without aceitaCredito the finish must
    // refuse and write nothing.
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 160.0, loja.hoje);
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        FinalizaTroca(fx->db(), troca(), quem(), porta());
        QFAIL("an excess not agreed to was written");
    } catch (const Recusa &) {
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    Troca t = troca();
    t.aceitaCredito = true;
    // Once the credit is agreed, the same lines finish: the whole 160,00 becomes one row, and
    // 10,00 is written as Maria's credit, tied to order P.
    const ResultadoTroca r = FinalizaTroca(fx->db(), t, quem(), porta());
    QCOMPARE(r.credito.toString(), QStringLiteral("10,00"));
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("valor = 10 AND NumPedOrig = ? AND codcli = ?"),
                       {P, LojaRecebimento::Maria}),
             1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R' AND vlliq = 160")), 1);
}

// The discount takes the titles' whole 150,00 and no line was typed: nothing is exchanged, and
// the refusal says why; the lines of the plan were never there for another station to delete.
void TestFinalizaTroca::aDiscountOfTheWholeSumWithoutLinesSaysSo()
{
    Troca t = troca();
    t.desconto = Money::fromCents(15000);
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        FinalizaTroca(fx->db(), t, quem(), porta());
        QFAIL("exchanged");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("O desconto de 150,00 cobre todo o valor dos títulos: não sobra valor para "
                                            "novas parcelas, e a troca não tem nenhuma. Nada foi gravado."));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);

    // With a line typed the excess is the customer's credit, as for any exchange.
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 10.0, loja.hoje);
    // With the whole 150,00 discounted, the typed 10,00 is all excess, so the total is zero and
    // the 10,00 becomes credit.
    t.aceitaCredito = true;
    const ResultadoTroca r = FinalizaTroca(fx->db(), t, quem(), porta());
    QCOMPARE(r.total, Money());
    QCOMPARE(r.credito.toString(), QStringLiteral("10,00"));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 0);
}

void TestFinalizaTroca::closedCashierAndPromissoryOnly()
{
    linha(LojaRecebimento::Promissoria, QStringLiteral("PROMISSORIA"), 150.0, QDate(2027, 1, 10));
    Troca t = troca();
    // With the cashier closed, the new row is closed on today's date, unsettled and with Acerto
    // 'N'. theExample shows that an open cashier leaves cxencerrado null and Acerto 'S'.
    t.caixaAberto = false;
    t.faturamentoAtual = loja.hoje;
    const ResultadoTroca r = FinalizaTroca(fx->db(), t, quem(), porta());
    const Row n = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {r.codrecs.at(0)});
    QCOMPARE(n.value(QStringLiteral("cxencerrado")).toDate(), loja.hoje);
    QCOMPARE(n.text(QStringLiteral("Acerto")), QStringLiteral("N"));
    QVERIFY(n.value(QStringLiteral("dtquitacao")).isNull());
    // Promissory notes only: no release.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C'")), 0);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), 0);
}

void TestFinalizaTroca::titleChangedMeanwhileWritesNothing_data()
{
    // Each statement changes t2 after the line is typed and before the finish, by settling it,
    // deleting it or clearing its invoicing. Any of these must make the finish refuse with
    // tituloTrocaAlterado.
    QTest::addColumn<QString>("mudanca");
    QTest::newRow("settled") << "UPDATE contasreceber SET dtquitacao = CURRENT_DATE WHERE codrec = ?";
    QTest::newRow("deleted") << "DELETE FROM contasreceber WHERE codrec = ?";
    QTest::newRow("uninvoiced") << "UPDATE contasreceber SET dtfaturamento = NULL WHERE codrec = ?";
}

void TestFinalizaTroca::titleChangedMeanwhileWritesNothing()
{
    QFETCH(QString, mudanca);
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 150.0, loja.hoje);
    fx->db().execute(mudanca, {t2});
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        FinalizaTroca(fx->db(), troca(), quem(), porta());
        QFAIL("written over a changed title");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, tituloTrocaAlterado());
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

// The first finish consumes both titles and the line. A second line and a second finish over the
// same codes must be refused, leaving just the one new row.
void TestFinalizaTroca::repeatedFinishIsRefused()
{
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 150.0, loja.hoje);
    FinalizaTroca(fx->db(), troca(), quem(), porta());
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 150.0, loja.hoje);
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QVERIFY_THROWS_EXCEPTION(Recusa, FinalizaTroca(fx->db(), troca(), quem(), porta()));
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R'")), 1);
}

// Worked case: lines of 60,00 + 100,00 + 10,00 in points make 170,00 against 150,00 − 5,00 =
// 145,00, leaving 25,00 of credit. The helper must report no defects over at least 15 statements,
// and the final counts show a full run's writes: three rows, the credit, 10 points spent, and the
// 5,00 discount on the cash row.
void TestFinalizaTroca::eachStatementFails()
{
    pontosDaMaria(30.0);
    linha(LojaRecebimento::Cheque, QStringLiteral("CHEQUE"), 60.0, QDate(2027, 1, 14), {{"NumCheque", "123"}, {"NumBanco", "1"}});
    linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 100.0, loja.hoje);
    linha(MoedaPontos, QStringLiteral("PONTOS"), 10.0, loja.hoje);
    Troca t = troca();
    t.aceitaCredito = true;
    t.desconto = Money::fromCents(500);
    const ResultadoFalhas f = falhaEmCadaComando(fx->db(), tabelas, [&] { FinalizaTroca(fx->db(), t, quem(), porta()); });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    QVERIFY(f.comandos >= 15);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R'")), 3);
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("valor = 25")), 1);
    QCOMPARE(fx->count(QStringLiteral("aprcred"), QStringLiteral("Pontos = 10")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vldesc = 5 AND moeda = ?"),
                       {LojaRecebimento::Dinheiro}),
             1);
}

void TestFinalizaTroca::exchangeAgainstSettlement()
{
    // Three rounds, each reset by init. Client 0 exchanges both titles while client 1 settles t2
    // alone, with both connections frozen at the same server timestamp.
    for (int vez = 0; vez < 3; ++vez) {
        init();
        linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 150.0, loja.hoje);
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
            db.execute(QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP('2026-12-14 10:00:00')"));
            try {
                if (cliente == 0) {
                    FinalizaTroca(db, troca(), quem(), porta());
                } else {
                    PedidoBaixa p;
                    p.codrec = t2;
                    p.banco = LojaRecebimento::Caixa;
                    baixaTitulo(db, p, LojaRecebimento::ana());
                }
            } catch (const Recusa &r) {
                // Turns a refusal into an exception whose text emParalelo returns; an empty entry
                // marks the client that succeeded, so exactly one empty entry means exactly one
                // winner.
                throw std::runtime_error(r.mensagem.toStdString());
            }
        });
        QCOMPARE(erros.count(QString()), 1);
        const int novas = fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R'"));
        const int baixado = fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ? AND dtquitacao IS NOT NULL"), {t2});
        // Either the exchange won, in which case the titles are gone and t2 has no till movement,
        // or the settlement won, in which case t1 stays open and the typed line is still there.
        QCOMPARE(novas + baixado, 1);
        if (novas == 1) {
            QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 0);
            QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("CodRec = ?"), {t2}), 0);
        } else {
            QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ? AND dtquitacao IS NULL"), {t1}), 1);
            QCOMPARE(fx->count(QStringLiteral("cadformapag")), 1);
        }
    }
}

// Maria's points of the year, and the points tender.
void TestFinalizaTroca::pontosDaMaria(double pontos)
{
    // The order's points, dated in the past, are Maria's whole balance; saldoPontos365 later reads
    // 30,00 from them when 30 is passed.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", MoedaPontos}, {"moeda", "PONTOS"}, {"tipo", "PO"}});
    fx->insert(
        QStringLiteral("pedido"),
        {{"numped", 490}, {"codcli", LojaRecebimento::Maria}, {"dtpedido", QDate(2026, 10, 1)}, {"pontos", pontos}});
}

void TestFinalizaTroca::pointsLineSpentFromTheBalance_data()
{
    QTest::addColumn<int>("pontos");     // cents typed in the points tender
    QTest::addColumn<int>("gastoAntes"); // cents spent at another station after the line was typed
    QTest::addColumn<QString>("recusa"); // at the entry or at the finish; empty: exchanged
    const QString semSaldo = QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                            "Saldo de pontos: %1\nPontos pedidos: %2");
    // Worked case: 8000 cents asked against a 30,00 balance is refused as 80,00 over 30,00. In
    // "spent meanwhile", 20,00 fits when typed, but spending 15,00 elsewhere leaves 15,00, so the
    // finish refuses the 20,00.
    QTest::newRow("within the balance") << 500 << 0 << QString();
    QTest::newRow("the whole balance") << 3000 << 0 << QString();
    QTest::newRow("above the balance") << 8000 << 0 << semSaldo.arg(QStringLiteral("30,00"), QStringLiteral("80,00"));
    QTest::newRow("spent meanwhile") << 2000 << 1500 << semSaldo.arg(QStringLiteral("15,00"), QStringLiteral("20,00"));
}

// An exchange of 150,00 into cash and points, against a balance of 30,00: the points line is
// checked as it is typed and again at the finish, and spent.
void TestFinalizaTroca::pointsLineSpentFromTheBalance()
{
    QFETCH(int, pontos);
    QFETCH(int, gastoAntes);
    QFETCH(QString, recusa);
    pontosDaMaria(30.0);
    // GeraParcelas types the points line and may refuse it at once. The cash line covers the rest,
    // for example 150,00 − 5,00 = 145,00.
    EntradaPlano e;
    e.plano = Plano{P, 2};
    e.codmoeda = MoedaPontos;
    e.valor = Money::fromCents(pontos);
    e.vencimento = loja.hoje;
    e.codfilial = 1;
    e.codcli = LojaRecebimento::Maria;
    QString dito;
    try {
        GeraParcelas(fx->db(), e);
        linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 150.0 - pontos / 100.0, loja.hoje);
        // Simulates points spent at another station after the line was checked.
        if (gastoAntes > 0)
            fx->insert(QStringLiteral("aprcred"),
                       {{"CodCli", LojaRecebimento::Maria}, {"Data", loja.hoje}, {"Pontos", gastoAntes / 100.0}});
        const QString antes = impressaoDigital(fx->db(), tabelas);
        // Only a refusal at the finish is checked against the fingerprint; it is rethrown so the
        // outer catch records the message just like a refusal at entry.
        try {
            FinalizaTroca(fx->db(), troca(), quem(), porta());
        } catch (const Recusa &) {
            QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
            throw;
        }
    } catch (const Recusa &r) {
        dito = r.mensagem;
    }
    QCOMPARE(dito, recusa);
    // After any refusal, both titles must still exist.
    if (!recusa.isEmpty()) {
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 2);
        return;
    }
    // On success, exactly the points typed are recorded as spent by Maria under ANA's login, and
    // her balance falls by the same amount.
    const std::optional<Row> gasto = fx->db().row(QStringLiteral("SELECT * FROM aprcred"));
    QVERIFY2(gasto, "the points were not recorded as spent");
    QCOMPARE(Money::fromDouble(gasto->number("Pontos")), Money::fromCents(pontos));
    QCOMPARE(gasto->integer("CodCli"), LojaRecebimento::Maria);
    QCOMPARE(gasto->text("Usuario"), QStringLiteral("ANA"));
    QCOMPARE(saldoPontos365(fx->db(), LojaRecebimento::Maria), Money::fromCents(3000 - pontos));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("moeda = ? AND vlliq = ?"),
                       {MoedaPontos, pontos / 100.0}),
             1);
}

// Two exchanges of Maria's titles at two stations, each with 20,00 in points against her 30,00:
// one is exchanged, the other told, and the points spent never pass the balance.
void TestFinalizaTroca::twoExchangesOneBalance()
{
    // Exchange a turns t1's 100,00 into 20,00 in points and 80,00 in cash on order P; exchange b
    // turns t2's 50,00 into 20,00 in points and 30,00 in cash on order 501. Together they ask
    // 40,00 of a 30,00 balance, so only one can pass.
    for (int vez = 0; vez < 3; ++vez) {
        init();
        pontosDaMaria(30.0);
        Troca a = troca();
        a.codrecs = {t1};
        Troca b = troca();
        b.numped = 501;
        b.codrecs = {t2};
        b.faturamentoAtual = QDate(2026, 11, 2);
        linha(MoedaPontos, QStringLiteral("PONTOS"), 20.0, loja.hoje);
        linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 80.0, loja.hoje);
        linha(MoedaPontos, QStringLiteral("PONTOS"), 20.0, loja.hoje, {{"numped", 501}});
        linha(LojaRecebimento::Dinheiro, QStringLiteral("DINHEIRO"), 30.0, loja.hoje, {{"numped", 501}});
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
            db.execute(QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP('2026-12-14 10:00:00')"));
            try {
                FinalizaTroca(db, estacao == 0 ? a : b, quem(), porta());
            } catch (const Recusa &r) {
                throw std::runtime_error(r.mensagem.toStdString());
            }
        });
        QCOMPARE(erros.count(QString()), 1);
        QVERIFY(
            erros.join(QString()).startsWith(QStringLiteral("Não posso permitir essa operação por não haver saldo")));
        // Only the winner's 20,00 is spent and only one points row is written; the loser's title
        // and its two lines remain.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(Pontos) FROM aprcred")).toDouble(), 20.0);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'R' AND moeda = ?"), {MoedaPontos}),
                 1);
        // The one refused keeps its title and its lines.
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {t1, t2}), 1);
        QCOMPARE(fx->count(QStringLiteral("cadformapag")), 2);
    }
}

void TestFinalizaTroca::discountKeptOnTheRows_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<int>("carregado"); // cents of discount the second title carried
    QTest::addColumn<int>("leva");      // the tender of the row that carries the discount
    // The discount lands on the cash row when there is one. Otherwise it lands on the first row
    // owed in money, skipping the card and the promissory note. With cards only, it lands on the
    // first row. The last case starts t2 with 5,00 of its own discount.
    QTest::newRow("on the cash row") << "cheque:40 dinheiro:100" << 0 << int(LojaRecebimento::Dinheiro);
    QTest::newRow("no cash: the first row owed in money")
        << "visa:50 promissoria:50 cheque:40" << 0 << int(LojaRecebimento::Cheque);
    QTest::newRow("cards only: the first row") << "debito:40 visa:100" << 0 << int(LojaRecebimento::Debito);
    QTest::newRow("with the discount a title carried")
        << "cheque:40 dinheiro:100" << 500 << int(LojaRecebimento::Dinheiro);
}

// Titles of 150,00 exchanged with a global discount of 10,00 into 140,00: the 10,00 is read
// afterwards from the rows written (and their till movements), and what the rows stand for (each
// its amount plus its discount) is what the titles stood for.
void TestFinalizaTroca::discountKeptOnTheRows()
{
    QFETCH(QString, linhas);
    QFETCH(int, carregado);
    QFETCH(int, leva);
    // Gives t2 its carried discount and raises its subtotal by the same amount, so its gross is
    // liquid plus discount.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET vldesc = ?, vlsubtotal = vlliq + ? WHERE codrec = ?"),
                     {carregado / 100.0, carregado / 100.0, t2});
    const auto soma = [&](const QString &sql) { return Money::fromDoubleCents(fx->db().scalar(sql).toDouble()); };
    // Gross value of the titles before the exchange, for example 150,00 + 5,00 = 155,00 in the
    // last case.
    const Money antes = soma(QStringLiteral("SELECT SUM(vlliq + IFNULL(vldesc, 0)) FROM contasreceber"));
    // Each tender with its due date: the lines are taken by due date.
    const QHash<QString, std::pair<qint64, QDate>> moedas{
        {QStringLiteral("dinheiro"), {LojaRecebimento::Dinheiro, loja.hoje}},
        {QStringLiteral("visa"), {LojaRecebimento::Visa, QDate(2027, 1, 4)}},
        {QStringLiteral("debito"), {LojaRecebimento::Debito, QDate(2027, 1, 4)}},
        {QStringLiteral("cheque"), {LojaRecebimento::Cheque, QDate(2027, 1, 14)}},
        {QStringLiteral("promissoria"), {LojaRecebimento::Promissoria, QDate(2027, 2, 1)}}};
    // Each "name:value" token becomes a line in that tender with its due date, and the upper-cased
    // name as forma.
    for (const QString &l : linhas.split(QLatin1Char(' '))) {
        const QString nome = l.section(QLatin1Char(':'), 0, 0);
        linha(moedas.value(nome).first, nome.toUpper(), l.section(QLatin1Char(':'), 1).toDouble(),
              moedas.value(nome).second);
    }
    Troca t = troca();
    t.desconto = Money::fromCents(1000);
    const ResultadoTroca r = FinalizaTroca(fx->db(), t, quem(), porta());
    QCOMPARE(r.total.toString(), QStringLiteral("140,00"));
    // The carrying row holds the global 10,00 plus whatever t2 carried, for example 15,00 in the
    // last case.
    const Money dado = Money::fromCents(1000 + carregado);
    const QList<Row> novas =
        fx->db().rows(QStringLiteral("SELECT * FROM contasreceber WHERE tipo = 'R' ORDER BY codrec"));
    // Only the row in tender leva has a discount, and each row's subtotal equals its liquid amount
    // plus its discount.
    for (const Row &n : novas) {
        const Money vldesc = Money::fromDoubleCents(n.number(QStringLiteral("vldesc")));
        QCOMPARE(vldesc, n.integer(QStringLiteral("moeda")) == leva ? dado : Money());
        QCOMPARE(Money::fromDoubleCents(n.number(QStringLiteral("vlsubtotal"))),
                 Money::fromDoubleCents(n.number(QStringLiteral("vlliq"))) + vldesc);
    }
    QCOMPARE(soma(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber")).toString(), QStringLiteral("140,00"));
    QCOMPARE(soma(QStringLiteral("SELECT SUM(vldesc) FROM contasreceber")), dado);
    // Liquid plus discount over the new rows must give back the titles' gross, for example 140,00
    // + 15,00 = 155,00.
    QCOMPARE(soma(QStringLiteral("SELECT SUM(vlliq + vldesc) FROM contasreceber")), antes);
    // Its till movement: gross, discount and net.
    const Row m =
        *fx->db().row(QStringLiteral("SELECT m.* FROM cadmovimento m JOIN contasreceber c ON c.codrec = m.CodRec"
                                     " WHERE c.moeda = ?"),
                      {leva});
    // The carrying row's till movement records the same discount, both directly and as the gap
    // between gross and net.
    QCOMPARE(Money::fromDoubleCents(m.number(QStringLiteral("VlDesconto"))), dado);
    QCOMPARE(Money::fromDoubleCents(m.number(QStringLiteral("VlBruto"))) -
                 Money::fromDoubleCents(m.number(QStringLiteral("VlLiquido"))),
             dado);
}

TALISCAR_TEST(TestFinalizaTroca)
#include "tst_finalizatroca.moc"
