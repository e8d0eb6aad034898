#pragma once

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class QSqlQuery;

// The columns of a result as its rows are made: each name lower-cased once, the first of two
// equal names kept, as the select list has them.
class ColunasDaLinha {
public:
    explicit ColunasDaLinha(const QSqlRecord &record);
    // `n` columns, the name of the i-th given by nome(i).
    template <class Nome> ColunasDaLinha(int n, Nome &&nome)
    {
        for (int i = 0; i < n; ++i)
            acrescenta(nome(i), i);
    }

private:
    void acrescenta(const QString &nome, int posicao);

    friend class Row;
    QList<std::pair<QString, int>> m_colunas; // name, position in the result
};

// One row read from the database, kept after its query is gone. Column names are looked up
// without regard to letter case, as the server does.
class Row {
public:
    Row() = default;
    // The query's current row.
    Row(const ColunasDaLinha &colunas, const QSqlQuery &query);
    // The current row of another source of rows (one with value(i)).
    template <class Fonte> Row(const ColunasDaLinha &colunas, const Fonte &fonte)
    {
        m_values.reserve(colunas.m_colunas.size());
        for (const auto &[name, i] : colunas.m_colunas)
            m_values.insert(name, fonte.value(i));
    }

    bool has(const QString &column) const { return m_values.contains(column.toLower()); }
    // The column's value; an invalid QVariant when the row has no such column.
    QVariant value(const QString &column) const { return m_values.value(column.toLower()); }
    // NULL and a missing column both give an empty text.
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const { return value(column).toLongLong(); }
    double number(const QString &column) const { return value(column).toDouble(); }
    bool isNull(const QString &column) const;

    // Adds the columns of another row that this one does not have yet.
    void mergeMissing(const Row &other);
    void set(const QString &column, const QVariant &value) { m_values.insert(column.toLower(), value); }
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QHash<QString, QVariant> m_values;
};
