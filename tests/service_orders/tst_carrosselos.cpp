/*
 * Drives the workshop queue board against a database fixture that init empties and refills with
 * two users and three employees before every test. The helper servico writes one queue row per
 * call, with defaults for a released, unpaused, first-step service queued today. It returns a
 * coditem drawn from a counter that keeps growing across tests. PainelOficina moves those rows
 * into started, paused or finished states. The tests then read the results back through the
 * summary and list queries, the start and unpause calls with their right checks, the board and
 * service windows, and the finished-service analysis with its spreadsheet.
 */
#include "CarrosselOS.h"
#include "DbFixture.h"
#include "PainelOficina.h"
#include "PerformanceOS.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UAnPerfServicos.h"
#include "UControleCarrossel.h"
#include "Visualizacao.h"
#include "Xlsx.h"

#include "Campos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The workshop queue board, its start dialog and the analysis of finished services.
class TestCarrosselOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void countsAndLists();
    void startAndUnpause();
    void boardWindows();
    void performance();
    void performanceWindow();

private:
    // One queue row; returns its coditem.
    qint64 servico(qint64 numped, const QVariantMap &extra = {});
    // Created once in initTestCase and emptied by init, so rows never carry over from one test to
    // the next.
    std::unique_ptr<DbFixture> fx;
    // Not reset by init: the first servico call of the run yields 1001 and later tests keep
    // counting from where earlier ones stopped, so no test may rely on fixed coditem values.
    qint64 proximoItem = 1000;
};

void TestCarrosselOS::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // The windows take no database argument, so the global connection must point at the fixture
    // before any of them is built.
    setBancoDados(&fx->db());
}

void TestCarrosselOS::init()
{
    fx->clear();
    // Resets the global session, since boardWindows grants the carrossel right and changes the
    // logged user, which would otherwise leak into the next test.
    sessao() = Sessao();
    // User 3 has the ControleCarrossel flag and user 4 does not; the start and unpause calls below
    // are refused for "4" and accepted for "3" by these stored values.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 3}, {"login", "OFICINA"}, {"ControleCarrossel", "S"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 4}, {"login", "BALCAO"}, {"ControleCarrossel", "N"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 21}, {"nome", "JOÃO"}, {"recebecomissao", "S"}, {"ativo", "S"}, {"MEC", "S"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 22}, {"nome", "PEDRO"}, {"recebecomissao", "S"}, {"ativo", "S"}, {"ALI", "S"}});
    // Two active employees, 21 as MEC and 22 as ALI, and an inactive MEC 23; startAndUnpause
    // expects the mechanic list to hold two entries.
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 23}, {"nome", "ANA"}, {"recebecomissao", "S"}, {"ativo", "N"}, {"MEC", "S"}});
}

// Each call pre-increments the counter, so the returned coditem is unique in the run. Entries in
// extra replace the defaults of the same key because QVariantMap::insert overwrites, which is how
// tests set dates, another step or an unreleased row.
qint64 TestCarrosselOS::servico(qint64 numped, const QVariantMap &extra)
{
    const qint64 coditem = ++proximoItem;
    QVariantMap v{{"numped", numped},          {"coditem", coditem},     {"codcli", 40},       {"cliente", "MARIA"},
                  {"placa", "ABC1234"},         {"modelo", "UNO"},        {"descricao", "REVISAO"}, {"liberado", "S"},
                  {"status", "A"},              {"ordemAtendimento", 1},  {"pausado", "N"},
                  {"dtFila", QDate::currentDate()}, {"hrFila", QTime(8, 0)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    fx->insert(QStringLiteral("servicos"), v);
    return coditem;
}

void TestCarrosselOS::countsAndLists()
{
    PainelOficina painel(fx->db());
    // 16 orders in service (one with two mechanics), 2 waiting, 1 paused, 1 finished today.
    for (qint64 p = 1; p <= 16; ++p)
        painel.inicia(servico(p), 21, QStringLiteral("JOAO"));
    painel.inicia(servico(16), 22, QStringLiteral("PEDRO"));
    servico(30);
    servico(31);
    servico(31, {{"ordemAtendimento", 3}}); // a later step: not waiting
    servico(32, {{"liberado", "N"}});
    const qint64 pausado = servico(40);
    painel.inicia(pausado, 21, QStringLiteral("JOAO"));
    painel.pausa(pausado);
    for (int i = 0; i < 2; ++i) {
        const qint64 c = servico(50);
        painel.inicia(c, 21, QStringLiteral("JOAO"));
        painel.finaliza(c);
    }
    // Traced: orders 1 to 16 are in service as 17 rows, since order 16 has a second row started by
    // 22, yet atendimento reads 16, so it counts orders. Waiting takes orders 30 and 31 but not
    // the unreleased 32, and order 50's two finished rows count once.
    const ResumoCarrossel r = resumoCarrossel(fx->db());
    QCOMPARE(r.atendimento, 16);
    QCOMPARE(r.aguardando, 2);
    QCOMPARE(r.pausados, 1);
    QCOMPARE(r.concluidos, 1); // two services of one order finished today
    // The card list returns 15 entries from the 17 started rows, with order 16's two rows first,
    // one card per mechanic.
    const Tabela emServico = servicosEmAtendimento(fx->db());
    QCOMPARE(emServico.tamanho(), 15);
    QCOMPARE(emServico.valor(0, "NUMPED").toLongLong(), 16);
    QCOMPARE(emServico.valor(1, "NUMPED").toLongLong(), 16); // two mechanics, two cards
    QCOMPARE(servicosAguardando(fx->db()).tamanho(), 2);
    QCOMPARE(servicosPausados(fx->db()).valor(0, "NUMPED").toLongLong(), 40);
    // The detail list of order 31 returns both its rows, the later-step one included.
    QCOMPARE(itensServicoPedido(fx->db(), 31).tamanho(), 2);
}

void TestCarrosselOS::startAndUnpause()
{
    PainelOficina painel(fx->db());
    // Order 60 gets three rows: a stays waiting, b is started by employee 22, and the third is
    // started and finished by 22.
    const qint64 a = servico(60);
    const qint64 b = servico(60);
    const qint64 finalizado = servico(60);
    painel.inicia(finalizado, 22, QStringLiteral("PEDRO"));
    painel.finaliza(finalizado);
    painel.inicia(b, 22, QStringLiteral("PEDRO"));
    // Without the right (as stored now), nothing is written.
    QVERIFY_THROWS_EXCEPTION(Recusa, iniciaServico(fx->db(), a, 21, QStringLiteral("JOÃO"), QStringLiteral("4")));
    // The refused call must leave the start time empty, so the right check comes before any write.
    QVERIFY(fx->db().scalar(QStringLiteral("SELECT hrInicioServ FROM servicos WHERE coditem = ?"), {a}).isNull());
    QVERIFY(iniciaServico(fx->db(), a, 21, QStringLiteral("JOÃO"), QStringLiteral("3")));
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM servicos WHERE coditem = ?"), {a}).value();
    QCOMPARE(r.integer("codmecanico"), 21);
    QCOMPARE(r.integer("codfunc"), 21);
    // The name is passed as "JOÃO" and comes back stored as "JOAO", without the accent;
    // codmecanico and codfunc both take the employee code.
    QCOMPARE(r.text("mecanico"), QStringLiteral("JOAO"));
    QCOMPARE(r.value("dtInicioServ").toDate(), QDate::currentDate());
    // A row another station started first stays as it was.
    QVERIFY(!iniciaServico(fx->db(), b, 21, QStringLiteral("JOÃO"), QStringLiteral("3")));
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codmecanico FROM servicos WHERE coditem = ?"), {b}).toInt(), 22);
    // The rows come back as a, b and the finished one: a and b both read INICIADO now, the third
    // FINALIZADO.
    const Tabela estados = servicosParaIniciar(fx->db(), 60);
    QStringList e;
    for (int i = 0; i < estados.tamanho(); ++i)
        e << estados.valor(i, "STATUS").toString();
    QCOMPARE(e, QStringList({"INICIADO", "INICIADO", "FINALIZADO"}));
    QCOMPARE(mecanicosCarrossel(fx->db()).tamanho(), 2);

    painel.pausa(a);
    painel.pausa(b);
    // Traced with the call below: "JOSÉ O'NEIL" is stored as "JOSE O NEIL", with the accent
    // dropped and the apostrophe turned into a space, and the third field, 21, is what lands in
    // codusurPausaRet.
    const QuemCarrossel quem{QStringLiteral("3"), QStringLiteral("JOSÉ O'NEIL"), QStringLiteral("21")};
    QVERIFY_THROWS_EXCEPTION(Recusa, retiraDaPausa(fx->db(), 60, {QStringLiteral("4"), QStringLiteral("X"), QStringLiteral("9")}));
    // The refused call changed nothing: both paused rows still read pausado 'S'.
    QCOMPARE(fx->count(QStringLiteral("servicos"), QStringLiteral("pausado = 'S'")), 2);
    retiraDaPausa(fx->db(), 60, quem);
    // Every row of the order, the finished one too.
    QCOMPARE(fx->count(QStringLiteral("servicos"),
                       QStringLiteral("numped = 60 AND pausado = 'N' AND dtRetPausa = CURRENT_DATE AND usurPausaRet = ? AND codusurPausaRet = 21"),
                       {QStringLiteral("JOSE O NEIL")}),
             3);
}

void TestCarrosselOS::boardWindows()
{
    PromptsDouble p;
    PainelOficina painel(fx->db());
    // Four orders in service and one paused; nothing is waiting yet, which the empty window below
    // relies on.
    for (qint64 n = 1; n <= 4; ++n)
        painel.inicia(servico(n, {{"cliente", QStringLiteral("CLIENTE %1").arg(n)}}), 21, QStringLiteral("JOAO"));
    const qint64 pausado = servico(9);
    painel.inicia(pausado, 21, QStringLiteral("JOAO"));
    painel.pausa(pausado);
    {
        TfrmControleCarrossel vazio;
        QVERIFY(vazio.DBCtrlGrid2->isHidden()); // no vehicle waiting
    }
    const qint64 espera = servico(7, {{"cliente", "JOSE"}});
    // User 4 has no carrossel right, so the clicks below are refused until the session is changed.
    sessao().CodUsuarioLogado = QStringLiteral("4");
    TfrmControleCarrossel w;
    w.show();
    // Four cards for four services; the labels pad counts to two digits, so 4 and 1 read "04" and
    // "01".
    QCOMPARE(w.cartoes(), 4);
    QCOMPARE(w.lblAtendimento->text(), QStringLiteral("04"));
    QCOMPARE(w.lblAguardando->text(), QStringLiteral("01"));
    QCOMPARE(w.lblPausados->text(), QStringLiteral("01"));
    QVERIFY(!w.DBCtrlGrid2->isHidden());
    fotografa(w, QStringLiteral("controle-carrossel"));
    // A user without the right is refused.
    w.Image2Click(0);
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso à rotina"));
    // Selects paused order 9, the only paused row, before the unpause menu is used.
    w.grdPausados->setCurrentIndex(w.qryPausados->index(0, 0));
    w.RETIRARDAPAUSA1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso à rotina"));
    QCOMPARE(fx->count(QStringLiteral("servicos"), QStringLiteral("pausado = 'S'")), 1);

    // The session now carries the right flag and user 3, whose stored ControleCarrossel is 'S';
    // the prompt double answers Yes to the confirmation.
    sessao().PermControleCarrossel = true;
    sessao().CodUsuarioLogado = QStringLiteral("3");
    sessao().UsuarioLogado = QStringLiteral("OFICINA");
    p.answer(Prompts::Answer::Yes);
    w.RETIRARDAPAUSA1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Pedido retirado da pausa"));
    // After unpausing, the window's paused query holds no rows, so it was read again.
    QCOMPARE(w.qryPausados->rowCount(), 0);

    // The service dialog for waiting order 7 of customer JOSE lists its one row.
    TfrmManipuladorServico d(7, QStringLiteral("JOSE"));
    d.show();
    QCOMPARE(d.qryServicos->rowCount(), 1);
    d.DBGrid1->setCurrentIndex(d.qryServicos->index(0, 0));
    d.DBGrid1DblClick();
    QVERIFY(d.pnlManipula->isVisible());
    // Double-clicking a waiting row opens the edit panel and disables the grid while the edit is
    // open.
    QVERIFY(!d.DBGrid1->isEnabled());
    d.DBLookupComboBox1->setCurrentIndex(d.DBLookupComboBox1->findText(QStringLiteral("PEDRO")));
    fotografa(d, QStringLiteral("manipulador-servico"));
    p.answer(Prompts::Answer::Yes);
    d.btnSalvar->click();
    QVERIFY(d.DBGrid1->isEnabled());
    QCOMPARE(d.qryServicos->valor(0, "STATUS").toString(), QStringLiteral("INICIADO"));
    // Saving with PEDRO chosen starts the row under employee 22, marks it INICIADO and enables the
    // grid again.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT codmecanico FROM servicos WHERE coditem = ?"), {espera}).toInt(), 22);
    d.DBGrid1->setCurrentIndex(d.qryServicos->index(0, 0));
    d.DBGrid1DblClick();
    // The same row, now started, is refused on a second double-click.
    QCOMPARE(p.lastText(), QStringLiteral("Serviço já iniciado ou finalizado"));
}

void TestCarrosselOS::performance()
{
    // The period runs from the first day of the month before the given date up to that date: 15
    // Mar 2026 gives 1 Feb to 15 Mar, and 31 Jan 2026 crosses the year to 1 Dec 2025.
    QCOMPARE(periodoPerformance(QDate(2026, 3, 15)), std::make_pair(QDate(2026, 2, 1), QDate(2026, 3, 15)));
    QCOMPARE(periodoPerformance(QDate(2026, 1, 31)), std::make_pair(QDate(2025, 12, 1), QDate(2026, 1, 31)));
    const QDate d(2026, 11, 10);
    // Queued at 23:00, started 23:30, finished at 01:00 the next day.
    servico(70, {{"dtFila", d}, {"hrFila", QTime(23, 0)}, {"dtInicioServ", d}, {"hrInicioServ", QTime(23, 30)},
                 {"dtFimServ", d.addDays(1)}, {"hrFimServ", QTime(1, 0)}, {"codmecanico", 21}, {"mecanico", "JOAO"},
                 {"cliente", "MARIA O'HARA"}, {"placa", "XYZ9876"}});
    servico(71, {{"dtFila", d}, {"hrFila", QTime(8, 0)}, {"dtInicioServ", d}, {"hrInicioServ", QTime(8, 10)}, {"dtFimServ", d},
                 {"hrFimServ", QTime(9, 0)}, {"codmecanico", 22}, {"cliente", "CABO"}});
    servico(72, {{"dtFila", d}}); // not finished
    servico(73, {{"dtFila", d.addDays(-30)}, {"hrFimServ", QTime(9, 0)}, {"dtFimServ", d.addDays(-30)}});
    // Only orders 70 and 71 finish on d; 72 has no finish and 73 finished 30 days earlier, so both
    // drop out.
    const Tabela t = servicosFinalizados(fx->db(), d, d, 0);
    QCOMPARE(t.tamanho(), 2);
    // Row 0 is order 70: tempoFila spans queue 23:00 to finish 01:00, which is 2 h, tempoF spans
    // start 23:30 to finish, which is 1 h 30, and dataF reads 1 for the finish a day after.
    QCOMPARE(t.valor(0, "tempoFila").toString(), QStringLiteral("02:00:00"));
    QCOMPARE(t.valor(0, "tempoF").toString(), QStringLiteral("01:30:00"));
    QCOMPARE(t.valor(0, "dataF").toInt(), 1);
    // Mechanic 22 and order 71 each narrow the list to one row, while a mechanic code of 0 keeps
    // every mechanic.
    QCOMPARE(servicosFinalizados(fx->db(), d, d, 22).tamanho(), 1);
    QCOMPARE(servicosFinalizados(fx->db(), d, d, 0, 71).tamanho(), 1);
    const auto pedidos = [&](FiltroPerformance f, const char *texto) {
        return pedidosFinalizados(fx->db(), d, d, 0, f, QString::fromUtf8(texto)).tamanho();
    };
    // Empty client text keeps both orders; an apostrophe in the text still matches O'HARA, and a
    // typed "%" matches nothing rather than everything.
    QCOMPARE(pedidos(FiltroPerformance::Cliente, ""), 2);
    QCOMPARE(pedidos(FiltroPerformance::Cliente, "O'HA"), 1);
    QCOMPARE(pedidos(FiltroPerformance::Cliente, "%"), 0);
    QCOMPARE(pedidos(FiltroPerformance::Placa, "9876"), 1);
    // The order filter needs a number: empty or non-numeric text finds no order, while "71" finds
    // one.
    QCOMPARE(pedidos(FiltroPerformance::Pedido, ""), 0);
    QCOMPARE(pedidos(FiltroPerformance::Pedido, "abc"), 0);
    QCOMPARE(pedidos(FiltroPerformance::Pedido, "71"), 1);
    QCOMPARE(pedidosFinalizados(fx->db(), d, d, 0, FiltroPerformance::Placa, QStringLiteral("XYZ")).valor(0, "placa").toString(),
             QStringLiteral("XYZ9876"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("performance.xlsx"));
    // The workbook goes to a temporary folder that is removed when pasta goes out of scope.
    planilhaPerformance(t).save(arquivo);
    const Xlsx xlsx(arquivo);
    const QString textos = xlsx.parte(QStringLiteral("xl/sharedStrings.xml"));
    // Headers and cell texts are looked for in the shared strings either as written or
    // HTML-escaped; the date shows as dd/MM/yyyy and the queue time with seconds.
    for (const char *s : {"PEDIDO", "CÓD. MECANICO", "TEMPO TOTAL", "MARIA O'HARA", "02:00:00", "10/11/2026", "23:00:00"})
        QVERIFY2(textos.contains(QString::fromUtf8(s).toHtmlEscaped()) || textos.contains(QString::fromUtf8(s)), s);
    const QString folha = xlsx.parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    // A cell at Q3 but none at A4: the data ends on row 3 and reaches column Q.
    QVERIFY(folha.contains(QStringLiteral("<c r=\"Q3\"")));
    QVERIFY(!folha.contains(QStringLiteral("<c r=\"A4\"")));
    const QString estilos = xlsx.parte(QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>")) && estilos.contains(QStringLiteral("FF000080")));
}

void TestCarrosselOS::performanceWindow()
{
    PromptsDouble p;
    const QDate hoje = QDate::currentDate();
    // Two finished services of order 80 today, so the default period shows one order with two
    // services.
    servico(80, {{"hrFimServ", QTime(9, 0)}, {"dtFimServ", hoje}, {"dtInicioServ", hoje}, {"hrInicioServ", QTime(8, 30)}});
    servico(80, {{"hrFimServ", QTime(9, 30)}, {"dtFimServ", hoje}, {"dtInicioServ", hoje}, {"hrInicioServ", QTime(9, 0)}});
    QStringList abertas;
    // Records the files the window would open instead of opening them. The opener is cleared at
    // the end because the lambda holds a reference to this local list.
    setAbridorPlanilha([&abertas](const QString &c) { abertas << c; });
    TfrmAnPerfServicos w;
    w.show();
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral(" << TODOS >>"));
    QCOMPARE(w.qryPedidos->rowCount(), 1);
    // Selecting the order fills the service list with that order's two rows.
    w.grdPedidos->setCurrentIndex(w.qryPedidos->index(0, 0));
    QCOMPARE(w.qryServicos->rowCount(), 2);
    fotografa(w, QStringLiteral("performance-servicos"));
    w.ComboBox1->setCurrentIndex(2); // "PEDIDO" with an empty box finds nothing
    QCOMPARE(w.qryPedidos->rowCount(), 0);
    // Although the filter emptied the order list, the export still produces one file, and the
    // progress bar is hidden once it ends.
    w.btnExcel->click();
    QCOMPARE(abertas.size(), 1);
    QVERIFY(w.ProgressBar1->isHidden());
    // A period without finished services exports nothing.
    w.dt1->setData(hoje.addDays(-60));
    w.dt2->setData(hoje.addDays(-50));
    // With the period moved 60 to 50 days back, no service is finished in it, so no file is opened
    // and the count stays 1.
    w.btnExcel->click();
    QCOMPARE(abertas.size(), 1);
    // 31/02 is not a real date, so searching shows the period message.
    w.dt2->setText(QStringLiteral("31/02/2024"));
    w.btnPesquisar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    setAbridorPlanilha({});
}

TALISCAR_TEST(TestCarrosselOS)
#include "tst_carrosselos.moc"
