/*
 * Tests the till-closing report for one day and branch: the totals from resumoEncerramento, the
 * movement list from movimentosDoDia, the page layout from relatorioEncerramento checked against
 * golden text files, and the TfrmEncerramento window printing through a captured viewer.
 * initTestCase builds one DbFixture and makes it the shared database. init runs before every test,
 * refilling the store through loja.preenche and adding currencies 6 to 10. Each movement goes
 * through movimento, which fixes the day, branch 1 and the user, so a test only picks the type,
 * currency, value and extra columns. linhas flattens a report into plain strings so whole pages
 * can be compared as text.
 */
#include "Dourado.h"
#include "Encerramento.h"
#include "LojaCaixa.h"
#include "PageReport.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UEncerramento.h"
#include "Visualizacao.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// The till-closing report of one day.
class TestEncerramento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyDay();
    void everyKind();
    void windowPrintsTheChosenDay();

private:
    // Inserts one cadmovimento row dated dia for branch 1, user 21 "ANA". extra is merged in
    // through LojaCaixa::com, and the tests use it to replace base columns: CodFilial 2 or
    // DtOperacao one day earlier put a row outside the day being closed.
    void movimento(const QString &tipo, int moeda, double valor, const QVariantMap &extra = {});
    // Gives one line per placed text as "p<page> r<row> c<anchor> <text>", for example "p1 r1 c96
    // Página 1 de 1". A layout change therefore shows up as a changed string.
    static QStringList linhas(const PageReport &r);
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
    // The day every test posts to and closes.
    const QDate dia{2026, 12, 1};
    // Header passed to every report. Its timestamp is the morning after dia, so the printed date
    // line must come from dia and not from this value.
    CabecalhoEncerramento cabecalho{1, QStringLiteral("11.111.111/0001-11"), QStringLiteral("ANA"),
                                    QDateTime(QDate(2026, 12, 2), QTime(8, 0, 0))};
};

void TestEncerramento::initTestCase()
{
    // Created once for the whole class. loja and the global database both point into it, so they
    // must not outlive fx.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    // TfrmEncerramento is built with no database argument, so windowPrintsTheChosenDay reaches
    // this fixture only through this call.
    setBancoDados(&fx->db());
}

void TestEncerramento::init()
{
    loja.preenche();
    // Registers currencies 6 to 10 with kinds CN, PR, DS, CD and PO. everyKind needs them to post
    // CARNE, PROMISSORIA, DUPLICATA, DEBITO and PONTOS payments.
    for (const auto &[cod, nome, tipo] : {std::tuple{6, "CARNE", "CN"}, std::tuple{7, "PROMISSORIA", "PR"},
                                          std::tuple{8, "DUPLICATA", "DS"}, std::tuple{9, "DEBITO", "CD"},
                                          std::tuple{10, "PONTOS", "PO"}})
        fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", cod}, {"moeda", nome}, {"tipo", tipo}});
}

void TestEncerramento::movimento(const QString &tipo, int moeda, double valor, const QVariantMap &extra)
{
    fx->insert(QStringLiteral("cadmovimento"), LojaCaixa::com({{"Tipo", tipo},
                                                               {"CodMoeda", moeda},
                                                               {"VlLiquido", valor},
                                                               {"DtOperacao", dia},
                                                               {"CodFilial", 1},
                                                               {"CodUsur", 21},
                                                               {"Usuario", "ANA"}},
                                                              extra));
}

QStringList TestEncerramento::linhas(const PageReport &r)
{
    QStringList l;
    for (const PageReport::Text &t : r.texts())
        l << QStringLiteral("p%1 r%2 c%3 %4").arg(t.page).arg(t.row).arg(t.anchor).arg(t.text);
    return l;
}

void TestEncerramento::emptyDay()
{
    // With no movements, every total is Money() rather than a missing value.
    const ResumoEncerramento r = resumoEncerramento(fx->db(), dia, 1);
    QCOMPARE(r.totalEntradas(), Money());
    QCOMPARE(r.totalRecebido(), Money());
    // With false (synthetic), the empty day still lays out exactly one 66-row page.
    const PageReport p = relatorioEncerramento(fx->db(), dia, cabecalho, false);
    QCOMPARE(p.pageCount(), 1);
    QCOMPARE(p.setup().rows, 66);
    const QString texto = linhas(p).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/cashier/golden/encerramento_vazio.txt"), texto));
    // The page counter sits on row 1, anchored at column 96.
    QVERIFY(texto.contains(QStringLiteral("p1 r1 c96 Página 1 de 1")));
    // With true (analytic), even an empty day takes two pages, because the summary gets a page of
    // its own.
    QCOMPARE(relatorioEncerramento(fx->db(), dia, cabecalho, true).pageCount(), 2);
}

void TestEncerramento::everyKind()
{
    // Order 501 pays in cash and Visa. Order 502 spreads over cheque and currencies 6 to 10.
    movimento(QStringLiteral("F"), LojaCaixa::Dinheiro, 100.10, {{"CodCli", LojaCaixa::Maria}, {"numped", 501}});
    movimento(QStringLiteral("F"), LojaCaixa::Visa, 200.20, {{"CodCli", LojaCaixa::Maria}, {"numped", 501}});
    movimento(QStringLiteral("F"), LojaCaixa::Cheque, 30.03, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}});
    movimento(QStringLiteral("F"), 6, 40.04, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}});
    movimento(QStringLiteral("F"), 7, 50.05, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}});
    movimento(QStringLiteral("F"), 8, 60.06, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}});
    movimento(QStringLiteral("F"), 9, 7.00, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}});   // unnamed kind
    movimento(QStringLiteral("F"), 10, 900.00, {{"CodCli", LojaCaixa::Jose}, {"numped", 502}}); // points: left out
    movimento(QStringLiteral("R"), LojaCaixa::Dinheiro, 11.11, {{"CodCli", LojaCaixa::Maria}, {"numped", 400}});
    movimento(QStringLiteral("R"), LojaCaixa::Cheque, 22.22, {{"CodCli", LojaCaixa::Maria}, {"numped", 400}});
    movimento(QStringLiteral("S"), 1, 5.00, {{"CodSangria", 1}});
    movimento(QStringLiteral("S"), 1, 0.10, {{"CodSangria", 2}});
    movimento(QStringLiteral("A"), 1, 70.00, {{"CodAbastecimento", 1}});
    movimento(QStringLiteral("D"), LojaCaixa::Dinheiro, 12.34, {{"Codfunc", LojaCaixa::Carlos}, {"numped", 9}});
    // These two rows (other branch, previous day) are 1000,00 each, so any leak into the totals
    // below would be obvious.
    movimento(QStringLiteral("F"), LojaCaixa::Dinheiro, 1000, {{"CodCli", LojaCaixa::Maria}, {"CodFilial", 2}});
    movimento(QStringLiteral("F"), LojaCaixa::Dinheiro, 1000, {{"CodCli", LojaCaixa::Maria}, {"DtOperacao", dia.addDays(-1)}});
    movimento(QStringLiteral("F"), LojaCaixa::Dinheiro, 3.00, {{"CodCli", LojaCaixa::Maria}, {"numped", 503}, {"CodFilial", 0}});

    const Tabela lista = movimentosDoDia(fx->db(), dia, 1);
    QCOMPARE(fx->count(QStringLiteral("cadmovimento"), QStringLiteral("CodFilial = 0")), 0);
    const ResumoEncerramento r = resumoEncerramento(fx->db(), dia, 1);
    // The cash bucket sums 501's 100,10 and 503's 3,00. The points currency adds nothing, even
    // with 900,00 posted.
    QCOMPARE(r.faturado.value(QStringLiteral("D")), Money::fromCents(10310));
    QCOMPARE(r.faturado.value(QStringLiteral("CC")), Money::fromCents(20020));
    QCOMPARE(r.faturado.value(QStringLiteral("PO")), Money());
    // Withdrawals 5,00 + 0,10 = 510 cents. The payment to staff (type D) is 12,34.
    QCOMPARE(r.sangria, Money::fromCents(510));
    QCOMPARE(r.abastecimento, Money::fromCents(7000));
    QCOMPARE(r.pagamentos, Money::fromCents(1234));
    // 103,10 + 200,20 + 30,03 + 40,04 + 50,05 + 60,06 + 7,00 (debit card) + 70,00 supplies.
    QCOMPARE(r.totalEntradas(), Money::fromCents(56048));
    // Cash on hand is cash invoiced (10310) plus cash received (1111) plus supplies (7000).
    // Withdrawals are not subtracted here.
    QCOMPARE(r.totalDinheiro(), Money::fromCents(10310 + 1111 + 7000));
    // Outflows are withdrawals plus payments: 510 + 1234 = 1744.
    QCOMPARE(r.totalSaidas(), Money::fromCents(1744));
    // Receipts of type R are 11,11 + 22,22 = 3333 cents and stay out of totalEntradas.
    QCOMPARE(r.totalRecebido(), Money::fromCents(3333));

    QStringList tipos;
    for (int i = 0; i < lista.tamanho(); ++i)
        tipos << lista.valor(i, QStringLiteral("Tipo")).toString() + lista.valor(i, QStringLiteral("NumPed")).toString();
    // Withdrawals and supplies have nobody on the other side and are not listed.
    QCOMPARE(tipos.join(QLatin1Char(' ')), QStringLiteral("D9 F501 F502 F503 R400"));

    const PageReport analitico = relatorioEncerramento(fx->db(), dia, cabecalho, true);
    const PageReport sintetico = relatorioEncerramento(fx->db(), dia, cabecalho, false);
    // Laid out as it prints, page by page, from one reading, it keeps the same pages.
    const LeituraEncerramento lido = leEncerramento(fx->db(), dia, 1, true);
    // The report is laid out again from one reading (lido) into a counting destination. The page
    // count must equal the one-shot analytic report's.
    QCOMPARE(PageReport::countPages([&](PageReport::Destination *d) {
                 return relatorioEncerramento(lido, cabecalho, d);
             }).pageCount(),
             analitico.pageCount());
    // Analytic then synthetic, separated by "--", are checked against one golden file.
    const QString texto = linhas(analitico).join(QLatin1Char('\n')) + QStringLiteral("\n--\n") +
                          linhas(sintetico).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/cashier/golden/encerramento_dia.txt"), texto));
}

void TestEncerramento::windowPrintsTheChosenDay()
{
    movimento(QStringLiteral("F"), LojaCaixa::Dinheiro, 100.10, {{"CodCli", LojaCaixa::Maria}, {"numped", 501}});
    // Run before the window is created. It prepares the cashier state the window is opened with.
    LojaCaixa::entraNoCaixa();
    QList<PageReport> impressos;
    // Reports are captured instead of shown. The scope guard restores the default viewer even if a
    // check below fails early.
    setVisualizadorRelatorio([&](const PageReport &r) { impressos << r; });
    const auto repoe = qScopeGuard([] { setVisualizadorRelatorio({}); });
    TfrmEncerramento w;
    w.show();
    // Picking dia in the calendar must make both buttons print that day rather than the current
    // one.
    w.MonthCalendar1->setSelectedDate(dia);
    // Each button produces one captured report. The first is the analytic one and the second the
    // synthetic one, in click order.
    w.btnImprimir->click();
    w.AdvGlowButton1->click();
    QCOMPARE(impressos.size(), 2);
    const QString analitico = linhas(impressos.at(0)).join(QLatin1Char('\n'));
    const QString sintetico = linhas(impressos.at(1)).join(QLatin1Char('\n'));
    // The analytic one lists the invoice, the summary on a page of its own; the synthetic one the summary.
    QCOMPARE(impressos.at(0).pageCount(), 2);
    QVERIFY2(analitico.contains(QStringLiteral("FATURAMENTO PEDIDO: 501")), qPrintable(analitico));
    // The date is printed dd/MM/yyyy on row 3, column 48 of the first page.
    QVERIFY(analitico.contains(QStringLiteral("p1 r3 c48 DATA :01/12/2026")));
    QCOMPARE(impressos.at(1).pageCount(), 1);
    QVERIFY(!sintetico.contains(QStringLiteral("FATURAMENTO PEDIDO")));
    QVERIFY2(sintetico.contains(QStringLiteral("( + ) DINHEIRO..........:")), qPrintable(sintetico));
    // The branch number is printed zero-padded to three digits on row 2.
    QVERIFY2(sintetico.contains(QStringLiteral("p1 r2 c48 FILIAL: 001")), qPrintable(sintetico));
}

TALISCAR_TEST(TestEncerramento)
#include "tst_encerramento.moc"
