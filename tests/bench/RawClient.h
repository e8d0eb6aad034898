#pragma once

#include "Database.h"

#include <QStringList>

struct BenchSettings;

// A value written into statement text the way the mariadb client reads it back.
QString literal(const QVariant &value);
// The statement with every "?" outside quotes replaced by its value as a literal.
QString literalSql(const QString &sql, const QVariantList &values);

// Keeps what a code path ran, as literal statements.
class StatementRecorder : public StatementObserver {
public:
    void aboutToRun(Database &db, const QString &sql, const QVariantList &values) override;
    const QStringList &statements() const { return m_statements; }

private:
    QStringList m_statements;
};

// Runs statements ("a; b; ...") in one mariadb client process, which reads and prints every row.
// Returns the last line it printed; the lines before it are dropped as they come. Throws
// std::runtime_error when the client fails.
QString runClient(const BenchSettings &settings, const QString &script);
