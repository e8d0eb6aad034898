#pragma once

#include <QStringList>
#include <QVariantList>
#include <optional>

class Database;

// Writes the given columns of one row and no other: an UPDATE of the row whose key column
// holds the key, or an INSERT of a new row when there is no key. Table and column names come
// from the program, never from what was typed; the values are bound. Returns the row's key.
qint64 gravaLinha(Database &db, const QString &tabela, const QString &colunaChave, std::optional<qint64> chave,
                  const QStringList &colunas, const QVariantList &valores);
