#include "DbFixture.h"
#include "Desfecho.h"
#include "Espera.h"
#include "Falhas.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "Travas.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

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
    void aUnitTheServerStillHoldsIsWaitedFor_data();
    void aUnitTheServerStillHoldsIsWaitedFor();
    void theCleanUpWaitsForNoStation_data();
    void theCleanUpWaitsForNoStation();
    void theCleanUpKeepsUpWithABusyStation();
    void anAccountWithoutRightsOnTheMarksStillSaves();

private:
    int valorDaLinha() { return fx->db().scalar(QStringLiteral("SELECT valor FROM unidade WHERE id = 1")).toInt(); }
    std::unique_ptr<DbFixture> fx;
};

namespace {

enum Escrita { Insere, SoAltera };

DesfechoIncerto perdida(const QByteArray &marca)
{
    return DesfechoIncerto(
        DbError(QStringLiteral("COMMIT"), QStringLiteral("Lost connection to server"), QStringLiteral("2013")), marca);
}

QByteArray marcaDe(char c)
{
    return QByteArray(16, c);
}

} // namespace

void TestDesfecho::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    fx->db().execute(QStringLiteral("CREATE TABLE unidade (id INT AUTO_INCREMENT PRIMARY KEY, valor INT NOT NULL)"
                                    " ENGINE=InnoDB"));
}

void TestDesfecho::init()
{
    fx->db().execute(QStringLiteral("DELETE FROM unidade"));
    fx->db().execute(QStringLiteral("DELETE FROM gravacoes"));
    fx->db().execute(QStringLiteral("INSERT INTO unidade (id, valor) VALUES (1, 0)"));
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

void TestDesfecho::aUnitTheServerStillHoldsIsWaitedFor_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("then committed") << true;
    QTest::newRow("then rolled back") << false;
}

// The station's link is gone, and the server is still finishing the unit it carried: its mark
// is in, not yet committed. The claim waits for it and answers what became of it.
void TestDesfecho::aUnitTheServerStillHoldsIsWaitedFor()
{
    QFETCH(bool, confirma);
    const QByteArray marca = novaMarca();
    Database servidor(QStringLiteral("servidor"));
    servidor.open(fx->settings());
    servidor.execute(QStringLiteral("START TRANSACTION"));
    servidor.execute(QStringLiteral("UPDATE unidade SET valor = 7 WHERE id = 1"));
    servidor.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});

    // The station back on a new link, in a thread of its own: the claim waits there.
    std::atomic<qint64> idDaVolta{0};
    std::atomic<bool> terminou{false};
    std::optional<bool> resposta;
    QString erro;
    std::thread consulta([&] {
        try {
            Database volta(QStringLiteral("volta"));
            volta.open(fx->settings());
            idDaVolta = volta.connectionId();
            resposta = unidadeGravada(volta, perdida(marca));
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        terminou = true;
    });
    // Until the claim waits for the unit's mark (or, wrongly, answered without waiting).
    const bool esperou = esperaTravarOuTerminar(fx->db(), idDaVolta, terminou) && !terminou;
    // The server takes its time over the unit, as a loaded one does: a claim that gives up
    // within a second has no answer yet.
    if (esperou)
        QThread::msleep(2500);
    servidor.execute(confirma ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    consulta.join();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY2(esperou, qPrintable(QStringLiteral("the claim answered %1 before the unit ended")
                                     .arg(resposta ? QString::number(*resposta) : QStringLiteral("nothing"))));
    QCOMPARE(resposta, std::optional<bool>(confirma));
    QCOMPARE(valorDaLinha(), confirma ? 7 : 0);
}

void TestDesfecho::theCleanUpWaitsForNoStation_data()
{
    QTest::addColumn<bool>("marcaVelha");
    QTest::addColumn<int>("apagadas");
    // The first units after a day without work: a station's new mark, not yet committed, at the
    // end of the old ones' range.
    QTest::newRow("another station's new mark") << false << 3;
    // A claim, or another station's clean-up, holds an old mark: the clean-up gives up at once
    // and leaves the old marks to a later turn.
    QTest::newRow("another link holding an old mark") << true << -1;
}

void TestDesfecho::theCleanUpWaitsForNoStation()
{
    QFETCH(bool, marcaVelha);
    QFETCH(int, apagadas);
    for (const char c : {'a', 'b', 'c'})
        fx->db().execute(QStringLiteral("INSERT INTO gravacoes (marca, quando) VALUES (?, NOW() - INTERVAL 25 HOUR)"),
                         {marcaDe(c)});
    Database outra(QStringLiteral("outra"));
    outra.open(fx->settings());
    outra.execute(QStringLiteral("START TRANSACTION"));
    if (marcaVelha)
        outra.scalar(QStringLiteral("SELECT quando FROM gravacoes WHERE marca = ? FOR UPDATE"), {marcaDe('b')});
    else
        outra.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marcaDe('z')});
    const auto fim = qScopeGuard([&] { outra.execute(QStringLiteral("ROLLBACK")); });

    // The window's link, on a server that would keep it waiting past what any test waits, in a
    // thread of its own.
    std::atomic<qint64> idDaJanela{0};
    std::atomic<bool> terminou{false};
    int resultado = -2, esperaDepois = 0;
    std::thread limpeza([&] {
        try {
            Database janela(QStringLiteral("janela"));
            janela.open(fx->settings());
            janela.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 3600"));
            idDaJanela = janela.connectionId();
            try {
                resultado = limpaMarcas(janela);
            } catch (const DbError &) {
                resultado = -1;
            }
            esperaDepois = janela.scalar(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt();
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
    // Its own lock wait ends with it.
    QCOMPARE(esperaDepois, 3600);
}

// A station that writes more than a clean-up deletes at once: a full batch brings its next
// clean-up to its next unit's end, until the backlog is gone.
void TestDesfecho::theCleanUpKeepsUpWithABusyStation()
{
    const int velhas = 2 * LoteDeLimpeza + 50;
    fx->db().execute(
        QStringLiteral("INSERT INTO gravacoes (marca, quando) SELECT RANDOM_BYTES(16), NOW() - INTERVAL 25 HOUR"
                       " FROM seq_1_to_%1")
            .arg(velhas));
    QList<int> apagadas;
    for (int turno = 0; turno < 4; ++turno) {
        apagadas << limpaMarcas(fx->db());
        if (intervaloDaLimpeza(apagadas.last()) > std::chrono::minutes(0))
            break;
    }
    QCOMPARE(apagadas, (QList<int>{LoteDeLimpeza, LoteDeLimpeza, 50}));
    QCOMPARE(fx->count(QStringLiteral("gravacoes")), 0);
    QCOMPARE(intervaloDaLimpeza(0), std::chrono::minutes(60));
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
