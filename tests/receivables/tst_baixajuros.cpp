/*
 * Tests the settlement of a late title with interest, arrears and a fine, using one DbFixture for
 * all cases and a refilled shop before each. It checks CalculaEncargos to the cent, the discount
 * rules around its result, the parsing of the typed received amount and what baixaComJuros writes.
 * It also checks the refusals that leave contasreceber and cadmovimento unchanged, two connections
 * settling one title and a failure injected at each statement. pedido builds the settlement
 * request every database case sends.
 */
#include "BaixaTitulo.h"
#include "Falhas.h"
#include "LojaRecebimento.h"
#include "Numero.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// Settlement with interest, arrears and fine: the charges to the cent (ties to even), the
// discount limit and right, the amounts typed, what the settlement writes, two stations, faults.
class TestBaixaJuros : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void charges_data();
    void charges();
    void discountLimitAndRight();
    void receivedAmountTyped_data();
    void receivedAmountTyped();
    void settlementWrites();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoStationsSettleOnce();
    void eachStatementFails();

private:
    // Always sends 300,00 as the value the station saw and the store cash bank; only the received
    // amount and the discount vary.
    PedidoBaixaJuros pedido(qint64 codrec, qint64 recebidoCentavos, qint64 descontoCentavos = 0);
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
};

void TestBaixaJuros::initTestCase()
{
    // Created once for the whole class; loja only borrows the pointer.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestBaixaJuros::init()
{
    // Refills the shop before every test, so no case sees rows left by another.
    loja.preenche();
}

PedidoBaixaJuros TestBaixaJuros::pedido(qint64 codrec, qint64 recebidoCentavos, qint64 descontoCentavos)
{
    PedidoBaixaJuros p;
    p.codrec = codrec;
    p.valorVisto = Money::fromCents(30000);
    p.recebido = Money::fromCents(recebidoCentavos);
    p.desconto = Money::fromCents(descontoCentavos);
    p.banco = LojaRecebimento::Caixa;
    return p;
}

// Amounts and rates are Brazilian-format text for Money::parse. The expected values fit each rate
// as a percentage a month over 30 days: 300 × 3% × 15/30 = 4,50 interest, and 300 × 2% × 15/30 =
// 3,00 fine.
void TestBaixaJuros::charges_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("juros");
    QTest::addColumn<QString>("mora");
    QTest::addColumn<QString>("multa");
    QTest::addColumn<QString>("J");
    QTest::addColumn<QString>("M");
    QTest::addColumn<QString>("F");
    QTest::addColumn<QString>("T");
    QTest::newRow("15 days at 3/0/2") << "300" << 15 << "3" << "0" << "2" << "4,50" << "0,00" << "3,00" << "307,50";
    // 75 × 1% / 30 = 0,025, a tie that goes to the even cent 0,02.
    QTest::newRow("tie to the even cent, down") << "75" << 1 << "1" << "0" << "0" << "0,02" << "0,00" << "0,00" << "75,02";
    // 75 × 3% / 30 = 0,075, a tie that goes to the even cent 0,08.
    QTest::newRow("tie to the even cent, up") << "75" << 1 << "3" << "0" << "0" << "0,08" << "0,00" << "0,00" << "75,08";
    QTest::newRow("rates of 0") << "123,45" << 40 << "0" << "0" << "0" << "0,00" << "0,00" << "0,00" << "123,45";
    // Each charge is 0,70 × 1,5% = 0,0105, rounded alone to 0,01, so the total is 0,73. Rounding
    // the summed 0,0315 instead would give 0,03 of charges.
    QTest::newRow("each rate its own rounding") << "0,70" << 30 << "1,5" << "1,5" << "1,5" << "0,01" << "0,01" << "0,01"
                                                << "0,73";
}

void TestBaixaJuros::charges()
{
    QFETCH(QString, valor);
    QFETCH(int, dias);
    QFETCH(QString, juros);
    QFETCH(QString, mora);
    QFETCH(QString, multa);
    const Encargos e = CalculaEncargos(Money::parse(valor), dias, Money::parse(juros), Money::parse(mora),
                                       Money::parse(multa));
    QTEST(e.juros.toString(), "J");
    QTEST(e.mora.toString(), "M");
    QTEST(e.multa.toString(), "F");
    QTEST(e.total().toString(), "T");
}

void TestBaixaJuros::discountLimitAndRight()
{
    // Interest 4,50 plus arrears 300 × 1% × 15/30 = 1,50 gives the 6,00 compared next.
    const Encargos e = CalculaEncargos(Money::fromCents(30000), 15, Money::parse("3"), Money::parse("1"), Money::parse("2"));
    QCOMPARE(e.juros + e.mora, Money::fromCents(600));
    // A discount up to interest plus arrears goes through without confirmation; one cent more asks
    // for it.
    QVERIFY(!descontoPedeConfirmacao(Money::fromCents(600), e));
    QVERIFY(descontoPedeConfirmacao(Money::fromCents(601), e));
    // Up to the whole total with its charges; a cent more would leave less than nothing open.
    confereDescontoComJuros(e.total(), e);
    QVERIFY_THROWS_EXCEPTION(Recusa, confereDescontoComJuros(e.total() + Money::fromCents(1), e));
    // Users 21, 22 and 23 carry profiles 1, 2 and 3, whose AlteraJuros flags preenche sets.
    QVERIFY(podeDarDesconto(fx->db(), 21));  // "S"
    QVERIFY(!podeDarDesconto(fx->db(), 22)); // "N"
    QVERIFY(!podeDarDesconto(fx->db(), 23)); // empty refuses
}

// Only a positive amount with a decimal comma is accepted; zero, empty text, letters, a second
// comma and exponent notation are all refused.
void TestBaixaJuros::receivedAmountTyped_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("amount") << "307,50" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("two commas") << "1,2,3" << false;
    QTest::newRow("exponent") << "1e3" << false;
}

void TestBaixaJuros::receivedAmountTyped()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    // Starts true and only a Recusa turns it false; any other exception escapes and fails the
    // test.
    bool leu = true;
    try {
        leNumero(texto, regraValorRecebido());
    } catch (const Recusa &) {
        leu = false;
    }
    QCOMPARE(leu, aceito);
}

void TestBaixaJuros::settlementWrites()
{
    // Due 29/11, paid 14/12: 15 days late; the till closed (the title keeps its till).
    const qint64 codrec = loja.titulo({{"vlliq", 300.0}, {"vlsubtotal", 300.0}});
    // With the session closed the settlement leaves the title's closed-till date in place, checked
    // below.
    QuemBaixa quem = LojaRecebimento::ana();
    quem.caixaAberto = false;
    // The total is 300,00 + 4,50 interest + 3,00 fine = 307,50; less the 2,50 discount that leaves
    // the 305,00 received. vltotal keeps the original 300 and vlliq takes 305.
    const ReciboTitulo r = baixaComJuros(fx->db(), pedido(codrec, 30500, 250), quem);
    const Row t = *fx->db().row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec = ?"), {codrec});
    QCOMPARE(t.number("vltotal"), 300.0);
    QCOMPARE(t.number("vlliq"), 305.0);
    QCOMPARE(t.number("txjuros"), 4.5);
    QCOMPARE(t.number("txadministrativa"), 0.0);
    QCOMPARE(t.number("vldesc"), 2.5);
    // The title's tender becomes the branch's cash tender while moedaorig keeps promissory "8";
    // the movement row is posted in that original tender.
    QCOMPARE(t.integer("moeda"), LojaRecebimento::Dinheiro);
    QCOMPARE(t.text("moedaorig"), QStringLiteral("8"));
    QCOMPARE(t.text("acertado"), QStringLiteral("S"));
    QCOMPARE(t.value("dtquitacao").toDate(), loja.hoje);
    QCOMPARE(t.value("cxencerrado").toDate(), QDate(2026, 11, 1));
    const QList<Row> mov = fx->db().rows(QStringLiteral("SELECT * FROM cadmovimento"));
    QCOMPARE(mov.size(), 1);
    QCOMPARE(mov.first().number("VlLiquido"), 305.0);
    QCOMPARE(mov.first().integer("CodMoeda"), LojaRecebimento::Promissoria);
    QCOMPARE(mov.first().text("EntSai"), QStringLiteral("R"));
    QCOMPARE(r.ValorRecibo, Money::fromCents(30500));
    QCOMPARE(r.faturamento, QDate(2026, 11, 1));
    // The receipt number is the codrec left-padded with zeros to five digits.
    QCOMPARE(r.NumTituloRecibo, QStringLiteral("%1").arg(codrec, 5, 10, QLatin1Char('0')));
    // No commission release here: the till closing does it.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C'")), 0);
}

void TestBaixaJuros::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    // Each row names a case that the test turns into a title and a request below.
    QTest::newRow("nothing received") << "zero" << "O valor recebido deve ser maior que zero.";
    QTest::newRow("discount without the right") << "semdireito" << "Seu perfil não permite dar desconto nos juros.";
    QTest::newRow("discount above the total with its charges")
        << "acima" << "O desconto (10.000,00) é maior que o total a receber (307,50). Corrija o valor do desconto.";
    QTest::newRow("not late") << "emdia" << "Este título não está em atraso.";
    QTest::newRow("value changed elsewhere")
        << "alterado" << "O valor deste título foi alterado em outra estação. Atualize a lista e confira o título antes de baixá-lo.";
    QTest::newRow("settled elsewhere") << "quitado" << "Título já baixado por outra estação.";
    QTest::newRow("short of the total")
        << "curto"
        << "O valor recebido é menor que o total a receber (307,50). Corrija o valor recebido ou"
           " use \"Quitar Parcial\".";
}

void TestBaixaJuros::refusalsWriteNothing()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    // "alterado" stores 290 while pedido reports 300 seen, "emdia" falls due today so no day is
    // late, and "quitado" is already settled.
    const qint64 codrec = loja.titulo({{"vlliq", caso == "alterado" ? 290.0 : 300.0},
                                       {"dtvencimento", caso == "emdia" ? loja.hoje : QDate(2026, 11, 29)},
                                       {"dtquitacao", caso == "quitado" ? QVariant(QDate(2026, 12, 1)) : QVariant()}});
    QuemBaixa quem = LojaRecebimento::ana();
    // BIA's profile forbids the discount that case asks for.
    if (caso == "semdireito")
        quem.codUsuario = 22;
    // Fingerprint of both tables, compared after the refusal to show it wrote nothing.
    const QString antes = impressaoDigital(fx->db(), {"contasreceber", "cadmovimento"});
    try {
        baixaComJuros(fx->db(),
                      pedido(codrec,
                             caso == "zero"    ? 0
                             : caso == "curto" ? 30749
                             : caso == "acima" ? 1
                                               : 30750,
                             caso == "semdireito" ? 100
                             : caso == "acima"    ? 1000000
                                                  : 0),
                      quem);
        // Reached only when no refusal was thrown.
        QFAIL("settled");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(impressaoDigital(fx->db(), {"contasreceber", "cadmovimento"}), antes);
}

void TestBaixaJuros::twoStationsSettleOnce()
{
    const qint64 codrec = loja.titulo({{"vlliq", 300.0}});
    // Two connections run the same settlement at once. Each pins its session's server time, so
    // both count 15 days late.
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int) {
        db.execute(QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP('2026-12-14 10:00:00')"));
        try {
            baixaComJuros(db, pedido(codrec, 30750), LojaRecebimento::ana());
        } catch (const Recusa &r) {
            // Turns the refusal into a runtime error so emParalelo can report its message; the
            // checks below count an empty entry as the station that settled.
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    QCOMPARE(erros.count(QString()), 1);
    QVERIFY(erros.contains(QStringLiteral("Título já baixado por outra estação.")));
    QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("CodRec = ?"), {codrec}), 1);
    // The winner wrote the full 307,50, and only one title carries it.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vltotal = 300 AND vlliq = 307.5")), 1);
}

void TestBaixaJuros::eachStatementFails()
{
    const qint64 codrec = loja.titulo({{"vlliq", 300.0}});
    // falhaEmCadaComando fails each statement touching these tables in turn and lists any harm in
    // defeitos. At least four statements must have run.
    const ResultadoFalhas f = falhaEmCadaComando(fx->db(), {"contasreceber", "cadmovimento"}, [&] {
        baixaComJuros(fx->db(), pedido(codrec, 30750), LojaRecebimento::ana());
    });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join('\n')));
    QVERIFY(f.comandos >= 4);
}

TALISCAR_TEST(TestBaixaJuros)
#include "tst_baixajuros.moc"
