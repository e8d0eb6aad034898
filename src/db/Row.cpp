/*
 * Row copies each current row into a hash keyed by lower-cased column name, so lookups ignore
 * letter case and outlive the query. ColunasDaLinha builds that name list once per result, keeping
 * the first position of each name. The positions index the query or source the row is copied from,
 * so both must come from the same result.
 */
#include "Row.h"

#include <QSqlQuery>

ColunasDaLinha::ColunasDaLinha(const QSqlRecord &record)
{
    for (int i = 0; i < record.count(); ++i)
        acrescenta(record.fieldName(i), i);
}

void ColunasDaLinha::acrescenta(const QString &nome, int posicao)
{
    // Lower-cased here once, so Row's lookups, which lower-case the name asked for, find it
    // whatever case the select list used.
    const QString name = nome.toLower();
    // The first of two equal names wins, as in the select list.
    for (const auto &coluna : std::as_const(m_colunas))
        if (coluna.first == name)
            return;
    m_colunas.append({name, posicao});
}

Row::Row(const ColunasDaLinha &colunas, const QSqlQuery &query)
{
    m_values.reserve(colunas.m_colunas.size());
    // A name repeated in the result appears here once, so its hash key is never written twice.
    for (const auto &[name, i] : colunas.m_colunas)
        m_values.insert(name, query.value(i));
}

QString Row::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

bool Row::isNull(const QString &column) const
{
    return value(column).isNull();
}

void Row::mergeMissing(const Row &other)
{
    for (auto it = other.m_values.cbegin(); it != other.m_values.cend(); ++it)
        if (!m_values.contains(it.key()))
            m_values.insert(it.key(), it.value());
}
