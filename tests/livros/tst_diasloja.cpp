#include "ControleCartoes.h"
#include "EstoqueFiliais.h"
#include "LojaLivros.h"
#include "Orcamento.h"
#include "RelatoriosFinanceiros.h"
#include "TestMain.h"

#include <QTest>

// Two days of a small shop with two branches and three stations, run through the services the
// windows call; then the books are checked against each other and the reports against figures
// worked out by hand.
class TestDiasLoja : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void twoDaysBalance();
    void pointsSpentBeforeCountToday();
    void invariantsSeeBrokenBooks_data();
    void invariantsSeeBrokenBooks();

private:
    std::unique_ptr<DbFixture> fx;
    const QDate dia1{2026, 12, 14};
    const QDate dia2{2026, 12, 15};
};

void TestDiasLoja::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestDiasLoja::init()
{
    LojaLivros::preenche(*fx);
}

namespace {

using L = LojaLivros;

Money reais(qint64 centavos)
{
    return Money::fromCents(centavos);
}

void semErros(const QStringList &erros, const char *onde)
{
    if (!erros.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1:\n  %2").arg(QLatin1String(onde), erros.join(QStringLiteral("\n  ")))));
}

// A figure worked out by hand, kept with the other disagreements so one run shows them all.
void confereFigura(QStringList &erros, const QString &figura, Money obtido, Money esperado)
{
    if (obtido != esperado)
        erros << QStringLiteral("%1: %2, esperado %3").arg(figura, obtido.toString(), esperado.toString());
}

} // namespace

void TestDiasLoja::twoDaysBalance()
{
    Database &db = fx->db();
    QStringList erros;

    // ---- Day 1.
    L::relogio(db, dia1);
    // The opening stock: 20 filters and 20 brake pads in each branch.
    for (qint64 filial : {1, 2})
        for (qint64 produto : {L::Filtro, L::Pastilha})
            moveEstoqueFilial(db, produto, filial, 20);
    // A quote the workshop left for Jose becomes an order at branch 1: its three filters leave
    // the stock.
    const qint64 orcamento = L::venda(db, L::Ana, L::Jose, {{L::Filtro, 3}});
    db.execute(QStringLiteral("UPDATE pedido SET tipopedido = 'O' WHERE numped = ?"), {orcamento});
    transformaOrcamento(db, orcamento, 1);
    // ANA, branch 1: two filters for Maria, 10,00 off, 5,00 of points; 35,00 cash and 50,00 of
    // promissory note due today.
    const qint64 a = L::venda(db, L::Ana, L::Maria, {{L::Filtro, 2}});
    fx->insert(QStringLiteral("caddescconcedido"), {{"numped", a}, {"Valor", 10.0}});
    qint64 pendA = L::fatura(db, a, L::Ana);
    aproveitaPontos(db, pendA, reais(500), 1, L::Ana, QStringLiteral("ANA"));
    L::plano(db, a, pendA, {{L::Dinheiro, reais(3500), dia1}, {L::Promissoria, reais(5000), dia1}}, L::Ana);

    // BIA, branch 1: five brake pads for Jose, who brings 20,00 of goods in trade; 60,00 by cheque
    // and 70,00 by card.
    const qint64 b = L::venda(db, L::Bia, L::Jose, {{L::Pastilha, 5}});
    fx->insert(QStringLiteral("pedidotroca"), {{"codcli", L::Jose}, {"valor", 20.0}, {"NumPedUsado", 9001}});
    const qint64 pendB = L::fatura(db, b, L::Bia);
    L::plano(db, b, pendB, {{L::Cheque, reais(6000), dia1, QStringLiteral("123456")}, {L::Visa, reais(7000), dia1}},
             L::Bia);

    // CAIO, branch 2: four filters for Lia in two promissory notes and 10,00 in cash she leaves
    // as a credit; the first note paid in part by a cheque of 40,00; an advance of 15,00 from Lia.
    const qint64 c = L::venda(db, L::Caio, L::Lia, {{L::Filtro, 4}});
    const qint64 pendC = L::fatura(db, c, L::Caio);
    L::plano(db, c, pendC,
             {{L::Promissoria, reais(10000), dia1},
              {L::Promissoria, reais(10000), dia1.addDays(30)},
              {L::Dinheiro, reais(1000), dia1}},
             L::Caio, true);
    PedidoParcial parcial;
    parcial.codrec = L::titulo(db, c, L::Promissoria);
    parcial.valorVisto = reais(10000);
    parcial.recebido = reais(4000);
    parcial.moedaRecebimento = L::Cheque;
    quitaParcial(db, parcial, L::quemBaixa(L::Caio));
    gravaCredito(db, {QString::number(L::Lia), QStringLiteral("15,00"), QStringLiteral("ADIANTAMENTO")}, 2, L::Caio);

    // CAIO takes Lia's cheque to the bank.
    const qint64 sangriaLia = abreSangria(db, L::quemLanca(L::Caio), QDateTime(dia1, QTime(11, 30)));
    QVERIFY(marcaCheque(db, sangriaLia, parcial.codrec));
    salvaSangria(db, sangriaLia, L::movimento(L::Caio, Money(), QStringLiteral("DEPOSITO CHEQUES"), true), 2);

    // ANA: a sale invoiced with 3,00 of Maria's points, reversed and invoiced again, then paid in
    // cash.
    const qint64 d = L::venda(db, L::Ana, L::Maria, {{L::Pastilha, 1}});
    const qint64 pendD = L::fatura(db, d, L::Ana);
    aproveitaPontos(db, pendD, reais(300), 1, L::Ana, QStringLiteral("ANA"));
    EstornarLancamento(db, d, pendD);
    const qint64 pendD2 = L::fatura(db, d, L::Ana);
    L::plano(db, d, pendD2, {{L::Dinheiro, reais(3000), dia1}}, L::Ana);

    // Branch 1: 30,00 of cash and Jose's cheque taken out, 100,00 brought in; a payable of
    // 80,00 paid from the till; a voucher of 40,00 to Pedro.
    salvaSangria(db, abreSangria(db, L::quemLanca(L::Ana), QDateTime(dia1, QTime(11, 0))),
                 L::movimento(L::Ana, reais(3000), QStringLiteral("DEPOSITO")), 1);
    const qint64 sangriaCheque = abreSangria(db, L::quemLanca(L::Ana), QDateTime(dia1, QTime(11, 5)));
    QVERIFY(marcaCheque(db, sangriaCheque, L::titulo(db, b, L::Cheque)));
    QCOMPARE(salvaSangria(db, sangriaCheque, L::movimento(L::Ana, Money(), QStringLiteral("DEPOSITO"), true), 1),
             reais(6000));
    salvaAbastecimento(db, L::movimento(L::Bia, reais(10000), QStringLiteral("TROCO")), L::quemLanca(L::Bia),
                       QDateTime(dia1, QTime(11, 10)));
    L::contaAPagar(db, L::Ana, dia1, QStringLiteral("80,00"), QStringLiteral("ALUGUEL"), true);
    const QuemVale quemVale{QString::number(L::Ana), QStringLiteral("ANA"), QStringLiteral("1")};
    const qint64 vale = incluiVale(db,
                                   {QString::number(L::Pedro), dia2.toString(QStringLiteral("dd/MM/yyyy")),
                                    QStringLiteral("40,00"), QStringLiteral("ADIANTAMENTO")},
                                   quemVale, dia1);

    // The tills of day 1, one per branch. Branch 1's cash: 35,00 + 30,00 of sales, 100,00 in,
    // 30,00 out: 135,00 in hand.
    const CaixaAntes antes1 = leCaixaAntes(db, 1);
    confereFigura(erros, QStringLiteral("dinheiro em caixa da filial 1 no dia 1"),
                  antes1.somas.dinheiro + antes1.abastecimentos - antes1.somas.sangriaDinheiro, reais(13500));
    erros << L::fecha(db, L::Ana, false) << L::fecha(db, L::Caio, false);
    erros << confereCaixaVazio(db, 1) << confereCaixaVazio(db, 2);
    erros << confereLivros(db, dia1, dia1);

    // ---- Day 2.
    L::relogio(db, dia2);
    // CAIO, branch 2: Lia buys 80,00 in a promissory note and uses yesterday's advance on it;
    // her second note of yesterday is settled in full.
    const qint64 e = L::venda(db, L::Caio, L::Lia, {{L::Pastilha, 2}, {L::Filtro, 1}});
    // The order is 110,00: 30,00 today in cash and 80,00 in a note.
    const qint64 pendE = L::fatura(db, e, L::Caio);
    L::plano(db, e, pendE, {{L::Dinheiro, reais(3000), dia2}, {L::Promissoria, reais(8000), dia2.addDays(30)}},
             L::Caio);
    const qint64 credito =
        db.scalar(QStringLiteral("SELECT CodCred FROM credcli WHERE codcli = ? AND NumPedOrig = 0"), {L::Lia})
            .toLongLong();
    aproveitaCredito(db, L::titulo(db, e, L::Promissoria), credito, L::quemBaixa(L::Caio));
    PedidoBaixa total;
    total.codrec = db.scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped = ? AND dtvencimento = ?"),
                             {c, dia1.addDays(30)})
                       .toLongLong();
    total.banco = 1;
    baixaTitulo(db, total, L::quemBaixa(L::Caio));

    // ANA, branch 1: Maria's note of yesterday, one day late: 3 % a month of interest is 0,05
    // and 2 % of fine 0,03; 50,08 received.
    PedidoBaixaJuros juros;
    juros.codrec = L::titulo(db, a, L::Promissoria);
    juros.valorVisto = reais(5000);
    juros.recebido = reais(5008);
    juros.banco = 1;
    baixaComJuros(db, juros, L::quemBaixa(L::Ana));
    // ANA: Jose's car serviced, a filter fitted: 50,00 in cash.
    const qint64 os = L::ordemServico(db, L::Ana, L::Jose, {{L::Filtro, 1}});
    L::plano(db, os, L::fatura(db, os, L::Ana), {{L::Dinheiro, reais(5000), dia2}}, L::Ana);
    // BIA: the card settled at 2,5 %: 68,25 net, 1,75 of fee; Pedro pays his voucher back; the
    // rent's second payable of 120,00 paid with 2,15 of interest.
    const BaixaCartao cartao = quitaCartao(db, L::titulo(db, b, L::Visa), L::quemPorta(L::Bia));
    QCOMPARE(cartao.liquido, reais(6825));
    quitaVale(db, vale, quemVale);
    // BIA takes an advance of 10,00 from Maria.
    gravaCredito(db, {QString::number(L::Maria), QStringLiteral("10,00"), QStringLiteral("SINAL")}, 1, L::Bia);
    // Payments are held for release while the rent is entered: its pay-off is refused until the
    // head office releases it (outside this program), and nothing is paid meanwhile.
    db.execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'S'"));
    const qint64 debito = L::contaAPagar(db, L::Bia, dia2, QStringLiteral("120,00"), QStringLiteral("ALUGUEL"), false);
    BaixaTitulo paga;
    paga.coddebito = debito;
    paga.desconto = QStringLiteral("0,00");
    paga.juros = QStringLiteral("2,15");
    paga.codmoeda = L::Dinheiro;
    paga.codbanco = QStringLiteral("1");
    paga.codUsuario = QString::number(L::Bia);
    QVERIFY_THROWS_EXCEPTION(Recusa, quitaTitulo(db, paga, dia2));
    db.execute(QStringLiteral("UPDATE contaspagar SET liberado = 'S' WHERE coddebito = ?"), {debito});
    QCOMPARE(quitaTitulo(db, paga, dia2), reais(12215));
    db.execute(QStringLiteral("UPDATE cadparametos SET BloqueioPagamentos = 'N'"));

    // Day 2's tills: branch 1 by each user, branch 2 whole. Branch 2's cash: Lia's 30,00 and her
    // note of 100,00 settled in cash; the 15,00 advance used on today's order is a credit.
    const CaixaAntes antes2 = leCaixaAntes(db, 2);
    confereFigura(erros, QStringLiteral("dinheiro da filial 2 no dia 2"), antes2.somas.dinheiro, reais(13000));
    confereFigura(erros, QStringLiteral("TOTAL CRÉDITOS da filial 2 no dia 2"), antes2.somas.creditos, reais(1500));
    // Branch 1 used no credit on day 2: Lia's is branch 2's.
    confereFigura(erros, QStringLiteral("TOTAL CRÉDITOS da filial 1 no dia 2"), leCaixaAntes(db, 1).somas.creditos,
                  Money());
    erros << L::fecha(db, L::Ana, true) << L::fecha(db, L::Bia, true) << L::fecha(db, L::Caio, false);
    erros << confereCaixaVazio(db, 1, true) << confereCaixaVazio(db, 2);
    // And branch 1 once more as a whole, as its supervisor does at night.
    erros << L::fecha(db, L::Ana, false) << confereCaixaVazio(db, 1);
    erros << confereLivros(db, dia1, dia2);

    // The company result of both days, by hand. Revenue: Maria's 35,00 + 30,00 in cash and 50,08
    // for her note, the trade-in's 20,00, Lia's 40,00 cheque, 100,00 note and 10,00 + 30,00 cash,
    // Jose's card at its gross 70,00 and his service 50,00, Pedro's voucher back 40,00: 475,08
    // (the advances and the open cheque and note are no revenue). Expenses: rent 80,00 and 122,15, the trade-in 20,00,
    // Pedro's voucher 40,00, the card fee 1,75: 263,90.
    const ResultadoEmpresa resultado = resultadoEmpresa(db, dia1, dia2);
    confereFigura(erros, QStringLiteral("despesas dos dois dias"), resultado.totalDespesas, reais(26390));
    confereFigura(erros, QStringLiteral("resultado dos dois dias"), resultado.resultado, reais(21118));
    erros << confereResultado(db, dia1, dia2);
    // "Títulos Recebidos por Período" of day 2, by hand: Lia's 30,00 cash and 100,00 note, Maria's
    // 50,08 note and 10,00 advance, Jose's card at its net 68,25 and his service 50,00: 308,33
    // (Pedro is no customer).
    confereFigura(erros, QStringLiteral("títulos recebidos no dia 2"),
                  somaDaColuna(titulosLiquidados(db, dia2, dia2), QStringLiteral("vlliq")), reais(30833));
    semErros(erros, "livros dos dois dias");
}

// A customer's points last a year: orders of the last 365 days at their net value, less what was
// spent in plans in that time. Jose spent 40,00 of points some 300 days ago on an order of some
// 400 days ago, which no longer counts: today's order of 50,00 leaves him 10,00, and a points line
// above that is refused, as late as the plan's completion.
void TestDiasLoja::pointsSpentBeforeCountToday()
{
    Database &db = fx->db();
    QStringList erros;
    const QDate antigo = dia1.addDays(-400);
    const QDate gasto = dia1.addDays(-300);
    db.execute(QStringLiteral("UPDATE cadparametos SET validadePontos = 365"));

    L::relogio(db, antigo);
    moveEstoqueFilial(db, L::Filtro, 1, 20);
    const qint64 velho = L::venda(db, L::Ana, L::Jose, {{L::Filtro, 2}});
    const qint64 pendVelho = L::fatura(db, velho, L::Ana);
    erros << L::fecha(db, L::Ana, false) << confereCaixaVazio(db, 1);

    L::relogio(db, gasto);
    L::plano(db, velho, pendVelho, {{L::Pontos, reais(4000), gasto}, {L::Dinheiro, reais(6000), gasto}}, L::Ana);
    erros << L::fecha(db, L::Ana, false) << confereCaixaVazio(db, 1);

    L::relogio(db, dia1);
    const qint64 hoje = L::venda(db, L::Ana, L::Jose, {{L::Filtro, 1}});
    const qint64 pendHoje = L::fatura(db, hoje, L::Ana);
    QString recusa;
    try {
        L::plano(db, hoje, pendHoje, {{L::Pontos, reais(5000), dia1}}, L::Ana);
    } catch (const Recusa &r) {
        recusa = r.mensagem;
    }
    // Refused at completion, the line stays in the plan: Ana drops the plan and enters it again.
    excluiPlano(db, {hoje, 1});
    QCOMPARE(recusa, QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                    "Saldo de pontos: 10,00\nPontos pedidos: 50,00"));
    L::plano(db, hoje, pendHoje, {{L::Pontos, reais(1000), dia1}, {L::Dinheiro, reais(4000), dia1}}, L::Ana);
    erros << L::fecha(db, L::Ana, false) << confereCaixaVazio(db, 1);
    confereFigura(
        erros, QStringLiteral("pontos de Jose gastos em planos"),
        Money::parse(
            db.scalar(QStringLiteral("SELECT SUM(Pontos) FROM aprcred WHERE CodCli = ?"), {L::Jose}).toString()),
        reais(5000));
    erros << confereLivros(db, antigo, dia1);
    semErros(erros, "livros com pontos de outro ano");
}

// Each broken ledger the checks must see, made by hand on a shop whose books held.
void TestDiasLoja::invariantsSeeBrokenBooks_data()
{
    QTest::addColumn<QString>("quebra");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("a title lowered") << QStringLiteral(
                                            "UPDATE contasreceber SET vlliq = vlliq - 0.01 WHERE parcela <> '0'"
                                            " ORDER BY codrec LIMIT 1")
                                     << QStringLiteral("pedido");
    QTest::newRow("a title without its order")
        << QStringLiteral("UPDATE contasreceber SET numped = 777 ORDER BY codrec LIMIT 1")
        << QStringLiteral("que não existe");
    QTest::newRow("a withdrawal copied twice")
        << QStringLiteral("INSERT INTO extratocaixa (CodFilial, codsangria, Valor) SELECT CodFilial, codsangria, Valor"
                          " FROM extratocaixa WHERE codsangria IS NOT NULL LIMIT 1")
        << QStringLiteral("vezes");
    QTest::newRow("a payable at its face value")
        << QStringLiteral("UPDATE extratocaixa SET Valor = Valor + 1 WHERE coddebito IS NOT NULL")
        << QStringLiteral("conta paga");
    QTest::newRow("a cheque withdrawal short")
        << QStringLiteral("UPDATE cadsangria SET Valor = Valor - 10 WHERE cheque = 'S'")
        << QStringLiteral("seus cheques");
    QTest::newRow("a cheque withdrawal that took no cheque")
        << QStringLiteral("UPDATE contasreceber SET codsangria = 0") << QStringLiteral("sem cheque");
    QTest::newRow("a pending total below zero")
        << QStringLiteral("UPDATE contasreceber SET vlliq = -5 WHERE moeda = 1") << QStringLiteral("negativo");
    QTest::newRow("points spent twice") << QStringLiteral("INSERT INTO potuacaoextr (codcli, vlpontos) VALUES (10, 20)")
                                        << QStringLiteral("saldo de pontos");
    QTest::newRow("a title settled with charges for a tenth")
        << QStringLiteral("UPDATE contasreceber SET txjuros = 0, vltotal = vlliq, vlliq = vlliq / 10 WHERE moeda = 1")
        << QStringLiteral("o resto não ficou em aberto");
    QTest::newRow("a title of no customer")
        << QStringLiteral("UPDATE contasreceber SET codcli = 999 WHERE moeda = 1") << QStringLiteral("que não existe");
    QTest::newRow("points spent in a plan, not recorded")
        << QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, moeda, codfilial)"
                          " VALUES (0, 10, '1', 5, 5, 1)")
        << QStringLiteral("em títulos de pontos");
    QTest::newRow("a payment outside every account")
        << QStringLiteral("UPDATE contaspagar SET codconta = 0") << QStringLiteral("não está cadastrada");
    QTest::newRow("stock of one branch lost")
        << QStringLiteral("UPDATE cadprod SET qtestoque = qtestoque + 1 ORDER BY codprod LIMIT 1")
        << QStringLiteral("produto");
}

void TestDiasLoja::invariantsSeeBrokenBooks()
{
    QFETCH(QString, quebra);
    QFETCH(QString, esperado);
    Database &db = fx->db();
    L::relogio(db, dia1);
    const qint64 a = L::venda(db, L::Ana, L::Maria, {{L::Filtro, 2}});
    const qint64 pendA = L::fatura(db, a, L::Ana);
    L::plano(db, a, pendA, {{L::Cheque, reais(4000), dia1, QStringLiteral("777")}, {L::Dinheiro, reais(6000), dia1}},
             L::Ana);
    const qint64 s = abreSangria(db, L::quemLanca(L::Ana), QDateTime(dia1, QTime(11, 0)));
    QVERIFY(marcaCheque(db, s, L::titulo(db, a, L::Cheque)));
    salvaSangria(db, s, L::movimento(L::Ana, Money(), QStringLiteral("BANCO"), true), 1);
    L::contaAPagar(db, L::Ana, dia1, QStringLiteral("25,00"), QStringLiteral("LUZ"), true);
    fx->insert(QStringLiteral("estoquef"), {{"codprod", L::Filtro}, {"codfilial", 1}, {"qt", 0.0}});
    semErros(L::fecha(db, L::Ana, false), "fechamento");
    semErros(confereLivros(db, dia1, dia1), "livros antes da quebra");

    db.execute(quebra);
    const QStringList erros = confereLivros(db, dia1, dia1);
    QVERIFY2(erros.join(QLatin1Char('\n')).contains(esperado), qPrintable(erros.join(QLatin1Char('\n'))));
}

TALISCAR_TEST(TestDiasLoja)
#include "tst_diasloja.moc"
