#include "AgenteImpressao.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Separacao.h"
#include "TestMain.h"

#include <QTest>

// The separation tickets of an invoiced order, as the print agent reads them.
class TestSeparacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void ticketsTheAgentTakes();
    void aSecondInvoicingLeavesOneSet();
    void anOrderWithoutItemsLeavesTheQueue();
    void eachStatementFails();
    void eightStationsLeaveOneSet();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestSeparacao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestSeparacao::init()
{
    loja.preenche();
    // Goods, a service, a product that always prints, and the order with one item of each, its
    // goods sold by an employee since deleted.
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "FILTRO"}, {"revenda", "S"}, {"ImpOS", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "MAO DE OBRA"}, {"revenda", "N"}, {"ImpOS", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 3}, {"descricao", "OLEO"}, {"revenda", "N"}, {"ImpOS", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 4}, {"descricao", "PARAFUSO"}, {"revenda", "S"}, {"ImpOS", "N"}});
    loja.pedido(501, {{"dtfatura", loja.hoje}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codprod", 1}, {"qt", 1.5}, {"codfunc", 99}, {"CodImpressora", 0}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codprod", 2}, {"qt", 1.0}, {"CodImpressora", 0}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codprod", 3}, {"qt", 2.0}, {"codfunc", LojaCaixa::Carlos}});
    // An item without a flag stays without one, so its goods print only when the product asks.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 501}, {"codprod", 4}, {"qt", 3.0}});
}

void TestSeparacao::ticketsTheAgentTakes()
{
    AgenteImpressao agente(fx->db());
    // Another order's set still being written is not taken.
    fx->insert(QStringLiteral("imprimir"), {{"numped", 777}, {"codprod", 1}, {"qtde", 1.0}, {"impressao", "O"}});
    EnfileiraSeparacao(fx->db(), 501);
    const QList<AgenteImpressao::Ticket> t = agente.imprime();
    QCOMPARE(t.size(), 2);
    QCOMPARE(t.at(0).numped, 501);
    QCOMPARE(t.at(0).codprod, 1);
    QCOMPARE(t.at(0).qtde, 1.5);
    QCOMPARE(t.at(1).codprod, 3);
    QCOMPARE(t.at(1).qtde, 2.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CAST(qtde AS CHAR) FROM imprimir WHERE codprod = 1 AND numped = 501"))
                 .toString(),
             QStringLiteral("1.5"));
    // Every listed item is queued now, the service without a ticket as well.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("numped = 501 AND CodImpressora = 2")), 4);
    QVERIFY(agente.pendentes().isEmpty());
}

void TestSeparacao::aSecondInvoicingLeavesOneSet()
{
    AgenteImpressao agente(fx->db());
    EnfileiraSeparacao(fx->db(), 501);
    EnfileiraSeparacao(fx->db(), 501);
    // The set is written again, never added to; the goods that had no flag carry the one the
    // first invoicing gave every item, and print now.
    QCOMPARE(agente.pendentes().size(), 3);
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501")), 3);
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501 AND codprod = 4")), 1);
}

void TestSeparacao::anOrderWithoutItemsLeavesTheQueue()
{
    fx->insert(QStringLiteral("imprimir"), {{"numped", 502}, {"codprod", 1}, {"qtde", 1.0}, {"impressao", "O"}});
    const QString antes = impressaoDigital(fx->db(), {QStringLiteral("imprimir")});
    EnfileiraSeparacao(fx->db(), 502);
    QCOMPARE(impressaoDigital(fx->db(), {QStringLiteral("imprimir")}), antes);
}

void TestSeparacao::eachStatementFails()
{
    fx->insert(QStringLiteral("imprimir"), {{"numped", 501}, {"codprod", 4}, {"qtde", 9.0}, {"impressao", "N"}});
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("imprimir"), QStringLiteral("pedidoitens")},
                                                 [&] { EnfileiraSeparacao(fx->db(), 501); });
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QVERIFY(r.comandos >= 10);
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501 AND impressao = 'N'")), 2);
}

void TestSeparacao::eightStationsLeaveOneSet()
{
    const QStringList erros =
        emParalelo(fx->settings(), 8, [](Database &db, int) { EnfileiraSeparacao(db, 501); });
    QCOMPARE(erros, QStringList(8, QString()));
    LojaCaixa::leituraCausal(fx->db());
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501")),
             fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501 AND impressao = 'N'")));
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501")), 3);
    QCOMPARE(fx->count(QStringLiteral("imprimir"), QStringLiteral("numped = 501 AND codprod = 3")), 1);
}

TALISCAR_TEST(TestSeparacao)
#include "tst_separacao.moc"
