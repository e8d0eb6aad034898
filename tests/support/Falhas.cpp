#include "Falhas.h"

#include "TravaEsquema.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <exception>
#include <latch>
#include <thread>

InjetorFalhas::InjetorFalhas(Database &db) : m_db(db)
{
    m_db.setObserver(this);
}

InjetorFalhas::~InjetorFalhas()
{
    m_db.setObserver(nullptr);
}

void InjetorFalhas::falhaNo(int n, Modo modo)
{
    desarma();
    m_alvo = n;
    m_modo = modo;
}

void InjetorFalhas::falhaAoGravar(const QString &tabela, Modo modo)
{
    desarma();
    m_tabela = tabela;
    m_modo = modo;
}

void InjetorFalhas::falhaAoConfirmar(Modo modo)
{
    desarma();
    m_commit = true;
    m_modo = modo;
}

void InjetorFalhas::desarma()
{
    m_alvo = 0;
    m_tabela.clear();
    m_commit = false;
    m_disparou = false;
    m_vistos.clear();
}

void InjetorFalhas::aboutToRun(Database &db, const QString &sql, const QVariantList &values)
{
    if (m_disparou)
        return;
    m_vistos.append(sql);
    bool agora = m_alvo > 0 && m_vistos.size() == m_alvo;
    if (!m_tabela.isEmpty()) {
        const QRegularExpression grava(
            QStringLiteral("^\\s*(INSERT\\s+(IGNORE\\s+)?INTO|REPLACE\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+`?%1`?\\b")
                .arg(QRegularExpression::escape(m_tabela)),
            QRegularExpression::CaseInsensitiveOption);
        agora = grava.match(sql).hasMatch();
    }
    if (m_commit)
        agora = ehConfirmacao(sql);
    if (agora) {
        m_disparou = true;
        dispara(db, sql, values);
    }
}

void InjetorFalhas::dispara(Database &db, const QString &sql, const QVariantList &values)
{
    if (m_modo == Modo::Erro)
        throw DbError(sql, QStringLiteral("falha provocada pelo teste"), QStringLiteral("1644"));
    // The statement itself then runs on a link the server has closed; with its answer lost, it
    // ran once before (unwatched) and was done.
    qint64 id = 0;
    {
        db.setObserver(nullptr);
        const struct Religa {
            Database &db;
            InjetorFalhas *injetor;
            ~Religa() { db.setObserver(injetor); }
        } religa{db, this};
        // A request of several statements (a unit's mark and its COMMIT) runs them in turn.
        if (m_modo == Modo::RespostaPerdida) {
            const QStringList partes = sql.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (const QString &parte : partes)
                db.execute(parte.trimmed(), partes.size() == 1 ? values : QVariantList{});
        }
        id = db.connectionId();
    }
    Database admin(QStringLiteral("injetor-admin"));
    admin.open(db.settings());
    admin.execute(QStringLiteral("KILL CONNECTION ?"), {id});
    // The server ends the killed link's work (its rollback, its locks) on its own time; the run
    // after this one must not meet those locks, so wait until the link is gone.
    QElapsedTimer espera;
    espera.start();
    while (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id})
               .toLongLong() > 0) {
        if (espera.elapsed() > 60000)
            throw std::runtime_error("a conexão derrubada pelo teste não terminou em 60 s");
        QThread::msleep(5);
    }
}

bool ehConfirmacao(const QString &sql)
{
    static const QRegularExpression confirma(QStringLiteral("(^|;)\\s*COMMIT\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return confirma.match(sql).hasMatch();
}

namespace {

QString tabelaCopia(const QString &tabela)
{
    return QStringLiteral("`antes_%1`").arg(tabela);
}

// Puts back the rows a table held before a run.
void repoe(Database &db, const QString &tabela)
{
    db.execute(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    db.execute(QStringLiteral("DELETE FROM `%1`").arg(tabela));
    db.execute(QStringLiteral("INSERT INTO `%1` SELECT * FROM %2").arg(tabela, tabelaCopia(tabela)));
    db.execute(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
}

} // namespace

QString impressaoDigital(Database &db, const QStringList &tabelas)
{
    QStringList partes;
    for (const QString &tabela : tabelas) {
        const auto linha = db.row(QStringLiteral("CHECKSUM TABLE `%1` EXTENDED").arg(tabela));
        partes.append(tabela + QLatin1Char('=') +
                      (linha ? linha->value(QStringLiteral("Checksum")).toString() : QString()));
    }
    return partes.join(QLatin1Char(' '));
}

ResultadoFalhas falhaEmCadaComando(Database &db, const QStringList &tabelas, const std::function<void()> &operacao)
{
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]+$"));
    for (const QString &tabela : tabelas) {
        if (!nomeSimples.match(tabela).hasMatch())
            throw std::invalid_argument("nome de tabela inesperado");
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabelaCopia(tabela)));
        db.execute(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM `%2`").arg(tabelaCopia(tabela), tabela));
    }
    const QString antes = impressaoDigital(db, tabelas);
    ResultadoFalhas resultado;
    for (int n = 1;; ++n) {
        bool terminou = false;
        // On the shared cluster no schema change of another test meets the run (see TravaEsquema):
        // a lock timeout there would end the operation early, as if it had no statement n.
        const TravaEsquema corrida(TravaEsquema::Modo::Corrida);
        for (const auto modo : {InjetorFalhas::Modo::Erro, InjetorFalhas::Modo::QuedaConexao}) {
            QString comando;
            {
                InjetorFalhas injetor(db);
                injetor.falhaNo(n, modo);
                QString erroDoBanco;
                try {
                    operacao();
                } catch (const DbError &e) {
                    erroDoBanco = QString::fromUtf8(e.what());
                } catch (...) {
                    // The failure may escape in any form or be told by the operation itself;
                    // only the tables' contents count.
                }
                if (!injetor.disparou()) {
                    // A database error nobody provoked ends the runs early: say which, so a test
                    // that then misses the operation's work shows why.
                    if (!erroDoBanco.isEmpty())
                        qWarning("falhaEmCadaComando: a execução %d terminou sem falha provocada: %s", n,
                                 qPrintable(erroDoBanco));
                    terminou = true;
                    resultado.comandos = n - 1;
                    break;
                }
                comando = injetor.vistos().value(n - 1);
            }
            if (modo == InjetorFalhas::Modo::QuedaConexao)
                db.open(db.settings());
            if (impressaoDigital(db, tabelas) != antes) {
                resultado.defeitos.append(
                    QStringLiteral("%1 no comando %2 (%3)")
                        .arg(modo == InjetorFalhas::Modo::Erro ? QStringLiteral("erro") : QStringLiteral("queda"))
                        .arg(n)
                        .arg(comando.simplified().left(120)));
                for (const QString &tabela : tabelas)
                    repoe(db, tabela);
            }
        }
        if (terminou)
            break;
    }
    for (const QString &tabela : tabelas) {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabelaCopia(tabela)));
    }
    return resultado;
}

namespace {

// Waits until the connection's node has applied every write the cluster committed before (a
// causal read), and leaves the connection as it was.
void alcancaCluster(Database &db)
{
    db.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    // A read of a table: a statement that reads none may run without waiting.
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM travas"));
    db.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
}

} // namespace

QStringList emParalelo(const DbSettings &settings, int clientes,
                       const std::function<void(Database &db, int cliente)> &operacao, TravaEsquema::Modo trava)
{
    // No schema change of another test meets the race on the shared cluster.
    const TravaEsquema corrida(trava);
    QStringList erros(clientes);
    std::latch largada(clientes);
    std::vector<std::thread> linhas;
    const QStringList nos = qEnvironmentVariable("TALISCAR_TEST_DB_NODES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int c = 0; c < clientes; ++c) {
        linhas.emplace_back([&, c] {
            Database db(QStringLiteral("paralelo-%1").arg(c));
            bool aberta = false;
            try {
                DbSettings no = settings;
                if (!nos.isEmpty())
                    no.port = nos.at(c % nos.size()).trimmed().toInt();
                db.open(no);
                // A client starts from everything committed before, whichever node it uses.
                if (!nos.isEmpty())
                    alcancaCluster(db);
                aberta = true;
            } catch (const std::exception &e) {
                erros[c] = QString::fromUtf8(e.what());
            }
            // Every client waits for the others, also one that could not connect.
            largada.arrive_and_wait();
            if (!aberta)
                return;
            try {
                operacao(db, c);
            } catch (const std::exception &e) {
                erros[c] = QString::fromUtf8(e.what());
            } catch (...) {
                erros[c] = QStringLiteral("exceção que não é std::exception");
            }
        });
    }
    for (auto &linha : linhas)
        linha.join();
    // The caller checks the tables through one node, which may not yet have applied what the
    // clients committed through the others.
    for (const QString &porta : nos) {
        DbSettings no = settings;
        no.port = porta.trimmed().toInt();
        Database db(QStringLiteral("paralelo-espera"));
        db.open(no);
        alcancaCluster(db);
    }
    return erros;
}
