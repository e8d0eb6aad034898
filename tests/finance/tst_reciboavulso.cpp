/*
 * Checks the free-receipt code against one database that initTestCase builds with
 * montaLojaFinanceiro and that every slot then shares. Typed amounts go through leNumero under
 * regraValorRecibo and either become a currency text or raise a Recusa. The PageReport from
 * reciboAvulso is flattened row by row into joined texts and colours and compared with the
 * expected layout. clientesRecibo is probed with empty, prefix, quote and percent search texts, so
 * the payers that payerSearch inserts stay in the shared database for any slot run after it.
 */
#include "Database.h"
#include "Extenso.h"
#include "LojaFinanceiro.h"
#include "ReciboAvulso.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

// The free receipt: the typed value read by the amount rule, the page with its coloured header,
// the box, the body and an empty reference; the payer search.
class TestReciboAvulso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedValues_data();
    void typedValues();
    void receiptPage();
    void payerSearch();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestReciboAvulso::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    montaLojaFinanceiro(*fx);
}

void TestReciboAvulso::typedValues_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    // A comma and a point are both read as the decimal separator, and a single decimal digit is
    // padded to two in the shown text.
    QTest::newRow("1250,5") << "1250,5" << "R$ 1.250,50";
    QTest::newRow("1250.5") << "1250.5" << "R$ 1.250,50";
    QTest::newRow("0,01") << "0,01" << "R$ 0,01";
    // From here on an empty shown text marks a refusal: three decimals, letters, an exponent and
    // zero are all turned down.
    QTest::newRow("12,345") << "12,345" << "";
    QTest::newRow("abc") << "abc" << "";
    QTest::newRow("1e3") << "1e3" << "";
    QTest::newRow("0") << "0" << "";
}

void TestReciboAvulso::typedValues()
{
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    // An empty expected text means the rule must refuse, and the refusal must name the value. A
    // wrong parse fails QCOMPARE, and a refusal that was not expected fails QVERIFY2 with its own
    // message.
    try {
        const Money v = leNumero(texto, regraValorRecibo());
        QCOMPARE(v.toCurrency(), mostrado);
    } catch (const Recusa &r) {
        QVERIFY2(mostrado.isEmpty(), qPrintable(r.mensagem));
        QVERIFY(r.mensagem.contains(QStringLiteral("Valor")));
    }
}

void TestReciboAvulso::receiptPage()
{
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET cnpj = '12.345.678/0001-90', ie = 'ISENTO', telefone = '(11) 5555-0000',"
                                    " fax = '(11) 5555-0001', cidade = 'SÃO PAULO', mensagem = 'OBRIGADO'"));
    Row emitente = emitenteRecibo(fx->db());
    QCOMPARE(emitente.text("mensagem"), QStringLiteral("OBRIGADO"));
    emitente.set(QStringLiteral("mensagem"), QString(90, QLatin1Char('M'))); // wider than the register keeps
    const Money valor = Money::fromCents(125050);
    ReciboAvulso dados{QStringLiteral("JOÃO"), QStringLiteral("RUA A, 10"), QStringLiteral("CENTRO"),
                       QStringLiteral("SANTOS"), QStringLiteral("SP"), valor.toCurrency(), ValorPorExtenso(valor), QString()};
    const PageReport r = reciboAvulso(emitente, dados, QStringLiteral("ANA"), hojeFinanceiro);
    QCOMPARE(r.setup().rows, 33);
    QCOMPARE(r.setup().columns, 80);
    // Texts that share a row are joined with '|', so a row holding two texts shows both, while the
    // colour kept for a row is that of its last text.
    QMap<int, QStringList> linhas;
    QMap<int, QColor> cores;
    for (const PageReport::Text &t : r.texts()) {
        linhas[t.row] << t.text;
        cores[t.row] = t.colour;
    }
    const auto linha = [&](int n) { return linhas.value(n).join(QLatin1Char('|')); };
    QCOMPARE(linha(1), QString(80, QLatin1Char('=')));
    QCOMPARE(linha(2), QStringLiteral("MATRIZ"));
    QCOMPARE(linha(3), QStringLiteral("CNPJ: 12.345.678/0001-90 INSCRIÇÃO ESTADUAL: ISENTO"));
    QCOMPARE(linha(4), QStringLiteral("TELEFONE: (11) 5555-0000  FAX: (11) 5555-0001"));
    // The 90-character message set above shows on the page cut down to 70 characters.
    QCOMPARE(linha(5), QString(70, QLatin1Char('M')));
    QCOMPARE(linha(7), QStringLiteral("R E C I B O "));
    QCOMPARE(linha(8), QString(80, QLatin1Char('-')));
    for (int n : {1, 2, 3, 4, 6, 8})
        QCOMPARE(cores.value(n), QColor(Qt::blue));
    for (int n : {5, 7})
        QCOMPARE(cores.value(n), QColor(Qt::red));
    QCOMPARE(cores.value(10), QColor(Qt::black));
    QCOMPARE(linha(10), QStringLiteral("JOÃO"));
    QCOMPARE(linha(13), QStringLiteral("RUA A, 10 - CENTRO"));
    QCOMPARE(linha(14), QStringLiteral("SANTOS - SP"));
    QCOMPARE(linha(18), QStringLiteral("A IMPORTÂNCIA DE: R$ 1.250,50"));
    QCOMPARE(linha(19), QStringLiteral("(%1)").arg(ValorPorExtenso(valor)));
    QCOMPARE(linha(23), QStringLiteral("REFERENTE A:"));
    QCOMPARE(linha(24), QString()); // an empty reference: the label over an empty line
    QCOMPARE(linha(27), QStringLiteral("SÃO PAULO, 15/03/2025"));
    QCOMPARE(linha(31), QStringLiteral("ANA"));
    // The page draws exactly one box, from row 17 to row 20 across columns 1 to 80, framing the
    // amount and its words on rows 18 and 19.
    QCOMPARE(r.lines().size(), 1);
    const PageReport::Line caixa = r.lines().first();
    QCOMPARE(QList<int>({caixa.rowTop, caixa.columnLeft, caixa.rowBottom, caixa.columnRight}), QList<int>({17, 1, 20, 80}));
    // A PDF is written only when TALISCAR_TELAS names a folder; otherwise the slot leaves no file
    // behind.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty())
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("recibo-avulso.pdf")));
}

void TestReciboAvulso::payerSearch()
{
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA D'AJUDA"}, {"cidade", "SANTOS"}, {"uf", "SP"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 41}, {"cliente", "MARIO 100%"}});
    // An empty search returns no payers rather than all of them. A prefix finds both names, and
    // quotes and percents are matched as literal characters, so a bare '%' finds nothing while
    // 'MARIO 100%' finds its one row.
    QCOMPARE(clientesRecibo(fx->db(), QString()).tamanho(), 0);
    QCOMPARE(clientesRecibo(fx->db(), QStringLiteral("MARI")).tamanho(), 2);
    QCOMPARE(clientesRecibo(fx->db(), QStringLiteral("MARIA D'")).tamanho(), 1);
    QCOMPARE(clientesRecibo(fx->db(), QStringLiteral("%")).tamanho(), 0);
    QCOMPARE(clientesRecibo(fx->db(), QStringLiteral("MARIO 100%")).tamanho(), 1);
    QCOMPARE(clienteRecibo(fx->db(), 40)->text(QStringLiteral("cidade")), QStringLiteral("SANTOS"));
}

TALISCAR_TEST(TestReciboAvulso)
#include "tst_reciboavulso.moc"
