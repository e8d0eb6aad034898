/*
 * Checks the table of actions that acoes() returns and the rule that novoEstadoDaAcao applies to
 * an action, an optional user row and the action's current state. A helper builds Rows from maps.
 * The tests compare the enabled state that comes back for single columns, for missing rows and for
 * a whole commission profile. Further slots check the categoria() of some actions and
 * verificaParametros, which turns a check letter, a parameter row and a cash account into an
 * optional message with an erro flag.
 */
#include "Acoes.h"
#include "TestMain.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

namespace {

// Builds a Row by calling set once for each map entry; QVariantMap walks its keys in sorted order,
// so the set calls follow that order.
Row linha(const QVariantMap &valores)
{
    Row r;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        r.set(it.key(), it.value());
    return r;
}

} // namespace

class TestAcoes : public QObject {
    Q_OBJECT
private slots:
    void sixtySevenActions();
    void onlyUpperSEnables_data();
    void onlyUpperSEnables();
    void unreadableColumnKeepsState();
    void commissionProfileEnablesItsThree();
    void categories();
    void parameterChecks_data();
    void parameterChecks();
};

void TestAcoes::sixtySevenActions()
{
    // Exactly 67 actions exist. Those with an empty coluna are gated by no user column, and the
    // sorted list of their names must match these six.
    QCOMPARE(acoes().size(), 67);
    QStringList sempre;
    for (const Acao &a : acoes())
        if (a.coluna.isEmpty())
            sempre.append(a.nome);
    sempre.sort();
    QCOMPARE(sempre, QStringList({"AnHistoricoVeiculo", "OpBuscaOS", "OpEntMerc", "OpPedFunc", "RelExtAaparelho",
                                  "RelPendencias"}));
}

void TestAcoes::onlyUpperSEnables_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("habilitada");
    // Only the exact uppercase one-letter string enables. Lowercase, a trailing blank, an empty
    // string and a null QString value all give false.
    QTest::newRow("S") << QVariant(QStringLiteral("S")) << true;
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << false;
    QTest::newRow("s") << QVariant(QStringLiteral("s")) << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << false;
    QTest::newRow("S with blank") << QVariant(QStringLiteral("S ")) << false;
}

void TestAcoes::onlyUpperSEnables()
{
    QFETCH(QVariant, valor);
    QFETCH(bool, habilitada);
    // The register of customers is gated by a column whose name differs from the action's.
    const std::optional<Row> usuario = linha({{QStringLiteral("cadclient"), valor}});
    const Acao *cliente = acao(QStringLiteral("CadCliente"));
    // The current state passed in is the opposite of the expected result, so a kept state cannot
    // pass. For example, for "S" the call gets false and must return true.
    QCOMPARE(novoEstadoDaAcao(*cliente, usuario, !habilitada), habilitada);
}

void TestAcoes::unreadableColumnKeepsState()
{
    // An empty optional stands for a user row that could not be read.
    const std::optional<Row> semLinha;
    // With no row, CadEmpresa keeps the state it is given: true stays true and false stays false.
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("CadEmpresa")), semLinha, true), true);
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("CadEmpresa")), semLinha, false), false);
    // These two actions do not keep their state: with no row they turn off even from true.
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("AnRelServico")), semLinha, true), false);
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("AnRelVendasFormPgto")), semLinha, true), false);
    // OpPedFunc has an empty coluna, so it turns on from false without any row.
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("OpPedFunc")), semLinha, false), true);
    // A column the row does not have counts as unreadable too.
    const std::optional<Row> semColuna = linha({{QStringLiteral("outra"), QStringLiteral("S")}});
    QCOMPARE(novoEstadoDaAcao(*acao(QStringLiteral("CadEmpresa")), semColuna, true), true);
}

void TestAcoes::commissionProfileEnablesItsThree()
{
    QVariantMap valores;
    // Each action that has a column gets "N" under its lowercased column name, so every gate is
    // readable. Only ancomissao is then set to "S".
    for (const Acao &a : acoes())
        if (!a.coluna.isEmpty())
            valores.insert(a.coluna.toLower(), QStringLiteral("N"));
    valores.insert(QStringLiteral("ancomissao"), QStringLiteral("S"));
    const std::optional<Row> usuario = linha(valores);
    QStringList habilitadas;
    for (const Acao &a : acoes())
        if (novoEstadoDaAcao(a, usuario, true))
            habilitadas.append(a.nome);
    habilitadas.sort();
    // The nine are AnComissao, the six column-less actions, and AnRelServico and
    // AnRelVendasFormPgto, which come on with the commission profile although their own columns
    // hold "N".
    QCOMPARE(habilitadas, QStringList({"AnComissao", "AnHistoricoVeiculo", "AnRelServico", "AnRelVendasFormPgto",
                                       "OpBuscaOS", "OpEntMerc", "OpPedFunc", "RelExtAaparelho", "RelPendencias"}));
}

void TestAcoes::categories()
{
    QCOMPARE(acao(QStringLiteral("CadCliente"))->categoria(), QStringLiteral("Cadastros"));
    QCOMPARE(acao(QStringLiteral("OpCaixa"))->categoria(), QStringLiteral("Operações"));
    QCOMPARE(acao(QStringLiteral("RelPrecos"))->categoria(), QStringLiteral("Relatorios"));
    QCOMPARE(acao(QStringLiteral("AnVendas"))->categoria(), QStringLiteral("Analises"));
    // OpTrasnfMercadoria gets no category while OpCaixa gets one, so categoria() does not come
    // from the name's prefix alone.
    QCOMPARE(acao(QStringLiteral("OpTrasnfMercadoria"))->categoria(), QString());
}

void TestAcoes::parameterChecks_data()
{
    QTest::addColumn<QString>("checagem");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("vazia");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<bool>("erro");
    // falha says whether a message comes back and erro whether it is marked as an error. A and E
    // report errors, and B, C and D report messages without the flag. D is the only check passing
    // with no cash account.
    QTest::newRow("A complete") << "A" << "1" << "" << false << true;
    QTest::newRow("A without cash account") << "A" << "" << "" << true << true;
    QTest::newRow("A zero passes") << "A" << "1" << "zero" << false << true;
    QTest::newRow("A empty column") << "A" << "1" << "moedaverba" << true << true;
    QTest::newRow("B without cash account") << "B" << "" << "" << true << false;
    QTest::newRow("C empty column") << "C" << "1" << "contacomissao" << true << false;
    QTest::newRow("D needs no cash account") << "D" << "" << "" << false << false;
    QTest::newRow("D empty column") << "D" << "" << "bancorecebimentocartao" << true << false;
    QTest::newRow("E without cash account") << "E" << "" << "" << true << true;
}

void TestAcoes::parameterChecks()
{
    QFETCH(QString, checagem);
    QFETCH(QString, caixa);
    QFETCH(QString, vazia);
    QFETCH(bool, falha);
    QFETCH(bool, erro);
    Row parametros;
    // Every parameter column gets "7", or "0" in the zero row. "A zero passes" therefore shows
    // that a zero code counts as filled.
    for (const char *c : {"contavendamerc", "moedadinheiro", "contaverbafornec", "moedaverba", "contavale",
                          "contacomissao", "contaadmcartao", "bancorecebimentocartao", "bancorecebeverbafornec"})
        parametros.set(QString::fromLatin1(c), vazia == QStringLiteral("zero") ? QStringLiteral("0") : QStringLiteral("7"));
    // vazia doubles as the name of the column to null, except when it is empty or "zero", which
    // leave every column filled.
    if (!vazia.isEmpty() && vazia != QStringLiteral("zero"))
        parametros.set(vazia, QVariant());
    const auto resultado = verificaParametros(checagem, parametros, caixa);
    QCOMPARE(resultado.has_value(), falha);
    if (resultado) {
        QCOMPARE(resultado->erro, erro);
        // Every message starts with the same polite opening and lists its items after a blank
        // line, each one prefixed with a dash.
        QVERIFY(resultado->mensagem.startsWith(QStringLiteral("Por favor")));
        QVERIFY(resultado->mensagem.contains(QStringLiteral("\n\n- ")));
    }
}

TALISCAR_TEST(TestAcoes)
#include "tst_acoes.moc"
