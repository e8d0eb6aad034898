#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <mysql.h>

// The direct path: statements run by the client library itself, each value bound as Qt's driver
// binds it (Database::rodaDireta, in ExecucaoDireta.cpp, runs them on the link's kept copies and
// hands their answers over through ResultadoDireto).

// The client library's link under Qt's connection; none when the driver is another.
MYSQL *ligacaoDe(const QSqlDatabase &db);

// Whether every value is of a kind bound here as Qt's driver binds it (a date with a time it
// binds in a way of its own: such a run goes through Qt).
bool ligaDireto(const QVariantList &values);

// Null as Qt's driver takes it: a null text, bytes, date or an invalid time too.
bool nuloComoQt(const QVariant &v);

// Binds the values (each of the kind Qt's driver gives it) and runs the statement. A handle not
// yet prepared is given the statement's `texto`: with `umaIda` (MariaDB) it is prepared and run
// in one round trip, otherwise prepared first.
bool executaDireta(MYSQL_STMT *stmt, const QVariantList &values, const QByteArray *texto, bool umaIda);

// Whether a statement without values is a read: its rows are what it runs for.
bool ehLeitura(const QString &sql);
