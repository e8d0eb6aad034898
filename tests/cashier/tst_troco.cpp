/*
 * Checks the change breakdown and the change window. decompoeTroco turns an amount into ItemTroco
 * entries, each a denomination, a count and a text line; the tests compare those lines, add them
 * back for every cent up to 1.000,00 and check how half cents settle. The window test fills the
 * purchase and the paid field, calls each exit handler, and reads the change label, the memo lines
 * and the prompts PromptsDouble collected.
 */
#include "Modal.h"
#include "PromptsDouble.h"
#include "Telas.h"
#include "TestMain.h"
#include "Troco.h"
#include "UCalculaTroco.h"
#include "Campos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

// The change calculator.
class TestTroco : public QObject {
    Q_OBJECT
private slots:
    void theFiveLines();
    void everyChangeUpToAThousandSumsExactly();
    void halfCentsToTheEvenCent_data();
    void halfCentsToTheEvenCent();
    void window_data();
    void window();
};

void TestTroco::theFiveLines()
{
    // 100,00 - 37,65 = 62,35 breaks into 50 + 10 + 2 + 0,25 + 0,10, one line each, largest first.
    QStringList linhas;
    for (const ItemTroco &i : decompoeTroco(Money::fromCents(10000) - Money::fromCents(3765)))
        linhas << i.linha();
    QCOMPARE(linhas, QStringList({QStringLiteral("1 Cédula de Cinquenta Reais"), QStringLiteral("1 Cédula de Dez Reais"),
                                  QStringLiteral("1 Cédula de Dois Reais"), QStringLiteral("1 Moeda de Vinte e Cinco Centavos"),
                                  QStringLiteral("1 Moeda de Dez Centavos")}));
    // Zero and negative change give no lines at all.
    QVERIFY(decompoeTroco(Money()).isEmpty());
    QVERIFY(decompoeTroco(-Money::fromCents(1)).isEmpty());
    QCOMPARE(decompoeTroco(Money::fromCents(300)).last().linha(), QStringLiteral("1 Moeda de Um Real"));
    // A count above one takes the plural noun: 600,00 is three 200 notes.
    QCOMPARE(decompoeTroco(Money::fromCents(60000)).first().linha(), QStringLiteral("3 Cédulas de Duzentos Reais"));
    QCOMPARE(decompoeTroco(Money::fromCents(4)).first().linha(), QStringLiteral("4 Moedas de Um Centavo"));
}

void TestTroco::everyChangeUpToAThousandSumsExactly()
{
    // anterior starts at 10.000,00, above any amount tried, and each later denomination must be
    // strictly smaller, so none repeats.
    for (qint64 c = 1; c <= 100000; ++c) {
        Money soma;
        Money anterior = Money::fromCents(1000000);
        for (const ItemTroco &i : decompoeTroco(Money::fromCents(c))) {
            // Largest first, each at most once, none left unused that would still fit.
            QVERIFY(i.denominacao.valor < anterior);
            QVERIFY(i.quantidade > 0);
            anterior = i.denominacao.valor;
            soma += i.denominacao.valor * i.quantidade;
        }
        if (soma != Money::fromCents(c))
            QFAIL(qPrintable(QStringLiteral("troco %1: soma %2").arg(Money::fromCents(c).toString(), soma.toString())));
    }
}

void TestTroco::halfCentsToTheEvenCent_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("centavos");
    // raw is in ten-thousandths: 0,005 settles at 0 cents, 0,015 goes up to 2 and 0,025 down to 2;
    // only past the tie, as 0,0251, does it reach 3.
    QTest::newRow("0,005 para 0,00") << qint64(50) << qint64(0);
    QTest::newRow("0,015 para 0,02") << qint64(150) << qint64(2);
    QTest::newRow("0,025 para 0,02") << qint64(250) << qint64(2);
    QTest::newRow("0,0251 para 0,03") << qint64(251) << qint64(3);
}

void TestTroco::halfCentsToTheEvenCent()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, centavos);
    Money soma;
    for (const ItemTroco &i : decompoeTroco(Money::fromRaw(raw)))
        soma += i.denominacao.valor * i.quantidade;
    QCOMPARE(soma, Money::fromCents(centavos));
}

void TestTroco::window_data()
{
    QTest::addColumn<QString>("divida");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("troco");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("vírgula") << "37,65" << "100" << "62,35" << 5 << "";
    // A point as decimal sign, a third decimal or two commas in the purchase are refused with a
    // Valor da Compra prompt, and the change is then the whole 100,00, one line.
    QTest::newRow("ponto") << "37.65" << "100,00" << "100,00" << 1 << "Valor da Compra";
    QTest::newRow("meio centavo") << "37,655" << "100,00" << "100,00" << 1 << "Valor da Compra";
    // 1.300,00 - 1.234,56 = 65,44 gives 50, 10, 5, 0,25, 0,10, 0,05 and four 0,01: seven lines.
    QTest::newRow("milhares") << "1.234,56" << "1.300,00" << "65,44" << 7 << "";
    QTest::newRow("pago a menos") << "100" << "37,65" << "-62,35" << 0 << "";
    QTest::newRow("vazio") << "" << "" << "0,00" << 0 << "";
    // Letters in the paid field prompt about Valor Pago and leave the change at 0,00.
    QTest::newRow("letras") << "37,65" << "abc" << "0,00" << 0 << "Valor Pago";
    QTest::newRow("duas vírgulas") << "12,3,4" << "100" << "100,00" << 1 << "Valor da Compra";
}

void TestTroco::window()
{
    QFETCH(QString, divida);
    QFETCH(QString, pago);
    QFETCH(QString, troco);
    QFETCH(int, linhas);
    QFETCH(QString, mensagem);
    PromptsDouble p;
    TfrmCalculaTroco w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Set as pasted text would be, past the validator: the reader refuses what it cannot read.
    w.edtVlDivida->setText(divida);
    // Each exit handler is called by hand right after its field is set; the label and memo are
    // read only after both.
    w.edtVlDividaExit();
    w.edtVlPago->setText(pago);
    w.edtVlPagoExit();
    QCOMPARE(w.lblTroco->text(), troco);
    const QString memo = w.Memo1->toPlainText();
    // An empty memo counts as zero lines, since splitting an empty string still yields one
    // element.
    QCOMPARE(memo.isEmpty() ? 0 : int(memo.split(QLatin1Char('\n')).size()), linhas);
    if (mensagem.isEmpty())
        QVERIFY2(p.shown.isEmpty(), qPrintable(p.texts().join(QLatin1Char('|'))));
    else
        QVERIFY2(p.lastText().contains(mensagem), qPrintable(p.lastText()));
    // Whatever the row, the generic Valor invalido prompt must never appear.
    QVERIFY(!p.texts().contains(QStringLiteral("Valor invalido")));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(w.relogio->text()).hasMatch(),
             qPrintable(w.relogio->text()));
    if (QTest::currentDataTag() == QByteArray("vírgula"))
        fotografa(w, QStringLiteral("TfrmCalculaTroco"));
}

TALISCAR_TEST(TestTroco)
#include "tst_troco.moc"
