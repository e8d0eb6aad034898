/*
 * Checks that each shell write made of several statements is all-or-nothing. init loads a small
 * fixed set of company, currency, account, parameter and user rows with the clock pinned. The
 * data-driven slot hands each write as a closure to falhaEmCadaComando, requires it to report no
 * defects and at least one statement, then checks that the finished write left its mark once. The
 * goals case runs calculaMetas again and again under an InjetorFalhas that drops the link at
 * statement 1, 2, 3 and so on. After each dropped run it reconnects and compares a fingerprint of
 * the three tables involved.
 */
#include "DbFixture.h"
#include "Falhas.h"
#include "Importador.h"
#include "Metas.h"
#include "Parametros.h"
#include "TestMain.h"
#include "Usuarios.h"
#include "XlsEscritor.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Every write of the shell made in several statements stands or falls whole: a failure or a
// dropped link at any of its statements leaves the tables as they were.
class TestAtomicidade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyFailureLeavesTheTablesAsTheyWere_data();
    void everyFailureLeavesTheTablesAsTheyWere();
    void goalsUnderALostLinkFailAndWriteNothing();

private:
    std::unique_ptr<DbFixture> fx;
    QTemporaryDir pasta;
};

void TestAtomicidade::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestAtomicidade::init()
{
    fx->clear();
    // Pinned to the same day as the order that the goals case inserts, so that order counts as the
    // day's sale.
    fx->pinClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "OFICINA"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "DINHEIRO 2"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "VERBA"}, {"tipo", "VB"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "VENDAS"}});
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"codempresa", 1}, {"moedadinheiro", 1}});
    fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 1}, {"UsaChassi", "N"}});
    fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"perfil", "GERENTE"}});
    fx->insert(QStringLiteral("cadusuario"), {{"codusur", 1}, {"login", "ADMIN"}, {"perfil", 1}});
}

void TestAtomicidade::everyFailureLeavesTheTablesAsTheyWere_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QStringList>("tabelas");
    QTest::addColumn<QString>("depois"); // a table and a condition that the finished write meets
    QTest::addColumn<QString>("condicao");
    // Each row names the operation, the tables that must come through a failed run unchanged, and
    // a condition that only the completed write meets.
    QTest::newRow("parâmetros") << "parametros" << QStringList{"cadparametos", "paramgerais"} << "paramgerais"
                                << "UsaChassi = 'S'";
    QTest::newRow("importação") << "importacao" << QStringList{"cadprod"} << "cadprod"
                                << "codfabricante = 'AB-3'";
    QTest::newRow("novo usuário") << "usuario" << QStringList{"cadusuario"} << "cadusuario"
                                  << "login = 'CAIXA'";
}

void TestAtomicidade::everyFailureLeavesTheTablesAsTheyWere()
{
    QFETCH(QString, operacao);
    QFETCH(QStringList, tabelas);
    QFETCH(QString, depois);
    QFETCH(QString, condicao);
    const QString planilha = QDir(pasta.path()).filePath(QStringLiteral("lista.xls"));
    // A header row and three product rows. The importacao row checks that the last code, AB-3,
    // ends up in cadprod exactly once.
    escreveXls(planilha, {{QStringLiteral("CÓDIGO")},
                          {QStringLiteral("AB-1"), QStringLiteral("Pastilha"), 10},
                          {QStringLiteral("AB-2"), QStringLiteral("Disco"), 20},
                          {QStringLiteral("AB-3"), QStringLiteral("Tambor"), 30}});
    // Each write is a closure so that falhaEmCadaComando can be handed it and run it; the name
    // picked by the data row selects one.
    const QHash<QString, std::function<void()>> operacoes{
        {QStringLiteral("parametros"),
         [&] {
             EdicaoParametros edicao;
             edicao.codigos.insert(QStringLiteral("moedadinheiro"), QStringLiteral("2"));
             edicao.codigos.insert(QStringLiteral("moedaverba"), QStringLiteral("3"));
             edicao.codigos.insert(QStringLiteral("contavendamerc"), QStringLiteral("1"));
             edicao.codigos.insert(QStringLiteral("contaverbafornec"), QStringLiteral("1"));
             edicao.fotos = QStringLiteral("/fotos");
             edicao.usaChassi = true;
             salvaParametros(fx->db(), edicao, QStringLiteral("1"));
         }},
        {QStringLiteral("importacao"), [&] { importaProdutos(fx->db(), planilha); }},
        {QStringLiteral("usuario"),
         [&] {
             Usuario u;
             u.login = QStringLiteral("CAIXA");
             u.senha = QStringLiteral("cx1");
             u.perfil = QStringLiteral("1");
             u.depto = QStringLiteral("CAIXA");
             salvaUsuario(fx->db(), u);
         }},
    };
    const ResultadoFalhas r = falhaEmCadaComando(fx->db(), tabelas, operacoes.value(operacao));
    // Joins the defects into the failure text, so every statement that left a trace shows in the
    // report.
    QVERIFY2(r.defeitos.isEmpty(), qPrintable(r.defeitos.join(QLatin1Char('\n'))));
    // A count of zero would mean no statement was broken, and the empty defect list would then
    // prove nothing.
    QVERIFY(r.comandos > 0);
    // After the broken runs, the write still completes: exactly one row meets the condition.
    QCOMPARE(fx->count(depois, condicao), 1);
}

void TestAtomicidade::goalsUnderALostLinkFailAndWriteNothing()
{
    fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 7}, {"nome", "JOAO"}});
    fx->insert(QStringLiteral("cadmetavenda"), {{"Ano", 2026}, {"Mes", 3}, {"CodFunc", 7}, {"Valor", 26000}});
    fx->insert(QStringLiteral("pedido"), {{"numped", 1}, {"dtpedido", QDate(2026, 3, 2)}, {"tipopedido", "I"}});
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", 1}, {"codfunc", 7}, {"vlliq", 150}});
    const QStringList tabelas{"pedido", "pedidoitens", "cadmetavenda"};
    // The fingerprint taken before any run; every failed attempt must leave exactly this
    // fingerprint.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    // Reference figures from an undisturbed run. The loop ends only when a run completes with
    // these same figures.
    const Metas semFalha = calculaMetas(fx->db(), QStringLiteral("7"), false);
    InjetorFalhas injetor(fx->db());
    // n is the statement at which the link drops. Once n passes the number of statements
    // calculaMetas runs, nothing fires, the call returns and the loop breaks.
    for (int n = 1;; ++n) {
        injetor.falhaNo(n, InjetorFalhas::Modo::QuedaConexao);
        try {
            const Metas m = calculaMetas(fx->db(), QStringLiteral("7"), false);
            QVERIFY(!injetor.disparou());
            QCOMPARE(m.vendaDia.toString(), semFalha.vendaDia.toString());
            QCOMPARE(m.pendente.toString(), semFalha.pendente.toString());
            break;
        } catch (const DbError &e) {
            // Any DbError other than a lost connection fails the case, with the server's message.
            QVERIFY2(e.isConnectionLost(), qPrintable(e.serverMessage()));
        }
        // Reopens the dropped link and pins the clock again before the fingerprint is read and the
        // next attempt runs.
        fx->db().open(fx->settings());
        fx->pinClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    }
}

TALISCAR_TEST(TestAtomicidade)
#include "tst_atomicidade.moc"
