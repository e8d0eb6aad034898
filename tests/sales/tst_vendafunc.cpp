/*
 * Qt Test cases for the employee-sale functions: an order is opened with abreVendaFunc, items are
 * added with incluiItemVendaFunc, and the order is then ended with finalizaVendaFunc or removed
 * with cancelaVendaFunc. Finishing writes a voucher (vale), a paid payable (contaspagar) and the
 * product and branch stock moves. The cases check those amounts, the refusals and that each write
 * is all or nothing. Helpers run competing calls from several connections to show that one order
 * is finished or cancelled only once. init pins the clock, reloads two employees, a stocked good,
 * a service, two branches' stock and opens a fresh order held in ordem.
 */
#include "DbFixture.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "Recusa.h"
#include "TestMain.h"
#include "VendaFunc.h"

#include <QTest>

// The employee sale: items at the negotiated price, one employee per order, and the voucher,
// the paid payable and the stock written together on finishing.
class TestVendaFunc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void goodAndServiceSettled();
    void employeeFixedByTheFirstItem();
    void writesAreAllOrNothing();
    void emptyOrderAndCancel();
    void aFinishRepeatedCountsOnce();
    void anItemWrittenWhileFinishingIsInTheVoucher();

private:
    QString estoqueDasFiliais() const;
    ItemVendaFunc item(const QString &codprod, const QString &qt, const QString &preco,
                       const QString &codfunc = "21") const;
    std::unique_ptr<DbFixture> fx;
    // Number of the order opened in init; some cases open another and store it here.
    qint64 ordem = 0;
    // User code "3", name and a third value that turns up as the voucher's codconta.
    const QuemVendeFunc quem{QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("2")};
};

void TestVendaFunc::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestVendaFunc::init()
{
    fx->clear();
    // A pinned clock makes the stored dates equal the fixed day that the items and the order use.
    fx->pinClock(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 21}, {"nome", "PEDRO"}, {"recebecomissao", "N"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 22}, {"nome", "PAULO"}});
    fx->insert(
        QStringLiteral("cadprod"),
        {{"codprod", 10}, {"descricao", "OLEO"}, {"revenda", "S"}, {"punit", 30}, {"pcusto", 20}, {"qtestoque", 10}});
    fx->insert(QStringLiteral("cadprod"),
               {{"codprod", 11}, {"descricao", "LAVAGEM"}, {"revenda", "N"}, {"punit", 25}, {"qtestoque", 0}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}});
    // Product 10's branch rows add up to its qtestoque of 10.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 10}, {"qt", 6}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 10}, {"qt", 4}});
    ordem = abreVendaFunc(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15));
}

ItemVendaFunc TestVendaFunc::item(const QString &codprod, const QString &qt, const QString &preco,
                                  const QString &codfunc) const
{
    // Every item goes to the current ordem, entered by user "3", debited to employee 21 unless
    // another is given.
    return ItemVendaFunc{ordem, QStringLiteral("3"), codfunc, codprod, qt, preco, QDate(2025, 3, 15)};
}

// Each product's branch rows, as "product branch:qt ...".
QString TestVendaFunc::estoqueDasFiliais() const
{
    QStringList linhas;
    // MySQL-style GROUP_CONCAT gives one line per product, its branches in order, e.g. "10 1:6
    // 2:4" before any sale.
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT codprod, GROUP_CONCAT(codfilial, ':', qt ORDER BY codfilial SEPARATOR ' ') "
                                                     "filiais FROM estoquef GROUP BY codprod ORDER BY codprod")))
        linhas << r.text("codprod") + QLatin1Char(' ') + r.text("filiais");
    return linhas.join(QStringLiteral(", "));
}

void TestVendaFunc::goodAndServiceSettled()
{
    // Two items of the same good, oil by the litre in fractions, and a service; the good below
    // its list price.
    incluiItemVendaFunc(fx->db(), item("10", "1,5", "27,50"));
    incluiItemVendaFunc(fx->db(), item("10", "0,75", "30"));
    const TotaisVenda t = incluiItemVendaFunc(fx->db(), item("11", "1", "25,00"));
    // Net 1,5×27,50 + 0,75×30 + 25 = 41,25 + 22,50 + 25 = 88,75; gross 1,5×30 + 0,75×30 + 25 =
    // 92,50.
    QCOMPARE(t.liquido.toString() + QLatin1Char(' ') + t.bruto.toString(), QStringLiteral("88,75 92,50"));
    // Item rows carry no discount, no seller and no commission; the 3,75 difference is kept only
    // on the order.
    QCOMPARE(
        fx->count(QStringLiteral("pedidoitens"), QStringLiteral("vldesc = 0 AND codfuncdeb = 21 AND comanda = 999999"
                                                                " AND codfunc IS NULL AND vlcomissao IS NULL")),
        3);
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM pedido")).value();
    QCOMPARE(p.value("dtfatura").toDate(), QDate(2025, 3, 15));
    QCOMPARE(p.integer("codfuncdeb"), 21);
    QCOMPARE(p.number("vldesconto"), 3.75);

    finalizaVendaFunc(fx->db(), ordem, quem);
    const Row v = fx->db().row(QStringLiteral("SELECT * FROM vale")).value();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7|%8")
                 .arg(v.integer("codfunc"))
                 .arg(v.number("valor"))
                 .arg(v.text("quitado"))
                 .arg(v.integer("codconta"))
                 .arg(v.integer("codusur"))
                 .arg(v.text("nomeusur"))
                 .arg(v.value("dtvenc").toDate().toString(Qt::ISODate))
                 .arg(v.text("historico")),
             QStringLiteral("21 88.75 N 2 3 ANA 2025-03-15| - CONSUMO DA LOJA REF. PEDIDO %1").arg(ordem));
    const Row c = fx->db().row(QStringLiteral("SELECT * FROM contaspagar")).value();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7|%8")
                 .arg(c.integer("codfunc"))
                 .arg(c.number("valor"))
                 .arg(c.number("vlpago"))
                 .arg(c.text("quitado"))
                 .arg(c.text("moeda"))
                 .arg(c.integer("codbanco"))
                 .arg(c.value("dtpagamento").toDate().toString(Qt::ISODate))
                 .arg(c.text("historico")),
             QStringLiteral("21 88.75 88.75 S 1 1 2025-03-15|LANÇAMENTO REF. VALE DO FUNCIONARIO PEDRO - CONSUMO DA LOJA"));
    // The good goes down by 1,5 + 0,75 = 2,25, from 10 to 7,75; the service's stock stays at 0.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 7.75);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 11")).toDouble(), 0.0);
    // The session branch's share goes down with the total, as in every other sale.
    QCOMPARE(estoqueDasFiliais(), QStringLiteral("10 1:6 2:1.75"));
}

void TestVendaFunc::employeeFixedByTheFirstItem()
{
    incluiItemVendaFunc(fx->db(), item("10", "1", "30", "21"));
    try {
        // The first item fixed employee 21 on the order, so an item for 22 is refused and nothing
        // is added.
        incluiItemVendaFunc(fx->db(), item("11", "1", "25", "22"));
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QVERIFY(r.mensagem.startsWith(QStringLiteral("Este pedido é do funcionário 21.")));
    }
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codfuncdeb FROM pedido")).toInt(), 21);
    // An unknown, a non-numeric and an empty employee code, a zero quantity and a malformed price
    // are each refused before any row is written.
    for (const QString &codfunc : {QStringLiteral("99"), QStringLiteral("12a"), QString()})
        QVERIFY_THROWS_EXCEPTION(Recusa, incluiItemVendaFunc(fx->db(), item("10", "1", "30", codfunc)));
    QVERIFY_THROWS_EXCEPTION(Recusa, incluiItemVendaFunc(fx->db(), item("10", "0", "30")));
    QVERIFY_THROWS_EXCEPTION(Recusa, incluiItemVendaFunc(fx->db(), item("10", "1", "1,2,3")));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens")), 1);
}

void TestVendaFunc::writesAreAllOrNothing()
{
    incluiItemVendaFunc(fx->db(), item("10", "2", "30"));
    incluiItemVendaFunc(fx->db(), item("11", "1", "25"));
    {
        // The injector lives only inside this block; finishing fails when writing cadprod and
        // leaves no voucher, payable or stock change.
        InjetorFalhas falha(fx->db());
        falha.falhaAoGravar(QStringLiteral("cadprod"));
        QVERIFY_THROWS_EXCEPTION(DbError, finalizaVendaFunc(fx->db(), ordem, quem));
        QVERIFY(falha.disparou());
    }
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 10.0);
    const QStringList tabelas = {QStringLiteral("vale"),   QStringLiteral("contaspagar"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef"), QStringLiteral("pedido"),      QStringLiteral("pedidoitens"),
                                 QStringLiteral("travas")};
    // Runs the finish under falhaEmCadaComando over these tables; its defeitos list must be empty,
    // and in the end exactly one voucher exists.
    ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, [&] { finalizaVendaFunc(fx->db(), ordem, quem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("vale")), 1);
    // Adding an item and cancelling are all or nothing too.
    ordem = abreVendaFunc(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15));
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { incluiItemVendaFunc(fx->db(), item("10", "2", "30")); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    r = falhaEmCadaComando(fx->db(), tabelas, [&] { cancelaVendaFunc(fx->db(), ordem); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // The cancel, run under the same helper, still removes the new order.
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = ?"), {ordem}), 0);
}

void TestVendaFunc::emptyOrderAndCancel()
{
    try {
        // An order without items cannot be finished, and no voucher is written.
        finalizaVendaFunc(fx->db(), ordem, quem);
        QFAIL("aceito");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, QStringLiteral("Inclua ao menos um item antes de encerrar o pedido."));
    }
    QCOMPARE(fx->count(QStringLiteral("vale")), 0);
    incluiItemVendaFunc(fx->db(), item("10", "1", "30"));
    // Two stations cancel it: one does, the other is told.
    QStringList recusas(2);
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
        try {
            cancelaVendaFunc(db, ordem);
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    // Neither station raised anything other than a Recusa.
    QCOMPARE(erros, QStringList(2));
    QStringList esperado = {QString(), QStringLiteral("Este pedido já foi cancelado.")};
    // Sorting puts the empty slot first whichever station won.
    recusas.sort();
    QCOMPARE(recusas, esperado);
    // Cancelling removes the order, its items and any voucher.
    QCOMPARE(fx->count(QStringLiteral("pedido")) + fx->count(QStringLiteral("pedidoitens")) +
                 fx->count(QStringLiteral("vale")),
             0);
}

void TestVendaFunc::aFinishRepeatedCountsOnce()
{
    // Four stations (or one station again after a lost link) finish one order: one voucher,
    // one payable, one stock move; the others are told.
    incluiItemVendaFunc(fx->db(), item("10", "1,25", "30"));
    incluiItemVendaFunc(fx->db(), item("11", "1", "25"));
    QStringList recusas(4);
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
        try {
            finalizaVendaFunc(db, ordem, quem);
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    QCOMPARE(erros, QStringList(4));
    // Exactly one station finished it; the other three got the already-finished refusal.
    QCOMPARE(recusas.count(QString()), 1);
    QCOMPARE(recusas.count(QStringLiteral("Este pedido já foi encerrado.")), 3);
    const QStringList tabelas = {QStringLiteral("vale"), QStringLiteral("contaspagar"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef"), QStringLiteral("pedido"), QStringLiteral("pedidoitens")};
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 2);
    // One finish only: 10 − 1,25 = 8,75, and branch 2 goes from 4 to 2,75.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 10")).toDouble(), 8.75);
    QCOMPARE(estoqueDasFiliais(), QStringLiteral("10 1:6 2:2.75"));
    // A finished order takes no more items and is not cancelled.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    for (const std::function<void()> &escrita :
         {std::function<void()>([&] { finalizaVendaFunc(fx->db(), ordem, quem); }),
          std::function<void()>([&] { incluiItemVendaFunc(fx->db(), item("10", "1", "30")); }),
          std::function<void()>([&] { cancelaVendaFunc(fx->db(), ordem); })}) {
        try {
            escrita();
            QFAIL("accepted");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QStringLiteral("Este pedido já foi encerrado."));
        }
    }
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    // An order cancelled meanwhile is not finished.
    const qint64 cancelado = ordem;
    ordem = abreVendaFunc(fx->db(), QStringLiteral("3"), QDate(2025, 3, 15));
    incluiItemVendaFunc(fx->db(), item("10", "1", "30"));
    cancelaVendaFunc(fx->db(), ordem);
    QVERIFY_THROWS_EXCEPTION(Recusa, finalizaVendaFunc(fx->db(), ordem, quem));
    QVERIFY_THROWS_EXCEPTION(Recusa, incluiItemVendaFunc(fx->db(), item("10", "1", "30")));
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = ?"), {ordem}), 0);
    // The cancelled order's items were removed along with it.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped <> ?"), {cancelado}), 0);
    QCOMPARE(fx->count(QStringLiteral("vale")), 1);
}

void TestVendaFunc::anItemWrittenWhileFinishingIsInTheVoucher()
{
    incluiItemVendaFunc(fx->db(), item("10", "2", "30"));
    // Another connection adds an item and has not committed yet when the finish starts.
    const QString erro = depoisDaOutraEstacao(
        fx->settings(), [&](Database &outra) { incluiItemVendaFunc(outra, item("11", "1", "25")); },
        [&](Database &db) { finalizaVendaFunc(db, ordem, quem); });
    QCOMPARE(erro, QString());
    // 2 × 30 + 25 = 85: the finish waited for the other item instead of totalling only 60.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT valor FROM vale")).toDouble(), 85.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT valor FROM contaspagar")).toDouble(), 85.0);
}

TALISCAR_TEST(TestVendaFunc)
#include "tst_vendafunc.moc"
