/*
 * Checks that money is stored as exact decimal figures. sameFiguresEverywhere enters one typed
 * price and quantity through the counter sale, the employee sale and the service-order editor. It
 * reads each stored column back as server text and compares strings, not doubles.
 * everyLineIsTheExactProductCut creates random prices, rates and quantities, stores lines through
 * the counter sale and through linhaVenda directly, and lets SQL DECIMAL arithmetic judge every
 * stored figure. init pins the clock and seeds one client, one commissioned seller (7) and one
 * product before each test.
 */
#include "DbFixture.h"
#include "ItensOS.h"
#include "PrecosOS.h"
#include "TestMain.h"
#include "VendaFunc.h"
#include "Vendas.h"

#include <QRandomGenerator>
#include <QTest>

// One item's money through the three ways an item is sold (counter sale, employee sale and
// the service-order editor), read back from the database: exact cents, never the binary
// fractions of DOUBLE arithmetic.
class TestDinheiro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sameFiguresEverywhere_data();
    void sameFiguresEverywhere();
    void everyLineIsTheExactProductCut();

private:
    // A column of one item as the server keeps it ("2.1", never "2.0999999999999996").
    QString guardado(const QString &coluna, qint64 coditem);
    std::unique_ptr<DbFixture> fx;
};

void TestDinheiro::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestDinheiro::init()
{
    fx->clear();
    // A pinned clock gives every sale the same date and time in each run.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    fx->insert(QStringLiteral("cadparametos"), {{"permitevenderqqpreco", "S"}, {"VerEstoque", "N"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    fx->insert(QStringLiteral("cadfunc"),
               {{"codfunc", 7}, {"nome", "ANA"}, {"recebecomissao", "S"}, {"tpcomissao", "P"}, {"tipovendedor", "I"}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 10}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"qtestoque", 1000}, {"pcusto", 0.7}});
}

QString TestDinheiro::guardado(const QString &coluna, qint64 coditem)
{
    // CAST to CHAR returns the DECIMAL's own digits, so an exact figure and a near-miss differ as
    // strings. The column name is spliced in, so only the fixed column names used below are
    // passed.
    return fx->db()
        .scalar(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM pedidoitens WHERE coditem = ?").arg(coluna), {coditem})
        .toString();
}

void TestDinheiro::sameFiguresEverywhere_data()
{
    QTest::addColumn<QString>("preco"); // as typed
    QTest::addColumn<QString>("qt");
    QTest::addColumn<double>("taxa"); // the product's commission percent
    QTest::addColumn<QString>("linha"); // the line at the counter and in the employee sale: cut to cents
    QTest::addColumn<QString>("comissao"); // the counter's commission: cut to cents
    QTest::addColumn<QString>("linhaOS");  // the editor's line: four places
    QTest::addColumn<QString>("comissaoOS"); // the editor's commission: rounded to cents
    // 0.7 × 3 in binary is 2.0999999999999996, which a cut to cents would turn into 2.09; the
    // stored line must read 2.1.
    QTest::newRow("0,70 × 3") << "0,70" << "3" << 0.0 << "2.1" << "0" << "2.1" << "0";
    QTest::newRow("4,35 × 100") << "4,35" << "100" << 0.0 << "435" << "0" << "435" << "0";
    // 115 at 10 % gives a commission of 11.5.
    QTest::newRow("1,15 × 100 at 10 %") << "1,15" << "100" << 10.0 << "115" << "11.5" << "115" << "11.5";
    QTest::newRow("19,99 × 1, no discount") << "19,99" << "1" << 0.0 << "19.99" << "0" << "19.99" << "0";
    // 1,2345 × 3 = 3.7035. The counter cuts the line to 3.70 and its 5 % commission, 0.185, to
    // 0.18. The editor keeps 3.7035, and its commission rounds to 0.19.
    QTest::newRow("four-place price") << "1,2345" << "3" << 5.0 << "3.7" << "0.18" << "3.7035" << "0.19";
}

void TestDinheiro::sameFiguresEverywhere()
{
    QFETCH(QString, preco);
    QFETCH(QString, qt);
    QFETCH(double, taxa);
    QFETCH(QString, linha);
    QFETCH(QString, comissao);
    QFETCH(QString, linhaOS);
    QFETCH(QString, comissaoOS);
    const Money unitario = Money::parse(preco);
    // The list price is the price itself: no discount on any path.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET punit = ?, percomis = ?"), {Database::value(unitario), taxa});
    // incluiItemVenda returns totals, not the item, so the newest coditem identifies the line just
    // written.
    const QString maior = QStringLiteral("SELECT MAX(coditem) FROM pedidoitens");

    ItemVenda balcao;
    balcao.numped = abreVenda(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15), 1);
    balcao.codcli = 40;
    balcao.codUsuario = QStringLiteral("3");
    balcao.codprod = QStringLiteral("10");
    balcao.qt = qt;
    balcao.preco = preco;
    balcao.codfunc = QStringLiteral("7");
    const TotaisVenda t = incluiItemVenda(fx->db(), balcao);
    qint64 coditem = fx->db().scalar(maior).toLongLong();
    QCOMPARE(guardado(QStringLiteral("vlliq"), coditem), linha);
    QCOMPARE(guardado(QStringLiteral("vlbruto"), coditem), linha);
    QCOMPARE(guardado(QStringLiteral("vlcomissao"), coditem), comissao);
    QCOMPARE(guardado(QStringLiteral("vldesc"), coditem), QStringLiteral("0"));
    // Also checks the order total returned by the sale and the one stored on the order, both equal
    // to the single line.
    QCOMPARE(QString::number(t.liquido.toDouble()), linha);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CAST(vlliquido AS CHAR) FROM pedido WHERE numped = ?"), {balcao.numped})
                 .toString(),
             linha);

    const qint64 pedidoFunc = abreVendaFunc(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15));
    // The employee sale gets the same typed quantity and price and must store the same line as the
    // counter.
    incluiItemVendaFunc(fx->db(), {pedidoFunc, QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("10"), qt, preco,
                                   QDate(2025, 3, 15)});
    coditem = fx->db().scalar(maior).toLongLong();
    QCOMPARE(guardado(QStringLiteral("vlliq"), coditem), linha);
    QCOMPARE(guardado(QStringLiteral("vlbruto"), coditem), linha);

    const qint64 os = fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"TipoOS", "S"}, {"vldesconto", 0}});
    ItemOS i;
    i.numped = os;
    i.codcli = 40;
    i.produto = fx->db().row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = 10")).value();
    // The editor takes the quantity as a double and the price as Money.
    i.qt = Money::parse(qt).toDouble();
    i.punit = unitario;
    i.lucro = calculaLucroItem(i.produto, QStringLiteral("I"), unitario, i.qt);
    const Money total = unitario.times(i.qt);
    i.comissao = comissaoItemOS(fx->db(), i.produto, i.qt, total, total, Money(), QString(), 7);
    // gravaItemOS returns the new coditem, so no MAX lookup is needed here.
    coditem = gravaItemOS(fx->db(), i);
    QCOMPARE(guardado(QStringLiteral("vlliq"), coditem), linhaOS);
    QCOMPARE(guardado(QStringLiteral("vlcomissao"), coditem), comissaoOS);
    // The save works every item out again, with the same result.
    RecalculaValoresItens(fx->db(), os);
    QCOMPARE(guardado(QStringLiteral("vlliq"), coditem), linhaOS);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CAST(vlliquido AS CHAR) FROM pedido WHERE numped = ?"), {os}).toString(),
             linhaOS);
}

void TestDinheiro::everyLineIsTheExactProductCut()
{
    // Random prices and rates, half of them in whole cents and percents as shops type them (where
    // binary products fall a hair short of the cent), the others with four places; quantities
    // whole or of three places. The server's exact DECIMAL arithmetic judges every stored line.
    QRandomGenerator sorte(20250315);
    // From 1 to `ate` ten-thousandths, or whole `passo`s of them.
    const auto numero = [&sorte](int ate, int passo) {
        // bounded excludes its upper limit, so a draw never reaches `ate` itself. Multiplying by
        // passo gives whole cents for prices (passo 100) and whole percents for rates.
        return Money::fromRaw(sorte.bounded(2) ? sorte.bounded(1, ate / passo) * passo : sorte.bounded(1, ate));
    };
    const auto preco = [&] { return numero(10000000, 100); };         // 0,0001 to 999,9999
    const auto taxa = [&] { return numero(200000, Money::Scale); };   // to 20 %
    // 1 to 999 raw units times 10 gives thousandths (0,001 to 0,999); times 10000 gives whole
    // units (1 to 999).
    const auto quantidade = [&] { return Money::fromRaw(sorte.bounded(1, 1000) * (sorte.bounded(2) ? 10 : 10000)); };
    // Fifty products, 100 to 149, each with a random list price, cost and commission rate.
    for (int codprod = 100; codprod < 150; ++codprod)
        fx->insert(QStringLiteral("cadprod"), {{"codprod", codprod},
                                               {"descricao", QStringLiteral("PECA %1").arg(codprod)},
                                               {"revenda", "S"},
                                               {"punit", Database::value(preco())},
                                               {"pcusto", Database::value(preco())},
                                               {"percomis", Database::value(taxa())}});
    const QList<Row> produtos = fx->db().rows(QStringLiteral("SELECT * FROM cadprod WHERE codprod >= 100 ORDER BY codprod"));

    // Item by item through the counter sale.
    const qint64 numped = abreVenda(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15), 1);
    const int vendidos = 200;
    for (int n = 0; n < vendidos; ++n) {
        ItemVenda item;
        item.numped = numped;
        item.codcli = 40;
        item.codUsuario = QStringLiteral("3");
        // A random product among the 50, with price and quantity passed as text the way they are
        // typed.
        item.codprod = QString::number(sorte.bounded(100, 150));
        item.preco = preco().toPlainString();
        item.qt = quantidade().toPlainString();
        item.codfunc = QStringLiteral("7");
        incluiItemVenda(fx->db(), item);
    }
    // A few thousand more lines worked out by the same rule the sales store, written together.
    const int casos = 3000;
    QStringList linhas;
    QVariantList valores;
    for (int n = 0; n < casos; ++n) {
        const Row &p = produtos.at(sorte.bounded(int(produtos.size())));
        const Money pr = preco();
        const double qt = quantidade().toDouble();
        // Works out the line with the same function the sales use, and stores its results beside
        // the inputs.
        const LinhaVenda l = linhaVenda(p, pr, qt, Money::fromDouble(p.number(QStringLiteral("percomis"))));
        linhas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        valores << numped << p.value(QStringLiteral("codprod")) << Database::value(pr) << qt << p.value(QStringLiteral("punit"))
                << p.value(QStringLiteral("pcusto")) << Database::value(l.vlliq) << Database::value(l.vlbruto)
                << Database::value(*l.vlcusto) << Database::value(l.vlcomissao);
    }
    // One multi-row INSERT with ten bound values per line keeps 3000 lines fast.
    fx->db().execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, punit, qt, ptabela, pcusto, vlliq, vlbruto,"
                                    " vlcusto, vlcomissao) VALUES ") +
                         linhas.join(QLatin1Char(',')),
                     valores);
    // 200 + 3000 = 3200 rows confirm that every line was stored.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), vendidos + casos);

    // The exact product at four places, cut to cents: 0,70 × 3 = 2,1000 becomes 2,10, which a
    // binary product could fall a hair short of.
    const QString exato = QStringLiteral("TRUNCATE(CAST(%1 AS DECIMAL(30, 4)) * CAST(i.qt AS DECIMAL(30, 4)), 2)");
    // Each stored figure is checked against its own source. vlliq comes from punit, vlbruto from
    // ptabela, vlcusto from pcusto, and the commission from the exact vlliq times percomis / 100,
    // cut to cents. LIMIT 10 keeps the failure message short.
    const QList<Row> errados = fx->db().rows(
        QStringLiteral("SELECT i.punit, i.qt, i.vlliq, p.punit AS lista, i.vlbruto, i.pcusto, i.vlcusto, p.percomis, i.vlcomissao"
                       " FROM pedidoitens i JOIN cadprod p ON p.codprod = i.codprod"
                       " WHERE i.vlliq <> %1 OR i.vlbruto <> %2 OR i.vlcusto + 0 <> %3"
                       " OR i.vlcomissao <> TRUNCATE(%1 * CAST(p.percomis AS DECIMAL(30, 4)) / 100, 2) LIMIT 10")
            .arg(exato.arg(QStringLiteral("i.punit")), exato.arg(QStringLiteral("i.ptabela")),
                 exato.arg(QStringLiteral("i.pcusto"))));
    QStringList texto;
    // Each wrong line is shown with its inputs and stored results, so a failure can be reproduced
    // by hand.
    for (const Row &r : errados)
        texto << QStringLiteral("%1 × %2 = %3 (lista %4: %5; custo %6: %7; %8 %: %9)")
                     .arg(r.text("punit"), r.text("qt"), r.text("vlliq"), r.text("lista"), r.text("vlbruto"), r.text("pcusto"),
                          r.text("vlcusto"), r.text("percomis"), r.text("vlcomissao"));
    QVERIFY2(errados.isEmpty(), qPrintable(texto.join(QLatin1Char('\n'))));
}

TALISCAR_TEST(TestDinheiro)
#include "tst_dinheiro.moc"
