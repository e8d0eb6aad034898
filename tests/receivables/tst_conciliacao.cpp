/*
 * Tests the completion of a conciliation, where a customer's pending totals (parcela "0") are
 * replaced by the installments of one payment plan, and the spending of customer credit and points
 * in it. Each case refills the shop and creates two pending totals, r1 for order 600 and r2 for
 * order 601. It then types plan lines, builds a Conciliacao from the current order and the pending
 * rows, and calls FinalizaConciliacao or the credit and reversal calls. Refusals are checked
 * against a fingerprint of five tables, and races run two connections through emParalelo.
 */
#include "Conciliacao.h"
#include "DbFixture.h"
#include "Estorno.h"
#include "Falhas.h"
#include "LeiturasReceber.h"
#include "LojaRecebimento.h"
#include "ParcelasPlano.h"
#include "PontosConciliacao.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// The conciliations' completion and credit: a customer's pending totals replaced by one plan,
// all or nothing, once.
class TestConciliacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void linesEqualToTheTotal();
    void excessLeavesACredit();
    void selectedOrdersReplaced();
    void pendingRowGoneWritesNothing();
    void aLineTheTitleCannotHoldIsRefused();
    void eachStatementFails();
    void twoStationsOneCustomer();
    void pointsSpentAreRecorded();
    void tendersAndPaymentFormsShown();
    void creditSpend_data();
    void creditSpend();
    void currentOrderKeepsItsInvoicing();
    void reversalRacesTheConciliation();

private:
    qint64 pendente(qint64 numped, double valor, double comissao, const QString &tipopedido);
    qint64 linha(qint64 numped, qint64 codmoeda, double valor, const QDate &vencimento, int parcela = 1);
    std::unique_ptr<DbFixture> fx;
    // Aggregate-initialised with no fixture; initTestCase sets the pointer before any use.
    LojaRecebimento loja{nullptr};
    // Codrecs of the two pending totals, replaced on every init.
    qint64 r1 = 0, r2 = 0;
};

namespace {

// Every table a completion touches, fingerprinted around refusals and watched by the failure
// harness.
const QStringList tabelas{"contasreceber", "credcli", "pedido", "cadformapag", "aprcred"};

QuemConclui quem()
{
    QuemConclui q;
    // User 21 with login ANA, the login a credit spend records as UsuarioBaixaCredito.
    q.codusur = 21;
    q.login = QStringLiteral("ANA");
    q.codCaixa = 1;
    q.codfilial = 1;
    return q;
}

// The current order passed to conciliacaoDe; its seller 9 is copied onto each new installment.
Row atual(qint64 numped)
{
    Row r;
    r.set(QStringLiteral("numped"), numped);
    r.set(QStringLiteral("codcli"), LojaRecebimento::Maria);
    r.set(QStringLiteral("codvendedor"), 9);
    return r;
}

} // namespace

void TestConciliacao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestConciliacao::init()
{
    loja.preenche();
    // 100,00 with 5,00 commission plus 50,00 with 2,50 gives the 150,00 total and 7,50 commission
    // the plans split.
    r1 = pendente(600, 100.0, 5.0, QStringLiteral("P"));
    r2 = pendente(601, 50.0, 2.5, QStringLiteral("I"));
}

qint64 TestConciliacao::pendente(qint64 numped, double valor, double comissao, const QString &tipopedido)
{
    fx->insert(QStringLiteral("pedido"), {{"numped", numped}, {"codcli", LojaRecebimento::Maria}, {"dtfatura", QDate(2026, 12, 1)},
                                          {"tipopedido", tipopedido}});
    // Null values overwrite titulo's defaults, so the pending total has no due date and no closed
    // till.
    return loja.titulo({{"numped", numped}, {"parcela", "0"}, {"acertado", "N"}, {"vlliq", valor}, {"VlComissao", comissao},
                        {"dtvencimento", QVariant()}, {"cxencerrado", QVariant()}});
}

qint64 TestConciliacao::linha(qint64 numped, qint64 codmoeda, double valor, const QDate &vencimento, int parcela)
{
    // The "0" texts fill the plan columns a line must carry.
    return fx->insert(QStringLiteral("cadformapag"),
                      {{"numped", numped}, {"tipo", 1}, {"parcela", parcela}, {"codmoeda", codmoeda}, {"forma", "X"},
                       {"valor", valor}, {"dtvencimento", vencimento}, {"codbanco", 1}, {"documento", "0"},
                       {"autorizacao", "0"}, {"NumCheque", "0"}, {"NumBanco", "0"}, {"NossoNumero", "0"},
                       {"txadministrativa", 0.0}});
}

void TestConciliacao::linesEqualToTheTotal()
{
    // Typed as 3, 1, 2 with rising dates, one of them a Sunday.
    linha(600, LojaRecebimento::Promissoria, 50.0, QDate(2027, 1, 10), 3);
    linha(600, LojaRecebimento::Promissoria, 50.0, QDate(2027, 2, 14), 1);
    linha(600, LojaRecebimento::Promissoria, 50.0, QDate(2027, 3, 10), 2);
    // Both pending rows of the customer go in, in codrec order.
    const Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    QCOMPARE(c.total.toString(), QStringLiteral("150,00"));
    QCOMPARE(c.pendentes, (QList<qint64>{r1, r2}));
    const ResultadoConclusao r = FinalizaConciliacao(fx->db(), c, quem());
    QCOMPARE(r.credito, Money());
    QCOMPARE(r.codrecs.size(), 3);
    const QList<Row> novas = fx->db().rows(QStringLiteral("SELECT * FROM contasreceber WHERE tipo = 'F' ORDER BY dtvencimento"));
    QCOMPARE(novas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Ordered by due date the installments are numbered 1, 2, 3 whatever number each line was
        // typed with.
        QCOMPARE(novas.at(i).text(QStringLiteral("parcela")), QString::number(i + 1));
        QCOMPARE(novas.at(i).integer(QStringLiteral("numped")), 600);
        QCOMPARE(novas.at(i).integer(QStringLiteral("NumPedOrig")), 600);
        QCOMPARE(novas.at(i).integer(QStringLiteral("CodVendedor")), 9);
        // 7,50 of commission on 150,00: 50,00 carries 2,50.
        QCOMPARE(Money::fromDouble(novas.at(i).number(QStringLiteral("VLCOMISSAO"))).toString(), QStringLiteral("2,50"));
    }
    // The Sunday due date 14/02/2027 is kept as typed.
    QCOMPARE(novas.at(1).value(QStringLiteral("dtvencimento")).toDate(), QDate(2027, 2, 14));
    // The pending rows are deleted and order 600 becomes 'E', pointing at itself. Order 601, of
    // type 'I', keeps its type. The plan lines are used up and no credit remains.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {r1, r2}), 0);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 600 AND tipopedido = 'E' AND NumPedOrig = 600")), 1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 601 AND tipopedido = 'I'")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 0);
}

void TestConciliacao::excessLeavesACredit()
{
    linha(600, LojaRecebimento::Dinheiro, 160.0, loja.hoje);
    Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    // Lines of 160,00 against 150,00 are refused until the conciliation accepts a credit. The
    // refusal leaves the lines for the second call, which records the 10,00 excess as credit.
    QVERIFY_THROWS_EXCEPTION(Recusa, FinalizaConciliacao(fx->db(), c, quem()));
    c.aceitaCredito = true;
    const ResultadoConclusao r = FinalizaConciliacao(fx->db(), c, quem());
    QCOMPARE(r.credito.toString(), QStringLiteral("10,00"));
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("valor = 10 AND NumPedOrig = 600 AND codcli = ?"), {LojaRecebimento::Maria}), 1);
}

void TestConciliacao::selectedOrdersReplaced()
{
    // All orders are set to 'P' so that the two selected ones turn 'E'.
    fx->db().execute(QStringLiteral("UPDATE pedido SET tipopedido = 'P'"));
    const qint64 outro = pendente(602, 30.0, 0.0, QStringLiteral("P"));
    linha(601, LojaRecebimento::Dinheiro, 130.0, loja.hoje);
    // Only r1 (100,00) and the new 30,00 are selected, 130,00 in all, so r2 and order 601's own
    // type stay.
    const Conciliacao c = conciliacaoDe(atual(601), pendentesSelecionados(fx->db(), {r1, outro}));
    QCOMPARE(c.total.toString(), QStringLiteral("130,00"));
    FinalizaConciliacao(fx->db(), c, quem());
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {r1, outro}), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {r2}), 1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("tipopedido = 'E' AND NumPedOrig = 601")), 2);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 601 AND tipopedido = 'P'")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F' AND numped = 601 AND vlliq = 130")), 1);
}

void TestConciliacao::pendingRowGoneWritesNothing()
{
    linha(600, LojaRecebimento::Dinheiro, 150.0, loja.hoje);
    const Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    // The conciliation was built while r2 existed; removing it afterwards must make the completion
    // refuse without writing.
    fx->db().execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec = ?"), {r2});
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QVERIFY_THROWS_EXCEPTION(Recusa, FinalizaConciliacao(fx->db(), c, quem()));
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

void TestConciliacao::aLineTheTitleCannotHoldIsRefused()
{
    // A cheque number longer than the receivable's column would make every completion fail.
    LinhaPlano l;
    l.codmoeda = LojaRecebimento::Dinheiro;
    l.valor = Money::fromCents(15000);
    l.dtvencimento = loja.hoje;
    l.NumCheque = QStringLiteral("1234567890123456");
    // Refused before any plan line is stored.
    QVERIFY_THROWS_EXCEPTION(Recusa, insereLinhasPlano(fx->db(), {600, 1}, {l}));
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
}

void TestConciliacao::eachStatementFails()
{
    linha(600, LojaRecebimento::Dinheiro, 100.0, loja.hoje);
    // 100,00 + 60,00 against 150,00 leaves 10,00 credit, accepted, so the credit insert is among
    // the failed statements too. After the harness returns, the completion has left two
    // installments and one credit.
    linha(600, LojaRecebimento::Promissoria, 60.0, QDate(2027, 1, 10));
    Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    c.aceitaCredito = true;
    const ResultadoFalhas f = falhaEmCadaComando(fx->db(), tabelas, [&] { FinalizaConciliacao(fx->db(), c, quem()); });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    QVERIFY(f.comandos >= 8);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F'")), 2);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 1);
}

void TestConciliacao::twoStationsOneCustomer()
{
    for (int vez = 0; vez < 3; ++vez) {
        // Three rounds, each refilled, since a race may go either way.
        init();
        linha(600, LojaRecebimento::Dinheiro, 150.0, loja.hoje);
        linha(601, LojaRecebimento::Dinheiro, 150.0, loja.hoje);
        const PendentesConciliacao p = pendentesDoCliente(fx->db(), LojaRecebimento::Maria);
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
            try {
                // Both stations use the same pending snapshot but different current orders; only
                // one may replace the pending totals.
                FinalizaConciliacao(db, conciliacaoDe(atual(cliente == 0 ? 600 : 601), p), quem());
            } catch (const Recusa &r) {
                throw std::runtime_error(r.mensagem.toStdString());
            }
        });
        QCOMPARE(erros.count(QString()), 1);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F'")), 1);
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec IN (?, ?)"), {r1, r2}), 0);
    }
}

// Points paid in a conciliation are spent from the customer's points of the year and recorded,
// so they cannot be spent again; points the customer no longer has are refused.
void TestConciliacao::pointsSpentAreRecorded()
{
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 20}, {"moeda", "PONTOS"}, {"tipo", "PO"}});
    // Order 600 earned 60 points, dated within the year the balance counts.
    fx->db().execute(QStringLiteral("UPDATE pedido SET pontos = 60, dtpedido = ? WHERE numped = 600"),
                     {QDate(2026, 12, 1)});
    linha(600, 20, 50.0, loja.hoje);
    linha(600, LojaRecebimento::Promissoria, 100.0, QDate(2027, 1, 10));
    const Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    // 20 points spent after the conciliation was built leave 60 - 20 = 40, short of the 50 the
    // plan pays in points.
    fx->insert(QStringLiteral("aprcred"), {{"CodCli", LojaRecebimento::Maria}, {"Data", loja.hoje}, {"Pontos", 20.0}});
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        FinalizaConciliacao(fx->db(), c, quem());
        QFAIL("spent points the customer no longer has");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                            "Saldo de pontos: 40,00\nPontos pedidos: 50,00"));
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    fx->db().execute(QStringLiteral("DELETE FROM aprcred"));
    // With the spend removed the 50 points go through and are recorded, leaving 60 - 50 = 10,00.
    FinalizaConciliacao(fx->db(), c, quem());
    const Row a = *fx->db().row(QStringLiteral("SELECT * FROM aprcred"));
    QCOMPARE(a.number("Pontos"), 50.0);
    QCOMPARE(a.integer("CodCli"), LojaRecebimento::Maria);
    QCOMPARE(saldoPontos365(fx->db(), LojaRecebimento::Maria), Money::fromCents(1000));
}

// What the conciliation windows list: the walk-in customer only cash and card, others every
// tender but allowances; the payment forms of all the orders summed by form.
void TestConciliacao::tendersAndPaymentFormsShown()
{
    QStringList consumidor, outros;
    // false lists the tenders for the walk-in customer, true those for the others.
    for (const Row &m : moedasDaConciliacao(fx->db(), false))
        consumidor << m.text(QStringLiteral("moeda"));
    for (const Row &m : moedasDaConciliacao(fx->db(), true))
        outros << m.text(QStringLiteral("moeda"));
    QCOMPARE(consumidor, (QStringList{QStringLiteral("DINHEIRO"), QStringLiteral("VISA")}));
    QVERIFY(!outros.contains(QStringLiteral("VERBA")) && outros.contains(QStringLiteral("CHEQUE")));
    // Order 700 is not asked for, so its 99,00 must stay out of the sums.
    for (const auto &[numped, forma, valor] : {std::tuple{600, "CARTAO", 30.0}, std::tuple{601, "CARTAO", 20.0},
                                               std::tuple{601, "DINHEIRO", 5.0}, std::tuple{700, "CARTAO", 99.0}})
        fx->insert(QStringLiteral("pedidoaux"), {{"numped", numped}, {"FormaPag", forma}, {"valor", valor}});
    const Tabela f = formasDosPedidos(fx->db(), {600, 601});
    QCOMPARE(f.tamanho(), 2);
    QCOMPARE(f.valor(0, QStringLiteral("FormaPag")).toString(), QStringLiteral("CARTAO"));
    // CARTAO sums 30,00 + 20,00 = 50,00 across the two orders; DINHEIRO is 5,00.
    QCOMPARE(f.valor(0, QStringLiteral("valor")).toDouble(), 50.0);
    QCOMPARE(f.valor(1, QStringLiteral("valor")).toDouble(), 5.0);
    // An empty order list gives an empty table.
    QCOMPARE(formasDosPedidos(fx->db(), {}).tamanho(), 0);
}

void TestConciliacao::creditSpend_data()
{
    QTest::addColumn<double>("credito");
    QTest::addColumn<bool>("comLinha");
    QTest::addColumn<bool>("jaUsado");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("spent") << 40.0 << false << false << "";
    // Spending the whole 100,00 row is allowed; one cent above it is refused.
    QTest::newRow("the whole row") << 100.0 << false << false << "";
    QTest::newRow("above the row") << 100.01 << false << false << "Crédito maior que o pedido do cliente";
    QTest::newRow("with lines") << 40.0 << true << false << "Não posso prosseguir com a operação pelo fato de ter parcelas lançadas.";
    QTest::newRow("used meanwhile") << 40.0 << false << true << "Este crédito já foi utilizado em outra estação.";
}

void TestConciliacao::creditSpend()
{
    QFETCH(double, credito);
    QFETCH(bool, comLinha);
    QFETCH(bool, jaUsado);
    QFETCH(QString, recusa);
    const qint64 cod = fx->insert(QStringLiteral("credcli"), {{"codcli", LojaRecebimento::Maria}, {"valor", credito},
                                                              {"dtlancamento", QDate(2026, 12, 1)}});
    // A typed plan line makes the credit spend refuse.
    if (comLinha)
        linha(600, LojaRecebimento::Dinheiro, 10.0, loja.hoje);
    const Conciliacao c = conciliacaoDe(atual(600), pendentesDoCliente(fx->db(), LojaRecebimento::Maria));
    // Marks the credit spent after the conciliation was built, as another station would.
    if (jaUsado)
        fx->db().execute(QStringLiteral("UPDATE credcli SET DtBaixaCredito = CURRENT_DATE"));
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        aproveitaCreditoConciliacao(fx->db(), c, r1, cod, quem());
        // Reached only on success, so the row must expect no refusal.
        QVERIFY(recusa.isEmpty());
        const Row r = *fx->db().row(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {r1});
        // The pending total drops by the credit: 100,00 - 40,00 leaves 60,00.
        QCOMPARE(Money::fromDoubleCents(r.number(QStringLiteral("vlliq"))), Money::fromCents(10000) - Money::fromDouble(credito));
        QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("DtBaixaCredito = CURRENT_DATE AND NumPedDest = 600 AND UsuarioBaixaCredito = 'ANA'")), 1);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, recusa);
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    }
}

// A conciliation of selected pending totals placed on the cashier's current order: its invoicing
// can no longer be reversed (nor the order then cancelled), and the conciliated debt keeps naming
// an invoiced order.
void TestConciliacao::currentOrderKeepsItsInvoicing()
{
    linha(601, LojaRecebimento::Promissoria, 100.0, QDate(2027, 1, 10));
    // Pending r1 is conciliated onto the current order 601, which gets a 100,00 installment.
    FinalizaConciliacao(fx->db(), conciliacaoDe(atual(601), pendentesSelecionados(fx->db(), {r1})), quem());
    const QString antes = impressaoDigital(fx->db(), tabelas);
    for (int vez = 0; vez < 2; ++vez)
        try {
            if (vez == 0)
                verificaEstorno(fx->db(), 601, r2);
            else
                EstornarLancamento(fx->db(), 601, r2);
            QFAIL("reversed under its installments");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem,
                     QStringLiteral("Este pedido já tem parcelas lançadas no contas a receber. Não posso estornar o "
                                    "faturamento enquanto elas existirem."));
        }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 601 AND tipo = 'F' AND vlliq = 100")),
             1);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 601 AND dtfatura IS NOT NULL")), 1);
}

// The reversal of the current order and the conciliation placed on it, at two stations: one of
// them acts. Installments never name an order back in the list.
void TestConciliacao::reversalRacesTheConciliation()
{
    // Four rounds, each refilled, since either station may win.
    for (int vez = 0; vez < 4; ++vez) {
        init();
        linha(601, LojaRecebimento::Promissoria, 100.0, QDate(2027, 1, 10));
        const Conciliacao c = conciliacaoDe(atual(601), pendentesSelecionados(fx->db(), {r1}));
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
            try {
                if (estacao == 0)
                    EstornarLancamento(db, 601, r2);
                else
                    FinalizaConciliacao(db, c, quem());
            } catch (const Recusa &r) {
                throw std::runtime_error(r.mensagem.toStdString());
            }
        });
        // Exactly one station acts.
        QCOMPARE(erros.count(QString()), 1);
        const bool faturado =
            fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 601 AND dtfatura IS NOT NULL")) == 1;
        const int parcelas =
            fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 601 AND parcela <> '0'"));
        // If the order kept its invoicing it holds the one installment; if it was reversed it
        // holds none.
        QCOMPARE(parcelas, faturado ? 1 : 0);
        // The pending total of order 600 went into the conciliation or is still there.
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {r1}), faturado ? 0 : 1);
        // The reversal removes order 601's own pending total, so r2 survives only when the
        // invoicing does.
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {r2}), faturado ? 1 : 0);
    }
}

TALISCAR_TEST(TestConciliacao)
#include "tst_conciliacao.moc"
