#include "Database.h"
#include "LeituraDireta.h"
#include "ResultadoDireto.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <mysql.h>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// The client library's link under Qt's connection; none when the driver is another.
MYSQL *ligacaoDe(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by its declaration ("MYSQL*") or by the structure behind it.
    if (!v.isValid() || (qstrcmp(v.typeName(), "MYSQL*") != 0 && qstrcmp(v.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(v.constData());
}

// Whether every value is of a kind bound below as Qt's driver binds it (a date with a time it
// binds in a way of its own: such a run goes through Qt).
bool ligaDireto(const QVariantList &values)
{
    return std::none_of(values.cbegin(), values.cend(),
                        [](const QVariant &v) { return v.typeId() == QMetaType::QDateTime; });
}

// Null as Qt's driver takes it: a null text, bytes, date or an invalid time too.
bool nulo(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// Binds the values (each of the kind Qt's driver gives it) and runs the statement. A handle not
// yet prepared is given the statement's `texto`: with `umaIda` (MariaDB) it is prepared and run
// in one round trip, otherwise prepared first.
bool executaDireta(MYSQL_STMT *stmt, const QVariantList &values, const QByteArray *texto, bool umaIda)
{
    const size_t n = size_t(values.size());
    std::vector<MYSQL_BIND> binds(n);
    std::vector<MYSQL_TIME> tempos(n);
    std::vector<QByteArray> textos(n);
    std::vector<my_bool> nulos(n);
    std::vector<qint32> curtos(n);
    std::vector<qint64> longos(n);
    std::vector<double> reais(n);
    std::vector<char> logicos(n);
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = values.at(qsizetype(i));
        MYSQL_BIND &b = binds[i];
        nulos[i] = nulo(v);
        b.is_null = &nulos[i];
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            textos[i] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = textos[i].data();
            b.buffer_length = textos[i].size();
            break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            tempos[i].year = d.year();
            tempos[i].month = d.month();
            tempos[i].day = d.day();
            tempos[i].time_type = MYSQL_TIMESTAMP_DATE;
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &tempos[i];
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            tempos[i].hour = t.hour();
            tempos[i].minute = t.minute();
            tempos[i].second = t.second();
            tempos[i].second_part = t.msec() * 1000;
            tempos[i].time_type = MYSQL_TIMESTAMP_TIME;
            b.buffer_type = MYSQL_TYPE_TIME;
            b.buffer = &tempos[i];
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
            curtos[i] = qint32(v.toLongLong());
            b.buffer_type = MYSQL_TYPE_LONG;
            b.buffer = &curtos[i];
            b.buffer_length = sizeof(qint32);
            b.is_unsigned = v.typeId() == QMetaType::UInt;
            break;
        case QMetaType::Bool:
            logicos[i] = v.toBool() ? 1 : 0;
            b.buffer_type = MYSQL_TYPE_TINY;
            b.buffer = &logicos[i];
            b.buffer_length = 1;
            break;
        case QMetaType::Double:
            reais[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reais[i];
            b.buffer_length = sizeof(double);
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            longos[i] = v.typeId() == QMetaType::LongLong ? v.toLongLong() : qint64(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &longos[i];
            b.buffer_length = sizeof(qint64);
            b.is_unsigned = v.typeId() == QMetaType::ULongLong;
            break;
        default:
            textos[i] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = textos[i].data();
            b.buffer_length = textos[i].size();
            break;
        }
    }
    if (texto && umaIda) {
        unsigned int marcas = unsigned(n);
        mysql_stmt_attr_set(stmt, STMT_ATTR_PREBIND_PARAMS, &marcas);
        if (n > 0 && mysql_stmt_bind_param(stmt, binds.data()))
            return false;
        return mariadb_stmt_execute_direct(stmt, texto->constData(), size_t(texto->size())) == 0;
    }
    if (texto && mysql_stmt_prepare(stmt, texto->constData(), (unsigned long)texto->size()) != 0)
        return false;
    if (n > 0 && mysql_stmt_param_count(stmt) == n && mysql_stmt_bind_param(stmt, binds.data()))
        return false;
    return mysql_stmt_execute(stmt) == 0;
}

// Whether a statement without values is a read: its rows are what it runs for.
bool ehLeitura(const QString &sql)
{
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('('))
            continue;
        const QStringView resto = QStringView(sql).mid(i);
        return resto.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
            || resto.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    }
    return false;
}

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
    m_ligacao.reset();
    m_mysql = nullptr;
    m_umaIda = false;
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
    // allows. Its limit counts every connection's statements; a connection keeps at most a 256th
    // of it (63 with the default 16382, room for the statements a window or a unit repeats), so
    // the few hundred connections of a shop and its other programs leave the server room.
    QSqlQuery servidor(handle());
    if (!servidor.exec(QStringLiteral("SELECT @@max_prepared_stmt_count, @@wsrep_on"))) {
        const DbError e = errorOf(QStringLiteral("SELECT @@wsrep_on"), servidor.lastError());
        if (e.code() != QLatin1String("1193")) // a server without clustering has no such variable
            throw e;
        if (!servidor.exec(QStringLiteral("SELECT @@max_prepared_stmt_count")))
            throw errorOf(QStringLiteral("SELECT @@max_prepared_stmt_count"), servidor.lastError());
    }
    if (servidor.next()) {
        m_limitePreparadas = qBound(0, servidor.value(0).toInt() / 256, 64);
        m_noDeCluster = servidor.record().count() > 1 && servidor.value(1).toInt() != 0;
    }
    m_mysql = ligacaoDe(db);
    m_umaIda = m_mysql && QByteArray(mysql_get_server_info(m_mysql)).contains("MariaDB")
        && mysql_get_server_version(m_mysql) >= 100200;
    m_ligacao = std::make_shared<int>(0);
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
    m_ligacao.reset();
    m_mysql = nullptr;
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

DbError Database::falha(const QString &sql, st_mysql_stmt *direta)
{
    DbError e(sql, QString::fromUtf8(mysql_stmt_error(direta)), QString::number(mysql_stmt_errno(direta)));
    if (e.isConnectionLost())
        descartaPreparadas();
    return e;
}

Database::Preparada::Preparada(Preparada &&outra) noexcept
    : query(std::move(outra.query)), direta(std::exchange(outra.direta, nullptr))
{
}

Database::Preparada &Database::Preparada::operator=(Preparada &&outra) noexcept
{
    if (this != &outra) {
        if (direta)
            mysql_stmt_close(direta);
        query = std::move(outra.query);
        direta = std::exchange(outra.direta, nullptr);
    }
    return *this;
}

Database::Preparada::~Preparada()
{
    if (direta)
        mysql_stmt_close(direta);
}

// A query handed to the caller holds its statement for as long as the caller reads it; the
// statement is kept again for the link's next run of the same text when the caller lets it go.
QSqlQuery Database::executa(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    antesDeExecutar(sql, values);
    if (vaiDireto(sql, values))
        if (std::optional<QSqlQuery> query = rodaDireta(sql, values, soParaFrente))
            return std::move(*query);
    return roda(sql, values, soParaFrente);
}

bool Database::vaiDireto(const QString &sql, const QVariantList &values) const
{
    return m_mysql && m_limitePreparadas > 0 && ligaDireto(values) && (!values.isEmpty() || ehLeitura(sql));
}

std::optional<QSqlQuery> Database::rodaDireta(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    for (int vez = 1;; ++vez) {
        Preparada preparada;
        const auto guardada = m_preparadaPorTexto.constFind(sql);
        const bool estavaGuardada = guardada != m_preparadaPorTexto.cend();
        if (estavaGuardada) {
            preparada = std::move((*guardada)->second);
            m_preparadas.erase(*guardada);
            m_preparadaPorTexto.erase(guardada);
        }
        // A copy kept by Qt (for a value only its driver binds) is let go for the client library's.
        const bool nova = !preparada.direta;
        if (nova) {
            preparada = Preparada();
            preparada.direta = mysql_stmt_init(m_mysql);
            if (!preparada.direta)
                return std::nullopt;
            // The longest value of each column, known after the rows arrive, sizes its buffer.
            const my_bool sim = 1;
            mysql_stmt_attr_set(preparada.direta, STMT_ATTR_UPDATE_MAX_LENGTH, &sim);
        }
        MYSQL_STMT *stmt = preparada.direta;
        const QByteArray texto = nova ? sql.toUtf8() : QByteArray();
        if (!executaDireta(stmt, values, nova ? &texto : nullptr, m_umaIda)) {
            DbError e = falha(sql, stmt);
            // 2057: the table of a kept statement has other columns now; the client library
            // refuses the statement from then on.
            if (estavaGuardada && vez == 1 && e.code() == QLatin1String("2057"))
                continue;
            if (nova && e.code() == QLatin1String("1461")) {
                // The server's prepared statements, every connection's together, are at its limit:
                // this connection lets go of its own and tries once more; with nothing of its own
                // left to let go, the statement runs without being kept.
                if (vez == 1 && !m_preparadas.empty()) {
                    descartaPreparadas();
                    continue;
                }
                return std::nullopt;
            }
            // A statement whose run the server broke off (a deadlock, a cluster node's conflict
            // with another node's write) is let go with the error, never run again: a cluster
            // node that undid a run in the middle of a NOT EXISTS answered the statement's next
            // run as if the inner read found nothing, and a closing copied again what an earlier
            // one had copied. Prepared anew, it reads the tables as they are.
            throw e;
        }
        if (estavaGuardada && rotulosMudaram(stmt)) {
            // A kept read whose table had a column moved or renamed: let go of it, and read again
            // on a statement prepared now, or, should the table change again meanwhile, through
            // Qt, whose statement is prepared for this one run.
            mysql_stmt_free_result(stmt);
            if (vez == 1)
                continue;
            return std::nullopt;
        }
        auto leitura = std::make_unique<LeituraDireta>(stmt);
        // A column only Qt's driver reads: the statement is let go, and read by Qt.
        if (leitura->soPeloQtLe())
            return std::nullopt;
        // The server's error in the middle of the rows (a deadlock, a lock waited too long),
        // taken before the reading lets go of the answer and of it.
        if (leitura->falhou()) {
            DbError e = falha(sql, stmt);
            leitura.reset();
            throw e;
        }
        auto copia = std::make_shared<Preparada>(std::move(preparada));
        std::weak_ptr<int> ligacao = m_ligacao;
        auto *resultado = new ResultadoDireto(
            handle().driver(), sql, stmt, std::move(leitura), soParaFrente, [ligacao] { return !ligacao.expired(); },
            [this, ligacao, sql, copia](bool falhou) {
                // A statement whose reading failed is let go with its error, as one whose run failed.
                if (!falhou && !ligacao.expired())
                    guardaPreparada(sql, std::move(*copia));
            });
        return QSqlQuery(resultado);
    }
}

QSqlQuery Database::roda(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    QSqlQuery query(handle());
    query.setForwardOnly(soParaFrente);
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw falha(sql, query);
        return query;
    }
    // A link opened while the server had no room for one more prepared statement is left by Qt's
    // driver to write the values into the text itself, with six digits of a double and bytes
    // taken for text: the values go in as written below instead.
    if (!handle().driver()->hasFeature(QSqlDriver::PreparedQueries)) {
        if (!query.exec(comValores(sql, values)))
            throw falha(sql, query);
        return query;
    }
    if (!query.prepare(sql)) {
        DbError e = falha(sql, query);
        if (e.code() != QLatin1String("1461"))
            throw e;
        // The server's prepared statements are all taken by other connections: the statement goes
        // as text, each value written into it by the driver's own quoting for this link.
        if (!query.exec(comValores(sql, values)))
            throw falha(sql, query);
        return query;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw falha(sql, query);
    return query;
}

QString Database::literal(const QVariant &v) const
{
    if (nulo(v))
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double: {
        // With an exponent the server reads a double, as it reads a bound one: 2.5 written into a
        // whole-number column is then stored as a bound 2.5 is (2), not rounded as a decimal (3).
        QString texto = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!texto.contains(QLatin1Char('e')))
            texto += QLatin1String("e0");
        return texto;
    }
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime:
        return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    case QMetaType::QDateTime: {
        // The date and time as they read, milliseconds too, as Qt's driver binds them.
        const QDateTime momento = v.toDateTime();
        return QLatin1Char('\'') + momento.date().toString(Qt::ISODate) + QLatin1Char(' ')
            + momento.time().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    }
    default: {
        // Quoted by the client library, for the link's character set and quoting rules.
        const QByteArray bytes = v.toString().toUtf8();
        QByteArray escapado(bytes.size() * 2 + 1, Qt::Uninitialized);
        MYSQL *mysql = ligacaoDe(handle());
        if (!mysql)
            throw DbError(QString(), QStringLiteral("o servidor não aceita mais comandos preparados"));
        escapado.truncate(qsizetype(mysql_real_escape_string(mysql, escapado.data(), bytes.constData(), bytes.size())));
        return QLatin1Char('\'') + QString::fromUtf8(escapado) + QLatin1Char('\'');
    }
    }
}

QString Database::comValores(const QString &sql, const QVariantList &values) const
{
    QString texto;
    texto.reserve(sql.size() + 16 * values.size());
    qsizetype proximo = 0;
    QChar aspa;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspa.isNull()) {
            // Inside a quoted name or text a "?" is no placeholder; a backslash hides the next one.
            if (c == QLatin1Char('\\') && aspa != QLatin1Char('`') && i + 1 < sql.size())
                texto.append(c).append(sql.at(++i));
            else {
                if (c == aspa)
                    aspa = QChar();
                texto.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            aspa = c;
            texto.append(c);
        } else if (c == QLatin1Char('?')) {
            if (proximo >= values.size())
                throw DbError(sql, QStringLiteral("faltam valores para o comando"));
            texto.append(literal(values.at(proximo++)));
        } else {
            texto.append(c);
        }
    }
    if (proximo != values.size())
        throw DbError(sql, QStringLiteral("sobram valores para o comando"));
    return texto;
}

Database::Preparada Database::tomaPreparada(const QString &sql)
{
    const auto guardada = m_preparadaPorTexto.constFind(sql);
    if (guardada != m_preparadaPorTexto.cend()) {
        Preparada preparada = std::move((*guardada)->second);
        m_preparadas.erase(*guardada);
        m_preparadaPorTexto.erase(guardada);
        return preparada;
    }
    for (int vez = 1;; ++vez) {
        try {
            return preparaNova(sql);
        } catch (const DbError &e) {
            // 1461: the server's prepared statements, every connection's together, are at its
            // limit: this connection lets go of its own and tries once more.
            if (vez > 1 || e.code() != QLatin1String("1461") || m_preparadas.empty())
                throw;
            descartaPreparadas();
        }
    }
}

Database::Preparada Database::preparaNova(const QString &sql)
{
    // Qt's driver prepares nothing on a link opened while the server had no room left: such a
    // link is told as the server tells it, and runs the statement as text.
    if (!handle().driver()->hasFeature(QSqlDriver::PreparedQueries))
        throw DbError(sql, QStringLiteral("o servidor não tinha lugar para comandos preparados"), QStringLiteral("1461"));
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw falha(sql, query);
    return Preparada(std::move(query));
}

void Database::guardaPreparada(const QString &sql, Preparada preparada)
{
    // A second copy, prepared while the first was in use, is let go.
    if (m_limitePreparadas == 0 || m_preparadaPorTexto.contains(sql))
        return;
    // What the statement read stays on the client until the next run: let go of it now.
    if (!preparada.direta)
        preparada.query.finish();
    m_preparadas.emplace_front(sql, std::move(preparada));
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

namespace {

ColunasDaLinha colunasDe(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    return ColunasDaLinha(record.count(), [&record](int i) { return record.fieldName(i); });
}

} // namespace

template <class Le>
auto Database::comPreparada(const QString &sql, const QVariantList &values, bool escrita, Le &&le)
{
    // What a run gives, its reading ended in an error being the error.
    const auto lido = [&](QSqlQuery &query) {
        auto valor = le(query);
        if (query.lastError().isValid())
            throw falha(sql, query);
        return valor;
    };
    antesDeExecutar(sql, values);
    if (vaiDireto(sql, values)) {
        if (std::optional<QSqlQuery> query = rodaDireta(sql, values, true))
            return lido(*query);
    } else if (escrita && !values.isEmpty() && m_limitePreparadas > 0) {
        // A write with a value only Qt's driver binds runs on a query Qt keeps prepared.
        for (int vez = 1;; ++vez) {
            const bool guardada = m_preparadaPorTexto.contains(sql);
            std::optional<Preparada> tomada;
            try {
                tomada.emplace(tomaPreparada(sql));
            } catch (const DbError &e) {
                if (e.code() != QLatin1String("1461"))
                    throw;
                // No room on the server, and nothing of this connection's own left to let go: the
                // statement runs without being kept.
                break;
            }
            Preparada preparada = std::move(*tomada);
            if (preparada.direta) {
                // Kept for the client library, asked here with a value only Qt's driver binds.
                guardaPreparada(sql, std::move(preparada));
                break;
            }
            QSqlQuery &query = preparada.query;
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values.at(i));
            if (query.exec()) {
                auto valor = le(query);
                guardaPreparada(sql, std::move(preparada));
                return valor;
            }
            DbError e = falha(sql, query);
            // A kept statement that no longer fits its table is let go, and the statement run
            // once more on one prepared now.
            if (guardada && vez == 1 && e.code() == QLatin1String("2057"))
                continue;
            // A failed run: the statement is let go with the error, as above.
            throw e;
        }
    }
    QSqlQuery query = roda(sql, values, true);
    return lido(query);
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, false, [](QSqlQuery &query) { return query.next() ? query.value(0) : QVariant(); });
}

std::optional<Row> Database::row(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, false, [](QSqlQuery &query) -> std::optional<Row> {
        if (!query.next())
            return std::nullopt;
        return Row(colunasDe(query), query);
    });
}

QList<Row> Database::rows(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, false, [](QSqlQuery &query) {
        QList<Row> list;
        // Qt's driver builds the record anew at every call: the names are read once.
        const ColunasDaLinha colunas = colunasDe(query);
        if (query.size() > 0)
            list.reserve(query.size());
        while (query.next())
            list.append(Row(colunas, query));
        return list;
    });
}

qint64 Database::insert(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, true, [](QSqlQuery &query) { return query.lastInsertId().toLongLong(); });
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, true, [](QSqlQuery &query) { return query.numRowsAffected(); });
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
