#include "CancelPedidos.h"
#include "Estorno.h"
#include "Falhas.h"
#include "Faturamento.h"
#include "LojaCaixa.h"
#include "Orcamento.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>
#include <atomic>

// A quote turned into an order: its refusals, the stock check on quantities summed per product,
// the shortage report, a failure at any statement and two stations taking the last unit; the
// converted order deleted from the order cancelling window gives its goods back where they left.
class TestOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void stockCheck_data();
    void stockCheck();
    void refusals();
    void shortageReport();
    void eachStatementFails();
    void twoQuotesTakeTheLastUnit();
    void deletedConvertedQuoteGivesItsGoodsBack_data();
    void deletedConvertedQuoteGivesItsGoodsBack();
    void deleteRacesTheConversion();

private:
    QString recusa(qint64 numped);
    QMap<qint64, double> estoquePneu();
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestOrcamento::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestOrcamento::init()
{
    loja.preenche();
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VerEstoque = 'S'"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "PNEU"}, {"revenda", "S"}, {"qtestoque", 2.0}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"qtestoque", 0.0}});
    fx->insert(QStringLiteral("estoquef"), {{"codprod", 1}, {"codfilial", 1}, {"qt", 2.0}});
}

QString TestOrcamento::recusa(qint64 numped)
{
    try {
        transformaOrcamento(fx->db(), numped, 1);
    } catch (const Recusa &r) {
        return r.mensagem;
    }
    return QString();
}

void TestOrcamento::stockCheck_data()
{
    QTest::addColumn<QString>("verEstoque");
    QTest::addColumn<QList<double>>("pneus"); // the quote's items of product 1 (stock 1,5)
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<double>("estoque"); // product 1 afterwards
    QTest::newRow("exactly the stock") << "S" << QList<double>{1.5} << QString() << 0.0;
    QTest::newRow("half a unit above the stock")
        << "S" << QList<double>{2.0} << "Estoque insuficiente: \n\n1 - PNEU\nQT. VENDIDA: 2\nESTOQUE ATUAL: 1,5" << 1.5;
    // Two items of the same product count together.
    QTest::newRow("summed per product")
        << "S" << QList<double>{1.0, 0.75} << "Estoque insuficiente: \n\n1 - PNEU\nQT. VENDIDA: 1,75\nESTOQUE ATUAL: 1,5"
        << 1.5;
    QTest::newRow("no check") << "N" << QList<double>{2.0} << QString() << -0.5;
}

void TestOrcamento::stockCheck()
{
    QFETCH(QString, verEstoque);
    QFETCH(QList<double>, pneus);
    QFETCH(QString, mensagem);
    QFETCH(double, estoque);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VerEstoque = ?"), {verEstoque});
    // The tyre sold by fractions: the check reads the stock as it is, never rounded.
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 1.5 WHERE codprod = 1"));
    fx->db().execute(QStringLiteral("UPDATE estoquef SET qt = 1.5 WHERE codprod = 1"));
    loja.pedido(601, {{"tipopedido", "O"}, {"dtpedido", loja.hoje.addDays(-20)}});
    for (double qt : pneus)
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", 601}, {"codprod", 1}, {"qt", qt}});
    // A short service does not stop the conversion.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 601}, {"codprod", 2}, {"qt", 1.0}});
    QCOMPARE(recusa(601), mensagem);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")).toDouble(), estoque);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 2")).toDouble(), 0.0);
    // The session branch's row moves with the total; the other branch's holds nothing.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codfilial = 1")).toDouble(), estoque);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT IFNULL(SUM(qt), 0) FROM estoquef WHERE codfilial <> 1")).toDouble(),
             0.0);
    const Row p = *fx->db().row(QStringLiteral("SELECT * FROM pedido WHERE numped = 601"));
    QCOMPARE(p.text("tipopedido"), mensagem.isEmpty() ? QStringLiteral("I") : QStringLiteral("O"));
    QCOMPARE(p.value("dtpedido").toDate(), mensagem.isEmpty() ? loja.hoje : loja.hoje.addDays(-20));
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("Estatistica = 'S'")),
             mensagem.isEmpty() ? int(pneus.size()) + 1 : 0);
}

void TestOrcamento::refusals()
{
    loja.pedido(611);
    loja.pedido(612, {{"tipopedido", "O"}, {"dtfatura", loja.hoje}});
    for (const auto &[numped, mensagem] : {std::pair{611, "Este pedido não está como orçamento."},
                                          std::pair{612, "Este pedido já passou pelo caixa."}}) {
        QCOMPARE(recusa(numped), QString::fromUtf8(mensagem));
        try {
            confereOrcamento(fx->db(), numped, 1);
            QFAIL("accepted");
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QString::fromUtf8(mensagem));
        }
    }
    // A second conversion finds an order.
    loja.pedido(613, {{"tipopedido", "O"}});
    QCOMPARE(recusa(613), QString());
    QCOMPARE(recusa(613), QStringLiteral("Este pedido não está como orçamento."));
}

void TestOrcamento::shortageReport()
{
    loja.pedido(621, {{"tipopedido", "O"}, {"codcli", LojaCaixa::Jose}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 621}, {"codprod", 1}, {"qt", 1.0}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 621}, {"codprod", 2}, {"qt", 1.5}});
    const ConferenciaOrcamento c = confereOrcamento(fx->db(), 621, 1);
    QVERIFY(c.verEstoque);
    QCOMPARE(c.faltas.size(), 1); // the service; the tyres are enough
    QCOMPARE(c.faltas.at(0).codprod, 2);
    const PageReport r = ImprimeFaltaEstoque(c, QDateTime(QDate(2026, 3, 10), QTime(8, 0)), QStringLiteral("ANA"));
    QStringList textos;
    for (const PageReport::Text &t : r.texts())
        textos << QStringLiteral("%1:%2 %3").arg(t.row).arg(t.anchor).arg(t.text);
    for (const char *esperado : {"1:46 RELATÓRIO DE FALTA DE ESTOQUE", "1:96 PÁGINA 1 de 1", "2:1 PEDIDO.: 621",
                                 "3:1 CLIENTE: JOSE SOUZA", "3:96 IMPRESSO POR: ANA", "6:1 2", "6:10 ALINHAMENTO",
                                 "6:70 1,5", "6:80 0", "6:90 1,5"})
        QVERIFY2(textos.contains(QString::fromUtf8(esperado)), esperado);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET VerEstoque = 'N'"));
    QVERIFY(confereOrcamento(fx->db(), 621, 1).faltas.isEmpty());
}

void TestOrcamento::eachStatementFails()
{
    loja.pedido(631, {{"tipopedido", "O"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 631}, {"codprod", 1}, {"qt", 1.0}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 631}, {"codprod", 2}, {"qt", 1.0}});
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(),
                                                 {QStringLiteral("pedido"), QStringLiteral("pedidoitens"),
                                                  QStringLiteral("cadprod"), QStringLiteral("estoquef")},
                                                 [&] { transformaOrcamento(fx->db(), 631, 1); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 7);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")).toDouble(), 1.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codfilial = 1")).toDouble(), 1.0);
}

void TestOrcamento::twoQuotesTakeTheLastUnit()
{
    fx->db().execute(QStringLiteral("UPDATE cadprod SET qtestoque = 1 WHERE codprod = 1"));
    for (qint64 numped : {641, 642}) {
        loja.pedido(numped, {{"tipopedido", "O"}});
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", numped}, {"codprod", 1}, {"qt", 1.0}});
    }
    std::atomic<int> convertidos{0};
    std::atomic<int> recusados{0};
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
        try {
            transformaOrcamento(db, 641 + estacao, 1);
            ++convertidos;
        } catch (const Recusa &) {
            ++recusados;
        }
    });
    QCOMPARE(erros, QStringList(2, QString()));
    QCOMPARE(convertidos.load(), 1);
    QCOMPARE(recusados.load(), 1);
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")).toDouble(), 0.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codfilial = 1")).toDouble(), 1.0);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("tipopedido = 'I'")), 1);
}

QMap<qint64, double> TestOrcamento::estoquePneu()
{
    // Branch 0 is the product's total.
    QMap<qint64, double> e{
        {0, fx->db().scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")).toDouble()}};
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT codfilial, qt FROM estoquef WHERE codprod = 1")))
        e.insert(r.integer("codfilial"), r.number("qt"));
    return e;
}

void TestOrcamento::deletedConvertedQuoteGivesItsGoodsBack_data()
{
    QTest::addColumn<QVariant>("filialPedido"); // the quote's own branch (none: null)
    QTest::addColumn<qint64>("converte");       // the branch of the station that converts
    QTest::addColumn<qint64>("exclui");         // the branch of the station that deletes
    QTest::addColumn<bool>("faturaEEstorna");   // invoiced and the invoicing reversed before the delete
    QTest::addColumn<qint64>("filialEstoque");  // the branch whose row the goods leave
    QTest::newRow("plain delete") << QVariant(1) << qint64(1) << qint64(1) << false << qint64(1);
    QTest::newRow("after invoicing and reversal") << QVariant(1) << qint64(1) << qint64(1) << true << qint64(1);
    QTest::newRow("converted at a station of another branch")
        << QVariant(1) << qint64(2) << qint64(2) << false << qint64(1);
    QTest::newRow("deleted at a station of another branch")
        << QVariant(2) << qint64(2) << qint64(1) << true << qint64(2);
    // An order that names no branch: its goods leave the converting station's.
    QTest::newRow("order of no branch") << QVariant(QMetaType(QMetaType::LongLong)) << qint64(2) << qint64(2) << false
                                        << qint64(2);
}

void TestOrcamento::deletedConvertedQuoteGivesItsGoodsBack()
{
    QFETCH(QVariant, filialPedido);
    QFETCH(qint64, converte);
    QFETCH(qint64, exclui);
    QFETCH(bool, faturaEEstorna);
    QFETCH(qint64, filialEstoque);
    Database &db = fx->db();
    // Five tyres: three at branch 1 and two at branch 2. The quote holds 2,25 (the product is sold
    // by fractions) in two items, and a service: the items summed, fractions kept.
    db.execute(QStringLiteral("UPDATE cadprod SET qtestoque = 5 WHERE codprod = 1"));
    db.execute(QStringLiteral("UPDATE estoquef SET qt = 3 WHERE codprod = 1"));
    fx->insert(QStringLiteral("estoquef"), {{"codprod", 1}, {"codfilial", 2}, {"qt", 2.0}});
    loja.pedido(651, {{"tipopedido", "O"}, {"CodFilial", filialPedido}});
    for (const auto &[codprod, qt] : {std::pair{1, 1.5}, std::pair{2, 1.0}, std::pair{1, 0.75}})
        fx->insert(QStringLiteral("pedidoitens"), {{"numped", 651}, {"codprod", codprod}, {"qt", qt}});
    const QMap<qint64, double> antes = estoquePneu();

    transformaOrcamento(db, 651, converte);
    QMap<qint64, double> convertido = antes;
    convertido[0] -= 2.25;
    convertido[filialEstoque] -= 2.25;
    QCOMPARE(estoquePneu(), convertido);
    if (faturaEEstorna) {
        QuemFatura q;
        q.filial = converte;
        q.codusur = LojaCaixa::Caixa1;
        q.login = QStringLiteral("ANA");
        const qint64 codrec = btnGeraFaturamento(db, 651, q).codrecPendente;
        EstornarLancamento(db, 651, codrec);
    }
    QCOMPARE(estoquePneu(), convertido);

    // A failure at any statement of the delete leaves the order and the stock as they were.
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens"), QStringLiteral("cadprod"),
                                 QStringLiteral("estoquef")};
    const ResultadoFalhas r =
        falhaEmCadaComando(db, tabelas, [&] { QVERIFY(excluiPedidoNaoFaturado(db, 651, exclui)); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 651")) +
                 fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = 651")),
             0);
    QCOMPARE(estoquePneu(), antes);
}

void TestOrcamento::deleteRacesTheConversion()
{
    // One station converts the quote while another deletes it: whichever goes first, the order is
    // gone and the stock is back as it was.
    loja.pedido(661, {{"tipopedido", "O"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 661}, {"codprod", 1}, {"qt", 2.0}});
    const QMap<qint64, double> antes = estoquePneu();
    QStringList recusas(2);
    const QStringList erros = emParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
        try {
            if (estacao == 0)
                transformaOrcamento(db, 661, 1);
            else if (!excluiPedidoNaoFaturado(db, 661, 1))
                recusas[estacao] = QStringLiteral("not deleted");
        } catch (const Recusa &r) {
            recusas[estacao] = r.mensagem;
        }
    });
    QCOMPARE(erros, QStringList(2, QString()));
    QVERIFY(recusas.at(1).isEmpty());
    QVERIFY(recusas.at(0).isEmpty() ||
            recusas.at(0) == QStringLiteral("Este pedido já foi faturado/cancelado em outra estação."));
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("numped = 661")), 0);
    // A conversion that goes first makes the order's branch's row, which the delete empties
    // again: a branch without a row holds nothing, so both are compared branch by branch.
    QMap<qint64, double> depois = estoquePneu();
    QMap<qint64, double> esperado = antes;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        esperado.insert(it.key(), antes.value(it.key(), 0.0));
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        depois.insert(it.key(), depois.value(it.key(), 0.0));
    QCOMPARE(depois, esperado);
}

TALISCAR_TEST(TestOrcamento)
#include "tst_orcamento.moc"
