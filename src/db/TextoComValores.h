#pragma once

#include <QString>
#include <QVariantList>
#include <mysql.h>

// The text fallback, for a server that has no room left for one more prepared statement: the
// statement's text with each value written into it as the server stores a bound one (a text
// quoted by the client library for the link `mysql`, a double with its exponent, a moment with its
// milliseconds). Throws DbError when the values and the placeholders do not match.
QString comValores(const QString &sql, const QVariantList &values, MYSQL *mysql);
