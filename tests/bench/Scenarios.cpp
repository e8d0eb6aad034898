#include "AlteraCliente.h"
#include "AnaliseVendedores.h"
#include "BaixaContasPagar.h"
#include "Bench.h"
#include "Caixa.h"
#include "ClienteOS.h"
#include "Clientes.h"
#include "ClientesRelatorios.h"
#include "ComissaoAnalise.h"
#include "ComissaoManutencao.h"
#include "ComissaoPagamento.h"
#include "ConclusaoPlano.h"
#include "ConsultaProdutos.h"
#include "ContasPagar.h"
#include "CreditoAdministrador.h"
#include "Estoque.h"
#include "ListasCaixa.h"
#include "Login.h"
#include "MarcasAparelhos.h"
#include "MesaOS.h"
#include "Metas.h"
#include "ModeloLista.h"
#include "Perfis.h"
#include "PesquisaTitulos.h"
#include "PosicaoCaixa.h"
#include "Produtos.h"
#include "Rankings.h"
#include "RelacaoVendas.h"
#include "RecibosTitulos.h"
#include "RelatorioOS.h"
#include "Sangria.h"
#include "Startup.h"
#include "TrocaNumerarios.h"
#include "Usuarios.h"
#include "VeiculoOS.h"

#include <QStandardItemModel>
#include <stdexcept>

namespace {

// A code path of the program, timed against the mariadb client running the statements it ran.
Scenario codePath(const QString &name, std::function<void(Database &)> path)
{
    return {name, [path = std::move(path)](Bench &bench) { return bench.compareWithClient(path); }};
}

// A list window's fill: the rows its logic returns into the kind of model the window shows,
// one text item per shown column.
Scenario listWindow(const QString &name, std::function<QList<Row>(Database &)> list, const QStringList &columns)
{
    return codePath(name, [list = std::move(list), columns](Database &db) {
        QStandardItemModel model(0, columns.size());
        for (const Row &row : list(db)) {
            QList<QStandardItem *> items;
            for (const QString &column : columns)
                items.append(new QStandardItem(row.text(column)));
            model.appendRow(items);
        }
    });
}

// A register's list: the rows its filter reads, handed to the grid's model, and the first
// screenful of lines turned into the texts the grid paints.
Scenario registerList(const QString &name, std::function<Tabela(Database &)> list)
{
    return codePath(name, [list = std::move(list)](Database &db) {
        Tabela tabela = list(db);
        QList<ColunaLista> colunas;
        for (const QString &c : std::as_const(tabela.colunas))
            colunas.append({c, c});
        ModeloLista model(colunas, nullptr);
        model.setTabela(std::move(tabela));
        for (int r = 0; r < qMin(40, model.rowCount()); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                model.data(model.index(r, c), Qt::DisplayRole);
    });
}

// The cashier's order list of branch 1 in one of its modes, as its tab shows it.
Scenario pedidosCaixa(const QString &name, ModoPedidosCaixa modo, const QString &texto,
                      TipoPedidosCaixa tipo = TipoPedidosCaixa::Livres)
{
    return registerList(name, [modo, texto, tipo](Database &db) {
        return AtualizaListaPedidos(db, {modo, texto, false, true, tipo, 1}).value().pedidos;
    });
}

// The cashier's pending list of branch 1 in one of its modes.
Scenario pendentesCaixa(const QString &name, ModoPendentesCaixa modo, const QString &texto, bool agrupado = false)
{
    return registerList(name, [modo, texto, agrupado](Database &db) {
        FiltrosPendentesCaixa f;
        f.modo = modo;
        f.texto = texto;
        f.agrupado = agrupado;
        f.filial = 1;
        return AtualizaListaPendentes(db, f);
    });
}

// The payables register's list with one filter, over the period it opens with (the generated
// shop's today less a year, plus half a year) or without a period.
Scenario contasPagar(const QString &name, FiltroContasPagar filtro, const QString &texto,
                     SituacaoContasPagar situacao = SituacaoContasPagar::Abertas, bool semData = true)
{
    return registerList(name, [=](Database &db) {
        FiltrosContasPagar f;
        f.filtro = filtro;
        f.texto = texto;
        f.situacao = situacao;
        f.semData = semData;
        f.de = QDate(2026, 11, 30).addDays(-365);
        f.ate = QDate(2026, 11, 30).addDays(180);
        return listaContasPagar(db, f);
    });
}

void login(Database &db)
{
    Sessao sessao;
    if (entrar(db, sessao, QStringLiteral("VEND001"), QStringLiteral("bench")) != ResultadoLogin::Ok)
        throw std::runtime_error("VEND001 cannot log in with the password \"bench\"");
}

// The goals panel of salesperson 1, down to the texts of its labels.
std::function<void(Database &)> metas(bool porFaturamento)
{
    return [porFaturamento](Database &db) { textosDasMetas(calculaMetas(db, QStringLiteral("1"), porFaturamento)); };
}

// The receivables desk's list with one search kind and its switches.
Scenario titulosDesk(const QString &name, TipoPesquisa tipo, const QString &texto, bool agrupar = false,
                     bool quitados = false)
{
    return registerList(name, [=](Database &db) {
        FiltroTitulos f;
        f.tipo = tipo;
        f.texto = texto;
        f.agrupar = agrupar;
        f.mostrarQuitados = quitados;
        const Consulta c = pesquisaTitulos(f);
        return leTabela(db, c.sql, c.valores);
    });
}

} // namespace

const QList<Scenario> &scenarios()
{
    static const QList<Scenario> list = {
        {QStringLiteral("startup"), compareStartup},
        codePath(QStringLiteral("login"), login),
        codePath(QStringLiteral("metas"), metas(false)),
        codePath(QStringLiteral("metas_faturamento"), metas(true)),
        listWindow(QStringLiteral("usuarios"), listaUsuarios, {"codusur", "login", "perfil", "status", "depto"}),
        listWindow(QStringLiteral("perfis"), listaPerfis, {"codperfil", "perfil"}),
        // The customer register opens on every customer; then a name is typed, and a CPF.
        registerList(QStringLiteral("clientes"),
                     [](Database &db) { return listaClientes(db, FiltroCliente::NomeApelido, QString()); }),
        registerList(
            QStringLiteral("clientes_nome"),
            [](Database &db) { return listaClientes(db, FiltroCliente::NomeApelido, QStringLiteral("SILVA")); }),
        registerList(QStringLiteral("clientes_cpf"),
                     [](Database &db) { return listaClientes(db, FiltroCliente::CPF, QStringLiteral("123.4")); }),
        registerList(
            QStringLiteral("produtos"),
            [](Database &db) { return listaProdutos(db, FiltroProduto::Descricao, TipoProduto::Todos, QString()); }),
        registerList(QStringLiteral("produtos_servicos"),
                     [](Database &db) {
                         return listaProdutos(db, FiltroProduto::Descricao, TipoProduto::Servicos,
                                              QStringLiteral("TROCA"));
                     }),
        registerList(QStringLiteral("produtos_codigo"),
                     [](Database &db) {
                         return listaProdutos(db, FiltroProduto::CodigoInterno, TipoProduto::Todos,
                                              QStringLiteral("4711"));
                     }),
        // The stock per branch of every active product, and the rebuild of one product's branches.
        codePath(QStringLiteral("estoque"), [](Database &db) { carregaListaEstoque(db); }),
        codePath(QStringLiteral("recalcula_estoque"), [](Database &db) { recalculaEstoqueFiliais(db, 4711); }),
        // The F7 search as it opens (every product) and in each of its ways.
        registerList(QStringLiteral("busca_abre"),
                     [](Database &db) { return buscaProdutos(db, ModoBusca::Descricao, QString(), false); }),
        registerList(
            QStringLiteral("busca_descricao"),
            [](Database &db) { return buscaProdutos(db, ModoBusca::Descricao, QStringLiteral("FILTRO"), false); }),
        registerList(
            QStringLiteral("busca_codigo"),
            [](Database &db) { return buscaProdutos(db, ModoBusca::CodInterno, QStringLiteral("471"), false); }),
        registerList(
            QStringLiteral("busca_fabricante"),
            [](Database &db) { return buscaProdutos(db, ModoBusca::CodFabricante, QStringLiteral("A00"), false); }),
        registerList(
            QStringLiteral("busca_barras"),
            [](Database &db) { return buscaProdutos(db, ModoBusca::CodBarras, QStringLiteral("7891"), false); }),
        registerList(
            QStringLiteral("busca_referencia"),
            [](Database &db) { return buscaProdutos(db, ModoBusca::Referencia, QStringLiteral("12"), false); }),
        registerList(QStringLiteral("busca_aplicacao"),
                     [](Database &db) { return buscaProdutos(db, ModoBusca::Aplicacao, QStringLiteral("GOL"), true); }),
        // The service-order desk as it opens and searching a plate; the editor's customer
        // search, plate suggestions and the vehicle history as it opens.
        registerList(QStringLiteral("mesa_os"), [](Database &db) { return MontaListaOS(db, FiltrosMesaOS()); }),
        registerList(QStringLiteral("mesa_os_placa"),
                     [](Database &db) {
                         FiltrosMesaOS f;
                         f.soNaoFaturadas = false;
                         f.campo = FiltrosMesaOS::Campo::Placa;
                         f.texto = QStringLiteral("AB");
                         return MontaListaOS(db, f);
                     }),
        registerList(QStringLiteral("clientes_os"),
                     [](Database &db) {
                         return procuraClientesOS(db, CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Todos,
                                                  QStringLiteral("MARIA"));
                     }),
        codePath(QStringLiteral("sugestoes_placa"),
                 [](Database &db) { sugestoesVeiculo(db, CampoVeiculo::Placa, QStringLiteral("AB")); }),
        registerList(QStringLiteral("historico_veiculos"),
                     [](Database &db) { return historicoVeiculos(db, QString()); }),
        registerList(QStringLiteral("comissao_vendedores"),
                     [](Database &db) { return comissaoPorVendedor(db, QDate(2026, 11, 1), QDate(2026, 11, 30)); }),
        registerList(QStringLiteral("comissao_manutencao"),
                     [](Database &db) {
                         return itensManutencaoComissao(db, QDate(2026, 11, 1), QDate(2026, 11, 30),
                                                        SituacaoComissao::Todos, CampoBuscaComissao::Placa, QString());
                     }),
        registerList(QStringLiteral("comissao_a_pagar"), [](Database &db) { return comissaoAPagar(db); }),
        // The cashier as it opens, its order list in each mode, its pending list in each mode with
        // the pending totals, and the position of the open till.
        codePath(QStringLiteral("caixa_abertura"), [](Database &db) { abreCaixa(db, 1, 52, QString()); }),
        pedidosCaixa(QStringLiteral("caixa_pedidos"), ModoPedidosCaixa::Nome, QString()),
        pedidosCaixa(QStringLiteral("caixa_pedidos_nome"), ModoPedidosCaixa::Nome, QStringLiteral("SILVA")),
        pedidosCaixa(QStringLiteral("caixa_pedidos_num"), ModoPedidosCaixa::Pedido, QStringLiteral("12")),
        pedidosCaixa(QStringLiteral("caixa_pedidos_carga"), ModoPedidosCaixa::Carregamento, QStringLiteral("3"),
                     TipoPedidosCaixa::Todos),
        pedidosCaixa(QStringLiteral("caixa_pedidos_bloq"), ModoPedidosCaixa::Bloqueados, QString()),
        pendentesCaixa(QStringLiteral("caixa_pendentes"), ModoPendentesCaixa::Nome, QString()),
        pendentesCaixa(QStringLiteral("caixa_pend_nome"), ModoPendentesCaixa::Nome, QStringLiteral("SILVA")),
        pendentesCaixa(QStringLiteral("caixa_pend_agrup"), ModoPendentesCaixa::Nome, QStringLiteral("M"), true),
        pendentesCaixa(QStringLiteral("caixa_pend_num"), ModoPendentesCaixa::Pedido, QStringLiteral("999000")),
        pendentesCaixa(QStringLiteral("caixa_pend_carga"), ModoPendentesCaixa::Carregamento, QStringLiteral("3")),
        codePath(QStringLiteral("caixa_total_pend"), [](Database &db) {
            FiltrosPendentesCaixa f;
            f.filial = 1;
            totalPendentes(db, f);
        }),
        // The payables register as it opens, by each filter, all of them with and without the
        // period, and the pay-off's open list.
        contasPagar(QStringLiteral("pagar"), FiltroContasPagar::Fornecedor, QString()),
        contasPagar(QStringLiteral("pagar_fornecedor"), FiltroContasPagar::Fornecedor, QStringLiteral("SILVA")),
        contasPagar(QStringLiteral("pagar_fantasia"), FiltroContasPagar::Fantasia, QStringLiteral("AUTO")),
        contasPagar(QStringLiteral("pagar_valor"), FiltroContasPagar::Valor, QStringLiteral("1500,00")),
        contasPagar(QStringLiteral("pagar_lancamento"), FiltroContasPagar::Lancamento, QStringLiteral("12345")),
        contasPagar(QStringLiteral("pagar_conta"), FiltroContasPagar::CodConta, QStringLiteral("12")),
        contasPagar(QStringLiteral("pagar_todas"), FiltroContasPagar::Fornecedor, QString(), SituacaoContasPagar::Todas),
        contasPagar(QStringLiteral("pagar_todas_periodo"), FiltroContasPagar::Fornecedor, QString(),
                    SituacaoContasPagar::Todas, false),
        registerList(QStringLiteral("pagar_baixa"), [](Database &db) { return debitosEmAberto(db); }),
        codePath(QStringLiteral("caixa_posicao"),
                 [](Database &db) {
                     FiltrosPosicao f;
                     f.filial = 1;
                     f.valeFechamento = true;
                     btnAtualizarClick(db, f);
                 }),
        // The reports as their windows open (the shop's today is 30/11/2026: the last 90 days, 30
        // days, the month so far, the next 30 days), each window's statements together.
        codePath(QStringLiteral("relacao_vendas"),
                 [](Database &db) {
                     const ConsultaVendas c{QDate(2026, 9, 1), QDate(2026, 11, 30)};
                     vendasPorCliente(db, c);
                     vendasPorFuncionario(db, c);
                     vendasPorProduto(db, c);
                     totalVendas(db, c);
                 }),
        registerList(QStringLiteral("relatorio_os"),
                     [](Database &db) { return ordensDeServico(db, QDate(2026, 10, 31), QDate(2026, 11, 30)); }),
        registerList(
            QStringLiteral("cliente_placa"),
            [](Database &db) {
                return ordensPorClienteOuPlaca(db, {QDate(2026, 11, 1), QDate(2026, 11, 30), false, QString(), 0});
            }),
        registerList(QStringLiteral("abc_produtos"),
                     [](Database &db) { return rankingProdutos(db, QDate(2026, 9, 1), QDate(2026, 11, 30), false); }),
        registerList(QStringLiteral("abc_clientes"),
                     [](Database &db) { return rankingClientes(db, QDate(2026, 9, 1), QDate(2026, 11, 30), false); }),
        codePath(QStringLiteral("vendas_por_forma"),
                 [](Database &db) {
                     vendedoresDoPeriodo(db, QDate(2026, 10, 31), QDate(2026, 11, 30));
                     formasDoVendedor(db, QDate(2026, 10, 31), QDate(2026, 11, 30), 1);
                 }),
        registerList(QStringLiteral("mecanicos"),
                     [](Database &db) { return mecanicosDoPeriodo(db, QDate(2026, 10, 31), QDate(2026, 11, 30)); }),
        registerList(QStringLiteral("detalhe_mecanico"),
                     [](Database &db) { return detalheDoMecanico(db, QDate(2026, 10, 31), QDate(2026, 11, 30), 1); }),
        registerList(QStringLiteral("sem_movimentacao"), [](Database &db) { return clientesSemMovimentacao(db); }),
        registerList(QStringLiteral("aniversariantes"),
                     [](Database &db) {
                         return aniversariantes(db, FiltroAniversario::Periodo, QDate(2026, 11, 30),
                                                QDate(2026, 12, 30));
                     }),
        registerList(QStringLiteral("caixa_altera_cliente"),
                     [](Database &db) { return clientesAlteraCliente(db, QStringLiteral("SILVA")); }),
        registerList(QStringLiteral("caixa_sangrias"), [](Database &db) { return listaMovimentos(db, tipoSangria()); }),
        registerList(QStringLiteral("caixa_abastecimentos"),
                     [](Database &db) { return listaMovimentos(db, tipoAbastecimento()); }),
        registerList(QStringLiteral("caixa_cheques_livres"),
                     [](Database &db) { return chequesLivres(db, false, QStringLiteral("SILVA")); }),
        registerList(QStringLiteral("caixa_cheques_numero"),
                     [](Database &db) { return chequesLivres(db, true, QStringLiteral("12")); }),
        registerList(QStringLiteral("credito_clientes"),
                     [](Database &db) { return procuraClientesCredito(db, FiltroCredito::Cliente, QStringLiteral("SILVA")); }),
        registerList(QStringLiteral("credito_clientes_cpf"),
                     [](Database &db) { return procuraClientesCredito(db, FiltroCredito::CPF, QStringLiteral("123")); }),
        // An installment plan's completion (its pending total and two lines written first), with the
        // bordereau rows of the whole ledger back to pending; rolled back, so each run is the same.
        codePath(QStringLiteral("plano_conclusao"),
                 [](Database &db) {
                     Transaction t(db);
                     const Row p = *db.row(QStringLiteral("SELECT numped, codcli FROM pedido WHERE dtcancel IS NULL"
                                                          " ORDER BY numped LIMIT 1"));
                     const qint64 numped = p.integer(QStringLiteral("numped"));
                     const qint64 codrec = db.insert(
                         QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento,"
                                        " acertado, codfilial) VALUES (?, ?, '0', 100, CURRENT_DATE, 'N', 1)"),
                         {numped, p.value(QStringLiteral("codcli"))});
                     LinhaPlano dinheiro;
                     dinheiro.codmoeda = 1;
                     dinheiro.valor = Money::fromCents(6000);
                     dinheiro.dtvencimento = QDate(2026, 11, 30);
                     LinhaPlano promissoria = dinheiro;
                     promissoria.valor = Money::fromCents(4000);
                     promissoria.dtvencimento = QDate(2026, 12, 30);
                     insereLinhasPlano(db, {numped, 1}, {dinheiro, promissoria});
                     ConclusaoPlano c;
                     c.plano = {numped, 1};
                     c.codcli = p.integer(QStringLiteral("codcli"));
                     c.substituidos = {codrec};
                     concluiPlano(db, c, {52, QStringLiteral("CAIXA01"), 1, 1});
                 }),
        titulosDesk(QStringLiteral("titulos_nome"), TipoPesquisa::Nome, QStringLiteral("SILVA")),
        titulosDesk(QStringLiteral("titulos_todos"), TipoPesquisa::Nome, QString()),
        titulosDesk(QStringLiteral("titulos_cpf"), TipoPesquisa::CPF, QStringLiteral("123.")),
        titulosDesk(QStringLiteral("titulos_cnpj"), TipoPesquisa::CNPJ, QStringLiteral("12.")),
        titulosDesk(QStringLiteral("titulos_pedido"), TipoPesquisa::Pedido, QStringLiteral("1234")),
        titulosDesk(QStringLiteral("titulos_historico"), TipoPesquisa::Historico, QStringLiteral("PARC")),
        titulosDesk(QStringLiteral("titulos_nosso_numero"), TipoPesquisa::NossoNumero, QStringLiteral("12")),
        titulosDesk(QStringLiteral("titulos_cod_cliente"), TipoPesquisa::CodCliente, QStringLiteral("10")),
        titulosDesk(QStringLiteral("titulos_agrupados"), TipoPesquisa::Nome, QString(), true),
        titulosDesk(QStringLiteral("titulos_quitados"), TipoPesquisa::Nome, QStringLiteral("SILVA"), false, true),
        registerList(QStringLiteral("titulos_selecao_pedidos"),
                     [](Database &db) {
                         const Consulta c = selecaoPedidos({12, 15, 1234}, false, false);
                         return leTabela(db, c.sql, c.valores);
                     }),
        codePath(QStringLiteral("titulos_abertura"), corrigeTitulosAbertura),
        codePath(QStringLiteral("titulos_listagem_simples"),
                 [](Database &db) {
                     const Consulta c = pesquisaTitulos(FiltroTitulos());
                     listagemSimples(leTabela(db, c.sql, c.valores), QStringLiteral("BENCH"), QDateTime::currentDateTime());
                 }),
        codePath(QStringLiteral("titulos_listagem_resumida"),
                 [](Database &db) { listagemResumida(db, QStringLiteral("BENCH"), QDateTime::currentDateTime()); }),
        listWindow(
            QStringLiteral("troca_titulos"),
            [](Database &db) {
                // Sixty open titles picked at the desk, as the exchange lists and sums them.
                QList<qint64> chaves;
                for (const Row &r : db.rows(QStringLiteral("SELECT codrec FROM contasreceber WHERE dtquitacao IS NULL"
                                                           " AND dtfaturamento IS NOT NULL ORDER BY codcli, codrec LIMIT 60")))
                    chaves << r.integer(QStringLiteral("codrec"));
                return leTitulosTroca(db, chaves).titulos;
            },
            {QStringLiteral("codrec"), QStringLiteral("cliente"), QStringLiteral("vlliq"), QStringLiteral("dtvencimento")}),
    };
    return list;
}
