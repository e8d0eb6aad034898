/*
 * Tests the tender exchange's rules in two groups. Pure functions are called directly on fixed
 * values: the discounted total, the commission percent, the receipt's date line, the points limit
 * check and the all-tenders switch. Database functions run against one DbFixture, which is cleared
 * before every slot with its clock pinned to 14/12/2026 09:00: reading and locking titles,
 * releasing commission, the yearly points balance and the points in a plan. The receipt is
 * flattened to text by transcricao and compared with a golden file. It is also written as a PDF
 * when TALISCAR_TELAS is set.
 */
#include "DbFixture.h"
#include "Dourado.h"
#include "PageReport.h"
#include "PontosConciliacao.h"
#include "Recusa.h"
#include "ReciboTroca.h"
#include "ReportOutput.h"
#include "TestMain.h"
#include "TrocaNumerarios.h"

#include <QDir>
#include <QTest>

// The tender exchange's own rules: the total after the discount, the commission percent, the
// receipt; and the points check of the selected-orders conciliation.
class TestTrocaNumerarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void discount_data();
    void discount();
    void commissionPercent();
    void titlesInTheDesksOrder();
    void lockedTitlesAsListed_data();
    void lockedTitlesAsListed();
    void commissionReleasedOnce();
    void receipt();
    void receiptDateLine_data();
    void receiptDateLine();
    void pointsBalanceOfTheYear();
    void pointsCheck_data();
    void pointsCheck();
    void pointsTenderSwitch();

private:
    std::unique_ptr<DbFixture> fx;
};

namespace {

// Flattens a PageReport into comparable text. The first line holds rows, columns and default
// pitch. Each text then gives page, row, an alignment letter, anchor, pitch, B when bold, " plain"
// when plainLetters, and the text. For example, page 1, row 3, left at anchor 10, pitch 12, bold,
// "X" becomes "p1 r3 L10 12B X".
QString transcricao(const PageReport &r)
{
    QStringList l;
    l << QStringLiteral("%1 linhas x %2 colunas, %3 cpi").arg(r.setup().rows).arg(r.setup().columns).arg(r.setup().defaultPitch);
    for (const PageReport::Text &t : r.texts())
        l << QStringLiteral("p%1 r%2 %3%4 %5%6%7 %8")
                 .arg(t.page)
                 .arg(t.row)
                 .arg(t.align == PageReport::Align::Left ? QStringLiteral("L")
                      : t.align == PageReport::Align::Right ? QStringLiteral("R")
                                                             : QStringLiteral("C"))
                 .arg(t.anchor)
                 .arg(t.style.pitch)
                 .arg(t.style.bold ? QStringLiteral("B") : QString())
                 .arg(t.plainLetters ? QStringLiteral(" plain") : QString())
                 .arg(t.text);
    // The trailing newline keeps the last line terminated, as a text file's would be, for the
    // golden comparison.
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

void TestTrocaNumerarios::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestTrocaNumerarios::init()
{
    // Clearing before each slot keeps rows from one test out of the next. The pinned day is what
    // the 365-day window in pointsBalanceOfTheYear counts back from.
    fx->clear();
    fx->pinClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
}

void TestTrocaNumerarios::discount_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("total");   // empty: refused
    QTest::addColumn<QString>("recusa");  // what the refusal says
    // Nothing typed means no discount, so the total stays the titles' 150,00.
    QTest::newRow("none") << "" << "150,00" << "";
    QTest::newRow("10,00") << "10,00" << "140,00" << "";
    // Typed again after 10,00: compared with the titles' 150,00, not with the 140,00 shown.
    QTest::newRow("145,00 after another") << "145,00" << "5,00" << "";
    QTest::newRow("all of it") << "150,00" << "0,00" << "";
    // One cent over the 150,00 of the titles is refused with the exact wording below.
    QTest::newRow("a cent above") << "150,01" << "" << "O valor do desconto supera o valor do título!";
    // Letters, a minus sign and exponent notation are each refused somewhere in the call below.
    // The message must contain DESC. GLOBAL.
    QTest::newRow("letters") << "abc" << "" << "DESC. GLOBAL";
    QTest::newRow("negative") << "-10" << "" << "DESC. GLOBAL";
    QTest::newRow("exponent") << "1e3" << "" << "DESC. GLOBAL";
}

void TestTrocaNumerarios::discount()
{
    QFETCH(QString, digitado);
    QFETCH(QString, total);
    QFETCH(QString, recusa);
    // The titles' sum for every row. Each accepted discount is subtracted from it, for example
    // 10,00 gives 140,00.
    const Money soma = Money::fromCents(15000);
    try {
        const Money t = totalTroca(soma, leNumero(digitado, regraDescontoGlobal()));
        QVERIFY2(recusa.isEmpty(), qPrintable(t.toString()));
        QCOMPARE(t.toString(), total);
    } catch (const Recusa &r) {
        QVERIFY2(!recusa.isEmpty(), qPrintable(r.mensagem));
        // contains rather than equality, so only the key phrase of each refusal is pinned.
        QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    }
}

void TestTrocaNumerarios::commissionPercent()
{
    // 15,00 of 150,00 gives 10, returned as the Money 10,00.
    QCOMPARE(percentualComissaoTroca(Money::fromCents(1500), Money::fromCents(15000)), Money::fromCents(1000));
    // Four places, ties to even: 10 of 30 is 33,3333.
    QCOMPARE(percentualComissaoTroca(Money::fromCents(1000), Money::fromCents(3000)), Money::fromRaw(333333));
    // A zero base yields zero Money rather than a division by zero.
    QCOMPARE(percentualComissaoTroca(Money::fromCents(1000), Money()), Money());
}

void TestTrocaNumerarios::titlesInTheDesksOrder()
{
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 7}, {"cliente", "ANA"}});
    const qint64 a = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 30}, {"parcela", "1"}, {"vlliq", 100.0}, {"VlComissao", 5.0}, {"dtfaturamento", QDate(2026, 12, 1)}, {"codfilial", 1}});
    const qint64 b = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 20}, {"parcela", "2"}, {"vlliq", 50.004}, {"VlComissao", 2.5}, {"dtfaturamento", QDate(2026, 12, 1)}, {"codfilial", 1}});
    const qint64 semFatura = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 40}, {"parcela", "1"}, {"vlliq", 9.0}, {"codfilial", 1}});
    const qint64 c = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 30}, {"parcela", "2"}, {"vlliq", 1.0}, {"dtfaturamento", QDate(2026, 12, 1)}, {"codfilial", 1}});
    // Asks for b, a title with no dtfaturamento, a, c and the unknown key 999. The last two steps
    // show that semFatura and 999 drop out.
    const TitulosTroca t = leTitulosTroca(fx->db(), {b, semFatura, a, c, 999});
    QList<qint64> chaves;
    for (const Row &r : t.titulos)
        chaves << r.integer(QStringLiteral("codrec"));
    QCOMPARE(chaves, (QList<qint64>{b, a, c}));
    // 100 + 50,004 + 1 is 151,004, shown as 151,00. The commission is 5 + 2,5, since c has none.
    QCOMPARE(t.soma.toString(), QStringLiteral("151,00"));
    QCOMPARE(t.comissao.toString(), QStringLiteral("7,50"));
    QCOMPARE(t.titulos.first().text(QStringLiteral("cliente")), QStringLiteral("ANA"));
    // Two titles belong to order 30, yet it appears once. The list is 20 then 30.
    QCOMPARE(pedidosDosTitulos(t.titulos), (QList<qint64>{20, 30}));
}

void TestTrocaNumerarios::lockedTitlesAsListed_data()
{
    QTest::addColumn<QString>("mudanca"); // what another station did to the second title
    QTest::addColumn<bool>("aceito");
    QTest::newRow("open, untouched") << "" << true;
    QTest::newRow("settled meanwhile") << "UPDATE contasreceber SET dtquitacao = CURRENT_DATE WHERE codrec = ?"
                                       << false;
    QTest::newRow("deleted meanwhile") << "DELETE FROM contasreceber WHERE codrec = ?" << false;
    // Settled titles the desk listed ("MOSTRAR QUITADOS") are never exchanged.
    QTest::newRow("both settled")
        << "UPDATE contasreceber SET dtquitacao = CURRENT_DATE WHERE codrec <> 0 OR codrec = ?" << false;
}

void TestTrocaNumerarios::lockedTitlesAsListed()
{
    QFETCH(QString, mudanca);
    QFETCH(bool, aceito);
    const qint64 a = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 30}, {"parcela", "1"}, {"vlliq", 100.0}, {"VlComissao", 5.0}, {"dtfaturamento", QDate(2026, 12, 1)}, {"NumPedOrig", 29}, {"codfilial", 1}});
    const qint64 b = fx->insert(QStringLiteral("contasreceber"), {{"codcli", 7}, {"numped", 20}, {"parcela", "2"}, {"vlliq", 50.0}, {"VlComissao", 2.5}, {"dtfaturamento", QDate(2026, 12, 2)}, {"NumPedOrig", 19}, {"codfilial", 1}});
    if (!mudanca.isEmpty())
        fx->db().execute(mudanca, {b});
    // travaTitulosTroca is called inside an open transaction.
    Transaction t(fx->db());
    try {
        const TitulosTravados tt = travaTitulosTroca(fx->db(), {b, a});
        QVERIFY(aceito);
        QCOMPARE(tt.soma.toString(), QStringLiteral("150,00"));
        QCOMPARE(tt.comissao.toString(), QStringLiteral("7,50"));
        // ultimo comes back as b, with NumPedOrig 19, although b is passed first.
        QCOMPARE(tt.ultimo.integer(QStringLiteral("codrec")), b);
        QCOMPARE(tt.ultimo.integer(QStringLiteral("NumPedOrig")), 19);
    } catch (const Recusa &r) {
        QVERIFY2(!aceito, qPrintable(r.mensagem));
        // Settled, deleted or both: each change gives the same tituloTrocaAlterado message.
        QCOMPARE(r.mensagem, tituloTrocaAlterado());
    }
}

void TestTrocaNumerarios::commissionReleasedOnce()
{
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "PROMISSORIA"}, {"tipo", "PR"}});
    const qint64 soPromissoria = fx->insert(QStringLiteral("pedido"), {{"codcli", 7}});
    const qint64 outro = fx->insert(QStringLiteral("pedido"), {{"codcli", 7}});
    const qint64 jaPago = fx->insert(QStringLiteral("pedido"), {{"codcli", 7}, {"DtPagComissInicialVendedor", QDate(2026, 12, 1)}});
    for (qint64 n : {soPromissoria, outro, jaPago})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codcli", 7}});
    fx->insert(QStringLiteral("contasreceber"), {{"numped", soPromissoria}, {"parcela", "1"}, {"moeda", 3}, {"codfilial", 1}});
    fx->insert(QStringLiteral("contasreceber"), {{"numped", outro}, {"parcela", "1"}, {"moeda", 3}, {"codfilial", 1}});
    fx->insert(QStringLiteral("contasreceber"), {{"numped", outro}, {"parcela", "2"}, {"moeda", 1}, {"codfilial", 1}});
    fx->insert(QStringLiteral("contasreceber"), {{"numped", jaPago}, {"parcela", "1"}, {"moeda", 1}, {"codfilial", 1}});
    // soPromissoria's only title is in tender 3 (tipo PR), and that order is not released.
    QVERIFY(!liberaComissaoTroca(fx->db(), soPromissoria));
    // outro also has a title in tender 1 (tipo D). The first call releases it and the second
    // returns false.
    QVERIFY(liberaComissaoTroca(fx->db(), outro));
    QVERIFY(!liberaComissaoTroca(fx->db(), outro));
    // jaPago already has DtPagComissInicialVendedor, so nothing is released.
    QVERIFY(!liberaComissaoTroca(fx->db(), jaPago));
    // Only outro's order and its one item end with situacao C.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("situacao = 'C' AND DtPrevComissao = CURRENT_DATE")), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C' AND numped = ?"), {outro}), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("situacao = 'C'")), 1);
}

void TestTrocaNumerarios::receipt()
{
    ReciboTroca r;
    r.impressoEm = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5));
    r.usuario = QStringLiteral("ANA");
    r.faturamento = QDate(2026, 11, 3);
    r.vencimento = QDate(2026, 12, 3);
    r.quitacao = QDate(2026, 12, 14);
    r.fantasia = QStringLiteral("AUTO PEÇAS SÃO JOÃO");
    r.endereco = QStringLiteral("RUA DAS FLORES");
    r.numero = QStringLiteral("120");
    r.cidade = QStringLiteral("GOIÂNIA");
    r.uf = QStringLiteral("GO");
    r.bairro = QStringLiteral("CENTRO");
    r.telefone = QStringLiteral("(62) 3333-4444");
    // Accented letters and an apostrophe in the names reach the transcription as given.
    r.cliente = QStringLiteral("JOSÉ D'ÁVILA");
    r.valor = Money::fromCents(14000);
    r.pedidos = {20, 30};
    const PageReport p = ImprimeRecibo(r);
    QCOMPARE(p.pageCount(), 1);
    const QString texto = transcricao(p);
    // The transcription must match tests/receivables/golden/recibo_troca.txt.
    QCOMPARE(texto, textoDourado(QStringLiteral("tests/receivables/golden/recibo_troca.txt"), texto));
    // The PDF is only written when the variable names a folder. It plays no part in the assertion.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(p, QDir(pasta).filePath(QStringLiteral("recibo-troca.pdf")));
}

void TestTrocaNumerarios::receiptDateLine_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("linha");
    // The day keeps a leading zero (07). The weekday and month are printed without accents, while
    // the city keeps its own.
    QTest::newRow("a Saturday, day of one digit") << QDate(2026, 3, 7) << "GOIÂNIA,  SABADO , 07 DE MARCO DE 2026.";
    QTest::newRow("a Monday") << QDate(2026, 12, 14) << "GOIÂNIA,  SEGUNDA-FEIRA , 14 DE DEZEMBRO DE 2026.";
}

void TestTrocaNumerarios::receiptDateLine()
{
    QFETCH(QDate, dia);
    QFETCH(QString, linha);
    QCOMPARE(dataDoRecibo(QStringLiteral("GOIÂNIA"), dia), linha);
}

void TestTrocaNumerarios::pointsBalanceOfTheYear()
{
    // 14/12/2026 pinned: 365 days back is 14/12/2025, counted; the day before is not.
    fx->insert(QStringLiteral("pedido"), {{"codcli", 5}, {"dtpedido", QDate(2025, 12, 14)}, {"pontos", 40.0}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 5}, {"dtpedido", QDate(2026, 6, 1)}, {"pontos", 0.1}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 5}, {"dtpedido", QDate(2025, 12, 13)}, {"pontos", 1000.0}});
    fx->insert(QStringLiteral("pedido"), {{"codcli", 6}, {"dtpedido", QDate(2026, 6, 1)}, {"pontos", 1000.0}});
    fx->insert(QStringLiteral("aprcred"), {{"CodCli", 5}, {"Data", QDate(2026, 1, 10)}, {"Pontos", 10.2}});
    fx->insert(QStringLiteral("aprcred"), {{"CodCli", 5}, {"Data", QDate(2025, 1, 10)}, {"Pontos", 500.0}});
    // 40 (on the window's first day) + 0,1 − 10,2 from aprcred gives 29,90. The 1000 from the day
    // before, the aprcred of 2025-01-10 and client 6's points are not counted.
    QCOMPARE(saldoPontos365(fx->db(), 5).toString(), QStringLiteral("29,90"));
    // A client with no rows gets zero Money.
    QCOMPARE(saldoPontos365(fx->db(), 9), Money());

    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "PONTOS"}, {"tipo", "PO"}});
    fx->insert(QStringLiteral("cadformapag"), {{"numped", 30}, {"tipo", 1}, {"codmoeda", 2}, {"valor", 10.1}});
    fx->insert(QStringLiteral("cadformapag"), {{"numped", 30}, {"tipo", 1}, {"codmoeda", 2}, {"valor", 0.2}});
    fx->insert(QStringLiteral("cadformapag"), {{"numped", 30}, {"tipo", 1}, {"codmoeda", 1}, {"valor", 50.0}});
    fx->insert(QStringLiteral("cadformapag"), {{"numped", 30}, {"tipo", 2}, {"codmoeda", 2}, {"valor", 50.0}});
    fx->insert(QStringLiteral("cadformapag"), {{"numped", 31}, {"tipo", 1}, {"codmoeda", 2}, {"valor", 50.0}});
    // Only order 30's tipo 1 rows in codmoeda 2 (PONTOS) count: 10,1 + 0,2 = 10,30. The cash row,
    // the tipo 2 row and order 31 are left out.
    QCOMPARE(pontosNoPlano(fx->db(), 30).toString(), QStringLiteral("10,30"));
}

void TestTrocaNumerarios::pointsCheck_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("noPlano");  // cents
    QTest::addColumn<int>("saldo");    // cents
    QTest::addColumn<int>("valor");    // cents
    QTest::addColumn<QString>("recusa");
    const QString limite = QStringLiteral("O percentual autorizado está ultraprassado");
    const QString semSaldo = QStringLiteral("Não posso permitir essa operação por não haver saldo suficiente no CRM\n\n"
                                            "Saldo de pontos: 20,00\nPontos pedidos: 20,01");
    // A plan of 100,00 with a limit of 30 %.
    QTest::newRow("points at the limit") << "PO" << 0 << 100000 << 3000 << "";
    // 30 % of the 100,00 plan is 30,00. Asking 30,01 in points is refused.
    QTest::newRow("a cent above the limit") << "PO" << 0 << 100000 << 3001 << limite;
    // Cash is not held to the limit, even at 70,00 after 30,00 in points.
    QTest::newRow("cash after points of 30,00") << "D" << 3000 << 100000 << 7000 << "";
    // 30,00 already in the plan plus one cent in points exceeds the limit.
    QTest::newRow("more points after 30,00") << "PO" << 3000 << 100000 << 1 << limite;
    QTest::newRow("points within the balance") << "PO" << 1000 << 2000 << 1000 << "";
    // 10,00 in the plan plus 10,01 asked is 20,01, above the balance of 20,00. The message prints
    // both numbers.
    QTest::newRow("points above the balance") << "PO" << 1000 << 2000 << 1001 << semSaldo;
    // Cash is not checked against an empty balance.
    QTest::newRow("cash with no balance") << "D" << 0 << 0 << 10000 << "";
}

void TestTrocaNumerarios::pointsCheck()
{
    QFETCH(QString, tipo);
    QFETCH(int, noPlano);
    QFETCH(int, saldo);
    QFETCH(int, valor);
    QFETCH(QString, recusa);
    // The first field is the 30 % limit as Money 30,00, followed by the points already in the plan
    // and the balance.
    const PontosPlano p{Money::fromCents(3000), Money::fromCents(noPlano), Money::fromCents(saldo)};
    try {
        // The plan total is 100,00 for every row. valor is what the current line asks in tipo.
        VerificaPontosCRM(p, tipo, Money::fromCents(10000), Money::fromCents(valor));
        QVERIFY(recusa.isEmpty());
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, recusa);
    }
}

void TestTrocaNumerarios::pointsTenderSwitch()
{
    Row empresa;
    empresa.set(QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"));
    // True when the company's cnpj appears in the semicolon-separated list. False when it is
    // absent or the list is empty.
    QVERIFY(conciliacaoTodasMoedas(empresa, QStringLiteral("99.999.999/0001-99; 11.222.333/0001-81")));
    QVERIFY(!conciliacaoTodasMoedas(empresa, QStringLiteral("99.999.999/0001-99")));
    QVERIFY(!conciliacaoTodasMoedas(empresa, QString()));
    Row semCnpj;
    // A company with no cnpj is not matched by a list holding only empty entries.
    QVERIFY(!conciliacaoTodasMoedas(semCnpj, QStringLiteral(";")));
}

TALISCAR_TEST(TestTrocaNumerarios)
#include "tst_trocanumerarios.moc"
