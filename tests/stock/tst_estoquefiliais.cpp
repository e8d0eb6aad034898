/*
 * Tests that CriaEstoqueFiliais fills in a product's estoquef rows for every cadempresa branch,
 * and does so only once. Each test clears the shared DbFixture, seeds branches and rows, then
 * counts estoquef rows by SQL filter. The cases are a plain call made twice, four connections
 * racing through emParalelo on the same product, and a second connection's thread started from
 * inside the progress callback of recalculaEstoqueFiliais or criaEstoqueFaltante. In the last case
 * two writers overlap on product 42.
 */
#include "DbFixture.h"
#include "Estacoes.h"
#include "Estoque.h"
#include "EstoqueFiliais.h"
#include "Falhas.h"
#include "TestMain.h"

#include <QTest>
#include <thread>

// The stock rows a product needs in every branch.
class TestEstoqueFiliais : public QObject {
    Q_OBJECT
private slots:
    // One fixture serves the whole case; every test starts with fx->clear(), so no test depends on
    // rows left by another.
    void initTestCase() { fx = std::make_unique<DbFixture>(); }
    void criaEstoqueFiliais();
    void twoWorkstationsCreateEachRowOnce();
    void aRepairAndTheItemEntryMakeEachRowOnce_data();
    void aRepairAndTheItemEntryMakeEachRowOnce();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestEstoqueFiliais::criaEstoqueFiliais()
{
    fx->clear();
    for (int i = 1; i <= 3; ++i)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
    // Branch 1 already holds product 42 with qt 4, so only branches 2 and 3 lack it.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 42}, {"qt", 4}});
    // A row of another product, which shows the call touches only the product it is given.
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 7}, {"qt", 1}});
    CriaEstoqueFiliais(fx->db(), QStringLiteral("42"));
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42")), 3);
    // Of the three rows, the two created are zeroed in qt and prunit, and the seeded one keeps qt
    // 4.
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42 AND qt = 0 AND prunit = 0")), 2);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 7")), 1);
    // A second call on the same product must add nothing: still 3 rows, not 5.
    CriaEstoqueFiliais(fx->db(), QStringLiteral("42"));
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42")), 3);
}

void TestEstoqueFiliais::twoWorkstationsCreateEachRowOnce()
{
    fx->clear();
    for (int i = 1; i <= 5; ++i)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
    // Ten rounds on ten fresh products, 100 to 109, give the race several chances to produce a
    // duplicate.
    for (int vez = 0; vez < 10; ++vez) {
        const QString produto = QString::number(100 + vez);
        const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int) { CriaEstoqueFiliais(db, produto); });
        // emParalelo yields one string per station; QStringList(4) is four empty strings, meaning
        // no station failed.
        QCOMPARE(erros, QStringList(4));
        // With 5 branches there must be exactly 5 rows per product, however the four stations
        // interleave.
        QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = ?"), {produto}), 5);
    }
}

void TestEstoqueFiliais::aRepairAndTheItemEntryMakeEachRowOnce_data()
{
    QTest::addColumn<bool>("rebuild"); // the rebuild of one product, else the repair of every missing row
    QTest::newRow("missing rows repaired") << false;
    QTest::newRow("rebuild") << true;
}

void TestEstoqueFiliais::aRepairAndTheItemEntryMakeEachRowOnce()
{
    QFETCH(bool, rebuild);
    fx->clear();
    for (int i = 1; i <= 5; ++i) {
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
        // Product 7 already has its row in every branch, so product 42 is the only one missing,
        // and it is the one both writers make.
        fx->insert(QStringLiteral("estoquef"), {{"codfilial", i}, {"codprod", 7}, {"qt", 1}});
    }
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 7}, {"revenda", "S"}, {"excluido", "N"}, {"qtestoque", 5}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 42}, {"revenda", "S"}, {"excluido", "N"}, {"qtestoque", 6}});
    // Midway through the repair, while it has made some of the new product's rows, the item
    // entry of another station makes the product's rows.
    QString erro;
    // Both are shared with the other thread. conexao carries its connection id so
    // esperaTravarOuTerminar can tell whether that connection is blocked, and terminou tells
    // whether it has ended.
    std::atomic<qint64> conexao{0};
    std::atomic<bool> terminou{false};
    std::thread estacao;
    // Joined also when a check fails midway.
    const auto junta = qScopeGuard([&] {
        if (estacao.joinable())
            estacao.join();
    });
    int chamadas = 0;
    const Progresso meio = [&](int, int) {
        // Acts on the second progress call only, so the repair has already made some rows when the
        // other station starts.
        if (++chamadas != 2)
            return;
        estacao = std::thread([&] {
            try {
                Database outra(QStringLiteral("outra"));
                outra.open(fx->settings());
                conexao = outra.connectionId();
                CriaEstoqueFiliais(outra, QStringLiteral("42"));
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            terminou = true;
        });
        // Waits inside the callback, holding the repair where it is, until the other connection is
        // either blocked on it or done. On failure QVERIFY returns from this lambda only.
        QVERIFY(esperaTravarOuTerminar(fx->db(), conexao, terminou));
    };
    if (rebuild)
        recalculaEstoqueFiliais(fx->db(), 42, meio);
    else
        criaEstoqueFaltante(fx->db(), meio);
    // Joined before erro is read, because the thread writes it; the scope guard's later join then
    // does nothing.
    estacao.join();
    QCOMPARE(erro, QString());
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42")), 5);
}

TALISCAR_TEST(TestEstoqueFiliais)
#include "tst_estoquefiliais.moc"
