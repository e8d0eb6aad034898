#include "DbFixture.h"
#include "Desfecho.h"
#include "Espera.h"
#include "Falhas.h"
#include "PonteCongelavel.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "Travas.h"
#include "UnidadeDeTeste.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// What the program learns of a unit whose COMMIT got no answer: the look-up claims the unit's
// mark, and the answer holds for the tables afterwards. Also the marks' upkeep: the clean-up
// that never holds a link long, and an account the marks' table was not granted to.
class TestDesfecho : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theClaimTellsWhatBecameOfTheUnit_data();
    void theClaimTellsWhatBecameOfTheUnit();
    void theClaimWaitsOutWhatHoldsTheMark_data();
    void theClaimWaitsOutWhatHoldsTheMark();
    void aLookUpTooLateTellsNothing();
    void theCleanUpWaitsForNoStation_data();
    void theCleanUpWaitsForNoStation();
    void theCleanUpKeepsUpWithABusyStation();
    void stationsCleaningUpTogetherDeleteEachMarkOnce();
    void anAccountWithoutRightsOnTheMarksStillSaves();

private:
    std::unique_ptr<DbFixture> fx;
};

namespace {

enum Escrita { Insere, SoAltera };
// What holds the mark the claim means to insert: the unit, its mark in and not yet committed, or
// another link that locked the marks' table (a LOCK TABLES; a backup's read lock holds it alike).
enum Trava { Unidade, Tabela };
// When the hold ends: twelve seconds after the claim began to wait, or once it answered.
enum Fim { DozeSegundos, AposAResposta };

QByteArray marcaDe(char c)
{
    return QByteArray(16, c);
}

} // namespace

void TestDesfecho::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    criaUnidadeDeTeste(fx->db());
}

void TestDesfecho::init()
{
    recomecaUnidadeDeTeste(fx->db());
}

void TestDesfecho::theClaimTellsWhatBecameOfTheUnit_data()
{
    QTest::addColumn<int>("escrita");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("gravada");
    using M = InjetorFalhas::Modo;
    QTest::newRow("inserts, its answer lost") << int(Insere) << int(M::RespostaPerdida) << true;
    QTest::newRow("inserts, the link lost before it") << int(Insere) << int(M::QuedaConexao) << false;
    // A unit that only changes rows leaves its mark as well: its answer is as sure.
    QTest::newRow("only updates, its answer lost") << int(SoAltera) << int(M::RespostaPerdida) << true;
    QTest::newRow("only updates, the link lost before it") << int(SoAltera) << int(M::QuedaConexao) << false;
}

void TestDesfecho::theClaimTellsWhatBecameOfTheUnit()
{
    QFETCH(int, escrita);
    QFETCH(int, modo);
    QFETCH(bool, gravada);

    Database estacao(QStringLiteral("estacao"));
    estacao.open(fx->settings());
    std::optional<DesfechoIncerto> incerto;
    {
        InjetorFalhas injetor(estacao);
        injetor.falhaAoConfirmar(InjetorFalhas::Modo(modo));
        try {
            Transaction t(estacao);
            if (escrita == Insere)
                estacao.insert(QStringLiteral("INSERT INTO unidade (valor) VALUES (7)"));
            else
                estacao.execute(QStringLiteral("UPDATE unidade SET valor = 7 WHERE id = 1"));
            t.commit();
            QFAIL("the link should have broken");
        } catch (const DesfechoIncerto &e) {
            incerto.emplace(e);
        }
        QVERIFY(injetor.disparou());
    }
    QVERIFY(!incerto->marca().isEmpty());

    // The station comes back on a new link and asks.
    Database volta(QStringLiteral("volta"));
    volta.open(fx->settings());
    QCOMPARE(unidadeGravada(volta, *incerto), std::optional<bool>(gravada));
    const int comSete = fx->count(QStringLiteral("unidade"), QStringLiteral("valor = 7"));
    QCOMPARE(comSete, gravada ? 1 : 0);
    QCOMPARE(fx->count(QStringLiteral("unidade")), escrita == Insere && gravada ? 2 : 1);
    // Either way the mark is there now, once: the unit's own, or the claim that keeps it from
    // ever being saved.
    QCOMPARE(fx->count(QStringLiteral("gravacoes"), QStringLiteral("marca = ?"), {incerto->marca()}), 1);
}

void TestDesfecho::theClaimWaitsOutWhatHoldsTheMark_data()
{
    QTest::addColumn<int>("trava");
    QTest::addColumn<int>("fim");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("esperaDaLigacao"); // the claim's link's own lock wait, in seconds
    QTest::addColumn<int>("desdeAFalha");     // seconds from the COMMIT's failure to the claim
    QTest::addColumn<bool>("porSessao");      // settings made on the session, as some servers need
    QTest::addColumn<int>("resposta");        // 1 saved, 0 not saved, -1 no answer
    QTest::addColumn<int>("limite");          // what the claim says it waits at most, when it says
    // The station's link is gone and the server takes its time finishing the unit it carried, as
    // a loaded one does, past the claim's first waits. The link's lock wait, far longer, is not
    // the claim's: the claim waits a little at a time, and says so each time, for a minute at most.
    QTest::newRow("unit, committed after 12 s")
        << int(Unidade) << int(DozeSegundos) << true << 3600 << 0 << false << 1 << 60;
    QTest::newRow("unit, rolled back after 12 s")
        << int(Unidade) << int(DozeSegundos) << false << 3600 << 0 << false << 0 << 60;
    QTest::newRow("table locked 12 s") << int(Tabela) << int(DozeSegundos) << false << 3600 << 0 << false << 0 << 60;
    QTest::newRow("unit, rolled back after 12 s, settings by session")
        << int(Unidade) << int(DozeSegundos) << false << 3600 << 0 << true << 0 << 60;
    // A server with a one-second lock wait has surely ended a unit eleven seconds after its
    // COMMIT failed: a claim that still meets its mark then gives up without an answer, whatever
    // the unit then becomes.
    QTest::newRow("unit held past the wait, then committed")
        << int(Unidade) << int(AposAResposta) << true << 1 << 0 << false << -1 << 11;
    QTest::newRow("unit held past the wait, then rolled back")
        << int(Unidade) << int(AposAResposta) << false << 1 << 0 << false << -1 << 11;
    QTest::newRow("table locked past the wait")
        << int(Tabela) << int(AposAResposta) << false << 1 << 0 << false << -1 << 11;
    QTest::newRow("table locked past the wait, settings by session")
        << int(Tabela) << int(AposAResposta) << false << 1 << 0 << true << -1 << 11;
    // The wait counts from the COMMIT's failure, not from the claim: a station that took nine of
    // the eleven seconds to connect again waits two more.
    QTest::newRow("unit held past the wait, claimed 9 s after its COMMIT failed")
        << int(Unidade) << int(AposAResposta) << false << 1 << 9 << false << -1 << 0;
}

void TestDesfecho::theClaimWaitsOutWhatHoldsTheMark()
{
    QFETCH(int, trava);
    QFETCH(int, fim);
    QFETCH(bool, confirma);
    QFETCH(int, esperaDaLigacao);
    QFETCH(int, desdeAFalha);
    QFETCH(bool, porSessao);
    QFETCH(int, resposta);
    QFETCH(int, limite);
    const QByteArray marca = novaMarca();
    Database servidor(QStringLiteral("servidor"));
    servidor.open(fx->settings());
    if (trava == Unidade) {
        servidor.execute(QStringLiteral("START TRANSACTION"));
        servidor.execute(QStringLiteral("UPDATE unidade SET valor = 7 WHERE id = 1"));
        servidor.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});
    } else {
        servidor.execute(QStringLiteral("LOCK TABLES gravacoes WRITE"));
    }
    const auto termina = [&] {
        if (trava == Tabela)
            servidor.execute(QStringLiteral("UNLOCK TABLES"));
        else
            servidor.execute(confirma ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    };

    // The station back on a new link, in a thread of its own: the claim waits there.
    std::atomic<qint64> idDaVolta{0};
    std::atomic<bool> terminou{false};
    std::atomic<int> avisos{0}, limiteDito{0};
    std::optional<bool> respondeu;
    qint64 levou = 0;
    QString erro, ajustesAntes, ajustesDepois;
    std::thread consulta([&] {
        try {
            Database volta(QStringLiteral("volta"));
            volta.open(fx->settings());
            volta.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ?"), {esperaDaLigacao});
            if (porSessao)
                volta.semAjustePorComando();
            const auto ajustes = [&] {
                const auto r = volta.row(
                    QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout AS l, @@SESSION.lock_wait_timeout AS t"));
                return r->text(QStringLiteral("l")) + QLatin1Char('/') + r->text(QStringLiteral("t"));
            };
            ajustesAntes = ajustes();
            idDaVolta = volta.connectionId();
            QElapsedTimer relogio;
            relogio.start();
            respondeu = unidadeGravada(
                volta, commitSemResposta(marca, DesfechoIncerto::desdeOInicio() - std::chrono::seconds(desdeAFalha)),
                [&](std::chrono::seconds, std::chrono::seconds l) {
                    ++avisos;
                    limiteDito = int(l.count());
                });
            levou = relogio.elapsed();
            ajustesDepois = ajustes();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        terminou = true;
    });
    const auto junta = qScopeGuard([&] {
        if (consulta.joinable()) {
            fx->db().execute(QStringLiteral("KILL QUERY ?"), {idDaVolta.load()});
            consulta.join();
        }
    });
    // Until the claim waits (or, wrongly, answered without waiting).
    const bool esperou = esperaTravarOuTerminar(fx->db(), idDaVolta, terminou) && !terminou;
    bool respondeuAntes = true;
    if (fim == DozeSegundos) {
        if (esperou)
            QThread::msleep(12000);
        termina();
    } else {
        respondeuAntes = esperaAte([&] { return terminou.load(); });
        termina();
    }
    consulta.join();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(esperou, qPrintable(QStringLiteral("the claim answered %1 before it waited")
                                     .arg(respondeu ? QString::number(*respondeu) : QStringLiteral("nothing"))));
    QVERIFY2(respondeuAntes, "the claim kept waiting past its limit");
    QCOMPARE(respondeu, resposta < 0 ? std::nullopt : std::optional<bool>(resposta == 1));
    if (fim == DozeSegundos)
        QVERIFY2(avisos > 0, "the claim waited without saying so");
    if (limite > 0)
        QCOMPARE(limiteDito.load(), limite);
    if (desdeAFalha > 0)
        QVERIFY2(levou < 8000, qPrintable(QStringLiteral("the claim waited %1 ms").arg(levou)));
    // The link's own settings are as they were.
    QCOMPARE(ajustesDepois, ajustesAntes);
    if (trava == Unidade)
        QCOMPARE(valorDaUnidade(fx->db()), confirma ? 7 : 0);
    // A claim that went in is the mark left; one that gave up left none.
    QCOMPARE(fx->count(QStringLiteral("gravacoes"), QStringLiteral("marca = ?"), {marca}),
             resposta == 0 || (trava == Unidade && confirma) ? 1 : 0);
}

// A look-up later than the marks are surely kept tells nothing, and claims nothing: a saved unit's
// mark may have been deleted meanwhile, and the claim would then say it was not saved. Its clock
// counts a night the machine slept.
void TestDesfecho::aLookUpTooLateTellsNothing()
{
    using namespace std::chrono;
    const QByteArray marca = novaMarca();
    QCOMPARE(unidadeGravada(fx->db(), commitSemResposta(marca, DesfechoIncerto::desdeOInicio() - hours(13))),
             std::nullopt);
    QCOMPARE(fx->count(QStringLiteral("gravacoes")), 0);
    QCOMPARE(unidadeGravada(fx->db(), commitSemResposta(marca, DesfechoIncerto::desdeOInicio() - hours(11))),
             std::optional<bool>(false));

    // A unit whose COMMIT failed just now, looked up by a process whose boot clock is 13 hours
    // further on and whose other clocks are not: a machine that slept through the night. Its
    // own time namespace gives a child process those clocks.
    const DesfechoIncerto agora = commitSemResposta(marca);
    int canal[2];
    QVERIFY(::pipe(canal) == 0);
    const pid_t filho = ::fork();
    QVERIFY(filho >= 0);
    if (filho == 0) {
        // Only system calls here: the test's other threads did not come along.
        ::close(canal[0]);
        char r = 'S';
        const int arquivo = ::unshare(CLONE_NEWTIME) == 0 ? ::open("/proc/self/timens_offsets", O_WRONLY) : -1;
        static const char desvio[] = "boottime 46800 0\n";
        if (arquivo >= 0 && ::write(arquivo, desvio, sizeof desvio - 1) == ssize_t(sizeof desvio - 1)) {
            ::close(arquivo);
            const pid_t neto = ::fork();
            if (neto == 0) {
                const char t = agora.tardeDemais() ? 'T' : 'F';
                (void)!::write(canal[1], &t, 1);
                ::_exit(0);
            }
            int estado = 0;
            r = neto > 0 && ::waitpid(neto, &estado, 0) == neto ? 0 : 'E';
        }
        if (r)
            (void)!::write(canal[1], &r, 1);
        ::_exit(0);
    }
    ::close(canal[1]);
    char lido = 0;
    const bool leu = ::read(canal[0], &lido, 1) == 1;
    ::close(canal[0]);
    ::waitpid(filho, nullptr, 0);
    QVERIFY(leu);
    if (lido == 'S')
        QSKIP("this machine gives no process a time namespace of its own (CLONE_NEWTIME)");
    QVERIFY2(lido != 'E', "the process in the time namespace could not be run");
    QCOMPARE(lido, 'T');
    QVERIFY(!agora.tardeDemais());
}

void TestDesfecho::theCleanUpWaitsForNoStation_data()
{
    QTest::addColumn<int>("outraSegura");
    QTest::addColumn<bool>("porSessao"); // settings made on the session, as some servers need
    QTest::addColumn<int>("apagadas");
    // The first units after a day without work: a station's new mark, not yet committed, at the
    // end of the old ones' range.
    QTest::newRow("another station's new mark") << 0 << false << 3;
    // A claim, or another station's clean-up, holds an old mark: the clean-up gives up at once
    // and leaves the old marks to a later turn.
    QTest::newRow("another link holding an old mark") << 1 << false << -1;
    QTest::newRow("another link holding an old mark, settings by session") << 1 << true << -1;
    // A LOCK TABLES, or a backup's read lock, holds the table itself.
    QTest::newRow("another link locking the table") << 2 << false << -1;
    QTest::newRow("another link locking the table, settings by session") << 2 << true << -1;
}

void TestDesfecho::theCleanUpWaitsForNoStation()
{
    QFETCH(int, outraSegura);
    QFETCH(bool, porSessao);
    QFETCH(int, apagadas);
    for (const char c : {'a', 'b', 'c'})
        fx->db().execute(QStringLiteral("INSERT INTO gravacoes (marca, quando) VALUES (?, NOW() - INTERVAL 25 HOUR)"),
                         {marcaDe(c)});
    Database outra(QStringLiteral("outra"));
    outra.open(fx->settings());
    if (outraSegura == 2) {
        outra.execute(QStringLiteral("LOCK TABLES gravacoes WRITE"));
    } else {
        outra.execute(QStringLiteral("START TRANSACTION"));
        if (outraSegura == 1)
            outra.scalar(QStringLiteral("SELECT quando FROM gravacoes WHERE marca = ? FOR UPDATE"), {marcaDe('b')});
        else
            outra.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marcaDe('z')});
    }
    const auto fim = qScopeGuard(
        [&] { outra.execute(outraSegura == 2 ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("ROLLBACK")); });

    // The window's link, on a server that would keep it waiting past what any test waits, in a
    // thread of its own.
    std::atomic<qint64> idDaJanela{0};
    std::atomic<bool> terminou{false};
    int resultado = -2, esperaDepois = 0, esperaDeTabelaDepois = 0;
    std::thread limpeza([&] {
        try {
            Database janela(QStringLiteral("janela"));
            janela.open(fx->settings());
            janela.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 3600, lock_wait_timeout = 3600"));
            if (porSessao)
                janela.semAjustePorComando();
            idDaJanela = janela.connectionId();
            try {
                resultado = limpaMarcas(janela);
            } catch (const DbError &) {
                resultado = -1;
            }
            const auto depois = janela.row(
                QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout AS l, @@SESSION.lock_wait_timeout AS t"));
            esperaDepois = depois->value(QStringLiteral("l")).toInt();
            esperaDeTabelaDepois = depois->value(QStringLiteral("t")).toInt();
        } catch (const DbError &) {
        }
        terminou = true;
    });
    const bool terminouLogo = esperaAte([&] { return terminou.load(); });
    if (!terminouLogo)
        fx->db().execute(QStringLiteral("KILL QUERY ?"), {idDaJanela.load()});
    limpeza.join();
    QVERIFY2(terminouLogo, "the clean-up held its link behind another station");
    QCOMPARE(resultado, apagadas);
    // Its own lock waits end with it.
    QCOMPARE(esperaDepois, 3600);
    QCOMPARE(esperaDeTabelaDepois, 3600);
}

// A station that writes more than a clean-up deletes at once: a full batch brings its next
// clean-up to its next unit's end, until the backlog is gone; then it comes an hour later. A
// unit at its clean-up turn costs the clean-up's two round trips more, counted on the wire.
void TestDesfecho::theCleanUpKeepsUpWithABusyStation()
{
    const int velhas = 2 * LoteDeLimpeza + 50;
    fx->db().execute(
        QStringLiteral("INSERT INTO gravacoes (marca, quando) SELECT RANDOM_BYTES(16), NOW() - INTERVAL 25 HOUR"
                       " FROM seq_1_to_%1")
            .arg(velhas));
    PonteCongelavel ponte(quint16(fx->settings().port));
    DbSettings s = fx->settings();
    s.host = QStringLiteral("127.0.0.1");
    s.port = ponte.porta();
    Database estacao(QStringLiteral("estacao"));
    estacao.open(s);
    const auto unidade = [&] {
        const int antes = ponte.idas();
        {
            Transaction t(estacao);
            estacao.execute(QStringLiteral("UPDATE unidade SET valor = valor + 1 WHERE id = 1"));
            t.commit();
        } // the clean-up, at its turn, comes as the unit ends
        return ponte.idas() - antes;
    };
    const int foraDaVez = unidade();
    using Relogio = std::chrono::steady_clock;
    estacao.setProximaLimpeza(Relogio::now());
    QList<int> restantes, idasAMais;
    for (int turno = 0; turno < 4; ++turno) {
        idasAMais << unidade() - foraDaVez;
        restantes << fx->count(QStringLiteral("gravacoes"), QStringLiteral("quando < NOW() - INTERVAL 1 DAY"));
    }
    QCOMPARE(restantes, (QList<int>{velhas - LoteDeLimpeza, 50, 0, 0}));
    // The fourth unit came after the backlog was gone: not its turn. A cluster node prepares a
    // statement it has not run before in a round trip of its own: the batches' reads and deletes
    // the first time, the delete of the last, shorter batch.
    const QList<int> esperadas = estacao.noDeCluster() ? QList<int>{4, 2, 3, 0} : QList<int>{2, 2, 2, 0};
    QCOMPARE(idasAMais, esperadas);
    QVERIFY(estacao.proximaLimpeza() > Relogio::now() + std::chrono::minutes(55));
    qInfo("idas ao servidor de uma unidade: %d, e %d mais na vez da limpeza", foraDaVez, idasAMais.first());
}

// Stations that end their units at the same moment clean up together, each from the same oldest
// marks. Whichever deletes a mark first, it is deleted and counted once; the marks of the units
// saved meanwhile stay; a station whose clean-up met another's gives up for a later turn, its
// unit saved all the same.
void TestDesfecho::stationsCleaningUpTogetherDeleteEachMarkOnce()
{
    const int velhas = 3 * LoteDeLimpeza;
    fx->db().execute(
        QStringLiteral("INSERT INTO gravacoes (marca, quando) SELECT RANDOM_BYTES(16), NOW() - INTERVAL 25 HOUR"
                       " FROM seq_1_to_%1")
            .arg(velhas));
    const int estacoes = 4, turnos = 3;
    for (int e = 0; e < estacoes; ++e)
        fx->db().execute(QStringLiteral("INSERT INTO unidade (id, valor) VALUES (?, 0)"), {10 + e});
    QMutex trava;
    int apagadas = 0, desistencias = 0;
    const QStringList erros = emParalelo(fx->settings(), estacoes, [&](Database &db, int estacao) {
        for (int turno = 0; turno < turnos; ++turno) {
            retryOnDeadlock(db, [&] {
                Transaction t(db);
                db.execute(QStringLiteral("UPDATE unidade SET valor = valor + 1 WHERE id = ?"), {10 + estacao});
                t.commit();
            });
            // What a unit's end runs at its clean-up turn.
            try {
                const int n = limpaMarcas(db);
                QMutexLocker l(&trava);
                apagadas += n;
            } catch (const DbError &e) {
                // Another station's delete held a mark past the clean-up's second; on a cluster,
                // another node's delete of the same marks came first.
                if (e.code() != QLatin1String("1205") && !(db.noDeCluster() && e.isDeadlock()))
                    throw;
                QMutexLocker l(&trava);
                ++desistencias;
            }
        }
    });
    QCOMPARE(erros, QStringList(estacoes, QString()));
    const QString velha = QStringLiteral("quando < NOW() - INTERVAL 1 DAY");
    QCOMPARE(apagadas, velhas - fx->count(QStringLiteral("gravacoes"), velha));
    // One mark for each unit saved, none taken by a clean-up.
    QCOMPARE(fx->count(QStringLiteral("gravacoes"), QStringLiteral("NOT (%1)").arg(velha)), estacoes * turnos);
    QCOMPARE(fx->count(QStringLiteral("unidade"), QStringLiteral("id >= 10 AND valor = ?"), {turnos}), estacoes);
    const int naCorrida = apagadas;
    // Later turns delete what is left.
    for (int turno = 0; turno < velhas / LoteDeLimpeza + 1; ++turno)
        apagadas += limpaMarcas(fx->db());
    QCOMPARE(apagadas, velhas);
    QCOMPARE(fx->count(QStringLiteral("gravacoes"), velha), 0);
    qInfo("apagadas na corrida: %d; desistências: %d", naCorrida, desistencias);
}

// A shop that grants its accounts rights table by table, the marks' table left out: units are
// saved as before, without marks.
void TestDesfecho::anAccountWithoutRightsOnTheMarksStillSaves()
{
    const QString conta = QStringLiteral("semmarcas");
    const QString senha = QStringLiteral("Senha-de-teste-9");
    const QStringList hosts = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("%")};
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        for (const QString &host : hosts) {
            // Account statements take no bound names; these are the test's own.
            fx->db().execute(
                QStringLiteral("CREATE OR REPLACE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(conta, host, senha));
            fx->db().execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.`unidade` TO '%2'@'%3'")
                                 .arg(fx->settings().database, conta, host));
        }
    }
    const auto apaga = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        for (const QString &host : hosts)
            fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(conta, host));
    });
    DbSettings s = fx->settings();
    s.user = conta;
    s.password = senha;
    Database estacao(QStringLiteral("estacao"));
    estacao.open(s);
    for (int i = 0; i < 2; ++i) {
        Transaction t(estacao);
        estacao.insert(QStringLiteral("INSERT INTO unidade (valor) VALUES (5)"));
        t.commit();
    }
    QCOMPARE(fx->count(QStringLiteral("unidade"), QStringLiteral("valor = 5")), 2);
    QCOMPARE(fx->count(QStringLiteral("gravacoes")), 0);
}

TALISCAR_TEST(TestDesfecho)
#include "tst_desfecho.moc"
