#include "DbFixture.h"
#include "Espera.h"
#include "Falhas.h"
#include "TestMain.h"

#include <QProcess>
#include <QTest>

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

TALISCAR_TEST(TestCluster)
#include "tst_cluster.moc"
