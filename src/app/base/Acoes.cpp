/*
 * Holds the list of menu actions and the rules that enable them. Each Acao pairs a name with a
 * caption and a column in the logged-in user's row, where "S" grants the right and an empty column
 * means no check. It also names the window class to open and a letter that selects a parameter
 * check. acaoHabilitada reads a right, novoEstadoDaAcao decides a QAction's enabled state, and
 * exigeDireito aborts a caller that lacks the right. verificaParametros looks up the letter in a
 * fixed table and returns that table's message when the user's cash code or any listed parameter
 * is empty.
 */
#include "Acoes.h"

#include "Prompts.h"

namespace {

// Converts the UTF-8 literals to QString. An empty checagem means the action runs without any
// parameter check.
Acao a(const char *nome, const char *caption, const char *coluna, const char *janela, const char *checagem = "")
{
    return Acao{QString::fromUtf8(nome), QString::fromUtf8(caption), QString::fromUtf8(coluna),
                QString::fromUtf8(janela), QString::fromUtf8(checagem)};
}

} // namespace

// The category comes from the name prefix only. OpTrasnfMercadoria is excluded even though it
// starts with "Op", and a name with no known prefix also gets an empty category.
QString Acao::categoria() const
{
    if (nome == QStringLiteral("OpTrasnfMercadoria"))
        return QString();
    if (nome.startsWith(QStringLiteral("Cad")))
        return QStringLiteral("Cadastros");
    if (nome.startsWith(QStringLiteral("Op")))
        return QStringLiteral("Operações");
    if (nome.startsWith(QStringLiteral("Rel")))
        return QStringLiteral("Relatorios");
    if (nome.startsWith(QStringLiteral("An")))
        return QStringLiteral("Analises");
    return QString();
}

const QList<Acao> &acoes()
{
    // Built once, on the first call. The list order sets the order in which QActions are created
    // and refreshed. Several entries use a column different from their name, such as CadCliente
    // reading CadClient. AnRelServico and AnRelVendasFormPgto share AnComissao's right.
    static const QList<Acao> lista = {
        a("CadFuncionario", "Cadastro de Funcionários", "CadFuncionario", "TfrmCadastroDeFuncionarios"),
        a("CadEmpresa", "Cadastro da Empresa", "CadEmpresa", "TfrmCadastroEmpresa"),
        a("CadProduto", "Cadastro de Produtos", "CadProduto", "TfrmCadastroProdutos"),
        a("CadDepartamento", "Cadastro de Departamento", "CadDepartamento", "TfrmCadastroDepartamento"),
        a("CadForncedor", "Fornecedores", "CadForncedor", "TfrmCadastroFornecedores"),
        a("CadCliente", "Cadastro de Clientes", "CadClient", "TfrmCadastroClientes"),
        a("CadGrupoConta", "Cadastro de Grupo de Contas", "CadGrupoConta", "TfrmCadastoGrupoContas"),
        a("CadContaGerencial", "Cadastro de Contas Gerenciais", "CadContaGerencial", "TfrmCadastroContaGerencial"),
        a("OpIncVale", "Inclusão de Vales", "OpIncVale", "TfrmInclusaoVale", "B"),
        a("OpBaixaVale", "Baixa de Vales", "OpBaixaVale", "TfrmBaixaVales", "B"),
        a("CadMoedas", "Cadastro de Moedas", "CadMoedas", "TfrmCadastroMoeda"),
        a("RelAniversario", "Relação de Aniversariantes", "RelAniversario", "TfrmRelacaoAniversariantes"),
        a("RelClientesSemMovimentacao", "Relatório de Clientes Sem Movimentação", "RelClientesSemMovimentacao",
          "TfrmRelatorioClientesSemMovimentacao"),
        a("OpVendas", "Vendas", "OpVendas", "TfrmVendas"),
        a("OpCalculoCustos", "Cálculo de Custos", "OpCalculoCustos", "TfrmCalculoDeCustos"),
        a("OpCaixa", "Caixa", "OpCaixa", "TfrmFaturamento", "A"),
        a("OpConsultComissao", "Consulta de Comissão", "OpConsultComissao", "TfrmFormularioComissao", "C"),
        a("OpControleCartoes", "Controle de Cartões de Créditos", "OpControleCartoes", "TfrmControleCartoes", "D"),
        a("CadUsuario", "Cadastro de Usuários", "CadUsuario", "TfrmCadastroUsuario"),
        a("OpIncContasPagar", "Inclusão de Contas a Pagar", "OpIncContasPagar", "TfrmCadastroContasAPagar"),
        a("OpRecebimentos", "Recebimentos de Títulos em Aberto", "OpRecebimentos", "TfrmRecebimentoCaixa"),
        a("RelContasPagas", "Relação de Contas Pagas", "RelContasPagas", "TfrmRelacaoContasPagas"),
        a("RelContasPagar", "Relação de Contas a Pagar", "RelContasPagar", "TfrmRelacaoContasAPagar"),
        a("RelRecCaixa", "Relação de Recebimentos do Caixa", "RelRecCaixa", "TfrmRelacaoRecebimentoCaixa"),
        a("RelTitLiq", "Relação de Títulos Liquidados", "RelTitLiq", "TfrmTitulosLiquidadosPeriodo"),
        a("AnResultado", "Resultado da Empresa", "AnResultado", "TfrmResultadoEmpresa"),
        a("AnHisCliente", "Histórico de Clientes", "AnHisCliente", "TfrmHistoricoClientes"),
        a("RelPrecos", "Tabela de Preços", "RelPrecos", "TfrmRelacaoPrecos"),
        a("AnABCCli", "ABC de Clientes", "AnABCCli", "TfrmABCClientes"),
        a("AnABCProd", "ABC de Serviços e Produtos", "AnABCProd", "TfrmABCProdutos"),
        a("AnComissao", "Relação de Comissão", "AnComissao", "TfrmAnaliseItensPorVendedor"),
        a("AnVendas", "Relação de Vendas", "AnVendas", "TfrmRelacaoVendas"),
        a("AnInadim", "Relação de Inadimplencia", "AnInadim", "TfrmRelacaoInadimplencia"),
        a("AnHistCli", "Histórico de Clientes", "AnHistCli", "TfrmRelHistoricoClientes"),
        a("OpCancPed", "Cancelamento de Pedidos", "OpCancPed", "TfrmCancelPedidos"),
        a("CadPerfil", "Cadastro de Perfis", "CadPerfil", "TfrmCadPerfil"),
        a("AnEstoque", "Relação de Estoque", "AnEstoque", "TfrmRelEstoque"),
        a("OpPedidos", "Relação de Pedidos", "OpPedidos", "TfrmConsultaPedidos"),
        a("OpPedFunc", "Pedidos  Funcionários", "", "TfrmVendaFunc"),
        a("CadBanco", "Cadastro de Bancos", "CadBanco", "TfrmCadastroBanco"),
        a("CadAgenda", "Cadastro de Agenda", "CadAgenda", "TfrmAgendamento"),
        a("AnVendTpPag", "Relatório de Vendas por Tipo de Pagamento", "RelTpVenda", "TfrmRelatorioVendasTipoPagamento"),
        a("CadParametro", "Cadastro de Parâmetros", "CadParametro", "TfrmParametros"),
        a("OpEntMerc", "Entrada de Mercadorias", "", "TfrmEntradaMercadorias"),
        a("AnProjVendas", "Projeção de Vendas", "AnProjVendas", "TfrmProjecaoVendas"),
        a("CadCidade", "Cadastro de Cidades", "CadCidade", "TfrmCadastroCidade"),
        a("OpOSParticular", "Abertura de \"OS\"", "OpOSParticular", "TfrmOsParticular"),
        a("CadMarcas", "Cadastro de Marcas", "CadMarcas", "TfrmCadMarca"),
        a("CadAparelho", "Cadastro de Aparelhos", "CadAparelho", "TfrmCadastroDeAparelhos"),
        a("OpProcOS", "Edição de \"OS\"", "OpProcOS", "TfrmProcuraDeOS"),
        a("OpBuscaOS", "Procura de \"OS\"", "", "TfrmBuscaOS"),
        a("OpRecAvulso", "Emissão de Recibo Avulso", "OpRecAvulso", "TfrmReciboAvulso"),
        a("RelFluxoCaixa", "Fluxo de Caixa", "RelFuxoCaixa", "TfrmFluxoDeCaixa"),
        a("OpPecasPendentes", "Controle de Peças Pendentes e Não Pendentes", "opcontrolpecas",
          "TfrmControlePecasPendentes"),
        a("OpExtratoProduto", "Extrato de Produtos", "OpExtrProduto", "TfrmExtratoPecas"),
        a("CadCFOP", "Cadastro de CFOP", "CadCFOP", "TfrmCFOP"),
        a("AnEstatiticas", "Estatíticas das \"OS\"", "anEstatiticas", "TfrmEstatisticasOS"),
        a("OpBaixaVerba", "Baixa de Verbas", "OpBaixaVerba", "TfrmBaixaVerba", "E"),
        a("RelTituloEmAberto", "Relação de Títulos em Aberto", "RelTituloEmAberto", "TfrmRelTitulosAbertos"),
        a("OpLancAvulsoContasRec", "Lançamento Avulso de Contas a Receber", "OpLancamentoAvulsoContasReceber",
          "TfrmLancamentoAvulsoContasReceber"),
        a("RelExtAaparelho", "Extrato de Aparelhos", "", "TfrmExtratoAparelhos"),
        a("RelPendencias", "Relatório de Pendências", "", "TfrmRelPendencias"),
        a("AnHistoricoVeiculo", "Histórico de Veículos", "", "TfrmHistoricoVeiculos"),
        a("OpAlteraCliente", "148 - Alterar Cliente", "OpAlteraCliente", "TfrmAlteraCliente"),
        a("OpTrasnfMercadoria", " Transferencia de Mercadoria", "OpTrasnfMercadoria", "TfrmTransferenciaEstoque"),
        a("AnRelServico", "Relação de Serviços", "AnComissao", "TfrmRelServico"),
        a("AnRelVendasFormPgto", "Vendas por Forma de Pagamento", "AnComissao", "TfrmAnVendasPorForma"),
    };
    // A reference to the function-local static, so the Acao pointers returned by acao stay valid
    // for the whole run.
    return lista;
}

// Linear search that returns the first match, or null for an unknown name.
const Acao *acao(const QString &nome)
{
    for (const Acao &item : acoes())
        if (item.nome == nome)
            return &item;
    return nullptr;
}

bool direitoConcedido(const QString &valor)
{
    // Only an exact uppercase "S" grants the right; "s", "N" and empty all deny.
    return valor == QLatin1String("S");
}

// Returns true when the action has no column. Returns nullopt when there is no login row or the
// row lacks the column. Otherwise it returns whether the field reads "S", and each caller picks
// its own default for nullopt.
std::optional<bool> acaoHabilitada(const std::optional<Row> &queryLogin, const QString &coluna)
{
    if (coluna.isEmpty())
        return true;
    if (!queryLogin || !queryLogin->has(coluna))
        return std::nullopt;
    return direitoConcedido(queryLogin->text(coluna));
}

bool novoEstadoDaAcao(const Acao &acao, const std::optional<Row> &queryLogin, bool atual)
{
    // A readable right always decides. For example, a user whose OpVendas field is "N" gets false
    // here.
    if (const auto estado = acaoHabilitada(queryLogin, acao.coluna))
        return *estado;
    // These two are switched off, not kept, when the user's row cannot be read.
    if (acao.nome == QStringLiteral("AnRelServico") || acao.nome == QStringLiteral("AnRelVendasFormPgto"))
        return false;
    return atual;
}

void exigeDireito(const std::optional<Row> &queryLogin, const QString &nomeAcao)
{
    // An unknown action name, a missing login row and a missing column all deny, unlike
    // executaAcao's check.
    const Acao *item = acao(nomeAcao);
    if (item && acaoHabilitada(queryLogin, item->coluna).value_or(false))
        return;
    prompts().warning(QStringLiteral("Usuário sem acesso"));
    // Throws after the warning, so the caller's remaining work is abandoned instead of just
    // skipped.
    throw Abort{};
}

namespace {

struct Checagem {
    // Parameter columns that must all be non-empty.
    QStringList colunas;
    // When set, the user must also have a cash code.
    bool exigeCaixa;
    // Chooses an error dialog over an information dialog.
    bool erro;
    // Message lines; an empty entry gives a blank line once they are joined.
    QStringList linhas;
};

const QHash<QString, Checagem> &checagens()
{
    // Keyed by the letter in Acao::checagem, and built once on the first call.
    static const QHash<QString, Checagem> tabela = {
        {QStringLiteral("A"),
         {{QStringLiteral("contavendamerc"), QStringLiteral("moedadinheiro"), QStringLiteral("contaverbafornec"),
           QStringLiteral("moedaverba")},
          true,
          true,
          {QStringLiteral("Por favor, verifique os seguintes parâmetros:"), QString(),
           QStringLiteral("- Código da Conta Gerencial da Venda de Mercadorias no Cadastro de Parâmetros do Sistema"),
           QStringLiteral("- Cadastro de Usuário, verifique se este usuário tem algum código de caixa cadastrado"),
           QStringLiteral("- Código da Moeda Dinheiro no Cadastro de Parâmetros"),
           QStringLiteral("- Código da Conta Gerencial da Verba de Fornecedores no Cadastro de Parâmetros"),
           QStringLiteral("- Código Moeda da Verba de Fornecedores no Cadastro de Parâmetros")}}},
        {QStringLiteral("B"),
         {{QStringLiteral("contavale"), QStringLiteral("moedadinheiro")},
          true,
          false,
          {QStringLiteral("Por favor, verifique os seguintes paramentros no sistemas"), QString(),
           QStringLiteral("- No Cadastro de Usuário, veja se existe o cógigo do caixa cadastrado"),
           QStringLiteral("- No Cadastro de Parâmetros, veja se o campo de Conta de Vale está preenchido"),
           QStringLiteral("- No Cadastro de Parâmetros, veja se o campo de Moeda Dinheiro está preenchido")}}},
        {QStringLiteral("C"),
         {{QStringLiteral("moedadinheiro"), QStringLiteral("contacomissao")},
          true,
          false,
          {QStringLiteral("Por favor, verifique os seguintes parâmetros:"), QString(),
           QStringLiteral("- Código da Conta de Comissão no Cadastro de Parâmetros"),
           QStringLiteral("- Código do Código da Moeda Dinheiro no Cadastro de Parâmetros"),
           QStringLiteral("- Código do seu Caixa no Cadastro de Usuário")}}},
        {QStringLiteral("D"),
         {{QStringLiteral("contaadmcartao"), QStringLiteral("bancorecebimentocartao"), QStringLiteral("moedadinheiro")},
          false,
          false,
          {QStringLiteral("Por favor verifique os seguintes parâmetros:"), QString(),
           QStringLiteral("- Conta da Taxa Administrativa do Cartão de Crédito"),
           QStringLiteral("- Código da Moeda Dinheiro"),
           QStringLiteral("- Código do Banco da Baixa do Cartão de Crédito")}}},
        {QStringLiteral("E"),
         {{QStringLiteral("bancorecebeverbafornec"), QStringLiteral("moedadinheiro"),
           QStringLiteral("contaverbafornec"), QStringLiteral("moedaverba")},
          true,
          true,
          {QStringLiteral("Por favor, verifique os seguintes parâmetros:"), QString(),
           QStringLiteral("- Código do Banco de Recebimento de Verba no Cadastro de Parâmetros do Sistema"),
           QStringLiteral("- Cadastro de Usuário, verifique se este usuário tem algum código de caixa cadastrado"),
           QStringLiteral("- Código da Moeda Dinheiro no Cadastro de Parâmetros"),
           QStringLiteral("- Código da Conta Gerencial da Verba de Fornecedores no Cadastro de Parâmetros"),
           QStringLiteral("- Código Moeda da Verba de Fornecedores no Cadastro de Parâmetros")}}},
    };
    return tabela;
}

} // namespace

QStringList colunasExigidasPeloCaixa()
{
    // The parameter columns of check A, which the Caixa action uses.
    return checagens().value(QStringLiteral("A")).colunas;
}

std::optional<FalhaParametros> verificaParametros(const QString &checagem, const Row &parametros,
                                                  const QString &codCaixaUsuario)
{
    // An empty or unknown letter finds no entry and passes.
    const auto it = checagens().constFind(checagem);
    if (it == checagens().cend())
        return std::nullopt;
    // For example, check B with contavale filled but moedadinheiro empty fails. Because its erro
    // is false, the message shows as information.
    bool falhou = it->exigeCaixa && codCaixaUsuario.isEmpty();
    for (const QString &coluna : it->colunas)
        falhou = falhou || parametros.text(coluna).isEmpty();
    if (!falhou)
        return std::nullopt;
    // The message is always the whole fixed list, whichever field was missing.
    return FalhaParametros{it->linhas.join(QLatin1Char('\n')), it->erro};
}
