/*
 * Tests baixaTitulo, which settles a title in hand or in full, over one DbFixture with the shop
 * and order 500 refilled before each case. A table of flows checks every column, movement,
 * portador row, receipt and commission release a settlement writes as the collector, session,
 * cashier window and keep-tender switch change. Further cases check the refusals that change no
 * watched table, two stations on one title in each mode, a failure at each statement and the
 * server round trips with and without the unit's marks.
 */
#include "BaixaTitulo.h"
#include "Falhas.h"
#include "Idas.h"
#include "LojaRecebimento.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// Settling a title in full or in hand: what each flow writes by collector, open till and the
// installation switch; the refusals that write nothing; two stations on one title; a failure at
// every statement.
class TestBaixaTitulo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void settlement_data();
    void settlement();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoStationsSettleOnce();
    void eachStatementFails();
    void theUnitsMarkCostsNoRoundTrip();

private:
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
};

void TestBaixaTitulo::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestBaixaTitulo::init()
{
    loja.preenche();
    // Order 500 and one item are what the default title names, so a commission release has rows to
    // mark 'C'.
    fx->insert(QStringLiteral("pedido"), {{"numped", 500}, {"codcli", LojaRecebimento::Maria}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 500}, {"codprod", 1}});
}

void TestBaixaTitulo::settlement_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("cobrador");
    QTest::addColumn<bool>("sessaoAberta"); // CaixaAberto "S"
    QTest::addColumn<bool>("janelaCaixa");  // the cashier window is open
    QTest::addColumn<bool>("chave");        // the installation keeps the tender
    QTest::addColumn<int>("moedaTitulo");
    QTest::addColumn<int>("moeda");         // the title's tender after
    QTest::addColumn<QString>("moedaorig");
    QTest::addColumn<bool>("noCaixa");      // posted into the open till
    QTest::addColumn<bool>("recibo");
    QTest::addColumn<bool>("liberaComissao");
    // In these rows the tender after is cash except a full settlement with the switch on. An
    // in-hand settlement records cash "1" as moedaorig, a full one keeps the title's tender code.
    // Only a full settlement of a bank slip gives no receipt, and only a full one with the switch
    // on releases commission.
    const int maos = int(ModoBaixa::EmMaos), total = int(ModoBaixa::Total);
    const int pr = LojaRecebimento::Promissoria, ds = LojaRecebimento::Boleto, din = LojaRecebimento::Dinheiro;
    // In the in-hand rows the till posting follows the session flag; in the full rows it follows
    // the cashier window.
    QTest::newRow("in hand, no collector, till open") << maos << "0" << true << true << false << pr << din << "1" << true
                                                      << true << false;
    QTest::newRow("in hand, collector, session says closed") << maos << "40" << false << true << false << pr << din << "1"
                                                             << false << true << false;
    QTest::newRow("in hand, bank slip still gets a receipt") << maos << "0" << true << true << false << ds << din << "1"
                                                             << true << true << false;
    QTest::newRow("total, cashier window open") << total << "0" << false << true << false << pr << din << "8" << true
                                                << true << false;
    QTest::newRow("total, cashier window gone") << total << "40" << true << false << false << pr << din << "8" << false
                                                << true << false;
    QTest::newRow("total, bank slip prints nothing") << total << "0" << true << true << false << ds << din << "7" << true
                                                     << false << false;
    QTest::newRow("total, installation keeps the promissory tender")
        << total << "0" << true << true << true << pr << pr << "8" << true << true << true;
    QTest::newRow("in hand ignores the installation switch") << maos << "0" << true << true << true << pr << din << "1"
                                                             << true << true << false;
}

void TestBaixaTitulo::settlement()
{
    QFETCH(int, modo);
    QFETCH(QString, cobrador);
    QFETCH(bool, sessaoAberta);
    QFETCH(bool, janelaCaixa);
    QFETCH(bool, chave);
    QFETCH(int, moedaTitulo);
    QFETCH(int, moeda);
    QFETCH(QString, moedaorig);
    QFETCH(bool, noCaixa);
    QFETCH(bool, recibo);
    QFETCH(bool, liberaComissao);
    // Collector 5 and seller 6 are set so the checks can see whether a typed collector replaces
    // them.
    const qint64 codrec = loja.titulo({{"moeda", moedaTitulo}, {"moedaorig", QString::number(moedaTitulo)},
                                       {"CodCobrador", 5}, {"codvendedor", 6}});
    QuemBaixa quem = LojaRecebimento::ana();
    quem.caixaAberto = sessaoAberta;
    quem.janelaCaixa = janelaCaixa;
    PedidoBaixa p;
    p.codrec = codrec;
    p.modo = ModoBaixa(modo);
    p.banco = LojaRecebimento::Itau;
    p.cobrador = cobrador;
    p.mantemMoeda = chave;
    const std::optional<ReciboTitulo> r = baixaTitulo(fx->db(), p, quem);

    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    QCOMPARE(t.value("dtquitacao").toDate(), loja.hoje);
    QCOMPARE(t.integer("moeda"), moeda);
    QCOMPARE(t.text("moedaorig"), moedaorig);
    // Collector "0" leaves 5 and 6 alone; "40" is written into both the collector and the seller.
    QCOMPARE(t.integer("CodCobrador"), cobrador == "0" ? 5 : 40);
    QCOMPARE(t.integer("codvendedor"), cobrador == "0" ? 6 : 40);
    QCOMPARE(t.isNull("cxencerrado"), noCaixa);
    // The requested bank fills both codbanco and codcaixa.
    QCOMPARE(t.integer("codbanco"), LojaRecebimento::Itau);
    QCOMPARE(t.integer("codcaixa"), LojaRecebimento::Itau);
    QCOMPARE(t.integer("codusurbaixa"), 21);
    QCOMPARE(t.integer("codusur"), 21);
    // The account is the branch's contavendamerc, 300.
    QCOMPARE(t.integer("codconta"), 300);
    QCOMPARE(t.text("avulso"), QStringLiteral("N"));

    const QList<Row> mov = fx->db().rows(QStringLiteral("SELECT * FROM cadmovimento"));
    QCOMPARE(mov.size(), 1);
    QCOMPARE(mov.first().integer("CodRec"), codrec);
    // The movement is posted in the tender recorded as moedaorig after settling.
    QCOMPARE(mov.first().integer("CodMoeda"), moedaorig.toLongLong());
    QCOMPARE(mov.first().text("EntSai"), QStringLiteral("E"));
    QCOMPARE(mov.first().text("Tipo"), QStringLiteral("R"));
    QCOMPARE(mov.first().number("VlLiquido"), 100.0);
    const QList<Row> porta = fx->db().rows(QStringLiteral("SELECT * FROM portador"));
    QCOMPARE(porta.size(), 1);
    QCOMPARE(porta.first().integer("CodRec"), codrec);
    // The history reads "Recebimento Total" in both modes and ends with the user's login.
    QVERIFY(porta.first().text("Historico").startsWith(
        QStringLiteral("Recebimento Total de Contas a Receber no dia 14/12/2026 às 10:00:")));
    QVERIFY(porta.first().text("Historico").endsWith(QStringLiteral(" por ANA")));

    QCOMPARE(r.has_value(), recibo);
    if (r) {
        // Here the receipt number is padded to six digits, not the five of the interest
        // settlement.
        QCOMPARE(r->NumTituloRecibo, QStringLiteral("%1").arg(codrec, 6, 10, QLatin1Char('0')));
        QCOMPARE(r->NomeClienteRecibo, QStringLiteral("MARIA SILVA"));
        QCOMPARE(r->ValorRecibo, Money::fromCents(10000));
        QCOMPARE(r->vencimento, QDate(2026, 11, 29));
    }
    // A release marks the order 'C' with today's DtPrevComissao and marks its item too.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C' AND DtPrevComissao = ?"), {loja.hoje}),
             liberaComissao ? 1 : 0);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), liberaComissao ? 1 : 0);
}

void TestBaixaTitulo::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("settled at another station") << "quitado" << "Título já baixado por outra estação.";
    QTest::newRow("title gone") << "sumiu" << "Título já baixado por outra estação.";
    QTest::newRow("bank slip without the slip bank")
        << "duplicata" << "Este título é uma duplicata bancária. Não está informado o banco da baixa de duplicata";
    QTest::newRow("user without employee") << "semfunc"
                                           << "No cadastro deste usuário falta colocar o código do funcionário. Vá ao "
                                              "cadastro dele e selecione um fincionário para ele para depois continuar "
                                              "com a operação";
    QTest::newRow("collector with letters") << "cobrador" << "O código do cobrador deve ter somente números.";
    QTest::newRow("stale list: value changed elsewhere")
        << "alterado"
        << "O valor deste título foi alterado em outra estação. Atualize a lista e confira o título antes de baixá-lo.";
}

void TestBaixaTitulo::refusalsWriteNothing()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    // "duplicata" makes the title a bank slip and then clears the branch's slip bank; "quitado"
    // pre-settles it.
    const qint64 codrec = loja.titulo({{"moeda", caso == "duplicata" ? LojaRecebimento::Boleto : LojaRecebimento::Promissoria},
                                       {"dtquitacao", caso == "quitado" ? QVariant(QDate(2026, 12, 1)) : QVariant()}});
    if (caso == "duplicata")
        fx->db().execute(QStringLiteral("UPDATE cadparametos SET BancoRecebimentoDuplicata = 0"));
    QuemBaixa quem = LojaRecebimento::ana();
    if (caso == "semfunc")
        quem.codFuncionario = 0, quem.codUsuario = 22;
    PedidoBaixa p;
    // A codrec 100 past the new one names no title and gets the same refusal as a settled one.
    p.codrec = caso == "sumiu" ? codrec + 100 : codrec;
    p.banco = LojaRecebimento::Itau;
    p.cobrador = caso == "cobrador" ? QStringLiteral("12a") : QStringLiteral("0");
    if (caso == "alterado")
        p.valorVisto = Money::fromCents(9000);
    // Four tables fingerprinted to show a refusal changes none of them.
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador", "pedido"});
    try {
        baixaTitulo(fx->db(), p, quem);
        QFAIL("settled");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadmovimento", "portador", "pedido"}), antes);
}

void TestBaixaTitulo::twoStationsSettleOnce()
{
    const qint64 codrec = loja.titulo();
    // The same title is raced in each mode. Before each round its settlement date is cleared and
    // its movement and portador rows are deleted, so the second round starts open again. Other
    // columns the first round rewrote stay as they are.
    for (ModoBaixa modo : {ModoBaixa::EmMaos, ModoBaixa::Total}) {
        fx->db().execute(QStringLiteral("UPDATE contasreceber SET dtquitacao = NULL WHERE codrec = ?"), {codrec});
        fx->db().execute(QStringLiteral("DELETE FROM cadmovimento"));
        fx->db().execute(QStringLiteral("DELETE FROM portador"));
        const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
            db.execute(QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP('2026-12-14 10:00:00')"));
            try {
                PedidoBaixa p;
                p.codrec = codrec;
                p.modo = modo;
                p.banco = LojaRecebimento::Caixa;
                baixaTitulo(db, p, LojaRecebimento::ana());
            } catch (const Recusa &r) {
                throw std::runtime_error(r.mensagem.toStdString());
            }
        });
        QCOMPARE(erros.count(QString()), 1);
        QVERIFY(erros.contains(QStringLiteral("Título já baixado por outra estação.")));
        // Only one station may post a movement and a portador row.
        QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("CodRec = ?"), {codrec}), 1);
        QCOMPARE(fx->count(QStringLiteral("portador"), QStringLiteral("CodRec = ?"), {codrec}), 1);
    }
}

void TestBaixaTitulo::eachStatementFails()
{
    const qint64 codrec = loja.titulo();
    PedidoBaixa p;
    p.codrec = codrec;
    p.banco = LojaRecebimento::Itau;
    // A collector and the keep-tender switch give the run more statements; at least seven must
    // have run.
    p.cobrador = QStringLiteral("40");
    p.mantemMoeda = true; // the commission release runs too
    const ResultadoFalhas f = falhaEmCadaComando(
        fx->db(), {"contasreceber", "cadmovimento", "portador", "pedido", "pedidoitens"},
        [&] { baixaTitulo(fx->db(), p, LojaRecebimento::ana()); });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    QVERIFY(f.comandos >= 7);
    // After the harness returns, exactly one order is marked 'C'.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C'")), 1);
}

// The unit's mark travels with its COMMIT: a settlement costs what it cost without marks.
void TestBaixaTitulo::theUnitsMarkCostsNoRoundTrip()
{
    QList<qint64> titulos;
    // Four titles because the settlement indexes titulos by vez, and the last check expects all
    // four settled.
    for (int i = 0; i < 4; ++i)
        titulos << loja.titulo();
    const auto [com, sem] = idasComESemMarcas(*fx, [&](Database &db, int vez) {
        PedidoBaixa p;
        p.codrec = titulos.at(vez);
        p.banco = LojaRecebimento::Itau;
        baixaTitulo(db, p, LojaRecebimento::ana());
    });
    qInfo("idas ao servidor por baixa: %d com as marcas, %d sem elas", com, sem);
    // The marks may not add round trips: the count with them must not exceed the count without.
    QVERIFY2(com <= sem, qPrintable(QStringLiteral("%1 > %2").arg(com).arg(sem)));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("dtquitacao IS NOT NULL")), 4);
}

TALISCAR_TEST(TestBaixaTitulo)
#include "tst_baixatitulo.moc"
