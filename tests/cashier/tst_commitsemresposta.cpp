#include "Abastecimento.h"
#include "Aplicacao.h"
#include "ArquivosDaEstacao.h"
#include "Conexao.h"
#include "CreditoAdministrador.h"
#include "Falhas.h"
#include "LojaSangria.h"
#include "PromptsDouble.h"
#include "Sangria.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A cashier's entry whose link breaks at its COMMIT, told through the event boundary as the
// program tells it: saved, not saved, or to be checked, and what the tables hold afterwards.
class TestCommitSemResposta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theUserHearsWhatTheTablesHold_data();
    void theUserHearsWhatTheTablesHold();

private:
    std::unique_ptr<DbFixture> fx;
    LojaSangria loja;
    QTemporaryDir programa, trabalho;
};

namespace {

enum Unidade { Suprimento, Credito, Sangria };

const QString caiu =
    QStringLiteral("A conexão com o banco de dados caiu enquanto a operação era gravada e foi restabelecida.");

} // namespace

void TestCommitSemResposta::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    loja.fx = fx.get();
    LojaCaixa::leituraCausal(fx->db());
    // The station's connection files name the test server (on a cluster, its first node).
    escreveArquivo(programa.path(), QStringLiteral("sys.txt"), fx->settings().host + QStringLiteral("\r\n"));
    escreveArquivo(programa.path(), QStringLiteral("banco.txt"), fx->settings().database + QStringLiteral("\r\n"));
    escreveArquivo(programa.path(), QStringLiteral("porta.txt"), QString::number(fx->settings().port));
}

void TestCommitSemResposta::init()
{
    loja.preencheSangria();
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET codempresa = CodFilial, moedadinheiro = ?"),
                     {int(LojaCaixa::Dinheiro)});
}

void TestCommitSemResposta::theUserHearsWhatTheTablesHold_data()
{
    QTest::addColumn<int>("unidade");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("noCommit");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<int>("linhas");

    const QString gravada = caiu + QStringLiteral(" A operação foi gravada: não a repita.");
    const QString naoGravada = caiu + QStringLiteral(" A operação não foi gravada: repita a operação.");
    const QString antes = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A operação não foi "
                                         "concluída: repita a operação.");
    const QString suprimentos = QStringLiteral("SELECT COUNT(*) FROM cadabastecimento JOIN cadmovimento"
                                               " ON cadmovimento.CodAbastecimento = cadabastecimento.CodAbastecimento");
    const QString creditos =
        QStringLiteral("SELECT COUNT(*) FROM credcli JOIN contasreceber ON contasreceber.codcli = credcli.codcli");
    // The supply's COMMIT ran, and only its answer was lost: a cashier told to repeat it would
    // have put the 20,00 in twice.
    QTest::newRow("suprimento, resposta perdida")
        << int(Suprimento) << int(InjetorFalhas::Modo::RespostaPerdida) << true << gravada << suprimentos << 1;
    QTest::newRow("suprimento, queda no COMMIT")
        << int(Suprimento) << int(InjetorFalhas::Modo::QuedaConexao) << true << naoGravada << suprimentos << 0;
    QTest::newRow("suprimento, queda antes do COMMIT")
        << int(Suprimento) << int(InjetorFalhas::Modo::QuedaConexao) << false << antes << suprimentos << 0;
    QTest::newRow("crédito, resposta perdida")
        << int(Credito) << int(InjetorFalhas::Modo::RespostaPerdida) << true << gravada << creditos << 1;
    QTest::newRow("crédito, queda no COMMIT")
        << int(Credito) << int(InjetorFalhas::Modo::QuedaConexao) << true << naoGravada << creditos << 0;
    // A withdrawal's save writes the row its opening inserted: nothing of its own to look up,
    // so the cashier is told to check before repeating (a repeat writes the same values again).
    QTest::newRow("sangria, resposta perdida")
        << int(Sangria) << int(InjetorFalhas::Modo::RespostaPerdida) << true
        << caiu + QStringLiteral(" Não foi possível saber se a operação foi gravada.\n\nAntes de repeti-la, confira se "
                                 "ela já aparece (no caixa, nas contas, no pedido ou no cadastro em que foi feita); "
                                 "repita-a só se não aparecer.")
        << QStringLiteral("SELECT COUNT(*) FROM cadsangria WHERE Valor = 20") << 1;
}

void TestCommitSemResposta::theUserHearsWhatTheTablesHold()
{
    QFETCH(int, unidade);
    QFETCH(int, modo);
    QFETCH(bool, noCommit);
    QFETCH(QString, mensagem);
    QFETCH(QString, contagem);
    QFETCH(int, linhas);

    ConfigConexao cfg;
    cfg.usuario = fx->settings().user;
    cfg.senha = fx->settings().password;
    Database db(QStringLiteral("estacao"));
    Conexao c(db, cfg, programa.path(), trabalho.path());
    QVERIFY(c.conectar());
    const qint64 sangria = unidade == Sangria ? abreSangria(db, LojaSangria::quem(), QDateTime::currentDateTime()) : 0;

    PromptsDouble p;
    InjetorFalhas injetor(db);
    if (noCommit)
        injetor.falhaAoConfirmar(InjetorFalhas::Modo(modo));
    else
        injetor.falhaAoGravar(QStringLiteral("cadmovimento"), InjetorFalhas::Modo(modo));
    try {
        const DadosMovimento vinte = LojaSangria::dados(Money::fromCents(2000));
        switch (unidade) {
        case Suprimento:
            salvaAbastecimento(db, vinte, LojaSangria::quem(), QDateTime::currentDateTime());
            break;
        case Credito:
            gravaCredito(db, {QStringLiteral("10"), QStringLiteral("20,00"), QStringLiteral("ADIANTAMENTO")}, 1,
                         LojaCaixa::Caixa1);
            break;
        case Sangria:
            salvaSangria(db, sangria, vinte, 1);
            break;
        }
        QFAIL("the link should have broken");
    } catch (...) {
        QVERIFY(!trataExcecaoDaAcao(&c)); // the run goes on
    }
    QVERIFY(injetor.disparou());
    QCOMPARE(p.texts(), QStringList{mensagem});
    QCOMPARE(fx->db().scalar(contagem).toInt(), linhas);
}

TALISCAR_TEST(TestCommitSemResposta)
#include "tst_commitsemresposta.moc"
