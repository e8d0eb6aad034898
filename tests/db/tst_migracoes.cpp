#include "DbFixture.h"
#include "Falhas.h"
#include "Migracoes.h"
#include "TestMain.h"
#include "TravaEsquema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

// The step that brings a database up to date: the record of applied migrations, each applied
// once, on one server or across the nodes of a cluster, and the command a shop runs for it.
class TestMigracoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void aNewDatabaseRecordsEveryMigrationItWasMadeWith();
    void aDatabaseWithoutTheRecordGetsItAndASecondRunChangesNothing();
    void aDatabaseWithTheRecordAppliesOnlyTheNewMigration();
    void aFailedMigrationIsNotRecordedAndStopsTheRun();
    void stationsStartingAtOnceApplyEachMigrationOnce();
    void aMigrationLeftHalfDoneHereIsAppliedAgain();
    void aMigrationTakenOnAnotherServerIsWaitedFor();
    void theCommandUpdatesTheDatabaseTheConnectionFilesName();
    void theCommandRefusesWhenItCannotConnect_data();
    void theCommandRefusesWhenItCannotConnect();

private:
    // Runs of each migration, one row per run, as the test migrations count them.
    void criaTabelas();
    QMap<QString, int> execucoes();
    QStringList registradas();
    std::unique_ptr<DbFixture> fx;
    DbSettings outro; // a database of this test's own, with no shop tables
    Database db{QStringLiteral("migracoes")};
};

namespace {

// A migration that counts its runs; `extra` runs after the count.
Migracao contada(const QString &arquivo, const QString &extra = QString())
{
    return migracao(
        arquivo,
        QStringLiteral("-- %1\nINSERT INTO execucoes (arquivo) VALUES ('%1');\n%2").arg(arquivo, extra).toUtf8());
}

// What the command says and how it ends.
struct Saida {
    int codigo = -1;
    QString texto;
};

Saida executaComando(const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALISCAR_HOME"), home);
    // The work folder's fall-back connection files are this test's too.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TALISCAR_ATUALIZA_BANCO), {});
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

void escreve(const QString &pasta, const QString &nome, const QString &texto)
{
    QFile f(QDir(pasta).filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

} // namespace

void TestMigracoes::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    outro = fx->settings();
    outro.database += QStringLiteral("_m");
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    fx->db().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(outro.database));
    fx->db().execute(
        QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(outro.database));
    db.open(outro);
    criaTabelas();
}

// The runs' count, and the table the concurrency helpers read to catch up with a cluster.
void TestMigracoes::criaTabelas()
{
    db.execute(
        QStringLiteral("CREATE TABLE execucoes (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, arquivo VARCHAR(100))"));
    db.execute(QStringLiteral("CREATE TABLE travas (nome VARCHAR(100) NOT NULL PRIMARY KEY)"));
}

// Each case starts from a database made before the record.
void TestMigracoes::init()
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS migracoes"));
    db.execute(QStringLiteral("DELETE FROM execucoes"));
}

void TestMigracoes::cleanupTestCase()
{
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    db.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(outro.database));
}

QMap<QString, int> TestMigracoes::execucoes()
{
    QMap<QString, int> n;
    for (const Row &r : db.rows(QStringLiteral("SELECT arquivo, COUNT(*) n FROM execucoes GROUP BY arquivo")))
        n.insert(r.text(QStringLiteral("arquivo")), int(r.integer(QStringLiteral("n"))));
    return n;
}

QStringList TestMigracoes::registradas()
{
    QStringList r;
    for (const Row &l :
         db.rows(QStringLiteral("SELECT arquivo FROM migracoes WHERE aplicada IS NOT NULL ORDER BY arquivo")))
        r << l.text(QStringLiteral("arquivo"));
    return r;
}

void TestMigracoes::aNewDatabaseRecordsEveryMigrationItWasMadeWith()
{
    QStringList arquivos, somas;
    for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations")))) {
        arquivos << m.arquivo;
        somas << m.soma;
    }
    QVERIFY(arquivos.size() > 20);
    QStringList gravados, somasGravadas;
    for (const Row &r : fx->db().rows(QStringLiteral("SELECT arquivo, soma FROM migracoes WHERE aplicada IS NOT NULL "
                                                     "ORDER BY arquivo"))) {
        gravados << r.text(QStringLiteral("arquivo"));
        somasGravadas << r.text(QStringLiteral("soma"));
    }
    QCOMPARE(gravados, arquivos);
    QCOMPARE(somasGravadas, somas);
    // The shop's database, current: the step finds nothing to do.
    const ResultadoMigracoes r =
        aplicaMigracoes(fx->db(), migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))));
    QCOMPARE(r.aplicadas, QStringList());
    QCOMPARE(r.jaRegistradas, arquivos);
}

void TestMigracoes::aDatabaseWithoutTheRecordGetsItAndASecondRunChangesNothing()
{
    const QList<Migracao> lista = {contada(QStringLiteral("001_a.sql")), contada(QStringLiteral("002_b.sql")),
                                   contada(QStringLiteral("003_c.sql"))};
    // Applied by hand once, as every start did before the record.
    for (const Migracao &m : lista)
        for (const QString &c : splitSqlScript(QString::fromUtf8(m.texto)))
            db.execute(c);

    ResultadoMigracoes r;
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema); // the record's table is made
        r = aplicaMigracoes(db, lista);
    }
    const QStringList todas = {QStringLiteral("001_a.sql"), QStringLiteral("002_b.sql"), QStringLiteral("003_c.sql")};
    QCOMPARE(r.aplicadas, todas);
    QCOMPARE(registradas(), todas);
    const QMap<QString, int> duasVezes = {{todas[0], 2}, {todas[1], 2}, {todas[2], 2}};
    QCOMPARE(execucoes(), duasVezes);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes WHERE soma = ?"), {lista[1].soma}).toInt(), 1);

    const QString quando =
        db.scalar(QStringLiteral("SELECT GROUP_CONCAT(aplicada ORDER BY arquivo) FROM migracoes")).toString();
    r = aplicaMigracoes(db, lista);
    QCOMPARE(r.aplicadas, QStringList());
    QCOMPARE(r.jaRegistradas, todas);
    QCOMPARE(execucoes(), duasVezes);
    QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(aplicada ORDER BY arquivo) FROM migracoes")).toString(),
             quando);
}

void TestMigracoes::aDatabaseWithTheRecordAppliesOnlyTheNewMigration()
{
    QList<Migracao> lista = {contada(QStringLiteral("001_a.sql")), contada(QStringLiteral("002_b.sql"))};
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, lista);
    }
    // The next version brings one more, and a file changed after it was applied.
    lista[1] = contada(QStringLiteral("002_b.sql"), QStringLiteral("DO 1;"));
    lista << contada(QStringLiteral("010_nova.sql"));
    const ResultadoMigracoes r = aplicaMigracoes(db, lista);
    QCOMPARE(r.aplicadas, QStringList{QStringLiteral("010_nova.sql")});
    QCOMPARE(r.alteradas, QStringList{QStringLiteral("002_b.sql")});
    const QMap<QString, int> umaVez = {
        {QStringLiteral("001_a.sql"), 1}, {QStringLiteral("002_b.sql"), 1}, {QStringLiteral("010_nova.sql"), 1}};
    QCOMPARE(execucoes(), umaVez);
    QCOMPARE(registradas(), QStringList(umaVez.keys()));
}

void TestMigracoes::aFailedMigrationIsNotRecordedAndStopsTheRun()
{
    QList<Migracao> lista = {
        contada(QStringLiteral("001_a.sql")),
        contada(QStringLiteral("002_falha.sql"), QStringLiteral("UPDATE tabela_que_nao_existe SET x = 1;")),
        contada(QStringLiteral("003_c.sql"))};
    QStringList avisos;
    try {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, lista, [&](const QString &a) { avisos << a; });
        QFAIL("the run went on past a failed migration");
    } catch (const MigracaoFalhou &e) {
        QCOMPARE(e.arquivo(), QStringLiteral("002_falha.sql"));
        QVERIFY2(e.erro().serverMessage().contains(QStringLiteral("tabela_que_nao_existe")),
                 qPrintable(e.erro().serverMessage()));
        QVERIFY(e.erro().statement().contains(QStringLiteral("UPDATE tabela_que_nao_existe")));
    }
    QCOMPARE(registradas(), QStringList{QStringLiteral("001_a.sql")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes")).toInt(), 1);
    QVERIFY(!execucoes().contains(QStringLiteral("003_c.sql")));

    // Mended in the next version, it runs, and the one after it.
    lista[1] = contada(QStringLiteral("002_falha.sql"));
    const ResultadoMigracoes r = aplicaMigracoes(db, lista);
    QCOMPARE(r.aplicadas, (QStringList{QStringLiteral("002_falha.sql"), QStringLiteral("003_c.sql")}));
    QCOMPARE(execucoes().value(QStringLiteral("001_a.sql")), 1);
    QCOMPARE(execucoes().value(QStringLiteral("003_c.sql")), 1);
    QCOMPARE(registradas().size(), 3);
}

// Stations (on a cluster, through different nodes) that start together: each migration runs
// once, the later ones after the earlier, and every station ends with a current database.
void TestMigracoes::stationsStartingAtOnceApplyEachMigrationOnce()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {}); // the record's table, made apart from the race
    }
    QList<Migracao> lista;
    for (const char *nome : {"001_a.sql", "002_b.sql", "003_c.sql"})
        lista << contada(QString::fromLatin1(nome), QStringLiteral("DO SLEEP(0.3);"));
    QList<QStringList> aplicadasPor(4);
    const QStringList erros = emParalelo(outro, 4, [&](Database &estacao, int i) {
        const ResultadoMigracoes r = aplicaMigracoes(estacao, lista);
        if (r.aplicadas.size() + r.jaRegistradas.size() != lista.size())
            throw std::runtime_error("a station ended before every migration was recorded");
        aplicadasPor[i] = r.aplicadas;
    });
    QCOMPARE(erros, QStringList(4, QString()));
    const QMap<QString, int> umaVez = {
        {QStringLiteral("001_a.sql"), 1}, {QStringLiteral("002_b.sql"), 1}, {QStringLiteral("003_c.sql"), 1}};
    QCOMPARE(execucoes(), umaVez);
    QCOMPARE(registradas(), QStringList(umaVez.keys()));
    QStringList todas;
    for (const QStringList &a : aplicadasPor)
        todas += a;
    todas.sort();
    QCOMPARE(todas, QStringList(umaVez.keys()));
    // In their order: no migration was recorded before the one before it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes a JOIN migracoes b ON b.arquivo > a.arquivo "
                                      "WHERE b.iniciada < a.aplicada"))
                 .toInt(),
             0);
}

// A run that stopped halfway (its connection is gone) left its migration taken: the next run on
// that server applies it.
void TestMigracoes::aMigrationLeftHalfDoneHereIsAppliedAgain()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    Database parou(QStringLiteral("migracoes-parou"));
    parou.open(outro);
    const qint64 conexao = parou.connectionId();
    parou.execute(
        QStringLiteral("INSERT INTO migracoes (arquivo, servidor, partida, conexao, usuario) "
                       "SELECT '001_a.sql', CONCAT(@@hostname, ':', @@port), UNIX_TIMESTAMP() - VARIABLE_VALUE, "
                       "CONNECTION_ID(), CURRENT_USER() FROM information_schema.GLOBAL_STATUS "
                       "WHERE VARIABLE_NAME = 'UPTIME'"));
    parou.close();
    // The server lets the connection go a moment after the client closed it.
    for (int i = 0;
         i < 50 &&
         db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {conexao})
                 .toInt() > 0;
         ++i)
        QTest::qWait(100);
    QStringList avisos;
    const ResultadoMigracoes r =
        aplicaMigracoes(db, {contada(QStringLiteral("001_a.sql"))}, [&](const QString &a) { avisos << a; });
    QCOMPARE(r.aplicadas, QStringList{QStringLiteral("001_a.sql")});
    QCOMPARE(execucoes().value(QStringLiteral("001_a.sql")), 1);
    QVERIFY2(avisos.join(QLatin1Char('\n')).contains(QStringLiteral("pela metade")), qPrintable(avisos.join('\n')));
}

// A migration another server took (another node of a cluster): this run waits until that one
// records it, and does not run it again.
void TestMigracoes::aMigrationTakenOnAnotherServerIsWaitedFor()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    db.execute(QStringLiteral("INSERT INTO migracoes (arquivo, servidor, partida, conexao, usuario) "
                              "VALUES ('001_a.sql', 'outro-no:3306', 1, 1, CURRENT_USER())"));
    QStringList avisos;
    ResultadoMigracoes r;
    std::thread estacao([&] {
        Database d(QStringLiteral("migracoes-espera"));
        d.open(outro);
        r = aplicaMigracoes(d, {contada(QStringLiteral("001_a.sql")), contada(QStringLiteral("002_b.sql"))},
                            [&](const QString &a) { avisos << a; });
    });
    QTest::qWait(1500);
    // Still waiting: the other node's migration is not done.
    QCOMPARE(execucoes(), (QMap<QString, int>{}));
    db.execute(QStringLiteral("UPDATE migracoes SET aplicada = NOW() WHERE arquivo = '001_a.sql'"));
    estacao.join();
    QCOMPARE(r.jaRegistradas, QStringList{QStringLiteral("001_a.sql")});
    QCOMPARE(r.aplicadas, QStringList{QStringLiteral("002_b.sql")});
    QCOMPARE(execucoes(), (QMap<QString, int>{{QStringLiteral("002_b.sql"), 1}}));
    QVERIFY2(!avisos.isEmpty() && avisos.first().contains(QStringLiteral("outro-no:3306")),
             qPrintable(avisos.join('\n')));
}

// The shop's command reads the program's connection files and settings, and brings the
// database they name up to date with the migrations it was built with.
void TestMigracoes::theCommandUpdatesTheDatabaseTheConnectionFilesName()
{
    // A shop database from before the record: the schema and every migration, by hand.
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP TABLE execucoes, travas"));
        for (const QString &c : splitSqlScript(QString::fromUtf8([] {
                 QFile f(DbFixture::sourcePath(QStringLiteral("src/db/schema.sql")));
                 f.open(QIODevice::ReadOnly);
                 return f.readAll();
             }())))
            db.execute(c);
        for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
            for (const QString &c : splitSqlScript(QString::fromUtf8(m.texto)))
                db.execute(c);
    }
    const auto restaura = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP DATABASE `%1`").arg(outro.database));
        db.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                       .arg(outro.database));
        db.open(outro);
        criaTabelas();
    });
    QTemporaryDir home;
    escreve(home.path(), QStringLiteral("sys.txt"), outro.host + QStringLiteral("\r\n"));
    escreve(home.path(), QStringLiteral("porta.txt"), QString::number(outro.port) + QStringLiteral("\r\n"));
    escreve(home.path(), QStringLiteral("banco.txt"), outro.database + QStringLiteral("\r\n"));
    escreve(home.path(), QStringLiteral("taliscar.ini"),
            QStringLiteral("[banco]\nusuario=%1\nsenha=%2\n").arg(outro.user, outro.password));

    const QStringList arquivos = [] {
        QStringList a;
        for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
            a << m.arquivo;
        return a;
    }();
    Saida s;
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        s = executaComando(home.path());
    }
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("foi atualizado: %1 migrações aplicadas").arg(arquivos.size())),
             qPrintable(s.texto));
    QCOMPARE(registradas(), arquivos);

    s = executaComando(home.path());
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("já está em dia")), qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("Aplicando")), qPrintable(s.texto));
}

void TestMigracoes::theCommandRefusesWhenItCannotConnect_data()
{
    QTest::addColumn<QString>("sys");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    const DbSettings s = DbFixture::serverSettings();
    QTest::newRow("no server file") << QString() << QString::number(s.port) << s.password
                                    << QStringLiteral("Arquivo SYS.TXT não encontrado");
    QTest::newRow("no server at that port")
        << s.host << QStringLiteral("1") << s.password << QStringLiteral("Não é possível conectar o banco de dados");
    QTest::newRow("wrong password") << s.host << QString::number(s.port) << QStringLiteral("Senha-Errada-77")
                                    << QStringLiteral("Não é possível conectar o banco de dados");
}

void TestMigracoes::theCommandRefusesWhenItCannotConnect()
{
    QFETCH(QString, sys);
    QFETCH(QString, porta);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    QTemporaryDir home;
    if (!sys.isEmpty())
        escreve(home.path(), QStringLiteral("sys.txt"), sys + QStringLiteral("\n"));
    escreve(home.path(), QStringLiteral("porta.txt"), porta + QStringLiteral("\n"));
    escreve(home.path(), QStringLiteral("banco.txt"), outro.database + QStringLiteral("\n"));
    escreve(home.path(), QStringLiteral("taliscar.ini"),
            QStringLiteral("[banco]\nusuario=%1\nsenha=%2\nsenhaAlternativa=Outra-Errada-88\n").arg(outro.user, senha));
    const Saida s = executaComando(home.path());
    QCOMPARE(s.codigo, 1);
    QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("Nada foi alterado")), qPrintable(s.texto));
    // No password is ever written out.
    QVERIFY2(!s.texto.contains(QStringLiteral("Errada")), qPrintable(s.texto));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                      "AND TABLE_NAME = 'migracoes'"))
                 .toInt(),
             0);
}

TALISCAR_TEST(TestMigracoes)
#include "tst_migracoes.moc"
