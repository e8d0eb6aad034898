/*
 * Tests the cashier's guards and helpers against a database fixture: the refusal when an earlier
 * day's till is still open, the marking of vehicles sold, the points balance, the till opening and
 * its installation corrections, and the grid row colours. The fixture is built once and shared by
 * every case through loja, which fills the store data. init refills that data before a case only
 * when an earlier case cleared m_pronta. Each case that writes rows clears the flag at its start,
 * so the case after it gets fresh data. The colour cases only call pure functions, so they leave
 * the flag alone.
 */
#include "Caixa.h"
#include "GuardasCaixa.h"
#include "LojaCaixa.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// The earlier-till guard, vehicles sold, the points balance, the opening and the row colours.
class TestGuardasCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void earlierTillStillOpen_data();
    void earlierTillStillOpen();
    void vehiclesSold();
    void pointsBalance();
    void opening();
    void installationCorrections();
    void orderColours_data();
    void orderColours();
    void otherGridColours();

private:
    // Owns the fixture for the whole run; loja holds a raw pointer to it, so fx must outlive every
    // use of loja.
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // Starts false, so the first init always fills; a case sets it back to false when it writes
    // rows.
    bool m_pronta = false;
};

void TestGuardasCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestGuardasCaixa::init()
{
    // Made again only after a case wrote to it: the colour tables do not touch it.
    if (m_pronta)
        return;
    m_pronta = true;
    loja.preenche();
}

// Only parameter "N" plus a row from yesterday that is still open, belongs to branch 1 and is a
// real installment is refused. A renumbered label such as "02/03" still counts. A closed row, a
// manual one, a "0" pending total and another branch's row do not.
void TestGuardasCaixa::earlierTillStillOpen_data()
{
    QTest::addColumn<QString>("fatura"); // FaturaPedidoCxAberto of branch 1
    QTest::addColumn<QString>("linha");  // the open installment there is
    QTest::addColumn<bool>("recusa");
    QTest::newRow("N, yesterday's row of this branch") << "N"
                                                       << "ontem" << true;
    QTest::newRow("N, only today's rows") << "N"
                                          << "hoje" << false;
    QTest::newRow("N, yesterday's row of another branch") << "N"
                                                          << "outra" << false;
    QTest::newRow("N, yesterday's row closed") << "N"
                                               << "fechada" << false;
    QTest::newRow("N, yesterday's manual receivable") << "N"
                                                      << "avulsa" << false;
    QTest::newRow("N, yesterday's pending total") << "N"
                                                  << "pendente" << false;
    QTest::newRow("N, yesterday's renumbered installment") << "N"
                                                           << "renumerada" << true;
    // With "S" or an empty parameter, yesterday's open row never refuses.
    QTest::newRow("S") << "S"
                       << "ontem" << false;
    QTest::newRow("empty") << ""
                           << "ontem" << false;
}

void TestGuardasCaixa::earlierTillStillOpen()
{
    // This case inserts rows and changes the parameter, so the next case must get refilled data.
    m_pronta = false;
    QFETCH(QString, fatura);
    QFETCH(QString, linha);
    QFETCH(bool, recusa);
    // Only branch 1's parameter changes, so the last call, for branch 2, must pass whatever the
    // row.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET FaturaPedidoCxAberto = ? WHERE CodFilial = 1"), {fatura});
    const QDate ontem = loja.hoje.addDays(-1);
    // Today's row is inserted in every case, so the "hoje" row has only it and shows that today's
    // open rows never refuse.
    loja.receber(); // today's
    if (linha == QLatin1String("ontem"))
        loja.receber({{"dtfaturamento", ontem}});
    else if (linha == QLatin1String("outra"))
        loja.receber({{"dtfaturamento", ontem}, {"codfilial", 2}});
    else if (linha == QLatin1String("fechada"))
        loja.receber({{"dtfaturamento", ontem}, {"cxencerrado", ontem}});
    else if (linha == QLatin1String("avulsa"))
        loja.receber({{"dtfaturamento", ontem}, {"avulso", "S"}});
    else if (linha == QLatin1String("pendente"))
        loja.receber({{"dtfaturamento", ontem}, {"parcela", "0"}});
    else if (linha == QLatin1String("renumerada"))
        loja.receber({{"dtfaturamento", ontem}, {"parcela", "02/03"}});
    // Stays empty when no Recusa is thrown, so comparing it with an empty QString checks the
    // passing rows.
    QString obtido;
    try {
        VerificaCaixaAnteriorAberto(fx->db(), 1);
    } catch (const Recusa &r) {
        obtido = r.mensagem;
        // The title and icon are checked only when a refusal was thrown.
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QVERIFY(r.icone == Recusa::Icone::Informacao);
    }
    QCOMPARE(obtido,
             recusa ? QStringLiteral("O caixa do dia anterior ainda está aberto. Feche-o primeiro antes de prosseguir")
                    : QString());
    // Branch 2 has no parameter saying so.
    VerificaCaixaAnteriorAberto(fx->db(), 2);
}

// Products 1 and 3 are vehicles and 2 is a tire. Order 50 holds product 1 twice and the tire.
// Order 51 holds only the tire.
void TestGuardasCaixa::vehiclesSold()
{
    m_pronta = false;
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 1}, {"descricao", "GOL 2015"}, {"Veiculo", "S"}, {"Situacao", "ESTOQUE"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 2}, {"descricao", "PNEU"}, {"Veiculo", "N"}, {"Situacao", "ESTOQUE"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 3}, {"descricao", "UNO 2010"}, {"Veiculo", "S"}, {"Situacao", "ESTOQUE"}});
    loja.pedido(50);
    loja.pedido(51);
    // The vehicle twice on one order is still one product marked.
    for (const auto &[numped, codprod] : {std::pair{50, 1}, std::pair{50, 2}, std::pair{50, 1}, std::pair{51, 2}})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", codprod}, {"qt", 1.0}});
    // An order without vehicles marks nothing and returns 0. Order 50 returns 1 because the
    // repeated product counts once.
    QCOMPARE(MarcaVeiculosVendidos(fx->db(), 51), 0);
    QCOMPARE(MarcaVeiculosVendidos(fx->db(), 50), 1);
    QStringList situacoes;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT Situacao FROM cadprod ORDER BY codprod")))
        situacoes << r.text("Situacao");
    // Ordered by codprod: only product 1 is sold; vehicle 3 was on no order and stays in stock.
    QCOMPARE(situacoes, QStringList({"VENDIDO", "ESTOQUE", "ESTOQUE"}));
}

// Worked numbers for Maria at branch 1: she earned 100 + 50 + 25 = 175 points and redeemed 5 + 2,5
// = 7,50. With a point worth 0,10, the points are worth 17,50, and 17,50 − 7,50 = 10,00 is
// available.
void TestGuardasCaixa::pointsBalance()
{
    m_pronta = false;
    // Three entries earned, two redeemed: each sum over the customer's own rows.
    for (double pontos : {100.0, 50.0, 25.0})
        fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::Maria}, {"valor", pontos}});
    for (double valor : {5.0, 2.5})
        fx->insert(QStringLiteral("potuacaoextr"), {{"codcli", LojaCaixa::Maria}, {"vlpontos", valor}});
    fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::Jose}, {"valor", 1000.0}});
    fx->insert(QStringLiteral("potuacaoextr"), {{"codcli", LojaCaixa::Jose}, {"vlpontos", 30.0}});
    // value() fails the case if no balance is returned.
    const SaldoPontos s = saldoPontos(fx->db(), LojaCaixa::Maria, 1).value();
    QCOMPARE(s.QtPontos, 175.0);
    QCOMPARE(s.PontosPorReais, Money::fromCents(10));
    QCOMPARE(s.vlpontos, Money::fromCents(1750));
    QCOMPARE(s.SaldoDisponivel, Money::fromCents(1000));
    QCOMPARE(s.cliente, QStringLiteral("MARIA SILVA"));
    // The branch's value of a point.
    QCOMPARE(saldoPontos(fx->db(), LojaCaixa::Maria, 2)->SaldoDisponivel, Money::fromCents(8000));
    // Points worth exactly what was redeemed; a customer without entries has no balance at all.
    QCOMPARE(saldoPontos(fx->db(), LojaCaixa::Jose, 2)->SaldoDisponivel, Money::fromCents(47000));
    // José's redemptions now total 100,00, and 1000 × 0,10 at branch 1 is also 100,00, so the
    // balance is an empty Money, not a missing one.
    fx->insert(QStringLiteral("potuacaoextr"), {{"codcli", LojaCaixa::Jose}, {"vlpontos", 70.0}});
    QCOMPARE(saldoPontos(fx->db(), LojaCaixa::Jose, 1)->SaldoDisponivel, Money());
    // AnaMaria has no entries yet, so the optional is empty.
    QVERIFY(!saldoPontos(fx->db(), LojaCaixa::AnaMaria, 1));
    // Half a cent goes to the even cent: one point at 0,025 is 0,02, three are 0,08.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET PontosPorReais = 0.025 WHERE CodFilial = 1"));
    fx->insert(QStringLiteral("potuacao"), {{"codcli", LojaCaixa::AnaMaria}, {"valor", 1.0}});
    // 1 × 0,025 = 0,025 rounds down to 0,02, and 3 × 0,025 = 0,075 rounds up to 0,08; both land on
    // the even cent.
    QCOMPARE(saldoPontos(fx->db(), LojaCaixa::AnaMaria, 1)->vlpontos, Money::fromCents(2));
    fx->db().execute(QStringLiteral("UPDATE potuacao SET valor = 3 WHERE codcli = ?"), {int(LojaCaixa::AnaMaria)});
    QCOMPARE(saldoPontos(fx->db(), LojaCaixa::AnaMaria, 1)->vlpontos, Money::fromCents(8));
}

void TestGuardasCaixa::opening()
{
    m_pronta = false;
    // Order 60 has no seller and order 61 has one. The opening below turns the null into 0 and
    // leaves 61 with a value, as the concatenation "0,8" shows.
    loja.pedido(60, {{"codfunc", QVariant()}});
    loja.pedido(61, {{"codfunc", LojaCaixa::Beto}});
    // Both flags read back true from branch 1's opening. Branch 2's opening gets empty general
    // parameters and fechaCaixa false.
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET ImpCaixaTermica = 'S', ValeFechamento = 'S'"));
    AberturaCaixa a = abreCaixa(fx->db(), 1, LojaCaixa::Caixa1, QString());
    QVERIFY(a.impCaixaTermica);
    QVERIFY(a.fechaCaixa);
    QCOMPARE(a.paramGerais.text("ValeFechamento"), QStringLiteral("S"));
    QCOMPARE(a.empresa.text("fantasia"), QStringLiteral("MATRIZ"));
    // moedaBordero is optional; it is compared whole so that an empty value also fails.
    QVERIFY(a.moedaBordero == std::optional<qint64>(LojaCaixa::Bordero));
    QVERIFY(!a.corrigiu);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT GROUP_CONCAT(codfunc ORDER BY numped) FROM pedido")).toString(),
             QStringLiteral("0,8"));
    a = abreCaixa(fx->db(), 2, LojaCaixa::Caixa2, QString());
    QVERIFY(!a.fechaCaixa);
    QVERIFY(a.paramGerais.isEmpty());
    QCOMPARE(a.empresa.text("fantasia"), QStringLiteral("FILIAL"));
}

// Sets up one order per case the correction handles. Order 70 has a receivable but no invoicing
// date. Order 71 is invoiced with nothing behind it. Order 72 is invoiced with an unsettled "0"
// total. Order 73 has nothing to correct. A renumbered receivable points at order 99, which does
// not exist.
void TestGuardasCaixa::installationCorrections()
{
    m_pronta = false;
    const QDate dia = loja.hoje.addDays(-10);
    loja.pedido(70, {{"dtpedido", dia}}); // receivable, no invoicing date
    loja.receber({{"numped", 70}});
    loja.pedido(71, {{"dtpedido", dia}, {"dtfatura", dia}, {"NumPedOrig", 0}}); // invoiced, nothing behind
    loja.pedido(72, {{"dtpedido", dia}, {"dtfatura", dia}, {"NumPedOrig", 0}}); // invoiced, pending total
    loja.receber({{"numped", 72}, {"parcela", "0"}, {"acertado", "N"}});
    loja.pedido(73, {{"dtpedido", dia}});                 // nothing to correct
    loja.receber({{"numped", 99}, {"parcela", "02/03"}}); // a renumbered label
    // Renders each order as number, then F or "-" for the invoicing date, then NumPedOrig; a null
    // NumPedOrig renders empty, as in "73:-:".
    const auto estado = [this] {
        QStringList l;
        for (const Row &r :
             fx->db().rows(QStringLiteral("SELECT numped, dtfatura, NumPedOrig FROM pedido ORDER BY numped")))
            l << r.text("numped") + QLatin1Char(':') +
                     (r.isNull("dtfatura") ? QStringLiteral("-") : QStringLiteral("F")) + QLatin1Char(':') +
                     r.text("NumPedOrig");
        return l.join(QLatin1Char(' '));
    };
    const QString antes = estado();
    // The setting names the first company, not this branch's; then no setting at all.
    QVERIFY(!abreCaixa(fx->db(), 2, LojaCaixa::Caixa1, QStringLiteral("11.111.111/0001-11")).corrigiu);
    // Neither call corrects anything, and the state is compared to prove no row changed.
    QVERIFY(!abreCaixa(fx->db(), 1, LojaCaixa::Caixa1, QString()).corrigiu);
    QCOMPARE(estado(), antes);
    // Run twice to show the correction can repeat: corrigiu is true both times and the state stays
    // the same after the first run.
    for (int vez = 0; vez < 2; ++vez) {
        QVERIFY(abreCaixa(fx->db(), 1, LojaCaixa::Caixa1, QStringLiteral("11.111.111/0001-11")).corrigiu);
        // Order 70 gains an invoicing date and its own number as NumPedOrig. Order 71 loses its
        // date. Order 72 keeps its date because of the pending total. Order 73 stays untouched.
        QCOMPARE(estado(), QStringLiteral("70:F:70 71:-:0 72:F:0 73:-:"));
    }
    // The date given to order 70 is its order date.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = 70")).toDate(), dia);
    // Company 1 whose setting matches that CNPJ is a till with receipts.
    QVERIFY(caixaComRecibos(fx->db().row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = 1")).value(),
                            QStringLiteral("11.111.111/0001-11")));
}

void TestGuardasCaixa::orderColours_data()
{
    QTest::addColumn<QString>("contaCorrente");
    QTest::addColumn<QString>("tipopedido");
    QTest::addColumn<QString>("bloqueado");
    QTest::addColumn<QString>("fundo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("plain") << "N"
                           << "I"
                           << "N"
                           << ""
                           << "";
    QTest::newRow("current account") << "S"
                                     << "I"
                                     << "N"
                                     << "#ff0000"
                                     << "#ffffff";
    QTest::newRow("consignment") << "N"
                                 << "C"
                                 << ""
                                 << "#808080"
                                 << "#ffffff";
    QTest::newRow("service") << "N"
                             << "S"
                             << ""
                             << "#ffffff"
                             << "#008000";
    QTest::newRow("bonus") << "N"
                           << "B"
                           << ""
                           << "#feac01"
                           << "#000000";
    QTest::newRow("quote") << "N"
                           << "O"
                           << ""
                           << "#008000"
                           << "#ffffff";
    QTest::newRow("blocked") << "N"
                             << "I"
                             << "S"
                             << "#000000"
                             << "#ffffff";
    QTest::newRow("current account, quote: the quote") << "S"
                                                       << "O"
                                                       << "N"
                                                       << "#008000"
                                                       << "#ffffff";
    QTest::newRow("bonus and blocked: black") << "N"
                                              << "B"
                                              << "S"
                                              << "#000000"
                                              << "#ffffff";
    QTest::newRow("current account and blocked") << "S"
                                                 << ""
                                                 << "S"
                                                 << "#000000"
                                                 << "#ffffff";
}

void TestGuardasCaixa::orderColours()
{
    QFETCH(QString, contaCorrente);
    QFETCH(QString, tipopedido);
    QFETCH(QString, bloqueado);
    QFETCH(QString, fundo);
    QFETCH(QString, texto);
    // Both colours are optional; an absent one compares as an empty name.
    const CorLinhaCaixa c = corDaLinhaPedidoCaixa(contaCorrente, tipopedido, bloqueado);
    QCOMPARE(c.fundo ? c.fundo->name() : QString(), fundo);
    QCOMPARE(c.texto ? c.texto->name() : QString(), texto);
}

void TestGuardasCaixa::otherGridColours()
{
    // A pending row is yellow only when the value equals the second argument. A different value, a
    // null value with 0 or an empty second argument gives no background, so null is not taken as
    // 0.
    QVERIFY(corDaLinhaPendenteCaixa(QVariant(4), 4).fundo == QColor(Qt::yellow));
    QVERIFY(!corDaLinhaPendenteCaixa(QVariant(1), 4).fundo);
    QVERIFY(!corDaLinhaPendenteCaixa(QVariant(), 0).fundo);
    QVERIFY(!corDaLinhaPendenteCaixa(QVariant(4), std::nullopt).fundo);
    // A synthetic row of 0 is grey and one of 1 is white.
    QCOMPARE(corDaLinhaSinteticaCaixa(0).fundo->name(), QStringLiteral("#808080"));
    QCOMPARE(corDaLinhaSinteticaCaixa(1).fundo->name(), QStringLiteral("#ffffff"));
    // An analytic row is yellow only for "S".
    QVERIFY(corDaLinhaAnaliticaCaixa(QStringLiteral("S")).fundo == QColor(Qt::yellow));
    QVERIFY(!corDaLinhaAnaliticaCaixa(QStringLiteral("N")).fundo);
}

TALISCAR_TEST(TestGuardasCaixa)
#include "tst_guardascaixa.moc"
