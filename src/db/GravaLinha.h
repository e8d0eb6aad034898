#pragma once

#include <QStringList>
#include <QVariantList>
#include <optional>

class Database;

// What gravaLinha wrote: the row's key, and how many rows it wrote, 1, or 0 when no row holds
// the key any more (another workstation deleted it).
struct LinhaGravada {
    qint64 chave = 0;
    int linhas = 0;
};

// Writes the given columns of one row and no other: an UPDATE of the row whose key column
// holds the key, or an INSERT of a new row when there is no key. Table and column names come
// from the program, never from what was typed; the values are bound. A row that already holds
// the values counts as written.
LinhaGravada gravaLinha(Database &db, const QString &tabela, const QString &colunaChave, std::optional<qint64> chave,
                        const QStringList &colunas, const QVariantList &valores);

// Rows written per statement by insereLinhas: few statements for a long list, each of a size
// the server takes with ease.
constexpr qsizetype LinhasPorInsercao = 200;

// Appends rows to a table, LinhasPorInsercao to an INSERT, every value bound; `linhas` holds
// one value per column for each row, in the order of `colunas`. Table and column names come from
// the program. Returns the rows written.
int insereLinhas(Database &db, const QString &tabela, const QStringList &colunas, const QList<QVariantList> &linhas);
