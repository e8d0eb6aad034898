/*
 * Tests the main window's salesperson goals panel, its refresh, its hiding and showing, and the
 * employee messages it pops up after login. initTestCase writes connection files into a temporary
 * home and opens the program's own connection, separate from the fixture's. init pins the clock to
 * Monday 02/03/2026 10:30:15 and seeds one salesperson with goals and orders. The orders are
 * placed so that totals by order date and by invoicing date differ across the February/March and
 * week boundaries. The login helper drives the login dialog as start-up does, and the data-driven
 * tests call calculaMetas and textosDasMetas directly and compare the formatted texts.
 */
#include "Acoes.h"
#include "Conexao.h"
#include "DbFixture.h"
#include "Espera.h"
#include "Metas.h"
#include "Modal.h"
#include "PasswordHash.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "TaxaCartao.h"
#include "Telas.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "UGraficoMetas.h"
#include "ULogin.h"
#include "UMensagem.h"
#include "UPrincipal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Monday 02/03/2026; the week (server numbering, weeks from Sunday) began on 01/03.
const QDateTime Agora(QDate(2026, 3, 2), QTime(10, 30, 15));
// JOAO's employee code; he earns commission, so he is the one who gets a goals panel.
constexpr int Vendedor = 7;
// PEDRO's employee code; he earns no commission, and one item on the salesperson's order is booked
// to him.
constexpr int Outro = 8;

} // namespace

// The main window's salesperson goals panel and the employee messages it pops up.
class TestPrincipal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void goalShares_data();
    void goalShares();
    void goalsAroundAMonthBoundary_data();
    void goalsAroundAMonthBoundary();
    void goalRowAndShares_data();
    void goalRowAndShares();
    void panelFollowsLoginToggleAndLogoff();
    void installationSwitchSetsTheDateBasis();
    void failingGoalsDoNotUndoTheLogin();
    void messagesShownOnceAndStampedRead();
    void aMessagePopsUpOverAnotherModalWindow();
    void partsMadeAtTheFirstShowWork();
    void aDatabaseWhoseCreationDidNotFinishIsNotOpened();

private:
    // Writes conteudo as UTF-8 into a file of that name in the temporary home, replacing any
    // earlier content.
    void escreve(const QString &nome, const QString &conteudo);
    void pedido(int numped, const QString &dtpedido, const QVariant &dtfatura, const QVariantMap &extra = {});
    void item(int numped, int codfunc, double vlliq, const QVariant &descGlobal);
    // Logs in through the login window, as the program does at start-up.
    bool login(TfrmPincipal &w, const QString &nome);
    std::unique_ptr<DbFixture> fx;
    QTemporaryDir home;
    // Connection the program itself uses; the fixture keeps its own, so statements such as SET
    // TIMESTAMP on this one do not touch the fixture's session.
    std::unique_ptr<Database> programa;
    std::unique_ptr<Conexao> conexao;
};

void TestPrincipal::escreve(const QString &nome, const QString &conteudo)
{
    QFile f(QDir(home.path()).filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

void TestPrincipal::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // TALISCAR_HOME points the program at the temporary home, where the connection files written
    // next are read from.
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    escreve(QStringLiteral("sys.txt"), fx->settings().host);
    escreve(QStringLiteral("porta.txt"), QString::number(fx->settings().port));
    escreve(QStringLiteral("banco.txt"), fx->settings().database);
    escreve(QStringLiteral("taliscar.ini"),
            QStringLiteral("[banco]\nusuario=%1\nsenha=%2\n").arg(fx->settings().user, fx->settings().password));
    programa = std::make_unique<Database>(QStringLiteral("programa"));
    setBancoDados(programa.get());
    conexao = std::make_unique<Conexao>(*programa,
                                        ConfigConexao::ler(QDir(home.path()).filePath(QStringLiteral("taliscar.ini"))),
                                        home.path(), home.path());
    // Connecting at start-up must succeed from those files alone, or every window test below would
    // fail to open.
    QVERIFY(conexao->conectarNaPartida());
}

void TestPrincipal::init()
{
    fx->clear();
    // Removing the instalacao group undoes installationSwitchSetsTheDateBasis, so each test starts
    // on the general switch, which says order date.
    QSettings(QDir(home.path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .remove(QStringLiteral("instalacao"));
    // Every date below is relative to this pinned moment: today is 02/03, and the week began on
    // Sunday 01/03.
    fx->pinClock(Agora);
    fx->insert(QStringLiteral("cadempresa"),
               {{"codempresa", 1}, {"fantasia", "OFICINA CENTRAL"}, {"cnpj", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}});
    fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 1}, {"MetaPorDataDeFaturamento", "N"}});
    fx->insert(QStringLiteral("cadfunc"),
               {{"codfunc", Vendedor}, {"nome", "JOAO SILVA"}, {"Apelido", "JOAO"}, {"recebecomissao", "S"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", Outro}, {"nome", "PEDRO"}, {"recebecomissao", "N"}});
    QVariantMap perfil{{"codperfil", 1}, {"perfil", "VENDEDOR"}};
    // Every action column is 'N', so the goals panel is tested without any action rights.
    for (const Acao &a : acoes())
        if (!a.coluna.isEmpty())
            perfil.insert(a.coluna, QStringLiteral("N"));
    fx->insert(QStringLiteral("cadperfil"), perfil);
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 10},
                                              {"login", "JOAO"},
                                              {"senha", PasswordHash::make("abc12")},
                                              {"perfil", 1},
                                              {"codfunc", Vendedor},
                                              {"codcaixa", 1},
                                              {"status", "S"}});
    // Bank 1 is JOAO's codcaixa, shown in the status bar as the cash account.
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 11},
                                              {"login", "PEDRO"},
                                              {"senha", PasswordHash::make("abc12")},
                                              {"perfil", 1},
                                              {"codfunc", Outro},
                                              {"status", "S"}});
    fx->insert(QStringLiteral("cadmetavenda"),
               {{"Ano", 2026}, {"Mes", 3}, {"CodFunc", Vendedor}, {"Valor", 26000}, {"DiasUteis", 0}});
    // February's goal has a different value and working days; totals of 99.999,00 would show the
    // wrong month had been read.
    fx->insert(QStringLiteral("cadmetavenda"),
               {{"Ano", 2026}, {"Mes", 2}, {"CodFunc", Vendedor}, {"Valor", 99999}, {"DiasUteis", 20}});

    // Ordered on Friday in February, invoiced today.
    pedido(1, QStringLiteral("2026-02-27"), QDate(2026, 3, 2));
    item(1, Vendedor, 100, 10);
    // Ordered today, not invoiced; one item sold by someone else on the salesperson's order.
    pedido(2, QStringLiteral("2026-03-02"), QVariant());
    item(2, Vendedor, 200, 0);
    item(2, Outro, 50, 0);
    // Ordered and invoiced on Sunday, the first day of the month and of the week; no order discount.
    pedido(3, QStringLiteral("2026-03-01"), QDate(2026, 3, 1));
    item(3, Vendedor, 300, QVariant());
    // Orders that never count, all of today.
    int numped = 10;
    // Each order type here, and the cancelled, non-statistic and zero-value orders after the loop,
    // carries 1000 for the salesperson, so counting any of them would swell every total.
    for (const char *tipo : {"B", "O", "T", "X", "C"}) {
        pedido(numped, QStringLiteral("2026-03-02"), QVariant(), {{"tipopedido", tipo}});
        item(numped++, Vendedor, 1000, 0);
    }
    pedido(numped, QStringLiteral("2026-03-02"), QVariant(), {{"dtcancel", QDate(2026, 3, 2)}});
    item(numped++, Vendedor, 1000, 0);
    pedido(numped, QStringLiteral("2026-03-02"), QVariant(), {{"Estatistica", "N"}});
    item(numped++, Vendedor, 1000, 0);
    pedido(numped, QStringLiteral("2026-03-02"), QVariant(), {{"vlliquido", 0}});
    item(numped++, Vendedor, 1000, 0);
    sessao() = Sessao();
}

void TestPrincipal::pedido(int numped, const QString &dtpedido, const QVariant &dtfatura, const QVariantMap &extra)
{
    // Defaults are an order of the salesperson, of type I, statistic, worth 500; entries in extra
    // replace them.
    QVariantMap linha{{"numped", numped},  {"dtpedido", dtpedido}, {"dtfatura", dtfatura}, {"codfunc", Vendedor},
                      {"tipopedido", "I"}, {"Estatistica", "S"},   {"vlliquido", 500}};
    linha.insert(extra);
    fx->insert(QStringLiteral("pedido"), linha);
}

void TestPrincipal::item(int numped, int codfunc, double vlliq, const QVariant &descGlobal)
{
    fx->insert(QStringLiteral("pedidoitens"),
               {{"numped", numped}, {"codfunc", codfunc}, {"vlliq", vlliq}, {"DescGlobal", descGlobal}});
}

bool TestPrincipal::login(TfrmPincipal &w, const QString &nome)
{
    // The window's creation connected afresh: the clock is pinned on that session.
    programa->execute(QStringLiteral("SET TIMESTAMP = ?"), {Agora.toSecsSinceEpoch()});
    bool painelOcultoNoLogin = false;
    noModal<TLogin>(&w, [&](TLogin *janela) {
        // Records, while the login dialog is open, whether the panel was absent or hidden and the
        // message timer stopped; the helper fails if either was not so.
        painelOcultoNoLogin = (!w.pnlPedidos || w.pnlPedidos->isHidden()) && !w.tmMensagem->isActive();
        janela->ValorNome->setText(nome);
        janela->ValorSenha->setText(QStringLiteral("abc12"));
        janela->BitBtn1Click();
    });
    // True only when mostraLogin accepts the login and the panel was hidden during it.
    return w.mostraLogin() && painelOcultoNoLogin;
}

void TestPrincipal::goalsAroundAMonthBoundary_data()
{
    QTest::addColumn<bool>("porFaturamento");
    QTest::addColumn<QString>("qtPedidos");
    QTest::addColumn<QString>("vendasDoDia");
    QTest::addColumn<QString>("diaAtingido");
    QTest::addColumn<QString>("semanaAtingida");
    QTest::addColumn<QString>("mesAtingido");
    // By order date: today 200; this week 300 + 200; this month the same, February's order out.
    QTest::newRow("order date") << false << "001"
                                << "200,00"
                                << "20,00 %"
                                << "7,69 %"
                                << "1,92 %";
    // By invoicing date: February's order invoiced today counts (100 - 10); the open one does not.
    QTest::newRow("invoicing date") << true << "001"
                                    << "90,00"
                                    << "9,00 %"
                                    << "6,00 %"
                                    << "1,50 %";
}

void TestPrincipal::goalsAroundAMonthBoundary()
{
    QFETCH(bool, porFaturamento);
    const Metas metas = calculaMetas(fx->db(), QString::number(Vendedor), porFaturamento);
    const TextosMetas t = textosDasMetas(metas);
    QTEST(t.qtPedidos, "qtPedidos");
    QTEST(t.vendasDoDia, "vendasDoDia");
    QTEST(t.metaDiaAtingido, "diaAtingido");
    QTEST(t.metaSemanaAtingido, "semanaAtingida");
    QTEST(t.metaMesAtingido, "mesAtingido");
    QCOMPARE(t.metaDia, QStringLiteral("1.000,00"));
    QCOMPARE(t.metaSemana, QStringLiteral("6.500,00"));
    QCOMPARE(t.metaMensal, QStringLiteral("26.000,00"));
    // Pending goes by the order's employee and its invoicing date, whatever the basis.
    QCOMPARE(t.pedidoPendente, QStringLiteral("250,00"));
    // The March goal row was found, so the month part of Metas is set.
    QVERIFY(metas.mes);
}

void TestPrincipal::goalRowAndShares_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("diasUteis");
    QTest::addColumn<QString>("metaDia");
    QTest::addColumn<QString>("metaSemana");
    QTest::addColumn<QStringList>("atingidos");
    // With 20 working days the daily goal is 26000/20 = 1.300,00, and today's 200 gives 200/1300 =
    // 15,38 %.
    QTest::newRow("20 working days") << QVariant(26000) << 20 << "1.300,00"
                                     << "6.500,00" << QStringList{"15,38 %", "7,69 %", "1,92 %"};
    // A zero goal and a missing row give the same texts; the month share is expected as written
    // here, 0.00 % with a point.
    QTest::newRow("goal of zero") << QVariant(0) << 20 << "0,00"
                                  << "0,00" << QStringList{"0,00 %", "0,00 %", "0.00 %"};
    QTest::newRow("no goal row") << QVariant() << 0 << "0,00"
                                 << "0,00" << QStringList{"0,00 %", "0,00 %", "0.00 %"};
}

void TestPrincipal::goalRowAndShares()
{
    QFETCH(QVariant, valor);
    QFETCH(int, diasUteis);
    // March's row from init is deleted so each data row alone decides the goal.
    fx->db().execute(QStringLiteral("DELETE FROM cadmetavenda WHERE Mes = 3"));
    if (valor.isValid())
        fx->insert(QStringLiteral("cadmetavenda"),
                   {{"Ano", 2026}, {"Mes", 3}, {"CodFunc", Vendedor}, {"Valor", valor}, {"DiasUteis", diasUteis}});
    const TextosMetas t = textosDasMetas(calculaMetas(fx->db(), QString::number(Vendedor), false));
    QTEST(t.metaDia, "metaDia");
    QTEST(t.metaSemana, "metaSemana");
    QTEST(QStringList({t.metaDiaAtingido, t.metaSemanaAtingido, t.metaMesAtingido}), "atingidos");
    // Today's sales do not depend on the goal row: 200 in every case.
    QCOMPARE(t.vendasDoDia, QStringLiteral("200,00"));
}

void TestPrincipal::panelFollowsLoginToggleAndLogoff()
{
    PromptsDouble p;
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    // Before login the goals button sits at its start position; a login of a commissioned user
    // moves it to the shown position.
    QCOMPARE(w.btnExibirMetas->x(), TfrmPincipal::PosicaoMetasInicial);
    QVERIFY(login(w, QStringLiteral("JOAO")));
    QCOMPARE(w.btnExibirMetas->x(), TfrmPincipal::PosicaoMetasExibidas);
    QVERIFY(!w.btnExibirMetas->isHidden());
    QVERIFY(w.btnExibirMetas1->isHidden());
    QVERIFY(!w.pnlPedidos->isHidden() && !w.CharMetas->isHidden() && !w.pnlTitulo->isHidden());
    QCOMPARE(w.lblVendasDoDia->text(), QStringLiteral("200,00"));
    QCOMPARE(w.lblMetaMensal->text(), QStringLiteral("26.000,00"));
    QCOMPARE(w.lblPedidoPendente->text(), QStringLiteral("250,00"));
    QCOMPARE(w.CharMetas->meta(), 26000.0);
    // The chart's sale is the month's 500 by order date: Sunday's 300 and today's 200.
    QCOMPARE(w.CharMetas->venda(), 500.0);
    QCOMPARE(w.CharMetas->rotulo(0), QStringLiteral("26.000,00"));
    QVERIFY(w.tmMensagem->isActive());

    // Hide, and show again with the picture-less round button.
    w.btnExibirMetas->click();
    QCOMPARE(w.btnExibirMetas->x(), TfrmPincipal::PosicaoMetasOcultas);
    QVERIFY(w.btnExibirMetas->isHidden());
    QCOMPARE(w.btnExibirMetas1->x(), TfrmPincipal::PosicaoMetasOcultas);
    QVERIFY(!w.btnExibirMetas1->isHidden());
    QVERIFY(w.pnlPedidos->isHidden() && w.CharMetas->isHidden() && w.pnlMetaMesAtingida->isHidden());
    w.btnExibirMetas1->click();
    QCOMPARE(w.btnExibirMetas->x(), TfrmPincipal::PosicaoMetasExibidas);
    QVERIFY(w.btnExibirMetas1->isHidden());
    QVERIFY(!w.pnlPedidos->isHidden());

    // A sale made meanwhile shows after a click on the panel's picture.
    pedido(30, QStringLiteral("2026-03-02"), QVariant());
    item(30, Vendedor, 40, 0);
    // The goals are read again only on this click; order 30 adds 40 to today's 200 and makes two
    // counted orders.
    w.AdvOfficeImage1->click();
    QCOMPARE(w.lblVendasDoDia->text(), QStringLiteral("240,00"));
    QCOMPARE(w.lblQtPedidos->text(), QStringLiteral("002"));
    QCOMPARE(w.painel(3)->text(), QStringLiteral("Caixa de Movimentação: 1 - CAIXA"));

    // Logoff records the panel as hidden; a user who earns no commission gets no panel, no
    // button and no messages.
    noModal<TLogin>(&w, [&](TLogin *janela) {
        QCOMPARE(w.btnExibirMetas->x(), TfrmPincipal::PosicaoMetasOcultas);
        QVERIFY(w.pnlPedidos->isHidden() && !w.tmMensagem->isActive());
        janela->ValorNome->setText(QStringLiteral("PEDRO"));
        janela->ValorSenha->setText(QStringLiteral("abc12"));
        janela->BitBtn1Click();
    });
    w.btnLogoff->click();
    QCOMPARE(sessao().UsuarioLogado, QStringLiteral("PEDRO"));
    // Only a user with a cash account gets text in status panel 3.
    QCOMPARE(w.painel(3)->text(), QString()); // PEDRO has no cash account
    QVERIFY(w.btnExibirMetas->isHidden());
    QVERIFY(w.pnlPedidos->isHidden());
    QVERIFY(!w.tmMensagem->isActive());
    QVERIFY(p.shown.isEmpty());
}

void TestPrincipal::installationSwitchSetsTheDateBasis()
{
    PromptsDouble p;
    // The general switch says order date; the installation's tax number says invoicing date.
    QSettings(QDir(home.path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("instalacao/cnpjMetaPorFaturamento"), QStringLiteral("11.222.333/0001-81"));
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QVERIFY(login(w, QStringLiteral("JOAO")));
    QVERIFY(sessao().MetaPorFaturamento);
    // By invoicing date today's sales are order 1's 100 less its 10 discount.
    QCOMPARE(w.lblVendasDoDia->text(), QStringLiteral("90,00"));

    QSettings(QDir(home.path()).filePath(QStringLiteral("taliscar.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("instalacao/cnpjMetaPorFaturamento"), QStringLiteral("99.999.999/0001-99"));
    // The refresh reads the setting again; a tax number that does not match puts the basis back on
    // order date, 200.
    w.AdvOfficeImage1->click();
    QVERIFY(!sessao().MetaPorFaturamento);
    QCOMPARE(w.lblVendasDoDia->text(), QStringLiteral("200,00"));
}

void TestPrincipal::failingGoalsDoNotUndoTheLogin()
{
    // Renaming the goals table makes the goals query fail while the login still succeeds.
    fx->db().execute(QStringLiteral("RENAME TABLE cadmetavenda TO cadmetavenda_fora"));
    struct Devolve {
        DbFixture &fx;
        // The destructor puts the table back even when a QVERIFY returns early, so later tests
        // find it.
        ~Devolve() { fx.db().execute(QStringLiteral("RENAME TABLE cadmetavenda_fora TO cadmetavenda")); }
    } devolve{*fx};
    PromptsDouble p;
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QVERIFY(login(w, QStringLiteral("JOAO")));
    // Exactly one prompt, an error naming the table, and the login and message timer survive it.
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].kind, QStringLiteral("error"));
    QVERIFY(p.shown[0].text.contains(QStringLiteral("cadmetavenda")));
    QCOMPARE(sessao().UsuarioLogado, QStringLiteral("JOAO"));
    QVERIFY(w.tmMensagem->isActive());
}

void TestPrincipal::messagesShownOnceAndStampedRead()
{
    PromptsDouble p;
    for (const char *texto : {"Primeira", "Segunda", "Terceira"})
        fx->insert(QStringLiteral("cadmensagemsms"), {{"mensagem", texto}, {"CodFunc", Vendedor}});
    // Messages for employee 0 or for PEDRO must never reach JOAO and stay unread.
    fx->insert(QStringLiteral("cadmensagemsms"), {{"mensagem", "De ninguém"}, {"CodFunc", 0}});
    fx->insert(QStringLiteral("cadmensagemsms"), {{"mensagem", "Do Pedro"}, {"CodFunc", Outro}});
    fx->insert(
        QStringLiteral("cadmensagemsms"),
        {{"mensagem", "Já lida"}, {"CodFunc", Vendedor}, {"DtLeitura", QDate(2026, 2, 1)}, {"HrLeitura", "08:00:00"}});
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QVERIFY(login(w, QStringLiteral("JOAO")));

    QStringList mostradas;
    // Four rounds for three unread messages: each check shows one at a time, stops the timer while
    // it is open, and starts it again afterwards.
    for (int vez = 0; vez < 4; ++vez) {
        noModal<TfrmMensagem>(&w, [&](TfrmMensagem *popup) {
            mostradas.append(popup->Memo1->toPlainText());
            QVERIFY(!w.tmMensagem->isActive());
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        w.VerificaMensagens();
        QVERIFY(w.tmMensagem->isActive());
    }
    QCOMPARE(mostradas, QStringList({"Primeira", "Segunda", "Terceira"}));
    // Each shown message is stamped with the pinned date and time; the one read in February keeps
    // its stamp.
    QCOMPARE(fx->count(QStringLiteral("cadmensagemsms"),
                       QStringLiteral("CodFunc = ? AND DtLeitura = '2026-03-02' AND HrLeitura = '10:30:15'"),
                       {Vendedor}),
             3);
    QCOMPARE(fx->count(QStringLiteral("cadmensagemsms"), QStringLiteral("DtLeitura IS NULL")), 2);
    QCOMPARE(fx->count(QStringLiteral("cadmensagemsms"), QStringLiteral("DtLeitura = '2026-02-01'")), 1);
}

void TestPrincipal::aMessagePopsUpOverAnotherModalWindow()
{
    PromptsDouble p;
    fx->insert(QStringLiteral("cadmensagemsms"), {{"mensagem", "Urgente"}, {"CodFunc", Vendedor}});
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QVERIFY(login(w, QStringLiteral("JOAO")));
    // A 20 ms timer lets the message check fire while another modal dialog runs its own event
    // loop.
    w.tmMensagem->setInterval(20);
    w.tmMensagem->start();

    // The message pops up over the window the user is working in, once: no second pop-up opens
    // over the first while it waits for its OK.
    int maisDeUm = 0;
    QString sobre; // the modal window beneath the pop-up
    QDialog outra(&w);
    outra.setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    QTimer confirma;
    // Every 10 ms counts any moment with more than one pop-up, and after more than ten ticks with
    // the pop-up as the active modal widget records the dialog beneath, confirms, and closes it.
    connect(&confirma, &QTimer::timeout, &outra, [&] {
        maisDeUm += w.findChildren<TfrmMensagem *>().size() > 1;
        auto *popup = qobject_cast<TfrmMensagem *>(QApplication::activeModalWidget());
        if (!popup)
            return;
        confirma.setProperty("vezes", confirma.property("vezes").toInt() + 1);
        if (confirma.property("vezes").toInt() > 10) {
            sobre = outra.isVisible() ? outra.windowTitle() : QString();
            popup->btnOK->click();
            outra.accept();
        }
    });
    confirma.start(10);
    // If the pop-up never shows, the dialog is rejected after EsperaTravada and the comparison
    // below fails instead of hanging.
    QTimer::singleShot(EsperaTravada, &outra, &QDialog::reject); // never waits for ever
    QCOMPARE(outra.exec(), int(QDialog::Accepted));
    confirma.stop();
    QCOMPARE(sobre, QStringLiteral("Cadastro de Clientes"));
    // Only the one message was stamped read, so it was shown once.
    QCOMPARE(fx->count(QStringLiteral("cadmensagemsms"), QStringLiteral("DtLeitura IS NOT NULL")), 1);
    QCOMPARE(maisDeUm, 0);
}

// The menus, the buttons' pictures, the status bar and the goals panel are made when first
// shown, and then work as they would have from the start.
void TestPrincipal::partsMadeAtTheFirstShowWork()
{
    PromptsDouble p;
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    // A user with no commission gets no goals panel, so its widgets are still unmade after login.
    QVERIFY(login(w, QStringLiteral("PEDRO"))); // earns no commission: no goals panel
    // Before the first show there is no menu bar, status bar or button picture.
    QVERIFY(!w.completa() && !w.findChild<QMenuBar *>() && !w.findChild<QStatusBar *>());
    QVERIFY(!w.pnlPedidos && !w.CharMetas && !w.AdvOfficeImage1);
    auto *btnCadCli = w.findChild<QToolButton *>(QStringLiteral("btnCadCli"));
    QVERIFY(btnCadCli->icon().isNull());

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.completa());
    QStringList menus;
    for (QAction *menu : w.menuBar()->actions())
        menus.append(menu->text());
    QCOMPARE(menus, QStringList({"Cadastros", "Operações", "Relatórios", "Análises", "Utilitários", "Sobre"}));
    // The card-fee refusals send the user to the tenders' register by this path of the menus.
    QList<QAction *> itens = w.menuBar()->actions();
    QAction *item = nullptr;
    // Walks the menus along the path from cadastroDeMoedas, matching texts with their & removed,
    // and must end at the CadMoedas action.
    for (const QString &passo : cadastroDeMoedas().split(QStringLiteral(" > "))) {
        const auto achado = std::find_if(itens.cbegin(), itens.cend(),
                                         [&](QAction *a) { return a->text().remove(QLatin1Char('&')) == passo; });
        QVERIFY2(achado != itens.cend(), qPrintable(passo));
        item = *achado;
        itens = item->menu() ? item->menu()->actions() : QList<QAction *>();
    }
    QCOMPARE(item, w.action(QStringLiteral("CadMoedas")));
    QVERIFY(w.statusBar()->isAncestorOf(w.painel(2)) && w.painel(2)->isVisible());
    QVERIFY(w.painel(2)->text().contains(QStringLiteral("PEDRO")));
    // A button that stands for an action keeps its picture when the action changes.
    for (const char *botao : {"btnCadCli", "AdvGlowButton4", "btnReposicao", "btnSair", "btnExibirMetas1"})
        QVERIFY2(!w.findChild<QToolButton *>(QLatin1String(botao))->icon().isNull(), botao);
    // Every picture of the bar is drawn at the bar's size, the cashier's too, whatever sizes the
    // style has it in.
    for (const QToolButton *b : btnCadCli->parentWidget()->findChildren<QToolButton *>())
        QVERIFY2(b->icon().actualSize(b->iconSize()) == b->iconSize(), qPrintable(b->objectName()));
    // The bar's, the left panel's and the round buttons' looks are on by the first show.
    QVERIFY(btnCadCli->parentWidget()->styleSheet().contains(QStringLiteral("qlineargradient")));
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("lblBemVindo"))->styleSheet().contains(QStringLiteral("navy")));
    QVERIFY(w.btnExibirMetas1->styleSheet().contains(QStringLiteral("border-radius")));
    QAction *cadCliente = w.action(QStringLiteral("CadCliente"));
    // Toggling the action's enabled state must not take the button's picture away or make its
    // picture show in the menu.
    cadCliente->setEnabled(!cadCliente->isEnabled());
    QVERIFY(!btnCadCli->icon().isNull());
    QVERIFY(!cadCliente->isIconVisibleInMenu());
    w.atualizaAcoes();

    // The log-off item, named at the login before the menus existed, logs JOAO in; his panel is
    // made as it first shows, under its round buttons.
    QMenu *cadastros = w.menuBar()->actions().first()->menu();
    // The log-off item was named at PEDRO's login, before the menus existed; the menu must hold
    // that same item with that text.
    QVERIFY(cadastros->actions().contains(w.Logoff1));
    QCOMPARE(w.Logoff1->text(), QStringLiteral("Logoff de: PEDRO"));
    // The login dialog from the log-off opens on the program's connection, so its clock is pinned
    // again.
    programa->execute(QStringLiteral("SET TIMESTAMP = ?"), {Agora.toSecsSinceEpoch()});
    noModal<TLogin>(&w, [&](TLogin *janela) {
        janela->ValorNome->setText(QStringLiteral("JOAO"));
        janela->ValorSenha->setText(QStringLiteral("abc12"));
        janela->BitBtn1Click();
    });
    w.Logoff1->trigger();
    QCOMPARE(sessao().UsuarioLogado, QStringLiteral("JOAO"));
    // JOAO earns commission, so his panel is made as it first shows and shows the same 200 and
    // 26.000,00 as in the other tests.
    QVERIFY(w.pnlPedidos && w.pnlPedidos->isVisible() && w.CharMetas->isVisible());
    QCOMPARE(w.lblVendasDoDia->text(), QStringLiteral("200,00"));
    QCOMPARE(w.CharMetas->meta(), 26000.0);
    QVERIFY(!w.AdvOfficeImage1->icon().isNull());
    fotografa(w, QStringLiteral("principal"));
    w.btnExibirMetas->click();
    QVERIFY(w.CharMetas->isHidden() && w.btnExibirMetas1->isVisible());
    QWidget *fundo = w.btnExibirMetas1->parentWidget();
    // The round button must be the top widget at its own centre, not covered by the panel.
    QCOMPARE(fundo->childAt(w.btnExibirMetas1->geometry().center()), w.btnExibirMetas1);
    w.btnExibirMetas1->click();
    QVERIFY(w.CharMetas->isVisible());
    QVERIFY(p.shown.isEmpty());
}

void TestPrincipal::goalShares_data()
{
    QTest::addColumn<QString>("venda");
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QString>("parte");
    QTest::newRow("a third") << "100,00" << "300,00" << "33,33 %";
    QTest::newRow("two thirds round up") << "200,00" << "300,00" << "66,67 %";
    // 1/1600 is 0,0625 %, which shows as 0,06 %.
    QTest::newRow("half a hundredth rounds away from zero") << "1,00" << "1.600,00" << "0,06 %";
    QTest::newRow("above the goal") << "1.256,00" << "1.000,00" << "125,60 %";
    // With no goal the expected shares are the zero texts, the month's with a point as in
    // goalRowAndShares.
    QTest::newRow("no goal") << "50,00" << "0,00" << "";
}

void TestPrincipal::goalShares()
{
    QFETCH(QString, venda);
    QFETCH(QString, meta);
    QFETCH(QString, parte);
    Metas metas;
    metas.vendaDia = Money::parse(venda);
    metas.vendaSemana = Money::parse(venda);
    metas.mes = Metas::Mes{Money::parse(meta), Money::parse(meta), Money::parse(venda), Money::parse(meta)};
    const TextosMetas t = textosDasMetas(metas);
    QCOMPARE(t.metaDiaAtingido, parte.isEmpty() ? QStringLiteral("0,00 %") : parte);
    QCOMPARE(t.metaSemanaAtingido, parte.isEmpty() ? QStringLiteral("0,00 %") : parte);
    QCOMPARE(t.metaMesAtingido, parte.isEmpty() ? QStringLiteral("0.00 %") : parte);
}

TALISCAR_TEST(TestPrincipal)
// A database still marked by the new-shop set-up is not opened: the program says what it found
// there and what to do, and ends.
void TestPrincipal::aDatabaseWhoseCreationDidNotFinishIsNotOpened()
{
    // Its run is gone: its server has started again since.
    {
        // The table is made under the schema lock; its partida of 0 stands for a run whose server
        // has started again since, per the test's comment.
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(
            QStringLiteral("CREATE TABLE criacao_inacabada (criado CHAR(1) NOT NULL, iniciada DATETIME NULL, "
                           "servidor VARCHAR(255) NULL, partida BIGINT NULL, conexao BIGINT NULL, usuario "
                           "VARCHAR(255) NULL) SELECT 'S' criado, NOW() iniciada, "
                           "CONCAT(@@hostname, ':', @@port) servidor, 0 partida, 1 conexao, "
                           "CURRENT_USER() usuario"));
    }
    // The guard drops the mark under the same lock even when a check fails, so later tests open
    // the database.
    const auto tira = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("DROP TABLE criacao_inacabada"));
    });
    PromptsDouble p;
    TfrmPincipal w(*conexao, sessao());
    // FormCreate refuses to open the database and returns false after the prompt.
    QVERIFY(!w.FormCreate());
    // The shop's rows are there: the mark is to be taken away, never the database made anew.
    QVERIFY2(p.lastText().contains(QStringLiteral("não é refeito nem apagado")) &&
                 p.lastText().contains(QStringLiteral("DELETE FROM criacao_inacabada")),
             qPrintable(p.lastText()));
}

#include "tst_principal.moc"
