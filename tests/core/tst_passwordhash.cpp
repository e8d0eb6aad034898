/*
 * Checks that PasswordHash stores a password as a salted hash that hides its text, that checking a
 * password ignores letter case for both hashes and older clear-text values, and that the
 * hash-password setup script writes values this code accepts. The script is fed a password on
 * standard input, and its trimmed output is checked as a stored value.
 */
#include "Espera.h"
#include "PasswordHash.h"
#include "TestMain.h"

#include <QProcess>
#include <QTest>

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    void matchesInAnyCase();
    void legacyClearText();
    void setupScriptSpeaksTheSameFormat();
};

void TestPasswordHash::matchesInAnyCase()
{
    const QString stored = PasswordHash::make(QStringLiteral("Segredo1"));
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("egredo")));
    // Matching ignores case, so upper-case and lower-case forms of the same password both pass
    // against one stored hash.
    QVERIFY(PasswordHash::matches(QStringLiteral("SEGREDO1"), stored));
    QVERIFY(PasswordHash::matches(QStringLiteral("segredo1"), stored));
    QVERIFY(!PasswordHash::matches(QStringLiteral("segredo2"), stored));
    // An empty candidate never matches a real hash.
    QVERIFY(!PasswordHash::matches(QString(), stored));
    // Two hashes of the same password differ, so stored values can only be checked through
    // matches, never compared to each other.
    QVERIFY(PasswordHash::make(QStringLiteral("x")) != PasswordHash::make(QStringLiteral("x"))); // salted
}

void TestPasswordHash::legacyClearText()
{
    QVERIFY(!PasswordHash::isHash(QStringLiteral("ABC123")));
    // A stored value that is not a hash is compared as clear text, still ignoring case.
    QVERIFY(PasswordHash::matches(QStringLiteral("abc123"), QStringLiteral("ABC123")));
    QVERIFY(!PasswordHash::matches(QStringLiteral("abc12"), QStringLiteral("ABC123")));
    // An empty stored value never lets an empty password in.
    QVERIFY(!PasswordHash::matches(QString(), QString()));
    // A malformed value in the hash's dollar-separated shape yields false rather than throwing.
    QVERIFY(!PasswordHash::matches(QStringLiteral("x"), QStringLiteral("pbkdf2$sha256$zz$00$00")));
}

void TestPasswordHash::setupScriptSpeaksTheSameFormat()
{
    QProcess p;
    p.start(QStringLiteral(TALISCAR_SOURCE_DIR "/scripts/hash-password"));
    QVERIFY(p.waitForStarted(EsperaTravada));
    // The script reads one line, so the newline ends the password, and closing the channel lets it
    // finish.
    p.write("Ção Forte\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(EsperaTravada));
    const QString stored = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    QVERIFY2(PasswordHash::isHash(stored), qPrintable(stored));
    // Case folding covers accented letters ("Ç" matches "ç"), but accents are not stripped, as the
    // next line shows.
    QVERIFY(PasswordHash::matches(QStringLiteral("ção forte"), stored));
    QVERIFY(!PasswordHash::matches(QStringLiteral("cao forte"), stored));
}

TALISCAR_TEST(TestPasswordHash)
#include "tst_passwordhash.moc"
