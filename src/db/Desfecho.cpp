#include "Desfecho.h"

#include <QRandomGenerator>

namespace {

// A mark is kept a day (limpaMarcas): a look-up later than half of it might not find a saved
// unit's mark.
constexpr auto IdadeMaximaDaConsulta = std::chrono::hours(12);

} // namespace

QByteArray gravaMarca(Database &db)
{
    QByteArray marca(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(marca.data()), marca.size() / 4);
    try {
        // A random key: the stations and the cluster's nodes never write the same row.
        db.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});
    } catch (const DbError &e) {
        if (e.code() != QLatin1String("1146")) // anything but a missing table
            throw;
        return {};
    }
    return marca;
}

int limpaMarcas(Database &db)
{
    return db.execute(QStringLiteral("DELETE FROM gravacoes WHERE quando < NOW() - INTERVAL 1 DAY LIMIT 1000"));
}

bool desfechoIncerto(const DbError &erroDoCommit)
{
    return erroDoCommit.isConnectionLost() || erroDoCommit.code() == QLatin1String("1047") ||
           erroDoCommit.code() == QLatin1String("1180");
}

namespace {

// A session setting changed for the look-up and put back after it, also when it fails.
class Ajuste {
public:
    Ajuste(Database &db, const QString &variavel, const QVariant &valor) : m_db(db), m_variavel(variavel)
    {
        m_antes = db.scalar(QStringLiteral("SELECT @@SESSION.") + variavel);
        db.execute(QStringLiteral("SET SESSION %1 = ?").arg(variavel), {valor});
    }
    ~Ajuste()
    {
        try {
            m_db.execute(QStringLiteral("SET SESSION %1 = ?").arg(m_variavel), {m_antes});
        } catch (const DbError &) {
            // The link failed with the look-up; the next connect starts from the server's defaults.
        }
    }
    Ajuste(const Ajuste &) = delete;
    Ajuste &operator=(const Ajuste &) = delete;

private:
    Database &m_db;
    QString m_variavel;
    QVariant m_antes;
};

} // namespace

std::optional<bool> unidadeGravada(Database &db, const DesfechoIncerto &unidade)
{
    if (unidade.marca().isEmpty() || std::chrono::steady_clock::now() - unidade.quando() > IdadeMaximaDaConsulta)
        return std::nullopt;
    try {
        // A unit the server still holds open (its COMMIT never arrived) keeps its mark locked until
        // the server lets the link go: the user is not kept waiting that long.
        const Ajuste trava(db, QStringLiteral("innodb_lock_wait_timeout"), 10);
        // A causal read: the node answers after applying what the cluster committed before.
        std::optional<Ajuste> causal;
        if (db.noDeCluster())
            causal.emplace(db, QStringLiteral("wsrep_sync_wait"), 1);
        // A locking read waits for the unit while the server still finishes it on the lost link,
        // and then sees whether it was committed or rolled back.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM gravacoes WHERE marca = ? LOCK IN SHARE MODE"),
                         {unidade.marca()})
                   .toLongLong() > 0;
    } catch (const DbError &) {
        // No answer now: the caller says the unit may have been saved.
        return std::nullopt;
    }
}
