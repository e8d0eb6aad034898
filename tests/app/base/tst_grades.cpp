/*
 * Tests how the read-only list grids size and place their columns, against a database fixture
 * opened once for the whole case. `largurasNoEspaco` is checked as a pure function over rows of
 * wanted widths, an available space and the expected widths. A shown grid is then filled with long
 * and short texts, and the test checks which columns show their whole text as the grid narrows and
 * widens again. A last test checks that the model adds vertical centring to an alignment given
 * only sideways, and keeps one that has its own vertical part.
 */
#include "DbFixture.h"
#include "Espera.h"
#include "ModeloLista.h"
#include "Tabela.h"
#include "Telas.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The read-only grids over lists: columns sized to what they show, cells placed in their rows.
class TestGrades : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void widthsInASpace_data();
    void widthsInASpace();
    void columnsFitTheirContentWithinTheGrid();
    void sidewaysAlignedCellsSitMidRow();

private:
    // Made once in `initTestCase` and shared by every test that reads a query through it.
    std::unique_ptr<DbFixture> fx;
};

void TestGrades::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestGrades::widthsInASpace_data()
{
    QTest::addColumn<QList<int>>("desejadas");
    QTest::addColumn<int>("espaco");
    QTest::addColumn<QList<int>>("larguras");
    QTest::newRow("all fit") << QList<int>{60, 100, 50} << 300 << QList<int>{60, 100, 50};
    // Expects 60 and 50 to stay whole, and the widest to take what is left: 300 - 60 - 50 = 190.
    QTest::newRow("the widest gives way") << QList<int>{60, 300, 50} << 300 << QList<int>{60, 190, 50};
    // Expects 50 to stay whole, and the two 200s to split the remaining 250 evenly, 125 each.
    QTest::newRow("two wide share what is left") << QList<int>{200, 50, 200} << 300 << QList<int>{125, 50, 125};
    // Expects no column to fit whole, so 100 is split evenly into 50 and 50.
    QTest::newRow("none fits whole") << QList<int>{200, 200} << 100 << QList<int>{50, 50};
    QTest::newRow("no room") << QList<int>{80, 20} << 0 << QList<int>{0, 0};
    QTest::newRow("no columns") << QList<int>{} << 300 << QList<int>{};
}

void TestGrades::widthsInASpace()
{
    QFETCH(QList<int>, desejadas);
    QFETCH(int, espaco);
    QFETCH(QList<int>, larguras);
    QCOMPARE(largurasNoEspaco(desejadas, espaco), larguras);
}

// Two tenders that share their first words stay told apart, and every column stays in sight.
void TestGrades::columnsFitTheirContentWithinTheGrid()
{
    ModeloLista modelo({{"cliente", "CLIENTE", 300}, {"moeda", "MOEDA", 90}, {"valor", "VALOR", 60}}, nullptr);
    QTableView grade;
    grade.setModel(&modelo);
    gradeSomenteLeitura(&grade);
    ajustaLarguras(&grade, modelo.colunas());
    colunasAoConteudo(&grade);
    grade.resize(900, 300);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    modelo.setTabela(leTabela(fx->db(), QStringLiteral("SELECT 'AUTO PECAS E SERVICOS DO VALE DO RIBEIRA LIMITADA' "
                                                       "cliente, 'CARTAO DE CREDITO MASTERCARD' moeda, 10.5 valor "
                                                       "UNION ALL SELECT 'ANA', 'CARTAO DE CREDITO VISA', 1234.56")));
    // True only when every row's text in the column fits, as `cabeNaColuna` judges it.
    const auto inteira = [&grade, &modelo](int coluna) {
        for (int r = 0; r < modelo.rowCount(); ++r)
            if (!cabeNaColuna(grade, coluna, modelo.index(r, coluna).data().toString()))
                return false;
        return true;
    };
    QVERIFY(inteira(0) && inteira(1) && inteira(2));

    // Narrower than its content: the long customer name gives way, the tender stays whole.
    grade.resize(600, 300);
    // Polls until the narrower layout has taken effect, or fails at the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!inteira(0), EsperaTravada);
    QVERIFY(inteira(1) && inteira(2));
    // A maximum of 0 means the grid has no horizontal scrolling.
    QCOMPARE(grade.horizontalScrollBar()->maximum(), 0);
    // The last column's right edge must lie inside the viewport.
    QVERIFY(grade.columnViewportPosition(2) + grade.columnWidth(2) <= grade.viewport()->width());

    // Wide again: whole again.
    grade.resize(900, 300);
    QTRY_VERIFY_WITH_TIMEOUT(inteira(0), EsperaTravada);
}

void TestGrades::sidewaysAlignedCellsSitMidRow()
{
    ModeloLista modelo({{"valor", "VALOR", 90, Qt::AlignRight}, {"h", "HORA", 60, Qt::AlignLeft | Qt::AlignTop}},
                       nullptr);
    modelo.setTabela(leTabela(fx->db(), QStringLiteral("SELECT 10.5 valor, 'x' h")));
    // A sideways-only alignment comes back with `AlignVCenter` added.
    QCOMPARE(Qt::Alignment(modelo.data(modelo.index(0, 0), Qt::TextAlignmentRole).toInt()),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(Qt::Alignment(modelo.data(modelo.index(0, 1), Qt::TextAlignmentRole).toInt()),
             Qt::AlignLeft | Qt::AlignTop);
}

TALISCAR_TEST(TestGrades)
#include "tst_grades.moc"
