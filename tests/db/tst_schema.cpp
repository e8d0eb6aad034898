/*
 * Checks on a live server that the schema script, the migration scripts and the seed build a
 * database the application can use. The helpers read the source scripts: table names come from
 * each CREATE TABLE at a line start in schema.sql, and migrations are every .sql file in the
 * migrations directory, in name order. Most migration tests record tableDefinitions() first, then
 * damage or age the database, run every migration once or twice, and compare the text again, so a
 * migration must both repair an old database and change nothing on a current one. All tests share
 * one DbFixture, and tests that need a known set of rows call clear() first.
 */
#include "DbFixture.h"
#include "PasswordHash.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

// The schema, the first migration and the seed of a new installation, on a real server.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTableIsInnoDbUtf8();
    void schemaAndMigrationsApplyWithoutWarnings();
    void everyTableHasAPrimaryKeyAndOldInsertsStillWork();
    void migrationsWidenAnOldDatabaseAndRerunChangesNothing_data();
    void migrationsWidenAnOldDatabaseAndRerunChangesNothing();
    void migrationsMergeAProductsSecondBranchRow();
    void theStockMigrationLocksNoRowOnceTheKeyIsThere();
    void migrationsAddTheListsIndexes_data();
    void migrationsAddTheListsIndexes();
    void migrationsDropIndexesNothingReads_data();
    void migrationsDropIndexesNothingReads();
    void eachMigrationLeavesACurrentDatabaseAlone();
    void seedGivesAWorkingInstallation();
    void seedUserIsFoundByTheLoginStatement_data();
    void seedUserIsFoundByTheLoginStatement();
    void statementsRunAgainstTheSchema_data();
    void statementsRunAgainstTheSchema();

private:
    // Empties the fixture's tables, then seeds them with the hash PasswordHash::make builds for
    // the given plain password, so the seed tests know which password must match.
    void runSeed(const QString &password);
    // Returns the SHOW CREATE TABLE text of every table named in schema.sql, joined in schema
    // order, so that two calls can be compared as one string to detect any change to columns,
    // keys, indexes or options.
    QString tableDefinitions();
    // One fixture for the whole test case, built in initTestCase and used by every test function
    // through fx->db().
    std::unique_ptr<DbFixture> fx;
};

namespace {

// Returns a source file's text as UTF-8; a file that cannot be opened stops the whole run through
// qFatal, because no test can mean anything without the scripts.
QString readSource(const QString &relative)
{
    QFile file(DbFixture::sourcePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(relative));
    return QString::fromUtf8(file.readAll());
}

// Names come from schema.sql itself, so a table added there is checked without touching this test.
QStringList schemaTables()
{
    QStringList names;
    // MultilineOption makes ^ match at each line start; only a line that begins with exactly
    // "CREATE TABLE name (" counts, so an indented statement or one with IF NOT EXISTS would not
    // be listed.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\("),
                                           QRegularExpression::MultilineOption);
    for (auto it = create.globalMatch(readSource(QStringLiteral("src/db/schema.sql"))); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

// Paths stay relative to the source tree and go through DbFixture::sourcePath again when read.
QStringList migrationFiles()
{
    const QDir dir(DbFixture::sourcePath(QStringLiteral("src/db/migrations")));
    QStringList files;
    // QDir::Name sorts by file name, so the migrations run in their numbered order, e.g. 006_...
    // before 007_estoque_unico.sql.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.append(QStringLiteral("src/db/migrations/") + name);
    return files;
}

// Runs a script statement by statement and returns every warning the server raised, with the
// statement that raised it.
QStringList warningsOf(Database &db, const QString &script)
{
    QStringList warnings;
    // Each statement runs alone because SHOW WARNINGS reports only the warnings of the statement
    // before it; running the whole script at once would lose all but the last statement's
    // warnings.
    for (const QString &statement : splitSqlScript(script)) {
        db.execute(statement);
        for (const Row &w : db.rows(QStringLiteral("SHOW WARNINGS")))
            warnings.append(w.text(QStringLiteral("Message")) + QStringLiteral(" <- ") + statement.left(80));
    }
    return warnings;
}

} // namespace

void TestSchema::initTestCase()
{
    // The fixture is built once here rather than per test, so its database persists between test
    // functions.
    fx = std::make_unique<DbFixture>();
}

void TestSchema::runSeed(const QString &password)
{
    fx->clear();
    fx->seed(PasswordHash::make(password));
}

QString TestSchema::tableDefinitions()
{
    QString all;
    for (const QString &table : schemaTables()) {
        // The row result is dereferenced without a check, since every name came from schema.sql
        // and a missing table means the schema was not applied.
        auto row = fx->db().row(QStringLiteral("SHOW CREATE TABLE `%1`").arg(table));
        // The next AUTO_INCREMENT value is data, not definition.
        all += row->text(QStringLiteral("Create Table"))
                   .remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
    }
    return all;
}

// Checks the database the fixture built: each table is lower case, InnoDB and a utf8mb4 collation,
// the set of tables is exactly the schema's plus migracoes, no column uses another character set,
// and no column forces a value on insert.
void TestSchema::everyTableIsInnoDbUtf8()
{
    const QStringList tables = schemaTables();
    QStringList inDatabase;
    for (const Row &t :
         fx->db().rows(QStringLiteral("SELECT table_name, engine, table_collation FROM information_schema.tables "
                                      "WHERE table_schema = DATABASE()"))) {
        const QString name = t.text(QStringLiteral("table_name"));
        inDatabase.append(name);
        // A table name with capitals would fail here, since its lower-case form would differ.
        QCOMPARE(name, name.toLower());
        QVERIFY2(t.text(QStringLiteral("engine")) == QLatin1String("InnoDB"), qPrintable(name));
        QVERIFY2(t.text(QStringLiteral("table_collation")).startsWith(QLatin1String("utf8mb4_")), qPrintable(name));
    }
    // information_schema returns tables in no guaranteed order, so both lists are sorted before
    // the comparison.
    inDatabase.sort();
    // Beside the schema's tables, the record of the migrations the database was made with.
    QStringList expected = tables + QStringList{QStringLiteral("migracoes")};
    expected.sort();
    QCOMPARE(inDatabase, expected);
    // Text columns too: a column may not fall back to another character set.
    QCOMPARE(fx->db()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns "
                                        "WHERE table_schema = DATABASE() AND character_set_name <> 'utf8mb4'"))
                 .toInt(),
             0);
    // Every non-key column can be left out of an insert.
    const auto strict = fx->db().rows(
        QStringLiteral("SELECT c.table_name, c.column_name FROM information_schema.columns c "
                       "WHERE c.table_schema = DATABASE() AND c.is_nullable = 'NO' AND c.column_default IS NULL "
                       "AND c.extra NOT LIKE '%auto_increment%' AND c.column_key <> 'PRI'"));
    QStringList names;
    for (const Row &r : strict)
        names.append(r.text(QStringLiteral("table_name")) + QLatin1Char('.') + r.text(QStringLiteral("column_name")));
    // The failure message lists every offending table.column, so one run shows all of them.
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QStringLiteral(", "))));
}

// First finds any table with no PRIMARY KEY constraint, then checks the tables whose key is an
// invisible column.
void TestSchema::everyTableHasAPrimaryKeyAndOldInsertsStillWork()
{
    // semChave ends up holding every table in the current database for which no PRIMARY KEY row
    // exists in table_constraints.
    const QList<Row> semChave = fx->db().rows(QStringLiteral(
        "SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = DATABASE() AND NOT EXISTS "
        "(SELECT 1 FROM information_schema.table_constraints c WHERE c.table_schema = t.table_schema "
        "AND c.table_name = t.table_name AND c.constraint_type = 'PRIMARY KEY')"));
    QStringList nomes;
    for (const Row &r : semChave)
        nomes.append(r.text(QStringLiteral("table_name")));
    QVERIFY2(nomes.isEmpty(), qPrintable(nomes.join(QStringLiteral(", "))));
    // The tables whose key is an invisible surrogate take an insert without a column list, and
    // show only their own columns to SELECT *.
    for (const char *tabela : {"paramgerais", "cadparametros", "cadtabcliitens", "precoqtde", "itensinventario", "ruptura",
                               "liberacoes", "pedidoaux", "trocaitens", "pedidousadoitens", "cademail", "potuacao",
                               "potuacaoextr"}) {
        const QString t = QString::fromLatin1(tabela);
        // Counts only the columns without INVISIBLE in their extra field, which is the number of
        // values an INSERT with no column list must supply.
        const int visiveis = fx->db()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                                        "DATABASE() AND table_name = ? AND extra NOT LIKE '%INVISIBLE%'"),
                                         {t})
                                 .toInt();
        // One NULL per visible column; for a table with three visible columns this builds INSERT
        // INTO t VALUES (NULL,NULL,NULL).
        fx->db().execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, QStringList(visiveis, QStringLiteral("NULL")).join(',')));
        // The same all-NULL row goes in twice: both must succeed, so no visible column may reject
        // NULL or a duplicate, and the invisible key fills itself.
        fx->db().execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, QStringList(visiveis, QStringLiteral("NULL")).join(',')));
        QSqlQuery q = fx->db().exec(QStringLiteral("SELECT * FROM %1").arg(t));
        // SELECT * must return only the visible columns, so the invisible key stays out of code
        // that reads rows by position.
        QCOMPARE(q.record().count(), visiveis);
        // Both inserts must be there, so each table needs to start this test empty of rows.
        QCOMPARE(fx->count(t), 2);
    }
}

void TestSchema::schemaAndMigrationsApplyWithoutWarnings()
{
    // A scratch database, the fixture's name plus "_w", so the schema is applied from nothing and
    // every warning of its creation is seen, without touching the fixture's own database.
    const QString name = fx->settings().database + QStringLiteral("_w");
    Database admin(QStringLiteral("schema-admin"));
    admin.open(DbFixture::serverSettings());
    // A database left behind by an earlier failed run is dropped first, so CREATE DATABASE cannot
    // fail on it.
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    // The scratch database gets the same utf8mb4 character set the schema test demands of every
    // table.
    admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
    QStringList warnings;
    {
        // Same connection settings as the fixture, pointed at the scratch database.
        DbSettings settings = fx->settings();
        settings.database = name;
        Database db(QStringLiteral("schema-warnings"));
        db.open(settings);
        warnings = warningsOf(db, readSource(QStringLiteral("src/db/schema.sql")));
        // The migrations run after the schema, as on a new installation, and a migration that
        // warns on a current database fails the test too.
        for (const QString &file : migrationFiles())
            warnings += warningsOf(db, readSource(file));
    }
    // The inner block has already ended db's lifetime, so the scratch database is dropped before
    // the result is checked and is gone even when warnings were found.
    admin.execute(QStringLiteral("DROP DATABASE `%1`").arg(name));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Each row names a column that an older database held narrower, the definition it had there, and
// the least width the migrations must give it.
void TestSchema::migrationsWidenAnOldDatabaseAndRerunChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("oldDefinition");
    QTest::addColumn<int>("minimumWidth");
    QTest::newRow("user password") << "cadusuario"
                                   << "senha"
                                   << "VARCHAR(10) NOT NULL DEFAULT ''" << 125;
    QTest::newRow("mail password") << "cadparametos"
                                   << "PasswordEmail"
                                   << "VARCHAR(30)" << 200;
}

// Narrows one column back to its old definition, runs all migrations, and requires the column to
// be at least minimumWidth wide and every table definition to be exactly the schema's; a second
// run must change nothing.
void TestSchema::migrationsWidenAnOldDatabaseAndRerunChangesNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, oldDefinition);
    QFETCH(int, minimumWidth);
    // The definitions are taken before the column is narrowed, so they stand for the schema as
    // built.
    const QString ours = tableDefinitions();
    fx->db().execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 %3").arg(table, column, oldDefinition));

    for (const QString &file : migrationFiles())
        fx->runScript(DbFixture::sourcePath(file));
    const int width =
        fx->db()
            .scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                   "WHERE table_schema = DATABASE() AND table_name = ? AND column_name = ?"),
                    {table, column})
            .toInt();
    // The message shows the width found, e.g. 30 when the mail password column was never widened.
    QVERIFY2(width >= minimumWidth, qPrintable(QString::number(width)));
    // Widening alone is not enough: the column must end with the schema's exact definition, not
    // just any wider one.
    QCOMPARE(tableDefinitions(), ours);

    // Runs every migration again on the now current database to prove a rerun is harmless.
    for (const QString &file : migrationFiles())
        fx->runScript(DbFixture::sourcePath(file));
    QCOMPARE(tableDefinitions(), ours);
}

// Recreates an estoquef from before its unique key on (codprod, codfilial), with duplicate branch
// rows, and checks that the migrations merge them and restore the key.
void TestSchema::migrationsMergeAProductsSecondBranchRow()
{
    fx->clear();
    const QString ours = tableDefinitions();
    // A database from before the unique key, where two stations made one branch row twice.
    fx->db().execute(QStringLiteral("ALTER TABLE estoquef DROP KEY ux_codprod_codfilial, ADD KEY ix_codprod_codfilial (codprod, codfilial)"));
    // Each list is codfilial, codprod, qt. Branch 1 holds product 42 three times, branch 2 holds
    // product 43 twice, and two rows have no branch.
    const QList<QVariantList> linhas = {{1, 42, 2.0}, {1, 42, 3.5}, {1, 42, QVariant()}, {2, 42, -1.0},
                                        {2, 43, 1.0}, {2, 43, 1.0},  {QVariant(), 43, 7.0}, {QVariant(), 43, 8.0}};
    QList<qint64> chaves; // a cluster does not number them one after the other
    for (const QVariantList &l : linhas)
        chaves << fx->db().insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt) VALUES (?, ?, ?)"), l);
    // Lists estoquef as key:branch/product=qt in key order, so the comparison sees both which rows
    // survive and their quantities.
    const auto estoque = [&] {
        QStringList r;
        for (const Row &l : fx->db().rows(QStringLiteral("SELECT codestfil, codfilial, codprod, qt FROM estoquef ORDER BY codestfil")))
            r << QStringLiteral("%1:%2/%3=%4").arg(l.text("codestfil"), l.text("codfilial"), l.text("codprod"), l.text("qt"));
        return r.join(QLatin1Char(' '));
    };
    // Each group keeps its first row and the sum of its quantities: 1/42 keeps chaves[0] with
    // 2.0+3.5=5.5, the NULL quantity adding nothing; 2/43 keeps chaves[4] with 1+1=2; the two rows
    // without a branch stay apart with 7 and 8.
    const QString esperado = QStringLiteral("%1:1/42=5.5 %2:2/42=-1 %3:2/43=2 %4:/43=7 %5:/43=8")
                                 .arg(chaves.at(0)).arg(chaves.at(3)).arg(chaves.at(4)).arg(chaves.at(6)).arg(chaves.at(7));
    // The second pass runs the migrations on a database they have already fixed and must leave
    // rows and definitions as they are.
    for (int vez = 0; vez < 2; ++vez) {
        for (const QString &file : migrationFiles())
            fx->runScript(DbFixture::sourcePath(file));
        QCOMPARE(estoque(), esperado);
        QCOMPARE(tableDefinitions(), ours);
    }
    // The unique key is back, so a second row for branch 2 and product 42 must be refused.
    QVERIFY_THROWS_EXCEPTION(DbError, fx->db().execute(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt) VALUES (2, 42, 0)")));
}

// A database with the unique key holds no pair to merge: the stock migration then reads and
// locks no stock row, so a start does not hold up another station's sale behind it.
void TestSchema::theStockMigrationLocksNoRowOnceTheKeyIsThere()
{
    // Twenty distinct products on branch 1, so no pair exists for the migration to merge.
    fx->clear();
    for (int produto = 1; produto <= 20; ++produto)
        fx->insert(QStringLiteral("estoquef"), {{QStringLiteral("codfilial"), 1}, {QStringLiteral("codprod"), produto},
                                                {QStringLiteral("qt"), 1.0}});
    const QString ours = tableDefinitions();
    // The rows it would lock are locked inside its own transaction: counted before its COMMIT.
    const QStringList comandos =
        splitSqlScript(readSource(QStringLiteral("src/db/migrations/007_estoque_unico.sql")));
    // The script must hold a COMMIT statement with at least one statement before it; a script
    // without one gives -1 and fails here.
    const qsizetype commit = comandos.indexOf(QStringLiteral("COMMIT"));
    QVERIFY(commit > 0);
    // Runs only the statements before COMMIT, leaving the migration's transaction open so its
    // locks can still be seen.
    for (qsizetype i = 0; i < commit; ++i)
        fx->db().execute(comandos[i]);
    // trx_rows_locked of the transaction open on this connection, read from InnoDB's list of open
    // transactions.
    const int travadas = fx->db()
                             .scalar(QStringLiteral("SELECT trx_rows_locked FROM information_schema.INNODB_TRX "
                                                    "WHERE trx_mysql_thread_id = CONNECTION_ID()"))
                             .toInt();
    QCOMPARE(travadas, 0);
    // The rest of the script, from COMMIT on, finishes the migration normally.
    for (qsizetype i = commit; i < comandos.size(); ++i)
        fx->db().execute(comandos[i]);
    QCOMPARE(tableDefinitions(), ours);
    // All twenty rows survive, so the migration merged or removed nothing.
    QCOMPARE(fx->count(QStringLiteral("estoquef")), 20);
}

void TestSchema::migrationsAddTheListsIndexes_data()
{
    // Each row names one index the schema defines on a table and that the migrations must add to a
    // database lacking it.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::newRow("order plate") << "pedido" << "ix_placa";
    QTest::newRow("vehicle plate") << "cadveiculo" << "ix_placa";
    QTest::newRow("vehicle history") << "pedido" << "ix_placa_modelo_marca";
    QTest::newRow("commission release") << "pedido" << "ix_dtprevcomissao";
    QTest::newRow("unpaid commission") << "pedidoitens" << "ix_dtpagcomissao_codfunc";
    QTest::newRow("product application") << "cadprod" << "ix_aplicacao";
    QTest::newRow("customer's service orders") << "pedido" << "ix_codcli_tipoos";
    QTest::newRow("orders not invoiced") << "pedido" << "ix_dtfatura_codmarca";
    QTest::newRow("open orders' items printout") << "pedido" << "ix_dtfatura_estatistica";
    QTest::newRow("orders' items' products, sums and employees") << "pedidoitens" << "ix_numped_codprod_qt_vlliq";
    QTest::newRow("order model") << "pedido" << "ix_modelo";
    QTest::newRow("service orders' make") << "pedido" << "ix_tipoos_dtcancel_marca";
    QTest::newRow("warranty orders") << "pedido" << "ix_osgarantia";
    QTest::newRow("cashier's order list") << "pedido" << "ix_codfilial_dtfatura";
    QTest::newRow("sales reports' products") << "cadprod" << "ix_codprod_revenda_descricao";
    QTest::newRow("cash flow period") << "fluxocaixa" << "ix_dtmovimento";
    QTest::newRow("open receivables by tender") << "contasreceber" << "ix_moeda_dtquitacao";
    QTest::newRow("a customer's open receivables") << "contasreceber" << "ix_codcli_dtquitacao";
    QTest::newRow("open manual receivables") << "contasreceber" << "ix_avulso_dtquitacao";
    QTest::newRow("open titles of an original tender") << "contasreceber" << "ix_moedaorig_dtquitacao";
    QTest::newRow("titles without a till") << "contasreceber" << "ix_codcaixa";
    QTest::newRow("titles without a bank") << "contasreceber" << "ix_codbanco";
    QTest::newRow("open titles' lists") << "contasreceber" << "ix_dtquitacao_lista";
    QTest::newRow("open till's receivables") << "contasreceber" << "ix_cxencerrado_moeda";
    QTest::newRow("a branch's open till's receivables") << "contasreceber" << "ix_codfilial_cxencerrado";
    QTest::newRow("sales charts' billing days") << "contasreceber" << "ix_dtfaturamento_moedaorig_codconta_vlliq";
    QTest::newRow("services' stock") << "estoquef" << "ix_codprod_qt";
    QTest::newRow("credits the extract copied") << "extratocaixa" << "ix_codcred";
}

// A shop database without an index the lists name or need gets it as the schema has it, once.
void TestSchema::migrationsAddTheListsIndexes()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    // Returns the index's column names, comma-joined in their order within the index; an absent
    // index yields no value, which reads as an empty string.
    const auto columns = [&] {
        return fx->db()
            .scalar(QStringLiteral("SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM information_schema.statistics "
                                   "WHERE table_schema = DATABASE() AND table_name = ? AND index_name = ?"),
                    {table, index})
            .toString();
    };
    const QString ours = columns();
    // The schema itself must have the index, otherwise the test would compare two empty strings.
    QVERIFY(!ours.isEmpty());
    // Drops the index, as on a shop database made before it existed.
    fx->db().execute(QStringLiteral("DROP INDEX %1 ON %2").arg(index, table));
    for (int vez = 0; vez < 2; ++vez) {
        for (const QString &file : migrationFiles())
            fx->runScript(DbFixture::sourcePath(file));
        // The same columns in the same order after both the first and the second run, so the
        // migrations add the index once and never a copy.
        QCOMPARE(columns(), ours);
    }
}

// Each row names an index the schema lacks, with the column it covered, for the migrations to drop
// from an older database.
void TestSchema::migrationsDropIndexesNothingReads_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("columns");
    QTest::newRow("audit trail's title") << "portador" << "ix_codrec" << "CodRec";
    QTest::newRow("audit trail's day") << "portador" << "ix_dtporte" << "DtPorte";
    QTest::newRow("extract's title") << "extratocaixa" << "ix_codrec" << "CodRec";
    QTest::newRow("payables' supplier alone") << "contaspagar" << "ix_codfornec" << "codfornec";
    QTest::newRow("payables' employee alone") << "contaspagar" << "ix_codfunc" << "codfunc";
    QTest::newRow("payables' payment day alone") << "contaspagar" << "ix_dtpagamento" << "dtpagamento";
    QTest::newRow("receivables' billing day alone") << "contasreceber" << "ix_dtfaturamento" << "dtfaturamento";
    QTest::newRow("receivables' open till alone") << "contasreceber" << "ix_cxencerrado" << "cxencerrado";
}

// A shop database from before keeps its rows and ends with the indexes the schema has, once.
void TestSchema::migrationsDropIndexesNothingReads()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    QFETCH(QString, columns);
    // Starts from empty tables, so the one row inserted below is the only one counted.
    fx->clear();
    const QString ours = tableDefinitions();
    // Adds the old index, so the table now differs from the schema by that index alone.
    fx->db().execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index, table, columns));
    // One row with NULL in the indexed column gives the table data that dropping the index must
    // not lose.
    fx->db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(table, columns));
    for (int vez = 0; vez < 2; ++vez) {
        for (const QString &file : migrationFiles())
            fx->runScript(DbFixture::sourcePath(file));
        QCOMPARE(tableDefinitions(), ours);
        // Exactly that one row is still there after each run.
        QCOMPARE(fx->count(table), 1);
    }
}

// A database made before the record of migrations gets every migration again: on one that is
// already current, none of them may build an index (minutes on a large ledger) that a later one
// then drops.
void TestSchema::eachMigrationLeavesACurrentDatabaseAlone()
{
    // Starts from a current, empty database; its definitions are what every migration must leave
    // behind.
    fx->clear();
    const QString ours = tableDefinitions();
    for (const QString &file : migrationFiles()) {
        fx->runScript(DbFixture::sourcePath(file));
        // Checked after each file rather than once at the end, so an index one migration builds
        // and a later one drops is still caught; the message names the file.
        QVERIFY2(tableDefinitions() == ours, qPrintable(file));
    }
}

void TestSchema::seedGivesAWorkingInstallation()
{
    // Seeds with the lower-case password "segredo".
    runSeed(QStringLiteral("segredo"));
    Database &db = fx->db();

    QCOMPARE(fx->count(QStringLiteral("cadusuario")), 1);
    const Row user = *db.row(QStringLiteral("SELECT * FROM cadusuario"));
    QCOMPARE(user.text(QStringLiteral("login")), QStringLiteral("ADMIN"));
    QCOMPARE(user.text(QStringLiteral("status")), QStringLiteral("S"));
    const QString stored = user.text(QStringLiteral("senha"));
    // The stored value must be a hash, never the plain password.
    QVERIFY(PasswordHash::isHash(stored));
    // The seed's password was given in lower case and matches in upper case, so matching ignores
    // letter case.
    QVERIFY(PasswordHash::matches(QStringLiteral("SEGREDO"), stored));
    QVERIFY(!PasswordHash::matches(QStringLiteral("errada"), stored));

    // The profile grants every right.
    const Row profile = *db.row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil = ?"),
                                {user.integer(QStringLiteral("perfil"))});
    // LIMIT 0 returns no row but still gives the column list, so every flag column of cadperfil is
    // checked, including one added later.
    QSqlRecord columns = db.exec(QStringLiteral("SELECT * FROM cadperfil LIMIT 0")).record();
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i);
        // Apart from the key and the profile's name, every column must hold "S".
        if (name != QLatin1String("codperfil") && name != QLatin1String("perfil"))
            QVERIFY2(profile.text(name) == QLatin1String("S"), qPrintable(name));
    }

    // What the login loads next: the session company, its parameters, the user's cash account
    // and the cash tender the parameters name.
    const Row company = *db.row(QStringLiteral("SELECT codempresa, ifnull(Apelido, fantasia) nome FROM cadempresa "
                                               "ORDER BY codempresa LIMIT 1"));
    QCOMPARE(company.text(QStringLiteral("nome")), QStringLiteral("MINHA OFICINA"));
    // The parameters are found by codfilial equal to the company's code, so the seed must give
    // both the same number.
    const auto params = db.row(QStringLiteral("SELECT * FROM cadparametos WHERE codfilial = ?"),
                               {company.integer(QStringLiteral("codempresa"))});
    QVERIFY(params);
    // The tender the parameters name as cash must be of type "D".
    QCOMPARE(db.scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"),
                       {params->integer(QStringLiteral("moedadinheiro"))})
                 .toString(),
             QStringLiteral("D"));
    // The user's codcaixa must name the cadbanco row called CAIXA.
    QCOMPARE(db.scalar(QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco = ?"),
                       {user.integer(QStringLiteral("codcaixa"))})
                 .toString(),
             QStringLiteral("CAIXA"));
    // Exactly one general-parameters row for the company's branch; none or two would fail.
    QCOMPARE(fx->count(QStringLiteral("paramgerais"), QStringLiteral("CodFilial = ?"),
                       {company.integer(QStringLiteral("codempresa"))}),
             1);
}

void TestSchema::seedUserIsFoundByTheLoginStatement_data()
{
    // Each row is what a user types at login and whether the login must succeed against a seed
    // made with "segredo".
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("login and password") << "ADMIN"
                                        << "segredo" << true;
    QTest::newRow("user code") << "1"
                               << "segredo" << true;
    // Both the name and the password differ from the seed only in letter case and must still log
    // in.
    QTest::newRow("letter case ignored") << "admin"
                                         << "SeGrEdO" << true;
    QTest::newRow("wrong password") << "ADMIN"
                                    << "errada" << false;
    QTest::newRow("unknown user") << "OUTRO"
                                  << "segredo" << false;
    // The quote travels as a bound value, so the text is compared as a whole name and finds no
    // user.
    QTest::newRow("quote in the name") << "ADMIN' OR '1'='1"
                                       << "segredo" << false;
}

void TestSchema::seedUserIsFoundByTheLoginStatement()
{
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(bool, loggedIn);
    // Reseeds for each data row, so every row starts from the same single user.
    runSeed(QStringLiteral("segredo"));
    bool numeric = false;
    // Only a name that parses as a whole number is also tried as the user's code; "1" binds 1,
    // while "ADMIN" binds NULL, and codusur = NULL matches no row.
    const qint64 code = typedName.toLongLong(&numeric);
    const auto row = fx->db().row(
        QStringLiteral("SELECT *, (SELECT cadfunc.recebecomissao FROM cadfunc WHERE cadusuario.codfunc = "
                       "cadfunc.codfunc) recebecomissao "
                       "FROM cadusuario, cadperfil LEFT JOIN cadperfil2 ON cadperfil.codperfil = cadperfil2.codperfil2 "
                       "WHERE cadusuario.perfil = cadperfil.codperfil AND (login = ? OR codusur = ?)"),
        {typedName, numeric ? QVariant(code) : QVariant()});
    // An empty result counts as a failed login without touching the password check.
    const bool matched = row && PasswordHash::matches(typedPassword, row->text(QStringLiteral("senha")));
    QCOMPARE(matched, loggedIn);
    if (matched) {
        QCOMPARE(row->text(QStringLiteral("login")), QStringLiteral("ADMIN"));
        // The cash rights come from the joined cadperfil row, so the join must find the seeded
        // profile.
        QCOMPARE(row->text(QStringLiteral("OpCaixa")), QStringLiteral("S"));
        QCOMPARE(row->text(QStringLiteral("ImpCaixa")), QStringLiteral("S"));
    }
}

void TestSchema::statementsRunAgainstTheSchema_data()
{
    // Each row is an application statement, its bound values, and the count expected against the
    // data statementsRunAgainstTheSchema inserts.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("rows"); // rows returned by a select, rows changed otherwise

    // Only product 20 has revenda 'N', so its one stock row goes from 3 to 0: one row changed.
    QTest::newRow("services have no stock")
        << "UPDATE cadprod, estoquef SET estoquef.qt=0 WHERE cadprod.revenda='N' and cadprod.codprod=estoquef.codprod"
        << QVariantList{} << 1;
    // The index hints name indexes that must exist under these names, or the statement fails
    // instead of returning its one row.
    QTest::newRow("cashier pending list with index hints")
        << "select *,' ' nome from recibo use index(index_codrecibo), pedido use index(index_numped), "
           "contasreceber left join cadcliente use index(index_codcli) on cadcliente.codcli = contasreceber.codcli "
           "where (pedido.numped=contasreceber.numped or recibo.codrecibo=contasreceber.numped) "
           "AND contasreceber.acertado<>'S' AND contasreceber.dtfaturamento is not null "
           "and contasreceber.dtquitacao is null and contasreceber.parcela=0 limit 100"
        << QVariantList{} << 1;
    QTest::newRow("pending receivable at invoicing")
        << "Insert into contasreceber (codfilial,numped,codcli,parcela,vlliq,dtfaturamento,acertado) "
           "values (?,?,?,?,?,CURRENT_DATE,'N')"
        << QVariantList{1, 101, 7, 0, 80.5} << 1;
    QTest::newRow("order totals over its items")
        << "select sum(pedidoitens.qt) qt, ifnull(pedido.vldesconto,0) Desconto, ifnull(sum(pedidoitens.vlliq),0) "
           "TotalReal, "
           "ifnull(sum(pedidoitens.vlcusto),0) vlcusto, "
           "ifnull(sum(pedidoitens.qt*(pedidoitens.punit-pedidoitens.vllucro)),0) VLPCUSTOVENDA "
           "from pedido, pedidoitens where pedido.numped=pedidoitens.numped and pedido.numped=? group by pedido.numped"
        << QVariantList{100} << 1;
    // One order row and its two item rows are stamped: 1 + 2 = 3 changed rows.
    QTest::newRow("commission release stamps")
        << "update pedido,pedidoitens set pedido.situacao = 'C', pedidoitens.situacao = 'C', "
           "dtliberadocomissao=current_date, "
           "hrliberadocomissao=current_time, usurliberadocomissao=?, codusurliberadocomissao=? "
           "where pedido.numped = ? and pedido.numped = pedidoitens.numped"
        << QVariantList{QStringLiteral("ADMIN"), 1, 100} << 3;
    QTest::newRow("commission-date correction")
        << "select distinct(numped) from contasreceber where dtfatura>=?" << QVariantList{QDate(2021, 3, 1)} << 0;
    QTest::newRow("receipt into the till movements")
        << "INSERT INTO cadmovimento(NumDoc,numped,Historico,CodFilial,VlBruto,VlDesconto,VlLiquido,CodVendedor,CodRec,"
           "CodMoeda,CodCli,DtOperacao,HrOperacao,CodUsur,Usuario,EntSai,Tipo) "
           "SELECT codrec,numped,Historico,CodFilial,vlsubtotal,vldesc,vlliq,codfunc,codrec,moedaorig,codcli,"
           "current_date,current_time,?,?,'R','R' FROM contasreceber WHERE numped=?"
        << QVariantList{1, QStringLiteral("ADMIN"), 100} << 1;
    QTest::newRow("customer price table")
        << "SELECT * FROM cadtabcli,cadtabcliitens where cadtabcliitens.codtabcli = cadtabcli.CodTabCli "
           "and cadtabcliitens.codcli = cadtabcli.codcli and cadtabcli.codcli=? and cadtabcli.ativa='S' "
           "and cadtabcliitens.codprod=?"
        << QVariantList{7, 10} << 0;
    // One product and one CC discount: product 10 resells at prpadrao 90 less 5%, 90 × 0.95 =
    // 85.5.
    QTest::newRow("discount by tender")
        << "select cadprod.codprod, cadprod.descricao, IF(cadprod.revenda='S', IFNULL(ROUND(if(cadprod.prpadrao>0,"
           "cadprod.prpadrao,cadprod.punit)*((100-caddesconto.perdesc)/100),2),0),cadprod.punit) punit "
           "FROM cadprod, caddesconto WHERE caddesconto.tipo=? AND cadprod.codprod=?"
        << QVariantList{QStringLiteral("CC"), 10} << 1;
    QTest::newRow("last multi-company inventory")
        << "select dtatualiza, HrAtualiza, qt01, qt02, qt03, qt04, qt05, qt06, qt07, qt08, qt09, qt10 "
           "from cadinventario join itensinventario on cadinventario.codinvent = itensinventario.codinvent "
           "where itensinventario.codprod=? and itensinventario.MultEmpresa='S' "
           "order by dtatualiza desc, HrAtualiza desc limit 1"
        << QVariantList{10} << 0;
    // Order 100 holds plate ABC1D23 for customer 7 and no vehicle matches, so the union gives one
    // plate.
    QTest::newRow("plate suggestions")
        << "select placa from pedido where placa like ? and codcli<>1 union select placa from cadveiculo "
           "where placa like ? group by placa order by placa"
        << QVariantList{QStringLiteral("%ABC%"), QStringLiteral("%ABC%")} << 1;
    QTest::newRow("separation ticket") << "insert into imprimir set numped=?, codprod=?, impressao='O', qtde=?"
                                       << QVariantList{100, 10, 1.5} << 1;
    QTest::newRow("vehicles sold") << "update cadprod set situacao='VENDIDO' where veiculo='S' and codprod in "
                                      "(select codprod from pedidoitens where numped=?)"
                                   << QVariantList{100} << 0;
    QTest::newRow("trade-in documents")
        << "select distinct(pedidousadoitens.NumPedUsado) ped from pedidousadoitens,pedidotroca "
           "where pedidotroca.NumPedUsado=pedidousadoitens.NumPedUsado and pedidotroca.dtprocessamento is null "
           "and pedidotroca.codcli=?"
        << QVariantList{7} << 0;
    // Order 100's items cover products 10 and 20 in March 2024, so the grouping yields two rows.
    QTest::newRow("exchanges on items")
        << "SELECT cadprod.codprod, SUM(IFNULL(trocaitens.qtde,0)*IFNULL(trocaitens.prvenda,0)) ValTroca "
           "FROM cadprod, pedido, pedidoitens LEFT OUTER JOIN trocaitens ON trocaitens.coditem = pedidoitens.coditem "
           "WHERE pedido.numped = pedidoitens.numped AND cadprod.codprod = pedidoitens.codprod "
           "AND pedido.dtpedido BETWEEN ? AND ? GROUP BY cadprod.codprod"
        << QVariantList{QDate(2024, 3, 1), QDate(2024, 3, 31)} << 2;
    // The SUM without GROUP BY always returns one row, here 0 - 0 since the customer has no
    // points.
    QTest::newRow("points balance")
        << "select ifnull(sum(valor),0) - (select ifnull(sum(vlpontos),0) from potuacaoextr where codcli=?) saldo "
           "from potuacao where codcli=?"
        << QVariantList{7, 7} << 1;
    QTest::newRow("supplier deposit data")
        << "select banco,banco1,agencia,agencia1,titularconta1,titularconta2,tipoconta1,tipoconta2,contacorrente,"
           "contacorrente1 from cadfornec where codfornec = ?"
        << QVariantList{1} << 0;
}

// Inserts one fixed set of rows, runs the statement and compares its row count with the data
// row's.
void TestSchema::statementsRunAgainstTheSchema()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, rows);

    // A customer's order of a good and a service, invoiced into one pending receivable, and one
    // receipt of another program (the pending list crosses every receipt).
    fx->clear();
    fx->insert(QStringLiteral("cadcliente"),
               {{QStringLiteral("codcli"), 7}, {QStringLiteral("cliente"), QStringLiteral("FULANO")}});
    fx->insert(QStringLiteral("cadprod"), {{QStringLiteral("codprod"), 10},
                                           {QStringLiteral("descricao"), QStringLiteral("PNEU")},
                                           {QStringLiteral("revenda"), QStringLiteral("S")},
                                           {QStringLiteral("punit"), 100.0},
                                           {QStringLiteral("prpadrao"), 90.0}});
    fx->insert(QStringLiteral("cadprod"), {{QStringLiteral("codprod"), 20},
                                           {QStringLiteral("descricao"), QStringLiteral("ALINHAMENTO")},
                                           {QStringLiteral("revenda"), QStringLiteral("N")},
                                           {QStringLiteral("punit"), 50.0}});
    // Both products get a stock row of 3 on branch 1, so the services update has a row to change.
    for (int product : {10, 20})
        fx->insert(
            QStringLiteral("estoquef"),
            {{QStringLiteral("codfilial"), 1}, {QStringLiteral("codprod"), product}, {QStringLiteral("qt"), 3.0}});
    fx->insert(QStringLiteral("recibo"),
               {{QStringLiteral("codrecibo"), 5000}, {QStringLiteral("nfservico"), QStringLiteral("123")}});
    fx->insert(QStringLiteral("caddesconto"),
               {{QStringLiteral("tipo"), QStringLiteral("CC")}, {QStringLiteral("perdesc"), 5.0}});
    // tipopedido 'I' and plate ABC1D23; the order's date falls inside the exchanges statement's
    // March 2024 range.
    fx->insert(QStringLiteral("pedido"), {{QStringLiteral("numped"), 100},
                                          {QStringLiteral("codcli"), 7},
                                          {QStringLiteral("placa"), QStringLiteral("ABC1D23")},
                                          {QStringLiteral("dtpedido"), QDate(2024, 3, 1)},
                                          {QStringLiteral("tipopedido"), QStringLiteral("I")}});
    fx->insert(QStringLiteral("pedidoitens"), {{QStringLiteral("numped"), 100},
                                               {QStringLiteral("codprod"), 10},
                                               {QStringLiteral("qt"), 2.0},
                                               {QStringLiteral("punit"), 90.0},
                                               {QStringLiteral("vlliq"), 180.0},
                                               {QStringLiteral("vlcusto"), QStringLiteral("120")}});
    fx->insert(QStringLiteral("pedidoitens"), {{QStringLiteral("numped"), 100},
                                               {QStringLiteral("codprod"), 20},
                                               {QStringLiteral("qt"), 1.0},
                                               {QStringLiteral("punit"), 50.0},
                                               {QStringLiteral("vlliq"), 50.0}});
    // The one pending receivable of order 100: parcela 0, invoiced, not settled, with no
    // settlement date, which is what the cashier's list selects.
    fx->insert(QStringLiteral("contasreceber"), {{QStringLiteral("numped"), 100},
                                                 {QStringLiteral("codcli"), 7},
                                                 {QStringLiteral("parcela"), QStringLiteral("0")},
                                                 {QStringLiteral("vlliq"), 230.0},
                                                 {QStringLiteral("dtfaturamento"), QDate(2024, 3, 1)},
                                                 {QStringLiteral("acertado"), QStringLiteral("N")},
                                                 {QStringLiteral("moedaorig"), QStringLiteral("1")}});

    QSqlQuery query;
    // A statement the server refuses fails this data row with the server's message instead of
    // ending the run.
    try {
        query = fx->db().exec(sql, values);
    } catch (const DbError &e) {
        QFAIL(e.what());
    }
    // A select is counted by stepping through its rows; any other statement is judged by the rows
    // it changed, as the rows column says.
    if (query.isSelect()) {
        int n = 0;
        while (query.next())
            ++n;
        QCOMPARE(n, rows);
    } else {
        QCOMPARE(query.numRowsAffected(), rows);
    }
}

TALISCAR_TEST(TestSchema)
#include "tst_schema.moc"
