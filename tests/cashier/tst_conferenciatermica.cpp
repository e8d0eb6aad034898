/*
 * Checks the receipt-printer conference of branch 1's open till. init refills the fixture before
 * each case with receipts, a withdrawal and a supply. The dados helper turns the till position
 * into a DadosConferencia with a fixed emission time, user and 48 columns, and
 * linhasConferenciaTermica turns that into printer lines. The cases compare those lines with a
 * golden text and the translator's bytes with a golden binary. They also check exact totals,
 * per-row cent rounding, and how one customer's tenders are grouped into lines.
 */
#include "../printing/Golden.h"
#include "ConferenciaTermica.h"
#include "Cupom.h"
#include "Dourado.h"
#include "LojaCaixa.h"
#include "PosPrinter.h"
#include "TestMain.h"

#include <QTest>

// The open till's conference on the receipt printer: its lines and the printer's bytes.
class TestConferenciaTermica : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void goldenTextAndBytes_data();
    void goldenTextAndBytes();
    void totalsAreExact();
    void totalsAddTheCentsOfTheirLines_data();
    void totalsAddTheCentsOfTheirLines();
    void aCustomersTendersThenCards();

private:
    // Codes of the customer with an over-long name and of the transfer tender that init inserts;
    // the receivables rows written there refer to both.
    enum { Longo = 40, Transferencia = 6 };
    DadosConferencia dados(bool sintetica);
    // Created once for the whole test case in initTestCase; loja holds a raw pointer to it, so it
    // has to outlive every use of loja.
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestConferenciaTermica::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestConferenciaTermica::init()
{
    loja.preenche();
    // The cash tender of the branch has a name of its own.
    fx->db().execute(QStringLiteral("UPDATE cadmoeda SET moeda = 'Espécie' WHERE codmoeda = ?"), {LojaCaixa::Dinheiro});
    // Makes the branch's cash tender this code; dados reads it back through moedaDinheiroFilial,
    // so the cash lines carry the renamed tender.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET moedadinheiro = ?"), {LojaCaixa::Dinheiro});
    // This name is too long to sit beside a dotted amount, which exercises the lines that cannot
    // be filled to exactly 48 visible characters.
    fx->insert(QStringLiteral("cadmoeda"),
               {{"codmoeda", Transferencia}, {"moeda", "TRANSFERÊNCIA BANCÁRIA ELETRÔNICA AGENDADA"}, {"tipo", "DB"}});
    // The conference cuts this name to 48 characters with its accents dropped, as totalsAreExact
    // checks.
    fx->insert(QStringLiteral("cadcliente"),
               {{"codcli", Longo}, {"cliente", "AUTO PEÇAS E SERVIÇOS DE MANUTENÇÃO AUTOMOTIVA DO VALE LTDA"}});
    // Maria: two orders (cash and cheque); José: two card rows; the long name: a transfer too long
    // for dots; a row of another branch and one already closed stay out.
    loja.receber({{"numped", 700}, {"vlliq", 50.10}});
    // A cheque order of 30,05 beside the cash order of 50,10; only the cash one reaches the cash
    // balance.
    loja.receber({{"numped", 701}, {"vlliq", 30.05}, {"moeda", LojaCaixa::Cheque}, {"moedaorig", "2"}});
    // Two card rows of 100,33 on the same order, installments 1 and 2: they add to 200,66 and show
    // as one tender with two installments.
    for (int i = 0; i < 2; ++i)
        loja.receber({{"numped", 702}, {"codcli", LojaCaixa::Jose}, {"vlliq", 100.33}, {"moeda", LojaCaixa::Visa},
                      {"moedaorig", "3"}, {"parcela", QString::number(i + 1)}});
    loja.receber({{"numped", 703}, {"codcli", Longo}, {"vlliq", 1234567.89}, {"moeda", Transferencia}, {"moedaorig", "6"}});
    // A row of branch 2 and an already closed row, 999,00 each; if either reached branch 1's open
    // till, the totals in totalsAreExact would be off by 999,00.
    loja.receber({{"numped", 704}, {"vlliq", 999.0}, {"codfilial", 2}});
    loja.receber({{"numped", 705}, {"vlliq", 999.0}, {"cxencerrado", loja.hoje}});
    // A withdrawal of 20,01 and a supply of 100,00 for branch 1; both enter the grand total and
    // the final cash balance.
    fx->insert(QStringLiteral("cadsangria"), {{"DtSangria", QDate(2026, 12, 14)}, {"HrSangria", QTime(11, 30, 0)},
                                              {"Valor", 20.01}, {"codfilial", 1}, {"CodFuncCaixa", LojaCaixa::FuncCaixa1}});
    fx->insert(QStringLiteral("cadabastecimento"),
               {{"DtAbastecimento", QDate(2026, 12, 14)}, {"HrAbastecimento", QTime(8, 0, 5)}, {"Valor", 100.0},
                {"codfilial", 1}, {"CodFuncCaixa", LojaCaixa::FuncCaixa1}});
}

// Builds the conference data from the same position query the cashier screen uses for branch 1;
// the emission time and user are fixed so the golden output does not follow the clock, and
// per-customer lines are loaded only for the full form.
DadosConferencia TestConferenciaTermica::dados(bool sintetica)
{
    FiltrosPosicao f;
    f.filial = 1;
    const PosicaoCaixa p = btnAtualizarClick(fx->db(), f);
    DadosConferencia d;
    d.emissao = QDateTime(QDate(2026, 12, 14), QTime(18, 1, 2));
    d.usuarioLogado = QStringLiteral("ANA");
    d.sintetica = sintetica;
    // Must match the 48 columns of the printer settings in goldenTextAndBytes and the width given
    // to LinhaPontilhada in the other checks.
    d.colunas = 48;
    d.moedaDinheiro = moedaDinheiroFilial(fx->db(), 1);
    d.sintetico = p.sintetico;
    d.sangrias = p.sangrias;
    d.abastecimentos = p.abastecimentos;
    if (!sintetica)
        d.clientes = clientesConferencia(fx->db(), 1);
    return d;
}

void TestConferenciaTermica::goldenTextAndBytes_data()
{
    QTest::addColumn<bool>("sintetica");
    QTest::addColumn<bool>("semSangria");
    QTest::addColumn<QString>("nome");
    QTest::newRow("full") << false << false << "conferencia_completa";
    // The synthetic form runs with the withdrawals deleted and a named cashier, so its golden file
    // covers a conference without the withdrawals section.
    QTest::newRow("synthetic, no withdrawals") << true << true << "conferencia_sintetica";
}

void TestConferenciaTermica::goldenTextAndBytes()
{
    QFETCH(bool, sintetica);
    QFETCH(bool, semSangria);
    QFETCH(QString, nome);
    // Deleted before dados reads the position, so the withdrawal leaves both its section and the
    // totals.
    if (semSangria)
        fx->db().execute(QStringLiteral("DELETE FROM cadsangria"));
    DadosConferencia d = dados(sintetica);
    if (semSangria)
        d.caixa = QStringLiteral("BIA");
    const QStringList linhas = linhasConferenciaTermica(d);
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The lines joined by newlines, with a trailing one, are compared with the golden text file of
    // this row's name.
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/cashier/golden/") + nome + QStringLiteral(".txt"), texto));

    PosPrinterSettings s;
    s.colunas = 48;
    // The byte stream is start, one translated line per conference line, then end; the golden
    // binary holds that exact sequence.
    PosTranslator t(s, QrSettings());
    QByteArray bytes = t.start();
    for (const QString &l : linhas)
        bytes += t.line(l);
    bytes += t.end();
    QVERIFY(matchesGolden(nome + QStringLiteral("_epson_pc850.bin"), bytes));

    // Filled lines are exactly as wide as the paper, tags left out, unless they cannot be.
    for (const QString &l : linhas)
        if (l.contains(QStringLiteral("..")))
            QCOMPARE(visibleLength(l), 48);
    // Reads as (!contains) == semSangria: the withdrawals section is present exactly when the
    // withdrawals were kept.
    QVERIFY(!texto.contains(QStringLiteral("VALORES SANGRIAS")) == semSangria);
    QCOMPARE(texto.contains(QStringLiteral("VALORES FATURAMENTO")), !sintetica);
}

void TestConferenciaTermica::totalsAreExact()
{
    const QStringList linhas = linhasConferenciaTermica(dados(false));
    // Looks for a whole dotted line built like the code under test builds it, with the same tag
    // prefix and width, so label, amount and padding must all match.
    const auto tem = [&](const QString &rotulo, const QString &valor) {
        return linhas.contains(Cupom::LinhaPontilhada(QStringLiteral("</fn></ae>") + rotulo, valor, 48));
    };
    // Received: 50,10 + 30,05 + 200,66 + 1.234.567,89; supplies 100,00; withdrawals 20,01.
    QVERIFY(tem(QStringLiteral("TOTAL"), QStringLiteral("1.234.848,70")));
    // 1.234.848,70 received, plus 100,00 supplied, minus 20,01 withdrawn gives 1.234.928,69.
    QVERIFY(tem(QStringLiteral("(=) TOTAL TOTAL GERAL"), QStringLiteral("1.234.928,69")));
    // Cash is the branch's cash tender, named "Espécie".
    QVERIFY(tem(QStringLiteral("(+) TOTAL RECEBIMENTOS"), QStringLiteral("50,10")));
    // Only the cash order counts here: 50,10 + 100,00 − 20,01 = 130,09.
    QVERIFY(tem(QStringLiteral("(=) SALDO FINAL DINHEIRO"), QStringLiteral("130,09")));
    // The amount in words of that cash balance stands five lines from the end of the conference.
    QCOMPARE(linhas.at(linhas.size() - 5), QStringLiteral("</fn></ae>(*) CENTO E TRINTA REAIS E NOVE CENTAVOS"));
    // Maria is listed once per order, each time with all her tenders; the long name is cut.
    QCOMPARE(linhas.count(QStringLiteral("</ae>MARIA SILVA")), 2);
    QVERIFY(linhas.contains(QStringLiteral("</ae>AUTO PECAS E SERVICOS DE MANUTENCAO AUTOMOTIVA D")));
}

// An older shop's rows stored past their cents: each figure is the sum of the cents of its rows.
void TestConferenciaTermica::totalsAddTheCentsOfTheirLines_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("total");
    // Two rows of 10,005 each count as 10,01 and add to 20,02, where rounding their sum would give
    // 20,01.
    QTest::newRow("withdrawals") << "cadsangria" << QList<double>{10.005, 10.005} << "(-) TOTAL SANGRIAS"
                                 << "20,02";
    // Three rows of 33,3333 each count as 33,33 and add to 99,99, where rounding the sum 99,9999
    // would give 100,00.
    QTest::newRow("supplies") << "cadabastecimento" << QList<double>{33.3333, 33.3333, 33.3333}
                              << "(+) TOTAL ABASTECIMENTOS"
                              << "99,99";
    // Two cash receipts of one customer on one order give a single tender line whose label carries
    // the row count.
    QTest::newRow("a customer's tender") << "contasreceber" << QList<double>{10.005, 10.005} << "2X Especie"
                                         << "20,02";
}

void TestConferenciaTermica::totalsAddTheCentsOfTheirLines()
{
    QFETCH(QString, tabela);
    QFETCH(QList<double>, valores);
    QFETCH(QString, rotulo);
    QFETCH(QString, total);
    // Both tables are emptied so the figure checked holds only the rows written in this case.
    fx->db().execute(QStringLiteral("DELETE FROM cadsangria"));
    fx->db().execute(QStringLiteral("DELETE FROM cadabastecimento"));
    // Receipts go through loja; withdrawals and supplies are inserted straight into their table
    // for branch 1.
    for (double v : valores)
        if (tabela == QLatin1String("contasreceber"))
            loja.receber({{"numped", 710}, {"codcli", LojaCaixa::AnaMaria}, {"vlliq", v}});
        else
            fx->insert(tabela, {{"Valor", v}, {"codfilial", 1}, {"CodFuncCaixa", LojaCaixa::FuncCaixa1}});
    const QStringList linhas = linhasConferenciaTermica(dados(false));
    // On failure the whole conference is printed, to show which line differed.
    QVERIFY2(linhas.contains(Cupom::LinhaPontilhada(QStringLiteral("</fn></ae>") + rotulo, total, 48)),
             qPrintable(linhas.join(QLatin1Char('\n'))));
}

// A customer with cash and card rows: each of its lines lists the other tenders, then the card.
void TestConferenciaTermica::aCustomersTendersThenCards()
{
    // A cash order of 7,50 for the customer who already has the two card rows of order 702.
    loja.receber({{"numped", 706}, {"codcli", LojaCaixa::Jose}, {"vlliq", 7.5}});
    int linhasJose = 0;
    for (const ClienteConferencia &c : clientesConferencia(fx->db(), 1)) {
        if (c.cliente != QLatin1String("JOSE SOUZA"))
            continue;
        ++linhasJose;
        // Each of that customer's lines carries both tenders: cash of 7,50 first, then the card
        // with its two installments adding to 200,66.
        QCOMPARE(c.moedas.size(), 2);
        QCOMPARE(c.moedas.at(0).moeda, QStringLiteral("Espécie"));
        QCOMPARE(c.moedas.at(0).valor, Money::fromCents(750));
        QCOMPARE(c.moedas.at(1).parcelas, 2);
        QCOMPARE(c.moedas.at(1).valor, Money::fromCents(20066));
    }
    QCOMPARE(linhasJose, 2); // the cash order, and the card rows
}

TALISCAR_TEST(TestConferenciaTermica)
#include "tst_conferenciatermica.moc"
