/*
 * Tests the cash position report that relatorioCaixa builds from btnAtualizarClick's rows for
 * branch 1, as texts placed by page, row, anchor, pitch and style. It checks the sums filled into
 * SomasCaixa and the markers on order numbers. It also checks where cash and withdrawals go and
 * that the heading repeats on each page, and the print right is checked by confereImpressaoCaixa.
 * init refills the store, adds currency 9 of type PR and enters the cash. Each test adds receipts,
 * withdrawals or payments, builds the report and finds texts by their position, style or source
 * label.
 */
#include "Cupom.h"
#include "Database.h"
#include "LojaCaixa.h"
#include "PageReport.h"
#include "PosicaoCaixa.h"
#include "Recusa.h"
#include "RelatorioCaixa.h"
#include "TestMain.h"

#include <QTest>

// The cash position report: which rows count where, the cash in hand, the heading on every page,
// the print right.
class TestRelatorioCaixa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void markersAndSums();
    void sumsAddThePrintedCents();
    void chequeWithdrawalIsNotCash();
    void headingRepeatsPastLine88_data();
    void headingRepeatsPastLine88();
    void paymentsNameTheCompanyWithoutTradeName();
    void onlySGrantsThePrint();

private:
    // Into the destination, when given one, as it prints.
    PageReport relatorio(SomasCaixa *s = nullptr, PageReport::Destination *destino = nullptr);
    // Joins every text on one page and row with '|', in the order p.texts() gives them, e.g.
    // "RECEBIMENTO:|    13,02".
    QString textoNaLinha(const PageReport &p, int pagina, int linha);
    std::unique_ptr<DbFixture> fx;
    // Points at fx through initTestCase, so fx must outlive its use.
    LojaCaixa loja;
};

void TestRelatorioCaixa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestRelatorioCaixa::init()
{
    loja.preenche();
    // Currency 9 of type PR, which markersAndSums gives to order 12.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 9}, {"moeda", "PROMISSORIA"}, {"tipo", "PR"}});
    LojaCaixa::entraNoCaixa();
}

PageReport TestRelatorioCaixa::relatorio(SomasCaixa *s, PageReport::Destination *destino)
{
    FiltrosPosicao f;
    f.filial = 1;
    // Paid bills are left out here.
    f.contasPagas = false;
    CabecalhoCaixa c{QStringLiteral("MATRIZ"), QStringLiteral("ANA"), QStringLiteral("TODOS"),
                     QDateTime(QDate(2025, 3, 15), QTime(18, 0))};
    // The destination path takes rows read through leRelatorioCaixa; the other path passes the
    // database itself.
    if (destino)
        return relatorioCaixa(btnAtualizarClick(fx->db(), f), leRelatorioCaixa(fx->db(), f), f, LojaCaixa::Dinheiro, c,
                              s, destino);
    return relatorioCaixa(fx->db(), btnAtualizarClick(fx->db(), f), f, LojaCaixa::Dinheiro, c, s);
}

QString TestRelatorioCaixa::textoNaLinha(const PageReport &p, int pagina, int linha)
{
    QStringList l;
    for (const PageReport::Text &t : p.texts())
        if (t.page == pagina && t.row == linha)
            l << t.text;
    return l.join(QLatin1Char('|'));
}

void TestRelatorioCaixa::markersAndSums()
{
    const QDate hoje = QDate::currentDate();
    // Order 11 is settled today, 12 is paid in currency 9, and 13 is a settlement (Acerto) settled
    // today.
    loja.receber({{"numped", 11}, {"dtquitacao", hoje}, {"vlliq", 10.0}});                      // "*"
    loja.receber({{"numped", 12}, {"moeda", 9}, {"moedaorig", "9"}, {"vlliq", 20.0}});         // PR
    loja.receber({{"numped", 13}, {"Acerto", "S"}, {"dtquitacao", hoje}, {"vlliq", 0.7}});     // "**"
    SomasCaixa s;
    const PageReport p = relatorio(&s);
    // quitacao is only order 11's 10.00, and faturamento is 20.00 + 0.70 = 20.70. recebimento is
    // 10.00 + 0.70 = 10.70, and acertos is 0.70, so order 12 counts only in faturamento.
    QCOMPARE(s.quitacao, Money::fromCents(1000));
    QCOMPARE(s.faturamento, Money::fromCents(2070));
    QCOMPARE(s.recebimento, Money::fromCents(1070));
    QCOMPARE(s.acertos, Money::fromCents(70));
    QStringList pedidos;
    for (const PageReport::Text &t : p.texts())
        if (t.row >= 7 && t.anchor == 1 && t.style.pitch == 17)
            pedidos << t.text;
    QCOMPARE(pedidos.mid(0, 3), QStringList({QStringLiteral("11*"), QStringLiteral("12"), QStringLiteral("13**")}));
    QString quitacoes;
    for (const PageReport::Text &t : p.texts())
        if (t.source.startsWith(QLatin1String("QUITA")) && t.source.endsWith(QLatin1Char(':')))
            quitacoes = textoNaLinha(p, t.page, t.row);
    QVERIFY2(quitacoes.contains(QStringLiteral("10,00")), qPrintable(quitacoes));
}

// A title settled with charges may keep a fraction of a cent: each line prints its cents, and the
// sums under the list add those.
void TestRelatorioCaixa::sumsAddThePrintedCents()
{
    for (int i = 0; i < 3; ++i) {
        // Each 3.3333 line prints 3,33 and each 1.005 line prints 1,01.
        loja.receber({{"numped", 20 + i}, {"vlliq", 3.3333}});
        loja.receber({{"numped", 30 + i}, {"dtquitacao", QDate::currentDate()}, {"vlliq", 1.005}});
    }
    SomasCaixa s;
    const PageReport p = relatorio(&s);
    // Sums of the printed cents: 3 x 3,33 = 9,99 rather than 10,00, 3 x 1,01 = 3,03, and 9,99 +
    // 3,03 = 13,02.
    QCOMPARE(s.faturamento, Money::fromCents(999));
    QCOMPARE(s.quitacao, Money::fromCents(303));
    QCOMPARE(s.recebimento, Money::fromCents(1302));
    QStringList linhas, movimento;
    for (const PageReport::Text &t : p.texts()) {
        // Anchor 90 holds each listed line's value.
        if (t.anchor == 90 && t.row >= 7)
            linhas << t.text.trimmed();
        if (t.source == QLatin1String("FATURAMENTO:") || t.source == QStringLiteral("QUITAÇÕES:") ||
            t.source == QLatin1String("RECEBIMENTO:"))
            movimento << textoNaLinha(p, t.page, t.row);
    }
    QCOMPARE(linhas, (QStringList{"3,33", "3,33", "3,33", "1,01", "1,01", "1,01"}));
    // The three movement lines are expected in this order.
    QCOMPARE(movimento, (QStringList{QStringLiteral("RECEBIMENTO:|    13,02"), QStringLiteral("FATURAMENTO:|     9,99"),
                                     QStringLiteral("QUITAÇÕES:|     3,03")}));
}

void TestRelatorioCaixa::chequeWithdrawalIsNotCash()
{
    loja.receber({{"vlliq", 100.0}});
    // Two 30.00 withdrawals on the same day, one in cash and one by cheque.
    for (const char *cheque : {"N", "S"})
        fx->insert(QStringLiteral("cadsangria"), {{"DtSangria", QDate::currentDate()}, {"codfilial", 1}, {"Valor", 30.0},
                                                  {"cheque", cheque}, {"CodFuncCaixa", LojaCaixa::FuncCaixa1}});
    SomasCaixa s;
    const PageReport p = relatorio(&s);
    // Only the cash withdrawal counts against cash: 100,00 - 30,00 = 70,00, while the total
    // withdrawal line shows both, 60,00.
    QCOMPARE(s.sangriaDinheiro, Money::fromCents(3000));
    QString dinheiro, sangria;
    for (const PageReport::Text &t : p.texts()) {
        if (t.source.startsWith(QLatin1String("* (Dinheiro=")))
            dinheiro = t.text;
        if (t.source == QLatin1String("(-)TOTAL SANGRIA......:"))
            sangria = textoNaLinha(p, t.page, t.row);
    }
    QCOMPARE(dinheiro, QStringLiteral("* (Dinheiro= 100,00 + Abastecimento= 0,00) - Sangria= 30,00 : 70,00"));
    QVERIFY(sangria.contains(QStringLiteral("60,00")));
}

void TestRelatorioCaixa::headingRepeatsPastLine88_data()
{
    QTest::addColumn<int>("recebimentos");
    // 78 receipts put "RESUMO" on line 86: "MOVIMENTO DO DIA" and its three lines beside it would
    // reach line 89.
    QTest::newRow("78") << 78;
    // 100 receipts go on to a second page under the repeated heading.
    QTest::newRow("100") << 100;
}

void TestRelatorioCaixa::headingRepeatsPastLine88()
{
    QFETCH(int, recebimentos);
    // Orders numbered from 1000, so each listed number starts with "10".
    for (int i = 0; i < recebimentos; ++i)
        loja.receber({{"numped", 1000 + i}});
    const PageReport p = relatorio();
    // The two page counts must agree, so the heading and the rows are placed the same way in both
    // layouts.
    QVERIFY(p.pageCount() >= 2);
    // Laid out as it prints, page by page, it keeps the same pages.
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) { return relatorio(nullptr, d); }).pageCount(),
             p.pageCount());
    // Page 2's first line holds the repeated heading.
    QVERIFY2(textoNaLinha(p, 2, 1).contains(QStringLiteral("CONFER")), qPrintable(textoNaLinha(p, 2, 1)));
    const QString tracejado = Cupom::LinhaTracejada();
    int pedidos = 0, paginaResumo = 0, linhaResumo = 0;
    QHash<QString, std::pair<int, int>> movimento;
    for (const PageReport::Text &t : p.texts()) {
        QVERIFY2(t.row >= 1 && t.row <= 88, qPrintable(QStringLiteral("%1 on line %2").arg(t.text).arg(t.row)));
        if (t.style.pitch == 17 && t.anchor == 1 && t.text.startsWith(QLatin1String("10")))
            ++pedidos;
        // Below a continuation page's repeated heading, the rows start on line 7.
        if (t.page > 1 && t.row == 6 && t.style.pitch == 17 && t.source != tracejado)
            QFAIL(qPrintable(QStringLiteral("\"%1\" printed over the dashed line of page %2").arg(t.text).arg(t.page)));
        if (t.source == QLatin1String("RESUMO"))
            paginaResumo = t.page, linhaResumo = t.row;
        // Bold texts at anchor 46 make up the movement column, keyed by label.
        if (t.anchor == 46 && t.style.bold)
            movimento.insert(t.source, {t.page, t.row});
    }
    QCOMPARE(pedidos, recebimentos);
    if (recebimentos == 100)
        QVERIFY(textoNaLinha(p, 2, 5).startsWith(QStringLiteral("PEDIDO|CLIENTE")));
    // The day's movement stands beside the summary, on its page.
    QCOMPARE(movimento.value(QStringLiteral("MOVIMENTO DO DIA:")), std::make_pair(paginaResumo, linhaResumo));
    // ACERTOS sits three lines below MOVIMENTO DO DIA, on the same page as RESUMO.
    QCOMPARE(movimento.value(QStringLiteral("ACERTOS....:")), std::make_pair(paginaResumo, linhaResumo + 3));
}

// A supplier without a trade name and an employee without a nickname are named by their company
// or full name under "PAGAMENTOS DO DIA".
void TestRelatorioCaixa::paymentsNameTheCompanyWithoutTradeName()
{
    loja.receber({{"vlliq", 100.0}});
    // Supplier 90 and employee 40 get only a company or full name.
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 90}, {"fornecedor", "AGUAS DO RIO LTDA"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 40}, {"nome", "ZELIA PEREIRA"}});
    for (const auto &[coluna, codigo] : {std::pair{"codfornec", 90}, std::pair{"codfunc", 40}})
        fx->insert(QStringLiteral("contaspagar"), {{coluna, codigo},
                                                   {"dtpagamento", QDate::currentDate()},
                                                   {"valor", 10.0},
                                                   {"vlpago", 10.0},
                                                   {"historico", "CONTA"},
                                                   {"CodFilial", 1}});
    // Built directly rather than through relatorio, so contasPagas keeps whatever FiltrosPosicao
    // sets by default.
    FiltrosPosicao f;
    f.filial = 1;
    CabecalhoCaixa c{QStringLiteral("MATRIZ"), QStringLiteral("ANA"), QStringLiteral("TODOS"),
                     QDateTime(QDate(2025, 3, 15), QTime(18, 0))};
    const PageReport p = relatorioCaixa(fx->db(), btnAtualizarClick(fx->db(), f), f, LojaCaixa::Dinheiro, c);
    QStringList destinos;
    bool pagamentos = false;
    // After the payments heading, texts at anchor 1 in pitch 17 are the payees; the HIST... and
    // DESTINO column headings are skipped.
    for (const PageReport::Text &t : p.texts()) {
        if (t.source == QLatin1String("PAGAMENTOS DO DIA (-):"))
            pagamentos = true;
        else if (pagamentos && t.anchor == 1 && t.style.pitch == 17 && !t.source.startsWith(QLatin1String("HIST")) &&
                 t.source != QLatin1String("DESTINO"))
            destinos << t.source;
    }
    // Sorted, since the test does not fix the order in which the two payments are listed.
    destinos.sort();
    QCOMPARE(destinos, QStringList({QStringLiteral("AGUAS DO RIO LTDA"), QStringLiteral("ZELIA PEREIRA")}));
}

void TestRelatorioCaixa::onlySGrantsThePrint()
{
    // Only uppercase "S" passes. Empty, "N" and lowercase "s" are each refused with the same
    // message.
    confereImpressaoCaixa(QStringLiteral("S"));
    for (const QString &direito : {QString(), QStringLiteral("N"), QStringLiteral("s")}) {
        try {
            confereImpressaoCaixa(direito);
            QFAIL(qPrintable(QStringLiteral("not refused: ") + direito));
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QStringLiteral("Usuário sem acesso à Impressão do Caixa"));
        }
    }
}

TALISCAR_TEST(TestRelatorioCaixa)
#include "tst_relatoriocaixa.moc"
