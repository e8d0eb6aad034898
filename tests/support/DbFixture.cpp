/*
 * Builds a fresh database for each test binary on the test server and offers helpers to fill,
 * count, empty and seed it. The constructor drops and recreates the database under the schema
 * lock, loads schema.sql, then applies the migrations. After that, every helper goes through the
 * one connection m_db and its settings m_settings. The destructor drops the database again.
 */
#include "DbFixture.h"

#include "LeituraEmFundo.h"
#include "Migracoes.h"
#include "TravaEsquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <stdexcept>

namespace {

// Names are pasted into SQL text, not bound, so only letters, digits and underscore pass; anything
// else throws before any statement runs.
QString identifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument(("not a plain identifier: " + name).toStdString());
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QString testDatabaseName()
{
    QString name = QCoreApplication::applicationName().toLower();
    // Example: an application named "tst_Pedido-Venda" becomes "tst_pedido_venda", giving
    // "t_tst_pedido_venda"; the 40-character cut keeps the whole name within 42 characters.
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + name.left(40);
}

} // namespace

QString DbFixture::sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(TALISCAR_SOURCE_DIR)).filePath(relative);
}

QList<DbSettings> DbFixture::nodeSettings() const
{
    QList<DbSettings> nos;
    // Example: "3307, 3308" yields two copies of m_settings with ports 3307 and 3308; a part that
    // is not a number gives port 0.
    for (const QString &porta : qEnvironmentVariable("TALISCAR_TEST_DB_NODES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        DbSettings s = m_settings;
        s.port = porta.trimmed().toInt();
        nos.append(s);
    }
    // With the variable unset or empty, the list holds this binary's settings once.
    if (nos.isEmpty())
        nos.append(m_settings);
    return nos;
}

DbSettings DbFixture::serverSettings()
{
    DbSettings s;
    s.host = qEnvironmentVariable("TALISCAR_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("TALISCAR_TEST_DB_PORT", QStringLiteral("3306")).toInt();
    s.user = qEnvironmentVariable("TALISCAR_TEST_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("TALISCAR_TEST_DB_PASSWORD");
    // No database is chosen, so the admin link can drop and create the test database.
    s.database.clear();
    return s;
}

DbFixture::DbFixture()
{
    const QString name = testDatabaseName();
    // The lock is held until the constructor ends, covering the schema script and the migrations.
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    {
        // The admin link lives only in this block and is closed before the fixture's own
        // connection opens.
        Database admin(QStringLiteral("fixture-admin"));
        admin.open(serverSettings());
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(identifier(name)));
        admin.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                          .arg(identifier(name)));
    }
    m_settings = serverSettings();
    m_settings.database = name;
    m_db = std::make_unique<Database>(QStringLiteral("fixture"));
    m_db->open(m_settings);
    runScript(sourcePath(QStringLiteral("src/db/schema.sql")));
    // As scripts/run makes a new database: the migrations through the step that records them.
    aplicaMigracoes(*m_db, migracoesDaPasta(sourcePath(QStringLiteral("src/db/migrations"))));
    // Window tests look at a list right after the action that searches it; the tests of the
    // searches themselves let them run apart.
    LeituraEmFundo::setAguardaNaChamada(true);
}

DbFixture::~DbFixture()
{
    // A destructor must not throw, so taking the lock and dropping the database both stay inside
    // the try.
    try {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        m_db->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(identifier(m_settings.database)));
    } catch (const std::exception &) {
        // Leaving a test database behind on a throwaway server does no harm.
    }
}

void DbFixture::runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    // Statements run in file order; one that fails throws and leaves the earlier ones applied.
    for (const QString &statement : splitSqlScript(QString::fromUtf8(file.readAll())))
        m_db->execute(statement);
}

void DbFixture::seed(const QString &senhaGuardada)
{
    // The variable is set on the same connection the script then uses, so seed.sql can read it.
    m_db->execute(QStringLiteral("SET @senha_admin = ?"), {senhaGuardada});
    runScript(sourcePath(QStringLiteral("src/db/seed.sql")));
}

void DbFixture::clear()
{
    QStringList tables;
    QSqlQuery list = m_db->exec(QStringLiteral("SHOW TABLES"));
    while (list.next())
        tables.append(list.value(0).toString());
    // The record of the migrations describes the tables, not the shop's rows.
    tables.removeAll(QStringLiteral("migracoes"));
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    // With checks off, a table that other tables reference can be truncated in any order.
    m_db->execute(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    for (const QString &table : tables) {
        // Tables without rows are skipped, which is why they keep their next key.
        if (m_db->scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1)").arg(identifier(table))).toInt())
            m_db->execute(QStringLiteral("TRUNCATE TABLE %1").arg(identifier(table)));
    }
    m_db->execute(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
}

qint64 DbFixture::insert(const QString &table, const QVariantMap &values)
{
    QStringList columns, marks;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns.append(identifier(it.key()));
        marks.append(QStringLiteral("?"));
        bound.append(it.value());
    }
    // An empty map inserts a row of defaults only. The map iterates in key order, so columns,
    // marks and bound values line up.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(identifier(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(identifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    return m_db->insert(sql, bound);
}

int DbFixture::count(const QString &table, const QString &where, const QVariantList &values)
{
    // `where` is appended verbatim; its ? marks take `values` in order.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(identifier(table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return m_db->scalar(sql, values).toInt();
}

void DbFixture::pinClock(const QDateTime &when)
{
    // SET TIMESTAMP takes whole seconds since the epoch; DEFAULT returns the session to the real
    // clock.
    if (when.isValid())
        m_db->applySession(QStringLiteral("SET TIMESTAMP = ?"), {when.toSecsSinceEpoch()});
    else
        m_db->applySession(QStringLiteral("SET TIMESTAMP = DEFAULT"));
}
