/*
 * Exercises Backup, which fills a folder for the day with a database dump and a copy of the photos
 * and documents folder, and the TfrmBackup window that starts it. Questions and messages go
 * through a PromptsDouble. Its scripted answers steer each run, and the tests compare the texts
 * shown and the files written. Most cases use a second connection that reaches the private server
 * through its local socket as a user with a password, because the backup refuses other host names.
 * init gives each case a fresh work folder and a photos folder holding three photo or document
 * files and one text file.
 */
#include "Backup.h"
#include "DbFixture.h"
#include "Sessao.h"
#include "PromptsDouble.h"
#include "Telas.h"
#include "TestMain.h"
#include "UBackup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The backup day used by executa and pastaDoDia, so every case looks in the same day folder.
const QDate Dia(2026, 3, 2);

// Writes over any earlier file. QVERIFY only returns from this helper, so a failed open does not
// stop the calling case.
void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Returns an empty array for a file that cannot be opened.
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The day's backup: a dump that restores, the photos and documents, and the questions on the way.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlyOnTheServersOwnMachine_data();
    void onlyOnTheServersOwnMachine();
    void declinedFolderCopiesNothing();
    void backupRestoresIntoAFreshDatabase();
    void failuresAreToldNotCalledSuccess();
    void secondBackupOfTheDay_data();
    void secondBackupOfTheDay();
    void aNewInstallMakesItsFoldersThenReusesThem();
    void windowAsksBeforeShowingProgress();

private:
    bool executa(Database &db, QList<int> *passos = nullptr);
    // The folder Backup makes for Dia under the current work folder.
    QString pastaDoDia() const { return Backup::pastaDoDia(trabalho->path(), Dia); }
    std::unique_ptr<DbFixture> fx;
    // The program's connection as the backup wants it: to "localhost", through the server's socket.
    std::unique_ptr<Database> local;
    // Held by pointer so that init can swap in a new, empty folder for each case.
    std::unique_ptr<QTemporaryDir> trabalho;
    // Lives for the whole run. init deletes its files and writes the four sample files again.
    QTemporaryDir fotos;
};

void TestBackup::initTestCase()
{
    const QString pastaServidor = qEnvironmentVariable("TALISCAR_TEST_DB_DIR");
    // Without the private server's folder there is no socket to reach it through, so the whole
    // class is skipped.
    if (pastaServidor.isEmpty())
        QSKIP("needs the private server of scripts/test (TALISCAR_TEST_DB_DIR)");
    // The client library and the dump tools find a local server's socket here.
    qputenv("MYSQL_UNIX_PORT", QDir(pastaServidor).filePath(QStringLiteral("sock")).toUtf8());
    fx = std::make_unique<DbFixture>();
    // A user with a password: the dump has to log in with it, without it on its command line.
    fx->db().execute(QStringLiteral("DROP USER IF EXISTS 'copia'@'localhost'"));
    fx->db().execute(QStringLiteral("CREATE USER 'copia'@'localhost' IDENTIFIED BY 'S3nh@ \"x\"'"));
    fx->db().execute(QStringLiteral("GRANT ALL ON `%1`.* TO 'copia'@'localhost'").arg(fx->settings().database));
    // MyISAM has no transactions. The restore case checks that a row of this table still comes
    // back from the dump.
    fx->db().execute(QStringLiteral("CREATE TABLE anotacoes (id INT PRIMARY KEY, texto VARCHAR(40)) ENGINE=MyISAM"));
    DbSettings s = fx->settings();
    // Naming localhost makes the client use the socket set above instead of TCP.
    s.host = QStringLiteral("localhost");
    s.user = QStringLiteral("copia");
    s.password = QStringLiteral("S3nh@ \"x\"");
    local = std::make_unique<Database>(QStringLiteral("local"));
    local->open(s);
}

void TestBackup::init()
{
    fx->clear();
    trabalho = std::make_unique<QTemporaryDir>();
    for (const QString &nome : QDir(fotos.path()).entryList(QDir::Files))
        QFile::remove(QDir(fotos.path()).filePath(nome));
    // The photos path is stored with a trailing slash, in the parameters row the backup reads it
    // from.
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"fotos", fotos.path() + QLatin1Char('/')}});
    grava(QDir(fotos.path()).filePath(QStringLiteral("os123.bmp")), "BM-bitmap");
    // The explicit length of 8 keeps the embedded zero byte in the file, so the byte-for-byte
    // comparison covers binary content.
    grava(QDir(fotos.path()).filePath(QStringLiteral("PLACA.JPG")), QByteArray("\xFF\xD8\xFF\x00jpeg", 8));
    grava(QDir(fotos.path()).filePath(QStringLiteral("nota.pdf")), "%PDF-1.4 nota");
    // Not a photo or document: the restore case expects only the other three to be copied.
    grava(QDir(fotos.path()).filePath(QStringLiteral("leiame.txt")), "not a photo");
}

void TestBackup::cleanup()
{
    // Whatever a case did, the program's connection holds no lock afterwards.
    fx->db().execute(QStringLiteral("SET SESSION lock_wait_timeout = 2"));
    fx->db().execute(QStringLiteral("INSERT INTO anotacoes VALUES (999, 'depois')"));
    // The probe row is removed so that it does not show up in the next case's counts.
    fx->db().execute(QStringLiteral("DELETE FROM anotacoes WHERE id = 999"));
}

// Runs one backup for Dia. The progress callback records how many steps remain at each report and
// always returns true, so the run goes on.
bool TestBackup::executa(Database &db, QList<int> *passos)
{
    Backup backup(db, trabalho->path());
    return backup.executa(Dia, [passos](int feitos, int total, const QString &) {
        if (passos)
            passos->append(total - feitos);
        return true;
    });
}

void TestBackup::onlyOnTheServersOwnMachine_data()
{
    QTest::addColumn<QString>("host");
    // Both hosts lead to this machine but are not spelled as the lowercase localhost, and each one
    // is refused.
    QTest::newRow("loopback address") << "127.0.0.1";
    QTest::newRow("name in capitals") << "LOCALHOST";
}

void TestBackup::onlyOnTheServersOwnMachine()
{
    QFETCH(QString, host);
    DbSettings s = fx->settings();
    s.host = host;
    Database outra(QStringLiteral("outra"));
    outra.open(s);
    PromptsDouble p;
    QVERIFY(!executa(outra));
    QCOMPARE(
        p.texts(),
        QStringList{QStringLiteral("Não posso fazer o backup de seu banco de dados somente na máquina de IP ") + host});
    QCOMPARE(p.shown[0].kind, QStringLiteral("warning"));
    // The work folder stays empty: the refusal comes before any folder is made.
    QVERIFY(QDir(trabalho->path()).isEmpty());
}

void TestBackup::declinedFolderCopiesNothing()
{
    PromptsDouble p;
    // Answering No to creating the missing folder ends the run with a cancellation message and no
    // files.
    p.answer(Prompts::Answer::No);
    QVERIFY(!executa(*local));
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Não existe o diretório deseja criar?"),
                                     QStringLiteral("Processo de cópia cancelada.")}));
    QVERIFY(QDir(trabalho->path()).isEmpty());
}

void TestBackup::backupRestoresIntoAFreshDatabase()
{
    // Single and double quotes in the name check that the dump escapes them and the restore brings
    // them back exactly.
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA D'ÁGUA \"CENTRAL\""}});
    for (int i = 1; i <= 25; ++i)
        fx->insert(QStringLiteral("cadprod"),
                   {{"descricao", QStringLiteral("Peça nº %1 ção").arg(i)}, {"punit", i * 1.25}});
    // A newline and a semicolon inside a value must not split the dump's statements when the
    // client reads them back.
    fx->insert(QStringLiteral("cadmensagemsms"), {{"mensagem", "Linha 1\nLinha 2; fim"}, {"CodFunc", 3}});
    fx->db().execute(QStringLiteral("INSERT INTO anotacoes VALUES (1, 'sem transação'), (2, 'outra')"));

    PromptsDouble p;
    p.answer(Prompts::Answer::Yes);
    QList<int> faltando;
    QVERIFY(executa(*local, &faltando));
    QCOMPARE(p.texts(), QStringList({QStringLiteral("Não existe o diretório deseja criar?"),
                                     QStringLiteral("Processo concluído com sucesso!")}));
    QCOMPARE(p.shown.last().title, QStringLiteral("Informação"));
    // The last progress report has no steps left.
    QCOMPARE(faltando.last(), 0);

    const QDir copiadas(QDir(pastaDoDia()).filePath(QStringLiteral("FotosDocumentos")));
    // Only the three photo and document files are copied. The name sort is case-sensitive, so the
    // uppercase name comes first.
    QCOMPARE(copiadas.entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("PLACA.JPG"), QStringLiteral("nota.pdf"), QStringLiteral("os123.bmp")}));
    QCOMPARE(le(copiadas.filePath(QStringLiteral("PLACA.JPG"))),
             le(QDir(fotos.path()).filePath(QStringLiteral("PLACA.JPG"))));

    // The dump goes into a new database with the mariadb client, and every table comes back whole.
    const QString copiaDoBanco = QDir(pastaDoDia()).filePath(fx->settings().database + QStringLiteral(".sql"));
    QVERIFY(QFile::exists(copiaDoBanco));
    // The dump must not hold the backup user's password.
    QVERIFY(!le(copiaDoBanco).contains("S3nh@"));
    const QString restaurado = fx->settings().database + QStringLiteral("_r");
    fx->db().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(restaurado));
    fx->db().execute(QStringLiteral("CREATE DATABASE `%1`").arg(restaurado));
    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The restore logs in as the server's own user, with the password passed in the environment
    // instead of on the command line.
    ambiente.insert(QStringLiteral("MYSQL_PWD"), DbFixture::serverSettings().password);
    cliente.setProcessEnvironment(ambiente);
    cliente.setStandardInputFile(copiaDoBanco);
    cliente.start(QStringLiteral("mariadb"),
                  {QStringLiteral("--host=localhost"), QStringLiteral("--port=%1").arg(fx->settings().port),
                   QStringLiteral("--user=") + DbFixture::serverSettings().user,
                   QStringLiteral("--default-character-set=utf8mb4"), restaurado});
    // Waits up to two minutes for the client. A non-zero exit fails the case with the client's
    // error output.
    QVERIFY(cliente.waitForFinished(120000));
    QVERIFY2(cliente.exitCode() == 0, cliente.readAllStandardError().constData());

    int tabelas = 0;
    // Lists only the base tables of the source database, leaving views out, and compares each
    // table's row count in the restored copy.
    QSqlQuery lista = fx->db().exec(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
    while (lista.next()) {
        const QString tabela = lista.value(0).toString();
        ++tabelas;
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2`").arg(restaurado, tabela)).toInt(),
                 fx->count(tabela));
    }
    // More than 50 tables means the whole schema went through the dump, not just the tables this
    // case filled.
    QVERIFY(tabelas > 50);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT fantasia FROM `%1`.cadempresa").arg(restaurado)).toString(),
             QStringLiteral("OFICINA D'ÁGUA \"CENTRAL\""));
    QCOMPARE(
        fx->db().scalar(QStringLiteral("SELECT texto FROM `%1`.anotacoes WHERE id = 1").arg(restaurado)).toString(),
        QStringLiteral("sem transação"));
    fx->db().execute(QStringLiteral("DROP DATABASE `%1`").arg(restaurado));
}

void TestBackup::failuresAreToldNotCalledSuccess()
{
    // Points the photos folder at a path that does not exist, so the dump succeeds but the photo
    // copy fails.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET fotos = ?"), {fotos.path() + QStringLiteral("/sumiu/")});
    PromptsDouble p;
    p.answer(Prompts::Answer::Yes);
    QVERIFY(!executa(*local));
    // Two messages: the question about the folder, then a warning that names what failed, in place
    // of the success text.
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(p.shown[1].kind, QStringLiteral("warning"));
    QVERIFY(p.shown[1].text.startsWith(QStringLiteral("O backup não foi concluído.")));
    QVERIFY(p.shown[1].text.contains(QStringLiteral("Pasta de fotos e documentos não encontrada: ") + fotos.path()));
    // What could be copied was.
    QVERIFY(QFile::exists(QDir(pastaDoDia()).filePath(fx->settings().database + QStringLiteral(".sql"))));
}

void TestBackup::secondBackupOfTheDay_data()
{
    QTest::addColumn<Prompts::Answer>("resposta");
    QTest::addColumn<QByteArray>("fotoMexida");
    QTest::addColumn<bool>("novaCopiada");
    QTest::addColumn<QString>("mensagem");
    // Yes replaces the earlier copy, so the altered photo gets its original bytes back. No keeps
    // the altered file but still copies the new one. Cancel copies nothing new.
    QTest::newRow("replace") << Prompts::Answer::Yes << QByteArray("BM-bitmap") << true
                             << "Processo concluído com sucesso!";
    QTest::newRow("keep what is there") << Prompts::Answer::No << QByteArray("mexida") << true
                                        << "Processo concluído com sucesso!";
    QTest::newRow("cancel") << Prompts::Answer::Cancel << QByteArray("mexida") << false
                            << "Processo de cópia cancelada.";
}

void TestBackup::secondBackupOfTheDay()
{
    QFETCH(Prompts::Answer, resposta);
    PromptsDouble p;
    // The first backup answers Yes to creating the missing folder.
    p.answer(Prompts::Answer::Yes);
    QVERIFY(executa(*local));
    const QDir copiadas(QDir(pastaDoDia()).filePath(QStringLiteral("FotosDocumentos")));
    // Alters a copied photo and adds a new one at the source, so the effect of each answer shows
    // in the day folder.
    grava(copiadas.filePath(QStringLiteral("os123.bmp")), "mexida");
    grava(QDir(fotos.path()).filePath(QStringLiteral("os124.bmp")), "nova");

    p.clear();
    p.answer(resposta);
    // The return value is not checked; the case judges the run by its messages and files.
    executa(*local);
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("Já existem arquivos do backup de hoje em ")));
    QTEST(p.shown[1].text, "mensagem");
    QTEST(le(copiadas.filePath(QStringLiteral("os123.bmp"))), "fotoMexida");
    QTEST(copiadas.exists(QStringLiteral("os124.bmp")), "novaCopiada");
}

void TestBackup::aNewInstallMakesItsFoldersThenReusesThem()
{
    // Neither the work folder nor its parent exists yet.
    const QString novo = QDir(trabalho->path()).filePath(QStringLiteral("share/taliscar/bkp"));
    PromptsDouble p;
    p.answer(Prompts::Answer::Yes); // "Não existe o diretório deseja criar?"
    QVERIFY(Backup(*local, novo).executa(Dia, [](int, int, const QString &) { return true; }));
    const QDir dia(Backup::pastaDoDia(novo, Dia));
    const QString copia = dia.filePath(fx->settings().database + QStringLiteral(".sql"));
    QVERIFY(QFile::exists(copia));
    // It holds the users' password hashes: its owner's only.
    QCOMPARE(QFile::permissions(copia) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // All three photo and document files reach the new install's FotosDocumentos folder.
    QCOMPARE(QDir(dia.filePath(QStringLiteral("FotosDocumentos"))).entryList(QDir::Files).size(), 3);

    p.clear();
    p.answer(Prompts::Answer::Yes); // "Já existem arquivos ... Deseja substituí-los?"
    // The second run finds the day folder already there and asks whether to replace it, and Yes
    // leads to the success message.
    QVERIFY(Backup(*local, novo).executa(Dia, [](int, int, const QString &) { return true; }));
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("Já existem arquivos do backup de hoje em ")));
    QCOMPARE(p.shown[1].text, QStringLiteral("Processo concluído com sucesso!"));
}

namespace {

// Answers the questions from its script and notes whether a progress box was on screen over one.
class PromptsDaJanela : public PromptsDouble {
public:
    bool question(const QString &text, const QString &title) override
    {
        // A real question runs an event loop while the user reads it; a progress box shows itself
        // after 4 s of that at the latest.
        QTest::qWait(4500);
        // Searches the children of every top-level window, so a visible progress dialog anywhere
        // counts.
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QProgressDialog *progresso : w->findChildren<QProgressDialog *>())
                progressoVisivel |= progresso->isVisible();
        // The answer itself still comes from the script.
        return PromptsDouble::question(text, title);
    }
    // Once any question finds a visible progress box, this stays true.
    bool progressoVisivel = false;
};

} // namespace

void TestBackup::windowAsksBeforeShowingProgress()
{
    // TALISCAR_HOME points the window at a settings file whose work folder does not exist yet, so
    // the first question is whether to create it.
    QTemporaryDir home;
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    const QString novo = QDir(trabalho->path()).filePath(QStringLiteral("nova/bkp"));
    QSettings(QDir(home.path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("pastas/trabalho"), novo);
    // Hands the local-socket connection to the window, which gets no connection of its own here.
    setBancoDados(local.get());
    PromptsDaJanela p;
    p.answer(Prompts::Answer::Yes);
    {
        // The window lives only in this block, so it is gone before the checks run.
        TfrmBackup w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Clicking Button2 starts the backup; the scripted Yes answers the folder question.
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        fotografa(w, QStringLiteral("TfrmBackup"));
    }
    QVERIFY(!p.progressoVisivel);
    QCOMPARE(p.texts(), (QStringList{QStringLiteral("Não existe o diretório deseja criar?"),
                                     QStringLiteral("Processo concluído com sucesso!")}));
    // The window backs up for the current date, not Dia, so the day folder is looked up with
    // today's date.
    QVERIFY(QFile::exists(QDir(Backup::pastaDoDia(novo, QDate::currentDate()))
                              .filePath(fx->settings().database + QStringLiteral(".sql"))));
    // Cleared so that later cases do not read this settings file.
    qunsetenv("TALISCAR_HOME");
}

TALISCAR_TEST(TestBackup)
#include "tst_backup.moc"
