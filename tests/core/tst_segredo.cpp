#include "Segredo.h"

#include <QTemporaryDir>
#include <QTest>

// Sealed mail passwords: they open only under the key that sealed them.
class TestSegredo : public QObject {
    Q_OBJECT
private slots:
    void opensOnlyWithItsKey_data();
    void opensOnlyWithItsKey();
    void keyIsMadeOnceAndKept();
};

void TestSegredo::opensOnlyWithItsKey_data()
{
    const QByteArray chave(32, 'k');
    const QString selado = Segredo::sela(QStringLiteral("sênha'\"; 1"), chave);
    QString adulterado = selado;
    adulterado[adulterado.size() - 3] = adulterado.at(adulterado.size() - 3) == QLatin1Char('A') ? QLatin1Char('B')
                                                                                                   : QLatin1Char('A');
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QByteArray>("chave");
    QTest::addColumn<QVariant>("aberto");
    QTest::newRow("its key") << selado << chave << QVariant(QStringLiteral("sênha'\"; 1"));
    QTest::newRow("another key") << selado << QByteArray(32, 'x') << QVariant();
    QTest::newRow("tampered") << adulterado << chave << QVariant();
    QTest::newRow("stored before sealing") << QStringLiteral("antiga") << chave << QVariant(QStringLiteral("antiga"));
}

void TestSegredo::opensOnlyWithItsKey()
{
    QFETCH(QString, guardado);
    QFETCH(QByteArray, chave);
    QFETCH(QVariant, aberto);
    const auto resultado = Segredo::abre(guardado, chave);
    QCOMPARE(resultado.has_value(), aberto.isValid());
    if (resultado)
        QCOMPARE(*resultado, aberto.toString());
}

void TestSegredo::keyIsMadeOnceAndKept()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("taliscar.ini"));
    const QByteArray chave = Segredo::chaveDaInstalacao(ini);
    QCOMPARE(chave.size(), 32);
    QCOMPARE(Segredo::chaveDaInstalacao(ini), chave);
    // The same text sealed twice differs, and neither shows it.
    const QString a = Segredo::sela(QStringLiteral("segredo"), chave);
    QVERIFY(a != Segredo::sela(QStringLiteral("segredo"), chave));
    QVERIFY(Segredo::selado(a) && !a.contains(QStringLiteral("segredo")));
}

QTEST_MAIN(TestSegredo)
#include "tst_segredo.moc"
