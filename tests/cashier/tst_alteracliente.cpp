/*
 * Tests the customer search behind moving an order to another customer, and the move itself.
 * initTestCase builds one DbFixture that the LojaCaixa shop uses through a raw pointer. init
 * refills the shop before each test and gives Jose a trade name so the search can reach him by it.
 * Each refusal must leave the pedido and pedidoitens fingerprint unchanged, and eachStatementFails
 * makes the move's statements fail one at a time.
 */
#include "AlteraCliente.h"
#include "Falhas.h"
#include "LojaCaixa.h"
#include "Recusa.h"
#include "TestMain.h"

#include <QTest>

// Moving an order to another customer: the search, the change of both tables, refusals and a
// failure at any statement.
class TestAlteraCliente : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void search_data();
    void search();
    void changeMovesOrderAndItems();
    void eachStatementFails();

private:
    std::unique_ptr<DbFixture> fx;
    LojaCaixa loja;
};

void TestAlteraCliente::initTestCase()
{
    // fx is declared before loja, so it is destroyed after loja and the pointer never outlives the
    // fixture.
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
}

void TestAlteraCliente::init()
{
    loja.preenche();
    // Without this trade name the "trade name" row would find nobody, since no customer's name
    // holds OFICINA.
    fx->db().execute(QStringLiteral("UPDATE cadcliente SET fantasia = 'OFICINA DO ZE' WHERE codcli = ?"), {LojaCaixa::Jose});
}

void TestAlteraCliente::search_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("codigos"); // by name
    QTest::newRow("empty: everyone") << "" << QList<int>{LojaCaixa::CemPorCento, LojaCaixa::AnaMaria, LojaCaixa::AnaOHara,
                                                         LojaCaixa::Consumidor, LojaCaixa::Jose, LojaCaixa::Maria};
    QTest::newRow("name anywhere") << "ANA" << QList<int>{LojaCaixa::AnaMaria, LojaCaixa::AnaOHara};
    QTest::newRow("trade name") << "OFICINA" << QList<int>{LojaCaixa::Jose};
    QTest::newRow("digits: in a name, and the code") << "1" << QList<int>{LojaCaixa::CemPorCento, LojaCaixa::Consumidor};
    // The expected Jose shows that the letters and hyphen are stripped, leaving only the digits to
    // be matched against the code.
    QTest::newRow("other characters dropped for the code") << "X-11" << QList<int>{LojaCaixa::Jose};
    QTest::newRow("a quote") << "O'H" << QList<int>{LojaCaixa::AnaOHara};
    QTest::newRow("a percent sign is a percent sign") << "%" << QList<int>{LojaCaixa::CemPorCento};
    // An underscore is matched literally rather than as a LIKE wildcard, and no customer holds
    // one, so the list is empty.
    QTest::newRow("an underscore matches only itself") << "_" << QList<int>();
}

void TestAlteraCliente::search()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, codigos);
    const Tabela t = clientesAlteraCliente(fx->db(), texto);
    QList<int> achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados << t.valor(i, QStringLiteral("codcli")).toInt();
    QCOMPARE(achados, codigos);
}

void TestAlteraCliente::changeMovesOrderAndItems()
{
    loja.pedido(801);
    // The items carry their own codcli, so the move must rewrite them as well as the order; the
    // two counts below check each table.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 801}, {"codcli", LojaCaixa::Maria}, {"codprod", 1}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 801}, {"codcli", LojaCaixa::Maria}, {"codprod", 2}});
    alteraClientePedido(fx->db(), 801, LojaCaixa::Jose);
    QCOMPARE(fx->count(QStringLiteral("pedido"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 1);
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 2);
    const QStringList tabelas = {QStringLiteral("pedido"), QStringLiteral("pedidoitens")};
    // The cases share one database and run in this order: "faturado" leaves dtfatura set on every
    // order, so "sumiu" meets an already invoiced order 801 but asks for the missing 802.
    for (const auto &[caso, mensagem] :
         {std::pair{"cliente", "Cliente não encontrado."}, std::pair{"faturado", "Este pedido já foi faturado em outra estação."},
          std::pair{"sumiu", "Este pedido já foi faturado/cancelado em outra estação."}}) {
        qint64 numped = 801;
        qint64 codcli = LojaCaixa::Maria;
        if (QLatin1String(caso) == QLatin1String("cliente"))
            codcli = 9999;
        if (QLatin1String(caso) == QLatin1String("faturado"))
            fx->db().execute(QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE"));
        if (QLatin1String(caso) == QLatin1String("sumiu"))
            numped = 802;
        // The fingerprint taken before the call proves that a refusal writes nothing to either
        // table.
        const QString antes = impressaoDigital(fx->db(), tabelas);
        try {
            alteraClientePedido(fx->db(), numped, codcli);
            // This is reached only when no exception is thrown; an exception other than Recusa
            // escapes and fails the test.
            QFAIL(caso);
        } catch (const Recusa &r) {
            QCOMPARE(r.mensagem, QString::fromUtf8(mensagem));
        }
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    }
}

void TestAlteraCliente::eachStatementFails()
{
    loja.pedido(811);
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 811}, {"codcli", LojaCaixa::Maria}, {"codprod", 1}});
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("pedido"), QStringLiteral("pedidoitens")},
                                                 [&] { alteraClientePedido(fx->db(), 811, LojaCaixa::Jose); });
    // Any defects found are joined one per line into the failure message.
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // At least five statements must have been seen.
    QVERIFY(r.comandos >= 5);
    // The single item inserted above must end under Jose.
    QCOMPARE(fx->count(QStringLiteral("pedidoitens"), QStringLiteral("codcli = ?"), {LojaCaixa::Jose}), 1);
}

TALISCAR_TEST(TestAlteraCliente)
#include "tst_alteracliente.moc"
