/*
 * Table-driven checks of the receipt text helpers: centring margins, dotted label-to-value lines
 * at 48 columns, right alignment, full rule lines and visibleLength, which skips tags. Each _data
 * slot supplies rows that the slot of the same name fetches.
 */
#include "Cupom.h"
#include "PosTags.h"
#include "TestMain.h"

#include <QTest>

class TestCupom : public QObject {
    Q_OBJECT
private slots:
    void margemCentro_data();
    void margemCentro();
    void linhaPontilhada_data();
    void linhaPontilhada();
    void campos();
};

void TestCupom::margemCentro_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("margem");
    QTest::addColumn<QString>("linha");
    QTest::newRow("47, even title") << 47 << "RECIBO" << 20 << QString(20, ' ') + "RECIBO";       // 23,5 - 3 = 20,5
    QTest::newRow("47, odd title") << 47 << "ORDEM" << 21 << QString(21, ' ') + "ORDEM";        // 23,5 - 2,5
    QTest::newRow("48, odd title") << 48 << "SANGRIA" << 20 << QString(20, ' ') + "SANGRIA";     // 24 - 3,5 = 20,5
    QTest::newRow("48, even title") << 48 << "CAIXA1" << 21 << QString(21, ' ') + "CAIXA1";      // 24 - 3
    // These two rows pin truncation toward zero, not flooring: −0.5 gives 0 and −2.5 gives −2, and
    // Centralizado then adds no spaces before the over-long title.
    QTest::newRow("one too long truncates to 0") << 48 << QString(49, 'X') << 0 << QString(49, 'X'); // -0,5
    QTest::newRow("longer is negative") << 47 << QString(52, 'X') << -2 << QString(52, 'X');    // 23,5 - 26
}

void TestCupom::margemCentro()
{
    QFETCH(int, largura);
    QFETCH(QString, titulo);
    QFETCH(int, margem);
    QFETCH(QString, linha);
    QCOMPARE(Cupom::MargemCentro(largura, titulo), margem);
    QCOMPARE(Cupom::Centralizado(titulo, largura), linha);
}

void TestCupom::linhaPontilhada_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("linha");
    // Dots take what the label and value leave of the 48 columns: 48 − 5 − 8 = 35.
    QTest::newRow("fills the width") << "TOTAL" << "1.234,50" << "TOTAL" + QString(35, '.') + "1.234,50";
    // Known tags have no width, so DINHEIRO and 10,00 leave 48 − 8 − 5 = 35 dots; an unknown tag
    // such as <x> counts as text, giving 48 − 4 − 1 = 43.
    QTest::newRow("tags do not count") << "</fn></ae>DINHEIRO" << "10,00"
                                       << "</fn></ae>DINHEIRO" + QString(35, '.') + "10,00";
    QTest::newRow("unknown tags count") << "<x>A" << "1" << "<x>A" + QString(43, '.') + "1";
    // When label and value reach or pass 48 columns, no dot is added and nothing is cut.
    QTest::newRow("exactly full, no dot") << QString(40, 'A') << "12345678" << QString(40, 'A') + "12345678";
    QTest::newRow("too long, no dot") << QString(45, 'A') << "12345678" << QString(45, 'A') + "12345678";
}

void TestCupom::linhaPontilhada()
{
    QFETCH(QString, rotulo);
    QFETCH(QString, valor);
    QFETCH(QString, linha);
    const QString feita = Cupom::LinhaPontilhada(rotulo, valor, 48);
    QCOMPARE(feita, linha);
}

void TestCupom::campos()
{
    QCOMPARE(Cupom::AlinhadoDireita(QStringLiteral("150,00"), 10), QStringLiteral("    150,00"));
    // A value longer than the width comes back whole, not cut to 10.
    QCOMPARE(Cupom::AlinhadoDireita(QStringLiteral("1.234.567,00"), 10), QStringLiteral("1.234.567,00"));
    QCOMPARE(Cupom::LinhaTracejada(), QString(96, '-'));
    QCOMPARE(Cupom::LinhaDupla(), QString(96, '='));
    QCOMPARE(visibleLength(QStringLiteral("</fn></ce><N>ABC</N><qrcode>x</qrcode>")), 3);
}

TALISCAR_TEST(TestCupom)
#include "tst_cupom.moc"
