#include "Desfecho.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Names that go into statement text: the program's own tables and their columns.
bool nomeSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_]+$"));
    return simples.match(nome).hasMatch();
}

// Enough to tell a unit apart: the first few tables it inserted into.
constexpr qsizetype MaximoDeLinhas = 8;

} // namespace

void anotaLinhaInserida(QList<LinhaInserida> &linhas, const QString &sql, qint64 chave)
{
    // An INSERT … ON DUPLICATE KEY UPDATE may give the key of a row that was there before.
    static const QRegularExpression insercao(QStringLiteral("^\\s*INSERT\\s+INTO\\s+`?([A-Za-z0-9_]+)`?[\\s(]"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (chave <= 0 || linhas.size() >= MaximoDeLinhas ||
        sql.contains(QLatin1String("DUPLICATE KEY"), Qt::CaseInsensitive))
        return;
    const QRegularExpressionMatch m = insercao.match(sql);
    if (!m.hasMatch())
        return;
    const QString tabela = m.captured(1).toLower();
    if (std::none_of(linhas.cbegin(), linhas.cend(), [&](const LinhaInserida &l) { return l.tabela == tabela; }))
        linhas.append({tabela, chave});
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

std::optional<bool> unidadeGravada(Database &db, const QList<LinhaInserida> &linhas)
{
    if (linhas.isEmpty())
        return std::nullopt;
    try {
        // A unit the server still holds open (its COMMIT never arrived) keeps its rows locked until
        // the server lets the link go: the user is not kept waiting that long.
        const Ajuste trava(db, QStringLiteral("innodb_lock_wait_timeout"), 10);
        // A causal read: the node answers after applying what the cluster committed before.
        std::optional<Ajuste> causal;
        if (db.noDeCluster())
            causal.emplace(db, QStringLiteral("wsrep_sync_wait"), 1);
        std::optional<bool> gravada = false;
        for (const LinhaInserida &linha : linhas) {
            const QString coluna =
                db.scalar(QStringLiteral(
                              "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                              " AND TABLE_NAME = ? AND EXTRA LIKE '%auto_increment%'"),
                          {linha.tabela})
                    .toString();
            if (!nomeSimples(linha.tabela) || !nomeSimples(coluna)) {
                gravada.reset();
                continue;
            }
            // A locking read waits for the unit while the server still finishes it on the lost
            // link, and then sees whether it was committed or rolled back.
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = ? LOCK IN SHARE MODE")
                              .arg(linha.tabela, coluna),
                          {linha.chave})
                    .toLongLong() > 0) {
                gravada = true;
                break;
            }
        }
        return gravada;
    } catch (const DbError &) {
        // No answer now: the caller says the unit may have been saved.
        return std::nullopt;
    }
}
