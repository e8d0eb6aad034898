/*
 * Tests the open till's position that btnAtualizarClick builds. It returns receivable rows
 * (analiticos), one line per tender (sintetico), withdrawals, supplies, payments, optional
 * payroll, and their totals. Each test starts from loja.preenche and adds rows through LojaCaixa
 * or the fixture. It then reads the position through posicao, which always forces branch 1.
 * confereConsistencia checks that every list adds up to its total. positionWhileStationsWrite runs
 * eight writing stations and one reading station through emParalelo. Every snapshot read there
 * must be consistent by itself, and the final state must hold all 200 units.
 */
#include "ContasReceber.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "PosicaoCaixa.h"
#include "TestMain.h"

#include <QAtomicInt>
#include <QTest>

// The position of the open till.
class TestPosicaoCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cardAndOtherTenders();
    void rowsTheTillDoesNotHold();
    void userFilter();
    void paymentsAndPayroll();
    void paymentsOfAShopWithOneSupplier();
    void tendersRowsAndTotalAgreeToTheCent();
    void movementTotalsAddTheCentsOfTheirLines_data();
    void movementTotalsAddTheCentsOfTheirLines();
    void positionWhileStationsWrite();

private:
    // Whatever branch the caller set is overwritten with 1; a test needing branch 2 calls
    // btnAtualizarClick directly.
    PosicaoCaixa posicao(const FiltrosPosicao &f = {});
    static QString porMoeda(const PosicaoCaixa &p);
    static void confereConsistencia(const PosicaoCaixa &p);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestPosicaoCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
}

void TestPosicaoCaixa::init()
{
    loja.preenche();
}

PosicaoCaixa TestPosicaoCaixa::posicao(const FiltrosPosicao &filtros)
{
    FiltrosPosicao f = filtros;
    f.filial = 1;
    return btnAtualizarClick(fx->db(), f);
}

// Renders sintetico in row order as "tender amount" pairs joined by "; ". The amount passes
// through Money, so 50 prints as 50,00.
QString TestPosicaoCaixa::porMoeda(const PosicaoCaixa &p)
{
    QStringList l;
    for (int i = 0; i < p.sintetico.tamanho(); ++i)
        l << p.sintetico.valor(i, QStringLiteral("moeda")).toString() + QLatin1Char(' ') +
                 Money::fromDouble(p.sintetico.valor(i, QStringLiteral("Valor")).toDouble()).toString();
    return l.join(QStringLiteral("; "));
}

// The tender rows, the rows and the total describe the same receivables.
void TestPosicaoCaixa::confereConsistencia(const PosicaoCaixa &p)
{
    // Both sides are rounded to cents, because the column sums come from stored doubles.
    QCOMPARE(somaDaColuna(p.analiticos, QStringLiteral("vlliq")).round2(), p.TotalFaturamentoCaixa.round2());
    QCOMPARE(somaDaColuna(p.sintetico, QStringLiteral("Valor")).round2(), p.TotalFaturamentoCaixa.round2());
    QCOMPARE(somaDaColuna(p.sangrias, QStringLiteral("Valor")).round2(), p.totalSangria.round2());
    QCOMPARE(somaDaColuna(p.abastecimentos, QStringLiteral("Valor")).round2(), p.totalAbastecimento.round2());
}

void TestPosicaoCaixa::cardAndOtherTenders()
{
    // 50,00 in cash and 50,00 on a card: 100,00, although the two partial sums are equal.
    loja.receber({{"vlliq", 50.0}});
    loja.receber({{"vlliq", 50.0}, {"moeda", LojaCaixa::Visa}, {"moedaorig", "3"}, {"Acerto", "S"}});
    // The cash and card lines are both 50,00, and the total still counts both: 100,00.
    PosicaoCaixa p = posicao();
    QCOMPARE(p.TotalFaturamentoCaixa, Money::fromCents(10000));
    QCOMPARE(porMoeda(p), QStringLiteral("DINHEIRO 50,00; VISA 50,00"));
    confereConsistencia(p);

    // A card installment received in cash stays under its card tender.
    loja.receber({{"vlliq", 20.0}, {"moeda", LojaCaixa::Dinheiro}, {"moedaorig", "3"}, {"dtquitacao", loja.hoje}});
    p = posicao();
    QCOMPARE(porMoeda(p), QStringLiteral("DINHEIRO 50,00; VISA 70,00"));
    QCOMPARE(p.TotalFaturamentoCaixa, Money::fromCents(12000));
    QCOMPARE(p.quitado, Money::fromCents(2000));
    // Only this receipt has 20,00, so its row is found by amount.
    int recebida = -1;
    for (int i = 0; i < p.analiticos.tamanho(); ++i)
        if (p.analiticos.valor(i, QStringLiteral("vlliq")).toDouble() == 20.0)
            recebida = i;
    QVERIFY(recebida >= 0);
    // The row shows the card tender while codmoeda keeps the cash code it was received in.
    QCOMPARE(p.analiticos.valor(recebida, QStringLiteral("moeda")).toString(), QStringLiteral("VISA"));
    QCOMPARE(p.analiticos.valor(recebida, QStringLiteral("codmoeda")).toInt(), int(LojaCaixa::Dinheiro));
    QCOMPARE(p.analiticos.valor(recebida, QStringLiteral("tipoorig")).toString(), QStringLiteral("CC"));
    confereConsistencia(p);

    // A cash installment received on the card: its card tender stands twice, each sum shown.
    loja.receber({{"vlliq", 70.0}, {"moeda", LojaCaixa::Visa}, {"moedaorig", "1"}});
    p = posicao();
    // VISA 70,00 is the first card sale of 50,00 plus the 20,00 row; the new 70,00 forms a
    // separate VISA line. Total: 50 + 70 + 70 = 190,00.
    QCOMPARE(porMoeda(p), QStringLiteral("DINHEIRO 50,00; VISA 70,00; VISA 70,00"));
    QCOMPARE(p.TotalFaturamentoCaixa, Money::fromCents(19000));
    confereConsistencia(p);
}

void TestPosicaoCaixa::rowsTheTillDoesNotHold()
{
    // A receivable with no tender; the position is expected to turn it back into a pending total
    // (parcela "0").
    const qint64 semMoeda = loja.receber({{"moeda", QVariant()}, {"moedaorig", "1"}, {"vlliq", 7.0}});
    loja.receber({{"vlliq", 1.0}, {"avulso", "S"}});                             // a manual receivable
    loja.receber({{"vlliq", 2.0}, {"cxencerrado", loja.hoje.addDays(-1)}});      // taken by a closing
    loja.receber({{"vlliq", 4.0}, {"codfilial", 2}, {"dtquitacao", loja.hoje}}); // another branch
    loja.receber({{"vlliq", 8.0}, {"parcela", "0"}, {"acertado", "N"}});         // a pending total
    // Only this row belongs to the open till: the other five are tenderless, manual, closed, of
    // branch 2, or pending.
    loja.receber({{"vlliq", 16.0}, {"dtquitacao", loja.hoje}});
    const PosicaoCaixa p = posicao();
    // The tenderless row is a pending total again.
    QCOMPARE(
        fx->db().scalar(QStringLiteral("SELECT parcela FROM contasreceber WHERE codrec = ?"), {semMoeda}).toString(),
        QStringLiteral("0"));
    QCOMPARE(p.analiticos.tamanho(), 1);
    QCOMPARE(p.TotalFaturamentoCaixa, Money::fromCents(1600));
    // The settled part is the branch's.
    QCOMPARE(p.quitado, Money::fromCents(1600));
    confereConsistencia(p);
}

void TestPosicaoCaixa::userFilter()
{
    loja.receber({{"vlliq", 10.0}, {"codusur", LojaCaixa::Caixa1}});
    // Entered by the second user but settled by the first: it counts for ANA below.
    loja.receber({{"vlliq", 20.0}, {"codusur", LojaCaixa::Caixa2}, {"codusurbaixa", LojaCaixa::Caixa1}});
    loja.receber({{"vlliq", 40.0}, {"codusur", LojaCaixa::Caixa2}});
    for (const auto &[funcionario, valor] :
         {std::pair{LojaCaixa::FuncCaixa1, 3.0}, std::pair{LojaCaixa::FuncCaixa2, 5.0}}) {
        fx->insert(QStringLiteral("cadsangria"), {{"CodFuncCaixa", funcionario}, {"codfilial", 1}, {"Valor", valor}});
        fx->insert(QStringLiteral("cadabastecimento"),
                   {{"CodFuncCaixa", funcionario}, {"codfilial", 1}, {"Valor", valor * 10}});
    }
    // A withdrawal of branch 2 and a closed one; neither enters the totals.
    fx->insert(QStringLiteral("cadsangria"),
               {{"CodFuncCaixa", LojaCaixa::FuncCaixa1}, {"codfilial", 2}, {"Valor", 100.0}});
    fx->insert(QStringLiteral("cadsangria"), {{"CodFuncCaixa", LojaCaixa::FuncCaixa1},
                                              {"codfilial", 1},
                                              {"Valor", 100.0},
                                              {"DtEncerramentoCaixa", loja.hoje}});

    const QList<UsuarioCaixa> usuarios = usuariosDoCaixa(fx->db());
    // Two users are expected, ANA first.
    QCOMPARE(usuarios.size(), 2);
    QCOMPARE(usuarios.at(0).nomeusur, QStringLiteral("ANA"));
    QCOMPARE(usuarios.at(0).codfunc, qint64(LojaCaixa::FuncCaixa1));

    PosicaoCaixa todos = posicao();
    // 10 + 20 + 40 = 70,00 without a filter. Withdrawals are 3 + 5 = 8,00 and supplies 30 + 50 =
    // 80,00; the two 100,00 withdrawals are left out.
    QCOMPARE(todos.TotalFaturamentoCaixa, Money::fromCents(7000));
    QCOMPARE(todos.totalSangria, Money::fromCents(800));
    QCOMPARE(todos.totalAbastecimento, Money::fromCents(8000));
    // totalFolhaUsuario is empty without a user and set once a user is filtered.
    QVERIFY(!todos.totalFolhaUsuario);
    FiltrosPosicao f;
    f.usuario = usuarios.at(0);
    const PosicaoCaixa ana = posicao(f);
    // ANA gets 10,00 + 20,00 over two rows: her own receipt and the one she settled.
    QCOMPARE(ana.TotalFaturamentoCaixa, Money::fromCents(3000));
    QCOMPARE(ana.analiticos.tamanho(), 2);
    QCOMPARE(ana.totalSangria, Money::fromCents(300));
    QCOMPARE(ana.sangrias.tamanho(), 1);
    QCOMPARE(ana.totalAbastecimento, Money::fromCents(3000));
    QVERIFY(ana.totalFolhaUsuario);
    confereConsistencia(ana);
}

void TestPosicaoCaixa::paymentsAndPayroll()
{
    fx->insert(QStringLiteral("cadfornec"),
               {{"codfornec", 5}, {"fornecedor", "AUTO PECAS LTDA"}, {"fantasia", "AUTOPECAS"}});
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 3}, {"banco", "CAIXA LOJA"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 40}, {"descricao", "FORNECEDORES"}});
    // Every call inserts a payable of 30,00 paid today at branch 1, bank 3 and account 40, with
    // extra passed over these defaults.
    const auto pago = [this](const QVariantMap &extra) {
        return fx->insert(QStringLiteral("contaspagar"), LojaCaixa::com({{"codfornec", 5},
                                                                         {"dtpagamento", loja.hoje},
                                                                         {"dtlancamento", loja.hoje},
                                                                         {"vlpago", 30.0},
                                                                         {"valor", 30.0},
                                                                         {"codfilial", 1},
                                                                         {"codbanco", 3},
                                                                         {"codconta", 40}},
                                                                        extra));
    };
    pago({});
    pago({{"vlpago", 12.5}, {"codfornec", QVariant()}, {"codfunc", LojaCaixa::Beto}});
    pago({{"dtpagamento", QDate(2019, 4, 7)}}); // before the till's payments start
    pago({{"cxencerrado", loja.hoje}});         // taken by a closing
    pago({{"codfilial", 2}});                   // another branch
    // Payroll: paid employee expenses of the branch since 27/01/2017, not yet closed.
    const auto folha = [&pago](const QVariantMap &extra) {
        return pago(
            LojaCaixa::com({{"codfornec", QVariant()}, {"codfunc", LojaCaixa::Carlos}, {"valor", 100.0}}, extra));
    };
    folha({});
    folha({{"dtlancamento", QDate(2017, 1, 26)}, {"dtpagamento", QDate(2017, 1, 26)}});
    folha({{"dtencerramentocaixa", loja.hoje}});
    folha({{"dtpagamento", QVariant()}});

    PosicaoCaixa p = posicao();
    QCOMPARE(p.despesas.tamanho(), 4);
    // Four payments count: three of 30,00 and Beto's 12,50.
    QCOMPARE(p.totalPagamentos, Money::fromCents(3000 + 1250 + 3000 + 3000));
    QVERIFY(!p.folha);
    // Without valeFechamento there is no payroll list and TotalFolha is zero.
    QCOMPARE(p.TotalFolha, Money());
    QVERIFY(p.contasPagas);

    FiltrosPosicao f;
    f.valeFechamento = true;
    f.contasPagas = false;
    f.tesourariaBanco = true;
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodCaixaTesouraria = 3"));
    p = posicao(f);
    // Beto's payment and the first of Carlos's.
    QCOMPARE(p.folha->tamanho(), 2);
    // The payroll total adds valor, not vlpago: Beto's 30,00 plus Carlos's 100,00 gives 130,00.
    QCOMPARE(p.TotalFolha, Money::fromCents(13000));
    QVERIFY(!p.contasPagas);
    QCOMPARE(p.despesas.tamanho(), 4);
    // With tesourariaBanco the payments follow the bank set in cadparametos. Every payable uses
    // bank 3, so 3 shows four and 9 shows none.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET CodCaixaTesouraria = 9"));
    QCOMPARE(posicao(f).despesas.tamanho(), 0);
}

// A shop with one supplier, its payables mostly open or of the other branch: the server's plan for
// the payments' read (the supplier first, then a filtered scan of the payables) must still read.
void TestPosicaoCaixa::paymentsOfAShopWithOneSupplier()
{
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 50}, {"fornecedor", "AUTOPECAS LTDA"}});
    const auto conta = [this](const QVariantMap &colunas) {
        fx->insert(QStringLiteral("contaspagar"), LojaCaixa::com({{"valor", 15.0}}, colunas));
    };
    // Five open payables to the one supplier: four at branch 1 and one at branch 2.
    for (int filial : {1, 2, 1, 1, 1})
        conta({{"codfilial", filial}, {"codfornec", 50}});
    for (int i = 0; i < 2; ++i)
        conta({{"codfunc", LojaCaixa::Carlos}, {"vlpago", 25.0}, {"dtpagamento", loja.hoje}});
    conta({{"vlpago", 3.75}, {"dtpagamento", loja.hoje}});
    for (int i = 0; i < 3; ++i)
        conta({{"codfilial", 2}, {"codfornec", 50}, {"vlpago", 15.0}, {"dtpagamento", loja.hoje}, {"codbanco", 1}});
    // Branch 1 has open payables and paid rows, yet none of them appears as a payment.
    const PosicaoCaixa p = posicao();
    QCOMPARE(p.despesas.tamanho(), 0);
    QCOMPARE(p.totalPagamentos, Money());
    FiltrosPosicao f;
    f.filial = 2;
    // Called directly because posicao would force branch 1. The three paid payables of branch 2
    // give 3 × 15,00 = 45,00.
    QCOMPARE(btnAtualizarClick(fx->db(), f).totalPagamentos, Money::fromCents(4500));
}

void TestPosicaoCaixa::tendersRowsAndTotalAgreeToTheCent()
{
    // Amounts whose binary sum drifts: 0,10 thirty times, 33,3333 three times, 19,99.
    for (int i = 0; i < 30; ++i)
        loja.receber({{"vlliq", 0.1}, {"moeda", LojaCaixa::Pix}, {"moedaorig", "5"}});
    for (int i = 0; i < 3; ++i)
        loja.receber({{"vlliq", 33.3333}, {"moeda", LojaCaixa::Visa}, {"moedaorig", "3"}});
    loja.receber({{"vlliq", 19.99}});
    // Each row shows its cents (33,33 three times), and the tender's line and the total add them.
    const PosicaoCaixa p = posicao();
    // Each row is taken at its cents first: 30 × 0,10 = 3,00, 3 × 33,33 = 99,99, plus 19,99 gives
    // 122,98.
    QCOMPARE(p.TotalFaturamentoCaixa.toString(), QStringLiteral("122,98"));
    QCOMPARE(porMoeda(p), QStringLiteral("DINHEIRO 19,99; PIX 3,00; VISA 99,99"));
    confereConsistencia(p);
}

// An older shop's rows stored past their cents: the withdrawals, supplies, settled part and a
// user's payroll each total the cents their lines show.
void TestPosicaoCaixa::movementTotalsAddTheCentsOfTheirLines_data()
{
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<QString>("total");
    QTest::newRow("withdrawals") << "cadsangria" << QList<double>{10.005, 10.005} << "20,02";
    QTest::newRow("supplies") << "cadabastecimento" << QList<double>{33.3333, 33.3333, 33.3333} << "99,99";
    QTest::newRow("settled") << "quitado" << QList<double>{10.005, 10.005} << "20,02";
    QTest::newRow("user's payroll") << "folha" << QList<double>{33.3333, 33.3333, 33.3333} << "99,99";
}

void TestPosicaoCaixa::movementTotalsAddTheCentsOfTheirLines()
{
    QFETCH(QString, movimento);
    QFETCH(QList<double>, valores);
    QFETCH(QString, total);
    // "quitado" rows become receivables settled today, and "folha" rows become Carlos's payables.
    // The other two names are table names for withdrawals or supplies.
    for (double v : valores)
        if (movimento == QLatin1String("quitado"))
            loja.receber({{"vlliq", v}, {"dtquitacao", loja.hoje}});
        else if (movimento == QLatin1String("folha"))
            fx->insert(QStringLiteral("contaspagar"), {{"codfunc", LojaCaixa::Carlos},
                                                       {"valor", v},
                                                       {"vlpago", v},
                                                       {"codfilial", 1},
                                                       {"dtlancamento", loja.hoje}});
        else
            fx->insert(movimento, {{"CodFuncCaixa", LojaCaixa::FuncCaixa1}, {"codfilial", 1}, {"Valor", v}});
    FiltrosPosicao f;
    // A user filter is needed, since totalFolhaUsuario is set only then; without it value_or would
    // yield zero.
    f.usuario = UsuarioCaixa{LojaCaixa::Caixa1, QStringLiteral("ANA"), LojaCaixa::FuncCaixa1};
    const PosicaoCaixa p = posicao(f);
    const Money soma = movimento == QLatin1String("cadsangria")         ? p.totalSangria
                       : movimento == QLatin1String("cadabastecimento") ? p.totalAbastecimento
                       : movimento == QLatin1String("quitado")          ? p.quitado
                                                                        : p.totalFolhaUsuario.value_or(Money());
    // Two lines shown as 10,01 give 20,02, where rounding the raw 20,01 would not; three lines of
    // 33,33 give 99,99.
    QCOMPARE(soma, Money::parse(total));
    // The listed lines must also add to their total: withdrawals for cadsangria rows, supplies for
    // every other row, which are zero where none were inserted.
    QCOMPARE(
        somaDaColuna(movimento == QLatin1String("cadsangria") ? p.sangrias : p.abastecimentos, QStringLiteral("Valor")),
        movimento == QLatin1String("cadsangria") ? p.totalSangria : p.totalAbastecimento);
}

void TestPosicaoCaixa::positionWhileStationsWrite()
{
    // Eight stations write receivables, withdrawals and supplies while a ninth reads the
    // position over and over; each position must agree with itself.
    struct Leitura {
        Money linhas, moedas, total, sangrias, totalSangria, abastecimentos, totalAbastecimento;
        int nLinhas = 0, nSangrias = 0, nAbastecimentos = 0;
    };
    // Counts writers still running. The reader loops until it reaches zero, and do-while
    // guarantees at least one read.
    QAtomicInt escrevendo(8);
    QList<Leitura> lidas;
    const QStringList erros = emParalelo(fx->settings(), 9, [&](Database &db, int estacao) {
        // Station 8 is the only reader and the only one appending to lidas.
        if (estacao == 8) {
            FiltrosPosicao f;
            f.filial = 1;
            do {
                // The rows are counted here: they live only as long as this station's connection.
                const PosicaoCaixa p = btnAtualizarClick(db, f);
                Leitura l;
                l.linhas = somaDaColuna(p.analiticos, QStringLiteral("vlliq"));
                l.moedas = somaDaColuna(p.sintetico, QStringLiteral("Valor"));
                l.total = p.TotalFaturamentoCaixa;
                l.sangrias = somaDaColuna(p.sangrias, QStringLiteral("Valor"));
                l.totalSangria = p.totalSangria;
                l.abastecimentos = somaDaColuna(p.abastecimentos, QStringLiteral("Valor"));
                l.totalAbastecimento = p.totalAbastecimento;
                l.nLinhas = p.analiticos.tamanho();
                l.nSangrias = p.sangrias.tamanho();
                l.nAbastecimentos = p.abastecimentos.tamanho();
                lidas.append(l);
            } while (escrevendo.loadAcquire() > 0);
            return;
        }
        // 25 units per writer. numped = estacao × 100 + i stays distinct because i stays below
        // 100.
        for (int i = 0; i < 25; ++i) {
            // A deadlock reruns the whole transaction, so a unit is written once, with its
            // receivable, withdrawal and supply together.
            retryOnDeadlock(db, [&] {
                Transaction t(db);
                LancamentoReceber l;
                l.define(QStringLiteral("numped"), estacao * 100 + i);
                l.define(QStringLiteral("codcli"), int(LojaCaixa::Maria));
                l.define(QStringLiteral("parcela"), QStringLiteral("1"));
                l.define(QStringLiteral("codfilial"), 1);
                l.define(QStringLiteral("avulso"), QStringLiteral("N"));
                // The tender alternates between cash and card, so both sintetico lines grow while
                // the reader runs.
                l.define(QStringLiteral("moeda"), i % 2 ? int(LojaCaixa::Visa) : int(LojaCaixa::Dinheiro));
                l.define(QStringLiteral("vlliq"), Money::fromCents(1 + i));
                insereLancamento(db, l);
                db.insert(QStringLiteral("INSERT INTO cadsangria (CodFuncCaixa, codfilial, Valor) VALUES (?, 1, ?)"),
                          {int(LojaCaixa::FuncCaixa1), Database::value(Money::fromCents(10 + i))});
                db.insert(
                    QStringLiteral("INSERT INTO cadabastecimento (CodFuncCaixa, codfilial, Valor) VALUES (?, 1, ?)"),
                    {int(LojaCaixa::FuncCaixa2), Database::value(Money::fromCents(20 + i))});
                t.commit();
            });
        }
        // Each writer decrements once, after its last commit, letting the reader stop.
        escrevendo.fetchAndSubAcquire(1);
    });
    QCOMPARE(erros.join(QString()), QString());
    QVERIFY(!lidas.isEmpty());
    for (const Leitura &l : std::as_const(lidas)) {
        QCOMPARE(l.linhas, l.total);
        QCOMPARE(l.moedas, l.total);
        QCOMPARE(l.sangrias, l.totalSangria);
        QCOMPARE(l.abastecimentos, l.totalAbastecimento);
        // Every station's unit is one transaction: the three tables move together.
        QCOMPARE(l.nSangrias, l.nLinhas);
        QCOMPARE(l.nAbastecimentos, l.nLinhas);
    }
    const PosicaoCaixa fim = posicao();
    // Eight writers times 25 units gives 200 receivable rows at the end.
    QCOMPARE(fim.analiticos.tamanho(), 200);
    confereConsistencia(fim);
}

TALISCAR_TEST(TestPosicaoCaixa)
#include "tst_posicaocaixa.moc"
