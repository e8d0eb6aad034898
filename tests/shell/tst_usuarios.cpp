/*
 * Qt Test cases for the user register: the TfrmCadastroUsuario window and salvaUsuario, which
 * validates a Usuario and writes it to cadusuario. One DbFixture database is built once and set as
 * the application database. init empties it before each case and inserts one company, profile 1
 * (allowed to register users) and profile 2 (not allowed), plus users ADMIN (code 1) and JOAO
 * (code 5). It then logs JOAO in, so every case starts with two rows and a session that may write.
 * PromptsDouble records the message boxes instead of showing them. escolhe picks a user in the
 * grid by login and double-clicks it, which is how every edit starts.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "Login.h"
#include "PasswordHash.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadastroUsuario.h"
#include "Usuarios.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TestUsuarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newUserLogsInInAnyCase();
    void refusalsSaveNothing_data();
    void refusalsSaveNothing();
    void editKeepsThePasswordUnlessOneIsTyped();
    void onlyTheAdministratorChangesItself();
    void editStaysOnItsRow();
    void oldRowsKeepWhatTheyHold();
    void twoWorkstationsCannotTakeOneLogin();

private:
    // Looks for the login exactly in grid column 1, fails the case unless there is one match, and
    // double-clicks it to load that row into the form.
    void escolhe(TfrmCadastroUsuario &w, const QString &login);
    // Created once in initTestCase and reused; init only clears and refills its tables.
    std::unique_ptr<DbFixture> fx;
};

void TestUsuarios::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Must be set before any window or save function runs, because they reach the database through
    // this global.
    setBancoDados(&fx->db());
}

void TestUsuarios::init()
{
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA"}});
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"perfil", "ADMINISTRADOR"}, {"cadusuario", "S"}});
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 2}, {"perfil", "BALCÃO"}, {"cadusuario", "N"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 1}, {"login", "ADMIN"}, {"senha", PasswordHash::make("adm")},
                                              {"perfil", 1}, {"depto", "GERÊNCIA"}, {"status", "S"}, {"codcaixa", 1}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 5}, {"login", "JOAO"}, {"senha", PasswordHash::make("joa")},
                                              {"perfil", 1}, {"depto", "OFICINA"}, {"status", "S"}, {"codcaixa", 3}});
    // Resets the global session so nothing from the previous case carries over.
    sessao() = Sessao();
    // JOAO's profile 1 has cadusuario = 'S', the right that saving in the window requires.
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("JOAO"), QStringLiteral("joa")), ResultadoLogin::Ok);
}

void TestUsuarios::escolhe(TfrmCadastroUsuario &w, const QString &login)
{
    const auto achados = w.DBGrid1->model()->match(w.DBGrid1->model()->index(0, 1), Qt::DisplayRole, login, 1,
                                                   Qt::MatchExactly);
    QCOMPARE(achados.size(), 1);
    w.DBGrid1->setCurrentIndex(achados.first());
    w.DBGrid1DblClick();
}

void TestUsuarios::newUserLogsInInAnyCase()
{
    PromptsDouble p;
    TfrmCadastroUsuario w;
    w.show();
    // A fresh window opens on page 1; choosing a row with escolhe switches it to page 0.
    QCOMPARE(w.PageControl1->currentIndex(), 1);
    QVERIFY(w.btnNovo->isEnabled() && w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.edtLogin->isEnabled());
    w.btnNovo->click();
    // While a new row is being typed the exit button is disabled.
    QVERIFY(w.edtLogin->isEnabled() && w.btnSalvar->isEnabled() && !w.btnSair->isEnabled());
    QTest::keyClicks(w.edtLogin, QStringLiteral("maria"));
    QTest::keyClicks(w.edtSenha, QStringLiteral("Ab1xYz9Q"));
    // For example, "Ab1xYz9Q" becomes "AB1XYZ9": each letter is upper-cased and the eighth
    // character is dropped.
    QCOMPARE(w.edtSenha->text(), QStringLiteral("AB1XYZ9")); // upper case, seven at most
    w.lcbPerfil->setCurrentIndex(w.lcbPerfil->findText(QStringLiteral("BALCÃO")));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand; the window then
    // copies the chosen profile's code, 2 for BALCÃO, into edtPerfil.
    emit w.lcbPerfil->activated(w.lcbPerfil->currentIndex());
    QCOMPARE(w.edtPerfil->text(), QStringLiteral("2"));
    fotografa(w, QStringLiteral("TfrmCadastroUsuario"));

    // The department is missing: the message, and the row stays being typed.
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verique"));
    QCOMPARE(p.shown.last().title, QStringLiteral("Atenção"));
    QVERIFY(w.btnSalvar->isEnabled() && w.edtLogin->isEnabled());
    // Still only the two rows from init: the refused save wrote nothing.
    QCOMPARE(fx->count(QStringLiteral("cadusuario")), 2);

    w.edtDepto->insert(QStringLiteral("balcão")); // typed, through the upper-case filter
    w.btnSalvar->click();
    // Still the single warning from the first attempt: the second save showed no message.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(!w.btnSalvar->isEnabled() && w.btnNovo->isEnabled());
    const Row u = fx->db().row(QStringLiteral("SELECT * FROM cadusuario WHERE login = 'MARIA'")).value();
    QCOMPARE(u.text(QStringLiteral("depto")), QStringLiteral("BALCÃO"));
    // codcaixa was never typed, yet the new row holds 1.
    QCOMPARE(u.text(QStringLiteral("codcaixa")), QStringLiteral("1"));
    QCOMPARE(u.text(QStringLiteral("perfil")), QStringLiteral("2"));
    QCOMPARE(u.text(QStringLiteral("status")), QStringLiteral("S"));
    const QString guardada = u.text(QStringLiteral("senha"));
    // Only a hash is stored, never the typed text.
    QVERIFY(PasswordHash::isHash(guardada));
    QVERIFY(!guardada.contains(QStringLiteral("AB1XYZ9"), Qt::CaseInsensitive));
    QCOMPARE(w.edtCodigo->text(), u.text(QStringLiteral("codusur")));
    QVERIFY(w.edtSenha->text().isEmpty()); // never shown back

    Sessao s;
    // The window stored the upper-cased password, and entrar accepts it however it is typed: all
    // three spellings log in.
    for (const QString &senha : {QStringLiteral("AB1XYZ9"), QStringLiteral("ab1xyz9"), QStringLiteral("Ab1XyZ9")})
        QCOMPARE(entrar(fx->db(), s, QStringLiteral("MARIA"), senha), ResultadoLogin::Ok);
    // The stored hash itself does not work as a password.
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("MARIA"), guardada), ResultadoLogin::SenhaErrada);
    // A successful login puts the user's profile code into the session.
    QCOMPARE(s.PerfilUsuario, QStringLiteral("2"));
}

void TestUsuarios::refusalsSaveNothing_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("perfil");
    QTest::addColumn<QString>("depto");
    QTest::addColumn<QString>("mensagem");
    const QString faltam = QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verique");
    // Each row becomes a Usuario; salvaUsuario must throw Recusa with exactly this message and
    // leave the table unchanged.
    QTest::newRow("no login") << "" << "X1" << "1" << "OFICINA" << faltam;
    // A login made only of spaces counts as missing.
    QTest::newRow("blank login") << "   " << "X1" << "1" << "OFICINA" << faltam;
    QTest::newRow("no password") << "ANA" << "" << "1" << "OFICINA" << faltam;
    QTest::newRow("no profile") << "ANA" << "X1" << "" << "OFICINA" << faltam;
    QTest::newRow("no department") << "ANA" << "X1" << "1" << "" << faltam;
    // A user of a profile that does not exist could never log in.
    for (const char *perfil : {"0", "-1", "9", "A"})
        QTest::addRow("profile %s", perfil) << "ANA" << "X1" << perfil << "OFICINA"
                                            << QStringLiteral("O perfil %1 não existe. Escolha um perfil da lista.")
                                                   .arg(QString::fromLatin1(perfil));
    // A duplicate login is refused, and the message names the existing row's code, 5.
    QTest::newRow("login taken") << "JOAO" << "X1" << "1" << "OFICINA"
                                 << "Já existe um usuário com o login JOAO (código 5). Escolha outro login.";
    // The duplicate check ignores case, but the message repeats the login as it was typed.
    QTest::newRow("login taken, other case") << "joao" << "X1" << "1" << "OFICINA"
                                             << "Já existe um usuário com o login joao (código 5). Escolha outro login.";
}

void TestUsuarios::refusalsSaveNothing()
{
    QFETCH(QString, login);
    QFETCH(QString, senha);
    QFETCH(QString, perfil);
    QFETCH(QString, depto);
    QFETCH(QString, mensagem);
    Usuario u;
    u.login = login;
    u.senha = senha;
    u.perfil = perfil;
    u.depto = depto;
    try {
        // A save that returns without throwing fails the case.
        salvaUsuario(fx->db(), u);
        QFAIL("saved");
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
    }
    // Whatever the refusal, only init's two rows remain.
    QCOMPARE(fx->count(QStringLiteral("cadusuario")), 2);
}

void TestUsuarios::editKeepsThePasswordUnlessOneIsTyped()
{
    PromptsDouble p;
    // The hash is read first to prove that an edit with an empty password field leaves it as it
    // was.
    const QString antes = fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = 5")).toString();
    TfrmCadastroUsuario w;
    escolhe(w, QStringLiteral("JOAO"));
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    w.btnAlterar->click();
    // The stored password is never loaded back into the field.
    QVERIFY(w.edtSenha->text().isEmpty());
    w.edtDepto->setText(QStringLiteral("CAIXA"));
    w.rgStatus->button(0)->setChecked(true);
    w.btnSalvar->click();
    QVERIFY(p.shown.isEmpty());
    // One query checks the new department, status 'N' from button 0, the untouched codcaixa 3 and
    // the unchanged hash.
    QCOMPARE(fx->count(QStringLiteral("cadusuario"),
                       QStringLiteral("codusur = 5 AND depto = 'CAIXA' AND status = 'N' AND codcaixa = 3 AND senha = ?"),
                       {antes}),
             1);

    escolhe(w, QStringLiteral("JOAO"));
    w.btnAlterar->click();
    QTest::keyClicks(w.edtSenha, QStringLiteral("nova"));
    w.btnSalvar->click();
    // Puts back status 'S', which the first save above changed to 'N'.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET status = 'S' WHERE codusur = 5"));
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("joa")), ResultadoLogin::SenhaErrada);
    // The password typed as "nova" was stored in upper case, so "Nova" logs in and the old one no
    // longer does.
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("Nova")), ResultadoLogin::Ok);

    // A user of a profile without the right writes nothing.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = 2 WHERE codusur = 5"));
    // Logs JOAO into the global session again, now under profile 2, whose cadusuario is 'N'.
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("JOAO"), QStringLiteral("nova")), ResultadoLogin::Ok);
    escolhe(w, QStringLiteral("JOAO"));
    w.btnAlterar->click();
    w.edtDepto->setText(QStringLiteral("OUTRO"));
    // Called directly because the refusal leaves the handler as an Abort exception once the
    // message is shown.
    QVERIFY_THROWS_EXCEPTION(Abort, w.btnSalvarClick());
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso"));
    QCOMPARE(fx->count(QStringLiteral("cadusuario"), QStringLiteral("depto = 'OUTRO'")), 0);
}

void TestUsuarios::onlyTheAdministratorChangesItself()
{
    PromptsDouble p;
    TfrmCadastroUsuario w;
    // ADMIN is chosen while JOAO is the logged-in user.
    escolhe(w, QStringLiteral("ADMIN"));
    w.btnAlterar->click();
    // Anyone but ADMIN is refused, and the form stays read-only.
    QCOMPARE(p.lastText(), QStringLiteral("Não é possível alterar o usuário ADMIN."));
    QCOMPARE(p.shown.last().title, QStringLiteral("Atenção!"));
    QVERIFY(!w.btnSalvar->isEnabled() && !w.edtLogin->isEnabled());

    // With ADMIN itself logged in, the same click opens the form and no new message appears.
    QCOMPARE(entrar(fx->db(), sessao(), QStringLiteral("ADMIN"), QStringLiteral("adm")), ResultadoLogin::Ok);
    w.btnAlterar->click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(w.btnSalvar->isEnabled() && w.edtLogin->isEnabled());
    w.btnCancelar->click();
    QVERIFY(!w.btnSalvar->isEnabled() && w.btnAlterar->isEnabled());
}

void TestUsuarios::editStaysOnItsRow()
{
    PromptsDouble p;
    // The admin hash is kept to prove that its row is untouched after the save below.
    const QString senhaAdmin = fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = 1")).toString();
    TfrmCadastroUsuario w;
    escolhe(w, QStringLiteral("JOAO"));
    w.btnAlterar->click();
    // The grid is locked while a row is being edited.
    QVERIFY(!w.DBGrid1->isEnabled());
    w.edtDepto->setText(QStringLiteral("CAIXA"));
    QTest::keyClicks(w.edtSenha, QStringLiteral("nova"));
    // Even if the list moves to another row, the save goes to the row being edited.
    const auto admin = w.DBGrid1->model()->match(w.DBGrid1->model()->index(0, 1), Qt::DisplayRole,
                                                 QStringLiteral("ADMIN"), 1, Qt::MatchExactly);
    // The grid's current index is still moved to ADMIN from code, to check that the save writes to
    // the row that was loaded (code 5) and not to the grid's current row.
    w.DBGrid1->setCurrentIndex(admin.first());
    w.btnSalvar->click();
    QCOMPARE(fx->count(QStringLiteral("cadusuario"), QStringLiteral("codusur = 1 AND depto = 'GERÊNCIA' AND senha = ?"),
                       {senhaAdmin}),
             1);
    QCOMPARE(fx->count(QStringLiteral("cadusuario"), QStringLiteral("codusur = 5 AND depto = 'CAIXA'")), 1);
    // Saving unlocks the grid again.
    QVERIFY(w.DBGrid1->isEnabled());
}

void TestUsuarios::oldRowsKeepWhatTheyHold()
{
    // A legacy row without a status, sharing its login with another: an edit of its department
    // neither disables it nor is refused for the shared login.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 7}, {"login", "CAIXA"}, {"senha", PasswordHash::make("cx1")},
                                              {"perfil", 1}, {"depto", "LOJA"}});
    // Row 8 is a live row that holds the same login as row 7.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 8}, {"login", "CAIXA"}, {"senha", PasswordHash::make("cx2")},
                                              {"perfil", 1}, {"depto", "LOJA"}, {"status", "S"}});
    Usuario u;
    u.codusur = 7;
    u.login = QStringLiteral("CAIXA");
    u.perfil = QStringLiteral("1");
    u.depto = QStringLiteral("BALCÃO");
    u.status.clear(); // as the window reads a row that shows neither choice
    // For an update, salvaUsuario returns the code of the row it wrote, 7 here.
    QCOMPARE(salvaUsuario(fx->db(), u), qint64(7));
    // The empty status is kept as NULL rather than being turned into a choice.
    QCOMPARE(fx->count(QStringLiteral("cadusuario"), QStringLiteral("codusur = 7 AND depto = 'BALCÃO' AND status IS NULL")), 1);
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("CAIXA"), QStringLiteral("cx1")), ResultadoLogin::Ok);
    // After the edit, the password cx1 still logs in as row 7.
    QCOMPARE(s.CodUsuarioLogado, QStringLiteral("7"));
    // Taking the shared login anew is still refused.
    u.codusur = 5;
    u.login = QStringLiteral("CAIXA");
    QVERIFY_THROWS_EXCEPTION(Recusa, salvaUsuario(fx->db(), u));
}

void TestUsuarios::twoWorkstationsCannotTakeOneLogin()
{
    // Repeated ten times, each with a fresh login, because a race may not appear on a single run.
    for (int vez = 0; vez < 10; ++vez) {
        const QString login = QStringLiteral("CAIXA%1").arg(vez);
        // One slot per client; each client writes only its own slot.
        QStringList recusas(4);
        // Runs the lambda on 4 clients, each with its own Database built from the fixture's
        // settings; the returned list holds one error text per client.
        const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int cliente) {
            Usuario u;
            u.login = login;
            u.senha = QStringLiteral("cx1");
            u.perfil = QStringLiteral("2");
            u.depto = QStringLiteral("CAIXA");
            try {
                salvaUsuario(db, u);
            } catch (const Recusa &r) {
                recusas[cliente] = r.mensagem;
            }
        });
        // Four empty strings: no client failed except through a Recusa caught inside the lambda.
        QCOMPARE(erros, QStringList(4));
        // Exactly one row was created for this login, whichever client won.
        QCOMPARE(fx->count(QStringLiteral("cadusuario"), QStringLiteral("login = ?"), {login}), 1);
        QCOMPARE(recusas.count(QString()), 1); // one saved, the others told
        // Each refusal must be the duplicate-login message for this login, not some other error.
        for (const QString &r : recusas)
            QVERIFY(r.isEmpty() || r.startsWith(QStringLiteral("Já existe um usuário com o login ") + login));
    }
}

TALISCAR_TEST(TestUsuarios)
#include "tst_usuarios.moc"
