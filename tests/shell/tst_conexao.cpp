#include "Aplicacao.h"
#include "ArquivosDaEstacao.h"
#include "Conexao.h"
#include "DbFixture.h"
#include "Modal.h"
#include "PonteCongelavel.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "TestMain.h"
#include "ULogin.h"
#include "UPrincipal.h"
#include "Vigia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

class TestConexao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void portWithNoteReachesTheConnect();
    void workFolderFallBack();
    void missingServerFileEndsTheRun();
    void servicesStockIsZeroed();
    void stockResetLeavesRightRowsAlone();
    void theStartDoesNotWaitForTheStockReset();
    void aFailedStockResetEndsTheStart();
    void fallbackPassword_data();
    void fallbackPassword();
    void bothPasswordsRefused();
    void lostConnectionComesBackSilently();
    void aServerThatIsDownIsNotTriedWithTheFallback();
    void anActionCutByALostLinkIsToldAsNotDone();
    void aServerThatStopsAnsweringIsToldWithinBounds();
    void theWatchCutsNoOtherLinkOnTheLocalSocket();

private:
    ConfigConexao config() const;
    std::unique_ptr<DbFixture> fx;
    std::unique_ptr<QTemporaryDir> programa, trabalho;
    // Where "localhost" leads: the local socket of a relay a test makes when it needs it.
    QTemporaryDir pastaSoquete;
    QString soqueteLocal;
};

ConfigConexao TestConexao::config() const
{
    ConfigConexao c;
    c.usuario = fx->settings().user;
    c.senha = fx->settings().password;
    return c;
}

void TestConexao::initTestCase()
{
    // The client library finds a local server's socket here, and may read it once, at its first link.
    soqueteLocal = pastaSoquete.filePath(QStringLiteral("sock"));
    qputenv("MYSQL_UNIX_PORT", QFile::encodeName(soqueteLocal));
    fx = std::make_unique<DbFixture>();
}

void TestConexao::init()
{
    fx->clear();
    programa = std::make_unique<QTemporaryDir>();
    trabalho = std::make_unique<QTemporaryDir>();
    escreveArquivo(programa->path(), QStringLiteral("sys.txt"), fx->settings().host + QStringLiteral("\r\n"));
    escreveArquivo(programa->path(), QStringLiteral("banco.txt"), fx->settings().database + QStringLiteral("\r\n"));
}

void TestConexao::portWithNoteReachesTheConnect()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"),
                   QStringLiteral(" %1 (nota)\r\n").arg(fx->settings().port));
    Database db(QStringLiteral("t1"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY(c.conectarNaPartida());
    QCOMPARE(c.settings().port, fx->settings().port);
    QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), fx->settings().database);

    // Letters only give port 0, and a port too long for a number fails the connect.
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QStringLiteral("porta\n"));
    c.UniConnection1BeforeConnect();
    QCOMPARE(c.settings().port, 0);
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QStringLiteral("99999999999999\n"));
    QVERIFY(!c.conectar());
}

void TestConexao::workFolderFallBack()
{
    escreveArquivo(trabalho->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    QFile::remove(QDir(programa->path()).filePath(QStringLiteral("banco.txt")));
    escreveArquivo(trabalho->path(), QStringLiteral("banco.txt"), QStringLiteral("nao_usar"));
    Database db(QStringLiteral("t2"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    c.UniConnection1BeforeConnect();
    QCOMPARE(c.settings().port, fx->settings().port);
    QCOMPARE(c.settings().database, QStringLiteral("vedria")); // no database file in the work folder is read
}

void TestConexao::missingServerFileEndsTheRun()
{
    QFile::remove(QDir(programa->path()).filePath(QStringLiteral("sys.txt")));
    qputenv("TALISCAR_HOME", programa->path().toUtf8());
    PromptsDouble p;
    Database db(QStringLiteral("t3"));
    setBancoDados(&db);
    Conexao c(db, config(), programa->path(), trabalho->path());
    TfrmPincipal w(c, sessao());
    QVERIFY(!w.FormCreate());
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Arquivo SYS.TXT não encontrado")});
    QCOMPARE(p.shown[0].kind, QStringLiteral("warning"));
    QVERIFY(!db.isOpen());
}

void TestConexao::servicesStockIsZeroed()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "PNEU"}, {"revenda", "S"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 1}, {"qt", 3}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 1}, {"qt", 5}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 2}, {"qt", 7}});
    Database db(QStringLiteral("t4"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY(c.conectarNaPartida());
    QVERIFY(c.aguardaZeragem());
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT SUM(qt) FROM estoquef WHERE codprod = 1")).toDouble(), 0.0);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 2")).toDouble(), 7.0);
}

namespace {

// Records what a connection runs, and makes it give up a lock wait after a second: a statement
// that waits on a row another connection holds fails at once instead of holding the test up.
class EsperaCurta : public StatementObserver {
public:
    QStringList vistos;
    void aboutToRun(Database &db, const QString &sql, const QVariantList &) override
    {
        if (m_ajustando)
            return;
        vistos.append(sql);
        m_ajustando = true;
        db.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        m_ajustando = false;
    }

private:
    bool m_ajustando = false;
};

} // namespace

// The reset neither writes nor locks a row already right: another station holding one (or the
// service's product row) does not hold up the connect. Wrong rows are zeroed however many.
void TestConexao::stockResetLeavesRightRowsAlone()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 2}, {"descricao", "PNEU"}, {"revenda", "S"}});
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 3}, {"descricao", "BALANCEAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 1}, {"qt", 0}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 1}, {"codprod", 2}, {"qt", 7}});
    // More wrong rows than one statement zeroes, below and above zero.
    constexpr int Filiais = 1201;
    QStringList linhas;
    QVariantList valores;
    for (int filial = 1; filial <= Filiais; ++filial) {
        linhas.append(QStringLiteral("(?, 3, ?)"));
        valores << filial << filial - 600;
    }
    fx->db().execute(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt) VALUES ") +
                         linhas.join(QLatin1Char(',')),
                     valores);

    Database outra(QStringLiteral("t10"));
    outra.open(fx->settings());
    Transaction edicao(outra);
    outra.exec(QStringLiteral("SELECT * FROM estoquef WHERE codprod IN (1, 2) FOR UPDATE"));
    outra.exec(QStringLiteral("SELECT * FROM cadprod WHERE codprod = 1 FOR UPDATE"));

    EsperaCurta espera;
    Database db(QStringLiteral("t11"));
    db.setObserver(&espera);
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY2(c.conectar(), qPrintable(c.ultimoErro()));
    QCOMPARE(fx->count(QStringLiteral("estoquef"), QStringLiteral("codprod = 3 AND qt = 0")), Filiais);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 2")).toDouble(), 7.0);

    // With nothing wrong, a connect only reads.
    espera.vistos.clear();
    QVERIFY2(c.conectar(), qPrintable(c.ultimoErro()));
    for (const QString &sql : std::as_const(espera.vistos))
        QVERIFY2(!sql.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive), qPrintable(sql));
    QVERIFY(espera.vistos.size() > 0);
}

// The start-up connect hands the reset to a connection of its own: a service's stock row another
// station holds keeps the reset waiting, not the start.
void TestConexao::theStartDoesNotWaitForTheStockReset()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 1}, {"qt", 5}});
    Database outra(QStringLiteral("t12"));
    outra.open(fx->settings());
    auto edicao = std::make_unique<Transaction>(outra);
    outra.exec(QStringLiteral("SELECT * FROM estoquef WHERE codprod = 1 FOR UPDATE"));

    Database db(QStringLiteral("t13"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY2(c.conectarNaPartida(), qPrintable(c.ultimoErro()));
    QCOMPARE(db.scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 1")).toDouble(), 5.0);
    edicao.reset(); // the other station lets go
    QVERIFY2(c.aguardaZeragem(), qPrintable(c.ultimoErro()));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 1")).toDouble(), 0.0);
    QVERIFY(c.aguardaZeragem()); // nothing left to wait for
}

// A link that cannot reset the services' stock is a failed connect, also when the reset ran beside
// the login window: told as such once the login is given, and the run ends with the row untouched.
void TestConexao::aFailedStockResetEndsTheStart()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    qputenv("TALISCAR_HOME", programa->path().toUtf8());
    fx->db().execute(QStringLiteral("CREATE USER IF NOT EXISTS 'leitura'@'%' IDENTIFIED BY 'so_leio'"));
    fx->db().execute(QStringLiteral("GRANT SELECT ON `%1`.* TO 'leitura'@'%'").arg(fx->settings().database));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 1}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
    fx->insert(QStringLiteral("estoquef"), {{"codfilial", 2}, {"codprod", 1}, {"qt", 5}});
    ConfigConexao cfg;
    cfg.usuario = QStringLiteral("leitura");
    cfg.senha = QStringLiteral("so_leio");
    PromptsDouble p;
    Database db(QStringLiteral("t14"));
    setBancoDados(&db);
    Conexao c(db, cfg, programa->path(), trabalho->path());
    TfrmPincipal w(c, sessao());
    QVERIFY(w.FormCreate()); // the login window comes up
    QVERIFY(p.shown.isEmpty());
    noModal<TLogin>(&w, [](TLogin *login) { login->accept(); });
    QVERIFY(!w.mostraLogin());
    QCOMPARE(p.texts().size(), 1);
    QCOMPARE(p.shown[0].kind, QStringLiteral("warning"));
    QVERIFY2(
        p.lastText().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados\n\nUPDATE command denied")),
        qPrintable(p.lastText()));
    QVERIFY(w.lblBemVindo->text().isEmpty()); // no login applied
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT qt FROM estoquef WHERE codprod = 1")).toDouble(), 5.0);
}

void TestConexao::fallbackPassword_data()
{
    QTest::addColumn<QString>("senhaDaConta");
    QTest::addColumn<QString>("ini"); // the [banco] lines of taliscar.ini
    QTest::addColumn<bool>("conecta");
    QTest::addColumn<QString>("senhaUsada");
    QTest::newRow("second password named in the settings")
        << "Balcao-2x"
        << "senha=configurada\nsenhaAlternativa=Balcao-2x" << true << "Balcao-2x";
    // No second password is built in: with none named, only the first is tried.
    QTest::newRow("no second password named") << "Balcao-2x"
                                              << "senha=configurada" << false << "configurada";
    // The characters the settings file reads apart, written as the README says.
    QTest::newRow("first password with , ; \" \\ and a leading space, between quotes")
        << " b,a;l\"c\\o"
        << "senha=\" b,a;l\\\"c\\\\o\"" << true << " b,a;l\"c\\o";
    QTest::newRow("first password starting with @") << "@balcao"
                                                    << "senha=@@balcao" << true << "@balcao";
}

void TestConexao::fallbackPassword()
{
    QFETCH(QString, senhaDaConta);
    QFETCH(QString, ini);
    QFETCH(bool, conecta);
    QFETCH(QString, senhaUsada);
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    escreveArquivo(programa->path(), QStringLiteral("taliscar.ini"),
                   QStringLiteral("[banco]\nusuario=balcao\n") + ini + "\n");
    fx->db().execute(QStringLiteral("CREATE USER IF NOT EXISTS 'balcao'@'%'"));
    // The server's hash of the password, so that no quote of it goes into the statement's text.
    const QString hash = fx->db().scalar(QStringLiteral("SELECT PASSWORD(?)"), {senhaDaConta}).toString();
    QVERIFY(hash.startsWith(QLatin1Char('*')));
    fx->db().execute(QStringLiteral("ALTER USER 'balcao'@'%' IDENTIFIED BY PASSWORD '%1'").arg(hash));
    fx->db().execute(QStringLiteral("GRANT ALL ON `%1`.* TO 'balcao'@'%'").arg(fx->settings().database));
    const ConfigConexao cfg = ConfigConexao::ler(QDir(programa->path()).filePath(QStringLiteral("taliscar.ini")));
    PromptsDouble p;
    Database db(QStringLiteral("t5"));
    Conexao c(db, cfg, programa->path(), trabalho->path());
    QCOMPARE(c.conectarNaPartida(), conecta);
    QCOMPARE(c.settings().password, senhaUsada);
    QVERIFY(p.shown.isEmpty());
    // The password that connected serves every later connect of the run.
    if (conecta)
        QVERIFY(c.conectar());
}

void TestConexao::bothPasswordsRefused()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    qputenv("TALISCAR_HOME", programa->path().toUtf8());
    ConfigConexao cfg;
    cfg.usuario = QStringLiteral("ninguem");
    cfg.senha = QStringLiteral("x");
    cfg.senhaAlternativa = QStringLiteral("Outra-9");
    PromptsDouble p;
    Database db(QStringLiteral("t6"));
    setBancoDados(&db);
    Conexao c(db, cfg, programa->path(), trabalho->path());
    TfrmPincipal w(c, sessao());
    QVERIFY(!w.FormCreate());
    // The server's own words go under the message.
    QCOMPARE(p.texts().size(), 1);
    QVERIFY2(p.lastText().startsWith(
                 QStringLiteral("Não foi possível conectar ao banco de dados\n\nAccess denied for user 'ninguem'")),
             qPrintable(p.lastText()));
    QCOMPARE(c.settings().password, QStringLiteral("Outra-9")); // refused, so the fallback was tried
}

void TestConexao::aServerThatIsDownIsNotTriedWithTheFallback()
{
    // Nothing listens on the port: the first password was never refused.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(porta));
    ConfigConexao cfg;
    cfg.senha = QStringLiteral("configurada");
    Database db(QStringLiteral("t8"));
    Conexao c(db, cfg, programa->path(), trabalho->path());
    QVERIFY(!c.conectarNaPartida());
    QCOMPARE(c.settings().password, QStringLiteral("configurada"));
    QVERIFY2(c.ultimoErro().contains(QStringLiteral("connect"), Qt::CaseInsensitive), qPrintable(c.ultimoErro()));
}

void TestConexao::anActionCutByALostLinkIsToldAsNotDone()
{
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    Database db(QStringLiteral("t9"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY(c.conectarNaPartida());
    PromptsDouble p;
    try {
        throw DbError(QStringLiteral("UPDATE pedido SET status = 'R'"), QStringLiteral("Lost connection"),
                      QStringLiteral("2013"));
    } catch (...) {
        QVERIFY(!trataExcecaoDaAcao(&c)); // the run goes on
    }
    QCOMPARE(p.texts(), QStringList{QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A "
                                                   "operação não foi concluída: repita a operação.")});
}

void TestConexao::aServerThatStopsAnsweringIsToldWithinBounds()
{
    // The station reaches the server through a relay that can freeze as a hung machine does.
    PonteCongelavel ponte(quint16(fx->settings().port));
    escreveArquivo(programa->path(), QStringLiteral("sys.txt"), QStringLiteral("127.0.0.1\r\n"));
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(ponte.porta()));
    Database db(QStringLiteral("t10"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY2(c.conectar(), qPrintable(c.ultimoErro()));
    c.vigia(std::chrono::seconds(1), std::chrono::seconds(2));

    // A statement longer than the watch, on a server that answers, runs to its end.
    QCOMPARE(db.scalar(QStringLiteral("SELECT SLEEP(4)")).toInt(), 0);
    QVERIFY(!c.servidorParou());

    PromptsDouble p;
    p.answer(Prompts::Answer::No); // no further try: the server is still frozen
    ponte.congela(std::chrono::seconds(60));
    QElapsedTimer espera;
    espera.start();
    try {
        db.scalar(QStringLiteral("SELECT 1"));
        QFAIL("the frozen server cannot have answered");
    } catch (...) {
        // The statement is cut after the watch (1 s) and the unanswered question (2 s), with
        // a loaded machine's minute to spare; the link's own limit is ten minutes.
        QVERIFY2(espera.elapsed() < 60000, qPrintable(QString::number(espera.elapsed())));
        QVERIFY(trataExcecaoDaAcao(&c)); // the user chose to end the run
    }
    QCOMPARE(p.texts().size(), 2);
    QCOMPARE(p.texts().at(0), QStringLiteral("O servidor do banco de dados (127.0.0.1, porta %1) não respondeu por 3 "
                                             "segundos, e a operação foi interrompida. O programa vai tentar conectar "
                                             "de novo.")
                                  .arg(ponte.porta()));
    QVERIFY2(p.texts().at(1).startsWith(QStringLiteral("Não é possível conectar o banco de dados. Deseja tentar")),
             qPrintable(p.texts().at(1)));
}

void TestConexao::lostConnectionComesBackSilently()
{
    const QString dir = qEnvironmentVariable("TALISCAR_TEST_DB_DIR");
    if (dir.isEmpty())
        QSKIP("needs the server of scripts/test");
    escreveArquivo(programa->path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    Database db(QStringLiteral("t7"));
    Conexao c(db, config(), programa->path(), trabalho->path());
    QVERIFY(c.conectarNaPartida());

    const QString script = QStringLiteral(TALISCAR_SOURCE_DIR "/scripts/db-server");
    const QStringList args{dir, QString::number(fx->settings().port)};
    QCOMPARE(QProcess::execute(script, QStringList{QStringLiteral("stop")} + args), 0);
    QCOMPARE(QProcess::execute(script, QStringList{QStringLiteral("start")} + args), 0);

    PromptsDouble p;
    try {
        db.exec(QStringLiteral("SELECT 1"));
        QFAIL("the old link should be gone");
    } catch (const DbError &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.code() + QLatin1Char(' ') + e.serverMessage()));
    }
    QCOMPARE(c.UniConnection1ConnectionLost(), Conexao::Resultado::Reconectado);
    QVERIFY(p.shown.isEmpty());
    QCOMPARE(db.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    fx->db().open(fx->settings());
}

namespace {

// The process's links to the local socket at `caminho`: their numbers, and the names the system
// gives them ("socket:[inode]").
QMap<int, QByteArray> ligacoesA(const QString &caminho)
{
    QMap<int, QByteArray> ligacoes;
    const QDir pasta(QStringLiteral("/proc/self/fd"));
    for (const QString &numero : pasta.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char alvo[256];
        const ssize_t tamanho = ::readlink(QFile::encodeName(pasta.filePath(numero)).constData(), alvo, sizeof alvo);
        sockaddr_un par{};
        socklen_t tamanhoPar = sizeof par;
        if (tamanho > 0 && QByteArray(alvo, tamanho).startsWith("socket:") &&
            ::getpeername(numero.toInt(), reinterpret_cast<sockaddr *>(&par), &tamanhoPar) == 0 &&
            par.sun_family == AF_UNIX && QByteArray(par.sun_path) == QFile::encodeName(caminho))
            ligacoes.insert(numero.toInt(), QByteArray(alvo, tamanho));
    }
    return ligacoes;
}

} // namespace

// Over the local socket ("localhost") a link's client end has no name and every link has the
// same peer: the watcher of a held connection whose link was closed, its number taken by
// another link of the station (a background search) in the same held stretch, leaves that link
// alone when the server does not answer.
void TestConexao::theWatchCutsNoOtherLinkOnTheLocalSocket()
{
    const QString dir = qEnvironmentVariable("TALISCAR_TEST_DB_DIR");
    if (dir.isEmpty())
        QSKIP("needs the server of scripts/test");
    PonteCongelavel ponte(soqueteLocal, QDir(dir).filePath(QStringLiteral("sock")));
    DbSettings local = fx->settings();
    local.host = QStringLiteral("localhost");
    Database db(QStringLiteral("t12"));
    db.open(local);
    const QMap<int, QByteArray> antes = ligacoesA(soqueteLocal);
    QCOMPARE(antes.size(), 1);
    const int numero = antes.firstKey();

    VigiaConexao vigia(db, std::chrono::seconds(1), std::chrono::seconds(1));
    // From here the thread never comes back to its event loop: to the watcher it is held.
    db.close();
    Database outra(QStringLiteral("t12-outra"));
    outra.open(local);
    const QMap<int, QByteArray> depois = ligacoesA(soqueteLocal);
    QVERIFY2(depois.contains(numero) && depois.value(numero) != antes.value(numero),
             "the other link did not take the closed link's number");
    ponte.congela(std::chrono::seconds(60));
    // The watcher asks the frozen server, gets no answer and checks its link; its second
    // question shows the check is behind it.
    QElapsedTimer espera;
    espera.start();
    while (ponte.retidas() < 2) {
        if (espera.elapsed() > 60000)
            QFAIL("the watcher asked no second question in a minute");
        QThread::msleep(20);
    }
    ponte.descongela();
    QVERIFY(!vigia.cortou());
    QCOMPARE(outra.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

TALISCAR_TEST(TestConexao)
#include "tst_conexao.moc"
