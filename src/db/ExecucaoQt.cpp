#include "Database.h"
#include "TextoComValores.h"

#include <QSqlDriver>
#include <QSqlError>

// The Qt path: a statement run by Qt's driver (one with a value only it binds, a setting or a
// transaction's start or end, a server with no room for one more prepared statement), and the
// write with a value only it binds, run on a query it keeps prepared.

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
        if (!query.exec(comValores(sql, values, m_mysql)))
            throw falha(sql, query);
        return query;
    }
    if (!query.prepare(sql)) {
        DbError e = falha(sql, query);
        if (e.code() != QLatin1String("1461"))
            throw e;
        // The server's prepared statements are all taken by other connections: the statement goes
        // as text, each value written into it by the driver's own quoting for this link.
        if (!query.exec(comValores(sql, values, m_mysql)))
            throw falha(sql, query);
        return query;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw falha(sql, query);
    return query;
}

Preparada Database::tomaPreparada(const QString &sql)
{
    if (std::optional<Preparada> guardada = m_preparadas.toma(sql))
        return std::move(*guardada);
    for (int vez = 1;; ++vez) {
        try {
            return preparaNova(sql);
        } catch (const DbError &e) {
            // 1461: the server's prepared statements, every connection's together, are at its
            // limit: this connection lets go of its own and tries once more.
            if (vez > 1 || e.code() != QLatin1String("1461") || m_preparadas.vazia())
                throw;
            m_preparadas.descarta();
        }
    }
}

Preparada Database::preparaNova(const QString &sql)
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

std::optional<Preparada> Database::rodaGuardadaPeloQt(const QString &sql, const QVariantList &values)
{
    for (int vez = 1;; ++vez) {
        const bool guardada = m_preparadas.contem(sql);
        std::optional<Preparada> tomada;
        try {
            tomada.emplace(tomaPreparada(sql));
        } catch (const DbError &e) {
            if (e.code() != QLatin1String("1461"))
                throw;
            // No room on the server, and nothing of this connection's own left to let go: the
            // statement runs without being kept.
            return std::nullopt;
        }
        if (tomada->direta) {
            // Kept for the client library, asked here with a value only Qt's driver binds.
            m_preparadas.guarda(sql, std::move(*tomada));
            return std::nullopt;
        }
        QSqlQuery &query = tomada->query;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (query.exec())
            return tomada;
        DbError e = falha(sql, query);
        // A kept statement that no longer fits its table is let go, and the statement run once
        // more on one prepared now.
        if (guardada && vez == 1 && e.code() == QLatin1String("2057"))
            continue;
        // A failed run: the statement is let go with the error (see rodaDireta).
        throw e;
    }
}
