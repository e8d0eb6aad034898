/*
 * Tests card settlement with quitaCartao, the card detail and summary lists, the company result,
 * and supplier allowances with baixaVerba and verbasEmAberto. init adds to the shared shop the
 * card and allowance parameters, two card tenders, an allowance tender and two clients; cartao and
 * verba insert the receivables in contasreceber. A settlement is expected to rewrite the
 * receivable to its net, book the fee as a paid payable, and drop the row from both lists.
 * Fingerprints of contasreceber and contaspagar taken before and after prove that refusals write
 * nothing. Concurrency runs through emParalelo, and all-or-nothing writing through
 * falhaEmCadaComando.
 */
#include "BaixaVerba.h"
#include "ControleCartoes.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaFinanceiro.h"
#include "Recusa.h"
#include "RelatoriosFinanceiros.h"
#include "TestMain.h"

#include <QTest>

// Card settlement (net cut to cents exactly, the fee as a paid payable, once) and the supplier
// allowances (settled once, only their own account listed).
class TestCartoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void settlementNetAndFee_data();
    void settlementNetAndFee();
    void aFeeOutsideAPercentIsRefusedNamingTheTender_data();
    void aFeeOutsideAPercentIsRefusedNamingTheTender();
    void listsTruncateOnceAndKeepToThePeriod();
    void summaryAddsTheCentsOfItsLines_data();
    void summaryAddsTheCentsOfItsLines();
    void settledOnceFromTwoStations();
    void allOrNothing();
    void companyResultTakesTheFeeOnce();
    void missingParametersWriteNothing();
    void allowanceSettledAsCashOnce();
    void allowanceListKeepsToItsAccount();

private:
    qint64 cartao(double valor, const QVariant &taxa, const QDate &venc = hojeFinanceiro, int moeda = 8);
    qint64 verba(qint64 codcli, double valor, int conta = 30, const QDate &venc = hojeFinanceiro);
    std::unique_ptr<DbFixture> fx;
    // The user recorded on settlements: code 3 lands in codusur and codusurbaixa, the name in
    // nomeusur.
    const QuemPorta quem{0, 3, QStringLiteral("ANA")};
    // The two tables a settlement writes, fingerprinted before and after a refusal.
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("contaspagar")};
};

void TestCartoes::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestCartoes::init()
{
    montaLojaFinanceiro(*fx);
    // The fee payable gets account 9 from contaadmcartao. The settled receivable and the fee both
    // get bank and cash 6 from bancorecebimentocartao. Allowances use account 30, bank and cash
    // 12, and tender 5.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contaadmcartao = 9, bancorecebimentocartao = 6,"
                                    " contaverbafornec = 30, bancorecebeverbafornec = 12, moedaverba = 5"));
    // The card tenders are typed 'CC' and the allowance tender 'VB'. A receivable in tender 1,
    // typed 'D', is not listed as a card.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 8}, {"moeda", "VISA"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 9}, {"moeda", "MASTER"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 5}, {"moeda", "VERBA"}, {"tipo", "VB"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "DISTRIBUIDORA SUL"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "DISTRIBUIDORA 100%"}});
}

// A card receivable of order 7, invoiced 10/02, with the gross in vlliq and the fee percent in
// txadministrativa. It defaults to tender 8, due today.
qint64 TestCartoes::cartao(double valor, const QVariant &taxa, const QDate &venc, int moeda)
{
    return fx->insert(QStringLiteral("contasreceber"),
                      {{"numped", 7}, {"parcela", "1"}, {"codfilial", 1}, {"moeda", moeda}, {"vlliq", valor},
                       {"txadministrativa", taxa}, {"dtfaturamento", QDate(2025, 2, 10)}, {"dtvencimento", venc}});
}

// An allowance receivable for client codcli in tender 5, on account conta, with order 0 and
// cxencerrado set; settling it clears cxencerrado.
qint64 TestCartoes::verba(qint64 codcli, double valor, int conta, const QDate &venc)
{
    return fx->insert(QStringLiteral("contasreceber"),
                      {{"numped", 0}, {"codcli", codcli}, {"parcela", "1"}, {"codfilial", 1}, {"moeda", 5}, {"vlliq", valor},
                       {"codconta", conta}, {"dtfaturamento", QDate(2025, 3, 1)}, {"dtvencimento", venc},
                       {"cxencerrado", QDate(2025, 3, 1)}});
}

void TestCartoes::settlementNetAndFee_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QVariant>("taxa");
    // liquido and taxaPaga are compared as QString::number text, so 96,50 appears as "96.5" and a
    // zero fee as "0".
    QTest::addColumn<QString>("liquido");
    QTest::addColumn<QString>("taxaPaga");
    QTest::newRow("100,00 at 3,5") << 100.0 << QVariant(3.5) << "96.5" << "3.5";
    // 10,00 × 96,67 % = 9,667 is cut, not rounded, to 9,66. The fee takes the remaining 0,34, so
    // net and fee add back to the gross.
    QTest::newRow("10,00 at 3,33") << 10.0 << QVariant(3.33) << "9.66" << "0.34";
    // The stored double times 1 is 19.989999..., which a cut in floating point takes to 19,98.
    QTest::newRow("19,99 at 0") << 19.99 << QVariant(0.0) << "19.99" << "0";
    // A null double rate settles as a zero fee.
    QTest::newRow("19,99 without a rate") << 19.99 << QVariant(QMetaType(QMetaType::Double)) << "19.99" << "0";
    // 0,07 × 50 % = 0,035 is cut to 0,03, and the fee takes the other 0,04.
    QTest::newRow("0,07 at 50") << 0.07 << QVariant(50.0) << "0.03" << "0.04";
    QTest::newRow("100,00 at 100, the most a fee is") << 100.0 << QVariant(100.0) << "0" << "100";
    // A gross stored past its cents is settled at the cents it shows: no fee of 0,335.
    QTest::newRow("10,005 stored at 3,33") << 10.005 << QVariant(3.33) << "9.67" << "0.34";
}

void TestCartoes::settlementNetAndFee()
{
    QFETCH(double, valor);
    QFETCH(QVariant, taxa);
    QFETCH(QString, liquido);
    QFETCH(QString, taxaPaga);
    const qint64 k = cartao(valor, taxa);
    // Before settling, the detail already lists the row, with its cut net in total.
    const Tabela detalhe = detalheCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro);
    QCOMPARE(detalhe.tamanho(), 1);
    QCOMPARE(QString::number(detalhe.valor(0, QStringLiteral("total")).toDouble()), liquido);

    const BaixaCartao b = quitaCartao(fx->db(), k, quem);
    // Net plus fee equals the gross as Money::fromDoubleCents reads it, so the cut loses no cent.
    QCOMPARE(b.liquido + b.taxa, Money::fromDoubleCents(valor));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {k}).value();
    // Once settled, vlliq holds the net and vltotal the gross, the tender becomes 1, and bank and
    // cash both become 6.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5").arg(r.text("vlliq"), r.text("vltotal"), r.text("moeda"), r.text("codbanco"),
                                                 r.text("codcaixa")),
             QStringLiteral("%1 %2 1 6 6").arg(liquido, QString::number(Money::fromDoubleCents(valor).toDouble())));
    QCOMPARE(r.value("dtquitacao").toDate(), hojeFinanceiro);
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM contaspagar")).value();
    // The fee payable pays its own value in tender 1, on account 9, with cash 6 and the user from
    // quem. Its history ends with the tender name, with no space before it.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9|%10")
                 .arg(p.text("valor"), p.text("vlpago"), p.text("moeda"), p.text("codconta"), p.text("quitado"),
                      p.text("codusur"), p.text("nomeusur"), p.text("codcaixa"), p.text("codusurbaixa"), p.text("historico")),
             QStringLiteral("%1 %1 1 9 S 3 ANA 6 3|LANÇAMENTO REF. TAXA ADMINISTRATIVA DE CARTÃO DE CRÉDITOVISA").arg(taxaPaga));
    for (const char *data : {"dtlancamento", "dtvencimento", "dtpagamento"})
        QCOMPARE(p.value(QString::fromLatin1(data)).toDate(), hojeFinanceiro);
    // A settled receivable leaves both the detail and the summary.
    QCOMPARE(detalheCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro).tamanho(), 0);
    QCOMPARE(resumoCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro).tamanho(), 0);

    // A second settlement of the same row is refused and books nothing.
    try {
        quitaCartao(fx->db(), k, quem);
        QFAIL("baixado de novo");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Este lançamento já foi baixado em outra estação."));
    }
    // Still one payable: the refused retry booked no second fee.
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
}

void TestCartoes::aFeeOutsideAPercentIsRefusedNamingTheTender_data()
{
    QTest::addColumn<double>("taxa");
    QTest::addColumn<QString>("mostrada");
    // Typed as 250 for 2,50 before the register bounded the fee: a cash row of -150,00 otherwise.
    QTest::newRow("250") << 250.0 << "250,00";
    QTest::newRow("a hundredth above 100") << 100.01 << "100,01";
    QTest::newRow("negative") << -5.0 << "-5,00";
}

// A card sale carries the fee its tender had; one outside 0..100 % would settle into a negative
// net or a net above the sale. The settlement refuses it, naming the tender and the way out, and
// books nothing; once the receivable's own fee is corrected in the database, as the message
// says, it settles.
void TestCartoes::aFeeOutsideAPercentIsRefusedNamingTheTender()
{
    QFETCH(double, taxa);
    QFETCH(QString, mostrada);
    // Tender 9 is used so that the message has to name the receivable's own tender.
    const qint64 k = cartao(100.0, taxa, hojeFinanceiro, 9);
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        quitaCartao(fx->db(), k, quem);
        QFAIL("settled");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem,
                 QStringLiteral("A taxa administrativa deste lançamento da moeda MASTER é de %1 %, fora do limite de 0"
                                " a 100 %. Ele não foi baixado. O programa não muda a taxa de um lançamento já gravado:"
                                " peça ao responsável pelo banco de dados que corrija a do lançamento %2 (coluna"
                                " txadministrativa da tabela contasreceber) e baixe-o de novo. Confira também a taxa da"
                                " moeda MASTER em Cadastros > Contas Gerenciais > Cadastro de Moedas, para que os"
                                " próximos lançamentos não a levem.")
                     .arg(mostrada)
                     .arg(k));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    // The refused receivable is still open in the detail list.
    QCOMPARE(detalheCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro).tamanho(), 1);

    // With the fee corrected to 2,5, the same receivable settles: 100,00 × 97,5 % = 97,50 net and
    // a 2,50 fee.
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET txadministrativa = 2.5 WHERE codrec = ?"), {k});
    const BaixaCartao b = quitaCartao(fx->db(), k, quem);
    QCOMPARE(b.liquido, Money::fromCents(9750));
    QCOMPARE(b.taxa, Money::fromCents(250));
}

void TestCartoes::listsTruncateOnceAndKeepToThePeriod()
{
    const QDate de(2025, 3, 1), ate(2025, 3, 31);
    // Within 01/03 to 31/03, only a, b and the tender 9 card are open cards. The rows due 01/04
    // and 28/02, the cash row and the row with dtquitacao set must stay out.
    const qint64 a = cartao(10.0, 3.33, QDate(2025, 3, 10));
    const qint64 b = cartao(10.0, 3.33, QDate(2025, 3, 31));
    cartao(50.0, 2.0, QDate(2025, 3, 5), 9);
    cartao(70.0, 3.33, QDate(2025, 4, 1));            // due after the period
    cartao(80.0, 3.33, QDate(2025, 2, 28));           // due before it
    fx->insert(QStringLiteral("contasreceber"), {{"parcela", "1"}, {"codfilial", 2}, {"moeda", 1}, {"vlliq", 30.0},
                                                 {"dtvencimento", QDate(2025, 3, 10)}}); // cash, not a card
    const qint64 quitado = cartao(40.0, 3.33, QDate(2025, 3, 12));
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = '2025-03-12' WHERE codrec = ?"), {quitado});

    const Tabela resumo = resumoCartoes(fx->db(), de, ate);
    QCOMPARE(resumo.tamanho(), 2);
    // Tender 9 is listed before tender 8, by name rather than by code.
    QCOMPARE(resumo.valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("MASTER"));
    // 50,00 at 2 % gives a 49,00 net.
    QCOMPARE(resumo.valor(0, QStringLiteral("total")).toDouble(), 49.0);
    QCOMPARE(resumo.valor(1, QStringLiteral("moeda")).toString(), QStringLiteral("VISA"));
    QCOMPARE(resumo.valor(1, QStringLiteral("vlliq")).toDouble(), 20.0);
    // 20,00 × 96,67 % = 19,334: cut once, though the rows' own nets make 9,66 + 9,66.
    QCOMPARE(resumo.valor(1, QStringLiteral("total")).toDouble(), 19.33);

    const Tabela detalhe = detalheCartoes(fx->db(), de, ate);
    QCOMPARE(detalhe.tamanho(), 3);
    // a and b, due 10/03 and 31/03, come second and third, after the tender 9 card due 05/03.
    QCOMPARE(detalhe.valor(1, QStringLiteral("codrec")).toLongLong(), a);
    QCOMPARE(detalhe.valor(2, QStringLiteral("codrec")).toLongLong(), b);
    // Unlike the summary, the detail sums each row's own cut net: 9,66 + 9,66 = 19,32 for tender
    // 8, plus 49,00.
    QCOMPARE(somaDaColuna(detalhe, QStringLiteral("total")), Money::fromCents(1932 + 4900));
}

// Card receivables stored past their cents in an older shop: a group of the summary is the sum of
// the cents its receivables show, and its net is taken from that sum.
void TestCartoes::summaryAddsTheCentsOfItsLines_data()
{
    QTest::addColumn<QList<double>>("valores");
    // Both are comma text read with Money::parse.
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("liquido");
    // Each 10,005 counts as 10,01, so the gross is 20,02 and the net is 20,02 × 96,67 % = 19,353,
    // cut to 19,35. Cutting each row first would give 9,67 + 9,67 = 19,34.
    QTest::newRow("10,005 twice") << QList<double>{10.005, 10.005} << "20,02"
                                  << "19,35";
    // 3 × 33,33 = 99,99, and 99,99 × 96,67 % = 96,6603 is cut to 96,66.
    QTest::newRow("33,3333 three times") << QList<double>{33.3333, 33.3333, 33.3333} << "99,99"
                                         << "96,66";
}

void TestCartoes::summaryAddsTheCentsOfItsLines()
{
    QFETCH(QList<double>, valores);
    QFETCH(QString, bruto);
    QFETCH(QString, liquido);
    for (double v : valores)
        cartao(v, 3.33);
    const Tabela resumo = resumoCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro);
    QCOMPARE(resumo.tamanho(), 1);
    // The summary's gross and the sum of the detail lines' gross must both equal the same shown
    // cents.
    QCOMPARE(Money::fromDouble(resumo.valor(0, QStringLiteral("vlliq")).toDouble()), Money::parse(bruto));
    QCOMPARE(somaDaColuna(detalheCartoes(fx->db(), hojeFinanceiro, hojeFinanceiro), QStringLiteral("vlliq")),
             Money::parse(bruto));
    QCOMPARE(Money::fromDouble(resumo.valor(0, QStringLiteral("total")).toDouble()), Money::parse(liquido));
}

void TestCartoes::settledOnceFromTwoStations()
{
    const qint64 k = cartao(100.0, 3.5);
    // Four connections settle the same receivable at once; rethrowing carries the refusal text
    // into erros.
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int) {
        try {
            quitaCartao(db, k, quem);
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    QCOMPARE(erros.count(QStringLiteral("Este lançamento já foi baixado em outra estação.")), 3);
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    // The winner's net and gross are written once, and no loser changes them.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 96.5 AND vltotal = 100")), 1);
}

void TestCartoes::allOrNothing()
{
    const qint64 k = cartao(10.0, 3.33);
    // defeitos must come back empty. Afterwards the settlement is found complete once: a 0,34 fee,
    // and the receivable at 9,66 with dtquitacao set.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { quitaCartao(fx->db(), k, quem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("valor = 0.34")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 9.66 AND dtquitacao IS NOT NULL")), 1);
}

void TestCartoes::companyResultTakesTheFeeOnce()
{
    // Account 1 carries the revenue and account 9, the fee account from contaadmcartao, the card
    // fee expense.
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "VENDAS"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 9}, {"descricao", "TAXA DE CARTAO"}});
    const qint64 venda = cartao(100.0, 3.5);
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET codconta = 1 WHERE codrec = ?"), {venda});
    quitaCartao(fx->db(), venda, quem);
    // A paid 20,00 payable on account 5, counted among the expenses.
    contaAPagar(
        *fx, {{"codfornec", 10}, {"valor", 20.0}, {"vlpago", 20.0}, {"dtpagamento", hojeFinanceiro}, {"quitado", "S"}});
    // Titles whose stored gross is above their value for other reasons count at their value: an
    // installment with a discount, and a late one received with a discount on its interest.
    const auto recebido = [&](double vltotal, double vlliq, double taxa) {
        fx->insert(QStringLiteral("contasreceber"), {{"parcela", "1"},
                                                     {"codfilial", 1},
                                                     {"moeda", 1},
                                                     {"codconta", 1},
                                                     {"vltotal", vltotal},
                                                     {"vlliq", vlliq},
                                                     {"txadministrativa", taxa},
                                                     {"dtquitacao", hojeFinanceiro}});
    };
    recebido(60.0, 55.0, 3.5);
    recebido(80.0, 79.0, 2.0);
    // Another title the card settlement made, at the very values of the first: at its gross too.
    recebido(100.0, 96.5, 3.5);
    // By hand: revenue 100,00 + 100,00 + 55,00 + 79,00 = 334,00; expenses 3,50 + 20,00 = 23,50.
    const ResultadoEmpresa r = resultadoEmpresa(fx->db(), hojeFinanceiro, hojeFinanceiro);
    QCOMPARE(r.totalReceitas, Money::fromCents(33400));
    QCOMPARE(r.totalDespesas, Money::fromCents(2350));
    QCOMPARE(r.resultado, Money::fromCents(31050));
    // All revenue sits on account 1, so it comes back as a single row.
    QCOMPARE(r.receitas.tamanho(), 1);
    QCOMPARE(r.receitas.valor(0, QStringLiteral("valor")).toDouble(), 334.0);
    QCOMPARE(somaDaColuna(r.despesas, QStringLiteral("valor")), r.totalDespesas);
    // The card sale alone: 100,00 less its 3,50 fee.
    fx->db().execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec <> ?"), {venda});
    fx->db().execute(QStringLiteral("DELETE FROM contaspagar WHERE codconta <> 9"));
    QCOMPARE(resultadoEmpresa(fx->db(), hojeFinanceiro, hojeFinanceiro).resultado.toCurrency(),
             QStringLiteral("R$ 96,50"));
}

void TestCartoes::missingParametersWriteNothing()
{
    const qint64 k = cartao(100.0, 3.5);
    const qint64 v = verba(40, 80.0);
    // Removing one parameter of each kind makes both the card settlement and the allowance
    // settlement refuse.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contaadmcartao = NULL, bancorecebeverbafornec = NULL"));
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        quitaCartao(fx->db(), k, quem);
        QFAIL("aceito");
    } catch (const Recusa &e) {
        QVERIFY(e.mensagem.startsWith(QStringLiteral("Por favor verifique os seguintes parâmetros:")));
    }
    try {
        baixaVerba(fx->db(), v, quem, QStringLiteral("4"));
        QFAIL("aceito");
    } catch (const Recusa &e) {
        // The allowance message has a comma after "Por favor"; the card message does not.
        QVERIFY(e.mensagem.startsWith(QStringLiteral("Por favor, verifique os seguintes parâmetros:")));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestCartoes::allowanceSettledAsCashOnce()
{
    const qint64 k = verba(40, 80.0);
    // The text given is matched against the client name; "DIST" starts both clients' names, but
    // only one allowance exists so far.
    QCOMPARE(verbasEmAberto(fx->db(), QStringLiteral("DIST")).tamanho(), 1);
    const QStringList erros = emParalelo(fx->settings(), 3, [&](Database &db, int) {
        try {
            baixaVerba(db, k, quem, QStringLiteral("4"));
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    // Three clients, one success and two refusals.
    QCOMPARE(erros.count(QStringLiteral("Essa verba já foi baixada.")), 2);
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {k}).value();
    // The value is kept, the tender becomes 1, codusurbaixa comes from quem, and bank and cash
    // both take 12 from bancorecebeverbafornec.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5").arg(r.text("vlliq"), r.text("moeda"), r.text("codusurbaixa"),
                                                 r.text("codbanco"), r.text("codcaixa")),
             QStringLiteral("80 1 3 12 12"));
    // Settling clears the cxencerrado date that verba set.
    QVERIFY(r.isNull(QStringLiteral("cxencerrado")));
    QCOMPARE(r.value("dtquitacao").toDate(), QDate::currentDate()); // the stations' own clocks
    QCOMPARE(verbasEmAberto(fx->db(), QStringLiteral("DIST")).tamanho(), 0);
}

void TestCartoes::allowanceListKeepsToItsAccount()
{
    const qint64 sul = verba(40, 80.0, 30, QDate(2025, 3, 20));
    const qint64 cem = verba(41, 15.0, 30, QDate(2025, 3, 18));
    verba(40, 99.0, 5);                                  // another account, same supplier
    const qint64 paga = verba(40, 10.0);
    fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = '2025-03-14' WHERE codrec = ?"), {paga});
    const auto chaves = [](const Tabela &t) {
        QList<qint64> l;
        for (int i = 0; i < t.tamanho(); ++i)
            l << t.valor(i, QStringLiteral("codrec")).toLongLong();
        return l;
    };
    // Open allowances on account 30 come back ordered with cem, due 18/03, ahead of sul, due
    // 20/03. The account 5 allowance and the paid one are left out.
    QCOMPARE(chaves(verbasEmAberto(fx->db(), QStringLiteral("DISTRIBUIDORA"))), QList<qint64>({cem, sul}));
    QCOMPARE(chaves(verbasEmAberto(fx->db(), QStringLiteral("DISTRIBUIDORA 100%"))), QList<qint64>({cem}));
    // "SUL" sits inside a client name but not at its start, and it matches nothing.
    QCOMPARE(chaves(verbasEmAberto(fx->db(), QStringLiteral("SUL"))), QList<qint64>());
    // Two parameter rows naming the same account list each allowance twice.
    fx->insert(QStringLiteral("cadparametos"), {{"contaverbafornec", 30}});
    // "DISTRIBUIDORA S" selects only sul, and the second parameter row makes it appear twice.
    QCOMPARE(chaves(verbasEmAberto(fx->db(), QStringLiteral("DISTRIBUIDORA S"))), QList<qint64>({sul, sul}));
}

TALISCAR_TEST(TestCartoes)
#include "tst_cartoes.moc"
