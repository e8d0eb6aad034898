#include "Desfecho.h"

#include <QRandomGenerator>

#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

// A mark is kept a day (limpaMarcas): a look-up later than half of it might not find a saved
// unit's mark, and its claim would then say it was not saved.
constexpr auto IdadeMaximaDaConsulta = std::chrono::hours(12);

// A claim waits this long at a time for a mark another link holds, so that whoever waits with it
// hears how long it has waited.
constexpr int EsperaPorReivindicacao = 2;
// After its lock wait the server ends a unit whose request meets a lock; this much more covers a
// loaded server's delay in ending it. A minute in all at most: the user is waiting.
constexpr auto MargemDaEspera = std::chrono::seconds(10);
constexpr auto EsperaMaxima = std::chrono::seconds(60);
// How many times in a row a claim is made while a cluster refuses it for a conflict.
constexpr int ReivindicacoesEmConflito = 5;

} // namespace

bool DesfechoIncerto::tardeDemais() const
{
    return desdeOInicio() - m_quando > IdadeMaximaDaConsulta;
}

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

using Ajustes = QList<std::pair<QString, int>>;

// Session settings for the statements run while it lives, and for nothing else: in each
// statement's own text where the server takes them so (no round trip more), otherwise set on the
// session first and put back at its end. The values are the program's own numbers: a setting
// given in a statement's text takes no bound value.
class SoNosComandos {
public:
    SoNosComandos(Database &db, const Ajustes &ajustes)
    {
        if (db.ajustaPorComando()) {
            QStringList partes;
            for (const auto &[variavel, valor] : ajustes)
                partes << QStringLiteral("%1 = %2").arg(variavel).arg(valor);
            m_prefixo = QStringLiteral("SET STATEMENT %1 FOR ").arg(partes.join(QStringLiteral(", ")));
        } else {
            for (const auto &[variavel, valor] : ajustes)
                m_ajustes.push_back(std::make_unique<Ajuste>(db, variavel, valor));
        }
    }
    QString texto(const QString &sql) const { return m_prefixo + sql; }

private:
    QString m_prefixo;
    std::vector<std::unique_ptr<Ajuste>> m_ajustes;
};

// How long after its COMMIT failed the server has surely ended a unit that still holds its mark.
std::chrono::seconds esperaPelaUnidade(Database &db)
{
    const auto espera =
        std::chrono::seconds(db.scalar(QStringLiteral("SELECT @@innodb_lock_wait_timeout")).toLongLong());
    return std::min(espera + MargemDaEspera, EsperaMaxima);
}

} // namespace

int limpaMarcas(Database &db)
{
    // The keys first, by a read that locks no row; then each old mark by its key alone. A
    // delete over a range of times, or over a small table read whole, would wait behind another
    // station's new mark not yet committed for the whole lock wait. An old mark is held only a
    // moment (another station deleting it too, a claim meeting it), and the table only by a
    // backup or a LOCK TABLES: the clean-up gives up after a second and leaves it for a later turn.
    const SoNosComandos umSegundo(
        db, {{QStringLiteral("innodb_lock_wait_timeout"), 1}, {QStringLiteral("lock_wait_timeout"), 1}});
    const QList<Row> velhas =
        db.rows(umSegundo.texto(QStringLiteral("SELECT marca FROM gravacoes WHERE quando < NOW() - INTERVAL 1 DAY"
                                               " ORDER BY quando LIMIT ?")),
                {LoteDeLimpeza});
    if (velhas.isEmpty())
        return 0;
    QVariantList marcas;
    marcas.reserve(velhas.size());
    for (const Row &r : velhas)
        marcas.append(r.value(QStringLiteral("marca")).toByteArray());
    const QString chaves =
        QStringLiteral("SELECT ? AS marca") + QStringLiteral(" UNION ALL SELECT ?").repeated(marcas.size() - 1);
    return db.execute(
        umSegundo.texto(
            QStringLiteral("DELETE g FROM (%1) AS k STRAIGHT_JOIN gravacoes g ON g.marca = k.marca").arg(chaves)),
        marcas);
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

std::optional<bool> unidadeGravada(Database &db, const DesfechoIncerto &unidade, const AvisoDeEspera &aviso)
{
    if (unidade.marca().isEmpty() || unidade.tardeDemais())
        return std::nullopt;
    // Its own short lock waits, for rows and for tables alike; on a cluster node, a causal insert:
    // the node runs it after applying what the cluster committed before.
    Ajustes ajustes{{QStringLiteral("innodb_lock_wait_timeout"), EsperaPorReivindicacao},
                    {QStringLiteral("lock_wait_timeout"), EsperaPorReivindicacao}};
    if (db.noDeCluster())
        ajustes.prepend({QStringLiteral("wsrep_sync_wait"), 7});
    const auto esperou = [&unidade] {
        return std::chrono::duration_cast<std::chrono::seconds>(DesfechoIncerto::desdeOInicio() - unidade.quando());
    };
    std::optional<std::chrono::seconds> limite;
    for (;;) {
        try {
            // A claim the cluster refused for a conflict went in nowhere: the unit's write, ordered
            // first, is being applied on the node, and the next claim meets its mark.
            retryOnDeadlock(
                db,
                [&] {
                    const SoNosComandos soNela(db, ajustes);
                    db.execute(soNela.texto(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)")),
                               {unidade.marca()});
                },
                ReivindicacoesEmConflito);
            return false;
        } catch (const DbError &e) {
            if (e.code() == QLatin1String("1062")) // the unit's own mark
                return true;
            // No answer (the claim may have gone in: it is not made again), a cluster that kept
            // refusing it, or anything else: the caller says the unit may have been saved.
            if (e.code() != QLatin1String("1205"))
                return std::nullopt;
        }
        // The mark is held: by the unit, which the server is still finishing, or the table by a
        // backup or a LOCK TABLES. Claimed again until the server must have ended the unit; a
        // claim made before then may run past it by its own waits (on a cluster node, also by
        // the node's wait to catch up with the cluster).
        try {
            if (!limite)
                limite = esperaPelaUnidade(db);
        } catch (const DbError &) {
            return std::nullopt;
        }
        if (esperou() >= *limite)
            return std::nullopt;
        if (aviso)
            aviso(esperou(), *limite);
    }
}
