#include "Database.h"
#include "Desfecho.h"
#include "ExecucaoDireta.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <mysql.h>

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
    m_ligacao.reset();
    m_mysql = nullptr;
    m_umaIda = false;
    m_settings = settings;
    m_session.clear();
    m_preparadas.descarta();
    m_noDeCluster = false;
    m_ajustaPorComando = false;
    m_preparadas.setLimite(0);
    m_tellsOpenTransaction.reset();
    m_semMarcas = false;
    // The stations' deletes of old marks fall at different moments, at most once an hour each.
    m_proximaLimpeza =
        std::chrono::steady_clock::now() + std::chrono::minutes(QRandomGenerator::global()->bounded(10, 70));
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
    db.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=600;MYSQL_OPT_WRITE_TIMEOUT=600"));
    if (!db.open())
        throw errorOf(QStringLiteral("CONNECT %1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.database),
                      db.lastError());
    // The same grouping rules on MySQL 8 and MariaDB, and full Unicode text: one statement, one
    // round trip at every connect. A statement outside a unit is saved when it ends, also on a
    // server whose sessions start with autocommit off (a write, a lost commit's look-up). MariaDB's
    // rowid filter (only MariaDB runs the /*M! part) fails some reads outright with "Can't find
    // record" (a payables join driven by a one-row supplier table, for one): the reads go without it.
    execute(QStringLiteral("SET NAMES utf8mb4, SESSION sql_mode = "
                           "'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION',"
                           " SESSION autocommit = 1 /*M!, SESSION optimizer_switch = 'rowid_filter=off' */"));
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
        m_preparadas.setLimite(qBound(0, servidor.value(0).toInt() / 256, 64));
        m_noDeCluster = servidor.record().count() > 1 && servidor.value(1).toInt() != 0;
    }
    m_mysql = ligacaoDe(db);
    // A cluster node lost statements prepared in one round trip with a run another node's write
    // broke off ("Unknown prepared statement handler" at their next run): there each is prepared
    // first.
    const bool mariadb = m_mysql && QByteArray(mysql_get_server_info(m_mysql)).contains("MariaDB");
    m_umaIda = mariadb && !m_noDeCluster && mysql_get_server_version(m_mysql) >= 100200;
    m_ajustaPorComando = mariadb && mysql_get_server_version(m_mysql) >= 100102;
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
    m_preparadas.descarta();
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
    if (m_transactionDepth > 0 && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        m_unidadeEscreveu = true;
        confereTransacaoAberta(sql);
    }
}

DbError Database::falha(const QString &sql, const QSqlQuery &query)
{
    DbError e = errorOf(sql, query.lastError());
    if (e.isConnectionLost())
        m_preparadas.descarta();
    return e;
}

DbError Database::falha(const QString &sql, st_mysql_stmt *direta)
{
    DbError e(sql, QString::fromUtf8(mysql_stmt_error(direta)), QString::number(mysql_stmt_errno(direta)));
    if (e.isConnectionLost())
        m_preparadas.descarta();
    return e;
}

// The front: which path runs a statement. A bound statement, or a read, runs by the client library
// (ExecucaoDireta.cpp); a setting, a transaction's start or end and a statement with a value only
// Qt's driver binds run through Qt (ExecucaoQt.cpp), as does a statement the server has no room to
// prepare, its values then written into its text (TextoComValores.cpp).
QSqlQuery Database::executa(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    antesDeExecutar(sql, values);
    if (vaiDireto(sql, values))
        if (std::optional<QSqlQuery> query = rodaDireta(sql, values, soParaFrente))
            return std::move(*query);
    return roda(sql, values, soParaFrente);
}

namespace {

ColunasDaLinha colunasDe(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    return ColunasDaLinha(record.count(), [&record](int i) { return record.fieldName(i); });
}

} // namespace

template <class Le> auto Database::comPreparada(const QString &sql, const QVariantList &values, bool escrita, Le &&le)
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
    } else if (escrita && !values.isEmpty() && m_preparadas.limite() > 0) {
        if (std::optional<Preparada> preparada = rodaGuardadaPeloQt(sql, values)) {
            auto valor = le(preparada->query);
            m_preparadas.guarda(sql, std::move(*preparada));
            return valor;
        }
    }
    QSqlQuery query = roda(sql, values, true);
    return lido(query);
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    return comPreparada(sql, values, false,
                        [](QSqlQuery &query) { return query.next() ? query.value(0) : QVariant(); });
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
        m_db.m_unidadeEscreveu = false;
    }
    ++m_db.m_transactionDepth;
}

Transaction::~Transaction()
{
    --m_db.m_transactionDepth;
    if (m_done) {
        if (m_db.m_transactionDepth == 0)
            m_db.limpaMarcasNaHora();
        return;
    }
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
            throw DbError(QStringLiteral("COMMIT"),
                          QStringLiteral("uma parte da operação foi desfeita; nada foi gravado"));
        if (m_db.m_unidadeEscreveu) {
            m_db.confirmaUnidade();
        } else {
            try {
                m_db.execute(QStringLiteral("COMMIT"));
            } catch (const DbError &e) {
                // A unit that only read: whatever became of it, nothing of the shop's changed.
                if (desfechoIncerto(e))
                    throw DesfechoIncerto(e, {});
                throw;
            }
        }
    }
    m_done = true;
}

QByteArray Database::confirmaUnidade()
{
    const QString commit = QStringLiteral("COMMIT");
    if (!m_semMarcas && m_mysql) {
        const QByteArray marca = novaMarca();
        // On a cluster node the mark goes in only while the unit is still open: one undone
        // silently before it (see confereTransacaoAberta) leaves no mark of its own behind.
        const bool soNaUnidade = m_noDeCluster && m_tellsOpenTransaction.value_or(false);
        const QString texto = textoMarcaEConfirmacao(marca, soNaUnidade);
        // The check that the unit is still open rides with the mark, when it can.
        if (m_observer)
            m_observer->aboutToRun(*this, texto, {});
        if (!soNaUnidade)
            confereTransacaoAberta(texto);
        qint64 marcadas = 0;
        try {
            marcadas = rodaMarcaEConfirmacao(texto);
        } catch (const DbError &e) {
            // Sent, but no answer came: the unit may be saved, and the user must not hear it was not.
            if (desfechoIncerto(e))
                throw DesfechoIncerto(e, marca);
            if (!semTabelaDeMarcas(e))
                throw;
            // The mark's insert failed alone and the COMMIT did not run: the unit goes on without.
            m_semMarcas = true;
        }
        if (!m_semMarcas) {
            if (marcadas == 0)
                throw DbError(texto, QStringLiteral("a transação foi desfeita pelo servidor antes de ser gravada"),
                              QStringLiteral("1213"));
            return marca;
        }
    }
    try {
        execute(commit);
    } catch (const DbError &e) {
        if (desfechoIncerto(e))
            throw DesfechoIncerto(e, {});
        throw;
    }
    return {};
}

qint64 Database::rodaMarcaEConfirmacao(const QString &texto)
{
    // On a cluster node the mark and the COMMIT go as two requests: a node that undoes the unit
    // for another node's write between two statements of one request can let its COMMIT run on
    // nothing, where a request of its own is told the deadlock.
    if (m_noDeCluster) {
        const qsizetype fim = texto.lastIndexOf(QLatin1Char(';'));
        const QByteArray marca = texto.left(fim).toUtf8();
        if (mysql_real_query(m_mysql, marca.constData(), marca.size()) != 0)
            throw falhaDaLigacao(texto);
        const qint64 marcadas = qint64(mysql_affected_rows(m_mysql));
        if (marcadas == 0)
            return 0;
        if (mysql_real_query(m_mysql, "COMMIT", 6) != 0)
            throw falhaDaLigacao(texto);
        return marcadas;
    }
    const QByteArray bytes = texto.toUtf8();
    if (mysql_real_query(m_mysql, bytes.constData(), bytes.size()) != 0)
        throw falhaDaLigacao(texto);
    // The insert's answer, then the COMMIT's; a request the server did not split (a link made
    // without several statements a request) fails at the first.
    const qint64 marcadas = qint64(mysql_affected_rows(m_mysql));
    const int seguinte = mysql_next_result(m_mysql);
    if (seguinte > 0)
        throw falhaDaLigacao(texto);
    if (seguinte < 0) // the COMMIT did not run: the unit is undone at the Transaction's end
        throw DbError(texto, QStringLiteral("o servidor não executou o COMMIT"));
    // Nothing follows the COMMIT; a link left with answers unread could not run the next statement.
    while (mysql_next_result(m_mysql) == 0) {
    }
    return marcadas;
}

DbError Database::falhaDaLigacao(const QString &sql)
{
    DbError e(sql, QString::fromUtf8(mysql_error(m_mysql)), QString::number(mysql_errno(m_mysql)));
    if (e.isConnectionLost())
        m_preparadas.descarta();
    return e;
}

void Database::limpaMarcasNaHora()
{
    const auto agora = std::chrono::steady_clock::now();
    if (m_semMarcas || agora < m_proximaLimpeza)
        return;
    m_proximaLimpeza = agora + intervaloDaLimpeza(0);
    try {
        m_proximaLimpeza = agora + intervaloDaLimpeza(limpaMarcas(*this));
    } catch (const DbError &) {
        // The unit before it is saved; marks left now are deleted at a later turn, here or at
        // another station. A link that broke meanwhile is found by the next statement.
    }
}

QDate hojeNoServidor(Database &db)
{
    return db.scalar(QStringLiteral("SELECT CURRENT_DATE()")).toDate();
}

void tomaVez(Database &db, const QString &nome)
{
    db.execute(
        QStringLiteral("INSERT INTO travas (nome, versao) VALUES (?, 1) ON DUPLICATE KEY UPDATE versao = versao + 1"),
        {nome.left(100)});
}
