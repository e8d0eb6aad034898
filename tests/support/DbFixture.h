#pragma once

#include "Database.h"
#include "Migracoes.h"

#include <QDateTime>
#include <QVariantMap>
#include <memory>

// A fresh database for one test binary, made from the schema and the migrations (recorded as
// scripts/run records them) on the throwaway server that scripts/test starts (TALISCAR_TEST_DB_* in the environment).
class DbFixture {
public:
    DbFixture();
    ~DbFixture();

    Database &db() { return *m_db; }
    // Settings that reach this binary's database, and the bare server.
    DbSettings settings() const { return m_settings; }
    static DbSettings serverSettings();
    // The same database through each node of a cluster (TALISCAR_TEST_DB_NODES, a list of ports);
    // on one server, that server once.
    QList<DbSettings> nodeSettings() const;

    // Empties every table that holds rows; their keys start again at 1. A table that was
    // already empty keeps its next key.
    void clear();
    // Inserts a row with the given columns; the others take their defaults. Returns the new key.
    qint64 insert(const QString &table, const QVariantMap &values);
    // Rows of a table, optionally filtered by a bound condition.
    int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});
    // Runs a file of statements separated by ";" at line ends.
    void runScript(const QString &path);
    // What a new installation starts with, on the schema and migrations, as scripts/run loads it:
    // @senha_admin set to the stored form of ADMIN's password, then src/db/seed.sql. On emptied
    // tables (clear()).
    void seed(const QString &senhaGuardada);
    // Pins CURRENT_DATE/CURRENT_TIME of this connection; an invalid value lets the clock run again.
    void pinClock(const QDateTime &when);

    static QString sourcePath(const QString &relative);

private:
    std::unique_ptr<Database> m_db;
    DbSettings m_settings;
};
