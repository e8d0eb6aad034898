#include "DbFixture.h"
#include "Falhas.h"
#include "TestMain.h"

#include <QMutex>
#include <QSet>
#include <QTest>

// The fault injector and the concurrent clients of the test support, tried on small operations
// whose outcome is known.
class TestFalhas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void anOperationWithoutATransactionIsCaught();
    void aTransactionStandsOrFallsWhole();
    void writesOfOneTableFail();
    void aDroppedLinkIsALostConnection();
    void concurrentClientsGetTheirOwnKeys();

private:
    void duasGravacoes();
    std::unique_ptr<DbFixture> fx;
};

void TestFalhas::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestFalhas::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadsecao"), {{"codsecao", 1}, {"secao", "FREIOS"}});
}

void TestFalhas::duasGravacoes()
{
    fx->db().insert(QStringLiteral("INSERT INTO cadsecao (secao) VALUES (?)"), {QStringLiteral("SUSPENSÃO")});
    fx->db().execute(QStringLiteral("UPDATE cadsecao SET PerComissao = ? WHERE codsecao = 1"), {2.5});
}

void TestFalhas::anOperationWithoutATransactionIsCaught()
{
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("cadsecao")}, [this] { duasGravacoes(); });
    QCOMPARE(r.comandos, 2);
    // Failing the update leaves the insert behind, whether by an error or by a dropped link.
    QCOMPARE(r.defeitos.size(), 2);
    QVERIFY(r.defeitos.at(0).startsWith(QStringLiteral("erro no comando 2 (UPDATE cadsecao")));
    QVERIFY(r.defeitos.at(1).startsWith(QStringLiteral("queda no comando 2")));
    // The last run, where nothing failed, did the work once.
    QCOMPARE(fx->count(QStringLiteral("cadsecao")), 2);
}

void TestFalhas::aTransactionStandsOrFallsWhole()
{
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), {QStringLiteral("cadsecao")}, [this] {
        Transaction t(fx->db());
        duasGravacoes();
        t.commit();
    });
    QCOMPARE(r.comandos, 4); // START TRANSACTION, the two writes, the unit's mark with its COMMIT
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("cadsecao"), QStringLiteral("PerComissao = 2.5")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadsecao")), 2);
}

void TestFalhas::writesOfOneTableFail()
{
    InjetorFalhas injetor(fx->db());
    injetor.falhaAoGravar(QStringLiteral("cadsecao"));
    // Reads of the table and writes of another pass.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM cadsecao")).toInt(), 1);
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET fantasia = fantasia"));
    QVERIFY(!injetor.disparou());
    try {
        fx->db().execute(QStringLiteral("update `cadsecao` set secao = ?"), {QStringLiteral("X")});
        QFAIL("the write went through");
    } catch (const DbError &e) {
        QCOMPARE(e.serverMessage(), QStringLiteral("falha provocada pelo teste"));
    }
    QCOMPARE(fx->count(QStringLiteral("cadsecao"), QStringLiteral("secao = 'FREIOS'")), 1);
}

void TestFalhas::aDroppedLinkIsALostConnection()
{
    InjetorFalhas injetor(fx->db());
    injetor.falhaNo(2, InjetorFalhas::Modo::QuedaConexao);
    fx->db().scalar(QStringLiteral("SELECT 1"));
    try {
        fx->db().scalar(QStringLiteral("SELECT 2"));
        QFAIL("the statement ran on a dropped link");
    } catch (const DbError &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.code() + QLatin1Char(' ') + e.serverMessage()));
    }
    QVERIFY(injetor.disparou());
    fx->db().open(fx->settings());
}

void TestFalhas::concurrentClientsGetTheirOwnKeys()
{
    QMutex trava;
    QList<qint64> chaves;
    const QStringList erros = emParalelo(fx->settings(), 8, [&](Database &db, int cliente) {
        for (int i = 0; i < 25; ++i) {
            // A cluster may refuse a write that collides on another node, as it may any product write.
            const qint64 chave = retryOnDeadlock(db, [&] {
                return db.insert(QStringLiteral("INSERT INTO cadsecao (secao) VALUES (?)"),
                                 {QStringLiteral("C%1-%2").arg(cliente).arg(i)});
            });
            QMutexLocker guarda(&trava);
            chaves.append(chave);
        }
    });
    QCOMPARE(erros, QStringList(8));
    QCOMPARE(fx->count(QStringLiteral("cadsecao")), 1 + 8 * 25);
    QCOMPARE(QSet<qint64>(chaves.cbegin(), chaves.cend()).size(), 8 * 25);
}

TALISCAR_TEST(TestFalhas)
#include "tst_falhas.moc"
