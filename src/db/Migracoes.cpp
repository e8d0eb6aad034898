#include "Migracoes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

#include <cstdlib>

namespace {

constexpr unsigned long PausaNaEsperaMs = 300;
// Two readings of a server's start, taken at different moments, differ by rounding alone.
constexpr qint64 FolgaPartidaS = 5;

// The record is made by the first run on a database made before it; it is not in schema.sql, so
// that a new database gets it from the same step that fills it.
const QString CriaRegistro =
    QStringLiteral("CREATE TABLE IF NOT EXISTS migracoes ("
                   "arquivo VARCHAR(100) NOT NULL, "
                   "soma CHAR(64) NULL, "
                   "iniciada DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, "
                   "aplicada DATETIME NULL, "
                   "servidor VARCHAR(255) NULL, "
                   "partida BIGINT NULL, "
                   "conexao BIGINT NULL, "
                   "usuario VARCHAR(255) NULL, "
                   "PRIMARY KEY (arquivo)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");

// Who runs the step: the server (host and port), when that server started, the connection and
// the account. A migration taken by a run whose connection is gone from its server was left
// half-done: the run that finds it takes it over.
struct Executor {
    QString servidor;
    qint64 partida = 0;
    qint64 conexao = 0;
    QString usuario;
};

Executor quemExecuta(Database &db)
{
    Executor e;
    const Row r = *db.row(QStringLiteral("SELECT CONCAT(@@hostname, ':', @@port) servidor, CONNECTION_ID() conexao, "
                                         "CURRENT_USER() usuario, UNIX_TIMESTAMP() agora"));
    e.servidor = r.text(QStringLiteral("servidor"));
    e.conexao = r.integer(QStringLiteral("conexao"));
    e.usuario = r.text(QStringLiteral("usuario"));
    const auto uptime = db.row(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Uptime'"));
    e.partida = r.integer(QStringLiteral("agora")) - (uptime ? uptime->integer(QStringLiteral("Value")) : 0);
    return e;
}

bool registroExiste(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'migracoes'"))
               .toInt() > 0;
}

// Whether the run that took a migration is gone: only a run on this same server can tell.
bool abandonada(Database &db, const Row &tomada, const Executor &eu)
{
    if (tomada.text(QStringLiteral("servidor")) != eu.servidor)
        return false;
    if (std::llabs(tomada.integer(QStringLiteral("partida")) - eu.partida) > FolgaPartidaS)
        return true; // the server started again since
    const qint64 conexao = tomada.integer(QStringLiteral("conexao"));
    if (conexao == eu.conexao)
        return true; // an earlier run on this very connection, which ended
    // Without the PROCESS right an account sees only its own connections.
    if (tomada.text(QStringLiteral("usuario")) != eu.usuario)
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {conexao})
               .toInt() == 0;
}

void aplica(Database &db, const Migracao &m, const Executor &eu)
{
    try {
        for (const QString &comando : splitSqlScript(QString::fromUtf8(m.texto)))
            db.execute(comando);
    } catch (const DbError &e) {
        try {
            db.execute(QStringLiteral("DELETE FROM migracoes WHERE arquivo = ? AND aplicada IS NULL AND conexao = ? "
                                      "AND servidor = ?"),
                       {m.arquivo, eu.conexao, eu.servidor});
        } catch (const DbError &) {
            // A link that broke leaves the row to the next run, which finds its run gone.
        }
        throw MigracaoFalhou(m.arquivo, e);
    }
    retryOnDeadlock(db, [&] {
        db.execute(QStringLiteral("UPDATE migracoes SET aplicada = NOW() WHERE arquivo = ?"), {m.arquivo});
    });
}

} // namespace

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

Migracao migracao(const QString &arquivo, const QByteArray &texto)
{
    return {arquivo, texto, QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex())};
}

QList<Migracao> migracoesDaPasta(const QString &pasta)
{
    QList<Migracao> lista;
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arquivo(dir.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(("não foi possível ler " + arquivo.fileName()).toStdString());
        lista.append(migracao(nome, arquivo.readAll()));
    }
    return lista;
}

MigracaoFalhou::MigracaoFalhou(QString arquivo, const DbError &erro)
    : std::runtime_error(QStringLiteral("A migração %1 falhou: %2").arg(arquivo, erro.serverMessage()).toStdString()),
      m_arquivo(std::move(arquivo)), m_erro(erro)
{
}

ResultadoMigracoes aplicaMigracoes(Database &db, const QList<Migracao> &migracoes, const AvisoMigracoes &aviso)
{
    const auto diz = [&](const QString &texto) {
        if (aviso)
            aviso(texto);
    };
    ResultadoMigracoes resultado;
    // Asked first, so that a current database gets no schema statement at all (on a cluster a
    // CREATE TABLE runs on every node in turn, even when the table is there).
    if (!registroExiste(db))
        db.execute(CriaRegistro);

    // With nothing pending a start reads the record once and is done.
    QHash<QString, QString> registradas;
    for (const Row &r : db.rows(QStringLiteral("SELECT arquivo, soma FROM migracoes WHERE aplicada IS NOT NULL")))
        registradas.insert(r.text(QStringLiteral("arquivo")), r.text(QStringLiteral("soma")));

    std::optional<Executor> eu;
    for (const Migracao &m : migracoes) {
        if (registradas.contains(m.arquivo)) {
            const QString soma = registradas.value(m.arquivo);
            (soma.isEmpty() || soma == m.soma ? resultado.jaRegistradas : resultado.alteradas).append(m.arquivo);
            continue;
        }
        if (!eu)
            eu = quemExecuta(db);
        bool esperando = false;
        for (;;) {
            try {
                const auto tomada =
                    db.row(QStringLiteral("SELECT aplicada, servidor, partida, conexao, usuario, iniciada "
                                          "FROM migracoes WHERE arquivo = ?"),
                           {m.arquivo});
                if (tomada && !tomada->isNull(QStringLiteral("aplicada"))) {
                    resultado.jaRegistradas.append(m.arquivo);
                    break;
                }
                if (tomada && abandonada(db, *tomada, *eu)) {
                    diz(QStringLiteral("A migração %1 foi deixada pela metade por uma execução que terminou; ela é "
                                       "aplicada de novo.")
                            .arg(m.arquivo));
                    db.execute(QStringLiteral("DELETE FROM migracoes WHERE arquivo = ? AND aplicada IS NULL "
                                              "AND servidor <=> ? AND partida <=> ? AND conexao <=> ?"),
                               {m.arquivo, tomada->value(QStringLiteral("servidor")),
                                tomada->value(QStringLiteral("partida")), tomada->value(QStringLiteral("conexao"))});
                    continue;
                }
                if (tomada) {
                    if (!esperando)
                        diz(QStringLiteral("Aguardando a migração %1, que outra estação aplica desde %2 (servidor %3). "
                                           "Se nenhuma atualização estiver rodando, execute esta mesma atualização "
                                           "no servidor %3: ela retoma a migração.")
                                .arg(m.arquivo,
                                     tomada->value(QStringLiteral("iniciada"))
                                         .toDateTime()
                                         .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                     tomada->text(QStringLiteral("servidor"))));
                    esperando = true;
                    QThread::msleep(PausaNaEsperaMs);
                    continue;
                }
                // The row goes in before the migration runs: a second run, here or on another
                // node of a cluster, finds it under its key (or has its own insert refused) and waits.
                db.execute(QStringLiteral(
                               "INSERT INTO migracoes (arquivo, soma, iniciada, servidor, partida, conexao, usuario) "
                               "VALUES (?, ?, NOW(), ?, ?, ?, ?)"),
                           {m.arquivo, m.soma, eu->servidor, eu->partida, eu->conexao, eu->usuario});
            } catch (const DbError &e) {
                // 1062: another run took it first; a deadlock: a cluster node refused the same.
                if (e.code() == QLatin1String("1062") || e.isDeadlock())
                    continue;
                throw;
            }
            diz(QStringLiteral("Aplicando a migração %1...").arg(m.arquivo));
            aplica(db, m, *eu);
            resultado.aplicadas.append(m.arquivo);
            break;
        }
    }
    return resultado;
}
