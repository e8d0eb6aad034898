/*
 * Drives concluiPlano, excluiPlano and the plan-line helpers against one database fixture shared
 * by every test function, with LojaPlano seeding orders, pending totals and tenders. Most tests
 * create a pending receivable with loja.pendente, add plan lines through linha, complete the plan
 * with a ConclusaoPlano built by conclusao, and then check contasreceber, pedido, credcli, aprcred
 * and cadformapag. Where a refusal must leave no trace, the impressaoDigital fingerprint of
 * tabelas is compared before and after. The concurrent tests run the same calls from separate
 * connections through emParalelo and read results back only after LojaCaixa::leituraCausal.
 */
#include "ConclusaoPlano.h"
#include "Falhas.h"
#include "LojaPlano.h"
#include "PontosConciliacao.h"
#include "TestMain.h"

#include <QTest>
#include <atomic>

// A plan turned into receivables: numbering, the order's tender and kind, the excess credit, the
// points, the commission, the bordereau rows, and a completion that fails half-way or runs on two
// stations at once.
class TestConclusaoPlano : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cashAndPromissory();
    void excessBecomesCredit();
    void shortPlanIsDroppedAndRefused();
    void pointsAndCommission();
    void bordereauRowsBackToPending();
    void noBordereauTenderIsToldOnly();
    void walkInCreditSwitch();
    void eachStatementFails();
    void twoStationsCompleteOneOrder();
    void pointsSpentOnce();
    void lineAddedWhileAnotherStationCompletes();
    void twoStationsDropOnePlan();

private:
    // Inserts one line into plan {numped, 1}. Its forma is read from cadmoeda for the given
    // tender, its vlbruto mirrors valor, and its branch is always 1.
    void linha(qint64 numped, qint64 moeda, double valor, const QDate &venc);
    // Builds the request that completes plan {numped, 1} for customer LojaCaixa::Maria and seller
    // LojaCaixa::Carlos, naming codrec as the pending row it replaces. Callers set aceitaCredito
    // or apagaCreditosConsumidor on the returned copy when a test needs them.
    ConclusaoPlano conclusao(qint64 numped, qint64 codrec) const;
    // Created once in initTestCase and shared by every test function; loja keeps a raw pointer to
    // it.
    std::unique_ptr<DbFixture> fx;
    LojaPlano loja;
    // The station that completes the plan. Its 5 is the codcaixa that cashAndPromissory expects on
    // every receivable written, and its user string is the Usuario recorded with a points spend.
    QuemConclui quem{LojaCaixa::Caixa1, QStringLiteral("ANA"), 5, 1};
    // Tables handed to impressaoDigital for before-and-after comparison, and to
    // falhaEmCadaComando.
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("cadformapag"), QStringLiteral("credcli"),
                              QStringLiteral("aprcred"), QStringLiteral("pedido")};
};

// Runs once before all test functions, so loja is pointed at the fixture before any seeding
// happens.
void TestConclusaoPlano::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

// Qt calls this before every test function, so each one starts from the plan data that
// loja.preenchePlano lays down.
void TestConclusaoPlano::init()
{
    loja.preenchePlano();
}

void TestConclusaoPlano::linha(qint64 numped, qint64 moeda, double valor, const QDate &venc)
{
    LinhaPlano l;
    l.codmoeda = moeda;
    l.forma = fx->db().scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), {moeda}).toString();
    l.valor = Money::fromDouble(valor);
    l.vlbruto = l.valor;
    l.dtvencimento = venc;
    l.codfilial = 1;
    insereLinhasPlano(fx->db(), {numped, 1}, {l});
}

ConclusaoPlano TestConclusaoPlano::conclusao(qint64 numped, qint64 codrec) const
{
    ConclusaoPlano c;
    c.plano = {numped, 1};
    c.codcli = LojaCaixa::Maria;
    c.codvendedor = LojaCaixa::Carlos;
    c.substituidos = {codrec};
    return c;
}

// A pending total of 100,00 is split into 40,00 promissory due in a month and 60,00 cash today.
// The promissory line is added first, yet parcela 1 is the cash row, so numbering does not follow
// insertion order.
void TestConclusaoPlano::cashAndPromissory()
{
    const qint64 codrec = loja.pendente(901, 100.0, {{"tipopedido", "P"}});
    linha(901, LojaPlano::Promissoria, 40.0, loja.hoje.addMonths(1));
    linha(901, LojaCaixa::Dinheiro, 60.0, loja.hoje);
    // r.codrecs holds one entry per written receivable: two here, for two lines.
    const ResultadoConclusao r = concluiPlano(fx->db(), conclusao(901, codrec), quem);
    QCOMPARE(r.codrecs.size(), 2);
    QVERIFY(r.avisos.isEmpty());
    const QList<Row> rows = fx->db().rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped = 901 ORDER BY parcela"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).text("parcela"), QStringLiteral("1"));
    QCOMPARE(rows.at(0).integer("moeda"), qint64(LojaCaixa::Dinheiro));
    QCOMPARE(rows.at(1).text("moedaorig"), QString::number(LojaPlano::Promissoria));
    // Every new row has acertado S and tipo F, has no payment or cash-close date, and carries the
    // seller, the station's codcaixa and the originating order.
    for (const Row &x : rows) {
        QCOMPARE(x.text("acertado"), QStringLiteral("S"));
        QCOMPARE(x.text("tipo"), QStringLiteral("F"));
        QVERIFY(x.isNull("dtquitacao") && x.isNull("cxencerrado"));
        QCOMPARE(x.integer("codvendedor"), qint64(LojaCaixa::Carlos));
        QCOMPARE(x.integer("codcaixa"), 5);
        QCOMPARE(x.integer("NumPedOrig"), 901);
    }
    // The order takes the promissory tender as its codmoeda, its tipopedido moves from the P given
    // at pendente to E, and no plan lines are left in cadformapag.
    const Row p = *fx->db().row(QStringLiteral("SELECT codmoeda, tipopedido, NumPedOrig FROM pedido WHERE numped = 901"));
    QCOMPARE(p.integer("codmoeda"), qint64(LojaPlano::Promissoria));
    QCOMPARE(p.text("tipopedido"), QStringLiteral("E"));
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    // The second completion finds the pending row gone.
    try {
        concluiPlano(fx->db(), conclusao(901, codrec), quem);
        QFAIL("completed twice");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
    }
}

// A 120,00 cash line is set against a 100,00 pending total. The completion is refused until
// aceitaCredito is set; then the 20,00 excess becomes one credcli row for the customer tied to
// order 911, while the receivables still sum to the full 120,00.
void TestConclusaoPlano::excessBecomesCredit()
{
    const qint64 codrec = loja.pendente(911, 100.0);
    linha(911, LojaCaixa::Dinheiro, 120.0, loja.hoje);
    // Without aceitaCredito, the excess alone is enough for a Recusa.
    QVERIFY_THROWS_EXCEPTION(Recusa, concluiPlano(fx->db(), conclusao(911, codrec), quem));
    ConclusaoPlano c = conclusao(911, codrec);
    c.aceitaCredito = true;
    QCOMPARE(concluiPlano(fx->db(), c, quem).credito, Money::fromCents(2000));
    const Row cred = *fx->db().row(QStringLiteral("SELECT * FROM credcli"));
    QCOMPARE(cred.number("valor"), 20.0);
    QCOMPARE(cred.integer("NumPedOrig"), 911);
    QCOMPARE(cred.integer("codcli"), qint64(LojaCaixa::Maria));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE numped = 911")).toDouble(), 120.0);
}

void TestConclusaoPlano::shortPlanIsDroppedAndRefused()
{
    const qint64 codrec = loja.pendente(921, 100.0);
    linha(921, LojaCaixa::Dinheiro, 80.0, loja.hoje);
    // Taken before the refused call, so that any partial write by concluiPlano would show up as a
    // different fingerprint.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    QVERIFY_THROWS_EXCEPTION(Recusa, concluiPlano(fx->db(), conclusao(921, codrec), quem));
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    // Yes to "excluirei todo o parcelamento": the lines go, the pending total of 100,00 stays.
    excluiPlano(fx->db(), {921, 1});
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ?"), {codrec}).toDouble(), 100.0);
}

// A 65,00 pending total at perccomiss 2 is paid with 15,00 in points and 50,00 cash. The points
// land in aprcred under the customer and the user, and the cash row gets 2 % of 50,00 = 1,00 as
// vlcomissao.
void TestConclusaoPlano::pointsAndCommission()
{
    const qint64 codrec = loja.pendente(931, 65.0, {}, {{"perccomiss", 2.0}});
    linha(931, LojaPlano::Pontos, 15.0, loja.hoje);
    linha(931, LojaCaixa::Dinheiro, 50.0, loja.hoje.addDays(1));
    concluiPlano(fx->db(), conclusao(931, codrec), quem);
    const Row a = *fx->db().row(QStringLiteral("SELECT * FROM aprcred"));
    QCOMPARE(a.number("Pontos"), 15.0);
    QCOMPARE(a.integer("CodCli"), qint64(LojaCaixa::Maria));
    QCOMPARE(a.text("Usuario"), QStringLiteral("ANA"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlcomissao FROM contasreceber WHERE numped = 931 AND vlliq = 50")).toDouble(),
             1.0);
    // The 2 set up through loja.pendente reappears as perccomiss on the new rows.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT perccomiss FROM contasreceber WHERE numped = 931 LIMIT 1")).toDouble(), 2.0);
    // Half-even at four places: 2,5 % of 0,21 is 0,00525, written 0,0052.
    const qint64 outro = loja.pendente(932, 0.21, {}, {{"perccomiss", 2.5}});
    linha(932, LojaCaixa::Dinheiro, 0.21, loja.hoje);
    concluiPlano(fx->db(), conclusao(932, outro), quem);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlcomissao FROM contasreceber WHERE numped = 932")).toDouble(), 0.0052);
}

// A bordereau line becomes a receivable left open (parcela 0, acertado N). The unpaid bordereau
// row of order 6 is reset the same way, while the one already paid on order 5 keeps parcela 1 and
// acertado S.
void TestConclusaoPlano::bordereauRowsBackToPending()
{
    const qint64 codrec = loja.pendente(941, 100.0);
    const qint64 quitada = loja.receber({{"numped", 5}, {"moeda", LojaCaixa::Bordero},
                                         {"moedaorig", QString::number(LojaCaixa::Bordero)}, {"dtquitacao", loja.hoje}});
    const qint64 aberta = loja.receber({{"numped", 6}, {"moeda", LojaCaixa::Bordero},
                                        {"moedaorig", QString::number(LojaCaixa::Bordero)}});
    linha(941, LojaCaixa::Bordero, 100.0, loja.hoje.addDays(30));
    concluiPlano(fx->db(), conclusao(941, codrec), quem);
    // Joins parcela and acertado into one string, such as 0N, so each row is checked in a single
    // comparison.
    const auto estado = [&](const QString &where) {
        const Row r = *fx->db().row(QStringLiteral("SELECT parcela, acertado FROM contasreceber WHERE ") + where);
        return r.text("parcela") + r.text("acertado");
    };
    QCOMPARE(estado(QStringLiteral("numped = 941")), QStringLiteral("0N"));
    QCOMPARE(estado(QStringLiteral("codrec = %1").arg(aberta)), QStringLiteral("0N"));
    QCOMPARE(estado(QStringLiteral("codrec = %1").arg(quitada)), QStringLiteral("1S"));
}

void TestConclusaoPlano::noBordereauTenderIsToldOnly()
{
    // Retypes every BD tender as CC so that no bordereau tender exists. The completion still
    // writes its one row and only reports the absence in avisos.
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET tipo = 'CC' WHERE tipo = 'BD'"));
    const qint64 codrec = loja.pendente(951, 100.0);
    linha(951, LojaCaixa::Dinheiro, 100.0, loja.hoje);
    const ResultadoConclusao r = concluiPlano(fx->db(), conclusao(951, codrec), quem);
    QCOMPARE(r.avisos, QStringList{QStringLiteral("Não existe moeda Borderô cadastrada no sistema")});
    QCOMPARE(r.codrecs.size(), 1);
}

void TestConclusaoPlano::walkInCreditSwitch()
{
    const Row empresa = *fx->db().row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = 1"));
    // The switch reads the company row together with a value: it is on for this value, and off for
    // an empty one and for a different one.
    QVERIFY(apagaCreditosConsumidorLigado(empresa, QStringLiteral("11.111.111/0001-11")));
    QVERIFY(!apagaCreditosConsumidorLigado(empresa, QString()));
    QVERIFY(!apagaCreditosConsumidorLigado(empresa, QStringLiteral("22.222.222/0001-22")));
    // Two credits go to LojaCaixa::Consumidor and one to LojaCaixa::Jose. Completing with
    // apagaCreditosConsumidor set must delete both Consumidor rows and keep only the Jose row.
    for (int cli : {int(LojaCaixa::Consumidor), int(LojaCaixa::Consumidor), int(LojaCaixa::Jose)})
        fx->insert(QStringLiteral("credcli"), {{"codcli", cli}, {"valor", 5.0}, {"dtlancamento", loja.hoje}});
    const qint64 codrec = loja.pendente(956, 100.0);
    linha(956, LojaCaixa::Dinheiro, 100.0, loja.hoje);
    ConclusaoPlano c = conclusao(956, codrec);
    c.apagaCreditosConsumidor = true;
    concluiPlano(fx->db(), c, quem);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 1);
    QCOMPARE(fx->count(QStringLiteral("credcli"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 1);
}

void TestConclusaoPlano::eachStatementFails()
{
    // Lines of 40,00 + 10,00 + 60,00 = 110,00 are set against 100,00 with aceitaCredito set, so
    // one run writes receivables, a points spend and a 10,00 credit.
    const qint64 codrec = loja.pendente(961, 100.0, {{"tipopedido", "P"}});
    linha(961, LojaPlano::Promissoria, 40.0, loja.hoje.addMonths(1));
    linha(961, LojaPlano::Pontos, 10.0, loja.hoje);
    linha(961, LojaCaixa::Dinheiro, 60.0, loja.hoje);
    ConclusaoPlano c = conclusao(961, codrec);
    c.aceitaCredito = true;
    // Any entry in r.defeitos fails the test with the joined text, and at least 10 statements must
    // have been counted in r.comandos.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { concluiPlano(fx->db(), c, quem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 10);
    // After the failing runs, the completion still ends with three receivables (one per line) and
    // one credit for the excess.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 961")), 3);
    QCOMPARE(fx->count(QStringLiteral("credcli")), 1);
}

void TestConclusaoPlano::twoStationsCompleteOneOrder()
{
    // Both stations complete the same pending row. emParalelo gives an empty string for each
    // station that ended without an exception, so catching Recusa inside keeps both empty while
    // the counters record one success and one refusal.
    const qint64 codrec = loja.pendente(971, 100.0);
    linha(971, LojaCaixa::Dinheiro, 30.0, loja.hoje);
    linha(971, LojaPlano::Promissoria, 70.0, loja.hoje.addMonths(1));
    std::atomic<int> concluidos{0}, avisados{0};
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
        try {
            concluiPlano(db, conclusao(971, codrec), quem);
            ++concluidos;
        } catch (const Recusa &) {
            ++avisados;
        }
    });
    QCOMPARE(erros, QStringList(2, QString()));
    QCOMPARE(concluidos.load(), 1);
    QCOMPARE(avisados.load(), 1);
    // Called before reading back through fx->db(), as in every concurrent test here.
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = 971")), 2);
    QCOMPARE(fx->count(QStringLiteral("cadformapag")), 0);
}

// Two plans of one customer, each within the points when its line was typed, completed from two
// stations: the points are checked when the spend is recorded, so only one plan takes them.
void TestConclusaoPlano::pointsSpentOnce()
{
    // Orders 971 and 972 each get a 100,00 points line while 50 points are seeded for the
    // customer; saldoPontosPlano, read before either completion, is 150,00.
    const qint64 a = loja.pendente(971, 100.0);
    const qint64 b = loja.pendente(972, 100.0);
    fx->insert(QStringLiteral("aprcred"), {{"CodCli", LojaCaixa::Maria}, {"Data", loja.hoje}, {"Pontos", 50.0}});
    linha(971, LojaPlano::Pontos, 100.0, loja.hoje);
    linha(972, LojaPlano::Pontos, 100.0, loja.hoje);
    QCOMPARE(saldoPontosPlano(fx->db(), LojaCaixa::Maria), Money::fromCents(15000));
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
        try {
            concluiPlano(db, conclusao(cliente == 0 ? 971 : 972, cliente == 0 ? a : b), quem);
        } catch (const Recusa &r) {
            // Recusa is rethrown as std::runtime_error so that its message reaches erros. Exactly
            // one station must end with an empty string and the other with the CRM refusal text.
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(erros.count(QString()), 1);
    QVERIFY2(erros.contains(QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                           "Saldo de pontos: 50,00\nPontos pedidos: 100,00")),
             qPrintable(erros.join('|')));
    // The 50 seeded plus one 100-point spend make 150, so only one spend row was written. One
    // order has its tipo F row and a single parcela 0 row remains.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(Pontos) FROM aprcred")).toDouble(), 150.0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F'")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("parcela = '0'")), 1);
}

// One station completes the plan while another adds a line to it: either the line comes first
// (and the completion, no longer matching, is refused) or the completion does (and the line is
// refused): a plan's lines never outlive its pending total.
void TestConclusaoPlano::lineAddedWhileAnotherStationCompletes()
{
    const qint64 codrec = loja.pendente(981, 100.0);
    linha(981, LojaPlano::Promissoria, 100.0, loja.hoje.addMonths(1));
    // Station 0 completes the plan, while station 1 adds a 10,00 promissory line to the same plan
    // and pending row through GeraParcelas. Exactly one of them must be refused.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
        try {
            if (cliente == 0) {
                concluiPlano(db, conclusao(981, codrec), quem);
                return;
            }
            EntradaPlano e;
            e.plano = {981, 1};
            e.codmoeda = LojaPlano::Promissoria;
            e.valor = Money::fromCents(1000);
            e.vencimento = loja.hoje.addMonths(2);
            e.codfilial = 1;
            e.codcli = LojaCaixa::Maria;
            e.pendente = codrec;
            GeraParcelas(db, e);
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(erros.count(QString()), 1);
    // If the pending row survived, the completion lost: the plan holds the first line plus the
    // added one (2) and there is no tipo F row. Otherwise the plan is empty and one tipo F row was
    // written.
    const bool pendente = fx->count(QStringLiteral("contasreceber"), QStringLiteral("codrec = ?"), {codrec}) == 1;
    QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("numped = 981")), pendente ? 2 : 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("tipo = 'F' AND numped = 981")),
             pendente ? 0 : 1);
}

// Two stations give up the same order's plan at once, round after round: on a cluster their
// deletes of the same lines meet on different nodes, and the one refused deletes again instead of
// failing the window. No line outlives the drops.
void TestConclusaoPlano::twoStationsDropOnePlan()
{
    loja.pendente(982, 100.0);
    LinhaPlano l;
    l.codmoeda = LojaPlano::Promissoria;
    l.valor = Money::fromCents(1000);
    l.vlbruto = l.valor;
    l.dtvencimento = loja.hoje.addMonths(1);
    l.codfilial = 1;
    // Twenty rounds of three 10,00 lines in plan {982, 2} are dropped by two stations. In each
    // round both stations must end without error (QStringList(2) is two empty strings), and no
    // line may remain.
    for (int rodada = 0; rodada < 20; ++rodada) {
        insereLinhasPlano(fx->db(), {982, 2}, {l, l, l});
        const QStringList erros =
            emParalelo(fx->settings(), 2, [&](Database &db, int) { excluiPlano(db, {982, 2}); });
        LojaCaixa::leituraCausal(fx->db());
        QCOMPARE(erros, QStringList(2));
        QCOMPARE(fx->count(QStringLiteral("cadformapag"), QStringLiteral("numped = 982")), 0);
    }
}

TALISCAR_TEST(TestConclusaoPlano)
#include "tst_conclusaoplano.moc"
