/*
 * Tests the profile register window against the rights the main window grants at login, using a
 * database fixture that serves as the program's database. Each test starts from one all-rights
 * profile shared by two users, with ADMIN logged in. The tests edit or create profiles through
 * TfrmCadPerfil's buttons and then check the stored columns. Rights only change for a session when
 * a user logs in with entrar again, after which atualizaAcoes or novoEstadoDaAcao show the effect.
 * A last test checks that every right checked anywhere has a box and a cadperfil column.
 */
#include "Acoes.h"
#include "Conexao.h"
#include "DbFixture.h"
#include "Login.h"
#include "PasswordHash.h"
#include "Perfis.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadPerfil.h"
#include "UPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TestPerfis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rightSwitchedOffAtNextLogin_data();
    void rightSwitchedOffAtNextLogin();
    void newProfileWithNothingTicked();
    void everyRightCheckedHasABox();

private:
    // Sets the grid's current index to row linha, column 0, then calls the double-click handler
    // directly, which loads that profile's rights into the boxes.
    void escolhePerfil(TfrmCadPerfil &w, int linha);
    std::unique_ptr<DbFixture> fx;
    // Temporary directory passed to Conexao as both of its path arguments; it lives as long as the
    // test object.
    QTemporaryDir home;
    std::unique_ptr<Conexao> conexao;
};

void TestPerfis::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // The fixture's own connection is made the program's database, so rows the windows write can
    // be checked at once with fx->count.
    setBancoDados(&fx->db());
    conexao = std::make_unique<Conexao>(fx->db(), ConfigConexao(), home.path(), home.path());
}

void TestPerfis::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA"}});
    // Profile 1 may do everything; its users are the ones who change profiles here.
    QVariantMap tudo{{"codperfil", 1}, {"perfil", "ADMINISTRADOR"}};
    // Every right listed by direitosPerfil is set to 'S', so each action named in the data rows
    // starts enabled.
    for (const DireitoPerfil &d : direitosPerfil())
        tudo.insert(d.coluna, QStringLiteral("S"));
    fx->insert(QStringLiteral("cadperfil"), tudo);
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 1}, {"login", "ADMIN"}, {"senha", PasswordHash::make("adm")},
                                              {"perfil", 1}, {"status", "S"}});
    // PEDRO shares profile 1, so logging in as him after a save reads the profile's new rights
    // into a fresh session.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 2}, {"login", "PEDRO"}, {"senha", PasswordHash::make("ped")},
                                              {"perfil", 1}, {"status", "S"}});
    // The session is reset before logging in so a login made by one test, such as PEDRO's in
    // newProfileWithNothingTicked, does not carry into the next.
    sessao() = Sessao();
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("ADMIN"), QStringLiteral("adm")), ResultadoLogin::Ok);
}

void TestPerfis::escolhePerfil(TfrmCadPerfil &w, int linha)
{
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(linha, 0));
    w.DBGrid1DblClick();
}

void TestPerfis::rightSwitchedOffAtNextLogin_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QStringList>("acoesDesligadas");
    // Each row pairs one profile column with every action it governs; ancomissao governs three, so
    // unticking it must disable all three.
    QTest::newRow("company") << "cadempresa" << QStringList{"CadEmpresa"};
    QTest::newRow("commission, shared by three") << "ancomissao"
                                                 << QStringList{"AnComissao", "AnRelServico", "AnRelVendasFormPgto"};
    QTest::newRow("sales by payment type") << "reltpvenda" << QStringList{"AnVendTpPag"};
    QTest::newRow("cash flow") << "relfuxocaixa" << QStringList{"RelFluxoCaixa"};
    QTest::newRow("pending parts") << "opcontrolpecas" << QStringList{"OpPecasPendentes"};
    // Unticking cadperfil takes away the right to change profiles itself; the save still goes
    // through because the running session keeps the right it read at login.
    QTest::newRow("profiles themselves") << "cadperfil" << QStringList{"CadPerfil"};
}

void TestPerfis::rightSwitchedOffAtNextLogin()
{
    QFETCH(QString, coluna);
    QFETCH(QStringList, acoesDesligadas);
    PromptsDouble p;
    TfrmPincipal principal(*conexao, sessao());
    principal.atualizaAcoes();
    for (const QString &nome : acoesDesligadas)
        QVERIFY(principal.action(nome)->isEnabled());

    TfrmCadPerfil w;
    escolhePerfil(w, 0);
    QCOMPARE(w.PageControl1->currentIndex(), 1);
    // Choosing a profile opens its rights tab (index 1) with the boxes ticked but read-only until
    // Alterar is clicked.
    QVERIFY(w.direito(coluna)->isChecked() && !w.direito(coluna)->isEnabled());
    w.btnAlterar->click();
    QVERIFY(!w.Panel3->isHidden());
    QCOMPARE(w.Edit1->text(), QStringLiteral("ADMINISTRADOR"));
    // While editing, Sair and Novo are disabled, so the edit can only end through Salvar or
    // Cancelar.
    QVERIFY(w.direito(coluna)->isEnabled() && !w.btnSair->isEnabled() && !w.btnNovo->isEnabled());
    w.direito(coluna)->setChecked(false);
    w.btnSalvar->click();
    QVERIFY(w.Panel3->isHidden() && w.btnSair->isEnabled() && !w.direito(coluna)->isEnabled());
    // Only the unticked column becomes 'N'; the cadclient check shows the other columns were
    // written back as 'S'.
    QCOMPARE(fx->count(QStringLiteral("cadperfil"), coluna + QStringLiteral(" = 'N' AND codperfil = 1")), 1);
    QCOMPARE(fx->count(QStringLiteral("cadperfil"), QStringLiteral("cadclient = 'S'")), 1);

    // The session keeps the rights it read at login; the next login of the profile's users reads the new ones.
    principal.atualizaAcoes();
    QVERIFY(principal.action(acoesDesligadas.first())->isEnabled());
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("PEDRO"), QStringLiteral("ped")), ResultadoLogin::Ok);
    principal.atualizaAcoes();
    for (const QString &nome : acoesDesligadas)
        QVERIFY2(!principal.action(nome)->isEnabled(), qPrintable(nome));
    // CadCliente stays enabled, showing that the new login switched off only the actions tied to
    // the unticked column.
    QVERIFY(principal.action(QStringLiteral("CadCliente"))->isEnabled());
    QVERIFY(p.shown.isEmpty());
}

void TestPerfis::newProfileWithNothingTicked()
{
    PromptsDouble p;
    TfrmCadPerfil w;
    w.show();
    w.btnNovo->click();
    QCOMPARE(w.Panel4->text(), QStringLiteral("INCLUSÃO DE PERFIL"));
    QVERIFY(!w.Panel3->isHidden() && !w.btnSair->isEnabled());
    QTest::keyClicks(w.Edit1, QStringLiteral("BALCÃO"));
    fotografa(w, QStringLiteral("TfrmCadPerfil-novo"));
    w.btnSalvar->click();
    // Two rows: ADMINISTRADOR from init and the new profile, saved with no box ticked.
    QCOMPARE(fx->count(QStringLiteral("cadperfil")), 2);
    const qint64 novo = fx->db().scalar(QStringLiteral("SELECT codperfil FROM cadperfil WHERE perfil = 'BALCÃO'")).toLongLong();
    QVERIFY(novo > 1);
    // Row 1 holds the new profile; none of its boxes is ticked, cadclient included.
    escolhePerfil(w, 1);
    QVERIFY(!w.direito(QStringLiteral("cadclient"))->isChecked());
    escolhePerfil(w, 0);
    w.findChildren<QTabWidget *>().last()->setCurrentIndex(1);
    fotografa(w, QStringLiteral("TfrmCadPerfil"));

    // Moving PEDRO onto the new profile and logging him in gives the session the rights of a
    // profile with nothing ticked.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = ? WHERE codusur = 2"), {novo});
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("PEDRO"), QStringLiteral("ped")), ResultadoLogin::Ok);
    // With nothing ticked, novoEstadoDaAcao must enable exactly the actions that have no profile
    // column, and no other action.
    for (const Acao &a : acoes())
        QCOMPARE(novoEstadoDaAcao(a, sessao().QueryLogin, true), a.coluna.isEmpty());

    // Without the right to change profiles nothing is written.
    w.btnNovoClick();
    w.Edit1->setText(QStringLiteral("OUTRO"));
    QVERIFY_THROWS_EXCEPTION(Abort, w.btnSalvarClick());
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso"));
    QCOMPARE(fx->count(QStringLiteral("cadperfil")), 2);
    w.btnCancelarClick();
    QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled() && w.Panel3->isHidden());
}

void TestPerfis::everyRightCheckedHasABox()
{
    // The right of every action, and those the windows check themselves, can be set here; every
    // box is a column of the profile.
    QStringList oferecidas;
    for (const DireitoPerfil &d : direitosPerfil())
        oferecidas.append(d.coluna.toLower());
    // Columns that the windows check themselves, in addition to those tied to actions; all are
    // lowercased before comparing.
    QStringList checadas = {"alterajuros", "liberaseparacao", "impcaixa", "cancelasangria", "cancelaabastecimento"};
    for (const Acao &a : acoes())
        if (!a.coluna.isEmpty())
            checadas.append(a.coluna.toLower());
    for (const QString &coluna : std::as_const(checadas))
        QVERIFY2(oferecidas.contains(coluna), qPrintable(coluna));
    // Profile 1 was inserted in init with every offered column, so reading its row shows whether
    // each offered column exists in cadperfil.
    const Row linha = *fx->db().row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil = 1"));
    for (const QString &coluna : std::as_const(oferecidas))
        QVERIFY2(linha.has(coluna), qPrintable(coluna));
}

TALISCAR_TEST(TestPerfis)
#include "tst_perfis.moc"
