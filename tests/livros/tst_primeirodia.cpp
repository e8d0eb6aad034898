#include "Acoes.h"
#include "ClienteOS.h"
#include "Clientes.h"
#include "ConclusaoPlano.h"
#include "ConferenciaTermica.h"
#include "Custos.h"
#include "DbFixture.h"
#include "Faturamento.h"
#include "FechamentoCaixa.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "Login.h"
#include "OrdemServico.h"
#include "ParcelasPlano.h"
#include "PasswordHash.h"
#include "PosicaoCaixa.h"
#include "Produtos.h"
#include "RelatorioCaixa.h"
#include "Sessao.h"
#include "TecnicosOS.h"
#include "TestMain.h"

#include <QTest>

// A new shop's first day on the database a new installation starts with, as scripts/run makes
// it: ADMIN logs in, registers a customer and a product, prices it at the cost sheet, opens and
// finishes a service order, invoices it, plans it in cash, prints the cash report and closes the
// till, each step through what the windows call, with nothing typed into the database by hand.
class TestPrimeiroDia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fromTheFirstOrderToTheClosedTill();

private:
    std::unique_ptr<DbFixture> fx;
};

void TestPrimeiroDia::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestPrimeiroDia::init()
{
    fx->clear();
    fx->seed(PasswordHash::make(QStringLiteral("abc123")));
    sessao() = Sessao();
}

namespace {

// A refusal of any step ends the day there, and says which step and what was said.
template <typename F>
auto passo(const char *nome, F &&f)
{
    try {
        return f();
    } catch (const Recusa &r) {
        QTest::qFail(qPrintable(QStringLiteral("%1: recusado: %2").arg(QLatin1String(nome), r.mensagem)), __FILE__,
                     __LINE__);
        throw;
    }
}

} // namespace

void TestPrimeiroDia::fromTheFirstOrderToTheClosedTill()
{
    Database &db = fx->db();
    const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();

    // ADMIN logs in and may open the cashier.
    QCOMPARE(entrar(db, sessao(), QStringLiteral("ADMIN"), QStringLiteral("abc123")), ResultadoLogin::Ok);
    const Sessao &s = sessao();
    const qint64 filial = s.CodEmpresaAtual.toLongLong();
    const auto falhaCaixa = verificaParametros(QStringLiteral("A"), s.qryParametros, s.CodCaixaUsuario);
    QVERIFY2(!falhaCaixa, qPrintable(falhaCaixa ? falhaCaixa->mensagem : QString()));

    // The first customer and the first product, with its price.
    QHash<QString, QVariant> cliente = novoCliente(s.qryEmpresa, hoje);
    cliente.insert(QStringLiteral("cliente"), QStringLiteral("MARIA SILVA"));
    cliente.insert(QStringLiteral("captacao"), QStringLiteral("INDICAÇÃO"));
    const qint64 codcli = passo("cadastro do cliente", [&] { return salvaCliente(db, std::nullopt, cliente); });
    QHash<QString, QVariant> produto = novoProduto(hoje);
    produto.insert(QStringLiteral("descricao"), QStringLiteral("FILTRO DE OLEO"));
    const qint64 codprod = passo("cadastro do produto", [&] { return salvaProduto(db, std::nullopt, produto); });
    // Its price is typed in "Cálculo de Custos": the sheet opened on the product, the price typed
    // (an empty lowest price takes it, as the field does when left), worked out and saved.
    passo("preço do produto", [&] {
        exigeDireito(s.QueryLogin, QStringLiteral("OpCalculoCustos"));
        const Row aberto = produtoPorCodigo(db, codprod).value();
        EntradaCusto custo = entradaDoProduto(aberto);
        custo.punit = Money::fromCents(4590);
        if (custo.vlmenorpreco <= Money())
            custo.vlmenorpreco = custo.punit;
        salvaCusto(db, aberto, calculaCusto(custo), aberto.number(QStringLiteral("qtestoque")), s.CodUsuarioLogado,
                   s.UsuarioLogado, hoje);
        return 0;
    });

    // The service order: the customer and the technician chosen by their codes, one filter.
    const qint64 numped = passo("abertura da OS", [&] {
        return abreOS(db, {s.CodUsuarioLogado, s.CodFuncionario, s.CodEmpresaAtual});
    });
    const std::optional<Row> escolhido = clienteOS(db, QString::number(codcli));
    QVERIFY2(escolhido, "the registered customer cannot be chosen in the service order");
    const std::optional<Row> tecnico = tecnicoOS(db, s.CodFuncionario);
    QVERIFY2(tecnico, "ADMIN's employee cannot be chosen as the technician");
    const QString codTecnico = tecnico->text(QStringLiteral("codfunc"));
    const Row os = leOS(db, numped).value();
    passo("item da OS", [&] {
        verificaEntradaItemOS(db, {QString::number(codcli), os.value(QStringLiteral("CodMoeda")),
                                   os.value(QStringLiteral("CodForma")), codTecnico});
        ItemOS i;
        i.numped = numped;
        i.codcli = codcli;
        i.produto = produtoPorCodigo(db, codprod).value();
        i.qt = 1;
        i.punit = Money::fromDoubleCents(i.produto.number(QStringLiteral("punit")));
        i.codEmpresa = filial;
        i.lucro = calculaLucroItem(i.produto, QStringLiteral("I"), i.punit, 1);
        i.comissao = comissaoItemOS(db, i.produto, 1, i.punit, i.punit, Money(), QString(), codTecnico.toLongLong());
        VerificaCredito(db, codcli, numped, os.integer(QStringLiteral("CodMoeda")));
        return gravaItemOS(db, i);
    });
    passo("encerramento da OS", [&] {
        verificaSalvamentoOS(db, {numped, QString::number(codcli), os.value(QStringLiteral("CodMoeda")),
                                  os.value(QStringLiteral("CodForma"))});
        fechaOS(db, {numped, codcli, codTecnico.toLongLong(), {}});
        return 0;
    });

    // The cashier invoices it into a pending total, and the plan takes it in cash.
    const ResultadoFaturamento faturado = passo("faturamento", [&] {
        return btnGeraFaturamento(db, numped, {filial, s.CodUsuarioLogado.toLongLong(), s.UsuarioLogado,
                                               s.CodCaixaUsuario.toLongLong()});
    });
    QVERIFY(faturado.plano.caminho == CaminhoFaturamento::Pendente);
    QVERIFY(faturado.codrecPendente != 0);
    const qint64 dinheiro = s.qryParametros.integer(QStringLiteral("moedadinheiro"));
    const ResultadoConclusao plano = passo("parcelamento", [&] {
        EntradaPlano e;
        e.plano = {numped, 1};
        e.codmoeda = dinheiro;
        e.valor = Money::fromCents(4590);
        e.vencimento = hoje;
        e.codfilial = filial;
        e.codcli = codcli;
        e.pendente = faturado.codrecPendente;
        confereEntrada(db, e);
        GeraParcelas(db, e);
        ConclusaoPlano c;
        c.plano = {numped, 1};
        c.codcli = codcli;
        c.codvendedor = codTecnico.toLongLong();
        c.substituidos = {faturado.codrecPendente};
        return concluiPlano(db, c, quemConcluiDaSessao());
    });
    QCOMPARE(plano.avisos, QStringList());
    QCOMPARE(plano.codrecs.size(), 1);

    // ADMIN prints the cash report, which shows the sale, and closes the till.
    PedidoFechamento p;
    p.filial = filial;
    p.quem = quemPortaDaSessao();
    passo("conferência do fechamento", [&] {
        confereFechamento(db, p);
        confereImpressaoCaixa(s.PermImpCaixa);
        return 0;
    });
    FiltrosPosicao f;
    f.filial = filial;
    SomasCaixa somas;
    const PageReport relatorio =
        relatorioCaixa(db, btnAtualizarClick(db, f), f, moedaDinheiroFilial(db, filial).value_or(0),
                       {s.qryEmpresa.text(QStringLiteral("fantasia")), s.UsuarioLogado, QStringLiteral("TODOS"),
                        QDateTime::currentDateTime()},
                       &somas);
    QCOMPARE(somas.dinheiro, Money::fromCents(4590));
    QStringList linhas;
    for (const PageReport::Text &t : relatorio.texts())
        linhas << t.text;
    QVERIFY2(linhas.filter(QStringLiteral("MARIA SILVA")).size() > 0, qPrintable(linhas.join(QLatin1Char('|'))));
    QVERIFY2(linhas.filter(QStringLiteral("45,90")).size() > 0, qPrintable(linhas.join(QLatin1Char('|'))));
    const FechamentoCaixa fechado = passo("fechamento do caixa", [&] { return encerraCaixa(db, p); });
    QCOMPARE(fechado.recebimentos, plano.codrecs);
    QCOMPARE(fechado.totalRecebimentos, Money::fromCents(4590));
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("numped = ? AND cxencerrado IS NULL"), {numped}), 0);
}

TALISCAR_TEST(TestPrimeiroDia)
#include "tst_primeirodia.moc"
