#include "Row.h"

#include <QSet>
#include <QSqlQuery>

ColunasDaLinha::ColunasDaLinha(const QSqlRecord &record)
{
    QSet<QString> vistos;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toLower();
        if (!vistos.contains(name)) { // the first of two equal names wins, as in the select list
            vistos.insert(name);
            m_colunas.append({name, i});
        }
    }
}

Row::Row(const ColunasDaLinha &colunas, const QSqlQuery &query)
{
    m_values.reserve(colunas.m_colunas.size());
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
