#include "Bench.h"

#include "RawClient.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>

qint64 shopNow()
{
    return QDateTime(QDate(2026, 11, 30), QTime(12, 0)).toSecsSinceEpoch();
}

namespace {

// Removes the observer however the recorded run ends.
class Recording {
public:
    Recording(Database &db, StatementObserver &observer) : m_db(db) { m_db.setObserver(&observer); }
    ~Recording() { m_db.setObserver(nullptr); }
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;

private:
    Database &m_db;
};

// A statement that hands rows back rather than changing them or the session.
bool reads(const QString &statement)
{
    const QString s = statement.trimmed();
    return s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) || s.startsWith(QLatin1Char('('));
}

// A value as the row check compares it: a sum of DOUBLEs taken in another order may differ in
// its last bits, so twelve figures count.
QString text(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("\\N");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    return value.toString();
}

} // namespace

Scenario withBest(Scenario scenario, QStringList best)
{
    scenario.best = std::move(best);
    return scenario;
}

BenchSettings BenchSettings::fromEnvironment()
{
    BenchSettings s;
    s.socket = qEnvironmentVariable("TALISCAR_DB_SOCKET");
    // The client library takes a socket for "localhost" from MYSQL_UNIX_PORT.
    s.db.host = s.socket.isEmpty() ? qEnvironmentVariable("TALISCAR_DB_HOST", QStringLiteral("127.0.0.1"))
                                   : QStringLiteral("localhost");
    s.db.port = qEnvironmentVariable("TALISCAR_DB_PORT", QStringLiteral("3316")).toInt();
    s.db.user = qEnvironmentVariable("TALISCAR_DB_USER", QStringLiteral("root"));
    s.db.password = qEnvironmentVariable("TALISCAR_DB_PASSWORD");
    s.db.database = QStringLiteral("taliscar_gen");
    return s;
}

Bench::Bench(BenchSettings settings) : m_settings(std::move(settings)), m_db(QStringLiteral("bench"))
{
    if (!m_settings.socket.isEmpty())
        qputenv("MYSQL_UNIX_PORT", m_settings.socket.toLocal8Bit());
    m_db.open(m_settings.db);
    // The client runs under the session mode and the optimizer's switches the program sets at
    // connect: a best statement is timed with the plans the program can have.
    m_sqlMode = m_db.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
    m_optimizerSwitch = m_db.scalar(QStringLiteral("SELECT @@SESSION.optimizer_switch")).toString();
    // A server started with --sysdate-is-now would give the client's timing the pinned clock.
    pinClock();
    if (m_db.scalar(QStringLiteral("SELECT SYSDATE(6) = NOW(6)")).toBool())
        throw std::runtime_error("the server's SYSDATE() keeps the pinned clock (--sysdate-is-now): the client "
                                 "cannot be timed");
}

void Bench::pinClock()
{
    // Kept in the session, so that a list read apart on a connection of its own reads the same day.
    m_db.applySession(QStringLiteral("SET TIMESTAMP = ?"), {shopNow()});
}

Result Bench::compareWithClient(const std::function<void(Database &)> &path, const std::function<void()> &semComando)
{
    const auto run = [&] {
        pinClock();
        path(m_db);
    };
    // A first run warms the server's caches for every side.
    run();
    StatementRecorder recorder;
    {
        Recording recording(m_db, recorder);
        run();
    }
    m_lastStatements = recorder.statements();
    const QString client = clientScript(m_lastStatements);
    QString best;
    if (!m_best.isEmpty()) {
        checkBest(m_best);
        best = clientScript(m_best);
        clientOnceMs(best);
    }
    clientOnceMs(client);
    QList<double> programRuns, clientRuns, bestRuns, semComandoRuns;
    for (int i = 0; i < m_settings.runs; ++i) {
        // Each side's run on a connection of its own: a server thread keeps the speed of the
        // processor it landed on for a while, and on a shared machine those differ. The program
        // keeps its connection from one use to the next: a new one first takes an untimed run.
        m_db.openLike(m_db.session());
        run();
        programRuns.append(millisecondsOf(run));
        double semComandoMs = 0;
        if (semComando) {
            semComandoMs = millisecondsOf(semComando);
            semComandoRuns.append(semComandoMs);
        }
        clientRuns.append(clientOnceMs(client) + semComandoMs);
        if (!best.isEmpty())
            bestRuns.append(clientOnceMs(best) + semComandoMs);
    }
    Result r;
    if (!semComandoRuns.isEmpty())
        r.semComandoMs = median(semComandoRuns);
    r.programMs = median(programRuns);
    r.programMinMs = minimum(programRuns);
    r.clientMs = median(clientRuns);
    r.clientMinMs = minimum(clientRuns);
    if (!best.isEmpty()) {
        r.bestMs = median(bestRuns);
        r.bestMinMs = minimum(bestRuns);
    }
    return r;
}

void Bench::checkBest(const QStringList &best)
{
    const QStringList theirs = rowsOf(m_lastStatements);
    const QStringList ours = rowsOf(best);
    if (theirs != ours)
        throw std::runtime_error(QStringLiteral("the best statement gives %1 rows, the program's statements %2%3")
                                     .arg(ours.size())
                                     .arg(theirs.size())
                                     .arg(ours.size() == theirs.size() ? QStringLiteral(", not the same") : QString())
                                     .toStdString());
}

double Bench::bestMs(const QStringList &best)
{
    checkBest(best);
    return clientMs(clientScript(best));
}

double Bench::clientEmptyMs()
{
    if (m_clientEmptyMs < 0)
        m_clientEmptyMs = clientMs(clientScript({}));
    return m_clientEmptyMs;
}

QString Bench::clientScript(const QStringList &statements) const
{
    // SYSDATE reads the server's clock as it runs, where NOW keeps the pinned day. The client
    // reads a statement's rows before it sends the next, so the last reading comes after them.
    return (QStringList{literalSql(QStringLiteral("SET SESSION sql_mode = ?"), {m_sqlMode}),
                        literalSql(QStringLiteral("SET SESSION optimizer_switch = ?"), {m_optimizerSwitch}),
                        literalSql(QStringLiteral("SET TIMESTAMP = ?"), {shopNow()}),
                        QStringLiteral("SET @bench_inicio = SYSDATE(6)")} +
            statements +
            QStringList{QStringLiteral("SELECT TIMESTAMPDIFF(MICROSECOND, @bench_inicio, SYSDATE(6))")})
        .join(QStringLiteral(";\n"));
}

double Bench::clientOnceMs(const QString &script)
{
    const QString reading = runClient(m_settings, script);
    bool ok = false;
    const qint64 microseconds = reading.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("the mariadb client ended with \"" + reading.toStdString() +
                                 "\", not the time its statements took");
    return microseconds / 1000.0;
}

double Bench::clientMs(const QString &script)
{
    clientOnceMs(script);
    QList<double> client;
    for (int i = 0; i < m_settings.runs; ++i)
        client.append(clientOnceMs(script));
    return median(client);
}

QStringList Bench::rowsOf(const QStringList &statements)
{
    pinClock();
    QStringList rows;
    for (const QString &statement : statements) {
        if (!reads(statement))
            continue;
        QSqlQuery q = m_db.exec(statement);
        // The record is built anew at each call: read its width once, not per value.
        const int columns = q.record().count();
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < columns; ++c)
                values << text(q.isNull(c) ? QVariant() : q.value(c));
            rows << values.join(QChar(0x1f));
        }
    }
    rows.sort();
    return rows;
}

double millisecondsOf(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed() / 1e6;
}

double minimum(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::min_element(values.cbegin(), values.cend());
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}
