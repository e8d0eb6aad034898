#include "Database.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

namespace {

DbError errorOf(const QString &statement, const QSqlError &error)
{
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.driverText();
    return DbError(statement, message, error.nativeErrorCode());
}

} // namespace

DbError::DbError(const QString &statement, const QString &serverMessage, const QString &code)
    : std::runtime_error((serverMessage + QStringLiteral(" [") + statement + QLatin1Char(']')).toStdString()),
      m_statement(statement), m_serverMessage(serverMessage), m_code(code)
{
}

bool DbError::isConnectionLost() const
{
    // Client-side codes of a broken or vanished link.
    static const QStringList lost = {QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2006"),
                                     QStringLiteral("2013"), QStringLiteral("2055")};
    return lost.contains(m_code);
}

Database::Database(const QString &connectionName) : m_name(connectionName) {}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void Database::open(const DbSettings &settings)
{
    m_settings = settings;
    m_session.clear();
    descartaPreparadas();
    m_noDeCluster = false;
    m_limitePreparadas = 0;
    m_tellsOpenTransaction.reset();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=600;MYSQL_OPT_WRITE_TIMEOUT=600"));
    if (!db.open())
        throw errorOf(QStringLiteral("CONNECT %1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.database),
                      db.lastError());
    // The same grouping rules on MySQL 8 and MariaDB, and full Unicode text: one statement, one
    // round trip at every connect. MariaDB's rowid filter (only MariaDB runs the /*M! part) fails
    // some reads outright with "Can't find record" (a payables join driven by a one-row supplier
    // table, for one): the reads go without it.
    execute(QStringLiteral("SET NAMES utf8mb4, SESSION sql_mode = "
                           "'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"
                           " /*M!, SESSION optimizer_switch = 'rowid_filter=off' */"));
    // Once per link: whether the server is a cluster node, and how many prepared statements it
    // allows. Its limit counts every connection's statements; a station keeps at most a 64th of
    // it (255 with the default 16382), room for every statement a window or a unit repeats.
    QSqlQuery servidor(handle());
    if (!servidor.exec(QStringLiteral("SELECT @@max_prepared_stmt_count, @@wsrep_on"))) {
        const DbError e = errorOf(QStringLiteral("SELECT @@wsrep_on"), servidor.lastError());
        if (e.code() != QLatin1String("1193")) // a server without clustering has no such variable
            throw e;
        if (!servidor.exec(QStringLiteral("SELECT @@max_prepared_stmt_count")))
            throw errorOf(QStringLiteral("SELECT @@max_prepared_stmt_count"), servidor.lastError());
    }
    if (servidor.next()) {
        m_limitePreparadas = qBound(0, servidor.value(0).toInt() / 64, 255);
        m_noDeCluster = servidor.record().count() > 1 && servidor.value(1).toInt() != 0;
    }
}

void Database::loadDriver()
{
    // A connection is owned by the thread that makes it: a name of this thread's own.
    const QString name = QStringLiteral("driver-%1").arg(quintptr(QThread::currentThreadId()));
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    QSqlDatabase::removeDatabase(name);
}

void Database::applySession(const QString &sql, const QVariantList &values)
{
    execute(sql, values);
    // The same setting made again replaces the one before.
    m_session.removeIf([&sql](const auto &s) { return s.first == sql; });
    m_session.append({sql, values});
}

void Database::openLike(const DbSession &session)
{
    open(session.settings);
    for (const auto &[sql, values] : session.statements)
        applySession(sql, values);
}

void Database::close()
{
    descartaPreparadas();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

qint64 Database::connectionId()
{
    return scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

// A cluster node that undoes a transaction for a conflicting write on another node may tell only a
// command that gets no answer (a statement's close). The unit's next statements would then run
// each on its own and its COMMIT succeed with nothing to commit; so before every statement but a
// read, inside a transaction, the server is asked whether it is still open, and if not the unit
// hears the deadlock it is and runs again. Kept prepared statements make closes rare but not
// absent (one put out of the kept ones, a query handed to a caller), so the question stays. Asked
// only of a cluster node (a single server tells a rollback to the statement that caused it) and
// where the server has the variable (MariaDB).
void Database::confereTransacaoAberta(const QString &sql)
{
    if (!m_noDeCluster || !m_tellsOpenTransaction.value_or(true))
        return;
    QSqlQuery query(handle());
    if (!query.exec(QStringLiteral("SELECT @@in_transaction"))) {
        const DbError e = errorOf(QStringLiteral("SELECT @@in_transaction"), query.lastError());
        if (e.code() != QLatin1String("1193")) // anything but an unknown system variable
            throw e;
        m_tellsOpenTransaction = false;
        return;
    }
    m_tellsOpenTransaction = true;
    if (query.next() && query.value(0).toInt() == 0)
        throw DbError(sql, QStringLiteral("a transação foi desfeita pelo servidor antes de ser gravada"),
                      QStringLiteral("1213"));
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    return executa(sql, values, true);
}

QSqlQuery Database::execRelendo(const QString &sql, const QVariantList &values)
{
    return executa(sql, values, false);
}

void Database::antesDeExecutar(const QString &sql, const QVariantList &values)
{
    if (m_observer)
        m_observer->aboutToRun(*this, sql, values);
    if (m_transactionDepth > 0 && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        confereTransacaoAberta(sql);
}

DbError Database::falha(const QString &sql, const QSqlQuery &query)
{
    DbError e = errorOf(sql, query.lastError());
    if (e.isConnectionLost())
        descartaPreparadas();
    return e;
}

// A query handed to the caller is its own: the caller reads it for as long as it likes, so it is
// prepared for this use alone and closed when the caller lets it go.
QSqlQuery Database::executa(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    antesDeExecutar(sql, values);
    QSqlQuery query(handle());
    query.setForwardOnly(soParaFrente);
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw falha(sql, query);
        return query;
    }
    if (!query.prepare(sql))
        throw falha(sql, query);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw falha(sql, query);
    return query;
}

QSqlQuery Database::tomaPreparada(const QString &sql)
{
    const auto guardada = m_preparadaPorTexto.constFind(sql);
    if (guardada != m_preparadaPorTexto.cend()) {
        QSqlQuery query = std::move((*guardada)->second);
        m_preparadas.erase(*guardada);
        m_preparadaPorTexto.erase(guardada);
        return query;
    }
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        DbError e = falha(sql, query);
        // 1461: the server's prepared statements, every connection's together, are at its limit.
        if (e.code() != QLatin1String("1461") || m_preparadas.empty())
            throw e;
        descartaPreparadas();
        if (!query.prepare(sql))
            throw falha(sql, query);
    }
    return query;
}

void Database::guardaPreparada(const QString &sql, QSqlQuery query)
{
    // A second copy, prepared while the first was in use, is let go.
    if (m_limitePreparadas == 0 || m_preparadaPorTexto.contains(sql))
        return;
    // What the statement read stays on the client until the next run: let go of it now.
    query.finish();
    m_preparadas.emplace_front(sql, std::move(query));
    m_preparadaPorTexto.insert(sql, m_preparadas.begin());
    while (m_preparadas.size() > size_t(m_limitePreparadas)) {
        m_preparadaPorTexto.remove(m_preparadas.back().first);
        m_preparadas.pop_back();
    }
}

void Database::descartaPreparadas()
{
    m_preparadaPorTexto.clear();
    m_preparadas.clear();
}

template <class Le> auto Database::comPreparada(const QString &sql, const QVariantList &values, Le &&le)
{
    if (values.isEmpty() || m_limitePreparadas == 0) {
        QSqlQuery query = executa(sql, values, true);
        return le(query);
    }
    antesDeExecutar(sql, values);
    QSqlQuery query = tomaPreparada(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        DbError e = falha(sql, query);
        if (!e.isConnectionLost())
            guardaPreparada(sql, std::move(query));
        throw e;
    }
    auto lido = le(query);
    guardaPreparada(sql, std::move(query));
    return lido;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, [](QSqlQuery &query) { return query.next() ? query.value(0) : QVariant(); });
}

std::optional<Row> Database::row(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, [](QSqlQuery &query) -> std::optional<Row> {
        if (!query.next())
            return std::nullopt;
        return Row(ColunasDaLinha(query.record()), query);
    });
}

QList<Row> Database::rows(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, [](QSqlQuery &query) {
        QList<Row> list;
        // The driver builds the record anew at every call: its names are read once.
        const ColunasDaLinha colunas(query.record());
        if (query.size() > 0)
            list.reserve(query.size());
        while (query.next())
            list.append(Row(colunas, query));
        return list;
    });
}

qint64 Database::insert(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, [](QSqlQuery &query) { return query.lastInsertId().toLongLong(); });
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, [](QSqlQuery &query) { return query.numRowsAffected(); });
}

QString Database::likeEscape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

Transaction::Transaction(Database &db) : m_db(db)
{
    if (m_db.m_transactionDepth == 0) {
        m_db.execute(QStringLiteral("START TRANSACTION"));
        m_db.m_innerRolledBack = false;
    }
    ++m_db.m_transactionDepth;
}

Transaction::~Transaction()
{
    --m_db.m_transactionDepth;
    if (m_done)
        return;
    if (m_db.m_transactionDepth > 0) {
        m_db.m_innerRolledBack = true;
        return;
    }
    try {
        m_db.execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError &) {
        // The link is gone; the server rolls back on its own.
    }
}

void Transaction::commit()
{
    if (m_db.m_transactionDepth == 1) {
        if (m_db.m_innerRolledBack)
            throw DbError(QStringLiteral("COMMIT"), QStringLiteral("uma parte da operação foi desfeita; nada foi gravado"));
        m_db.execute(QStringLiteral("COMMIT"));
    }
    m_done = true;
}

QDate hojeNoServidor(Database &db)
{
    return db.scalar(QStringLiteral("SELECT CURRENT_DATE()")).toDate();
}

void tomaVez(Database &db, const QString &nome)
{
    db.execute(QStringLiteral("INSERT INTO travas (nome, versao) VALUES (?, 1) ON DUPLICATE KEY UPDATE versao = versao + 1"),
               {nome.left(100)});
}
