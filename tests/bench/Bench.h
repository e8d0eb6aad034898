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

    // From TALISCAR_DB_SOCKET, _HOST, _PORT, _USER and _PASSWORD, as scripts/gen-data reads them.
    static BenchSettings fromEnvironment();
};

// One measured scenario: medians in milliseconds of the program and of its reference.
struct Result {
    double programMs = 0;
    double referenceMs = 0;
    QString reference; // what the program is compared with
};

class Bench;

struct Scenario {
    QString name;
    std::function<Result(Bench &)> measure;
};

// Every scenario, in the order the table shows them.
const QList<Scenario> &scenarios();

// The connection the code paths run on, pinned to the generated shop's day.
class Bench {
public:
    explicit Bench(BenchSettings settings);

    const BenchSettings &settings() const { return m_settings; }
    Database &db() { return m_db; }

    // Times a code path on the bench's connection, then the statements it ran through the
    // mariadb client. The server clock is pinned before every run, on both sides.
    Result compareWithClient(const std::function<void(Database &)> &path);

    // The client's own cost (process, connect) that every reference time of a code path includes.
    double clientBaseMs();

private:
    void pinClock();
    // Median time of the client running a script, after one run that is not counted.
    double clientMs(const QString &script);

    BenchSettings m_settings;
    Database m_db;
    QString m_sqlMode;
};

// Milliseconds a call takes.
double millisecondsOf(const std::function<void()> &call);
double median(QList<double> values);
