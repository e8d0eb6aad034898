#pragma once

#include "Money.h"
#include "Preparadas.h"
#include "Row.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

// A failed statement: what was run and what the server answered.
class DbError : public std::runtime_error {
public:
    DbError(const QString &statement, const QString &serverMessage, const QString &code = QString());
    const QString &statement() const { return m_statement; }
    const QString &serverMessage() const { return m_serverMessage; }
    const QString &code() const { return m_code; }
    // The server went away or the link broke (client errors 2006, 2013 and friends).
    bool isConnectionLost() const;
    // The server rolled the transaction back to end a deadlock (1213).
    bool isDeadlock() const { return m_code == QLatin1String("1213"); }

private:
    QString m_statement;
    QString m_serverMessage;
    QString m_code;
};

// A COMMIT that went out and got no answer (the link broke, or a cluster node could not tell
// whether the cluster took it): the unit may be saved or not. It carries the mark the unit wrote
// with its work (see Desfecho.h), so that whoever catches it can look it up once connected again.
class DesfechoIncerto : public DbError {
public:
    DesfechoIncerto(const DbError &causa, QByteArray marca, std::chrono::milliseconds quando = desdeOInicio())
        : DbError(causa), m_marca(std::move(marca)), m_quando(quando)
    {
    }
    // Empty when the unit wrote no mark: it changed nothing, or the database has no table for marks.
    const QByteArray &marca() const { return m_marca; }
    // When the COMMIT's failure came back, on desdeOInicio's clock.
    std::chrono::milliseconds quando() const { return m_quando; }
    // Whether it is too late to look the unit up: its mark may have been deleted since (see
    // unidadeGravada).
    bool tardeDemais() const;

    // Time since the machine started, counting the time it slept and whatever the clock was set
    // to meanwhile: a look-up the next morning must know a night went by.
    static std::chrono::milliseconds desdeOInicio();

private:
    QByteArray m_marca;
    std::chrono::milliseconds m_quando;
};

// Where and how to connect.
struct DbSettings {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString database = QStringLiteral("vedria");
    QString user = QStringLiteral("root");
    QString password;
};

class Database;
struct st_mysql;
struct st_mysql_stmt;

// What a second connection needs to work as another one does: where it points and the session
// settings that were made on it.
struct DbSession {
    DbSettings settings;
    QList<std::pair<QString, QVariantList>> statements;
};

// Watches the statements of one connection: tests make a chosen statement fail through it, and
// the benchmark records what a code path runs. It sees the statement before it runs and may
// throw DbError instead of letting it run.
class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    virtual void aboutToRun(Database &db, const QString &sql, const QVariantList &values) = 0;
};

// The program's connection to the shop database. Every value reaches SQL bound:
// statements carry "?" placeholders and the values travel apart.
class Database {
public:
    explicit Database(const QString &connectionName = QStringLiteral("taliscar"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Connects (closing any earlier link) and prepares the session. Throws DbError.
    void open(const DbSettings &settings);
    void close();
    bool isOpen() const;
    const DbSettings &settings() const { return m_settings; }
    // Runs a session setting ("SET TIMESTAMP = ?", "SET SESSION wsrep_sync_wait = 1") and keeps
    // it, so that a connection opened with openLike() reads as this one does.
    void applySession(const QString &sql, const QVariantList &values = {});
    DbSession session() const { return {m_settings, m_session}; }
    // Connects like the connection `session` was taken from: the same server and database, and
    // its session settings made again. Throws DbError.
    void openLike(const DbSession &session);

    // Runs a statement with positional values; the query is positioned before its first row.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // The same, with an answer that can be walked back: the driver holds it whole, so a row read
    // once may be read again by its position.
    QSqlQuery execRelendo(const QString &sql, const QVariantList &values = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // The first row, if any.
    std::optional<Row> row(const QString &sql, const QVariantList &values = {});
    // Every row.
    QList<Row> rows(const QString &sql, const QVariantList &values = {});
    // Runs an INSERT and returns the key the server gave the row.
    qint64 insert(const QString &sql, const QVariantList &values = {});
    // Runs a statement and returns how many rows it changed.
    int execute(const QString &sql, const QVariantList &values = {});

    QSqlDatabase handle() const;
    const QString &connectionName() const { return m_name; }
    // The server's id of this connection (what KILL takes).
    qint64 connectionId();

    bool inTransaction() const { return m_transactionDepth > 0; }
    // Whether the server is a node of a cluster (read once at connect).
    bool noDeCluster() const { return m_noDeCluster; }
    // Whether the server takes session settings for one statement in its text (MariaDB's SET
    // STATEMENT ... FOR); read at connect.
    bool ajustaPorComando() const { return m_ajustaPorComando; }
    // Until the next connect, as on a server that takes settings only for the whole session
    // (tests run both ways).
    void semAjustePorComando() { m_ajustaPorComando = false; }

    // When this link next deletes old marks, at the end of a unit (see Desfecho.h). Tests bring
    // it forward.
    std::chrono::steady_clock::time_point proximaLimpeza() const { return m_proximaLimpeza; }
    void setProximaLimpeza(std::chrono::steady_clock::time_point quando) { m_proximaLimpeza = quando; }

    // At most one observer; nullptr removes it.
    void setObserver(StatementObserver *observer) { m_observer = observer; }

    // Loads the server's driver library into the process, so that the first connect made after it
    // does not wait for it. Safe on any thread; it leaves no connection behind.
    static void loadDriver();
    // Bound form of a money amount (the columns are DOUBLE).
    static QVariant value(Money amount) { return amount.toDouble(); }
    // A LIKE pattern that matches the text literally ("%", "_" and "\" escaped).
    static QString likeEscape(const QString &text);
    static QString likeContains(const QString &text) { return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%'); }
    static QString likePrefix(const QString &text) { return likeEscape(text) + QLatin1Char('%'); }

private:
    friend class Transaction;
    QSqlQuery executa(const QString &sql, const QVariantList &values, bool soParaFrente);
    // Runs a bound statement and hands its query (its rows, or what it changed) to `le`, which
    // reads what it needs; a failed reading is the statement's error. A write with a value only
    // Qt's driver binds runs on a kept Qt query.
    template <class Le> auto comPreparada(const QString &sql, const QVariantList &values, bool escrita, Le &&le);
    // Whether the statement runs by the client library itself: every value one it binds as Qt's
    // driver would, and a statement without values only when it reads (a setting or a transaction's
    // start or end goes as text through Qt, as it always went).
    bool vaiDireto(const QString &sql, const QVariantList &values) const;
    // Runs the statement by the client library on this link's copy of it, kept from an earlier
    // run or prepared now in the same round trip, and hands over its answer as a query that keeps
    // the copy until the caller lets go of it. Nothing when Qt's driver has to run it instead (no
    // room on the server for one more prepared statement, a column only Qt reads).
    std::optional<QSqlQuery> rodaDireta(const QString &sql, const QVariantList &values, bool soParaFrente);
    // The observer, and on a cluster node the check that the transaction is still open.
    void antesDeExecutar(const QString &sql, const QVariantList &values);
    // The error of a failed statement; a lost link takes its prepared statements with it.
    DbError falha(const QString &sql, const QSqlQuery &query);
    DbError falha(const QString &sql, st_mysql_stmt *direta);
    // The error the client library's link holds.
    DbError falhaDaLigacao(const QString &sql);
    // The kept statement for `sql`, taken out of the kept ones while it is in use (a caller that
    // runs the same text meanwhile gets one of its own), or a Qt query prepared now.
    Preparada tomaPreparada(const QString &sql);
    Preparada preparaNova(const QString &sql);
    // Qt's run of a statement, after the observer heard of it.
    QSqlQuery roda(const QString &sql, const QVariantList &values, bool soParaFrente);
    // A write with a value only Qt's driver binds, run on the query Qt keeps prepared for it: the
    // statement, run, to be read and then kept again. Nothing when it runs without being kept (no
    // room on the server, or the copy kept is the client library's).
    std::optional<Preparada> rodaGuardadaPeloQt(const QString &sql, const QVariantList &values);
    // Throws the deadlock error, naming `sql`, when the server no longer holds the transaction open.
    void confereTransacaoAberta(const QString &sql);
    // The COMMIT of a unit that wrote: with its mark (see Desfecho.h) in the same round trip, or
    // alone where the database keeps no marks. Returns the mark the unit committed, if any.
    QByteArray confirmaUnidade();
    // Runs `texto`, the mark's insert and the COMMIT, as one request; the insert's count of rows.
    qint64 rodaMarcaEConfirmacao(const QString &texto);
    // Deletes old marks (see Desfecho.h) when this link's turn has come, outside any unit; a
    // failure leaves them for a later turn.
    void limpaMarcasNaHora();
    QString m_name;
    DbSettings m_settings;
    QList<std::pair<QString, QVariantList>> m_session;
    int m_transactionDepth = 0;
    bool m_innerRolledBack = false;
    // Whether the open unit ran a statement that is not a read: it then writes its mark with its
    // COMMIT (see Desfecho.h).
    bool m_unidadeEscreveu = false;
    // The database has no table for marks (not yet brought up to date), or this link's account
    // may not write it: this link writes none.
    bool m_semMarcas = false;
    // When this link next deletes old marks (see Transaction's end).
    std::chrono::steady_clock::time_point m_proximaLimpeza;
    bool m_noDeCluster = false;
    bool m_ajustaPorComando = false;
    // Whether the server tells if a transaction is still open (MariaDB does; MySQL has no such
    // variable): asked the first time.
    std::optional<bool> m_tellsOpenTransaction;
    Preparadas m_preparadas;
    // The client library's link under Qt's, and whether its server prepares and runs a statement
    // in one round trip (MariaDB); read at connect.
    st_mysql *m_mysql = nullptr;
    bool m_umaIda = false;
    // Lives as long as the link: a query handed out gives its statement back only to the link it
    // was prepared on.
    std::shared_ptr<int> m_ligacao;
    StatementObserver *m_observer = nullptr;
};

// Statements that stand or fall together. Rolls back on destruction unless committed.
// A Transaction opened while another is open joins it: only the outermost one commits, and an
// inner one that ends uncommitted makes the outer commit fail.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Inside a transaction, takes the turn named `nome`: the units that take the same turn run one
// after the other, also on the different nodes of a cluster (where a locking read holds only the
// node it runs on). Run it inside retryOnDeadlock: on a cluster the second unit is refused at
// commit and runs again.
void tomaVez(Database &db, const QString &nome);

// Today on the database server's clock (a pinned clock pins it).
QDate hojeNoServidor(Database &db);

// Runs `work`, which opens its own Transaction, again when the server ended it to break a
// deadlock or a cluster refused its commit for a conflicting write on another node: two workstations that lock the same
// rows in turn then both finish, one after the other. Inside an outer transaction the deadlock has undone the outer
// work too, so it is not repeated there.
template <class F> auto retryOnDeadlock(Database &db, F &&work, int tries = 6) -> decltype(work())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError &e) {
            if (!e.isDeadlock() || attempt >= tries || db.inTransaction())
                throw;
            // A short wait of varying length, so the units that collided do not collide again.
            QThread::msleep(QRandomGenerator::global()->bounded(5, 40) * attempt);
        }
    }
}
