#include "Faturamento.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>
#include <atomic>
#include <stdexcept>

// Many stations invoicing the same orders at once.
class TestFaturamentoEstacoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eightStationsInvoiceFiftyOrders();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestFaturamentoEstacoes::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    loja.preenche();
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET moedadinheiro = 1, codcontatroca = 9"));
}

void TestFaturamentoEstacoes::eightStationsInvoiceFiftyOrders()
{
    // Five customers with one trade-in of 5,00 each, ten orders apiece, a discount on every third.
    const QList<qint64> clientes = {LojaCaixa::Maria, LojaCaixa::Jose, LojaCaixa::AnaOHara, LojaCaixa::CemPorCento,
                                    LojaCaixa::AnaMaria};
    for (int i = 0; i < clientes.size(); ++i)
        fx->insert(QStringLiteral("pedidotroca"), {{"NumPedUsado", 80 + i}, {"codcli", clientes.at(i)}, {"valor", 5.0}});
    QList<qint64> pedidos;
    for (int i = 0; i < 50; ++i) {
        const qint64 numped = 1000 + i;
        loja.pedido(numped, {{"codcli", clientes.at(i % 5)}, {"vlliquido", 100.0 + i}});
        if (i % 3 == 0)
            fx->insert(QStringLiteral("caddescconcedido"), {{"numped", numped}, {"Valor", 10.0}});
        pedidos << numped;
    }
    std::atomic<int> faturados{0};
    QuemFatura q;
    q.filial = 1;
    q.codusur = LojaCaixa::Caixa1;
    q.login = QStringLiteral("ANA");
    // Every order is taken by two stations at once; the orders of one customer by all of them.
    // The station that comes second is told the order is invoiced: from the order it read, or, on a
    // cluster, by the stamp that finds the other node's invoicing date.
    const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int estacao) {
        for (int k = estacao % 4; k < pedidos.size(); k += 4)
            try {
                if (!btnGeraFaturamento(db, pedidos.at(k), q).jaFaturado)
                    ++faturados;
            } catch (const Recusa &r) {
                if (r.mensagem != QStringLiteral("Esse pedido já está faturado"))
                    throw std::runtime_error(r.mensagem.toStdString());
            }
    });
    QCOMPARE(erros, QStringList(8, QString()));
    QCOMPARE(faturados.load(), 50);
    Database &db = fx->db();
    LojaCaixa::leituraCausal(db);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("dtfatura IS NULL")), 0);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("parcela = '0'")), 50);
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 5);
    QCOMPARE(fx->count(QStringLiteral("pedidotroca"), QStringLiteral("dtprocessamento IS NULL")), 0);
    QCOMPARE(fx->count(QStringLiteral("caddescconcedido"), QStringLiteral("dtAprov IS NOT NULL")), 17);
    // Each order's rows add up to what it owes, its discount and a trade-in taken once.
    for (const qint64 numped : std::as_const(pedidos)) {
        const Money total = Money::fromDouble(
            db.scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE numped = ?"), {numped}).toDouble());
        const int i = int(numped - 1000);
        QCOMPARE(total, Money::fromDouble(100.0 + i - (i % 3 == 0 ? 10.0 : 0.0)));
    }
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("parcela = '1'")), 5);
}

TALISCAR_TEST(TestFaturamentoEstacoes)
#include "tst_faturamentoestacoes.moc"
