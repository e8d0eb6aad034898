#include "DbFixture.h"
#include "Desfecho.h"
#include "Espera.h"
#include "Falhas.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

// Makes the unit's COMMIT meet a conflicting write committed meanwhile through another node,
// the first `vezes` times it is about to commit.
class Conflito : public StatementObserver {
public:
    Conflito(Database &outro, int vezes) : m_outro(outro), m_vezes(vezes) {}
    void aboutToRun(Database &, const QString &sql, const QVariantList &) override
    {
        if (!ehConfirmacao(sql) || m_vezes == 0)
            return;
        --m_vezes;
        ++m_feitos;
        m_outro.execute(QStringLiteral("UPDATE conta SET saldo = saldo + 1000 WHERE id = 1"));
    }
    int feitos() const { return m_feitos; }

private:
    Database &m_outro;
    int m_vezes;
    int m_feitos = 0;
};

// Opens a link to one node whose reads and updates wait until the node applied every write
// committed before them on the others: a busy node may lag, and a write on a row it does not
// hold yet would change nothing.
void abreCausal(Database &db, const DbSettings &no)
{
    db.open(no);
    db.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 3"));
}

// While it lives, every thread of the process `pid` runs on one processor only, shared with
// three busy loops of the test; at its end every thread of the process, those made meanwhile
// too, gets back the processors the process had.
class ProcessadorDisputado {
public:
    explicit ProcessadorDisputado(pid_t pid) : m_pid(pid)
    {
        CPU_ZERO(&m_antes);
        if (sched_getaffinity(pid, sizeof m_antes, &m_antes) != 0)
            return;
        m_lido = true;
        int cpu = 0;
        while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &m_antes))
            ++cpu;
        cpu_set_t um;
        CPU_ZERO(&um);
        CPU_SET(cpu, &um);
        m_preso = poeEmTodas(um);
        for (int i = 0; i < 3; ++i)
            m_lacos.emplace_back([this, um] {
                pthread_setaffinity_np(pthread_self(), sizeof um, &um);
                while (!m_fim.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~ProcessadorDisputado()
    {
        m_fim = true;
        for (std::thread &t : m_lacos)
            t.join();
        if (m_lido)
            poeEmTodas(m_antes);
    }
    bool preso() const { return m_preso; }

private:
    bool poeEmTodas(const cpu_set_t &mascara) const
    {
        const QStringList tarefas =
            QDir(QStringLiteral("/proc/%1/task").arg(m_pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        bool todas = !tarefas.isEmpty();
        // A thread that ended meanwhile needs nothing.
        for (const QString &t : tarefas)
            if (sched_setaffinity(t.toInt(), sizeof mascara, &mascara) != 0 && errno != ESRCH)
                todas = false;
        return todas;
    }

    pid_t m_pid;
    cpu_set_t m_antes;
    bool m_lido = false;
    bool m_preso = false;
    std::atomic<bool> m_fim = false;
    std::vector<std::thread> m_lacos;
};

} // namespace

// What a cluster of servers does differently: commits certified across the nodes, nodes that
// fail and come back. Skipped on a single server.
class TestCluster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aRefusedCommitRunsAgain();
    void aCommitRefusedEveryTimeIsToldAndWritesNothing();
    void aNodeThatFailsComesBackWithEveryRow();
    void aUnitUndoneAsItCommitsIsNeverToldSaved();
    void aUnitUndoneBeforeItsMarkIsNeverToldSaved();
    void aClaimWaitsForItsNodeToApplyTheUnit();

private:
    void transfere(Database &db);
    std::unique_ptr<DbFixture> fx;
    QList<DbSettings> nos;
};

void TestCluster::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    nos = fx->nodeSettings();
    if (nos.size() < 3)
        QSKIP("no cluster: TALISCAR_TEST_DB_NODES names fewer than three nodes");
    fx->db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS conta (id INT PRIMARY KEY, saldo DOUBLE)"));
}

void TestCluster::init()
{
    fx->db().execute(QStringLiteral("DELETE FROM conta"));
    fx->db().execute(QStringLiteral("INSERT INTO conta VALUES (1, 0), (2, 0)"));
}

void TestCluster::transfere(Database &db)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        db.execute(QStringLiteral("UPDATE conta SET saldo = saldo - 10 WHERE id = 1"));
        db.execute(QStringLiteral("UPDATE conta SET saldo = saldo + 10 WHERE id = 2"));
        t.commit();
    });
}

void TestCluster::aRefusedCommitRunsAgain()
{
    Database no1(QStringLiteral("no1")), no2(QStringLiteral("no2"));
    abreCausal(no1, nos.at(0));
    abreCausal(no2, nos.at(1));
    Conflito conflito(no2, 1);
    no1.setObserver(&conflito);
    transfere(no1);
    no1.setObserver(nullptr);
    QCOMPARE(conflito.feitos(), 1);
    QCOMPARE(no2.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 1")).toDouble(), 990.0);
    QCOMPARE(no2.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 2")).toDouble(), 10.0);
}

void TestCluster::aCommitRefusedEveryTimeIsToldAndWritesNothing()
{
    Database no1(QStringLiteral("no1")), no2(QStringLiteral("no2"));
    abreCausal(no1, nos.at(0));
    abreCausal(no2, nos.at(1));
    Conflito conflito(no2, 100);
    no1.setObserver(&conflito);
    try {
        transfere(no1);
        QFAIL("committed");
    } catch (const DbError &e) {
        QVERIFY(e.isDeadlock());
    }
    no1.setObserver(nullptr);
    QVERIFY(conflito.feitos() > 1);
    QCOMPARE(no1.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 2")).toDouble(), 0.0);
}

void TestCluster::aNodeThatFailsComesBackWithEveryRow()
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TEST_GALERA_DIR");
    if (pasta.isEmpty())
        QSKIP("TALISCAR_TEST_GALERA_DIR does not name the cluster's folder");
    fx->db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS marca (id BIGINT AUTO_INCREMENT PRIMARY KEY, no INT)"));
    const QString script = QStringLiteral(TALISCAR_SOURCE_DIR "/scripts/galera");
    auto no = [&](const QString &acao) {
        QProcess p;
        p.start(script, {acao, pasta, QStringLiteral("3")});
        QVERIFY(p.waitForFinished(180000));
        QCOMPARE(p.exitCode(), 0);
    };
    // Writes go on through nodes 1 and 2 while node 3 is stopped and started again.
    std::atomic<bool> parar = false;
    QStringList erros;
    std::thread escritores([&] {
        erros = emParalelo(fx->settings(), 2, [&](Database &db, int cliente) {
            DbSettings s = nos.at(cliente);
            db.open(s);
            // A write while a node leaves or joins can be refused like a certification conflict:
            // it runs again, as every write of the program does.
            while (!parar)
                retryOnDeadlock(
                    db, [&] { db.execute(QStringLiteral("INSERT INTO marca (no) VALUES (?)"), {cliente + 1}); });
        });
    });
    // The writers write before the node leaves.
    QVERIFY(esperaAte([&] { return fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM marca")).toLongLong() > 0; }));
    no(QStringLiteral("stop-node"));
    QTest::qWait(500);
    no(QStringLiteral("start-node"));
    QTest::qWait(300);
    parar = true;
    escritores.join();
    QCOMPARE(erros, QStringList(2));
    QList<qint64> contagens;
    for (const DbSettings &s : std::as_const(nos)) {
        Database d(QStringLiteral("conta-%1").arg(s.port));
        d.open(s);
        // Causal reads: each node answers after it applied every write committed before.
        d.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        contagens.append(d.scalar(QStringLiteral("SELECT COUNT(*) FROM marca")).toLongLong());
    }
    QVERIFY(contagens.first() > 0);
    QCOMPARE(contagens.at(1), contagens.at(0));
    QCOMPARE(contagens.at(2), contagens.at(0));
}

// A unit the node undoes for another node's write while its mark and COMMIT are on their way is
// told it was undone, and runs again; a unit told saved is on the node.
void TestCluster::aUnitUndoneAsItCommitsIsNeverToldSaved()
{
    const QString pasta = qEnvironmentVariable("TALISCAR_TEST_GALERA_DIR");
    if (pasta.isEmpty())
        QSKIP("TALISCAR_TEST_GALERA_DIR does not name the cluster's folder");
    QFile arquivoPid(pasta + QStringLiteral("/node1/mariadbd.pid"));
    QVERIFY(arquivoPid.open(QIODevice::ReadOnly));
    const pid_t pid = arquivoPid.readAll().trimmed().toInt();
    QVERIFY(pid > 0);

    Database no1(QStringLiteral("no1"));
    abreCausal(no1, nos.at(0));
    // Another node's write on the row the unit holds, sent as the unit's COMMIT leaves: node 1
    // then undoes the unit, before, during or after its commit request.
    std::binary_semaphore vai(0), feito(0);
    std::atomic<int> atraso = 0;
    std::atomic<bool> fim = false;
    std::thread outro([&] {
        Database no2(QStringLiteral("no2"));
        abreCausal(no2, nos.at(1));
        for (;;) {
            vai.acquire();
            if (fim)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(atraso));
            retryOnDeadlock(no2,
                            [&] { no2.execute(QStringLiteral("UPDATE conta SET saldo = saldo + 1000 WHERE id = 1")); });
            feito.release();
        }
    });
    const auto paraOOutro = qScopeGuard([&] {
        fim = true;
        vai.release();
        outro.join();
    });
    struct AoConfirmar : StatementObserver {
        std::binary_semaphore *vai = nullptr;
        bool armado = false;
        void aboutToRun(Database &, const QString &sql, const QVariantList &) override
        {
            if (armado && ehConfirmacao(sql)) {
                armado = false;
                vai->release();
            }
        }
    } aoConfirmar;
    aoConfirmar.vai = &vai;

    // The undo must land between two statements of the node's thread: node 1 shares one
    // processor with three busy loops, so its threads are often set aside there.
    const ProcessadorDisputado disputado(pid);
    QVERIFY2(disputado.preso(), "node 1's threads could not be put on one processor");
    int salvas = 0, recusadas = 0;
    for (int volta = 0; volta < 4000; ++volta) {
        no1.execute(QStringLiteral("UPDATE conta SET saldo = 0"));
        atraso = QRandomGenerator::global()->bounded(201);
        aoConfirmar.armado = true;
        no1.setObserver(&aoConfirmar);
        bool gravou = true;
        try {
            Transaction t(no1);
            no1.execute(QStringLiteral("UPDATE conta SET saldo = saldo - 10 WHERE id = 1"));
            no1.execute(QStringLiteral("UPDATE conta SET saldo = saldo + 10 WHERE id = 2"));
            t.commit();
        } catch (const DbError &e) {
            no1.setObserver(nullptr);
            QVERIFY2(e.isDeadlock(), e.what());
            gravou = false;
        }
        no1.setObserver(nullptr);
        QVERIFY(feito.try_acquire_for(std::chrono::milliseconds(EsperaTravada)));
        const double recebido = no1.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 2")).toDouble();
        QVERIFY2(recebido == (gravou ? 10.0 : 0.0),
                 qPrintable(QStringLiteral("volta %1: %2, e a conta recebeu %3")
                                .arg(volta)
                                .arg(gravou ? QStringLiteral("dita gravada") : QStringLiteral("dita desfeita"))
                                .arg(recebido)));
        ++(gravou ? salvas : recusadas);
    }
    // The other node's write met the unit at its commit, and also missed it.
    QVERIFY2(recusadas > 0 && salvas > 0,
             qPrintable(QStringLiteral("%1 gravadas, %2 desfeitas").arg(salvas).arg(recusadas)));
}

// The node undoes a unit for another node's write while the unit waits between statements, and
// tells it only to a command whose answer the program does not read (a kept statement let go, say):
// the unit, none the wiser, goes on to its mark and COMMIT. The mark goes in only inside the unit,
// so the unit hears it was undone and runs again; it is never told saved with its writes gone.
void TestCluster::aUnitUndoneBeforeItsMarkIsNeverToldSaved()
{
    Database no1(QStringLiteral("no1")), no2(QStringLiteral("no2")), leitor(QStringLiteral("leitor"));
    abreCausal(no1, nos.at(0));
    abreCausal(no2, nos.at(1));
    abreCausal(leitor, nos.at(0));
    fx->db().execute(QStringLiteral("DELETE FROM gravacoes"));
    struct Desfaz : StatementObserver {
        Database *outro = nullptr, *leitor = nullptr;
        bool armado = true;
        QString ouvido;
        void aboutToRun(Database &db, const QString &sql, const QVariantList &) override
        {
            if (!armado || !ehConfirmacao(sql))
                return;
            armado = false;
            outro->execute(QStringLiteral("UPDATE conta SET saldo = saldo + 1000 WHERE id = 1"));
            // Node 1 applied the other node's write, and undid the unit for it.
            leitor->scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 1"));
            QSqlQuery engolida(db.handle());
            engolida.exec(QStringLiteral("SELECT 1"));
            ouvido = engolida.lastError().nativeErrorCode();
        }
    } desfaz;
    desfaz.outro = &no2;
    desfaz.leitor = &leitor;
    no1.setObserver(&desfaz);
    transfere(no1);
    no1.setObserver(nullptr);
    // What the scenario needs: the undo was told to the command the unit did not read.
    QCOMPARE(desfaz.ouvido, QStringLiteral("1213"));
    QCOMPARE(leitor.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 1")).toDouble(), 990.0);
    QCOMPARE(leitor.scalar(QStringLiteral("SELECT saldo FROM conta WHERE id = 2")).toDouble(), 10.0);
    QCOMPARE(leitor.scalar(QStringLiteral("SELECT COUNT(*) FROM gravacoes")).toInt(), 1);
}

// A unit committed through node 3, with many rows, and its mark claimed at once through node 1,
// which is still applying it: the claim waits for node 1 to apply what the cluster committed
// before it, and meets the unit's mark, without racing the unit's write to it (a conflict the
// cluster settles by refusing one of the two).
void TestCluster::aClaimWaitsForItsNodeToApplyTheUnit()
{
    const auto conflitos = [&] {
        int n = 0;
        for (const Row &r : fx->db().rows(QStringLiteral(
                 "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_local_cert_failures', 'wsrep_local_bf_aborts')")))
            n += r.value(QStringLiteral("Value")).toInt();
        return n;
    };
    fx->db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS lote (id INT PRIMARY KEY, texto VARCHAR(60))"));
    const auto esvazia = qScopeGuard([&] { fx->db().execute(QStringLiteral("TRUNCATE TABLE lote")); });
    Database no3(QStringLiteral("no3")), no1(QStringLiteral("no1"));
    abreCausal(no3, nos.at(2));
    no1.open(nos.at(0));
    QByteArray marca;
    int jaAplicada = 1;
    // What the scenario needs: node 1 has not applied the unit when the claim is made (a second
    // of applying, on this machine; a faster one may be done before the claim, and tries again).
    for (int vez = 0; vez < 3 && jaAplicada > 0; ++vez) {
        fx->db().execute(QStringLiteral("TRUNCATE TABLE lote"));
        marca = novaMarca();
        no3.execute(QStringLiteral("START TRANSACTION"));
        no3.execute(QStringLiteral("INSERT INTO lote SELECT seq, REPEAT('x', 60) FROM seq_1_to_300000"));
        no3.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});
        no3.execute(QStringLiteral("COMMIT"));
        jaAplicada = no1.scalar(QStringLiteral("SELECT COUNT(*) FROM gravacoes WHERE marca = ?"), {marca}).toInt();
    }
    const int antes = conflitos();
    const std::optional<bool> resposta = unidadeGravada(no1, commitSemResposta(marca));
    QCOMPARE(jaAplicada, 0);
    QCOMPARE(resposta, std::optional<bool>(true));
    QCOMPARE(conflitos(), antes);
}

TALISCAR_TEST(TestCluster)
#include "tst_cluster.moc"
