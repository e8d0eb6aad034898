#pragma once

#include "Database.h"

#include <QList>
#include <QString>
#include <functional>

// Where the generated shop is and how often each side runs.
struct BenchSettings {
    DbSettings db;
    QString socket; // TALISCAR_DB_SOCKET; when set the server is reached through it
    int runs = 7;
    // Runs of the start-up and the till closing, whose verdict on a loaded machine needs more.
    int verdictRuns = 15;

    // From TALISCAR_DB_SOCKET, _HOST, _PORT, _USER and _PASSWORD, as scripts/gen-data reads them.
    static BenchSettings fromEnvironment();
};

// One measured scenario: medians in milliseconds of the program, of the mariadb client running
// the same statements (timed inside its session, see Bench::clientMs) and of the best statement
// for the same rows.
// A figure below 0 was not measured.
struct Result {
    double programMs = 0;
    double clientMs = -1;
    QString reference; // what the best column holds when it is not a statement
    double bestMs = -1;
    // Work of the code path that no statement does, added to the best statements' time.
    double bestExtraMs = 0;
    // The fastest run of each side: on a shared machine the least disturbed.
    double programMinMs = -1;
    double clientMinMs = -1;
    double bestMinMs = -1;
    // Start-up and the till closing: their verdict takes more runs (BenchSettings::verdictRuns).
    bool verdict = false;
    // Median of the code path's work that no statement does, already inside the client's and the
    // best statements' times; below 0 where there is none.
    double semComandoMs = -1;
};

class Bench;

struct Scenario {
    Scenario(QString n, std::function<Result(Bench &)> m) : name(std::move(n)), measure(std::move(m)) {}

    QString name;
    std::function<Result(Bench &)> measure;
    // The statements that give the program's rows with the best plan the server has, checked by
    // EXPLAIN; empty while nobody has written them.
    QStringList best;
};

// A scenario with its best statements written next to it.
Scenario withBest(Scenario scenario, QStringList best);

// Every scenario, in the order the table shows them.
const QList<Scenario> &scenarios();

// The connection the code paths run on, pinned to the generated shop's day.
class Bench {
public:
    explicit Bench(BenchSettings settings);

    const BenchSettings &settings() const { return m_settings; }
    Database &db() { return m_db; }

    // The best statements of the scenario about to be measured (empty: none).
    void setBest(QStringList best) { m_best = std::move(best); }

    // Times a code path on the bench's connection, the statements it ran through the mariadb
    // client and the best statements set, if any, after checking that they give the very rows the
    // code path's reading statements gave (throws when they do not). The three take turns run by
    // run, so that a loaded machine weighs on each alike. The server clock is pinned before every
    // run, on every side. `semComando` is the code path's work that no statement does (a
    // password's check): timed in each turn too, and added to that turn's client and best runs.
    Result compareWithClient(const std::function<void(Database &)> &path,
                             const std::function<void()> &semComando = {});

    // Times the best statements through the client, after checking that they give the very rows
    // the last code path's reading statements gave. Throws when they do not.
    double bestMs(const QStringList &best);

    // What the last code path ran, as literal statements.
    const QStringList &lastStatements() const { return m_lastStatements; }

    // What the client's timing reads with no statement between its two clock readings.
    double clientEmptyMs();

private:
    void pinClock();
    // The script the client runs: the program's session mode and clock, then the statements
    // between two readings of the server's own clock, and the time between them printed last.
    QString clientScript(const QStringList &statements) const;
    // Median time of the client running a script's statements and reading their rows, after one
    // run that is not counted. The client's start, connection and exit are outside the readings.
    double clientMs(const QString &script);
    // One such run.
    double clientOnceMs(const QString &script);
    // Throws unless the best statements give the very rows of the last code path's reading statements.
    void checkBest(const QStringList &best);
    // Every row the reading statements give, as sorted texts.
    QStringList rowsOf(const QStringList &statements);

    BenchSettings m_settings;
    Database m_db;
    QString m_sqlMode;
    QString m_optimizerSwitch;
    double m_clientEmptyMs = -1;
    QStringList m_lastStatements; // what the last code path ran, as literal statements
    QStringList m_best;
};

// The generated shop's "today" (local time, seconds since the epoch): its orders of the day,
// week and month count from it.
qint64 shopNow();

// Milliseconds a call takes.
double millisecondsOf(const std::function<void()> &call);
double median(QList<double> values);
double minimum(const QList<double> &values);
