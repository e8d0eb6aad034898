#include "Desfecho.h"

#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

// A mark is kept a day (limpaMarcas): a look-up later than half of it might not find a saved
// unit's mark, and its claim would then say it was not saved.
constexpr auto IdadeMaximaDaConsulta = std::chrono::hours(12);

} // namespace

std::chrono::milliseconds DesfechoIncerto::desdeOInicio()
{
#ifdef Q_OS_WIN
    // Counts the time the machine slept, and no change of the clock.
    return std::chrono::milliseconds(GetTickCount64());
#elif defined(CLOCK_BOOTTIME)
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::milliseconds(t.tv_nsec / 1000000);
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
#endif
}

QByteArray novaMarca()
{
    QByteArray marca(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(marca.data()), marca.size() / 4);
    return marca;
}

QString textoMarcaEConfirmacao(const QByteArray &marca, bool soNaUnidade)
{
    // On one server the mark travels in the COMMIT's own request, so it costs no round trip (a
    // cluster node sends the two apart, see Database::rodaMarcaEConfirmacao). A request of two
    // statements takes no bound value: the mark, random bytes made here and never anything read
    // or typed, goes in its text as a hexadecimal literal.
    const QString hexa = QString::fromLatin1(marca.toHex());
    if (soNaUnidade)
        return QStringLiteral("INSERT INTO gravacoes (marca) SELECT X'%1' FROM DUAL WHERE @@in_transaction = 1; COMMIT")
            .arg(hexa);
    return QStringLiteral("INSERT INTO gravacoes (marca) VALUES (X'%1'); COMMIT").arg(hexa);
}

bool semTabelaDeMarcas(const DbError &erro)
{
    // 1146 a missing table; 1142 a table the account was given no right on.
    return erro.code() == QLatin1String("1146") || erro.code() == QLatin1String("1142");
}

namespace {

// A session setting changed for a while and put back after it, also when it fails.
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
            // The link failed meanwhile; the next connect starts from the server's defaults.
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

int limpaMarcas(Database &db)
{
    // The keys first, by a read that locks nothing; then each old mark by its key alone. A
    // delete over a range of times, or over a small table read whole, would wait behind another
    // station's new mark not yet committed for the whole lock wait.
    const QList<Row> velhas = db.rows(QStringLiteral("SELECT marca FROM gravacoes WHERE quando < NOW() - INTERVAL 1 DAY"
                                                     " ORDER BY quando LIMIT ?"),
                                      {LoteDeLimpeza});
    if (velhas.isEmpty())
        return 0;
    QVariantList marcas;
    marcas.reserve(velhas.size());
    for (const Row &r : velhas)
        marcas.append(r.value(QStringLiteral("marca")).toByteArray());
    const QString chaves =
        QStringLiteral("SELECT ? AS marca") + QStringLiteral(" UNION ALL SELECT ?").repeated(marcas.size() - 1);
    // An old mark is held only a moment (another station deleting it too, a claim meeting it).
    const Ajuste espera(db, QStringLiteral("innodb_lock_wait_timeout"), 1);
    return db.execute(
        QStringLiteral("DELETE g FROM (%1) AS k STRAIGHT_JOIN gravacoes g ON g.marca = k.marca").arg(chaves), marcas);
}

std::chrono::minutes intervaloDaLimpeza(int apagadas)
{
    return apagadas >= LoteDeLimpeza ? std::chrono::minutes(0) : std::chrono::hours(1);
}

bool desfechoIncerto(const DbError &erroDoCommit)
{
    return erroDoCommit.isConnectionLost() || erroDoCommit.code() == QLatin1String("1047") ||
           erroDoCommit.code() == QLatin1String("1180");
}

std::optional<bool> unidadeGravada(Database &db, const DesfechoIncerto &unidade)
{
    if (unidade.marca().isEmpty() || DesfechoIncerto::desdeOInicio() - unidade.quando() > IdadeMaximaDaConsulta)
        return std::nullopt;
    try {
        // A unit the server still holds open keeps its mark locked until it ends or the server lets
        // the link go: the user is not kept waiting that long.
        const Ajuste trava(db, QStringLiteral("innodb_lock_wait_timeout"), 10);
        // A causal insert: the node runs it after applying what the cluster committed before.
        std::optional<Ajuste> causal;
        if (db.noDeCluster())
            causal.emplace(db, QStringLiteral("wsrep_sync_wait"), 7);
        db.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {unidade.marca()});
        return false;
    } catch (const DbError &e) {
        if (e.code() == QLatin1String("1062")) // the unit's own mark
            return true;
        // A lock wait, a conflict on the cluster, no answer: the caller says it may have been saved.
        return std::nullopt;
    }
}
