#include "ArquivosDaEstacao.h"
#include "DbFixture.h"
#include "Espera.h"
#include "Falhas.h"
#include "Migracoes.h"
#include "PasswordHash.h"
#include "TestMain.h"
#include "TravaEsquema.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <array>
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
    void aRunNoOneCanSeeIsWaitedForUpToALimit();
    void aGoneRunIsTakenOverWhateverItsAccount_data();
    void aGoneRunIsTakenOverWhateverItsAccount();
    void twoRunsTakingOverOneGoneRunApplyItOnce();
    void aMigrationCutAtAnyStatementEndsAsOneUncutRun_data();
    void aMigrationCutAtAnyStatementEndsAsOneUncutRun();
    void everyMigrationThatChangesRowsHasACutCase();
    void aRewrittenMigrationRecordedUnderItsEarlierTextIsCurrent();
    void theCommandUpdatesTheDatabaseTheConnectionFilesName();
    void theCommandRefusesWhenItCannotConnect_data();
    void theNewShopCommandMakesADatabaseAdminLogsInto_data();
    void theNewShopCommandMakesADatabaseAdminLogsInto();
    void theCommandRefusesWhenItCannotConnect();
    void neitherCommandTriesAPasswordTheSettingsDoNotName_data();
    void neitherCommandTriesAPasswordTheSettingsDoNotName();

private:
    // Runs of each migration, one row per run, as the test migrations count them.
    void criaTabelas();
    QMap<QString, int> execucoes();
    QStringList registradas();
    // The migration taken by a run whose connection is gone from this server.
    void deixaPelaMetade(const QString &arquivo);
    // What a set of tables holds: their rows and their indexes.
    QString retrato(const QStringList &tabelas);
    DbSettings comConta(const QString &conta) const;
    std::unique_ptr<DbFixture> fx;
    DbSettings outro; // a database of this test's own, with no shop tables
    Database db{QStringLiteral("migracoes")};
};

namespace {

// Accounts of this test besides the fixture's, one with the right to see every connection.
const QString SemProcesso = QStringLiteral("mig_sem_processo");
const QString ComProcesso = QStringLiteral("mig_com_processo");
const QString SenhaDasContas = QStringLiteral("Mig-8x-teste");

// The migrations that change rows, each with a database from before it holding rows it changes.
struct CasoCorte {
    const char *arquivo;
    QStringList antes;
    QStringList tabelas;
    QString consulta; // what the uncut run leaves, in a line
    QString esperado;
};

const QList<CasoCorte> &casosCorte()
{
    static const QList<CasoCorte> casos = {
        {"007_estoque_unico.sql",
         {QStringLiteral("DROP TABLE IF EXISTS estoquef"),
          QStringLiteral("CREATE TABLE estoquef (codestfil INT NOT NULL AUTO_INCREMENT PRIMARY KEY, codfilial INT, "
                         "codprod INT, qt DOUBLE, prunit DOUBLE, KEY ix_codprod_codfilial (codprod, codfilial))"),
          // Pairs (and a triple) of one branch and product, a lone row, rows without a branch.
          QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt) VALUES (1, 10, 5), (1, 10, 3), (2, 10, 7), "
                         "(1, 20, 2), (1, 20, 4), (1, 20, 1), (NULL, 30, 9), (NULL, 30, 1)")},
         {QStringLiteral("estoquef")},
         QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', IFNULL(codfilial, '-'), codprod, qt) ORDER BY codestfil) "
                        "FROM estoquef"),
         QStringLiteral("1:10:8,2:10:7,1:20:7,-:30:9,-:30:1")},
        {"029_direitos_perfil_vazios.sql",
         {QStringLiteral("DROP TABLE IF EXISTS cadperfil"),
          QStringLiteral("CREATE TABLE cadperfil (codperfil INT NOT NULL PRIMARY KEY, perfil VARCHAR(50), "
                         "AlteraJuros CHAR(1), liberaseparacao CHAR(1), ImpCaixa CHAR(1), CancelaSangria CHAR(1), "
                         "CancelaAbastecimento CHAR(1), OpTrasnfMercadoria CHAR(1), OpAlteraCliente CHAR(1))"),
          // Rights never set, blank, all given, all refused, and values no check took for "S" or "N".
          QStringLiteral(
              "INSERT INTO cadperfil VALUES (1, 'NUNCA', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
              "(2, 'EM BRANCO', '', '', '', '', '', '', ''), (3, 'TUDO', 'S', 'S', 'S', 'S', 'S', 'S', 'S'), "
              "(4, 'NADA', 'N', 'N', 'N', 'N', 'N', 'N', 'N'), "
              "(5, 'OUTROS', 'n', 's', 'X', 's', 'n', 'S', 'N')")},
         {QStringLiteral("cadperfil")},
         QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', codperfil, AlteraJuros, liberaseparacao, ImpCaixa, "
                        "CancelaSangria, CancelaAbastecimento, OpTrasnfMercadoria, OpAlteraCliente) "
                        "ORDER BY codperfil) FROM cadperfil"),
         QStringLiteral("1:S:S:S:N:N:N:N,2:S:S:S:N:N:N:N,3:S:S:S:S:S:S:S,4:N:N:N:N:N:N:N,5:S:S:S:N:N:S:N")},
        {"030_exclui_item_usuario.sql",
         {QStringLiteral("DROP TABLE IF EXISTS cadusuario"),
          QStringLiteral("CREATE TABLE cadusuario (codusur INT NOT NULL PRIMARY KEY, ExcluiItemPedido CHAR(1))"),
          // Never set, blank, given, refused, and values the check took as given.
          QStringLiteral("INSERT INTO cadusuario VALUES (1, NULL), (2, ''), (3, 'S'), (4, 'N'), (5, 's'), (6, 'n')")},
         {QStringLiteral("cadusuario")},
         QStringLiteral(
             "SELECT GROUP_CONCAT(CONCAT_WS(':', codusur, ExcluiItemPedido) ORDER BY codusur) FROM cadusuario"),
         QStringLiteral("1:S,2:S,3:S,4:N,5:S,6:S")},
    };
    return casos;
}

Migracao daPasta(const QString &arquivo)
{
    for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
        if (m.arquivo == arquivo)
            return m;
    throw std::runtime_error(("migração ausente: " + arquivo).toStdString());
}

// A migration that counts its runs; `extra` runs after the count.
Migracao contada(const QString &arquivo, const QString &extra = QString())
{
    return migracao(
        arquivo,
        QStringLiteral("-- %1\nINSERT INTO execucoes (arquivo) VALUES ('%1');\n%2").arg(arquivo, extra).toUtf8());
}

using Saida = SaidaComando;

const QString AtualizaBanco = QStringLiteral(TALISCAR_ATUALIZA_BANCO);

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
    for (const QString &conta : {SemProcesso, ComProcesso}) {
        fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta));
        fx->db().execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(conta, SenhaDasContas));
        fx->db().execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(outro.database, conta));
    }
    fx->db().execute(QStringLiteral("GRANT PROCESS ON *.* TO '%1'@'%'").arg(ComProcesso));
}

DbSettings TestMigracoes::comConta(const QString &conta) const
{
    DbSettings s = outro;
    if (!conta.isEmpty()) {
        s.user = conta;
        s.password = SenhaDasContas;
    }
    return s;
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
    for (const QString &conta : {SemProcesso, ComProcesso})
        fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta));
}

QString TestMigracoes::retrato(const QStringList &tabelas)
{
    QStringList partes;
    for (const QString &tabela : tabelas) {
        QStringList colunas, nomes;
        for (const Row &r : db.rows(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                                   "ORDER BY ORDINAL_POSITION"),
                                    {tabela})) {
            nomes << r.text(QStringLiteral("COLUMN_NAME"));
            colunas << QStringLiteral("IFNULL(`%1`, '-')").arg(nomes.last());
        }
        partes << tabela + QStringLiteral(": ") +
                      db.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY `%2` SEPARATOR '; ') "
                                               "FROM `%3`")
                                    .arg(colunas.join(QStringLiteral(", ")), nomes.value(0), tabela))
                          .toString();
        partes << tabela + QStringLiteral(" indexes: ") +
                      db.scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT(INDEX_NAME, '/', NON_UNIQUE) "
                                               "ORDER BY INDEX_NAME) FROM information_schema.STATISTICS "
                                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                                {tabela})
                          .toString();
    }
    return partes.join(QLatin1Char('\n'));
}

void TestMigracoes::deixaPelaMetade(const QString &arquivo)
{
    Database parou(QStringLiteral("migracoes-parou"));
    parou.open(outro);
    const qint64 conexao = parou.connectionId();
    parou.execute(QStringLiteral("INSERT INTO migracoes (arquivo, servidor, partida, conexao, usuario) "
                                 "SELECT ?, CONCAT(@@hostname, ':', @@port), UNIX_TIMESTAMP() - VARIABLE_VALUE, "
                                 "CONNECTION_ID(), CURRENT_USER() FROM information_schema.GLOBAL_STATUS "
                                 "WHERE VARIABLE_NAME = 'UPTIME'"),
                  {arquivo});
    parou.close();
    // The server lets the connection go a moment after the client closed it.
    QVERIFY(esperaAte([&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {conexao})
                   .toInt() == 0;
    }));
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
    deixaPelaMetade(QStringLiteral("001_a.sql"));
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
    QString erro;
    std::thread estacao([&] {
        try {
            Database d(QStringLiteral("migracoes-espera"));
            d.open(outro);
            r = aplicaMigracoes(d, {contada(QStringLiteral("001_a.sql")), contada(QStringLiteral("002_b.sql"))},
                                [&](const QString &a) { avisos << a; });
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    const auto termina = [&] {
        if (!estacao.joinable())
            return;
        // The other node's migration done, the station waits no longer.
        db.execute(QStringLiteral("UPDATE migracoes SET aplicada = NOW() WHERE arquivo = '001_a.sql'"));
        estacao.join();
    };
    // Also when a check below ends the test, the station is let go before it is gone.
    const auto junta = qScopeGuard([&] {
        try {
            termina();
        } catch (const DbError &) {
            db.close();
            estacao.join();
        }
    });
    QTest::qWait(1500);
    // Still waiting: the other node's migration is not done.
    QCOMPARE(execucoes(), (QMap<QString, int>{}));
    termina();
    QCOMPARE(erro, QString());
    QCOMPARE(r.jaRegistradas, QStringList{QStringLiteral("001_a.sql")});
    QCOMPARE(r.aplicadas, QStringList{QStringLiteral("002_b.sql")});
    QCOMPARE(execucoes(), (QMap<QString, int>{{QStringLiteral("002_b.sql"), 1}}));
    QVERIFY2(!avisos.isEmpty() && avisos.first().contains(QStringLiteral("outro-no:3306")),
             qPrintable(avisos.join('\n')));
}

// Where the run that took a migration cannot be seen from here (another server), this run waits
// for a while, naming that run and what to do, then gives up having changed nothing; the remedy
// it names works.
void TestMigracoes::aRunNoOneCanSeeIsWaitedForUpToALimit()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    db.execute(QStringLiteral("INSERT INTO migracoes (arquivo, servidor, partida, conexao, usuario) "
                              "VALUES ('002_b.sql', 'outro-no:3306', 1, 4321, 'balcao@%')"));
    const QList<Migracao> lista = {contada(QStringLiteral("001_a.sql")), contada(QStringLiteral("002_b.sql")),
                                   contada(QStringLiteral("003_c.sql"))};
    QStringList avisos;
    QString mensagem;
    try {
        aplicaMigracoes(
            db, lista, [&](const QString &a) { avisos << a; }, std::chrono::milliseconds(1500));
        QFAIL("the run did not give up");
    } catch (const MigracaoOcupada &e) {
        QCOMPARE(e.arquivo(), QStringLiteral("002_b.sql"));
        mensagem = QString::fromUtf8(e.what());
    }
    for (const QString &parte :
         {QStringLiteral("002_b.sql"), QStringLiteral("outro-no:3306"), QStringLiteral("conexão 4321"),
          QStringLiteral("balcao@%"), QStringLiteral("desistiu"), QStringLiteral("privilégio PROCESS"),
          QStringLiteral("DELETE FROM migracoes WHERE arquivo = '002_b.sql' AND aplicada IS NULL")})
        QVERIFY2(mensagem.contains(parte), qPrintable(parte + QStringLiteral(" not in: ") + mensagem));
    QVERIFY2(avisos.join(QLatin1Char('\n')).contains(QStringLiteral("outro-no:3306")), qPrintable(avisos.join('\n')));
    // The one before it stays applied; it and the one after it did not run.
    QCOMPARE(execucoes(), (QMap<QString, int>{{QStringLiteral("001_a.sql"), 1}}));
    QCOMPARE(registradas(), QStringList{QStringLiteral("001_a.sql")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT servidor FROM migracoes WHERE arquivo = '002_b.sql'")).toString(),
             QStringLiteral("outro-no:3306"));

    const qsizetype inicio = mensagem.indexOf(QStringLiteral("DELETE FROM migracoes"));
    db.execute(mensagem.mid(inicio, mensagem.indexOf(QLatin1Char(';'), inicio) - inicio));
    const ResultadoMigracoes r = aplicaMigracoes(db, lista, {}, std::chrono::milliseconds(1500));
    QCOMPARE(r.aplicadas, (QStringList{QStringLiteral("002_b.sql"), QStringLiteral("003_c.sql")}));
    QCOMPARE(registradas().size(), 3);
}

void TestMigracoes::aGoneRunIsTakenOverWhateverItsAccount_data()
{
    QTest::addColumn<QString>("contaDaQueParou");
    QTest::addColumn<QString>("contaDaSeguinte");
    QTest::addColumn<bool>("parou");
    // An empty name is the fixture's own account.
    QTest::newRow("same account") << QString() << QString() << true;
    QTest::newRow("another account, without the right to see it") << QString() << SemProcesso << true;
    QTest::newRow("another account, with the right to see it") << SemProcesso << ComProcesso << true;
    QTest::newRow("another account's run that goes on is waited for") << ComProcesso << SemProcesso << false;
}

// A run whose connection is gone from this server left its migration taken: the next run
// applies it, whichever account either used; a run still going is waited for, not run over.
void TestMigracoes::aGoneRunIsTakenOverWhateverItsAccount()
{
    QFETCH(QString, contaDaQueParou);
    QFETCH(QString, contaDaSeguinte);
    QFETCH(bool, parou);
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    const QList<Migracao> lista = {contada(QStringLiteral("001_a.sql"), QStringLiteral("DO SLEEP(2);")),
                                   contada(QStringLiteral("002_b.sql"))};
    std::thread primeira;
    QString erroDaPrimeira;
    const auto junta = qScopeGuard([&] {
        if (primeira.joinable())
            primeira.join();
    });
    if (parou) {
        // The link drops at the migration's first write: the run is gone, its row taken.
        Database aPrimeira(QStringLiteral("migracoes-primeira"));
        aPrimeira.open(comConta(contaDaQueParou));
        InjetorFalhas injetor(aPrimeira);
        injetor.falhaAoGravar(QStringLiteral("execucoes"), InjetorFalhas::Modo::QuedaConexao);
        QVERIFY_THROWS_EXCEPTION(MigracaoFalhou, aplicaMigracoes(aPrimeira, lista));
        QVERIFY(injetor.disparou());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM migracoes WHERE aplicada IS NULL")).toInt(), 1);
    } else {
        primeira = std::thread([&] {
            try {
                Database aPrimeira(QStringLiteral("migracoes-primeira"));
                aPrimeira.open(comConta(contaDaQueParou));
                aplicaMigracoes(aPrimeira, lista);
            } catch (const std::exception &e) {
                erroDaPrimeira = QString::fromUtf8(e.what());
            }
        });
        QVERIFY(esperaAte([&] { return !execucoes().isEmpty(); }));
    }

    Database seguinte(QStringLiteral("migracoes-seguinte"));
    seguinte.open(comConta(contaDaSeguinte));
    QStringList avisos;
    const ResultadoMigracoes r = aplicaMigracoes(
        seguinte, lista, [&](const QString &a) { avisos << a; }, std::chrono::milliseconds(EsperaTravada));
    const QString ditos = avisos.join(QLatin1Char('\n'));
    if (parou) {
        QCOMPARE(r.aplicadas, (QStringList{QStringLiteral("001_a.sql"), QStringLiteral("002_b.sql")}));
        QVERIFY2(ditos.contains(QStringLiteral("pela metade")), qPrintable(ditos));
    } else {
        QVERIFY(r.jaRegistradas.contains(QStringLiteral("001_a.sql")));
        QVERIFY2(ditos.contains(QStringLiteral("que outra execução aplica")), qPrintable(ditos));
        QVERIFY2(!ditos.contains(QStringLiteral("pela metade")), qPrintable(ditos));
    }
    if (primeira.joinable())
        primeira.join();
    QCOMPARE(erroDaPrimeira, QString());
    QCOMPARE(execucoes(), (QMap<QString, int>{{QStringLiteral("001_a.sql"), 1}, {QStringLiteral("002_b.sql"), 1}}));
    QCOMPARE(registradas(), (QStringList{QStringLiteral("001_a.sql"), QStringLiteral("002_b.sql")}));
}

namespace {

// Two runs' statements held where the test says, to put them in the order it wants.
struct Regencia {
    QMutex m;
    QWaitCondition mudou;
    int noTomar = 0;             // runs that reached their takeover of the gone run's row
    int primeira = -1;           // the run that takes over first
    bool primeiraAplica = false; // the first runs the migration
    bool segundaTomou = false;   // the second's takeover has run

    // Waits, holding `m`, until `pronto`; a run kept waiting fails instead of hanging the test.
    template <class F> void espera(QMutexLocker<QMutex> &, F pronto)
    {
        QDeadlineTimer limite(EsperaTravada);
        while (!pronto())
            if (!mudou.wait(&m, limite))
                throw std::runtime_error("a run waited a minute for the other one");
    }
};

// Watches one run's statements and holds them as the order of the test says.
class Regente : public StatementObserver {
public:
    Regente(Regencia &r, int estacao) : r(r), estacao(estacao) {}

    void aboutToRun(Database &, const QString &sql, const QVariantList &) override
    {
        QMutexLocker l(&r.m);
        if (tomou && !avisou && estacao != r.primeira) {
            // The statement after the second's takeover: it has run.
            avisou = true;
            r.segundaTomou = true;
            r.mudou.wakeAll();
        }
        if (!tomou && sql.startsWith(QStringLiteral("DELETE FROM migracoes"))) {
            tomou = true;
            // Both read the gone run's row before either takes it away.
            ++r.noTomar;
            r.mudou.wakeAll();
            r.espera(l, [&] { return r.noTomar == 2; });
            if (r.primeira < 0)
                r.primeira = estacao;
            // The second's takeover waits until the first has taken the migration and runs it.
            if (estacao != r.primeira)
                r.espera(l, [&] { return r.primeiraAplica; });
        } else if (estacao == r.primeira && !r.primeiraAplica &&
                   sql.startsWith(QStringLiteral("INSERT INTO execucoes"))) {
            r.primeiraAplica = true;
            r.mudou.wakeAll();
            r.espera(l, [&] { return r.segundaTomou; });
        }
    }

private:
    Regencia &r;
    const int estacao;
    bool tomou = false, avisou = false;
};

} // namespace

// Two updates on this server find the migration a gone run left taken, both at once, and both
// set out to take it over. The worst order is forced: the second takes over only once the first
// has taken the migration and runs it. The migration is applied once, by one of them; the other
// takes nothing away from it, waits, and ends with it recorded.
void TestMigracoes::twoRunsTakingOverOneGoneRunApplyItOnce()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    deixaPelaMetade(QStringLiteral("001_a.sql"));
    const QList<Migracao> lista = {contada(QStringLiteral("001_a.sql"))};
    Regencia regencia;
    std::array<ResultadoMigracoes, 2> resultados;
    QList<QStringList> avisos(2);
    QStringList erros(2);
    std::array<std::thread, 2> estacoes;
    // Both on this one server: only its own server can tell that a run is gone.
    for (int i = 0; i < 2; ++i)
        estacoes[i] = std::thread([&, i] {
            try {
                Regente regente(regencia, i); // outlives the connection it watches
                Database d(QStringLiteral("migracoes-estacao-%1").arg(i));
                d.open(outro);
                d.setObserver(&regente);
                resultados[i] = aplicaMigracoes(
                    d, lista, [&](const QString &a) { avisos[i] << a; }, std::chrono::seconds(20));
            } catch (const std::exception &e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        });
    for (std::thread &t : estacoes)
        t.join();
    QCOMPARE(erros, QStringList(2));
    QCOMPARE(regencia.noTomar, 2);
    const int primeira = regencia.primeira, segunda = 1 - primeira;
    const QStringList so = {QStringLiteral("001_a.sql")};
    QCOMPARE(resultados[primeira].aplicadas, so);
    QVERIFY2(avisos[primeira].join(QLatin1Char('\n')).contains(QStringLiteral("pela metade")),
             qPrintable(avisos[primeira].join('\n')));
    QCOMPARE(resultados[segunda].aplicadas, QStringList());
    QCOMPARE(resultados[segunda].jaRegistradas, so);
    QCOMPARE(execucoes(), (QMap<QString, int>{{QStringLiteral("001_a.sql"), 1}}));
    QCOMPARE(registradas(), so);
}

void TestMigracoes::aMigrationCutAtAnyStatementEndsAsOneUncutRun_data()
{
    QTest::addColumn<int>("caso");
    for (int i = 0; i < casosCorte().size(); ++i)
        QTest::newRow(casosCorte()[i].arquivo) << i;
}

// A run cut anywhere (an error, or the link lost: the machine switched off) and the run after it
// leave the tables as one run that was not cut.
void TestMigracoes::aMigrationCutAtAnyStatementEndsAsOneUncutRun()
{
    QFETCH(int, caso);
    const CasoCorte &c = casosCorte()[caso];
    const Migracao m = daPasta(QString::fromLatin1(c.arquivo));
    const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
    const auto prepara = [&] {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS migracoes"));
        for (const QString &comando : c.antes)
            db.execute(comando);
    };
    const auto restaura = qScopeGuard([&] {
        for (const QString &tabela : c.tabelas)
            db.execute(QStringLiteral("DROP TABLE IF EXISTS `%1`").arg(tabela));
    });
    prepara();
    aplicaMigracoes(db, {m});
    QCOMPARE(db.scalar(c.consulta).toString(), c.esperado);
    const QString umaVez = retrato(c.tabelas);

    int cortes = 0;
    for (int n = 1;; ++n) {
        bool disparou = false;
        for (const auto modo : {InjetorFalhas::Modo::Erro, InjetorFalhas::Modo::QuedaConexao}) {
            prepara();
            Database corrida(QStringLiteral("migracoes-corte"));
            corrida.open(outro);
            QString comando;
            {
                InjetorFalhas injetor(corrida);
                injetor.falhaNo(n, modo);
                try {
                    aplicaMigracoes(corrida, {m});
                } catch (const std::exception &) {
                    // the cut
                }
                disparou = injetor.disparou();
                comando = injetor.vistos().value(n - 1).simplified().left(100);
            }
            if (!disparou)
                break;
            // The next run: on the same connection after an error, on a new one after the lost link.
            if (modo == InjetorFalhas::Modo::QuedaConexao)
                corrida.open(outro);
            const ResultadoMigracoes r = aplicaMigracoes(corrida, {m});
            QVERIFY(r.aplicadas.size() + r.jaRegistradas.size() == 1);
            const QString depois = retrato(c.tabelas);
            QVERIFY2(depois == umaVez,
                     qPrintable(QStringLiteral("%1 at statement %2 (%3):\n%4\nwhere one run leaves\n%5")
                                    .arg(modo == InjetorFalhas::Modo::Erro ? QStringLiteral("error")
                                                                           : QStringLiteral("lost link"))
                                    .arg(n)
                                    .arg(comando, depois, umaVez)));
            ++cortes;
        }
        if (!disparou)
            break;
    }
    // Every statement of the migration was a place to cut it.
    QVERIFY2(cortes >= 2 * splitSqlScript(QString::fromUtf8(m.texto)).size(), qPrintable(QString::number(cortes)));
}

// A migration that writes rows gets its case in the cut test.
void TestMigracoes::everyMigrationThatChangesRowsHasACutCase()
{
    QStringList comCaso;
    for (const CasoCorte &c : casosCorte())
        comCaso << QString::fromLatin1(c.arquivo);
    static const QRegularExpression grava(QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE|LOAD\\s+DATA)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
        if (splitSqlScript(QString::fromUtf8(m.texto)).join(QLatin1Char('\n')).contains(grava))
            QVERIFY2(comCaso.contains(m.arquivo), qPrintable(m.arquivo));
}

// Shops that recorded a migration before its text was rewritten (to the same effect) see it as
// current: no notice, nothing run again.
void TestMigracoes::aRewrittenMigrationRecordedUnderItsEarlierTextIsCurrent()
{
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        aplicaMigracoes(db, {});
    }
    db.execute(QStringLiteral("INSERT INTO migracoes (arquivo, soma, aplicada) VALUES ('007_estoque_unico.sql', "
                              "'ca67186b19156673dee51c7e759ef85855786bc5a262a5d7127c1dc3c136b7c0', NOW())"));
    const ResultadoMigracoes r = aplicaMigracoes(db, {daPasta(QStringLiteral("007_estoque_unico.sql"))});
    QCOMPARE(r.jaRegistradas, QStringList{QStringLiteral("007_estoque_unico.sql")});
    QCOMPARE(r.alteradas, QStringList());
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
    // Its users: a password still in clear, one hashed, one empty, one never set.
    const QString hashBia = PasswordHash::make(QStringLiteral("bia1"));
    db.execute(
        QStringLiteral("INSERT INTO cadusuario (codusur, login, senha) VALUES (1, 'ANA', 'Abc12'), (2, 'BIA', ?), "
                       "(3, 'CAIO', ''), (4, 'DIA', NULL)"),
        {hashBia});
    // Its tenders: fees saved before the register bounded them to 0..100 %, one at each bound, and
    // one just past the upper bound.
    db.execute(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES"
                              " (3, 'VISA', 'CC', 250), (4, 'MASTER', 'CC', 100), (5, 'ELO', 'CC', -1.5),"
                              " (6, 'PIX', 'PX', NULL), (7, 'AMEX', 'CC', 100.5), (8, 'HIPER', 'CC', 0)"));
    const auto avisosDeTaxa = [](const QString &texto) {
        return texto.split(QLatin1Char('\n')).filter(QStringLiteral("taxa administrativa"));
    };
    const auto avisoDeTaxa = [](const QString &moeda, int codigo, const QString &taxa) {
        return QStringLiteral("Atenção: a taxa administrativa da moeda %1 (código %2) é de %3 %, fora do limite de 0 a"
                              " 100 %. Corrija-a em Cadastros > Contas Gerenciais > Cadastro de Moedas; até lá, os"
                              " lançamentos que levam a taxa dessa moeda são recusados.")
            .arg(moeda)
            .arg(codigo)
            .arg(taxa);
    };
    const QStringList taxasForaDoLimite{avisoDeTaxa(QStringLiteral("VISA"), 3, QStringLiteral("250,00")),
                                        avisoDeTaxa(QStringLiteral("ELO"), 5, QStringLiteral("-1,50")),
                                        avisoDeTaxa(QStringLiteral("AMEX"), 7, QStringLiteral("100,50"))};
    const auto senhas = [&] {
        QStringList s;
        for (const Row &r : db.rows(QStringLiteral("SELECT senha FROM cadusuario ORDER BY codusur")))
            s << (r.isNull(QStringLiteral("senha")) ? QStringLiteral("<null>") : r.text(QStringLiteral("senha")));
        return s;
    };
    const auto restaura = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP DATABASE `%1`").arg(outro.database));
        db.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                       .arg(outro.database));
        db.open(outro);
        criaTabelas();
    });
    QTemporaryDir home;
    escreveArquivo(home.path(), QStringLiteral("sys.txt"), outro.host + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("porta.txt"), QString::number(outro.port) + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("banco.txt"), outro.database + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("taliscar.ini"),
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
        s = executaComando(home.path(), AtualizaBanco);
    }
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("foi atualizado: %1 migrações aplicadas").arg(arquivos.size())),
             qPrintable(s.texto));
    QCOMPARE(registradas(), arquivos);
    // The marks' table is new: shops that grant rights table by table are told what to grant.
    const QString direitos =
        QStringLiteral("GRANT SELECT, INSERT, DELETE ON `%1`.`gravacoes` TO <conta>;").arg(outro.database);
    QVERIFY2(s.texto.contains(QStringLiteral("Aviso: a tabela gravacoes, desta atualização, precisa dos mesmos "
                                             "direitos que as contas do programa têm nas outras tabelas.")) &&
                 s.texto.contains(direitos),
             qPrintable(s.texto));
    // The clear password became the login's hash of it; the login takes it as it did.
    QVERIFY2(s.texto.contains(QStringLiteral("A senha de 1 usuário, guardada em texto claro, foi cifrada.")),
             qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("Abc12")), qPrintable(s.texto));
    const QStringList cifradas = senhas();
    QVERIFY2(PasswordHash::isHash(cifradas[0]), qPrintable(cifradas[0]));
    QVERIFY(PasswordHash::matches(QStringLiteral("abc12"), cifradas[0]));
    QVERIFY(PasswordHash::matches(QStringLiteral("ABC12"), cifradas[0]));
    QVERIFY(!PasswordHash::matches(QStringLiteral("abc1"), cifradas[0]));
    QCOMPARE(cifradas.mid(1), (QStringList{hashBia, QString(), QStringLiteral("<null>")}));
    // The tenders whose fee is outside 0..100 % are named, and where to correct them; none changed.
    QCOMPARE(avisosDeTaxa(s.texto), taxasForaDoLimite);
    QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(txadministrativa, '-') ORDER BY codmoeda)"
                                      " FROM cadmoeda"))
                 .toString(),
             QStringLiteral("250,100,-1.5,-,100.5,0"));

    s = executaComando(home.path(), AtualizaBanco);
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    QVERIFY2(s.texto.contains(QStringLiteral("já está em dia")), qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("Aplicando")), qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("cifrada")), qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("gravacoes")), qPrintable(s.texto));
    QCOMPARE(senhas(), cifradas);
    // Every run names them again until they are corrected.
    QCOMPARE(avisosDeTaxa(s.texto), taxasForaDoLimite);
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
        escreveArquivo(home.path(), QStringLiteral("sys.txt"), sys + QStringLiteral("\n"));
    escreveArquivo(home.path(), QStringLiteral("porta.txt"), porta + QStringLiteral("\n"));
    escreveArquivo(home.path(), QStringLiteral("banco.txt"), outro.database + QStringLiteral("\n"));
    escreveArquivo(
        home.path(), QStringLiteral("taliscar.ini"),
        QStringLiteral("[banco]\nusuario=%1\nsenha=%2\nsenhaAlternativa=Outra-Errada-88\n").arg(outro.user, senha));
    const Saida s = executaComando(home.path(), AtualizaBanco);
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

void TestMigracoes::neitherCommandTriesAPasswordTheSettingsDoNotName_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("the update") << AtualizaBanco << QByteArray()
                                << QStringLiteral("Não é possível conectar o banco de dados");
    QTest::newRow("the new shop's database") << QStringLiteral(TALISCAR_CRIA_BANCO) << QByteArray("Ab1234%\n")
                                             << QStringLiteral("Não é possível conectar o servidor");
}

// A server account without a password, and settings that name a wrong one and no second: the
// command is refused as the server refuses that password. An empty second password is never
// tried in its place.
void TestMigracoes::neitherCommandTriesAPasswordTheSettingsDoNotName()
{
    QFETCH(QString, programa);
    QFETCH(QByteArray, entrada);
    QFETCH(QString, mensagem);
    const QString conta = QStringLiteral("mig_sem_senha");
    const QString novo = outro.database + QStringLiteral("_sem_senha");
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta));
        fx->db().execute(QStringLiteral("CREATE USER '%1'@'%'").arg(conta));
        // Everything the commands would do, once in: only the password keeps them out.
        fx->db().execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(outro.database, conta));
        fx->db().execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(novo, conta));
    }
    const auto apaga = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta));
        fx->db().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(novo));
    });
    // The account does take no password.
    DbSettings semSenha = outro;
    semSenha.user = conta;
    semSenha.password.clear();
    Database entra(QStringLiteral("migracoes-sem-senha"));
    entra.open(semSenha);
    entra.close();

    QTemporaryDir home;
    escreveArquivo(home.path(), QStringLiteral("sys.txt"), outro.host + QStringLiteral("\n"));
    escreveArquivo(home.path(), QStringLiteral("porta.txt"), QString::number(outro.port) + QStringLiteral("\n"));
    escreveArquivo(home.path(), QStringLiteral("banco.txt"),
                   (programa == AtualizaBanco ? outro.database : novo) + QStringLiteral("\n"));
    escreveArquivo(home.path(), QStringLiteral("taliscar.ini"),
                   QStringLiteral("[banco]\nusuario=%1\nsenha=Senha-Errada-77\n").arg(conta));
    const Saida s = executaComando(home.path(), programa, entrada);
    QCOMPARE(s.codigo, 1);
    QVERIFY2(s.texto.contains(mensagem) && s.texto.contains(QStringLiteral("Access denied")) &&
                 s.texto.contains(QStringLiteral("Nada foi alterado")),
             qPrintable(s.texto));
    QVERIFY2(!s.texto.contains(QStringLiteral("Errada")), qPrintable(s.texto));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                      "AND TABLE_NAME = 'migracoes'"))
                 .toInt(),
             0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {novo})
                 .toInt(),
             0);
}

void TestMigracoes::theNewShopCommandMakesADatabaseAdminLogsInto_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("a password the login takes") << QByteArray("Ab1234%\n") << QString();
    QTest::newRow("longer than the login takes")
        << QByteArray("Ab12345x\n") << QStringLiteral("no máximo 7 caracteres");
    QTest::newRow("empty") << QByteArray("\n") << QStringLiteral("não pode ficar vazia");
    QTest::newRow("none given") << QByteArray() << QStringLiteral("Informe a senha");
}

// A new shop's database from an empty server, by the connection files and settings alone: the
// schema, every migration recorded, and the first user with the password typed for it.
void TestMigracoes::theNewShopCommandMakesADatabaseAdminLogsInto()
{
    QFETCH(QByteArray, entrada);
    QFETCH(QString, recusa);
    DbSettings loja = outro;
    loja.database += QStringLiteral("_loja");
    const auto existe = [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                         {loja.database})
                   .toInt() > 0;
    };
    const auto apaga = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        db.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(loja.database));
    });
    QTemporaryDir home;
    escreveArquivo(home.path(), QStringLiteral("sys.txt"), loja.host + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("porta.txt"), QString::number(loja.port) + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("banco.txt"), loja.database + QStringLiteral("\r\n"));
    escreveArquivo(home.path(), QStringLiteral("taliscar.ini"),
                   QStringLiteral("[banco]\nusuario=%1\nsenha=%2\n").arg(loja.user, loja.password));
    Saida s;
    {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        s = executaComando(home.path(), QStringLiteral(TALISCAR_CRIA_BANCO), entrada);
    }
    // The password is never written out.
    QVERIFY2(!s.texto.contains(QStringLiteral("Ab1234")), qPrintable(s.texto));
    if (!recusa.isEmpty()) {
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(recusa) && s.texto.contains(QStringLiteral("Nada foi alterado")),
                 qPrintable(s.texto));
        QVERIFY(!existe());
        return;
    }
    QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    Database nova(QStringLiteral("migracoes-loja"));
    nova.open(loja);
    QStringList arquivos, gravados;
    for (const Migracao &m : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
        arquivos << m.arquivo;
    for (const Row &r :
         nova.rows(QStringLiteral("SELECT arquivo FROM migracoes WHERE aplicada IS NOT NULL ORDER BY arquivo")))
        gravados << r.text(QStringLiteral("arquivo"));
    QCOMPARE(gravados, arquivos);
    const auto admin = nova.row(QStringLiteral("SELECT senha, status FROM cadusuario WHERE login = 'ADMIN'"));
    QVERIFY(admin);
    QVERIFY(PasswordHash::isHash(admin->text(QStringLiteral("senha"))));
    QVERIFY(PasswordHash::matches(QStringLiteral("AB1234%"), admin->text(QStringLiteral("senha"))));
    QCOMPARE(nova.scalar(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);

    // A database that exists is left alone.
    const QString antes = nova.scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE login = 'ADMIN'")).toString();
    s = executaComando(home.path(), QStringLiteral(TALISCAR_CRIA_BANCO), "Outra1\n");
    QCOMPARE(s.codigo, 1);
    QVERIFY2(s.texto.contains(QStringLiteral("já existe")) &&
                 s.texto.contains(QStringLiteral("taliscar-atualiza-banco")),
             qPrintable(s.texto));
    QCOMPARE(nova.scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE login = 'ADMIN'")).toString(), antes);
}

TALISCAR_TEST(TestMigracoes)
#include "tst_migracoes.moc"
