/*
 * Checks the bank lookup in two layers. pesquisaBancos returns the filtered rows as a Tabela. The
 * TfrmListaBancos window, driven through noModal while abreListaBancos runs, hands each chosen
 * code to the opener's callback. Every test reads the same three banks, inserted once in
 * initTestCase.
 */
#include "DbFixture.h"
#include "ListaBancos.h"
#include "Modal.h"
#include "Sessao.h"
#include "TestMain.h"
#include "UListaBancos.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The bank list: the text anywhere in the name, taken as typed; every choice goes back to the
// opener and the list stays open for another.
class TestListaBancos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void search_data();
    void search();
    void eachChoiceGoesToTheOpener();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestListaBancos::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // setBancoDados receives the fixture's database before the rows go in, since abreListaBancos
    // is not given one directly.
    setBancoDados(&fx->db());
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 1}, {"banco", "BANCO DO BRASIL"}});
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 237}, {"banco", "BRADESCO"}});
    fx->insert(QStringLiteral("bancos"), {{"codbanco", 77}, {"banco", "BANCO D'OESTE 50%"}});
}

void TestListaBancos::search_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<qint64>>("codigos");
    // Name order puts 77 first: "BANCO D'OESTE" sorts before "BANCO DO BRASIL" because the
    // apostrophe comes before the letter O.
    QTest::newRow("empty: all, by name") << QString() << QList<qint64>{77, 1, 237};
    QTest::newRow("anywhere in the name") << "BRA" << QList<qint64>{1, 237};
    QTest::newRow("a quote is text") << "D'O" << QList<qint64>{77};
    // Only "50%" holds the text "0%", so the percent sign must not act as a wildcard.
    QTest::newRow("a percent sign is text") << "0%" << QList<qint64>{77};
    QTest::newRow("none") << "ITAU" << QList<qint64>{};
}

void TestListaBancos::search()
{
    QFETCH(QString, texto);
    QFETCH(QList<qint64>, codigos);
    const Tabela t = pesquisaBancos(fx->db(), texto);
    QList<qint64> achados;
    for (int i = 0; i < t.tamanho(); ++i)
        achados.append(t.valor(i, QStringLiteral("codbanco")).toLongLong());
    QCOMPARE(achados, codigos);
}

void TestListaBancos::eachChoiceGoesToTheOpener()
{
    QWidget dono;
    QList<qint64> escolhas;
    bool abertaDepois = false;
    // The callback drives the open window; abreListaBancos below is what opens it.
    noModal<TfrmListaBancos>(&dono, [&](TfrmListaBancos *w) {
        QCOMPARE(w->lista->rowCount(), 3); // the whole list on opening
        QTest::keyClicks(w->edtFiltro, QStringLiteral("BRA"));
        // After the "BRA" filter the rows, by name, are BANCO DO BRASIL then BRADESCO. Row 1 is
        // therefore 237 and row 0 is 1, which gives the expected order {237, 1}.
        w->DBGrid1->setCurrentIndex(w->lista->index(1, 0));
        w->DBGrid1DblClick();
        w->DBGrid1->setCurrentIndex(w->lista->index(0, 0));
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        abertaDepois = w->isVisible();
    });
    abreListaBancos(&dono, [&](qint64 codigo) { escolhas.append(codigo); });
    QCOMPARE(escolhas, (QList<qint64>{237, 1}));
    QVERIFY(abertaDepois);
}

TALISCAR_TEST(TestListaBancos)
#include "tst_listabancos.moc"
