#include "Abastecimento.h"
#include "Aplicacao.h"
#include "ArquivosDaEstacao.h"
#include "Conexao.h"
#include "CreditoAdministrador.h"
#include "Desfecho.h"
#include "Espera.h"
#include "Falhas.h"
#include "LojaSangria.h"
#include "PonteCongelavel.h"
#include "PromptsDouble.h"
#include "Sangria.h"
#include "Telas.h"
#include "TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>

// A cashier's entry whose link breaks at its COMMIT, told through the event boundary as the
// program tells it: saved, not saved, or to be checked, and what the tables hold afterwards.
class TestCommitSemResposta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theUserHearsWhatTheTablesHold_data();
    void theUserHearsWhatTheTablesHold();
    void aKeyHandedOutAgainIsNotTakenForTheUnit();
    void theCashierSeesTheLookUpWaitForTheUnit_data();
    void theCashierSeesTheLookUpWaitForTheUnit();
    void aNodeHeldAsTheCommitLeavesIsToldTheTruth_data();
    void aNodeHeldAsTheCommitLeavesIsToldTheTruth();

private:
    // The test server's account, as the station's connection settings give it.
    ConfigConexao contaDaEstacao() const
    {
        ConfigConexao cfg;
        cfg.usuario = fx->settings().user;
        cfg.senha = fx->settings().password;
        return cfg;
    }
    std::unique_ptr<DbFixture> fx;
    LojaSangria loja;
    QTemporaryDir programa, trabalho;
};

namespace {

enum Unidade { Suprimento, Credito, Sangria };

const QString caiu =
    QStringLiteral("A conexão com o banco de dados caiu enquanto a operação era gravada e foi restabelecida.");

// Kills a server at once, as a machine that loses power, by the process id in its folder.
void mataServidor(const QString &pasta)
{
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("mariadbd.pid")));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("sem o arquivo do processo do servidor");
    const pid_t pid = pid_t(arquivo.readAll().trimmed().toLongLong());
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        throw std::runtime_error("o servidor não pôde ser derrubado");
    QElapsedTimer espera;
    espera.start();
    while (::kill(pid, 0) == 0) {
        if (espera.elapsed() > 60000)
            throw std::runtime_error("o servidor derrubado não terminou em 60 s");
        QThread::msleep(20);
    }
}

void rodaScript(const QString &script, const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(TALISCAR_SOURCE_DIR "/scripts/") + script, argumentos);
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("scripts/" + script + " falhou").toStdString());
}

pid_t processoDoServidor(const QString &pasta)
{
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("mariadbd.pid")));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("sem o arquivo do processo do servidor");
    return pid_t(arquivo.readAll().trimmed().toLongLong());
}

// Waits until the node counts `nos` nodes in its cluster.
void esperaCluster(Database &no, int nos)
{
    QElapsedTimer espera;
    espera.start();
    while (true) {
        const auto linha = no.row(QStringLiteral("SHOW STATUS LIKE 'wsrep_cluster_size'"));
        if (linha && linha->value(QStringLiteral("Value")).toInt() == nos)
            return;
        if (espera.elapsed() > 60000)
            throw std::runtime_error("o cluster não mudou de tamanho em 60 s");
        QThread::msleep(50);
    }
}

// Runs `queda` once, as the unit is about to send its COMMIT, after noting the key the unit's
// supply was given.
class QuedaNoCommit : public StatementObserver {
public:
    explicit QuedaNoCommit(std::function<void(qint64 chave)> queda) : m_queda(std::move(queda)) {}
    void aboutToRun(Database &db, const QString &sql, const QVariantList &) override
    {
        if (m_feito || !ehConfirmacao(sql))
            return;
        m_feito = true;
        db.setObserver(nullptr);
        const qint64 chave =
            db.scalar(QStringLiteral("SELECT MAX(CodAbastecimento) FROM cadabastecimento")).toLongLong();
        m_queda(chave);
    }
    bool feito() const { return m_feito; }

private:
    std::function<void(qint64)> m_queda;
    bool m_feito = false;
};

} // namespace

void TestCommitSemResposta::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
    // The station's connection files name the test server (on a cluster, its first node).
    escreveArquivo(programa.path(), QStringLiteral("sys.txt"), fx->settings().host + QStringLiteral("\r\n"));
    escreveArquivo(programa.path(), QStringLiteral("banco.txt"), fx->settings().database + QStringLiteral("\r\n"));
    escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
}

void TestCommitSemResposta::init()
{
    loja.preencheSangria();
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codempresa = CodFilial, moedadinheiro = ?"),
                     {int(LojaCaixa::Dinheiro)});
}

void TestCommitSemResposta::theUserHearsWhatTheTablesHold_data()
{
    QTest::addColumn<int>("unidade");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("noCommit");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<int>("linhas");

    const QString gravada = caiu + QStringLiteral(" A operação foi gravada: não a repita.");
    const QString naoGravada = caiu + QStringLiteral(" A operação não foi gravada: repita a operação.");
    const QString antes = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A operação não foi "
                                         "concluída: repita a operação.");
    const QString suprimentos = QStringLiteral("SELECT COUNT(*) FROM cadabastecimento JOIN cadmovimento"
                                               " ON cadmovimento.CodAbastecimento = cadabastecimento.CodAbastecimento");
    const QString creditos =
        QStringLiteral("SELECT COUNT(*) FROM credcli JOIN contasreceber ON contasreceber.codcli = credcli.codcli");
    // The supply's COMMIT ran, and only its answer was lost: a cashier told to repeat it would
    // have put the 20,00 in twice.
    QTest::newRow("suprimento, resposta perdida")
        << int(Suprimento) << int(InjetorFalhas::Modo::RespostaPerdida) << true << gravada << suprimentos << 1;
    QTest::newRow("suprimento, queda no COMMIT")
        << int(Suprimento) << int(InjetorFalhas::Modo::QuedaConexao) << true << naoGravada << suprimentos << 0;
    QTest::newRow("suprimento, queda antes do COMMIT")
        << int(Suprimento) << int(InjetorFalhas::Modo::QuedaConexao) << false << antes << suprimentos << 0;
    QTest::newRow("crédito, resposta perdida")
        << int(Credito) << int(InjetorFalhas::Modo::RespostaPerdida) << true << gravada << creditos << 1;
    QTest::newRow("crédito, queda no COMMIT")
        << int(Credito) << int(InjetorFalhas::Modo::QuedaConexao) << true << naoGravada << creditos << 0;
    // A withdrawal's save only changes the row its opening inserted: its mark tells either way.
    const QString sangrias = QStringLiteral("SELECT COUNT(*) FROM cadsangria WHERE Valor = 20");
    QTest::newRow("sangria, resposta perdida")
        << int(Sangria) << int(InjetorFalhas::Modo::RespostaPerdida) << true << gravada << sangrias << 1;
    QTest::newRow("sangria, queda no COMMIT")
        << int(Sangria) << int(InjetorFalhas::Modo::QuedaConexao) << true << naoGravada << sangrias << 0;
}

void TestCommitSemResposta::theUserHearsWhatTheTablesHold()
{
    QFETCH(int, unidade);
    QFETCH(int, modo);
    QFETCH(bool, noCommit);
    QFETCH(QString, mensagem);
    QFETCH(QString, contagem);
    QFETCH(int, linhas);

    Database db(QStringLiteral("estacao"));
    Conexao c(db, contaDaEstacao(), programa.path(), trabalho.path());
    QVERIFY(c.conectar());
    const qint64 sangria = unidade == Sangria ? abreSangria(db, LojaSangria::quem(), QDateTime::currentDateTime()) : 0;

    PromptsDouble p;
    InjetorFalhas injetor(db);
    if (noCommit)
        injetor.falhaAoConfirmar(InjetorFalhas::Modo(modo));
    else
        injetor.falhaAoGravar(QStringLiteral("cadmovimento"), InjetorFalhas::Modo(modo));
    try {
        const DadosMovimento vinte = LojaSangria::dados(Money::fromCents(2000));
        switch (unidade) {
        case Suprimento:
            salvaAbastecimento(db, vinte, LojaSangria::quem(), QDateTime::currentDateTime());
            break;
        case Credito:
            gravaCredito(db, {QStringLiteral("10"), QStringLiteral("20,00"), QStringLiteral("ADIANTAMENTO")}, 1,
                         LojaCaixa::Caixa1);
            break;
        case Sangria:
            salvaSangria(db, sangria, vinte, 1);
            break;
        }
        QFAIL("the link should have broken");
    } catch (...) {
        QVERIFY(!trataExcecaoDaAcao(&c)); // the run goes on
    }
    QVERIFY(injetor.disparou());
    QCOMPARE(p.texts(), QStringList{mensagem});
    QCOMPARE(fx->db().scalar(contagem).toInt(), linhas);
}

// The server dies with the unit's COMMIT on its way (on a cluster, the station's node is lost
// before it), and the unit's supply was never saved. Other stations go on, and one of their
// supplies is given the key the unit's supply had: a restarted server, or a cluster that lost a
// node, hands out again a key no committed row holds. The cashier is told to repeat the supply,
// and the table holds the other stations' supplies only.
void TestCommitSemResposta::aKeyHandedOutAgainIsNotTakenForTheUnit()
{
    const QString servidor = qEnvironmentVariable("TALISCAR_TEST_DB_DIR");
    const QString cluster = qEnvironmentVariable("TALISCAR_TEST_GALERA_DIR");
    const QList<DbSettings> nos = fx->nodeSettings();
    const bool emCluster = !cluster.isEmpty() && nos.size() >= 3;
    if (servidor.isEmpty() && !emCluster)
        QSKIP("needs the server of scripts/test, or its cluster");
    // On the cluster the station works on the third node, the one that is lost; support then
    // points it at the second.
    const DbSettings daEstacao = emCluster ? nos.at(2) : fx->settings();
    escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(daEstacao.port));
    const auto volta = qScopeGuard([&] {
        escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
        if (emCluster) {
            rodaScript(QStringLiteral("galera"), {QStringLiteral("start-node"), cluster, QStringLiteral("3")});
        } else {
            // The fixture's link died with the server.
            fx->db().open(fx->settings());
            LojaCaixa::leituraCausal(fx->db());
        }
    });

    // Every node's next key starts from the same place, as rows committed and replicated leave
    // it (an empty table keeps where the earlier cases' failed units left one node's).
    fx->db().execute(QStringLiteral("TRUNCATE TABLE cadabastecimento"));
    Database db(QStringLiteral("estacao"));
    Conexao c(db, contaDaEstacao(), programa.path(), trabalho.path());
    QVERIFY(c.conectar());

    // The other stations: through the nodes that stay, in turn.
    const QList<DbSettings> outras =
        emCluster ? QList<DbSettings>{nos.at(0), nos.at(1)} : QList<DbSettings>{fx->settings()};
    QList<qint64> chavesDasOutras;
    qint64 chaveDaUnidade = 0;
    QuedaNoCommit queda([&](qint64 chave) {
        chaveDaUnidade = chave;
        if (emCluster) {
            mataServidor(QDir(cluster).filePath(QStringLiteral("node3")));
            for (const DbSettings &no : outras) {
                Database d(QStringLiteral("tamanho"));
                d.open(no);
                esperaCluster(d, 2);
            }
        } else {
            mataServidor(servidor);
            rodaScript(QStringLiteral("db-server"),
                       {QStringLiteral("start"), servidor, QString::number(fx->settings().port)});
        }
        for (int i = 0; i < 6 && !chavesDasOutras.contains(chave); ++i) {
            Database outra(QStringLiteral("outra"));
            outra.open(outras.at(i % outras.size()));
            chavesDasOutras.append(salvaAbastecimento(outra, LojaSangria::dados(Money::fromCents(3500)),
                                                      LojaSangria::quem(), QDateTime::currentDateTime()));
        }
        if (emCluster)
            escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(nos.at(1).port));
    });
    db.setObserver(&queda);

    PromptsDouble p;
    try {
        salvaAbastecimento(db, LojaSangria::dados(Money::fromCents(2000)), LojaSangria::quem(),
                           QDateTime::currentDateTime());
        QFAIL("the link should have broken");
    } catch (...) {
        db.setObserver(nullptr);
        QVERIFY(!trataExcecaoDaAcao(&c)); // the run goes on
    }
    QVERIFY(queda.feito());
    // What the scenario needs: another station's supply holds the key the unit's had.
    QVERIFY2(chavesDasOutras.contains(chaveDaUnidade),
             qPrintable(QStringLiteral("unit %1, others %2").arg(chaveDaUnidade).arg([&] {
                 QStringList l;
                 for (qint64 k : std::as_const(chavesDasOutras))
                     l << QString::number(k);
                 return l.join(QLatin1Char(','));
             }())));
    QCOMPARE(p.texts(), QStringList{caiu + QStringLiteral(" A operação não foi gravada: repita a operação.")});

    Database leitura(QStringLiteral("leitura"));
    leitura.open(emCluster ? nos.at(0) : fx->settings());
    LojaCaixa::leituraCausal(leitura);
    QCOMPARE(leitura.scalar(QStringLiteral("SELECT COUNT(*) FROM cadabastecimento WHERE Valor = 20")).toInt(), 0);
    QCOMPARE(leitura
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM cadabastecimento JOIN cadmovimento"
                                        " ON cadmovimento.CodAbastecimento = cadabastecimento.CodAbastecimento"
                                        " WHERE cadabastecimento.Valor = 35"))
                 .toInt(),
             chavesDasOutras.size());
}

void TestCommitSemResposta::theCashierSeesTheLookUpWaitForTheUnit_data()
{
    QTest::addColumn<int>("esperaDoServidor"); // the station's lock wait on the server, in seconds
    QTest::addColumn<bool>("terminaAoVer");    // the server ends the unit once the box shows
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("mensagem");
    const QString inicio = QStringLiteral("O servidor do banco de dados não confirmou a gravação da operação.");
    const QString aguarde = QStringLiteral("O servidor do banco de dados ainda está terminando a operação.\nAguarde: o "
                                           "programa está conferindo se ela foi gravada (até %1 segundos).");
    QTest::newRow("saved while the box shows")
        << 50 << true << aguarde.arg(60) << inicio + QStringLiteral(" A operação foi gravada: não a repita.");
    // A server whose lock wait is a second has surely ended the unit eleven seconds on; one that
    // has not may still save it.
    QTest::newRow("still held when the wait ends")
        << 1 << false << aguarde.arg(11)
        << inicio + QStringLiteral(" Não foi possível saber se a operação foi gravada, e ela ainda pode aparecer no "
                                   "próximo minuto.\n\nAntes de repeti-la, aguarde um minuto e confira se ela já "
                                   "aparece (no caixa, nas contas, no pedido ou no cadastro em que foi feita); "
                                   "repita-a só se não aparecer.");
}

// The server could not say whether it saved the supply, and is still finishing it: the cashier
// sees a box saying the program waits for the server, and then hears what became of the supply.
void TestCommitSemResposta::theCashierSeesTheLookUpWaitForTheUnit()
{
    QFETCH(int, esperaDoServidor);
    QFETCH(bool, terminaAoVer);
    QFETCH(QString, caixa);
    QFETCH(QString, mensagem);
    Database db(QStringLiteral("estacao"));
    Conexao c(db, contaDaEstacao(), programa.path(), trabalho.path());
    QVERIFY(c.conectar());
    db.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = ?"), {esperaDoServidor});

    // The unit on the server: its mark in, not yet committed, until it is let go.
    const QByteArray marca = novaMarca();
    std::atomic<bool> segura{false}, solta{false};
    QString erro;
    std::thread servidor([&] {
        try {
            Database d(QStringLiteral("servidor"));
            d.open(fx->settings());
            d.execute(QStringLiteral("START TRANSACTION"));
            d.execute(QStringLiteral("INSERT INTO gravacoes (marca) VALUES (?)"), {marca});
            segura = true;
            QElapsedTimer t;
            t.start();
            while (!solta && t.elapsed() < 2 * EsperaTravada)
                QThread::msleep(20);
            d.execute(QStringLiteral("COMMIT"));
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
            segura = true;
        }
    });
    const auto junta = qScopeGuard([&] {
        solta = true;
        servidor.join();
    });
    QVERIFY(esperaAte([&] { return segura.load(); }));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    // What the box says, seen while the look-up waits.
    QString texto;
    bool ficouAposEsc = false;
    QTimer olha;
    QObject::connect(&olha, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *espera = qobject_cast<QProgressDialog *>(w);
            if (espera && espera->objectName() == QLatin1String("esperaDesfecho") && espera->isVisible() &&
                texto.isEmpty()) {
                texto = espera->labelText();
                fotografa(*espera, QStringLiteral("commitsemresposta-espera"));
                // The box stays while the look-up goes on, whatever the cashier presses.
                QTest::keyClick(espera, Qt::Key_Escape);
                ficouAposEsc = espera->isVisible();
                if (terminaAoVer)
                    solta = true;
            }
        }
    });
    olha.start(100);
    PromptsDouble p;
    try {
        throw DesfechoIncerto(
            DbError(QStringLiteral("COMMIT"), QStringLiteral("Error during commit"), QStringLiteral("1180")), marca);
    } catch (...) {
        QVERIFY(!trataExcecaoDaAcao(&c));
    }
    olha.stop();
    QCOMPARE(texto, caixa);
    QVERIFY(ficouAposEsc);
    QCOMPARE(p.texts(), QStringList{mensagem});
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<QProgressDialog *>(w) && w->isVisible()));
}

void TestCommitSemResposta::aNodeHeldAsTheCommitLeavesIsToldTheTruth_data()
{
    QTest::addColumn<int>("segurado"); // the station's node, held (0-based)
    QTest::addColumn<int>("volta");    // the node the station comes back through
    QTest::newRow("node 3 held, back through node 1") << 2 << 0;
    QTest::newRow("node 1 held, back through node 2") << 0 << 1;
}

// On a cluster, the station's node is held (alive, as a machine that stalls) right as the
// unit's COMMIT leaves for it, and the station's link is lost; the station comes back through
// another node, whose look-up cannot see a unit the held node has not sent to the others yet.
// Whatever the race between the two, the answer is what every node holds once the node goes on,
// and a cashier who follows it has the supply once.
void TestCommitSemResposta::aNodeHeldAsTheCommitLeavesIsToldTheTruth()
{
    QFETCH(int, segurado);
    QFETCH(int, volta);
    const QString cluster = qEnvironmentVariable("TALISCAR_TEST_GALERA_DIR");
    const QList<DbSettings> nos = fx->nodeSettings();
    if (cluster.isEmpty() || nos.size() < 3)
        QSKIP("needs the cluster of scripts/test --galera");
    const pid_t pidSegurado = processoDoServidor(QDir(cluster).filePath(QStringLiteral("node%1").arg(segurado + 1)));
    QVERIFY(pidSegurado > 0);
    const auto solto = qScopeGuard([&] {
        ::kill(pidSegurado, SIGCONT);
        escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    });
    const QString gravada = caiu + QStringLiteral(" A operação foi gravada: não a repita.");
    const QString naoGravada = caiu + QStringLiteral(" A operação não foi gravada: repita a operação.");
    const QString suprimentos = QStringLiteral("SELECT COUNT(*) FROM cadabastecimento JOIN cadmovimento"
                                               " ON cadmovimento.CodAbastecimento = cadabastecimento.CodAbastecimento"
                                               " WHERE cadabastecimento.Valor = ?");
    int cortadas = 0, definidas = 0;
    const int vezes = 10;
    for (int vez = 0; vez < vezes; ++vez) {
        const int valor = 100 + vez;
        // The station reaches its node through a relay that can lose its link.
        PonteCongelavel ponte(quint16(nos.at(segurado).port));
        escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(ponte.porta()));
        Database db(QStringLiteral("estacao"));
        Conexao c(db, contaDaEstacao(), programa.path(), trabalho.path());
        QVERIFY(c.conectar());

        // Once the relay passed the unit's COMMIT on to the node (a node gets the mark first, as
        // a request of its own), the node is held, at once or a millisecond later, and the
        // station's link lost; the node is released once the station has its answer, never past
        // two seconds: the cluster must not lose it meanwhile.
        std::atomic<bool> respondida{false}, seguro{false};
        std::thread segura;
        const auto solta = qScopeGuard([&] {
            respondida = true;
            if (segura.joinable())
                segura.join();
        });
        QuedaNoCommit queda([&](qint64) {
            escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(nos.at(volta).port));
            ponte.cortaAposOPedido(
                [&, atraso = vez % 2] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
                    ::kill(pidSegurado, SIGSTOP);
                    seguro = true;
                },
                QByteArrayLiteral("COMMIT"));
            segura = std::thread([&] {
                for (int i = 0; i < 400 && !respondida; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ::kill(pidSegurado, SIGCONT);
            });
        });
        db.setObserver(&queda);
        PromptsDouble p;
        bool cortada = false;
        try {
            salvaAbastecimento(db, LojaSangria::dados(Money::fromCents(valor * 100)), LojaSangria::quem(),
                               QDateTime::currentDateTime());
        } catch (...) {
            db.setObserver(nullptr);
            QVERIFY(!trataExcecaoDaAcao(&c)); // the run goes on
            cortada = true;
        }
        respondida = true;
        if (segura.joinable())
            segura.join();
        QVERIFY(queda.feito());
        // The relay held the node after the COMMIT itself went to it.
        QVERIFY(seguro);
        // The node answered before the cut: the supply was saved, as the station heard.
        const QString resposta = cortada ? p.texts().value(0) : gravada;
        cortadas += cortada ? 1 : 0;

        // Every node, once it applied what the cluster committed, holds the same.
        QList<int> contagens;
        for (const DbSettings &no : nos) {
            Database leitura(QStringLiteral("leitura"));
            leitura.open(no);
            esperaCluster(leitura, nos.size());
            LojaCaixa::leituraCausal(leitura);
            contagens << leitura.scalar(suprimentos, {valor}).toInt();
        }
        QVERIFY2(contagens.count(contagens.first()) == contagens.size(),
                 qPrintable(QStringLiteral("vez %1: nós com %2, %3, %4")
                                .arg(vez)
                                .arg(contagens[0])
                                .arg(contagens[1])
                                .arg(contagens[2])));
        if (resposta == gravada) {
            QCOMPARE(contagens.first(), 1);
            definidas += cortada ? 1 : 0;
        } else if (resposta == naoGravada) {
            QCOMPARE(contagens.first(), 0);
            ++definidas;
        } else {
            QVERIFY2(resposta.contains(QStringLiteral("Não foi possível saber")), qPrintable(resposta));
        }
        // The cashier does as told: repeats what was not saved, or what does not show.
        if (contagens.first() == 0) {
            Database outra(QStringLiteral("outra"));
            outra.open(nos.at(0));
            salvaAbastecimento(outra, LojaSangria::dados(Money::fromCents(valor * 100)), LojaSangria::quem(),
                               QDateTime::currentDateTime());
        }
        for (const DbSettings &no : nos) {
            Database leitura(QStringLiteral("leitura"));
            leitura.open(no);
            LojaCaixa::leituraCausal(leitura);
            QCOMPARE(leitura.scalar(suprimentos, {valor}).toInt(), 1);
        }
    }
    // What the test is for: links lost with the unit on its way. A node held only a moment
    // leaves the look-up its answer.
    qInfo("%s: %d de %d ligações cortadas, %d respostas certas", QTest::currentDataTag(), cortadas, vezes, definidas);
    QVERIFY2(cortadas >= vezes / 2, qPrintable(QStringLiteral("only %1 of %2 links lost").arg(cortadas).arg(vezes)));
    QCOMPARE(definidas, cortadas);
}

TALISCAR_TEST(TestCommitSemResposta)
#include "tst_commitsemresposta.moc"
