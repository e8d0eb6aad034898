/*
 * Checks the printed service order by building an order in the fixture database, reading it back
 * with leImpressaoOS, laying it out with impressaoOS and inspecting the PageReport's recorded
 * texts by page, row and anchor. init clears the fixture and reseeds the company, parameters,
 * customer, employee, supplier and two products before each data row. ordem then adds one order
 * and its lines on top of that seed, so it depends on init having run. copiesTyped covers how the
 * typed copy count is read. layouts compares page counts and required "page:row:text" entries,
 * then checks every recorded text against the placement rules for closing blocks, copy labels and
 * items.
 */
#include "DbFixture.h"
#include "ImpressaoOS.h"
#include "Recusa.h"
#include "ReportOutput.h"
#include "TestMain.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

// The service order's page printout, read from what the report records.
class TestImpressaoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void copiesTyped_data();
    void copiesTyped();
    void layouts_data();
    void layouts();

private:
    qint64 ordem(int itens, int servicos, bool garantia, const QString &descricao);
    // Created once in initTestCase and reused by every slot after it; init clears it rather than
    // recreating it.
    std::unique_ptr<DbFixture> fx;
};

void TestImpressaoOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestImpressaoOS::init()
{
    // Clearing first keeps each data row independent of the previous one; the inserts below are
    // all the master data the printout can read.
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "AUTO CENTER"}, {"cnpj", "11.222.333/0001-81"},
                                              {"mensagem", "O MELHOR SERVIÇO"}});
    // Chassis use starts off here; layouts overwrites it for each data row to cover the chassis
    // field.
    fx->insert(QStringLiteral("paramgerais"), {{"UsaChassi", "N"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 12}, {"nome", "CARLOS"}});
    fx->insert(QStringLiteral("cadfornec"), {{"codfornec", 3}, {"fantasia", "MONTADORA SA"}});
    // Product 10 is resale and stands for the goods lines; product 11, below, is not and stands
    // for the services, so the layouts expect item codes 00010 and 00011.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}, {"und", "JG"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 11}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"und", "SV"}});
}

// Creates an open order for customer 40 with servicos service lines followed by itens goods lines
// and returns its number. The first service line names technician 99, which init never inserts, so
// it stands for a deleted technician; any further service lines name employee 12.
qint64 TestImpressaoOS::ordem(int itens, int servicos, bool garantia, const QString &descricao)
{
    // The description lives on the shared product row, so the one update applies to every goods
    // line of this order.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET descricao = ? WHERE codprod = 10"), {descricao});
    const qint64 n = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", "A"}, {"tipoos", "S"}, {"placa", "ABC1234"},
                                                          {"numchassi", "9BW123"}, {"osgarantia", garantia ? "S" : "N"},
                                                          {"codfornecgarantia", 3}, {"dtprevisao", QDate(2026, 12, 12)}});
    for (int i = 0; i < servicos; ++i)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 11}, {"qt", 1}, {"punit", 50}, {"ptabela", 50},
                                                   {"vlliq", 50}, {"codfunc", i == 0 ? 99 : 12}});
    // Each goods line charges 9 against a table price of 10 with a discount of 1.
    for (int i = 0; i < itens; ++i)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 9}, {"ptabela", 10},
                                                   {"vlliq", 9}, {"vldesc", 1}});
    return n;
}

// Rows where a count comes back carry that count; "3" and "01" come back with no count at all
// rather than being refused, while empty and non-digit text are refused.
void TestImpressaoOS::copiesTyped_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("vias"); // 0 prints nothing, -1 refused
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("two") << "2" << 2;
    QTest::newRow("three") << "3" << 0;
    QTest::newRow("leading zero") << "01" << 0;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letter") << "x" << -1;
}

void TestImpressaoOS::copiesTyped()
{
    QFETCH(QString, texto);
    QFETCH(int, vias);
    // value_or(0) maps an empty result to 0, so a returned count and "nothing" are compared the
    // same way; a thrown Recusa passes only for rows marked -1 and only with the exact message.
    try {
        QCOMPARE(viasDaImpressao(texto).value_or(0), vias);
    } catch (const Recusa &r) {
        QCOMPARE(vias, -1);
        QCOMPARE(r.mensagem, QStringLiteral("Permitido somente números!"));
    }
}

// Each row gives goods and service counts, the warranty and chassis flags, the copies, the
// expected page count and entries that must appear at exact page and row positions; the 96-dash
// string is the separator line several rows look for.
void TestImpressaoOS::layouts_data()
{
    QTest::addColumn<int>("produtos");
    QTest::addColumn<int>("servicos");
    QTest::addColumn<bool>("garantia");
    QTest::addColumn<bool>("chassi");
    QTest::addColumn<int>("vias");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QStringList>("esperado"); // "page:row:text" that must be recorded
    // No items: the closing at once, the label and the double line; with two copies the
    // company copy in the bottom half.
    QTest::newRow("no items") << 0 << 0 << false << false << 1 << 1
                              << QStringList{"1:19:" + QString(96, '-'), "1:39:FORMA DE PAGAMENTO....:", "1:42:VL. TOTAL....:",
                                             "1:44:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<"};
    QTest::newRow("no items, two copies") << 0 << 0 << false << false << 2 << 1
                                          << QStringList{"1:44:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<",
                                                         "1:46:AUTO CENTER", "1:89:2ª VIA EMPRESA"};
    // A service with a deleted technician is one line; 16 goods fill rows 22 to 36 and one more.
    QTest::newRow("last item on row 36") << 15 << 1 << false << false << 2 << 2
                                         << QStringList{"1:21:00011", "1:36:00010", "1:37:Continua....", "1:63:CÓDIGO",
                                                        "1:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<",
                                                        "2:88:2ª VIA EMPRESA"};
    // A warranty order shows its supplier in the header at row 7, so the item headings drop to
    // rows 21 and 22 and the first goods line to row 23.
    QTest::newRow("warranty header") << 1 << 0 << true << false << 1 << 1
                                     << QStringList{"1:7:Garantia: MONTADORA SA", "1:21:CÓDIGO", "1:22:" + QString(96, '-'),
                                                    "1:23:00010"};
    // With chassis use on, the label and the chassis number share row 11; two texts on one row are
    // fine because only labels and "Continua...." must stand alone.
    QTest::newRow("chassis") << 1 << 0 << false << true << 1 << 1 << QStringList{"1:11:CHAS.:", "1:11:9BW123"};
    // Thirty goods on one copy run to row 36, continue after "Continua...." into the bottom half
    // from row 64 to 76, and close with the separator at row 83.
    QTest::newRow("thirty items, one copy") << 30 << 0 << false << false << 1 << 1
                                            << QStringList{"1:36:00010", "1:37:Continua....", "1:64:00010", "1:76:00010",
                                                           "1:83:" + QString(96, '-'),
                                                           "1:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<"};
    // A bottom half that fills goes on on a new page under the header, never over the closing.
    QTest::newRow("sixty items, one copy") << 60 << 0 << false << false << 1 << 2
                                           << QStringList{"1:81:00010", "1:82:Continua....", "2:20:00010", "2:37:Continua....",
                                                          "2:71:00010",
                                                          "2:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<"};
    // One technician line per service: from 18 the header reaches the top half's closing rows,
    // so the page is used whole and closes at its foot, once per copy.
    const QString tracos(96, '-');
    // Eighteen service lines push the headings down to row 36, fill rows 38 to 55, and leave the
    // closing at rows 83 and 84 with the label at 88.
    QTest::newRow("18 services") << 0 << 18 << false << false << 1 << 1
                                 << QStringList{"1:36:CÓDIGO", "1:37:" + tracos, "1:38:00011", "1:55:00011", "1:83:" + tracos,
                                                "1:84:FORMA DE PAGAMENTO....:",
                                                "1:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<"};
    // Twenty services with two copies give each copy a page of its own; the second page repeats
    // the headings and items and ends with the company label.
    QTest::newRow("20 services, two copies")
        << 0 << 20 << false << false << 2 << 2
        << QStringList{"1:38:CÓDIGO", "1:40:00011", "1:59:00011", "1:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<",
                       "2:38:CÓDIGO", "2:59:00011", "2:84:FORMA DE PAGAMENTO....:", "2:88:2ª VIA EMPRESA"};
    // Thirty services push the headings to row 48 and the items to rows 50 to 79, once per copy.
    QTest::newRow("30 services, two copies")
        << 0 << 30 << false << false << 2 << 2
        << QStringList{"1:48:CÓDIGO", "1:50:00011", "1:79:00011", "1:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<",
                       "2:79:00011", "2:88:2ª VIA EMPRESA"};
    // Forty goods after thirty services fill the first page to row 81 and continue at row 50 on
    // pages 2 and 3, with the label only on the last page.
    QTest::newRow("30 services and 40 goods") << 40 << 30 << false << false << 1 << 3
                                              << QStringList{"1:81:00010", "1:82:Continua....", "2:50:00010", "3:50:00010",
                                                             "3:88:1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/12/2026 <<<"};
}

void TestImpressaoOS::layouts()
{
    QFETCH(int, produtos);
    QFETCH(int, servicos);
    QFETCH(bool, garantia);
    QFETCH(bool, chassi);
    QFETCH(int, vias);
    QFETCH(int, paginas);
    QFETCH(QStringList, esperado);
    // Chassis use is set before the order is built and read, so the header read for the report
    // sees it.
    fx->db().execute(QStringLiteral("UPDATE paramgerais SET UsaChassi = ?"), {chassi ? "S" : "N"});
    const qint64 n = ordem(produtos, servicos, garantia, QStringLiteral("PASTILHA DE FREIO DIANTEIRA DE CERAMICA PREMIUM"));
    // The order is read for one user and then laid out for the requested copies; every check below
    // inspects only the resulting PageReport.
    const PageReport r = impressaoOS(leImpressaoOS(fx->db(), n, QStringLiteral("ANA")), vias);
    QCOMPARE(r.pageCount(), paginas);
    QSet<QString> gravados;
    // Keys each text as page:row:text, so an expected entry is found by set lookup whatever its
    // column or recording order.
    for (const PageReport::Text &t : r.texts())
        gravados.insert(QStringLiteral("%1:%2:%3").arg(t.page).arg(t.row).arg(t.text));
    for (const QString &e : esperado)
        QVERIFY2(gravados.contains(e), qPrintable(e));
    // A closing block's rows hold the closing alone, and a copy's label and "Continua...." stand
    // alone on theirs: nothing of the header, the headings or the items under them.
    QHash<QPair<int, int>, QStringList> porLinha;
    // Groups each row's texts as text@anchor so whole rows can be judged, with the anchor telling
    // closing columns apart from item columns.
    for (const PageReport::Text &t : r.texts())
        porLinha[{t.page, t.row}] << QStringLiteral("%1@%2").arg(t.text).arg(t.anchor);
    // Accepts only closing texts: the dash line and the two payment labels at anchor 1, anything
    // at anchors 25 and 87, and "VL." value labels at anchor 70.
    const QRegularExpression doFechamento(QStringLiteral("^(-{96}@1|FORMA DE PAGAMENTO\\.*:@1|CONDIÇÃO DE PAGAMENTO\\.:@1|.*@25|"
                                                         "VL\\. [A-ZÇ. ]+:@70|.*@87)$"));
    for (auto it = porLinha.cbegin(); it != porLinha.cend(); ++it) {
        const QString onde = QStringLiteral("%1:%2 %3").arg(it.key().first).arg(it.key().second).arg(it.value().join(QStringLiteral(" | ")));
        // The payment-form label marks a closing block: the row above it and the three below may
        // hold nothing but closing texts.
        if (it.value().contains(QStringLiteral("FORMA DE PAGAMENTO....:@1")))
            for (int l = it.key().second - 1; l <= it.key().second + 3; ++l)
                for (const QString &texto : porLinha.value({it.key().first, l}))
                    QVERIFY2(doFechamento.match(texto).hasMatch(), qPrintable(onde + QStringLiteral(" / ") + texto));
        // Copy labels and "Continua...." must be the only entry on their row.
        for (const QString &texto : it.value())
            if (texto.startsWith(QStringLiteral("1ª VIA")) || texto.startsWith(QStringLiteral("2ª VIA")) ||
                texto.startsWith(QStringLiteral("Continua")))
                QVERIFY2(it.value().size() == 1, qPrintable(onde));
    }
    // No item stands on the bottom half's closing rows.
    for (const PageReport::Text &t : r.texts())
        if (t.column == 1 && t.text.startsWith(QStringLiteral("000")) && t.text.size() == 5)
            QVERIFY2(t.row < 83, qPrintable(QStringLiteral("%1:%2").arg(t.page).arg(t.row)));
    // The customer copy of two shows 38 characters of a description; one copy the whole.
    bool curta = false;
    bool inteira = false;
    for (const PageReport::Text &t : r.texts()) {
        // One flag records whether the description appears cut to its first 38 characters, the
        // other whether it appears whole, anywhere in the report.
        curta = curta || t.text == QStringLiteral("PASTILHA DE FREIO DIANTEIRA DE CERAMICA PREMIUM").left(38);
        inteira = inteira || t.text == QStringLiteral("PASTILHA DE FREIO DIANTEIRA DE CERAMICA PREMIUM");
    }
    // Checked only when there are goods: the cut form must appear exactly when two copies are
    // printed, and the whole form must always appear.
    if (produtos > 0) {
        QCOMPARE(curta, vias == 2);
        QVERIFY(inteira);
    }
    // When the environment variable names a folder, one layout is also written there as a PDF for
    // visual inspection; otherwise no file is written.
    const QString pasta = qEnvironmentVariable("TALISCAR_TELAS");
    if (!pasta.isEmpty() && QTest::currentDataTag() == QLatin1String("last item on row 36"))
        ReportOutput::writePdf(r, QDir(pasta).filePath(QStringLiteral("impressao_os.pdf")));
}

TALISCAR_TEST(TestImpressaoOS)
#include "tst_impressaoos.moc"
