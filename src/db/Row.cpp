#include "Row.h"

Row::Row(const QSqlRecord &record)
{
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toLower();
        if (!m_values.contains(name)) // the first of two equal names wins, as in the select list
            m_values.insert(name, record.value(i));
    }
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
