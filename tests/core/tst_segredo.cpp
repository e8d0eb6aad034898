/*
 * Tests Segredo, which seals a secret string with a 32-byte key into a marked text form and opens
 * it again. Opening throws ErroSegredo on tampered values, wrong keys or bad keys, while unmarked
 * older values pass through as clear text. The installation key is kept in an INI settings file.
 * It is created only when asked, read back unchanged, left alone when damaged, and the file is
 * made unreadable to group and others.
 */
#include "Segredo.h"
#include "TestMain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestSegredo : public QObject {
    Q_OBJECT
private slots:
    void sealsAndOpens();
    void alteredOrForeignValuesDoNotOpen();
    void installationKeyIsMadeOnceAndKept();

private:
    // Fixed 32-byte key shared by the first two slots; a 16-byte key is refused, as the last check
    // of alteredOrForeignValuesDoNotOpen shows.
    QByteArray chave = QByteArray(32, 'k');
};

void TestSegredo::sealsAndOpens()
{
    const QString senha = QStringLiteral("Senha$ção 123");
    const QString a = Segredo::sela(senha, chave);
    const QString b = Segredo::sela(senha, chave);
    QVERIFY(Segredo::selado(a));
    QVERIFY(!a.contains(QStringLiteral("Senha")));
    QVERIFY(a != b); // a fresh nonce every time
    QCOMPARE(Segredo::abre(a, chave), senha);
    QCOMPARE(Segredo::abre(b, chave), senha);
    // Empty input stays empty rather than being sealed.
    QCOMPARE(Segredo::sela(QString(), chave), QString());
    // An old clear-text value comes back as it is, to be sealed at its next save.
    QVERIFY(!Segredo::selado(QStringLiteral("antiga")));
    QCOMPARE(Segredo::abre(QStringLiteral("antiga"), chave), QStringLiteral("antiga"));
}

void TestSegredo::alteredOrForeignValuesDoNotOpen()
{
    const QString selado = Segredo::sela(QStringLiteral("segredo"), chave);
    QString alterado = selado;
    // Changes one character three places before the end, choosing 'A' or 'B' so the new character
    // always differs from the old one.
    const int ultimo = alterado.size() - 3;
    alterado[ultimo] = alterado.at(ultimo) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::abre(alterado, chave));
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::abre(selado, QByteArray(32, 'x')));
    // A value that carries the sealed marker but was not sealed by any key throws, rather than
    // being returned as clear text.
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::abre(QStringLiteral("aesgcm$AA$AA"), chave));
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::sela(QStringLiteral("x"), QByteArray(16, 'k')));
}

void TestSegredo::installationKeyIsMadeOnceAndKept()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("taliscar.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("banco/usuario"), QStringLiteral("root"));
    }
    // With creation off and no key yet in the file, asking for the key throws instead of returning
    // an empty key.
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::chaveDaInstalacao(ini, false));
    const QByteArray primeira = Segredo::chaveDaInstalacao(ini, true);
    QCOMPARE(primeira.size(), 32);
    // A second call returns the key made by the first, so values sealed earlier stay openable.
    QCOMPARE(Segredo::chaveDaInstalacao(ini, false), primeira);
    QSettings s(ini, QSettings::IniFormat);
    // Writing the key keeps the file's other settings.
    QCOMPARE(s.value(QStringLiteral("banco/usuario")).toString(), QStringLiteral("root"));
    // Only the owner may read the file: the group and other read bits are cleared.
    QCOMPARE(QFile::permissions(ini) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // A settings file that did not exist is made owner-only too.
    const QString nova = dir.filePath(QStringLiteral("nova.ini"));
    Segredo::chaveDaInstalacao(nova, true);
    QCOMPARE(QFile::permissions(nova) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QCOMPARE(Segredo::abre(Segredo::sela(QStringLiteral("x"), primeira), Segredo::chaveDaInstalacao(ini, false)), QStringLiteral("x"));

    // A damaged key is reported, not replaced: the values it sealed would be lost.
    s.setValue(QStringLiteral("seguranca/chaveEmail"), QStringLiteral("abc"));
    // Flushes the damaged key to disk before chaveDaInstalacao reads the file again.
    s.sync();
    QVERIFY_THROWS_EXCEPTION(Segredo::ErroSegredo, Segredo::chaveDaInstalacao(ini, true));
}

TALISCAR_TEST(TestSegredo)
#include "tst_segredo.moc"
