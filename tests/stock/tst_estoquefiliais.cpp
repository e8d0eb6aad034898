#include "DbFixture.h"
#include "EstoqueFiliais.h"
#include "Falhas.h"
#include "TestMain.h"

#include <QTest>

// The stock rows a product needs in every branch.
class TestEstoqueFiliais : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fx = std::make_unique<DbFixture>(); }
    void criaEstoqueFiliais();
    void twoWorkstationsCreateEachRowOnce();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestEstoqueFiliais::criaEstoqueFiliais()
{
    fx->clear();
    for (int i = 1; i <= 3; ++i)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 42}, {"qt", 4}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 7}, {"qt", 1}});
    CriaEstoqueFiliais(fx->db(), QStringLiteral("42"));
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42")), 3);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42 AND qt = 0 AND prunit = 0")), 2);
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 7")), 1);
    CriaEstoqueFiliais(fx->db(), QStringLiteral("42"));
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 42")), 3);
}

void TestEstoqueFiliais::twoWorkstationsCreateEachRowOnce()
{
    fx->clear();
    for (int i = 1; i <= 5; ++i)
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", i}});
    for (int vez = 0; vez < 10; ++vez) {
        const QString produto = QString::number(100 + vez);
        const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int) { CriaEstoqueFiliais(db, produto); });
        QCOMPARE(erros, QStringList(4));
        QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = ?"), {produto}), 5);
    }
}

TALISCAR_TEST(TestEstoqueFiliais)
#include "tst_estoquefiliais.moc"
