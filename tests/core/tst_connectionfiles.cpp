/*
 * Checks readConnectionFiles, which reads porta.txt, banco.txt and sys.txt from a program folder
 * and a work folder into optional port, database and server values plus a flag for an unreadable
 * port. Each test writes files into fresh temporary folders and reads them back: the program
 * folder comes first, port and server fall back to the work folder, the database does not, and
 * only a file's first line counts.
 */
#include "ConnectionFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConnectionFiles : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each starts with two empty folders; replacing the
    // pointers drops the previous ones.
    void init();
    void portDigits_data();
    void portDigits();
    void valuesAreNotTrimmed();
    void fallsBackToWorkFolder();
    void databaseHasNoFallBack();
    void programFolderWins();
    void nothingAtAll();

private:
    void write(const QString &folder, const QString &name, const QByteArray &content);
    std::unique_ptr<QTemporaryDir> m_program, m_work;
};

void TestConnectionFiles::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_work = std::make_unique<QTemporaryDir>();
}

void TestConnectionFiles::write(const QString &folder, const QString &name, const QByteArray &content)
{
    QFile f(QDir(folder).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void TestConnectionFiles::portDigits_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("unreadable");
    // Leading blanks are skipped and reading stops at the first non-digit: 3307 is kept, the note
    // and later lines ignored.
    QTest::newRow("note in brackets") << QByteArray(" 3307 (nota)\r\nmais\r\n") << 3307 << false;
    // A first line without digits, or an empty file, gives port 0 rather than no port, and is not
    // flagged.
    QTest::newRow("letters only") << QByteArray("porta\n") << 0 << false;
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("only first line") << QByteArray("3306\n3307\n") << 3306 << false;
    // Digits too many to fit are flagged unreadable; the port value is then not compared.
    QTest::newRow("too many digits") << QByteArray("99999999999\n") << 0 << true;
}

void TestConnectionFiles::portDigits()
{
    QFETCH(QByteArray, content);
    QFETCH(int, port);
    QFETCH(bool, unreadable);
    write(m_program->path(), QStringLiteral("porta.txt"), content);
    const ConnectionFiles files = readConnectionFiles(m_program->path(), m_work->path());
    QCOMPARE(files.portUnreadable, unreadable);
    if (!unreadable)
        QCOMPARE(files.port.value_or(-1), port);
}

void TestConnectionFiles::valuesAreNotTrimmed()
{
    // Only the line break goes: the database's trailing blank and the server's leading blank
    // survive.
    write(m_program->path(), QStringLiteral("banco.txt"), "vedria \r\n");
    write(m_program->path(), QStringLiteral("sys.txt"), " servidor\n");
    const ConnectionFiles files = readConnectionFiles(m_program->path(), m_work->path());
    QCOMPARE(files.database.value_or(QString()), QStringLiteral("vedria "));
    QCOMPARE(files.server.value_or(QString()), QStringLiteral(" servidor"));
}

void TestConnectionFiles::fallsBackToWorkFolder()
{
    write(m_work->path(), QStringLiteral("porta.txt"), "3310");
    write(m_work->path(), QStringLiteral("sys.txt"), "outro");
    const ConnectionFiles files = readConnectionFiles(m_program->path(), m_work->path());
    QCOMPARE(files.port.value_or(-1), 3310);
    QCOMPARE(files.server.value_or(QString()), QStringLiteral("outro"));
}

void TestConnectionFiles::databaseHasNoFallBack()
{
    write(m_work->path(), QStringLiteral("banco.txt"), "outrobanco");
    const ConnectionFiles files = readConnectionFiles(m_program->path(), m_work->path());
    QVERIFY(!files.database.has_value());
}

void TestConnectionFiles::programFolderWins()
{
    write(m_program->path(), QStringLiteral("sys.txt"), "aqui");
    write(m_work->path(), QStringLiteral("sys.txt"), "la");
    QCOMPARE(readConnectionFiles(m_program->path(), m_work->path()).server.value_or(QString()), QStringLiteral("aqui"));
}

void TestConnectionFiles::nothingAtAll()
{
    const ConnectionFiles files = readConnectionFiles(m_program->path(), m_work->path());
    // With no file in either folder every value is absent and the port is not flagged.
    QVERIFY(!files.port && !files.database && !files.server && !files.portUnreadable);
}

TALISCAR_TEST(TestConnectionFiles)
#include "tst_connectionfiles.moc"
