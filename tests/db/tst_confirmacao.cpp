#include "DbFixture.h"
#include "Desfecho.h"
#include "Espera.h"
#include "Falhas.h"
#include "PonteCongelavel.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "UnidadeDeTeste.h"

#include <QScopeGuard>
#include <QTest>

// A unit's COMMIT read as the server meant it when the request itself fails, and a server whose
// sessions start with autocommit off. Both change what the whole server does for a while (a
// backup that holds every commit, a global default), so the class runs alone.
class TestConfirmacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theCommitRequestIsReadAsTheServerMeantIt_data();
    void theCommitRequestIsReadAsTheServerMeantIt();
    void aServerWithAutocommitOffSavesWhatItIsTold();

private:
    std::unique_ptr<DbFixture> fx;
};

namespace {

// Until the server let the link `id` go: what it was running is over, its unit ended.
bool esperaSair(Database &db, qint64 id)
{
    return esperaAte([&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id})
                   .toInt() == 0;
    });
}

} // namespace

void TestConfirmacao::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    criaUnidadeDeTeste(fx->db());
}

void TestConfirmacao::init()
{
    recomecaUnidadeDeTeste(fx->db());
}

void TestConfirmacao::theCommitRequestIsReadAsTheServerMeantIt_data()
{
    QTest::addColumn<bool>("corta");     // the link is cut after the mark's answer, before the COMMIT's
    QTest::addColumn<bool>("bloqueia");  // a backup holds every commit (the unit's COMMIT waits a second)
    QTest::addColumn<bool>("gatilho");   // a trigger on the marks' table refuses the mark
    QTest::addColumn<QString>("codigo"); // the error the station hears; none when it cannot know
    QTest::addColumn<bool>("gravada");
    QTest::newRow("no answer from the COMMIT, which then saved") << true << false << false << QString() << true;
    QTest::newRow("no answer from the COMMIT, which then failed") << true << true << false << QString() << false;
    QTest::newRow("the COMMIT failed") << false << true << false << QStringLiteral("1205") << false;
    // Not a missing table or right: the unit is not saved without its mark.
    QTest::newRow("the mark refused") << false << false << true << QStringLiteral("1644") << false;
}

void TestConfirmacao::theCommitRequestIsReadAsTheServerMeantIt()
{
    QFETCH(bool, corta);
    QFETCH(bool, bloqueia);
    QFETCH(bool, gatilho);
    QFETCH(QString, codigo);
    QFETCH(bool, gravada);
    if (fx->db().noDeCluster())
        QSKIP("a cluster node sends the mark and the COMMIT as two requests");

    PonteCongelavel ponte(quint16(fx->settings().port));
    DbSettings s = fx->settings();
    s.host = QStringLiteral("127.0.0.1");
    s.port = ponte.porta();
    Database estacao(QStringLiteral("estacao"));
    estacao.open(s);
    estacao.execute(QStringLiteral("SET SESSION lock_wait_timeout = 1"));
    const qint64 idDaEstacao = estacao.connectionId();

    Database backup(QStringLiteral("backup"));
    backup.open(fx->settings());
    bool bloqueando = false;
    const auto libera = [&] {
        if (std::exchange(bloqueando, false))
            backup.execute(QStringLiteral("BACKUP STAGE END"));
    };
    const auto fim = qScopeGuard([&] {
        libera();
        if (gatilho) {
            const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
            fx->db().execute(QStringLiteral("DROP TRIGGER IF EXISTS recusa_marca"));
        }
    });
    if (gatilho) {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("CREATE TRIGGER recusa_marca BEFORE INSERT ON gravacoes FOR EACH ROW"
                                        " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'marca recusada pelo teste'"));
    }
    if (bloqueia) {
        for (const char *etapa : {"START", "FLUSH", "BLOCK_DDL", "BLOCK_COMMIT"})
            backup.execute(QStringLiteral("BACKUP STAGE ") + QLatin1String(etapa));
        bloqueando = true;
    }
    // Past the mark's answer: the relay passes the first packet of the answer and cuts.
    if (corta)
        ponte.cortaAposOPedido([] {}, QByteArrayLiteral("COMMIT"), 1);

    std::optional<DesfechoIncerto> incerto;
    QString ouvido = QStringLiteral("nada");
    try {
        Transaction t(estacao);
        estacao.execute(QStringLiteral("UPDATE unidade SET valor = 7 WHERE id = 1"));
        t.commit();
        ouvido = QStringLiteral("gravada");
    } catch (const DesfechoIncerto &e) {
        incerto.emplace(e);
    } catch (const DbError &e) {
        ouvido = e.code();
    }
    QCOMPARE(ponte.cortouNasRespostas(), corta);
    if (codigo.isEmpty()) {
        QVERIFY2(incerto, qPrintable(QStringLiteral("the station heard: ") + ouvido));
        QVERIFY(!incerto->marca().isEmpty());
        // The server ended what the station sent, its COMMIT done or refused; then the station,
        // back on a new link, claims its mark.
        QVERIFY(esperaSair(fx->db(), idDaEstacao));
        libera();
        Database volta(QStringLiteral("volta"));
        volta.open(fx->settings());
        QCOMPARE(unidadeGravada(volta, *incerto), std::optional<bool>(gravada));
    } else {
        QVERIFY(!incerto);
        QCOMPARE(ouvido, codigo);
        libera();
    }
    QCOMPARE(valorDaUnidade(fx->db()), gravada ? 7 : 0);

    if (gatilho) {
        // A unit on the same link once the marks' table takes marks again writes its mark.
        {
            const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
            fx->db().execute(QStringLiteral("DROP TRIGGER recusa_marca"));
        }
        gatilho = false;
        Transaction t(estacao);
        estacao.execute(QStringLiteral("UPDATE unidade SET valor = 8 WHERE id = 1"));
        t.commit();
        QCOMPARE(valorDaUnidade(fx->db()), 8);
        QCOMPARE(fx->count(QStringLiteral("gravacoes")), 1);
    }
}

// A server whose configuration starts every session with autocommit off: what the program writes
// outside a unit is saved as it is written, and a lost commit's claim is saved when it answers,
// so a unit still on its way can no longer be saved.
void TestConfirmacao::aServerWithAutocommitOffSavesWhatItIsTold()
{
    fx->db().execute(QStringLiteral("SET GLOBAL autocommit = 0"));
    const auto volta = qScopeGuard([&] { fx->db().execute(QStringLiteral("SET GLOBAL autocommit = 1")); });
    Database estacao(QStringLiteral("estacao")), outra(QStringLiteral("outra"));
    estacao.open(fx->settings());
    outra.open(fx->settings());

    estacao.execute(QStringLiteral("UPDATE unidade SET valor = 3 WHERE id = 1"));
    QCOMPARE(valorDaUnidade(outra), 3);

    const QByteArray marca = novaMarca();
    QCOMPARE(unidadeGravada(estacao, commitSemResposta(marca)), std::optional<bool>(false));
    estacao.close();
    // The unit the station was told was not saved reaches the server only now.
    Database unidade(QStringLiteral("unidade"));
    unidade.open(fx->settings());
    QString erro;
    try {
        Transaction t(unidade);
        unidade.execute(QStringLiteral("UPDATE unidade SET valor = 7 WHERE id = 1"));
        unidade.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});
        t.commit();
    } catch (const DbError &e) {
        erro = e.code();
    }
    QCOMPARE(erro, QStringLiteral("1062"));
    QCOMPARE(valorDaUnidade(fx->db()), 3);
}

TALISCAR_TEST(TestConfirmacao)
#include "tst_confirmacao.moc"
