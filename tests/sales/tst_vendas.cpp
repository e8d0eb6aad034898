/*
 * Drives the counter-sale functions of Vendas against a real database fixture, each test starting
 * from the same seeded customer, two attendants, one product and a freshly opened order. Most
 * tests build an ItemVenda with item(), call incluiItemVenda, excluiItemVenda, finalizaVenda or
 * cancelaVenda, then read rows back; refusals arrive as Recusa exceptions whose mensagem is
 * compared word for word. estado() snapshots the items, the order total and the product's
 * last-sale date, so a refused call can be shown to leave no trace. Concurrency tests run several
 * workstations through resultadosEmParalelo, and the last test moves a product column from a
 * second connection while the counter's prepared look-up stays in use.
 */
#include "DbFixture.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "Recusa.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "Vendas.h"

#include <QScopeGuard>
#include <QTest>

// The counter sale: typed numbers, the price floor, commissions, item writes and deletes, the
// customer's receivables, finishing and cancelling.
class TestVendas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exampleItem();
    void commissionPaths_data();
    void commissionPaths();
    void priceFloor_data();
    void priceFloor();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void deletesOnlyTheChosenRow();
    void itemWriteIsAllOrNothing();
    void openReceivablesDelay();
    void finishNeedsACustomer();
    void cancelKeepsAnInvoicedOrder();
    void itemWritesOnOneOrderKeepEveryValue();
    void losersAreTold_data();
    void losersAreTold();
    void itemsAddedWhileTheOrderIsCancelled();
    void writesToAClosedOrderAreRefused_data();
    void writesToAClosedOrderAreRefused();
    void productLookUpAfterAColumnMoved_data();
    void productLookUpAfterAColumnMoved();

private:
    // Builds an item of the order opened in init(), for customer 40, typed by user 3, of product
    // 10; price and quantity stay text with a decimal comma, so the parsing rules are exercised
    // along with the write.
    ItemVenda item(const QString &preco = QStringLiteral("10,50"), const QString &qt = QStringLiteral("3"),
                   const QString &codfunc = QStringLiteral("7")) const;
    QString estado();
    // Created once in initTestCase() and shared by every test; init() clears it before each one.
    std::unique_ptr<DbFixture> fx;
    // Number of the order opened in init(); item() and the delete, finish and cancel calls all aim
    // at it.
    qint64 ordem = 0;
};

void TestVendas::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestVendas::init()
{
    // Each test starts from a cleared fixture, so rows left by a previous test, including those
    // written by its parallel workstations, cannot leak in.
    fx->clear();
    // N forbids selling below the product's vlmenorpreco; priceFloor overwrites this per data row.
    fx->insert(QStringLiteral("cadparametos"), {{"permitevenderqqpreco", "N"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA"}});
    // Attendant 7 earns commission with a special rate of 5, which takes over from the product's
    // rate; attendant 8 earns none and is refused as an attendant in badInputWritesNothing.
    fx->insert(QStringLiteral("cadfunc"),
               {{"codfunc", 7}, {"nome", "ANA"}, {"recebecomissao", "S"}, {"comissaoespecial", 5}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 8}, {"nome", "BRUNO"}, {"recebecomissao", "N"}});
    // Product 10 lists at 12 with cost 6, a commission of 2, a floor of 10 and stock 5; the worked
    // numbers in exampleItem come from these.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10},
                                           {"descricao", "FILTRO"},
                                           {"revenda", "S"},
                                           {"punit", 12},
                                           {"pcusto", 6},
                                           {"percomis", 2},
                                           {"vlmenorpreco", 10},
                                           {"qtestoque", 5}});
    // Opens the sale every test writes into and keeps its number.
    ordem = abreVenda(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15), 1);
}

ItemVenda TestVendas::item(const QString &preco, const QString &qt, const QString &codfunc) const
{
    ItemVenda i;
    i.numped = ordem;
    i.codcli = 40;
    i.codUsuario = QStringLiteral("3");
    i.codprod = QStringLiteral("10");
    i.qt = qt;
    i.preco = preco;
    i.codfunc = codfunc;
    return i;
}

// Items, the order's totals and the product's last sale, to see that nothing was written.
QString TestVendas::estado()
{
    // The IFNULL texts turn a missing order total or last-sale date into a visible word, so a
    // value appearing where there was none changes the snapshot.
    return QStringLiteral("%1 itens; pedido %2; dtultvenda %3")
        .arg(fx->count(QStringLiteral("pedidoitens")))
        .arg(fx->db().scalar(QStringLiteral("SELECT IFNULL(vlliquido, 'nulo') FROM pedido")).toString(),
             fx->db().scalar(QStringLiteral("SELECT IFNULL(DTULTVENDA, 'nula') FROM cadprod")).toString());
}

void TestVendas::exampleItem()
{
    // The discount percent is list minus charged over list: (12.00 - 10.50) / 12.00 gives 12,5;
    // equal prices give 0; (3.00 - 1.00) / 3.00 prints with four decimals as 66,6667.
    QCOMPARE(textoPercentual(percentualDescontoVenda(Money::fromCents(1200), Money::fromCents(1050))), QStringLiteral("12,5"));
    QCOMPARE(textoPercentual(percentualDescontoVenda(Money::fromCents(1200), Money::fromCents(1200))), QStringLiteral("0"));
    QCOMPARE(textoPercentual(percentualDescontoVenda(Money::fromCents(300), Money::fromCents(100))), QStringLiteral("66,6667"));
    // The pinned clock makes the product's last-sale date predictable for the check at the end.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    const TotaisVenda t = incluiItemVenda(fx->db(), item());
    const Row i = fx->db().row(QStringLiteral("SELECT * FROM pedidoitens")).value();
    // List 12, price 10,50, quantity 3: gross 36, net 31.5, discount 12.5 percent, cost 6 x 3 =
    // 18, and commission at attendant 7's special 5 percent of the net, 1.575, stored as 1.57.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(i.number("ptabela"))
                 .arg(i.number("punit"))
                 .arg(i.number("vldesc"))
                 .arg(i.number("vlbruto"))
                 .arg(i.number("vlliq"))
                 .arg(i.number("vlcomissao"))
                 .arg(i.number("vlcusto"))
                 .arg(i.integer("codfunc")),
             QStringLiteral("12 10.5 12.5 36 31.5 1.57 18 7"));
    // The returned totals are in display form with a comma and two decimals; the discount is 36 -
    // 31.50 = 4,50.
    QCOMPARE(t.liquido.toString() + QLatin1Char(' ') + t.bruto.toString() + QLatin1Char(' ') + t.desconto.toString(),
             QStringLiteral("31,50 36,00 4,50"));
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido")).value();
    // The order row carries the item's sums and the customer, and osgarantia is written as N.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(p.number("vltotal"))
                 .arg(p.number("vldesconto"))
                 .arg(p.number("vlliquido"))
                 .arg(p.number("vlcomissao"))
                 .arg(p.number("vlcusto"))
                 .arg(p.integer("codcli"))
                 .arg(p.text("osgarantia")),
             QStringLiteral("36 4.5 31.5 1.57 18 40 N"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT DTULTVENDA FROM cadprod")).toDate(), QDate(2025, 3, 15));
}

void TestVendas::commissionPaths_data()
{
    // An absent (NULL) special rate and zero both fall back to the product's 2 percent: 2 percent
    // of 31.50 is 0.63; a rate of 5 gives 1.575, stored as 1.57.
    QTest::addColumn<QVariant>("especial");
    QTest::addColumn<QString>("comissao"); // the item's commission, or the refusal
    QTest::newRow("no special rate: the product's") << QVariant() << "0.63";
    QTest::newRow("special 0: the product's") << QVariant(0) << "0.63";
    QTest::newRow("special 5") << QVariant(5) << "1.57";
    QTest::newRow("special below 0 refused") << QVariant(-1)
                                             << "A comissão especial do atendente está negativa. Corrija o cadastro do "
                                                "funcionário antes de incluir o item.";
}

void TestVendas::commissionPaths()
{
    QFETCH(QVariant, especial);
    QFETCH(QString, comissao);
    // The rate is written straight into the employee row so that a negative value, which the sale
    // refuses, can be reached.
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET comissaoespecial = ? WHERE codfunc = 7"), {especial});
    const QString antes = estado();
    // Rows with a number expect success and a stored commission; the negative row expects the
    // Recusa, after which estado() must be unchanged.
    try {
        incluiItemVenda(fx->db(), item());
        QCOMPARE(QString::number(fx->db().scalar(QStringLiteral("SELECT vlcomissao FROM pedidoitens")).toDouble()),
                 comissao);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, comissao);
        QCOMPARE(estado(), antes);
    }
}

void TestVendas::priceFloor_data()
{
    // An empty parameter is treated like N: selling below the floor stays forbidden.
    QTest::addColumn<QString>("permite");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("below, not allowed") << "N"
                                        << "9,99" << false;
    QTest::newRow("below, parameter empty") << ""
                                            << "9,99" << false;
    QTest::newRow("below, allowed") << "S"
                                    << "9,99" << true;
    QTest::newRow("at the floor") << "N"
                                  << "10" << true;
}

void TestVendas::priceFloor()
{
    QFETCH(QString, permite);
    QFETCH(QString, preco);
    QFETCH(bool, aceito);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET permitevenderqqpreco = ?"), {permite});
    // conferePrecoVenda is asked first on the product row, then incluiItemVenda must agree with it
    // on the same price.
    const Row produto = produtoVenda(fx->db(), QStringLiteral("10")).value();
    try {
        // On acceptance the typed text comes back as a number, 9,99 as 9.99 and 10 as 10.0, so a
        // price equal to the floor passes; on refusal it throws before QVERIFY(aceito) is reached.
        QCOMPARE(conferePrecoVenda(fx->db(), produto, preco).toDouble(), preco.contains(QLatin1String("9")) ? 9.99 : 10.0);
        QVERIFY(aceito);
        incluiItemVenda(fx->db(), item(preco));
        QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    } catch (const Recusa &r) {
        QVERIFY(!aceito);
        QCOMPARE(r.mensagem,
                 QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado."));
        const QString antes = estado();
        // The full item write must refuse the same price and leave items, totals and last-sale
        // date as they were.
        QVERIFY_THROWS_EXCEPTION(Recusa, incluiItemVenda(fx->db(), item(preco)));
        QCOMPARE(estado(), antes);
    }
}

void TestVendas::badInputWritesNothing_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("codfunc");
    QTest::addColumn<QString>("mensagem");
    // Each row breaks one field and expects the refusal worded for that field.
    const QString qtd = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");
    const QString prc = QStringLiteral("Por favor, digite um valor válido para o preço negociado");
    const QString fun = QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente");
    QTest::newRow("quantity 0") << "0"
                                << "12"
                                << "7" << qtd;
    QTest::newRow("quantity abc") << "abc"
                                  << "12"
                                  << "7" << qtd;
    QTest::newRow("quantity empty") << ""
                                    << "12"
                                    << "7" << qtd;
    QTest::newRow("quantity -2") << "-2"
                                 << "12"
                                 << "7" << qtd;
    // Scientific notation is refused like the other malformed quantities, although it reads as a
    // number.
    QTest::newRow("quantity 1e3") << "1e3"
                                  << "12"
                                  << "7" << qtd;
    QTest::newRow("price -1") << "1"
                              << "-1"
                              << "7" << prc;
    QTest::newRow("price 1,2,3") << "1"
                                 << "1,2,3"
                                 << "7" << prc;
    QTest::newRow("price empty") << "1"
                                 << ""
                                 << "7" << prc;
    QTest::newRow("attendant 12a") << "1"
                                   << "12"
                                   << "12a" << fun;
    QTest::newRow("attendant empty") << "1"
                                     << "12"
                                     << "" << fun;
    // An existing employee who does not earn commission gets the same message as a code that does
    // not exist.
    QTest::newRow("employee without commission") << "1"
                                                 << "12"
                                                 << "8" << fun;
}

void TestVendas::badInputWritesNothing()
{
    QFETCH(QString, qt);
    QFETCH(QString, preco);
    QFETCH(QString, codfunc);
    QFETCH(QString, mensagem);
    const QString antes = estado();
    try {
        incluiItemVenda(fx->db(), item(preco, qt, codfunc));
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    // Whatever the refusal, nothing may have been written.
    QCOMPARE(estado(), antes);
}

void TestVendas::deletesOnlyTheChosenRow()
{
    // Two items of 12 x 1; the one with the higher coditem is deleted, and the order's net drops
    // from 24 to 12.
    incluiItemVenda(fx->db(), item(QStringLiteral("12"), QStringLiteral("1")));
    incluiItemVenda(fx->db(), item(QStringLiteral("12"), QStringLiteral("1")));
    const qint64 segundo = fx->db().scalar(QStringLiteral("SELECT MAX(coditem) FROM pedidoitens")).toLongLong();
    const TotaisVenda t = excluiItemVenda(fx->db(), ordem, segundo, QStringLiteral("3"));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    QCOMPARE(t.liquido.toString(), QStringLiteral("12,00"));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido")).toDouble(), 12.0);
    // itensVenda reads back the same single remaining item.
    QCOMPARE(itensVenda(fx->db(), ordem).tamanho(), 1);
}

void TestVendas::itemWriteIsAllOrNothing()
{
    // falhaEmCadaComando runs the item write over the tables it touches and gathers defects in
    // defeitos, which must come back empty; the delete of the newest item is then put through the
    // same check.
    const ResultadoFalhas r = falhaEmCadaComando(
        fx->db(), {QStringLiteral("pedidoitens"), QStringLiteral("pedido"), QStringLiteral("cadprod")},
        [&] { incluiItemVenda(fx->db(), item()); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    const qint64 coditem = fx->db().scalar(QStringLiteral("SELECT MAX(coditem) FROM pedidoitens")).toLongLong();
    const ResultadoFalhas e =
        falhaEmCadaComando(fx->db(), {QStringLiteral("pedidoitens"), QStringLiteral("pedido")},
                           [&] { excluiItemVenda(fx->db(), ordem, coditem, QStringLiteral("3")); });
    QVERIFY2(e.defeitos.isEmpty(), qPrintable(e.defeitos.join(QLatin1Char('\n'))));
}

void TestVendas::openReceivablesDelay()
{
    fx->insert(QStringLiteral("contasreceber"),
               {{"codcli", 40}, {"numped", 5}, {"parcela", "1"}, {"vlliq", 50}, {"dtvencimento", QDate(2025, 2, 28)}});
    fx->insert(QStringLiteral("contasreceber"),
               {{"codcli", 40}, {"numped", 6}, {"parcela", "1"}, {"vlliq", 20}, {"dtvencimento", QDate(2025, 3, 20)}});
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40},
                                                 {"numped", 7},
                                                 {"parcela", "1"},
                                                 {"vlliq", 20},
                                                 {"dtvencimento", QDate(2025, 1, 20)},
                                                 {"dtquitacao", QDate(2025, 1, 20)}});
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    // Clock at 15 March 2025: the instalment due 28 February is 15 days late, the one due 20 March
    // gives -5, and the one settled in January is left out, leaving two rows with the overdue one
    // first.
    const Tabela t = abertosDoCliente(fx->db(), 40);
    QCOMPARE(t.tamanho(), 2);
    QCOMPARE(t.valor(0, QStringLiteral("atraso")).toInt(), 15);
    QCOMPARE(t.valor(1, QStringLiteral("atraso")).toInt(), -5);
}

void TestVendas::finishNeedsACustomer()
{
    // Pinned so dtultvisita can be checked against 15 March 2025.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    // An item before a customer is loaded is refused, writing nothing.
    for (qint64 codcli : {0, 99}) {
        // Customer 0 stands for none loaded and 99 for a code absent from cadcliente; both are
        // refused naming the codcli field.
        ItemVenda semCliente = item();
        semCliente.codcli = codcli;
        const QString antes = estado();
        try {
            incluiItemVenda(fx->db(), semCliente);
            QFAIL("aceito");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QStringLiteral("Informe o cliente do pedido antes de incluir itens."));
            QCOMPARE(r.campo, QStringLiteral("codcli"));
        }
        QCOMPARE(estado(), antes);
    }
    incluiItemVenda(fx->db(), item());
    // finalizaVenda refuses the same two customer codes.
    QVERIFY_THROWS_EXCEPTION(Recusa, finalizaVenda(fx->db(), ordem, 0));
    QVERIFY_THROWS_EXCEPTION(Recusa, finalizaVenda(fx->db(), ordem, 99));
    // A first-service date already set must survive the finish untouched.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET dtprimeiroservico = '2020-01-01'"));
    // Whatever the order row held, the finish writes the customer into it and its items.
    fx->db().execute(QStringLiteral("UPDATE pedido SET codcli = NULL"));
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET codcli = NULL"));
    // Finishing writes customer 40 into the order and each of its items, and stamps the customer's
    // last visit with the pinned date.
    finalizaVenda(fx->db(), ordem, 40);
    const Row c = fx->db().row(QStringLiteral("SELECT * FROM cadcliente")).value();
    QCOMPARE(c.value("dtultvisita").toDate(), QDate(2025, 3, 15));
    QCOMPARE(c.value("dtprimeiroservico").toDate(), QDate(2020, 1, 1));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {ordem}).toInt(), 40);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codcli = 40")), 1);
    // All of it or none.
    fx->db().execute(QStringLiteral("UPDATE pedido SET codcli = NULL"));
    fx->db().execute(QStringLiteral("UPDATE pedidoitens SET codcli = NULL"));
    // The customer is cleared again so the finish has its writes to make inside
    // falhaEmCadaComando; no defect may be reported, and the item ends with customer 40.
    const ResultadoFalhas f =
        falhaEmCadaComando(fx->db(), {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadcliente")},
                           [&] { finalizaVenda(fx->db(), ordem, 40); });
    QVERIFY2(f.defeitos.isEmpty(), qPrintable(f.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codcli = 40")), 1);
}

void TestVendas::cancelKeepsAnInvoicedOrder()
{
    incluiItemVenda(fx->db(), item());
    // An invoice date on the order makes cancel refuse and keep the item.
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE"));
    QVERIFY_THROWS_EXCEPTION(Recusa, cancelaVenda(fx->db(), ordem));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = NULL"));
    // With the invoice date cleared, cancel is run inside falhaEmCadaComando; no defect may be
    // reported, and in the end both the order and its items are gone.
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("pedidoitens"), QStringLiteral("pedido")},
                                                 [&] { cancelaVenda(fx->db(), ordem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")) + fx->count(QStringLiteral("pedido")), 0);
}

void TestVendas::itemWritesOnOneOrderKeepEveryValue()
{
    // Eight workstations add an item each to one order at once: the order adds them all up.
    const QStringList r = resultadosEmParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
        // Station n sells one unit at 10+n, so stations 0 to 7 add 10 + 11 + ... + 17 = 108; the
        // lowest price sits exactly on the floor of 10.
        incluiItemVenda(db, item(QStringLiteral("1%1").arg(estacao), QStringLiteral("1")));
    });
    // Eight empty results: each station's write succeeded.
    QCOMPARE(r, QStringList(8));
    // Each difference between an order total and the sum over its items must be zero; a lost
    // update under concurrency would show as a gap.
    const Row p = fx->db()
                      .row(QStringLiteral("SELECT pedido.vltotal - SUM(pedidoitens.vlbruto) AS bruto,"
                                          " pedido.vlliquido - SUM(pedidoitens.vlliq) AS liquido,"
                                          " pedido.vlcomissao - SUM(pedidoitens.vlcomissao) AS comissao, pedido.vlliquido"
                                          " FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped GROUP BY pedido.numped"))
                      .value();
    QCOMPARE(p.number("vlliquido"), 108.0);
    // The three gaps are converted to Money and added; the sum must equal Money(), the zero
    // amount.
    QCOMPARE(Money::fromDouble(p.number("bruto")) + Money::fromDouble(p.number("liquido")) + Money::fromDouble(p.number("comissao")),
             Money());
}

void TestVendas::losersAreTold_data()
{
    QTest::addColumn<bool>("cancela"); // else the item is deleted
    QTest::addColumn<QString>("mensagem");
    // pedidoEncerradoFora() supplies the message for an order closed by another workstation.
    QTest::newRow("cancelling the order") << true << pedidoEncerradoFora();
    QTest::newRow("deleting the item") << false << QStringLiteral("O item não existe mais neste pedido.");
}

void TestVendas::losersAreTold()
{
    QFETCH(bool, cancela);
    QFETCH(QString, mensagem);
    incluiItemVenda(fx->db(), item());
    // Two items: the first, 10,50 x 3, has the lower coditem and is the one deleted, leaving the
    // 12 x 1 item and a net of 12.
    incluiItemVenda(fx->db(), item(QStringLiteral("12"), QStringLiteral("1")));
    const qint64 coditem = fx->db().scalar(QStringLiteral("SELECT MIN(coditem) FROM pedidoitens")).toLongLong();
    // Four workstations at once: one does it, the others are told.
    const QStringList r = resultadosEmParalelo(fx->settings(), 4, [&](Database &db, int) {
        if (cancela)
            cancelaVenda(db, ordem);
        else
            excluiItemVenda(db, ordem, coditem, QStringLiteral("3"));
    });
    // emOrdem and umFezOsOutrosSouberam shape the four results for comparison: one station does
    // the work, the other three get mensagem.
    QCOMPARE(emOrdem(r), umFezOsOutrosSouberam(mensagem));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), cancela ? 0 : 1);
    if (!cancela)
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliquido FROM pedido")).toDouble(), 12.0);
}

void TestVendas::itemsAddedWhileTheOrderIsCancelled()
{
    // One workstation cancels while seven add items: none outlives its order.
    const QStringList r = resultadosEmParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
        // Station 0 cancels and its result must be empty, so the cancel is never refused however
        // the inserts interleave.
        if (estacao == 0)
            cancelaVenda(db, ordem);
        else
            incluiItemVenda(db, item());
    });
    QCOMPARE(r.at(0), QString());
    // Each inserting station either succeeded before the cancel or was told the order was closed.
    for (const QString &m : r.mid(1))
        QVERIFY2(m.isEmpty() || m == pedidoEncerradoFora(), qPrintable(m));
    // Items written before the cancel went with it, and later ones were refused, so no order and
    // no item remain.
    QCOMPARE(fx->count(QStringLiteral("pedido")) + fx->count(QStringLiteral("pedidoitens")), 0);
}

void TestVendas::writesToAClosedOrderAreRefused_data()
{
    // The data rows, each carrying an estado column, come from linhasPedidoEncerrado().
    linhasPedidoEncerrado();
}

void TestVendas::writesToAClosedOrderAreRefused()
{
    // This local estado hides the member function estado() for the rest of the method.
    QFETCH(QString, estado);
    incluiItemVenda(fx->db(), item());
    const qint64 coditem = fx->db().scalar(QStringLiteral("SELECT coditem FROM pedidoitens")).toLongLong();
    // Meanwhile the cashier invoiced the order, or another workstation cancelled or deleted it.
    encerraPedidoFora(fx->db(), ordem, estado);
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("cadcliente")};
    // Each named write is tried on the closed order over the four tables;
    // escritasNoPedidoEncerrado returns a list of defects, which must be empty.
    const QStringList defeitos = escritasNoPedidoEncerrado(fx->db(), tabelas, {
        {"new item", [&] { incluiItemVenda(fx->db(), item()); }},
        {"deleted item", [&] { excluiItemVenda(fx->db(), ordem, coditem, QStringLiteral("3")); }},
        {"finish", [&] { finalizaVenda(fx->db(), ordem, 40); }}});
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
}

// An update moves a column of the products while the counter works (from another link; on a
// cluster, another node): the counter's look-up, kept prepared, reads every value under its own
// name at once.
void TestVendas::productLookUpAfterAColumnMoved_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("onde");
    QTest::newRow("description moved last") << "descricao" << "AFTER %1";
    QTest::newRow("price moved first") << "punit" << "FIRST";
}

void TestVendas::productLookUpAfterAColumnMoved()
{
    QFETCH(QString, coluna);
    QFETCH(QString, onde);
    // Opened on the last node's settings, so the ALTER comes from a link other than the counter's.
    const QList<DbSettings> nos = fx->nodeSettings();
    Database outro(QStringLiteral("outro"));
    outro.open(nos.last());
    // On a cluster node the counter's session waits for replication before reading, so its look-up
    // runs after the moved column has arrived.
    if (fx->db().noDeCluster())
        fx->db().applySession(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    const QString perguntaColuna = QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS"
                                                  " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadprod' AND %1");
    // antes is the column just before the moved one, the highest ordinal below it, used to put the
    // column back.
    const Row antes = outro.row(perguntaColuna.arg(QStringLiteral("ORDINAL_POSITION < (SELECT ORDINAL_POSITION FROM"
                                                                  " information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                                                                  " AND TABLE_NAME = 'cadprod' AND COLUMN_NAME = ?)"
                                                                  " ORDER BY ORDINAL_POSITION DESC LIMIT 1")),
                                {coluna}).value();
    // The column's type is repeated because MODIFY needs the definition along with the new
    // position.
    const QString tipo = outro.row(perguntaColuna.arg(QStringLiteral("COLUMN_NAME = ?")), {coluna}).value().text(QStringLiteral("COLUMN_TYPE"));
    // The last column's name fills AFTER %1 for the row that moves a column to the end.
    const QString ultima = outro.row(perguntaColuna.arg(QStringLiteral("TRUE ORDER BY ORDINAL_POSITION DESC LIMIT 1")))
                               .value().text(QStringLiteral("COLUMN_NAME"));
    // Each ALTER runs while a TravaEsquema in Esquema mode is held for the lambda's scope.
    const auto move = [&](const QString &para) {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        outro.execute(QStringLiteral("ALTER TABLE cadprod MODIFY %1 %2 %3").arg(coluna, tipo, para));
    };
    // The guard runs at every exit, including the early return and failed checks, moving the
    // column back after antes.
    auto devolve = qScopeGuard([&] { move(QStringLiteral("AFTER %1").arg(antes.text(QStringLiteral("COLUMN_NAME")))); });
    const auto confere = [&] {
        const Row produto = produtoVenda(fx->db(), QStringLiteral("10")).value();
        QCOMPARE(produto.integer(QStringLiteral("codprod")), 10);
        QCOMPARE(produto.text(QStringLiteral("descricao")), QStringLiteral("FILTRO"));
        QCOMPARE(produto.text(QStringLiteral("revenda")), QStringLiteral("S"));
        QCOMPARE(produto.number(QStringLiteral("punit")), 12.0);
        QCOMPARE(produto.number(QStringLiteral("pcusto")), 6.0);
        QCOMPARE(produto.number(QStringLiteral("vlmenorpreco")), 10.0);
        QCOMPARE(produto.number(QStringLiteral("qtestoque")), 5.0);
    };
    // The first call prepares the look-up; the second, after the move, must still find every value
    // under its own name.
    confere(); // the look-up prepared and kept
    move(onde.contains(QLatin1String("%1")) ? onde.arg(ultima) : onde);
    confere();
    // QCOMPARE inside the lambda returns only from the lambda, so a failure is checked here before
    // selling.
    if (QTest::currentTestFailed())
        return;
    // and the item sold at the price the counter read
    incluiItemVenda(fx->db(), item(QStringLiteral("12"), QStringLiteral("2")));
    // 2 x 12 = 24, at the list price the look-up read.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT vlliq FROM pedidoitens")).toDouble(), 24.0);
}

TALISCAR_TEST(TestVendas)
#include "tst_vendas.moc"
