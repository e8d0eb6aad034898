#include "Acoes.h"
#include "BaixaTitulo.h"
#include "Conexao.h"
#include "Falhas.h"
#include "Janelas.h"
#include "LojaRecebimento.h"
#include "Login.h"
#include "Migracoes.h"
#include "MovimentoCaixa.h"
#include "PasswordHash.h"
#include "Perfis.h"
#include "PromptsDouble.h"
#include "Recusa.h"
#include "RelatorioCaixa.h"
#include "Sessao.h"
#include "StatusPedido.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadPerfil.h"
#include "UPrincipal.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The rights of a profile that windows check besides the main window's actions: each has its box
// in the profile window, each check grants it by "S" alone, and the update gives a right left
// empty what the checks made of it before.
class TestDireitosPerfil : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void eachRightIsGrantedByItsBoxAlone_data();
    void eachRightIsGrantedByItsBoxAlone();
    void emptyRightsAnswerAsBeforeTheUpdate_data();
    void emptyRightsAnswerAsBeforeTheUpdate();
    void theReplenishmentButtonOpensOnSAlone_data();
    void theReplenishmentButtonOpensOnSAlone();

private:
    struct Resposta {
        bool concedido = false;
        QString mensagem;      // the refusal the user saw
        bool escreveu = false; // the books changed
    };
    // JOSE logs in and does what the right guards; a refusal leaves the books as they were.
    Resposta pergunta(const QString &direito);
    bool entra(const QString &login);
    static bool escolhePerfil(TfrmCadPerfil &w, const QString &nome);
    std::unique_ptr<DbFixture> fx;
    LojaRecebimento loja;
    QTemporaryDir home;
    std::unique_ptr<Conexao> conexao;
    int reposicoes = 0; // the replenishment window's openings
};

namespace {

constexpr qint64 Jose = 30;
constexpr qint64 PedidoParaSeparar = 700;

// The check of each right and the message its window shows when it refuses.
QString mensagemDe(const QString &direito)
{
    static const QHash<QString, QString> m = {
        {"AlteraJuros", "Seu perfil não permite dar desconto nos juros."},
        {"liberaseparacao", "Usuário sem permissão para liberar separação"},
        {"ImpCaixa", "Usuário sem acesso à Impressão do Caixa"},
        {"CancelaSangria", "Seu usuário não tem permissão para excluir esse tipo de lançamento"},
        {"CancelaAbastecimento", "Seu usuário não tem permissão para excluir esse tipo de lançamento"},
        {"OpTrasnfMercadoria", "Usuário sem acesso"},
        {"transferencia", "Usuário sem acesso"},
        {"OpAlteraCliente", "Usuário sem acesso"},
    };
    return m.value(direito);
}

QString colunaDe(const QString &direito)
{
    return direito == QLatin1String("transferencia") ? QStringLiteral("OpTrasnfMercadoria") : direito;
}

} // namespace

void TestDireitosPerfil::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    setBancoDados(&fx->db());
    conexao = std::make_unique<Conexao>(fx->db(), ConfigConexao(), home.path(), home.path());
    // The replenishment window stands in as a dialog that counts its openings and closes at once.
    registraJanela(QStringLiteral("TfrmReposicao"), [this](QWidget *owner) {
        ++reposicoes;
        auto *d = new QDialog(owner);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

void TestDireitosPerfil::init()
{
    loja.preenche();
    // The administrator changes profiles; JOSE's profile is the one under test.
    QVariantMap tudo{{"codperfil", 9}, {"perfil", "ADMINISTRADOR"}};
    for (const DireitoPerfil &d : direitosPerfil())
        tudo.insert(d.coluna, QStringLiteral("S"));
    fx->insert(QStringLiteral("cadperfil"), tudo);
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 1}, {"login", "ADMIN"}, {"senha", PasswordHash::make("adm")},
                                              {"perfil", 9}, {"status", "S"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", Jose}, {"login", "JOSE"}, {"senha", PasswordHash::make("jo")},
                                              {"perfil", 3}, {"status", "S"}, {"codfunc", 31}});
    fx->insert(QStringLiteral("pedido"), {{"numped", PedidoParaSeparar}, {"codcli", LojaRecebimento::Maria},
                                          {"dtpedido", loja.hoje}, {"codfunc", 7}});
    reposicoes = 0;
    sessao() = Sessao();
}

void TestDireitosPerfil::cleanupTestCase()
{
    setBancoDados(nullptr);
}

bool TestDireitosPerfil::entra(const QString &login)
{
    sessao() = Sessao();
    return entrar(fx->db(), sessao(), login,
                  login == QLatin1String("ADMIN") ? QStringLiteral("adm") : QStringLiteral("jo")) == ResultadoLogin::Ok;
}

bool TestDireitosPerfil::escolhePerfil(TfrmCadPerfil &w, const QString &nome)
{
    const auto linhas = w.DBGrid1->model()->match(w.DBGrid1->model()->index(0, 1), Qt::DisplayRole, nome, 1,
                                                  Qt::MatchExactly);
    if (linhas.isEmpty())
        return false;
    w.DBGrid1->setCurrentIndex(linhas.first());
    w.DBGrid1DblClick();
    return true;
}

TestDireitosPerfil::Resposta TestDireitosPerfil::pergunta(const QString &direito)
{
    Resposta r;
    if (!entra(QStringLiteral("JOSE"))) {
        r.mensagem = QStringLiteral("JOSE was not let in");
        return r;
    }
    const Sessao &s = sessao();
    PromptsDouble p;
    // A late 300,00 title (307,50 with its charges), for the discount.
    const qint64 codrec = loja.titulo({{"vlliq", 300.0}, {"vlsubtotal", 300.0}});
    const QStringList livros = {"contasreceber", "cadmovimento", "pedido"};
    const QString antes = impressaoDigital(fx->db(), livros);
    const int abertas = reposicoes;
    try {
        if (direito == QLatin1String("AlteraJuros")) {
            // Settled for 0,01.
            PedidoBaixaJuros b;
            b.codrec = codrec;
            b.valorVisto = Money::fromCents(30000);
            b.desconto = Money::fromCents(30749);
            b.recebido = Money::fromCents(1);
            QuemBaixa quem;
            quem.codUsuario = Jose;
            quem.usuario = s.UsuarioLogado;
            quem.codFuncionario = 31;
            quem.filial = 1;
            baixaComJuros(fx->db(), b, quem);
        } else if (direito == QLatin1String("liberaseparacao")) {
            const QuemLiberaPedido quem{s.UsuarioLogado, s.CodUsuarioLogado, s.PermLiberaSeparacao};
            podeLiberarSeparacao(QVariant(), QVariant(), quem.PermLiberaSeparacao);
            liberaSeparacao(fx->db(), PedidoParaSeparar, quem);
        } else if (direito == QLatin1String("ImpCaixa")) {
            confereImpressaoCaixa(s.PermImpCaixa);
        } else if (direito == QLatin1String("CancelaSangria")) {
            exigeDireitoExclusao(fx->db(), tipoSangria(), Jose);
        } else if (direito == QLatin1String("CancelaAbastecimento")) {
            exigeDireitoExclusao(fx->db(), tipoAbastecimento(), Jose);
        } else if (direito == QLatin1String("OpAlteraCliente")) {
            exigeDireito(linhaDoUsuario(fx->db(), Jose), QStringLiteral("OpAlteraCliente"));
        } else if (direito == QLatin1String("transferencia")) {
            // The replenishment window's transfer button.
            exigeDireito(s.QueryLogin, QStringLiteral("OpTrasnfMercadoria"));
        } else if (direito == QLatin1String("OpTrasnfMercadoria")) {
            TfrmPincipal principal(*conexao, sessao());
            principal.btnReposicaoClick();
            r.concedido = reposicoes > abertas;
            r.mensagem = p.texts().value(0);
        } else {
            r.mensagem = QStringLiteral("no check for ") + direito;
            return r;
        }
        if (direito != QLatin1String("OpTrasnfMercadoria"))
            r.concedido = true;
    } catch (const Recusa &recusa) {
        r.mensagem = recusa.mensagem;
    } catch (const Abort &) {
        r.mensagem = p.lastText();
    }
    r.escreveu = impressaoDigital(fx->db(), livros) != antes;
    return r;
}

void TestDireitosPerfil::eachRightIsGrantedByItsBoxAlone_data()
{
    QTest::addColumn<QString>("direito");
    for (const char *d : {"AlteraJuros", "liberaseparacao", "ImpCaixa", "OpTrasnfMercadoria", "transferencia",
                          "CancelaSangria", "CancelaAbastecimento", "OpAlteraCliente"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

// A profile saved with nothing ticked refuses each right with its window's message; ticking the
// right's box, and that box alone, grants it.
void TestDireitosPerfil::eachRightIsGrantedByItsBoxAlone()
{
    QFETCH(QString, direito);
    const QString coluna = colunaDe(direito);
    PromptsDouble p;
    QVERIFY(entra(QStringLiteral("ADMIN")));
    TfrmCadPerfil w;
    w.show();
    w.btnNovo->click();
    QTest::keyClicks(w.Edit1, QStringLiteral("BALCÃO"));
    QTest::mouseClick(w.btnSalvar, Qt::LeftButton);
    const qint64 balcao =
        fx->db().scalar(QStringLiteral("SELECT codperfil FROM cadperfil WHERE perfil = 'BALCÃO'")).toLongLong();
    QVERIFY(balcao > 0);
    fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = ? WHERE codusur = ?"), {balcao, Jose});

    const Resposta semMarca = pergunta(direito);
    QVERIFY2(!semMarca.concedido, qPrintable(direito));
    QCOMPARE(semMarca.mensagem, mensagemDe(direito));
    QVERIFY(!semMarca.escreveu);

    // The box is ticked by a click on the page that shows it.
    QVERIFY(entra(QStringLiteral("ADMIN")));
    QVERIFY(escolhePerfil(w, QStringLiteral("BALCÃO")));
    QTest::mouseClick(w.btnAlterar, Qt::LeftButton);
    QCheckBox *caixa = w.direito(coluna);
    QVERIFY2(caixa, qPrintable(coluna));
    w.PageControl1->setCurrentIndex(1);
    auto *paginas = qobject_cast<QTabWidget *>(caixa->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(paginas);
    paginas->setCurrentWidget(caixa->parentWidget());
    QVERIFY(caixa->isVisible() && caixa->isEnabled() && !caixa->isChecked());
    if (direito == QLatin1String("AlteraJuros"))
        fotografa(w, QStringLiteral("TfrmCadPerfil-operacoes"));
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(8, caixa->height() / 2));
    QVERIFY(caixa->isChecked());
    QTest::mouseClick(w.btnSalvar, Qt::LeftButton);
    QCOMPARE(fx->db().scalar(QStringLiteral("SELECT `%1` FROM cadperfil WHERE codperfil = ?").arg(coluna), {balcao})
                 .toString(),
             QStringLiteral("S"));
    // The other rights stay refused.
    QCOMPARE(fx->count(QStringLiteral("cadperfil"),
                       QStringLiteral("codperfil = %1 AND cadclient = 'N' AND opcaixa = 'N'").arg(balcao)),
             1);

    const Resposta marcado = pergunta(direito);
    QVERIFY2(marcado.concedido, qPrintable(marcado.mensagem));
    if (direito == QLatin1String("AlteraJuros"))
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 0.01 AND vldesc = 307.49")), 1);
}

void TestDireitosPerfil::emptyRightsAnswerAsBeforeTheUpdate_data()
{
    QTest::addColumn<QString>("direito");
    QTest::addColumn<QVariant>("vazio");  // what the profile holds
    QTest::addColumn<bool>("concedido"); // what the check answered before the update, and after it
    for (const QVariant &vazio : {QVariant(), QVariant(QString(""))}) {
        const QString como = vazio.isNull() ? QStringLiteral("null") : QStringLiteral("blank");
        const auto linha = [&](const char *direito, bool concedido) {
            QTest::addRow("%s, %s", direito, qPrintable(como)) << QString::fromLatin1(direito) << vazio << concedido;
        };
        linha("AlteraJuros", true);
        linha("liberaseparacao", true);
        linha("ImpCaixa", true);
        linha("CancelaSangria", false);
        linha("CancelaAbastecimento", false);
        linha("OpAlteraCliente", false);
        linha("transferencia", false);
        // One column stood for the replenishment list (opened unless "N") and for the transfer it
        // leads to (only with "S"): the write keeps its refusal, and the list, opened before, goes
        // with it until the administrator ticks the box.
        linha("OpTrasnfMercadoria", false);
    }
}

void TestDireitosPerfil::emptyRightsAnswerAsBeforeTheUpdate()
{
    QFETCH(QString, direito);
    QFETCH(QVariant, vazio);
    QFETCH(bool, concedido);
    // JOSE's profile, of an older database, holds the right empty.
    fx->db().execute(QStringLiteral("UPDATE cadperfil SET `%1` = ? WHERE codperfil = 3").arg(colunaDe(direito)),
                     {vazio});
    Migracao m;
    for (const Migracao &cada : migracoesDaPasta(DbFixture::sourcePath(QStringLiteral("src/db/migrations"))))
        if (cada.arquivo.startsWith(QLatin1String("029_")))
            m = cada;
    QVERIFY2(!m.arquivo.isEmpty(), "the update of the rights is missing");
    // Run twice, as a run cut short and the next one would.
    for (int vez = 0; vez < 2; ++vez)
        for (const QString &comando : splitSqlScript(QString::fromUtf8(m.texto)))
            fx->db().execute(comando);

    const Resposta r = pergunta(direito);
    QCOMPARE(r.concedido, concedido);
    QCOMPARE(r.mensagem, concedido ? QString() : mensagemDe(direito));
    if (!concedido)
        QVERIFY(!r.escreveu);
}

void TestDireitosPerfil::theReplenishmentButtonOpensOnSAlone_data()
{
    QTest::addColumn<QVariant>("valor"); // what JOSE's profile holds
    QTest::addColumn<bool>("concedido");
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("blank") << QVariant(QStringLiteral("")) << false;
    QTest::newRow("lower-case s") << QVariant(QStringLiteral("s")) << false;
    QTest::newRow("another letter") << QVariant(QStringLiteral("X")) << false;
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << false;
    QTest::newRow("S") << QVariant(QStringLiteral("S")) << true;
}

// The main window's replenishment button, on a profile the update has not gone over (a right
// never set, or left blank): the list opens on "S" alone, whatever else the column holds.
void TestDireitosPerfil::theReplenishmentButtonOpensOnSAlone()
{
    QFETCH(QVariant, valor);
    QFETCH(bool, concedido);
    fx->db().execute(QStringLiteral("UPDATE cadperfil SET OpTrasnfMercadoria = ? WHERE codperfil = 3"), {valor});
    const Resposta r = pergunta(QStringLiteral("OpTrasnfMercadoria"));
    QCOMPARE(r.concedido, concedido);
    QCOMPARE(r.mensagem, concedido ? QString() : mensagemDe(QStringLiteral("OpTrasnfMercadoria")));
    QVERIFY(!r.escreveu);
}

TALISCAR_TEST(TestDireitosPerfil)
#include "tst_direitosperfil.moc"
