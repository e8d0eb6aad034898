/*
 * Checks the bench's literal-SQL helpers against a live server. literal must render each value so
 * that the server reads it as equal to the same value bound as a parameter. literalSql must
 * replace only unquoted question marks and requires exactly one value per placeholder. runClient
 * must hand back the last line of a client script's output. initTestCase opens the shared
 * connection the query tests use, while the client test builds its own settings.
 */
#include "Bench.h"
#include "DbFixture.h"
#include "RawClient.h"
#include "TestMain.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QTest>

// The benchmark's client side runs the statements with their values written in: the server must
// read each literal as the very value the program binds.
class TestLiteralSql : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverReadsTheBoundValue_data();
    void serverReadsTheBoundValue();
    void quotedTextKeepsItsQuestionMarks();
    void placeholdersAndValuesMustPair();
    void clientHandsBackItsLastLine_data();
    void clientHandsBackItsLastLine();

private:
    // Opened in initTestCase and used by every slot except the client test.
    Database db{QStringLiteral("literal")};
};

void TestLiteralSql::initTestCase()
{
    db.open(DbFixture::serverSettings());
}

void TestLiteralSql::serverReadsTheBoundValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("VEND001"));
    // Quotes and backslashes could end a literal early if left unescaped.
    QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral("O'Brien \\' C:\\bkp\\ \"x\""));
    QTest::newRow("statement breakers") << QVariant(QStringLiteral("a; b? -- c /* d"));
    QTest::newRow("accents") << QVariant(QStringLiteral("BALCÃO Peças"));
    QTest::newRow("nul inside") << QVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("empty text") << QVariant(QString(""));
    // A null QString stands for SQL NULL, which only the null-safe comparison below can match.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("int") << QVariant(42);
    // -9007199254740993 is one past what a double holds exactly, so a literal that went through a
    // double would differ from the bound value.
    QTest::newRow("negative long") << QVariant(qint64(-9007199254740993));
    QTest::newRow("double without an exact decimal") << QVariant(0.1);
    QTest::newRow("huge double") << QVariant(1.5e300);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("date") << QVariant(QDate(2026, 11, 30));
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 11, 30), QTime(12, 0, 5)));
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff'\\", 4));
}

void TestLiteralSql::serverReadsTheBoundValue()
{
    QFETCH(QVariant, value);
    // Text compares byte for byte: the column collation would take "a" for "A" and "ç" for "c".
    const bool texto = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    // <=> is null-safe equality: it gives 1 when both sides are NULL, where = would give NULL.
    const QString sql = texto ? QStringLiteral("SELECT BINARY ? <=> BINARY %1") : QStringLiteral("SELECT ? <=> %1");
    // The same value goes in twice, bound to the placeholder and written as a literal; the test
    // passes only if the server finds the two equal.
    QCOMPARE(db.scalar(sql.arg(literal(value)), {value}).toInt(), 1);
}

void TestLiteralSql::quotedTextKeepsItsQuestionMarks()
{
    // Question marks sit in a single-quoted string, a backquoted name, a double-quoted string with
    // an escaped quote and a string with a doubled quote; only the final bare one takes the value
    // 7.
    const QString sql = literalSql(QStringLiteral("SELECT 'a?b' `c?`, \"it\\\"s?\", 'it''s ?', ?"), {7});
    QSqlQuery query = db.exec(sql);
    QVERIFY(query.next());
    QCOMPARE(query.record().fieldName(0), QStringLiteral("c?"));
    QCOMPARE(query.value(0).toString(), QStringLiteral("a?b"));
    QCOMPARE(query.value(1).toString(), QStringLiteral("it\"s?"));
    QCOMPARE(query.value(2).toString(), QStringLiteral("it's ?"));
    QCOMPARE(query.value(3).toInt(), 7);
}

void TestLiteralSql::placeholdersAndValuesMustPair()
{
    // Too few values and too many values both throw, rather than leaving a placeholder or dropping
    // a value.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, literalSql(QStringLiteral("SELECT ?, ?"), {1}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, literalSql(QStringLiteral("SELECT ?"), {1, 2}));
}

void TestLiteralSql::clientHandsBackItsLastLine_data()
{
    QTest::addColumn<QString>("script");
    // The bench reads its timing from the last line, after rows far longer than the tail it keeps.
    QTest::newRow("many rows") << QStringLiteral("SELECT REPEAT('x', 100), seq FROM seq_1_to_5000;\nSELECT 'fim'");
    // 20000 short statements make a long script that must still reach its final line.
    QTest::newRow("script through the input") << QStringLiteral("DO 0;\n").repeated(20000) + QStringLiteral("SELECT 'fim'");
}

void TestLiteralSql::clientHandsBackItsLastLine()
{
    QFETCH(QString, script);
    BenchSettings settings;
    settings.db = DbFixture::serverSettings();
    // The mysql system database is used, so these scripts need none of the generated tables.
    settings.db.database = QStringLiteral("mysql");
    QCOMPARE(runClient(settings, script), QStringLiteral("fim"));
}

TALISCAR_TEST(TestLiteralSql)
#include "tst_literalsql.moc"
