#include "Migracoes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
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

// Migrations rewritten after shops had recorded them, without changing what they leave behind:
// the sums of their earlier texts stand for the current one, so those shops get no notice.
const QHash<QString, QStringList> SomasAnteriores = {
    // its sum and its delete now stand or fall together
    {QStringLiteral("007_estoque_unico.sql"),
     {QStringLiteral("ca67186b19156673dee51c7e759ef85855786bc5a262a5d7127c1dc3c136b7c0")}},
};

// A run holds, while its connection lives, a user lock named after that connection: any account
// on the same server can ask whether it is still held.
QString nomeTrava(qint64 conexao)
{
    return QStringLiteral("taliscar_migracoes_%1").arg(conexao);
}

// 'user'@'host', as the server names an account among its grants.
QString contaComoConcedida(const QString &usuario)
{
    const qsizetype arroba = usuario.lastIndexOf(QLatin1Char('@'));
    return QStringLiteral("'%1'@'%2'").arg(usuario.left(arroba), usuario.mid(arroba + 1));
}

} // namespace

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
    try {
        e.trava = db.scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {nomeTrava(e.conexao)}).toInt() == 1;
    } catch (const DbError &erro) {
        // Some cluster servers refuse user locks; the process list is then all there is to ask.
        if (erro.isConnectionLost())
            throw;
    }
    e.veTodas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES "
                                         "WHERE PRIVILEGE_TYPE = 'PROCESS' AND GRANTEE = ?"),
                          {contaComoConcedida(e.usuario)})
                    .toInt() > 0;
    return e;
}

namespace {

bool registroExiste(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'migracoes'"))
               .toInt() > 0;
}

} // namespace

Situacao situacao(Database &db, const Row &tomada, const Executor &eu)
{
    if (tomada.text(QStringLiteral("servidor")) != eu.servidor)
        return Situacao::Desconhecida;
    if (std::llabs(tomada.integer(QStringLiteral("partida")) - eu.partida) > FolgaPartidaS)
        return Situacao::Terminou; // the server started again since
    const qint64 conexao = tomada.integer(QStringLiteral("conexao"));
    if (conexao == eu.conexao)
        return Situacao::Terminou; // an earlier run on this very connection, which ended
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {conexao})
            .toInt() > 0)
        return Situacao::Viva;
    if (eu.trava)
        return db.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {nomeTrava(conexao)}).toLongLong() == conexao
                   ? Situacao::Viva
                   : Situacao::Terminou;
    // Without the PROCESS right an account sees only its own connections.
    return eu.veTodas || tomada.text(QStringLiteral("usuario")) == eu.usuario ? Situacao::Terminou
                                                                              : Situacao::Desconhecida;
}

QString descreveExecucao(const Row &tomada)
{
    return QStringLiteral("iniciada em %1 pela conexão %2 da conta %3 no servidor %4")
        .arg(tomada.value(QStringLiteral("iniciada")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             tomada.text(QStringLiteral("conexao")), tomada.text(QStringLiteral("usuario")),
             tomada.text(QStringLiteral("servidor")));
}

namespace {

QString remedio(const QString &arquivo, const Row &tomada)
{
    return QStringLiteral("Se nenhuma atualização estiver rodando, execute esta atualização no servidor %1 com a "
                          "conta %2, ou com uma conta que tenha o privilégio PROCESS: ela retoma a migração. Ou "
                          "libere a migração no banco de dados com: DELETE FROM migracoes WHERE arquivo = '%3' AND "
                          "aplicada IS NULL;")
        .arg(tomada.text(QStringLiteral("servidor")), tomada.text(QStringLiteral("usuario")), arquivo);
}

// What the administrator has to do by hand once a migration is applied.
void avisaDepoisDe(const Database &db, const QString &arquivo, const AvisoMigracoes &aviso)
{
    // Every workstation writes and looks up the marks with its own account: a grant on the whole
    // database covers a new table, grants made table by table do not.
    if (arquivo == QLatin1String("031_gravacoes.sql"))
        aviso(QStringLiteral("Aviso: a tabela gravacoes, desta atualização, precisa dos mesmos direitos que as contas "
                             "do programa têm nas outras tabelas. Onde os direitos são concedidos tabela por tabela "
                             "(e não no banco inteiro), conceda a cada conta SELECT, INSERT e DELETE nela, por "
                             "exemplo: GRANT SELECT, INSERT, DELETE ON `%1`.`gravacoes` TO <conta>; Sem esses "
                             "direitos o programa grava sem a marca de cada operação e, quando a ligação com o banco "
                             "cai durante a gravação, não consegue dizer se a operação foi gravada.")
                  .arg(QString(db.settings().database).replace(QLatin1Char('`'), QStringLiteral("``"))));
}

void aplica(Database &db, const Migracao &m, const Executor &eu)
{
    try {
        for (const QString &comando : splitSqlScript(QString::fromUtf8(m.texto)))
            db.execute(comando);
    } catch (const DbError &e) {
        try {
            // A migration's own transaction, left open by the failure, must not take the record's
            // change with it.
            db.execute(QStringLiteral("ROLLBACK"));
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

MigracaoOcupada::MigracaoOcupada(QString arquivo, const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_arquivo(std::move(arquivo))
{
}

ResultadoMigracoes aplicaMigracoes(Database &db, const QList<Migracao> &migracoes, const AvisoMigracoes &aviso,
                                   std::chrono::milliseconds limiteEspera)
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
            const bool mesma = soma.isEmpty() || soma == m.soma || SomasAnteriores.value(m.arquivo).contains(soma);
            (mesma ? resultado.jaRegistradas : resultado.alteradas).append(m.arquivo);
            continue;
        }
        if (!eu)
            eu = quemExecuta(db);
        std::optional<Situacao> avisada;
        QElapsedTimer semResposta; // how long this run has waited for a run it cannot see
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
                const Situacao s = tomada ? situacao(db, *tomada, *eu) : Situacao::Terminou;
                if (tomada && s == Situacao::Terminou) {
                    // That run may have recorded the migration, and ended, since it was read: then
                    // nothing is taken away, and the next reading finds it recorded.
                    if (db.execute(QStringLiteral("DELETE FROM migracoes WHERE arquivo = ? AND aplicada IS NULL "
                                                  "AND servidor <=> ? AND partida <=> ? AND conexao <=> ?"),
                                   {m.arquivo, tomada->value(QStringLiteral("servidor")),
                                    tomada->value(QStringLiteral("partida")),
                                    tomada->value(QStringLiteral("conexao"))}) > 0)
                        diz(QStringLiteral("A migração %1 foi deixada pela metade por uma execução que terminou (%2); "
                                           "ela é aplicada de novo.")
                                .arg(m.arquivo, descreveExecucao(*tomada)));
                    continue;
                }
                if (tomada) {
                    if (s == Situacao::Desconhecida) {
                        if (avisada != s) {
                            semResposta.start();
                            diz(QStringLiteral("Aguardando a migração %1, tomada por outra execução (%2), que não se "
                                               "pode ver daqui se ainda roda. %3")
                                    .arg(m.arquivo, descreveExecucao(*tomada), remedio(m.arquivo, *tomada)));
                        } else if (semResposta.hasExpired(limiteEspera.count())) {
                            throw MigracaoOcupada(
                                m.arquivo,
                                QStringLiteral("A migração %1 continua tomada por outra execução (%2) depois de %3 "
                                               "minuto(s) de espera. Esta execução desistiu sem aplicá-la nem as "
                                               "seguintes, e nada mais foi alterado. %4")
                                    .arg(m.arquivo, descreveExecucao(*tomada),
                                         QLocale(QLocale::Portuguese, QLocale::Brazil)
                                             .toString(limiteEspera.count() / 60000.0, 'f', 1),
                                         remedio(m.arquivo, *tomada)));
                        }
                    } else if (avisada != s) {
                        diz(QStringLiteral("Aguardando a migração %1, que outra execução aplica (%2).")
                                .arg(m.arquivo, descreveExecucao(*tomada)));
                    }
                    avisada = s;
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
            if (aviso)
                avisaDepoisDe(db, m.arquivo, aviso);
            break;
        }
    }
    return resultado;
}
