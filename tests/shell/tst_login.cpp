#include "Acoes.h"
#include "Conexao.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "Janelas.h"
#include "Login.h"
#include "PasswordHash.h"
#include "PromptsDouble.h"
#include "SenhasClaras.h"
#include "Sessao.h"
#include "TestMain.h"
#include "TravaEsquema.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>

namespace {

// A window stands in as a dialog that counts its openings and closes at once.
void contaAberturas(const QString &janela, int &abertas)
{
    registraJanela(janela, [&abertas](QWidget *owner) {
        ++abertas;
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

// The cashier opens as the TfrmFaturamento window.
void contaAberturasDoCaixa(int &abertas)
{
    contaAberturas(QStringLiteral("TfrmFaturamento"), abertas);
}

// Runs `acao` once, just before the connection's first UPDATE of the users: what another station
// does between the moment a password was read and the moment it is replaced.
class AntesDeTrocarSenha : public StatementObserver {
public:
    explicit AntesDeTrocarSenha(std::function<void()> acao) : m_acao(std::move(acao)) {}
    // Only statements that begin with exactly "UPDATE cadusuario" count, and only the first of
    // them. The flag is set before the action runs, so an action that itself updates users on this
    // connection cannot start it again.
    void aboutToRun(Database &, const QString &sql, const QVariantList &) override
    {
        if (m_feito || !sql.startsWith(QLatin1String("UPDATE cadusuario")))
            return;
        m_feito = true;
        m_acao();
    }
    // Lets a test confirm that the write meant to happen in between really happened.
    bool feito() const { return m_feito; }

private:
    std::function<void()> m_acao;
    bool m_feito = false;
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void byLoginNameAndByCode_data();
    void byLoginNameAndByCode();
    void wrongPasswordChangesNothing();
    void disabledUserSetsNothing();
    void quotesAndBackslashesBreakNothing();
    void legacyClearTextIsRehashed();
    void theUpdateHashesPasswordsKeptInClear();
    void updatesAndLoginsAtOnceHashEachPasswordOnce();
    void accentedClearPasswordsInALatin1ColumnAreHashed();
    void aPasswordSetMeanwhileIsNotOverwritten_data();
    void aPasswordSetMeanwhileIsNotOverwritten();
    void emptyCashAccountStillLogsIn();
    void mainWindowAfterLogin();
    void logoffKeepsStatesButTwo();
    void noRightIsHeldWithoutTheUsersRow();
    void parameterCheckBlocksTheCashier();
    void newInstallationOpensTheCashierAsAdmin();
    void loginWindowFlow();

private:
    void escreve(const QString &nome, const QString &conteudo);
    std::unique_ptr<DbFixture> fx;
    QTemporaryDir home;
    // The connection named "programa" is installed with setBancoDados and is the one the main
    // window and the login dialog use.
    std::unique_ptr<Database> programa;
    std::unique_ptr<Conexao> conexao;
};

void TestLogin::escreve(const QString &nome, const QString &conteudo)
{
    QFile f(QDir(home.path()).filePath(nome));
    // QVERIFY returns from this void helper on failure, so a file that cannot be opened is never
    // written.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

void TestLogin::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Both variables point at the temporary home, so the program reads its files from there and
    // not from the real user's folders.
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // The host, port, database name and credentials come from the fixture's settings, so
    // conectarNaPartida reaches the test database.
    escreve(QStringLiteral("sys.txt"), fx->settings().host + QLatin1Char('\n'));
    escreve(QStringLiteral("porta.txt"), QString::number(fx->settings().port) + QLatin1Char('\n'));
    escreve(QStringLiteral("banco.txt"), fx->settings().database + QLatin1Char('\n'));
    escreve(QStringLiteral("taliscar.ini"), QStringLiteral("[banco]\nusuario=%1\nsenha=%2\n")
                                                .arg(fx->settings().user, fx->settings().password));
    programa = std::make_unique<Database>(QStringLiteral("programa"));
    setBancoDados(programa.get());
    conexao = std::make_unique<Conexao>(*programa, ConfigConexao::ler(QDir(home.path()).filePath(QStringLiteral("taliscar.ini"))),
                                        home.path(), home.path());
    QVERIFY(conexao->conectarNaPartida());
}

void TestLogin::init()
{
    // Every test starts from these rows. The profile sets every action column to N, then sets only
    // CadClient, OpCaixa, AnComissao and AlteraJuros to S.
    fx->clear();
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA CENTRAL"}, {"cnpj", "11.222.333/0001-81"}});
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 2}, {"fantasia", "FILIAL"}});
    fx->insert(QStringLiteral("cadparametos"), {{"codfilial", 1}, {"moedadinheiro", "1"}});
    fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 1}, {"MetaPorDataDeFaturamento", "S"}});
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA LOJA"}});
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 3}, {"nome", "JOAO SILVA"}, {"recebecomissao", "S"}});
    QVariantMap perfil{{"codperfil", 1}, {"perfil", "VENDEDOR"}};
    for (const Acao &a : acoes())
        if (!a.coluna.isEmpty())
            perfil.insert(a.coluna, QStringLiteral("N"));
    perfil.insert(QStringLiteral("CadClient"), QStringLiteral("S"));
    perfil.insert(QStringLiteral("OpCaixa"), QStringLiteral("S"));
    perfil.insert(QStringLiteral("AnComissao"), QStringLiteral("S"));
    perfil.insert(QStringLiteral("AlteraJuros"), QStringLiteral("S"));
    fx->insert(QStringLiteral("cadperfil"), perfil);
    // The password is stored already hashed. Logins type it as abc12 or as ABC12, and both are
    // accepted.
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 10}, {"login", "JOAO"}, {"senha", PasswordHash::make("abc12")},
                                              {"perfil", 1}, {"codcaixa", 1}, {"codfunc", 3}, {"depto", "OFICINA"},
                                              {"status", "S"}, {"ControleCarrossel", "S"}});
    // Resets the global session that the main window and the login dialog share.
    sessao() = Sessao();
}

void TestLogin::byLoginNameAndByCode_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("login") << "JOAO";
    // The user's code, "10", is accepted in place of the login name. UsuarioLogado then keeps
    // whatever was typed.
    QTest::newRow("code") << "10";
}

void TestLogin::byLoginNameAndByCode()
{
    QFETCH(QString, nome);
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, nome, QStringLiteral("ABC12")), ResultadoLogin::Ok);
    QCOMPARE(s.UsuarioLogado, nome);
    QCOMPARE(s.CodUsuarioLogado, QStringLiteral("10"));
    QCOMPARE(s.CodCaixaUsuario, QStringLiteral("1"));
    QCOMPARE(s.PerfilUsuario, QStringLiteral("1"));
    QCOMPARE(s.CodFuncionario, QStringLiteral("3"));
    QCOMPARE(s.CodEmpresaAtual, QStringLiteral("1"));
    QVERIFY(s.UsuarioRecebeComissao);
    QVERIFY(s.PermControleCarrossel);
    QVERIFY(s.MetaPorFaturamento);
    QCOMPARE(s.PermAlteraJuros, QStringLiteral("S"));
    QCOMPARE(s.qryEmpresa.text(QStringLiteral("fantasia")), QStringLiteral("OFICINA CENTRAL"));
    QCOMPARE(s.qryParametros.text(QStringLiteral("moedadinheiro")), QStringLiteral("1"));
    QVERIFY(s.qryCaixa.has_value());
    // The user's profile code, not the profile's name, although both columns are called perfil.
    QCOMPARE(s.QueryLogin->text(QStringLiteral("perfil")), QStringLiteral("1"));
    QCOMPARE(s.QueryLogin->text(QStringLiteral("login")), QStringLiteral("JOAO"));
}

void TestLogin::wrongPasswordChangesNothing()
{
    Sessao s;
    s.UsuarioLogado = QStringLiteral("ANTERIOR");
    // Five wrong tries do not lock the account: the correct password still gets in afterwards, and
    // a failure leaves the earlier session fields untouched.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc13")), ResultadoLogin::SenhaErrada);
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("MARIA"), QStringLiteral("abc12")), ResultadoLogin::SenhaErrada);
    QCOMPARE(s.UsuarioLogado, QStringLiteral("ANTERIOR"));
    QVERIFY(!s.QueryLogin);
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
}

void TestLogin::disabledUserSetsNothing()
{
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET status = 'N' WHERE codusur = 10"));
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::NaoAutorizado);
    // A disabled user passes the password check, but gets NaoAutorizado and no session field is
    // set.
    QVERIFY(s.UsuarioLogado.isEmpty() && s.CodUsuarioLogado.isEmpty() && !s.QueryLogin && !s.UsuarioRecebeComissao);
}

void TestLogin::quotesAndBackslashesBreakNothing()
{
    Sessao s;
    // Twelve name and password pairs built from quotes and backslashes are all refused, and the
    // user table still holds its single row.
    for (const char *nome : {"' OR '1'='1", "JOAO'--", "\\", "JOAO\\"})
        for (const char *senha : {"' OR '1'='1", "\\'", "x"})
            QCOMPARE(entrar(fx->db(), s, QString::fromUtf8(nome), QString::fromUtf8(senha)), ResultadoLogin::SenhaErrada);
    QCOMPARE(fx->count(QStringLiteral("cadusuario")), 1);
}

void TestLogin::legacyClearTextIsRehashed()
{
    // A password kept in clear is accepted once and then rewritten as a hash. After that, typing
    // the hash itself as the password is refused.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET senha = 'ABC12' WHERE codusur = 10"));
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    const QString guardada = fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = 10")).toString();
    QVERIFY(PasswordHash::isHash(guardada));
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), guardada), ResultadoLogin::SenhaErrada);
}

// The update hashes every password an older database keeps in clear, as the login would at
// that user's next login; what is not a clear password is left as it is.
void TestLogin::theUpdateHashesPasswordsKeptInClear()
{
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET senha = 'ABC12' WHERE codusur = 10"));
    const QString hashAna = PasswordHash::make(QStringLiteral("ana"));
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 11}, {"login", "ANA"}, {"senha", hashAna}, {"perfil", 1}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 12}, {"login", "BIA"}, {"senha", ""}, {"perfil", 1}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 13}, {"login", "CAIO"}, {"perfil", 1}});
    const auto senha = [&](int codusur) {
        return fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = ?"), {codusur});
    };
    QStringList avisos;
    // Only JOAO's password is counted: ANA's is already a hash, BIA's empty text and CAIO's NULL
    // are left as they are, so the count is 1 and the notice uses the singular.
    QCOMPARE(cifraSenhasClaras(fx->db(), [&](const QString &a) { avisos << a; }), 1);
    QCOMPARE(avisos, QStringList{QStringLiteral("A senha de 1 usuário, guardada em texto claro, foi cifrada.")});
    const QString joao = senha(10).toString();
    QVERIFY2(PasswordHash::isHash(joao), qPrintable(joao));
    // The rewritten password is accepted by login name or by code, in either letter case, and abc1
    // is refused.
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("JOAO"), QStringLiteral("abc12")), std::optional<qint64>(10));
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("10"), QStringLiteral("ABC12")), std::optional<qint64>(10));
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("JOAO"), QStringLiteral("abc1")), std::nullopt);
    QCOMPARE(senha(10).toString(), joao);
    QCOMPARE(senha(11).toString(), hashAna);
    QCOMPARE(senha(12).toString(), QString());
    QVERIFY(senha(13).isNull());
    // An empty password is still refused.
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("BIA"), QString()), std::nullopt);

    // A second run hashes nothing and leaves the table's fingerprint unchanged.
    const QString antes = impressaoDigital(fx->db(), {"cadusuario"});
    avisos.clear();
    QCOMPARE(cifraSenhasClaras(fx->db(), [&](const QString &a) { avisos << a; }), 0);
    QCOMPARE(avisos, QStringList());
    QCOMPARE(impressaoDigital(fx->db(), {"cadusuario"}), antes);
}

// Stations updating at once, and a user logging in meanwhile: each clear password ends as one
// hash of it, written by whichever came first, and the login goes on accepting it.
void TestLogin::updatesAndLoginsAtOnceHashEachPasswordOnce()
{
    // Eight users keep Sen0 to Sen7 in clear. Stations 0 to 2 run the update while station 3 logs
    // U0 in with sen0.
    constexpr int Usuarios = 8;
    for (int i = 0; i < Usuarios; ++i)
        fx->insert(QStringLiteral("cadusuario"), {{"codusur", 20 + i}, {"login", QStringLiteral("U%1").arg(i)},
                                                  {"senha", QStringLiteral("Sen%1").arg(i)}, {"perfil", 1}});
    std::atomic<int> cifradas = 0;
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int estacao) {
        if (estacao == 3) {
            if (confereSenha(db, QStringLiteral("U0"), QStringLiteral("sen0")) != 20)
                throw std::runtime_error("U0 was refused");
            return;
        }
        cifradas += cifraSenhasClaras(db);
    });
    // An empty string per station means that none of the four threw.
    QCOMPARE(erros, QStringList(4, QString()));
    // The login may have hashed U0's first; every other one by exactly one station.
    QVERIFY2(cifradas == Usuarios || cifradas == Usuarios - 1, qPrintable(QString::number(cifradas.load())));
    for (int i = 0; i < Usuarios; ++i) {
        const QString guardada =
            fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = ?"), {20 + i}).toString();
        QVERIFY2(PasswordHash::isHash(guardada), qPrintable(guardada));
        // The stored hash matches the password in capitals (SEN0 for Sen0), while the login
        // accepts it typed as sen0.
        QVERIFY(PasswordHash::matches(QStringLiteral("SEN%1").arg(i), guardada));
        QCOMPARE(confereSenha(fx->db(), QStringLiteral("U%1").arg(i), QStringLiteral("sen%1").arg(i)),
                 std::optional<qint64>(20 + i));
    }
}

// An old shop's table keeps the passwords in a latin1 column. Its accented clear passwords are
// hashed by the update and by the login alike, and the login takes them in any letter case.
void TestLogin::accentedClearPasswordsInALatin1ColumnAreHashed()
{
    {
        // The schema lock surrounds the ALTER. The scope guard restores the column, under the same
        // lock, even when a check returns early.
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("ALTER TABLE cadusuario MODIFY senha VARCHAR(255) CHARACTER SET latin1 NULL"));
    }
    const auto volta = qScopeGuard([&] {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx->db().execute(QStringLiteral("ALTER TABLE cadusuario MODIFY senha VARCHAR(255) NULL"));
    });
    // The passwords include accented letters and a trailing blank, so both have to survive the
    // latin1 column.
    const QStringList claras = {QStringLiteral("ção1"), QStringLiteral("Pão "), QStringLiteral("Abc12"),
                                QStringLiteral("Mão9")};
    for (int i = 0; i < claras.size(); ++i)
        fx->insert(QStringLiteral("cadusuario"),
                   {{"codusur", 20 + i}, {"login", QStringLiteral("U%1").arg(i)}, {"senha", claras[i]}, {"perfil", 1}});
    const auto senha = [&](int codusur) {
        return fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = ?"), {codusur}).toString();
    };
    QCOMPARE(senha(21), QStringLiteral("Pão ")); // the column holds the text, in latin1

    // The last one logs in first, in capitals: the login replaces it by its hash.
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("U3"), QStringLiteral("MÃO9")), std::optional<qint64>(23));
    QVERIFY2(PasswordHash::isHash(senha(23)), qPrintable(senha(23)));

    QStringList avisos;
    // Four passwords were in clear and the login already hashed U3's, so the update hashes 3 and
    // uses the plural notice.
    QCOMPARE(cifraSenhasClaras(fx->db(), [&](const QString &a) { avisos << a; }), 3);
    QCOMPARE(avisos, QStringList{QStringLiteral("As senhas de 3 usuários, guardadas em texto claro, foram cifradas.")});
    for (int i = 0; i < claras.size(); ++i) {
        const QString guardada = senha(20 + i);
        QVERIFY2(PasswordHash::isHash(guardada), qPrintable(guardada));
        const QString login = QStringLiteral("U%1").arg(i);
        // Each password is accepted as stored, in lower case and in capitals.
        for (const QString &digitada : {claras[i], claras[i].toLower(), claras[i].toUpper()})
            QCOMPARE(confereSenha(fx->db(), login, digitada), std::optional<qint64>(20 + i));
    }
    // The blank is part of the password.
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("U1"), QStringLiteral("Pão")), std::nullopt);
    // The accent counts: cao1 does not open the account whose password is ção1.
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("U0"), QStringLiteral("cao1")), std::nullopt);

    avisos.clear();
    QCOMPARE(cifraSenhasClaras(fx->db(), [&](const QString &a) { avisos << a; }), 0);
    QCOMPARE(avisos, QStringList());
}

void TestLogin::aPasswordSetMeanwhileIsNotOverwritten_data()
{
    QTest::addColumn<bool>("peloLogin");   // the clear password is replaced by the login, else by the update
    QTest::addColumn<QString>("antiga");   // the clear password read
    QTest::addColumn<QString>("nova");     // what another station stores meanwhile
    QTest::addColumn<QString>("digitada"); // the new password, as its user types it
    QTest::addColumn<bool>("comoAntiga");  // the column's collation takes the new text for the old one
    // The administrator's window writes a hash; an older station of the program wrote the text.
    QTest::newRow("the login, a hash") << true << QStringLiteral("ABC12") << PasswordHash::make(QStringLiteral("nova7"))
                                       << QStringLiteral("NOVA7") << false;
    QTest::newRow("the update, another text")
        << false << QStringLiteral("ABC12") << QStringLiteral("Nova7") << QStringLiteral("NOVA7") << false;
    // Texts the collation takes for the one read: only a byte-for-byte comparison tells them apart.
    for (const bool login : {true, false}) {
        const char *quem = login ? "the login" : "the update";
        QTest::addRow("%s, an accent", quem)
            << login << QStringLiteral("sao") << QStringLiteral("são") << QStringLiteral("SÃO") << true;
        QTest::addRow("%s, a trailing blank", quem)
            << login << QStringLiteral("abc") << QStringLiteral("abc ") << QStringLiteral("ABC ") << true;
    }
}

// Between the moment a clear password is read and the moment its hash replaces it, another station
// sets the user's password: the new one stays, whoever was replacing the old one.
void TestLogin::aPasswordSetMeanwhileIsNotOverwritten()
{
    QFETCH(bool, peloLogin);
    QFETCH(QString, antiga);
    QFETCH(QString, nova);
    QFETCH(QString, digitada);
    QFETCH(bool, comoAntiga);
    // The clear password that the station will read and try to replace.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET senha = ? WHERE codusur = 10"), {antiga});
    // Compared by the column's collation, the text stored meanwhile is (or is not) the one read.
    const int iguais =
        fx->db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM cadusuario WHERE codusur = 10 AND senha = ?"), {nova})
            .toInt();
    QCOMPARE(iguais, comoAntiga ? 1 : 0);
    // A second connection plays the station doing the replacement. The other station's write goes
    // through the fixture's own connection, just before this one's first UPDATE of users.
    Database estacao(QStringLiteral("estacao"));
    estacao.open(fx->settings());
    AntesDeTrocarSenha administrador(
        [&] { fx->db().execute(QStringLiteral("UPDATE cadusuario SET senha = ? WHERE codusur = 10"), {nova}); });
    estacao.setObserver(&administrador);
    QStringList avisos;
    if (peloLogin) {
        // The password typed was right when it was checked.
        QCOMPARE(confereSenha(estacao, QStringLiteral("JOAO"), antiga), std::optional<qint64>(10));
    } else {
        // Nothing is hashed, and the notice warns that one password is still in clear.
        QCOMPARE(cifraSenhasClaras(estacao, [&](const QString &a) { avisos << a; }), 0);
        QCOMPARE(avisos,
                 QStringList{QStringLiteral("Atenção: 1 senha não vazia continua guardada em texto claro. Rode a "
                                            "atualização de novo; uma senha que ficar assim é cifrada no "
                                            "próximo login do usuário.")});
    }
    // administrador is declared after estacao and is destroyed first, so the observer is removed
    // while it still exists.
    estacao.setObserver(nullptr);
    QVERIFY(administrador.feito());
    // The other station's value stays. The old password no longer opens the account, and the new
    // one, as its user types it, does.
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur = 10")).toString(), nova);
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("JOAO"), antiga), std::nullopt);
    QCOMPARE(confereSenha(fx->db(), QStringLiteral("JOAO"), digitada), std::optional<qint64>(10));
}

void TestLogin::emptyCashAccountStillLogsIn()
{
    // Without a cash account or an employee the login still succeeds, with no cash row and no
    // commission.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET codcaixa = NULL, codfunc = NULL WHERE codusur = 10"));
    Sessao s;
    QCOMPARE(entrar(fx->db(), s, QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    QVERIFY(s.CodCaixaUsuario.isEmpty());
    QVERIFY(!s.qryCaixa);
    QVERIFY(!s.UsuarioRecebeComissao);
}

void TestLogin::mainWindowAfterLogin()
{
    PromptsDouble p;
    // Built on the shared connection and the global session. The login comes after FormCreate, and
    // atualizaAcoes then applies the new user's rights to the actions.
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("10"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    w.atualizaAcoes();
    // Actions follow the logged-in profile: the client register is on, while the company and
    // product registers are off.
    QVERIFY(w.action(QStringLiteral("CadCliente"))->isEnabled());
    QVERIFY(w.action(QStringLiteral("AnRelServico"))->isEnabled());
    QVERIFY(w.action(QStringLiteral("OpPedFunc"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("CadEmpresa"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("CadProduto"))->isEnabled());
    // The button bound to the product register follows its action.
    QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("AdvGlowButton2"))->isEnabled());
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("btnCadCli"))->isEnabled());
    QVERIFY(p.shown.isEmpty());
}

void TestLogin::logoffKeepsStatesButTwo()
{
    PromptsDouble p;
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    w.atualizaAcoes();
    // Dropping QueryLogin stands for a logoff.
    sessao().QueryLogin.reset();
    w.atualizaAcoes();
    // Of the actions checked, CadCliente and AnComissao keep their state from the login, while
    // AnRelServico and AnRelVendasFormPgto switch off.
    QVERIFY(w.action(QStringLiteral("CadCliente"))->isEnabled());
    QVERIFY(w.action(QStringLiteral("AnComissao"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("AnRelServico"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("AnRelVendasFormPgto"))->isEnabled());
}

// After a logoff the actions keep their state, but with no user row no right is held: an
// action triggered then opens nothing, the cashier's nor one without a right of its own.
void TestLogin::noRightIsHeldWithoutTheUsersRow()
{
    PromptsDouble p;
    int caixa = 0, vendaFunc = 0;
    contaAberturasDoCaixa(caixa);
    contaAberturas(QStringLiteral("TfrmVendaFunc"), vendaFunc);
    // Fills the parameters the cashier checks, so that only the user row decides whether it opens.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc='1', moedadinheiro='1', "
                                    "contaverbafornec='2', moedaverba='3' WHERE codfilial = 1"));
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    w.atualizaAcoes();
    w.executaAcao(QStringLiteral("OpCaixa"));
    w.executaAcao(QStringLiteral("OpPedFunc"));
    // While logged in, each action opens its window once.
    QCOMPARE(caixa, 1);
    QCOMPARE(vendaFunc, 1);

    sessao().QueryLogin.reset();
    w.atualizaAcoes();
    // OpCaixa is still enabled, yet triggering either action opens nothing and shows no prompt.
    QVERIFY(w.action(QStringLiteral("OpCaixa"))->isEnabled());
    w.executaAcao(QStringLiteral("OpCaixa"));
    w.executaAcao(QStringLiteral("OpPedFunc"));
    QCOMPARE(caixa, 1);
    QCOMPARE(vendaFunc, 1);
    QCOMPARE(p.texts(), QStringList());
}

void TestLogin::parameterCheckBlocksTheCashier()
{
    PromptsDouble p;
    int abertas = 0;
    contaAberturasDoCaixa(abertas);
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc='1', moedadinheiro='1', "
                                    "contaverbafornec='2', moedaverba='3' WHERE codfilial = 1"));
    // Without a cash account the parameter check stops the cashier with an error prompt, and no
    // window opens.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET codcaixa = NULL WHERE codusur = 10"));
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    w.atualizaAcoes();
    w.executaAcao(QStringLiteral("OpCaixa"));
    QCOMPARE(abertas, 0);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].kind, QStringLiteral("error"));
    QVERIFY(p.lastText().startsWith(QStringLiteral("Por favor, verifique os seguintes parâmetros:\n\n")));

    // With a cash account the cashier opens.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET codcaixa = 1 WHERE codusur = 10"));
    // Logging in again reloads the session with the restored cash account, and the cashier opens
    // without a new atualizaAcoes.
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("JOAO"), QStringLiteral("abc12")), ResultadoLogin::Ok);
    w.executaAcao(QStringLiteral("OpCaixa"));
    QCOMPARE(abertas, 1);
}

// A database made as a new installation makes it (the schema and every migration, then the seed
// with the password chosen): the first login as ADMIN opens the cashier, its parameters naming
// the registered accounts, tenders and till.
void TestLogin::newInstallationOpensTheCashierAsAdmin()
{
    fx->clear();
    // Seeds a fresh installation whose ADMIN password is a hash of segredo.
    fx->seed(PasswordHash::make(QStringLiteral("segredo")));
    PromptsDouble p;
    int abertas = 0;
    contaAberturasDoCaixa(abertas);
    TfrmPincipal w(*conexao, sessao());
    QVERIFY(w.FormCreate());
    QCOMPARE(entrar(*programa, sessao(), QStringLiteral("ADMIN"), QStringLiteral("segredo")), ResultadoLogin::Ok);
    w.atualizaAcoes();
    QVERIFY(w.action(QStringLiteral("OpCaixa"))->isEnabled());
    w.executaAcao(QStringLiteral("OpCaixa"));
    QCOMPARE(p.texts(), QStringList());
    QCOMPARE(abertas, 1);

    // Each parameter is resolved back to a name, which ties it to the seeded accounts, tenders and
    // till.
    const Row par = sessao().qryParametros;
    const auto nome = [this](const char *sql, const QVariant &codigo) {
        return fx->db().scalar(QString::fromUtf8(sql), {codigo}).toString();
    };
    // Returns "group / account", for example "RECEITAS / VENDA DE MERCADORIAS".
    const char *conta = "SELECT CONCAT(g.descricao, ' / ', c.descricao) FROM cadcontagerencial c"
                        " JOIN cadgrupoconta g ON g.codgrupoconta = c.codgrupoconta WHERE c.codconta = ?";
    QCOMPARE(nome(conta, par.value(QStringLiteral("contavendamerc"))),
             QStringLiteral("RECEITAS / VENDA DE MERCADORIAS"));
    QCOMPARE(nome(conta, par.value(QStringLiteral("contaverbafornec"))),
             QStringLiteral("RECEITAS / VERBA DE FORNECEDORES"));
    const char *tipoMoeda = "SELECT tipo FROM cadmoeda WHERE codmoeda = ?";
    QCOMPARE(nome(tipoMoeda, par.value(QStringLiteral("moedadinheiro"))), QStringLiteral("D"));
    QCOMPARE(nome(tipoMoeda, par.value(QStringLiteral("moedaverba"))), QStringLiteral("VB"));
    QCOMPARE(nome("SELECT banco FROM cadbanco WHERE codbanco = ?", sessao().CodCaixaUsuario), QStringLiteral("CAIXA"));
}

void TestLogin::loginWindowFlow()
{
    PromptsDouble p;
    TLogin login(*programa, sessao());
    login.show();
    QTest::keyClicks(login.ValorNome, QStringLiteral("joao"));
    // The name field turns typed letters into capitals.
    QCOMPARE(login.ValorNome->text(), QStringLiteral("JOAO"));
    QTest::keyClick(login.ValorNome, Qt::Key_Return);
    // Enter moves focus to the password field, unless no widget has focus at all.
    QVERIFY(login.ValorSenha->hasFocus() || !QApplication::focusWidget());
    QTest::keyClicks(login.ValorSenha, QStringLiteral("ABC99XYZ"));
    QCOMPARE(login.ValorSenha->text(), QStringLiteral("abc99xy")); // lower case, 7 at most
    // A wrong password shows an information prompt, clears the password field and keeps the dialog
    // open.
    login.BitBtn1Click();
    QCOMPARE(p.lastText(), QStringLiteral("Senha ou login errado."));
    QCOMPARE(p.shown.last().title, QStringLiteral("Informação"));
    QVERIFY(login.ValorSenha->text().isEmpty());
    QVERIFY(login.isVisible());
    QTest::keyClicks(login.ValorSenha, QStringLiteral("abc12"));
    login.BitBtn1Click();
    // The right password accepts the dialog and fills the global session.
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(sessao().UsuarioLogado, QStringLiteral("JOAO"));

    // Every user is disabled and the session emptied, so this dialog reports the login as not
    // authorised and leaves UsuarioLogado empty.
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET status = 'N'"));
    sessao() = Sessao();
    TLogin outro(*programa, sessao());
    outro.show();
    outro.ValorNome->setText(QStringLiteral("JOAO"));
    outro.ValorSenha->setText(QStringLiteral("abc12"));
    outro.BitBtn1Click();
    QVERIFY(outro.naoAutorizado());
    QCOMPARE(p.shown.last().title, QStringLiteral("Login não autorizado"));
    QVERIFY(sessao().UsuarioLogado.isEmpty());
}

TALISCAR_TEST(TestLogin)
#include "tst_login.moc"
