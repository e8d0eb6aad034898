#include "DbFixture.h"
#include "Desfecho.h"
#include "GravaLinha.h"
#include "Tabela.h"
#include "TestMain.h"
#include "TravaEsquema.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QTest>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void boundValuesRoundTrip_data();
    void boundValuesRoundTrip();
    void likeMatchesLiterally();
    void rowsByNameKeepTheFirstOfEqualNames();
    void failedStatementInTransactionLeavesNoRow();
    void committedTransactionKeepsRows();
    void transactionEndedByTheServerIsRunAgain();
    void aStatementIsPreparedOncePerLink();
    void aKeptReadFollowsAChangeOfItsTable_data();
    void aKeptReadFollowsAChangeOfItsTable();
    void aReadGivesEveryValueAsQtDoes_data();
    void aReadGivesEveryValueAsQtDoes();
    void aValuePastItsDeclaredWidthIsReadWhole();
    void anErrorAmidTheRowsIsTheError();
    void aStatementBrokenOffIsPreparedAnew();
    void aValueWrittenEitherWayIsStoredAlike_data();
    void aValueWrittenEitherWayIsStoredAlike();
    void aWriteInATransactionAsksNothingMoreOnASingleServer();
    void aUnitThatWritesLeavesAMarkOfItsOwn();
    void aDatabaseWithoutMarksStillSaves();
    void marksOlderThanADayAreDeleted();
    void aStatementRunAgainWhileItsRowsAreReadKeepsThem();
    void innerTransactionJoinsTheOuter();
    void errorCarriesServerMessage();
    void insertIdComesFromTheServer();
    void sessionIsPrepared();
    void columnPassesInsideOneAnotherOrStopped();
    void refusedLogin();
    void rowWriterReportsARowThatIsGone();
    void rowsAppendedInBatchesKeepEveryRow_data();
    void rowsAppendedInBatchesKeepEveryRow();
    void aWholeReadAfterACutPageIsWhole();
    void columnPassLeavesTheLinesToRead_data();
    void columnPassLeavesTheLinesToRead();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestDatabase::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    fx->db().execute(QStringLiteral("CREATE TABLE scratch (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "texto VARCHAR(100) NOT NULL, valor DOUBLE, dia DATE) ENGINE=InnoDB"));
}

void TestDatabase::init()
{
    fx->db().execute(QStringLiteral("DELETE FROM scratch"));
}

void TestDatabase::boundValuesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "D'ÁVILA";
    QTest::newRow("backslash") << "C:\\bkp\\";
    QTest::newRow("sql") << "x'); DROP TABLE scratch; --";
    QTest::newRow("accents") << QStringLiteral("João Ç ã €");
}

void TestDatabase::boundValuesRoundTrip()
{
    QFETCH(QString, text);
    const qint64 id = fx->db().insert(QStringLiteral("INSERT INTO scratch (texto, valor, dia) VALUES (?, ?, ?)"),
                                      {text, Database::value(Money::parse(QStringLiteral("1.234,56"))),
                                       QDate(2024, 2, 29)});
    QSqlQuery q = fx->db().exec(QStringLiteral("SELECT texto, valor, dia FROM scratch WHERE id = ?"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), text);
    QCOMPARE(Money::fromDouble(q.value(1).toDouble()), Money::parse(QStringLiteral("1234,56")));
    QCOMPARE(q.value(2).toDate(), QDate(2024, 2, 29));
    QCOMPARE(fx->count(QStringLiteral("scratch"), QStringLiteral("texto = ?"), {text}), 1);
}

void TestDatabase::likeMatchesLiterally()
{
    for (const char *t : {"100% algodão", "100 algodão", "a_b", "axb", "c:\\x"})
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromUtf8(t)});
    auto matches = [&](const QString &typed) {
        return fx->count(QStringLiteral("scratch"), QStringLiteral("texto LIKE ?"), {Database::likeContains(typed)});
    };
    QCOMPARE(matches(QStringLiteral("100%")), 1);
    QCOMPARE(matches(QStringLiteral("a_b")), 1);
    QCOMPARE(matches(QStringLiteral("c:\\")), 1);
    QCOMPARE(fx->count(QStringLiteral("scratch"), QStringLiteral("texto LIKE ?"), {Database::likePrefix(QStringLiteral("100"))}), 2);
}

// Every row of a list answers by name in any case; of two equal names the select list's first
// counts, as a single row's does, and NULL stays NULL.
void TestDatabase::rowsByNameKeepTheFirstOfEqualNames()
{
    fx->db().execute(QStringLiteral("INSERT INTO scratch (texto, valor) VALUES ('a', 1.5), ('b', NULL)"));
    const QString sql = QStringLiteral("SELECT texto, valor, id AS TEXTO, texto AS Outro FROM scratch ORDER BY id");
    const QList<Row> lista = fx->db().rows(sql);
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.at(0).text(QStringLiteral("Texto")), QStringLiteral("a"));
    QCOMPARE(lista.at(0).number(QStringLiteral("VALOR")), 1.5);
    QCOMPARE(lista.at(1).text(QStringLiteral("outro")), QStringLiteral("b"));
    QVERIFY(lista.at(1).isNull(QStringLiteral("valor")));
    QVERIFY(!lista.at(1).has(QStringLiteral("id")));
    const Row primeira = *fx->db().row(sql);
    for (const QString &coluna : {QStringLiteral("texto"), QStringLiteral("valor"), QStringLiteral("outro")})
        QCOMPARE(lista.at(0).value(coluna), primeira.value(coluna));
}

void TestDatabase::failedStatementInTransactionLeavesNoRow()
{
    try {
        Transaction t(fx->db());
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("primeiro")});
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QVariant()}); // NOT NULL
        t.commit();
        QFAIL("the second insert should have failed");
    } catch (const DbError &) {
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 0);
}

void TestDatabase::committedTransactionKeepsRows()
{
    {
        Transaction t(fx->db());
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("a")});
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("b")});
        t.commit();
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 2);
}

// A cluster node may undo a transaction and tell only a command that gets no answer; the commit
// then finds none open. Here the transaction is ended behind the unit's back: the first commit must
// not report it written, and the retry writes the row once.
void TestDatabase::transactionEndedByTheServerIsRunAgain()
{
    if (!fx->db().noDeCluster())
        QSKIP("a single server tells a rollback to the statement that caused it");
    int vezes = 0;
    retryOnDeadlock(fx->db(), [&] {
        Transaction t(fx->db());
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("a")});
        if (++vezes == 1)
            fx->db().execute(QStringLiteral("ROLLBACK"));
        t.commit();
    });
    QCOMPARE(vezes, 2);
    QCOMPARE(fx->count(QStringLiteral("scratch")), 1);
}

namespace {

// The server's count of one kind of command on this link.
qint64 comandos(Database &db, const char *nome)
{
    return db.row(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(nome)))->value(QStringLiteral("Value")).toLongLong();
}

} // namespace

// A bound statement run again on the same link is not prepared and closed again, also one whose
// rows were handed to the caller or that has no values; a link opened anew prepares it on its own.
void TestDatabase::aStatementIsPreparedOncePerLink()
{
    Database db(QStringLiteral("preparadas"));
    db.open(fx->settings());
    for (int volta = 0; volta < 2; ++volta) {
        const qint64 preparados = comandos(db, "Com_stmt_prepare");
        const qint64 fechados = comandos(db, "Com_stmt_close");
        const qint64 resets = comandos(db, "Com_stmt_reset");
        for (int i = 0; i < 5; ++i) {
            db.insert(QStringLiteral("INSERT INTO scratch (texto, valor) VALUES (?, ?)"), {QStringLiteral("x"), i});
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE texto = ?"), {QStringLiteral("x")}).toInt(),
                     5 * volta + i + 1);
            // A query handed to the caller, a list, and a read without values.
            QSqlQuery lida = db.exec(QStringLiteral("SELECT valor FROM scratch WHERE texto = ? ORDER BY id"), {QStringLiteral("x")});
            QVERIFY(lida.next());
            QCOMPARE(leTabela(db, QStringLiteral("SELECT id FROM scratch WHERE valor >= ?"), {0}).tamanho(), 5 * volta + i + 1);
            QCOMPARE(db.rows(QStringLiteral("SELECT id FROM scratch")).size(), 5 * volta + i + 1);
        }
        QCOMPARE(comandos(db, "Com_stmt_prepare") - preparados, 5);
        QCOMPARE(comandos(db, "Com_stmt_close") - fechados, 0);
        // Neither a read nor a write asks the server to reset its statement before each run.
        QCOMPARE(comandos(db, "Com_stmt_reset") - resets, 0);
        db.open(fx->settings());
    }
}

// Another station changes the table between two runs of a kept read (an update applied while the
// others work, through another node of a cluster): the next run reads every row as a link opened
// after the change reads it, each value under the name of the column it comes from.
void TestDatabase::aKeptReadFollowsAChangeOfItsTable_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QStringList>("colunas");
    const QString longo = QStringLiteral("Nome bem mais longo que a largura antiga, com acentuação");
    QTest::newRow("wider column, longer value")
        << "ALTER TABLE mudavel MODIFY nome VARCHAR(80) NOT NULL"
        << QStringLiteral("UPDATE mudavel SET nome = '%1' WHERE id = 2").arg(longo)
        << QStringList{"id", "nome", "preco"};
    QTest::newRow("column added") << "ALTER TABLE mudavel ADD COLUMN extra INT NOT NULL DEFAULT 7"
                                  << "DO 0" << QStringList{"id", "nome", "preco", "extra"};
    QTest::newRow("column dropped") << "ALTER TABLE mudavel DROP COLUMN nome" << "DO 0" << QStringList{"id", "preco"};
    QTest::newRow("column moved last") << "ALTER TABLE mudavel MODIFY nome VARCHAR(10) NOT NULL AFTER preco"
                                       << "DO 0" << QStringList{"id", "preco", "nome"};
    QTest::newRow("column moved first") << "ALTER TABLE mudavel MODIFY preco DOUBLE NOT NULL FIRST"
                                        << "DO 0" << QStringList{"preco", "id", "nome"};
    QTest::newRow("column renamed") << "ALTER TABLE mudavel CHANGE nome apelido VARCHAR(10) NOT NULL"
                                    << "DO 0" << QStringList{"id", "apelido", "preco"};
    QTest::newRow("rename column") << "ALTER TABLE mudavel RENAME COLUMN preco TO valor"
                                   << "DO 0" << QStringList{"id", "nome", "valor"};
    QTest::newRow("one added, another dropped")
        << "ALTER TABLE mudavel ADD COLUMN extra INT NOT NULL DEFAULT 7, DROP COLUMN nome"
        << "DO 0" << QStringList{"id", "preco", "extra"};
}

void TestDatabase::aKeptReadFollowsAChangeOfItsTable()
{
    QFETCH(QString, mudanca);
    QFETCH(QString, depois);
    QFETCH(QStringList, colunas);
    const QList<DbSettings> nos = fx->nodeSettings();
    Database leitor(QStringLiteral("leitor")), outro(QStringLiteral("outro"));
    leitor.open(nos.first());
    outro.open(nos.last());
    if (leitor.noDeCluster())
        leitor.applySession(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    outro.execute(QStringLiteral("DROP TABLE IF EXISTS mudavel"));
    outro.execute(QStringLiteral("CREATE TABLE mudavel (id INT PRIMARY KEY, nome VARCHAR(10) NOT NULL, preco DOUBLE NOT NULL)"));
    outro.execute(QStringLiteral("INSERT INTO mudavel VALUES (1, 'a', 10.5), (2, 'b', 50), (3, 'c', 7.25)"));
    const QString umaLinha = QStringLiteral("SELECT * FROM mudavel WHERE id = ?");
    const QString todas = QStringLiteral("SELECT * FROM mudavel WHERE id >= ? ORDER BY id");
    const QString nome = QStringLiteral("SELECT nome FROM mudavel WHERE id = ?");
    const QStringList todasAsColunas{"id", "nome", "preco", "extra", "apelido", "valor"};
    QStringList agora{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("preco")};
    auto le = [&] {
        // What a link opened now reads.
        Database novo(QStringLiteral("novo"));
        novo.openLike(leitor.session());
        const QList<Row> certas = novo.rows(todas, {1});
        QCOMPARE(certas.size(), 3);
        const std::optional<Row> segunda = leitor.row(umaLinha, {2});
        QVERIFY(segunda.has_value());
        const QList<Row> lista = leitor.rows(todas, {1});
        QCOMPARE(lista.size(), 3);
        for (const QString &coluna : todasAsColunas) {
            QCOMPARE(certas.at(1).has(coluna), agora.contains(coluna));
            QCOMPARE(segunda->has(coluna), agora.contains(coluna));
            QCOMPARE(segunda->value(coluna), certas.at(1).value(coluna));
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(lista.at(i).has(coluna), agora.contains(coluna));
                QCOMPARE(lista.at(i).value(coluna), certas.at(i).value(coluna));
            }
        }
        QCOMPARE(leitor.scalar(umaLinha, {3}), novo.scalar(umaLinha, {3}));
        if (agora.contains(QStringLiteral("nome")))
            QCOMPARE(leitor.scalar(nome, {2}), novo.scalar(nome, {2}));
    };
    le(); // kept prepared
    outro.execute(mudanca);
    outro.execute(depois);
    agora = colunas;
    le();
    if (QTest::currentTestFailed())
        return;
    le(); // and kept again
    outro.execute(QStringLiteral("DROP TABLE mudavel"));
}

// A bound read goes through the client library; what it gives callers is what Qt's driver gives
// for the same statement: the same kind of value, the same nulls, the same numbers and texts.
void TestDatabase::aReadGivesEveryValueAsQtDoes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("expressao");
    const QString v = QStringLiteral("v");
    const QVariant nulo;
    auto caso = [&](const char *nome, const char *tipo, const QVariant &valor, const QString &expressao) {
        QTest::newRow(nome) << QString::fromLatin1(tipo) << valor << expressao;
    };
    caso("int", "INT", -7, v);
    caso("int null", "INT", nulo, v);
    caso("int unsigned", "INT UNSIGNED", 4000000000u, v);
    caso("bigint", "BIGINT", qint64(-9007199254740993LL), v);
    caso("bigint null", "BIGINT", nulo, v);
    caso("tinyint(1)", "TINYINT(1)", 1, v);
    caso("tinyint negative", "TINYINT(1)", -5, v);
    caso("tinyint null", "TINYINT(1)", nulo, v);
    caso("smallint", "SMALLINT", -300, v);
    caso("year", "YEAR", 2024, v);
    caso("bit", "BIT(5)", 21, v);
    caso("float", "FLOAT", 1.1, v);
    caso("double", "DOUBLE", 1234.5678, v);
    caso("double inexact sum", "DOUBLE", 0.1, QStringLiteral("v + 0.2"));
    caso("double tiny", "DOUBLE", -1.2345678901234567e-300, v);
    caso("double huge", "DOUBLE", 1.2345678901234567e+300, v);
    caso("double whole", "DOUBLE", 100.0, v);
    caso("double small, every digit", "DOUBLE", 1.2345678901234567e-4, v);
    caso("double below the small ones", "DOUBLE", -9.8765432109876543e-5, v);
    caso("double large, every digit", "DOUBLE", 987654321098765.4, v);
    caso("double past the large ones", "DOUBLE", 1234567890123456.7, v);
    caso("double with places", "DOUBLE(10,2)", 1234.5678, v);
    caso("double null", "DOUBLE", nulo, v);
    caso("double sum", "DOUBLE", 2.675, QStringLiteral("SUM(v)"));
    caso("decimal", "DECIMAL(15,4)", QStringLiteral("-12.3400"), v);
    caso("decimal from a sum of int", "INT", 7, QStringLiteral("SUM(v)"));
    caso("count", "INT", 7, QStringLiteral("COUNT(*)"));
    caso("varchar accents", "VARCHAR(100)", QStringLiteral("João Ç ã € 😀"), v);
    caso("varchar empty", "VARCHAR(100)", QStringLiteral(""), v);
    caso("varchar null", "VARCHAR(100)", nulo, v);
    caso("varchar number", "VARCHAR(10)", QStringLiteral("0012"), v);
    caso("char", "CHAR(10)", QStringLiteral("ab"), v);
    caso("text", "TEXT", QString(QStringLiteral("Observação ")).repeated(300), v);
    caso("text empty", "TEXT", QStringLiteral(""), v);
    caso("text null", "TEXT", nulo, v);
    caso("mediumtext", "MEDIUMTEXT", QStringLiteral("mensagem ç"), v);
    caso("blob", "BLOB", QByteArray("\0\x01'\xff", 4), v);
    caso("blob empty", "BLOB", QByteArray(""), v);
    caso("blob null", "BLOB", nulo, v);
    caso("date", "DATE", QDate(2024, 2, 29), v);
    caso("date zero", "DATE", QStringLiteral("0000-00-00"), v);
    caso("date null", "DATE", nulo, v);
    caso("date from the server", "DATE", nulo, QStringLiteral("CURRENT_DATE"));
    caso("time", "TIME", QTime(23, 59, 58), v);
    caso("time past a day", "TIME", QStringLiteral("-838:59:59"), v);
    caso("time with a fraction", "TIME(3)", QStringLiteral("01:02:03.456"), v);
    caso("time null", "TIME", nulo, v);
    caso("datetime", "DATETIME", QStringLiteral("2025-01-02 03:04:05"), v);
    caso("datetime zero", "DATETIME", QStringLiteral("0000-00-00 00:00:00"), v);
    caso("datetime null", "DATETIME", nulo, v);
    caso("timestamp", "TIMESTAMP NULL", QStringLiteral("2025-01-02 03:04:05"), v);
    caso("text or null", "INT", 1, QStringLiteral("IF(v > 0, 'sim', NULL)"));
    caso("null alone", "INT", 1, QStringLiteral("NULL"));
}

void TestDatabase::aReadGivesEveryValueAsQtDoes()
{
    QFETCH(QString, tipo);
    QFETCH(QVariant, valor);
    QFETCH(QString, expressao);
    Database &db = fx->db();
    db.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS valor"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE valor (id INT PRIMARY KEY, v %1)").arg(tipo));
    db.execute(QStringLiteral("INSERT INTO valor (id, v) VALUES (?, ?)"), {1, valor});
    const QString sql = QStringLiteral("SELECT %1 AS v FROM valor WHERE id = ?").arg(expressao);
    QSqlQuery qt(db.handle());
    qt.setForwardOnly(true);
    QVERIFY(qt.prepare(sql));
    qt.bindValue(0, 1);
    QVERIFY2(qt.exec(), qPrintable(qt.lastError().text()));
    QVERIFY(qt.next());
    const QVariant esperado = qt.value(0);
    qt.finish();
    // Run twice: prepared now, and kept.
    for (int vez = 0; vez < 2; ++vez) {
        const QVariant lido = db.scalar(sql, {1});
        QCOMPARE(lido.typeId(), esperado.typeId());
        QCOMPARE(lido.isNull(), esperado.isNull());
        QCOMPARE(lido.isValid(), esperado.isValid());
        if (esperado.typeId() == QMetaType::QDateTime) {
            QCOMPARE(lido.toDateTime().timeSpec(), esperado.toDateTime().timeSpec());
            QCOMPARE(lido.toDateTime().isValid(), esperado.toDateTime().isValid());
        }
        QCOMPARE(lido, esperado);
        const QList<Row> linhas = db.rows(sql, {1});
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().value(QStringLiteral("v")), esperado);
        // Handed to the caller, walked forward and sought; a list; a read without values.
        QSqlQuery adiante = db.exec(sql, {1});
        QVERIFY(adiante.next());
        QCOMPARE(adiante.value(0), esperado);
        QCOMPARE(adiante.isNull(0), esperado.isNull());
        QCOMPARE(adiante.record().fieldName(0), QStringLiteral("v"));
        QSqlQuery relendo = db.execRelendo(sql, {1});
        QVERIFY(relendo.seek(0));
        QCOMPARE(relendo.value(0), esperado);
        QCOMPARE(leTabela(db, sql, {1}).valor(0, QStringLiteral("v")), esperado);
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 AS v FROM valor").arg(expressao)), esperado);
    }
}

// The server may answer a value wider than it declared its column: a double rounded to places
// is written out in full ("10000000000000000905969664.00") in a column it said holds 19
// characters. Each such value is read whole, and the rows after it too.
void TestDatabase::aValuePastItsDeclaredWidthIsReadWhole()
{
    const QList<double> valores{1.5, 1e25, 2.25, -3e30, 7};
    for (double v : valores)
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto, valor) VALUES (?, ?)"), {QStringLiteral("w"), v});
    const QString sql = QStringLiteral("SELECT ROUND(valor, 2) AS v FROM scratch WHERE texto = ? ORDER BY id");
    for (int vez = 0; vez < 2; ++vez) { // prepared now, and kept
        const QList<Row> linhas = fx->db().rows(sql, {QStringLiteral("w")});
        QCOMPARE(linhas.size(), valores.size());
        for (qsizetype i = 0; i < valores.size(); ++i)
            QCOMPARE(linhas.at(i).number(QStringLiteral("v")), valores.at(i));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT ROUND(valor, 2) FROM scratch WHERE valor > ?"), {1e20}).toDouble(), 1e25);
    }
}

// A locking read that meets a row another station holds ends in the server's error after its
// first rows: the caller hears that error, with its code, and no short list.
void TestDatabase::anErrorAmidTheRowsIsTheError()
{
    for (const char *t : {"a", "b", "c"})
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(t)});
    Database outro(QStringLiteral("outro")), leitor(QStringLiteral("leitor"));
    outro.open(fx->settings());
    leitor.open(fx->settings());
    leitor.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ?"), {1});
    Transaction t(outro);
    outro.execute(QStringLiteral("UPDATE scratch SET valor = ? WHERE texto = ?"), {1, QStringLiteral("b")});
    const QString sql = QStringLiteral("SELECT texto FROM scratch WHERE texto >= ? ORDER BY id FOR UPDATE");
    for (int vez = 0; vez < 2; ++vez) { // prepared now, and kept
        Transaction minha(leitor);
        try {
            const QList<Row> lidas = leitor.rows(sql, {QStringLiteral("a")});
            QFAIL(qPrintable(QStringLiteral("%1 rows read past a locked one").arg(lidas.size())));
        } catch (const DbError &e) {
            QCOMPARE(e.code(), QStringLiteral("1205"));
            QVERIFY(!e.serverMessage().isEmpty());
        }
    }
}

// A kept write whose run the server breaks off (here a lock waited too long; on a cluster, another
// node's conflicting write) is let go with its error: a cluster node answered the run after such
// a one from what the broken run left. Its next run prepares it anew and writes as it should.
void TestDatabase::aStatementBrokenOffIsPreparedAnew()
{
    for (const char *t : {"a", "b"})
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(t)});
    Database outro(QStringLiteral("outro")), escritor(QStringLiteral("escritor"));
    outro.open(fx->settings());
    escritor.open(fx->settings());
    escritor.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ?"), {1});
    const QString sql = QStringLiteral("UPDATE scratch SET valor = ? WHERE texto = ?");
    QCOMPARE(escritor.execute(sql, {1, QStringLiteral("b")}), 1); // prepared now, and kept
    {
        Transaction t(outro);
        outro.execute(QStringLiteral("UPDATE scratch SET valor = ? WHERE texto = ?"), {2, QStringLiteral("b")});
        try {
            escritor.execute(sql, {3, QStringLiteral("b")});
            QFAIL("a locked row was written");
        } catch (const DbError &e) {
            QCOMPARE(e.code(), QStringLiteral("1205"));
        }
    }
    const qint64 preparados = comandos(escritor, "Com_stmt_prepare");
    QCOMPARE(escritor.execute(sql, {4, QStringLiteral("b")}), 1);
    QCOMPARE(comandos(escritor, "Com_stmt_prepare") - preparados, 1);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT valor FROM scratch WHERE texto = ?"), {QStringLiteral("b")}).toInt(), 4);
}

// A write kept prepared is run by the client library, a query handed to the caller by Qt's
// driver: a value of every kind the program binds is stored the same by both.
void TestDatabase::aValueWrittenEitherWayIsStoredAlike_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("int") << "i" << QVariant(-7);
    QTest::newRow("uint") << "i" << QVariant(4000000000u);
    QTest::newRow("int64") << "i" << QVariant(qint64(-9007199254740993LL));
    QTest::newRow("bool") << "i" << QVariant(true);
    QTest::newRow("double") << "d" << QVariant(1234.5678);
    QTest::newRow("text") << "t" << QVariant(QStringLiteral("D'ÁVILA \\ ç"));
    QTest::newRow("empty text") << "t" << QVariant(QStringLiteral(""));
    QTest::newRow("null text") << "t" << QVariant(QString());
    QTest::newRow("number as text") << "t" << QVariant(QStringLiteral("0012"));
    QTest::newRow("date") << "dia" << QVariant(QDate(2024, 2, 29));
    QTest::newRow("null date") << "dia" << QVariant(QDate());
    QTest::newRow("time") << "h" << QVariant(QTime(23, 59, 58, 123));
    QTest::newRow("bytes") << "b" << QVariant(QByteArray("\0\x01'\xff", 4));
    QTest::newRow("null") << "t" << QVariant();
    QTest::newRow("date and time") << "dh" << QVariant(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
}

void TestDatabase::aValueWrittenEitherWayIsStoredAlike()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    Database &db = fx->db();
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS tipos (id INT AUTO_INCREMENT PRIMARY KEY, i BIGINT,"
                              " d DOUBLE, t VARCHAR(50), dia DATE, h TIME(3), b VARBINARY(10), dh DATETIME)"));
    const QString sql = QStringLiteral("INSERT INTO tipos (%1) VALUES (?)").arg(coluna);
    db.insert(sql, {valor}); // prepared and kept
    const qint64 kept = db.insert(sql, {valor});
    db.exec(sql, {valor}); // prepared for this use
    const qint64 qt = db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    QVERIFY(kept > 0 && qt > kept);
    const QString le = QStringLiteral("SELECT %1 IS NULL AS nulo, CAST(%1 AS CHAR) AS texto FROM tipos WHERE id = ?").arg(coluna);
    const Row a = *db.row(le, {kept});
    const Row b = *db.row(le, {qt});
    QCOMPARE(a.value(QStringLiteral("nulo")).toInt(), b.value(QStringLiteral("nulo")).toInt());
    QCOMPARE(a.text(QStringLiteral("texto")), b.text(QStringLiteral("texto")));
}

// Only a cluster node can end a transaction without telling the statement that caused it: on a
// single server a write inside a transaction goes alone.
void TestDatabase::aWriteInATransactionAsksNothingMoreOnASingleServer()
{
    Database &db = fx->db();
    const qint64 leituras = comandos(db, "Com_select");
    {
        Transaction t(db);
        db.insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("a")});
        db.execute(QStringLiteral("UPDATE scratch SET valor = ? WHERE texto = ?"), {2.5, QStringLiteral("a")});
        t.commit();
    }
    // On a cluster node each write asks first whether the transaction is still open; the
    // commit's question rides with the unit's mark.
    QCOMPARE(comandos(db, "Com_select") - leituras, db.noDeCluster() ? 2 : 0);
    QCOMPARE(fx->count(QStringLiteral("scratch"), QStringLiteral("valor = 2.5")), 1);
}

// A unit that writes leaves a mark of its own with its work; one that only reads leaves none,
// and one rolled back leaves none.
void TestDatabase::aUnitThatWritesLeavesAMarkOfItsOwn()
{
    Database &db = fx->db();
    const auto marcas = [&] { return fx->count(QStringLiteral("gravacoes")); };
    const int antes = marcas();
    {
        Transaction t(db);
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM scratch FOR UPDATE"));
        t.commit();
    }
    QCOMPARE(marcas(), antes);
    for (const char *texto : {"a", "b"}) {
        Transaction t(db);
        db.insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(texto)});
        t.commit();
    }
    QCOMPARE(marcas(), antes + 2);
    {
        Transaction t(db);
        db.execute(QStringLiteral("UPDATE scratch SET valor = 1"));
    }
    QCOMPARE(marcas(), antes + 2);
    QCOMPARE(fx->count(QStringLiteral("scratch"), QStringLiteral("valor IS NULL")), 2);
}

// A database the update command has not yet brought up to date has no table for marks: units
// are saved without one.
void TestDatabase::aDatabaseWithoutMarksStillSaves()
{
    const auto renomeia = [&](const char *de, const char *para) {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("RENAME TABLE %1 TO %2").arg(QLatin1String(de), QLatin1String(para)));
    };
    renomeia("gravacoes", "gravacoes_fora");
    const auto volta = qScopeGuard([&] { renomeia("gravacoes_fora", "gravacoes"); });
    Database db(QStringLiteral("sem-marcas"));
    db.open(fx->settings());
    for (const char *texto : {"a", "b"}) {
        Transaction t(db);
        db.insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(texto)});
        t.commit();
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 2);
}

void TestDatabase::marksOlderThanADayAreDeleted()
{
    Database &db = fx->db();
    db.execute(QStringLiteral("DELETE FROM gravacoes"));
    db.execute(QStringLiteral("INSERT INTO gravacoes (marca, quando) VALUES (?, NOW() - INTERVAL 25 HOUR),"
                              " (?, NOW() - INTERVAL 23 HOUR), (?, NOW())"),
               {QByteArray(16, 'a'), QByteArray(16, 'b'), QByteArray(16, 'c')});
    QCOMPARE(limpaMarcas(db), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(LEFT(marca, 1) ORDER BY marca) FROM gravacoes")).toString(),
             QStringLiteral("b,c"));
}

// A caller walking the rows of a statement may run the same statement meanwhile: each gets its
// own rows.
void TestDatabase::aStatementRunAgainWhileItsRowsAreReadKeepsThem()
{
    for (const char *t : {"a", "b", "c"})
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(t)});
    const QString sql = QStringLiteral("SELECT texto FROM scratch WHERE texto >= ? ORDER BY texto");
    fx->db().rows(sql, {QStringLiteral("a")}); // kept prepared
    QStringList fora, dentro;
    QSqlQuery q = fx->db().exec(sql, {QStringLiteral("a")});
    while (q.next()) {
        fora << q.value(0).toString();
        const QList<Row> outras = fx->db().rows(sql, {QStringLiteral("b")});
        dentro << QString::number(outras.size());
        QCOMPARE(fx->db().scalar(sql, {QStringLiteral("c")}).toString(), QStringLiteral("c"));
    }
    QCOMPARE(fora, (QStringList{"a", "b", "c"}));
    QCOMPARE(dentro, (QStringList{"2", "2", "2"}));
}

void TestDatabase::innerTransactionJoinsTheOuter()
{
    auto insere = [&](const char *texto) {
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QString::fromLatin1(texto)});
    };
    {
        // The inner commit does not make the rows stay when the outer work is dropped.
        Transaction outer(fx->db());
        insere("a");
        {
            Transaction inner(fx->db());
            insere("b");
            inner.commit();
        }
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 0);
    {
        // An inner part that gave up spoils the whole.
        Transaction outer(fx->db());
        insere("a");
        { Transaction inner(fx->db()); insere("b"); }
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 0);
    {
        Transaction outer(fx->db());
        insere("a");
        { Transaction inner(fx->db()); insere("b"); inner.commit(); }
        outer.commit();
    }
    QCOMPARE(fx->count(QStringLiteral("scratch")), 2);
}

void TestDatabase::errorCarriesServerMessage()
{
    const QString sql = QStringLiteral("SELECT nada FROM scratch");
    try {
        fx->db().exec(sql);
        QFAIL("a missing column should fail");
    } catch (const DbError &e) {
        QCOMPARE(e.statement(), sql);
        QVERIFY2(e.serverMessage().contains(QStringLiteral("nada")), qPrintable(e.serverMessage()));
        QVERIFY(!e.isConnectionLost());
    }
}

void TestDatabase::insertIdComesFromTheServer()
{
    const qint64 first = fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("x")});
    const qint64 second = fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("y")});
    QVERIFY(first > 0);
    // A cluster hands each node its own series of keys: later, not necessarily next.
    QVERIFY(second > first);
}

void TestDatabase::sessionIsPrepared()
{
    const QString mode = fx->db().scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
    QVERIFY(!mode.contains(QStringLiteral("ONLY_FULL_GROUP_BY")));
    QVERIFY(mode.contains(QStringLiteral("STRICT_TRANS_TABLES")));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT @@SESSION.character_set_client")).toString(), QStringLiteral("utf8mb4"));
    fx->pinClock(QDateTime(QDate(2021, 6, 15), QTime(9, 30)));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate(), QDate(2021, 6, 15));
    fx->pinClock(QDateTime());
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate() > QDate(2021, 6, 15));
}

void TestDatabase::rowWriterReportsARowThatIsGone()
{
    const QStringList colunas{QStringLiteral("texto"), QStringLiteral("valor")};
    const LinhaGravada nova = gravaLinha(fx->db(), QStringLiteral("scratch"), QStringLiteral("id"), std::nullopt, colunas,
                                         {QStringLiteral("um"), 1.5});
    QCOMPARE(nova.linhas, 1);
    // A save of the values the row already holds still finds it.
    const LinhaGravada igual =
        gravaLinha(fx->db(), QStringLiteral("scratch"), QStringLiteral("id"), nova.chave, colunas, {QStringLiteral("um"), 1.5});
    QCOMPARE(igual.chave, nova.chave);
    QCOMPARE(igual.linhas, 1);
    // Deleted by another workstation: nothing written, and said.
    fx->db().execute(QStringLiteral("DELETE FROM scratch"));
    QCOMPARE(gravaLinha(fx->db(), QStringLiteral("scratch"), QStringLiteral("id"), nova.chave, colunas, {QStringLiteral("dois"), 2.0})
                 .linhas,
             0);
    QCOMPARE(fx->count(QStringLiteral("scratch")), 0);
}

void TestDatabase::rowsAppendedInBatchesKeepEveryRow_data()
{
    QTest::addColumn<int>("linhas");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("one full statement") << int(LinhasPorInsercao);
    QTest::newRow("one past a statement") << int(LinhasPorInsercao) + 1;
    QTest::newRow("three statements") << int(2 * LinhasPorInsercao) + 7;
}

// Each row lands once, in the given order, with its own values (NULLs and quotes too), however
// the rows fall across statements.
void TestDatabase::rowsAppendedInBatchesKeepEveryRow()
{
    QFETCH(int, linhas);
    QList<QVariantList> valores;
    for (int i = 0; i < linhas; ++i)
        valores.append({QStringLiteral("D'ÁVILA %1").arg(i), i % 3 ? QVariant(i * 0.25) : QVariant(),
                        QDate(2024, 1, 1).addDays(i)});
    QCOMPARE(insereLinhas(fx->db(), QStringLiteral("scratch"),
                          {QStringLiteral("texto"), QStringLiteral("valor"), QStringLiteral("dia")}, valores),
             linhas);
    const QList<Row> lidas = fx->db().rows(QStringLiteral("SELECT texto, valor, dia FROM scratch ORDER BY id"));
    QCOMPARE(lidas.size(), linhas);
    for (int i = 0; i < linhas; ++i) {
        QCOMPARE(lidas.at(i).text(QStringLiteral("texto")), valores.at(i).at(0).toString());
        QCOMPARE(lidas.at(i).value(QStringLiteral("valor")).isNull(), valores.at(i).at(1).isNull());
        QCOMPARE(lidas.at(i).value(QStringLiteral("valor")).toDouble(), valores.at(i).at(1).toDouble());
        QCOMPARE(lidas.at(i).value(QStringLiteral("dia")).toDate(), valores.at(i).at(2).toDate());
    }
}

// A reader thread reads a search's first page and then, on the same thread, its whole list (or
// another search's): the whole is read whole and is not told cut.
void TestDatabase::aWholeReadAfterACutPageIsWhole()
{
    for (int i = 1; i <= 5; ++i)
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("L%1").arg(i)});
    const QString sql = QStringLiteral("SELECT texto FROM scratch ORDER BY texto");
    {
        const PrimeiraPagina pagina(3);
        QCOMPARE(leTabela(fx->db(), sql).tamanho(), 3);
        QVERIFY(PrimeiraPagina::cortada());
    }
    QVERIFY(!PrimeiraPagina::cortada());
    QCOMPARE(leTabela(fx->db(), sql).tamanho(), 5);
    QVERIFY(!PrimeiraPagina::cortada());
    {
        const PrimeiraPagina pagina(5);
        QCOMPARE(leTabela(fx->db(), sql).tamanho(), 5);
        QVERIFY(!PrimeiraPagina::cortada());
    }
}

void TestDatabase::columnPassLeavesTheLinesToRead_data()
{
    QTest::addColumn<int>("antes");
    QTest::addColumn<bool>("comValor");
    for (const int antes : {0, 2, 5})
        for (const bool comValor : {false, true})
            QTest::addRow("%d lidas, %s", antes, comValor ? "valor ligado" : "sem valor") << antes << comValor;
}

// A pass over some columns, after none, some or all lines were converted, sees every line once
// in order and leaves the grid to convert the rest from where it stopped.
void TestDatabase::columnPassLeavesTheLinesToRead()
{
    QFETCH(int, antes);
    QFETCH(bool, comValor);
    for (int i = 1; i <= 5; ++i)
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto, valor) VALUES (?, ?)"),
                        {QStringLiteral("L%1").arg(i), i * 1.25});
    const QString sql = QStringLiteral("SELECT id, texto, valor FROM scratch WHERE texto LIKE %1 ORDER BY texto");
    const Tabela t = comValor ? leTabela(fx->db(), sql.arg(QStringLiteral("?")), {QStringLiteral("L%")})
                              : leTabela(fx->db(), sql.arg(QStringLiteral("'L%'")));
    QCOMPARE(t.tamanho(), 5);
    for (int i = 0; i < antes; ++i)
        QCOMPARE(t.linha(i).at(1).toString(), QStringLiteral("L%1").arg(i + 1));

    QStringList vistos;
    t.percorre({2, 1}, [&vistos](const QVariantList &v) {
        vistos << v.at(1).toString() + QLatin1Char('=') + QString::number(v.at(0).toDouble());
    });
    QCOMPARE(vistos, (QStringList{"L1=1.25", "L2=2.5", "L3=3.75", "L4=5", "L5=6.25"}));
    QCOMPARE(somaDaColuna(t, QStringLiteral("valor")), Money::fromCents(1875));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(t.linha(i).at(1).toString(), QStringLiteral("L%1").arg(i + 1));
        QCOMPARE(t.linha(i).at(2).toDouble(), (i + 1) * 1.25);
    }
}

// A pass with another inside it (a printout's page count asked while it draws) and a pass
// stopped by its caller (a printout that failed halfway) each see their own lines, and leave the
// grid to go on from the lines it had converted.
void TestDatabase::columnPassesInsideOneAnotherOrStopped()
{
    for (int i = 1; i <= 5; ++i)
        fx->db().insert(QStringLiteral("INSERT INTO scratch (texto) VALUES (?)"), {QStringLiteral("L%1").arg(i)});
    const Tabela t = leTabela(fx->db(), QStringLiteral("SELECT id, texto FROM scratch ORDER BY texto"));
    const QStringList todas{"L1", "L2", "L3", "L4", "L5"};
    QCOMPARE(t.linha(0).at(1).toString(), QStringLiteral("L1"));
    QStringList fora, dentro;
    t.percorre({1}, [&](const QVariantList &v) {
        fora << v.at(0).toString();
        if (fora.size() == 2)
            t.percorre({1}, [&dentro](const QVariantList &w) { dentro << w.at(0).toString(); });
    });
    QCOMPARE(fora, todas);
    QCOMPARE(dentro, todas);
    QCOMPARE(t.linha(1).at(1).toString(), QStringLiteral("L2"));

    struct Parada {};
    int vistas = 0;
    try {
        t.percorre({1}, [&vistas](const QVariantList &) {
            if (++vistas == 4) // two lines converted, then two read from the answer
                throw Parada();
        });
        QFAIL("the pass was not stopped");
    } catch (const Parada &) {
    }
    for (int i = 0; i < 5; ++i)
        QCOMPARE(t.linha(i).at(1).toString(), todas.at(i));
}

void TestDatabase::refusedLogin()
{
    DbSettings wrong = fx->settings();
    wrong.user = QStringLiteral("ninguem");
    wrong.password = QStringLiteral("x");
    Database other(QStringLiteral("other"));
    try {
        other.open(wrong);
        QFAIL("an unknown user connected");
    } catch (const DbError &e) {
        QVERIFY(!e.serverMessage().isEmpty());
    }
    QVERIFY(!other.isOpen());
}

TALISCAR_TEST(TestDatabase)
#include "tst_database.moc"
