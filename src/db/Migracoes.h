#pragma once

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <stdexcept>

// Splits a script into statements; "--" comment lines and blank lines are dropped. A statement
// ends with ";" at the end of a line.
QStringList splitSqlScript(const QString &script);

// One numbered script of src/db/migrations.
struct Migracao {
    QString arquivo; // the file's name, "007_estoque_unico.sql"
    QByteArray texto;
    QString soma; // SHA-256 of the text, in hex
};

Migracao migracao(const QString &arquivo, const QByteArray &texto);
// The scripts of a folder (a resource folder as well), in the order of their names.
QList<Migracao> migracoesDaPasta(const QString &pasta);

// Who runs a step (the migrations, a new shop's set-up): the server (host and port), when that
// server started, the connection and the account. A step left half-done by a run whose connection
// is gone from its server is taken over by the run that finds it.
struct Executor {
    QString servidor;
    qint64 partida = 0;
    qint64 conexao = 0;
    QString usuario;
    bool trava = false;   // it holds its run's lock (the server has user locks)
    bool veTodas = false; // it sees every account's connections (the PROCESS right)
};

// This connection's run; it takes the run's lock, where the server has user locks.
Executor quemExecuta(Database &db);

enum class Situacao { Viva, Terminou, Desconhecida };

// Whether the run recorded in `tomada` (columns servidor, partida, conexao, usuario) still runs.
// Only its own server can tell: through the run's lock, or through the process list where this
// account sees that run's connection.
Situacao situacao(Database &db, const Row &tomada, const Executor &eu);

// The run recorded in `tomada` (and its column iniciada), as the user can find it.
QString descreveExecucao(const Row &tomada);

// What a run did.
struct ResultadoMigracoes {
    QStringList aplicadas;     // by this run, in order
    QStringList jaRegistradas; // found recorded (by an earlier run or a run beside this one)
    QStringList alteradas;     // recorded, but the file changed since: not run again
};

// A migration failed: it was not recorded, and the ones after it did not run.
class MigracaoFalhou : public std::runtime_error {
public:
    MigracaoFalhou(QString arquivo, const DbError &erro);
    const QString &arquivo() const { return m_arquivo; }
    const DbError &erro() const { return m_erro; }

private:
    QString m_arquivo;
    DbError m_erro;
};

// A migration stayed taken by a run this one cannot see (another server, another account) past
// the wait's limit; the message names that run and the remedy. This run applied neither it nor
// the ones after it.
class MigracaoOcupada : public std::runtime_error {
public:
    MigracaoOcupada(QString arquivo, const QString &mensagem);
    const QString &arquivo() const { return m_arquivo; }

private:
    QString m_arquivo;
};

// What a run tells as it goes: a migration started or finished, a wait for another station, what
// the administrator has to do by hand once a migration is applied (the rights a new table needs).
using AvisoMigracoes = std::function<void(const QString &)>;

// Applies, in order, the migrations the database's record (table migracoes) does not hold, each
// recorded once it succeeded. A database made before the record gets the record, and every
// migration once more (each one is idempotent). Runs on several stations or cluster nodes at once
// apply each migration once: a migration's row is inserted, under its key, before it runs, so
// another run finds it taken and waits for it to be recorded. A run whose connection is gone from
// its server is taken over, whatever its account; one this run cannot see is waited for up to
// `limiteEspera`. Throws MigracaoFalhou (the failed one's row is taken away again),
// MigracaoOcupada or DbError.
ResultadoMigracoes aplicaMigracoes(Database &db, const QList<Migracao> &migracoes, const AvisoMigracoes &aviso = {},
                                   std::chrono::milliseconds limiteEspera = std::chrono::minutes(10));
