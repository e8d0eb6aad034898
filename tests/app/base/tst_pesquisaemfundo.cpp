#include "DbFixture.h"
#include "Espera.h"
#include "ModeloLista.h"
#include "PesquisaEmFundo.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Tabela.h"
#include "Telas.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

// A list window's least: a grid over a list, filled by searches read apart.
struct Lista {
    QWidget janela;
    QTableView *grade = new QTableView(&janela);
    ModeloLista *modelo = new ModeloLista({{"t", "T"}}, &janela);
    PesquisaEmFundo *pesquisa = nullptr;
    int entregas = 0;

    Lista()
    {
        grade->setModel(modelo);
        grade->resize(400, 300);
        pesquisa = new PesquisaEmFundo(grade);
        janela.resize(400, 300);
        janela.show();
    }
    void busca(const QString &sql, bool emPaginas = false)
    {
        pesquisa->pesquisa<Tabela>([sql](Database &db) { return leTabela(db, sql); },
                                   [this](Tabela &t) {
                                       ++entregas;
                                       modelo->setTabela(t);
                                       grade->setCurrentIndex(modelo->index(0, 0));
                                   },
                                   emPaginas);
    }
    QString primeira() const { return modelo->rowCount() ? modelo->valor(0, QStringLiteral("t")).toString() : QString(); }
};

// Statements of this test's server still running with the text given.
int rodando(Database &db, const QString &trecho)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE ? AND ID <> CONNECTION_ID()"),
                {Database::likeContains(trecho)})
        .toInt();
}

// Until no statement with the text given runs on the server, seen once: a statement that a
// kill reached just before it began runs a moment and is killed again.
bool parou(Database &db, const QString &trecho)
{
    return esperaAte([&] { return rodando(db, trecho) == 0; });
}

// The statements a search must stop would run thirty seconds or more on the server (a SLEEP(30),
// a wait for a held row); stopped, they are gone well before: this margin is a loaded machine's
// delay, not the statement's end.
constexpr qint64 ParadaMs = 10000;

// Another station holding the row that aguardaVez() reads: a statement that calls it waits on the
// server until the station lets go, so a test orders the parts of a search by that, never by the clock.
struct VezPresa {
    Database estacao{QStringLiteral("vez-presa")};
    std::optional<Transaction> transacao;
    explicit VezPresa(const DbSettings &s)
    {
        estacao.open(s);
        transacao.emplace(estacao);
        estacao.execute(QStringLiteral("SELECT id FROM vez WHERE id = 1 FOR UPDATE"));
    }
    void solta() { transacao.reset(); }
};

} // namespace

class TestPesquisaEmFundo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aSlowSearchIsCancelledAndTheNextRuns();
    void aNewerSearchWins();
    void aFailureIsToldAndTheRowsStay();
    void closingTheWindowStopsTheSearch();
    void aLongListShowsItsFirstPageFirst();
    void everyLongListKeepsTheUsersLine();
    void theSearchReadsInTheWindowsSession();
    void theNextSearchReadsOnTheSameConnection();
    void aDatabaseMadeAgainIsReadOnTheKeptConnection();
    void aReadWaitedForIsCancelled();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestPesquisaEmFundo::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    setBancoDados(&fx->db());
    LeituraEmFundo::setAguardaNaChamada(false);
    fx->db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS vez (id INT PRIMARY KEY) ENGINE=InnoDB"));
    fx->db().execute(QStringLiteral("INSERT IGNORE INTO vez VALUES (1)"));
    fx->db().execute(
        QStringLiteral("CREATE OR REPLACE FUNCTION aguardaVez() RETURNS INT NOT DETERMINISTIC READS SQL DATA"
                       " BEGIN DECLARE v INT; SELECT id INTO v FROM vez WHERE id = 1 FOR UPDATE; RETURN 0; END"));
}

void TestPesquisaEmFundo::cleanup()
{
    fx->pinClock(QDateTime());
}

void TestPesquisaEmFundo::aSlowSearchIsCancelledAndTheNextRuns()
{
    Lista l;
    l.busca(QStringLiteral("SELECT 'primeira' AS t"));
    QTRY_COMPARE_WITH_TIMEOUT(l.primeira(), QStringLiteral("primeira"), EsperaTravada);

    // A search still running after a moment shows its bar over the list; the window answers.
    QElapsedTimer relogio;
    relogio.start();
    l.busca(QStringLiteral("SELECT 'lenta' AS t FROM (SELECT SLEEP(30)) s"));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!l.pesquisa->aviso()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(l.pesquisa->aviso()->isVisible(), EsperaTravada);
    QVERIFY(l.pesquisa->textoAviso()->text().startsWith(QStringLiteral("Pesquisando...")));
    QCOMPARE(l.pesquisa->botaoCancelar()->text(), QStringLiteral("Cancelar"));
    QVERIFY(l.grade->geometry().contains(l.pesquisa->aviso()->geometry()));
    QTRY_COMPARE_WITH_TIMEOUT(rodando(fx->db(), QStringLiteral("SLEEP(30)")), 1, EsperaTravada);

    // "Cancelar": the statement is killed on the server within seconds, the rows shown before stay.
    relogio.restart();
    QTest::mouseClick(l.pesquisa->botaoCancelar(), Qt::LeftButton);
    QVERIFY(!l.pesquisa->aviso()->isVisible());
    QVERIFY(!l.pesquisa->emAndamento());
    QVERIFY(parou(fx->db(), QStringLiteral("SLEEP(30)")));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QTest::qWait(300);
    QCOMPARE(l.primeira(), QStringLiteral("primeira"));
    QCOMPARE(l.entregas, 1);

    // The next search runs as any other.
    l.busca(QStringLiteral("SELECT 'seguinte' AS t"));
    QTRY_COMPARE_WITH_TIMEOUT(l.primeira(), QStringLiteral("seguinte"), EsperaTravada);
    QVERIFY(!l.pesquisa->aviso()->isVisible());
}

void TestPesquisaEmFundo::aNewerSearchWins()
{
    // Each letter typed starts a search; the slower, older ones never show after the newest.
    Lista l;
    QElapsedTimer relogio;
    relogio.start();
    l.busca(QStringLiteral("SELECT 'S' AS t FROM (SELECT SLEEP(30)) s"));
    l.busca(QStringLiteral("SELECT 'SI' AS t FROM (SELECT SLEEP(30)) s"));
    l.busca(QStringLiteral("SELECT 'SIL' AS t"));
    QTRY_COMPARE_WITH_TIMEOUT(l.primeira(), QStringLiteral("SIL"), EsperaTravada);
    // The dropped ones were killed, not left running on the server.
    QVERIFY(parou(fx->db(), QStringLiteral("SLEEP(")));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QTest::qWait(500);
    QCOMPARE(l.primeira(), QStringLiteral("SIL"));
    QCOMPARE(l.entregas, 1);
}

void TestPesquisaEmFundo::aFailureIsToldAndTheRowsStay()
{
    PromptsDouble p;
    Lista l;
    l.busca(QStringLiteral("SELECT 'antes' AS t"));
    QTRY_COMPARE_WITH_TIMEOUT(l.primeira(), QStringLiteral("antes"), EsperaTravada);
    l.busca(QStringLiteral("SELECT t FROM tabela_que_nao_existe"));
    QTRY_VERIFY_WITH_TIMEOUT(!l.pesquisa->emAndamento(), EsperaTravada);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown.at(0).kind, QStringLiteral("error"));
    QVERIFY2(p.lastText().startsWith(QStringLiteral("A pesquisa não foi concluída: erro no banco de dados.\n")), qPrintable(p.lastText()));
    QVERIFY(p.lastText().contains(QStringLiteral("tabela_que_nao_existe")));
    QCOMPARE(l.primeira(), QStringLiteral("antes"));
    QCOMPARE(l.entregas, 1);
    QVERIFY(!l.pesquisa->aviso()->isVisible());
}

void TestPesquisaEmFundo::closingTheWindowStopsTheSearch()
{
    auto l = std::make_unique<Lista>();
    QPointer<ModeloLista> modelo = l->modelo;
    l->busca(QStringLiteral("SELECT 'tarde' AS t FROM (SELECT SLEEP(30)) s"));
    QTRY_COMPARE_WITH_TIMEOUT(rodando(fx->db(), QStringLiteral("SLEEP(30)")), 1, EsperaTravada);
    // The window goes while its search runs: it waits only for the kill, and nothing is shown
    // in the widgets that are gone.
    QElapsedTimer relogio;
    relogio.start();
    l.reset();
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(modelo.isNull());
    QVERIFY(parou(fx->db(), QStringLiteral("SLEEP(30)")));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QTest::qWait(300);
}

void TestPesquisaEmFundo::aLongListShowsItsFirstPageFirst()
{
    // 400 lines, those past the first hundred and one held by another station: the first page is
    // at hand while the whole cannot be read.
    const QString presa =
        QStringLiteral("SELECT seq AS t FROM seq_1_to_400 WHERE IF(seq > 101, aguardaVez(), 0) = 0 ORDER BY seq");
    Lista l;
    {
        VezPresa vez(fx->settings());
        l.busca(presa, true);
        QTRY_COMPARE_WITH_TIMEOUT(l.modelo->rowCount(), PesquisaEmFundo::LinhasDaPagina, EsperaTravada);
        QCOMPARE(l.entregas, 1);
        QCOMPARE(l.primeira(), QStringLiteral("1"));
        QVERIFY(l.pesquisa->emAndamento());
        // The user goes down the page; the whole list, once let go, keeps them there.
        l.grade->setCurrentIndex(l.modelo->index(40, 0));
        vez.solta();
    }
    QTRY_COMPARE_WITH_TIMEOUT(l.modelo->rowCount(), 400, EsperaTravada);
    QCOMPARE(l.entregas, 2);
    QCOMPARE(l.grade->currentIndex().row(), 40);
    QVERIFY(!l.pesquisa->emAndamento() && !l.pesquisa->aviso()->isVisible());
    // The page's second reading was not left running.
    QVERIFY(parou(fx->db(), QStringLiteral("seq_1_to_400")));

    // A list that fits in the page is shown once, whichever connection has it first.
    l.entregas = 0;
    l.busca(QStringLiteral("SELECT seq AS t FROM seq_1_to_30 ORDER BY seq"), true);
    QTRY_VERIFY_WITH_TIMEOUT(!l.pesquisa->emAndamento(), EsperaTravada);
    QCOMPARE(l.modelo->rowCount(), 30);
    QTest::qWait(200);
    QCOMPARE(l.entregas, 1);

    // Stopped after its first page: the whole, held (its wait for the row would end only after
    // the server's lock wait limit), is killed; the page stays and nothing more comes.
    l.entregas = 0;
    VezPresa vez(fx->settings());
    l.busca(presa, true);
    QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 1, EsperaTravada);
    QElapsedTimer relogio;
    relogio.start();
    l.pesquisa->cancela();
    QVERIFY(parou(fx->db(), QStringLiteral("seq_1_to_400")));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    vez.solta();
    QTest::qWait(300);
    QCOMPARE(l.modelo->rowCount(), PesquisaEmFundo::LinhasDaPagina);
    QCOMPARE(l.entregas, 1);
}

void TestPesquisaEmFundo::everyLongListKeepsTheUsersLine()
{
    // 120 lines, the last nineteen held by another station until the user moved: the page comes
    // before the whole. The readers serve one search after another, so the whole of a later
    // search may be read on the thread that read an earlier page.
    const QString longa =
        QStringLiteral("SELECT seq AS t FROM seq_1_to_120 WHERE IF(seq > 101, aguardaVez(), 0) = 0 ORDER BY seq");
    Lista l;
    for (int vez = 1; vez <= 3; ++vez) {
        l.entregas = 0;
        VezPresa presa(fx->settings());
        l.busca(longa, true);
        QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 1, EsperaTravada);
        QCOMPARE(l.modelo->rowCount(), PesquisaEmFundo::LinhasDaPagina);
        l.grade->setCurrentIndex(l.modelo->index(40, 0));
        presa.solta();
        QTRY_COMPARE_WITH_TIMEOUT(l.modelo->rowCount(), 120, EsperaTravada);
        QCOMPARE(l.entregas, 2);
        QVERIFY2(l.grade->currentIndex().row() == 40, qPrintable(QStringLiteral("search %1").arg(vez)));
        QVERIFY(!l.pesquisa->emAndamento() && !l.pesquisa->aviso()->isVisible());
    }
}

void TestPesquisaEmFundo::theSearchReadsInTheWindowsSession()
{
    // A clock pinned on the window's connection (and its text mode) holds on the search's own.
    fx->pinClock(QDateTime(QDate(2021, 3, 4), QTime(10, 0)));
    Lista l;
    l.busca(QStringLiteral("SELECT CONCAT(CURRENT_DATE(), ' ', @@SESSION.sql_mode, ' ', @@character_set_client) AS t"));
    QTRY_VERIFY_WITH_TIMEOUT(!l.pesquisa->emAndamento(), EsperaTravada);
    QCOMPARE(l.primeira(), QStringLiteral("2021-03-04 ") + fx->db().scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString() +
                               QStringLiteral(" utf8mb4"));
}

void TestPesquisaEmFundo::theNextSearchReadsOnTheSameConnection()
{
    const QString conexao = QStringLiteral("SELECT CONNECTION_ID() AS t");
    Lista l;
    l.busca(conexao);
    QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 1, EsperaTravada);
    const QString primeira = l.primeira();
    QVERIFY(!primeira.isEmpty());
    l.busca(conexao);
    QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 2, EsperaTravada);
    QCOMPARE(l.primeira(), primeira);

    // Closed by the server meanwhile (a restart, its idle timeout): the next search reads on a
    // new one, and answers.
    fx->db().execute(QStringLiteral("KILL ?"), {primeira.toLongLong()});
    l.busca(conexao);
    QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 3, EsperaTravada);
    const QString nova = l.primeira();
    QVERIFY(!nova.isEmpty() && nova != primeira);

    // A stopped search's connection may still get the kill sent for it: it is not read on again.
    l.busca(QStringLiteral("SELECT CONNECTION_ID() AS t FROM (SELECT SLEEP(30)) s"));
    QTRY_COMPARE_WITH_TIMEOUT(rodando(fx->db(), QStringLiteral("SLEEP(30)")), 1, EsperaTravada);
    QElapsedTimer relogio;
    relogio.start();
    l.pesquisa->cancela();
    QVERIFY(parou(fx->db(), QStringLiteral("SLEEP(30)")));
    QVERIFY2(relogio.elapsed() < ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    l.busca(conexao);
    QTRY_COMPARE_WITH_TIMEOUT(l.entregas, 4, EsperaTravada);
    QVERIFY(!l.primeira().isEmpty() && l.primeira() != nova);
}

void TestPesquisaEmFundo::aDatabaseMadeAgainIsReadOnTheKeptConnection()
{
    // A database dropped and made again under the same name (a copy restored over it): the
    // reader's kept connection reads the new one.
    DbSettings s = fx->settings();
    s.database += QStringLiteral("_refeito");
    Database janela(QStringLiteral("tst-refeito"));
    const auto refaz = [&](int linhas) {
        fx->db().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(s.database));
        fx->db().execute(QStringLiteral("CREATE DATABASE `%1`").arg(s.database));
        fx->db().execute(QStringLiteral("CREATE TABLE `%1`.itens (t INT)").arg(s.database));
        for (int i = 1; i <= linhas; ++i)
            fx->db().execute(QStringLiteral("INSERT INTO `%1`.itens VALUES (?)").arg(s.database), {i});
    };
    refaz(1);
    janela.open(s);
    Lista l;
    delete l.pesquisa;
    l.pesquisa = new PesquisaEmFundo(l.grade, janela);
    QStringList conexoes;
    for (const int linhas : {1, 3}) {
        if (linhas == 3)
            refaz(3);
        l.busca(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', CONNECTION_ID()) AS t FROM itens"));
        QTRY_VERIFY_WITH_TIMEOUT(!l.pesquisa->emAndamento(), EsperaTravada);
        QCOMPARE(l.primeira().section(QLatin1Char(' '), 0, 0), QString::number(linhas));
        conexoes << l.primeira().section(QLatin1Char(' '), 1);
    }
    QCOMPARE(l.entregas, 2);
    QCOMPARE(conexoes.first(), conexoes.last());
    janela.close();
    fx->db().execute(QStringLiteral("DROP DATABASE `%1`").arg(s.database));
}

TALISCAR_TEST(TestPesquisaEmFundo)

void TestPesquisaEmFundo::aReadWaitedForIsCancelled()
{
    QWidget janela;
    janela.show();
    // A read that ends: its answer comes back, whatever it took.
    const std::optional<int> lido = leComCancelar<int>(&janela, QStringLiteral("Lendo..."), [](Database &db) {
        return db.scalar(QStringLiteral("SELECT 42 FROM (SELECT SLEEP(0.5)) s")).toInt();
    });
    QCOMPARE(lido, std::optional<int>(42));

    // A long one: the box shows with "Cancelar"; cancelled, it is stopped on the server and
    // nothing comes back.
    QPointer<QProgressDialog> caixa;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, &janela, [&] {
        if (!caixa)
            caixa = janela.findChild<QProgressDialog *>(QStringLiteral("avisoLeitura"));
        if (caixa && caixa->isVisible() && rodando(fx->db(), QStringLiteral("SLEEP(30)")) == 1) {
            espia.stop();
            fotografa(*caixa, QStringLiteral("avisoLeitura"));
            QTest::mouseClick(caixa->findChild<QPushButton *>(), Qt::LeftButton);
        }
    });
    espia.start(50);
    QElapsedTimer relogio;
    relogio.start();
    const std::optional<int> cancelado = leComCancelar<int>(&janela, QStringLiteral("Lendo..."), [](Database &db) {
        return db.scalar(QStringLiteral("SELECT 7 FROM (SELECT SLEEP(30)) s")).toInt();
    });
    QVERIFY(!cancelado);
    // The box shows after a moment, then the click: a margin of its own over the kill's.
    QVERIFY2(relogio.elapsed() < 2 * ParadaMs, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(parou(fx->db(), QStringLiteral("SLEEP(30)")));
    QVERIFY2(relogio.elapsed() < 2 * ParadaMs, qPrintable(QString::number(relogio.elapsed())));
}
#include "tst_pesquisaemfundo.moc"