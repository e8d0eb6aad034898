#include "Agendamento.h"
#include "AlteraCliente.h"
#include "AnaliseVendedores.h"
#include "BaixaContasPagar.h"
#include "BaixaVerba.h"
#include "Bench.h"
#include "Caixa.h"
#include "ClienteOS.h"
#include "Clientes.h"
#include "ClientesRelatorios.h"
#include "ComissaoAnalise.h"
#include "ComissaoItens.h"
#include "ComissaoManutencao.h"
#include "ComissaoPagamento.h"
#include "Conciliacao.h"
#include "ConclusaoPlano.h"
#include "ConferenciaTermica.h"
#include "ConsultaPedidos.h"
#include "ConsultaProdutos.h"
#include "ContasPagar.h"
#include "ControleCartoes.h"
#include "CreditoAdministrador.h"
#include "EstatisticasOS.h"
#include "Estoque.h"
#include "EstoquePrecos.h"
#include "FechamentoCaixa.h"
#include "FluxoCaixa.h"
#include "GraficosVendas.h"
#include "ImpressosCaixa.h"
#include "LancamentoAvulso.h"
#include "ListasCaixa.h"
#include "ListasTitulos.h"
#include "Login.h"
#include "MarcasAparelhos.h"
#include "MesaOS.h"
#include "Metas.h"
#include "ModeloLista.h"
#include "PecasOS.h"
#include "Perfis.h"
#include "PesquisaTitulos.h"
#include "PosicaoCaixa.h"
#include "PreVenda.h"
#include "Produtos.h"
#include "Rankings.h"
#include "RecibosTitulos.h"
#include "RelacaoVendas.h"
#include "RelatorioOS.h"
#include "RelatoriosFinanceiros.h"
#include "Sangria.h"
#include "Startup.h"
#include "StatusPedido.h"
#include "TrocaNumerarios.h"
#include "Usuarios.h"
#include "VeiculoOS.h"
#include "Vendas.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <algorithm>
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

// A list handed to the grid's model, and the first screenful of lines turned into the texts the
// grid paints.
void mostraNaGrade(Tabela tabela)
{
    QList<ColunaLista> colunas;
    for (const QString &c : std::as_const(tabela.colunas))
        colunas.append({c, c});
    ModeloLista model(colunas, nullptr);
    model.setTabela(std::move(tabela));
    for (int r = 0; r < qMin(40, model.rowCount()); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            model.data(model.index(r, c), Qt::DisplayRole);
}

// A register's list: the rows its filter reads, shown as the grid shows them.
Scenario registerList(const QString &name, std::function<Tabela(Database &)> list)
{
    return codePath(name, [list = std::move(list)](Database &db) { mostraNaGrade(list(db)); });
}

// The service-order desk with one filter over every order, invoiced or not.
Scenario mesaOS(const QString &name, FiltrosMesaOS::Campo campo, const QString &texto)
{
    return registerList(name, [campo, texto](Database &db) {
        FiltrosMesaOS f;
        f.soNaoFaturadas = false;
        f.campo = campo;
        f.texto = texto;
        return MontaListaOS(db, f);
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

// What each finance report window reads for a period, as lists.
QList<Tabela> leFluxoCaixa(Database &db, const QDate &de, const QDate &ate)
{
    const FluxoCaixa f = fluxoCaixa(db, de, ate);
    return {f.movimentos, f.porMoeda};
}

QList<Tabela> leResultadoEmpresa(Database &db, const QDate &de, const QDate &ate)
{
    const ResultadoEmpresa r = resultadoEmpresa(db, de, ate);
    return {r.receitas, r.despesas};
}

QList<Tabela> leContasPagas(Database &db, const QDate &de, const QDate &ate)
{
    const ContasPagas c = contasPagas(db, de, ate);
    return {c.sintetico, c.analitico, c.porFavorecido};
}

QList<Tabela> leVendasPorDia(Database &db, const QDate &de, const QDate &ate)
{
    return {vendasPorDia(db, de, ate).dias};
}

// A finance report window's statements over the generated shop's last month or last year, its
// lists shown as the grids show them.
template <class Leitura> Scenario relatorioPeriodo(const QString &name, bool ano, Leitura leitura)
{
    return codePath(name, [ano, leitura = std::move(leitura)](Database &db) {
        const QDate ate(2026, 11, 30);
        const QList<Tabela> listas{leitura(db, ano ? ate.addYears(-1).addDays(1) : ate.addDays(-29), ate)};
        for (const Tabela &t : listas)
            mostraNaGrade(t);
    });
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

// The desk's columns and the conditions each of its searches has, for the best statements below:
// `origem` is the FROM clause, `situacao` open or settled, then the search's own condition.
QString melhorTitulos(const QString &origem, const QString &filtro,
                      const QString &situacao = QStringLiteral("contasreceber.dtquitacao IS NULL"))
{
    return QStringLiteral(
               "SELECT contasreceber.parcela, contasreceber.DTFATURAMENTO, contasreceber.NossoNumero, contasreceber.historico,"
               " contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda, contasreceber.dtvencimento,"
               " cadmoeda.tipo, contasreceber.numped,"
               " IF(CURRENT_DATE > contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento), 0) atraso,"
               " contasreceber.vlliq, contasreceber.codbanco, contasreceber.CodVendedor") +
           origem + QStringLiteral(" WHERE contasreceber.dtfaturamento IS NOT NULL AND ") + situacao +
           QStringLiteral(" AND cadmoeda.tipo NOT IN ('D', 'DB', 'CC', 'VB', 'CD')"
                          " AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                          " AND contasreceber.cxencerrado IS NOT NULL AND contasreceber.vlliq >= 0.005"
                          " AND (contasreceber.parcela REGEXP '^[[:space:]]*[+]?0*([.]0*)?[1-9]' OR contasreceber.avulso = 'S')"
                          " AND ") +
           filtro + QStringLiteral(" ORDER BY contasreceber.dtvencimento DESC");
}

// The titles, then their tender and customer, as the server picks.
const QString titulosPrimeiro = QStringLiteral(
    " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");
// The customers a filter picks, then each one's open or settled titles.
const QString clientesPrimeiro = QStringLiteral(
    " FROM cadcliente STRAIGHT_JOIN contasreceber FORCE INDEX (ix_codcli_dtquitacao)"
    " ON contasreceber.codcli = cadcliente.codcli JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda");
// The tenders the desk lists, then each one's open titles as a range of the tender index.
const QString moedasPrimeiro = QStringLiteral(
    " FROM cadmoeda STRAIGHT_JOIN contasreceber FORCE INDEX (ix_moeda_dtquitacao)"
    " ON contasreceber.moeda = cadmoeda.codmoeda JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");

// One part of the thermal conference's customers (branch 1's open till), for its best statements.
QString conferencia(const QString &colunas, bool cartao, const QString &resto)
{
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM contasreceber JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                          " JOIN cadmoeda m2 ON m2.codmoeda = contasreceber.moedaorig") +
           (cartao ? QStringLiteral(" JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig")
                   : QStringLiteral(" JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda")) +
           QStringLiteral(" WHERE contasreceber.cxencerrado IS NULL"
                          " AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                          " AND contasreceber.avulso <> 'S' AND contasreceber.CodFilial = 1 AND contasreceber.moedaorig") +
           (cartao ? QStringLiteral(" IN") : QStringLiteral(" NOT IN")) +
           QStringLiteral(" (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CC')") + resto;
}
const QString conferenciaPorMoeda = QStringLiteral(
    "contasreceber.codcli, cadmoeda.moeda, COUNT(*) parcela, contasreceber.moeda codmoeda, SUM(contasreceber.vlliq) vlliq");
const QString conferenciaPorCliente = QStringLiteral(
    " GROUP BY contasreceber.codcli, cadmoeda.codmoeda ORDER BY contasreceber.codcli, cadmoeda.codmoeda");

// The open manual titles with one filter, for the best statements.
QString avulsos(const QString &origem, const QString &filtro)
{
    return QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, contasreceber.dtvencimento, contasreceber.vlliq,"
                          " contasreceber.codrec, contasreceber.numped, contasreceber.dtfaturamento, contasreceber.historico") +
           origem + QStringLiteral(" WHERE contasreceber.avulso = 'S' AND contasreceber.dtquitacao IS NULL AND ") + filtro +
           QStringLiteral(" ORDER BY contasreceber.codrec");
}
const QString avulsosPorTitulo =
    QStringLiteral(" FROM contasreceber JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");

// The open card titles due in the generated shop's last month, for the best statements.
const QString cartoesMelhor = QStringLiteral(
    " FROM cadmoeda STRAIGHT_JOIN contasreceber FORCE INDEX (ix_moeda_dtquitacao)"
    " ON cadmoeda.codmoeda = contasreceber.moeda WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo = 'CC'"
    " AND contasreceber.dtvencimento BETWEEN '2026-11-01' AND '2026-11-30'");

// The sixty open titles the exchange scenario picks.
const QString trocaEscolhidos = QStringLiteral("SELECT codrec FROM contasreceber WHERE dtquitacao IS NULL"
                                               " AND dtfaturamento IS NOT NULL ORDER BY codcli, codrec LIMIT 60");

// The customer with the most pending totals, whose conciliation the scenario opens.
const QString conciliacaoEscolhido = QStringLiteral("SELECT codcli FROM contasreceber WHERE parcela = '0'"
                                                    " AND dtquitacao IS NULL GROUP BY codcli"
                                                    " ORDER BY COUNT(*) DESC, codcli LIMIT 1");

// The till closing of branch 1 by its cashier, its checks first, inside a transaction that is
// rolled back at the end, so every run closes the same open day.
void fechaCaixaFilial1(Database &db)
{
    Transaction t(db);
    PedidoFechamento p;
    p.filial = 1;
    p.quem = {131, 52, QStringLiteral("CAIXA01")};
    confereFechamento(db, p);
    encerraCaixa(db, p);
}

// The tables that grow with every day's work, each with the rows a shop that opened today would
// hold (the open till's and today's), in the order they are copied; every other table is a
// register and is copied whole.
const QList<std::pair<QString, QString>> historicoDaLoja{
    {QStringLiteral("contasreceber"), QStringLiteral("cxencerrado IS NULL")},
    {QStringLiteral("pedido"), QStringLiteral("dtpedido = :dia OR numped IN (SELECT numped FROM :destino.contasreceber)")},
    {QStringLiteral("pedidoitens"), QStringLiteral("numped IN (SELECT numped FROM :destino.pedido)")},
    {QStringLiteral("cadmovimento"), QStringLiteral("DtOperacao = :dia")},
    {QStringLiteral("cadsangria"), QStringLiteral("DtEncerramentoCaixa IS NULL")},
    {QStringLiteral("cadabastecimento"), QStringLiteral("DtEncerramentoCaixa IS NULL")},
    {QStringLiteral("contaspagar"), QStringLiteral("cxencerrado IS NULL")},
    {QStringLiteral("credcli"), QStringLiteral("cxencerrado = 'N'")},
    {QStringLiteral("extratocaixa"), QStringLiteral("DtLancamento = :dia")},
    {QStringLiteral("portador"), QStringLiteral("DtPorte = :dia")},
    {QStringLiteral("fluxocaixa"), QStringLiteral("dtmovimento = :dia")},
};

// A copy of the generated shop beside it ("<database>_um_dia") that holds the shop's today and
// no day before, made again at every call; returns its name.
QString copiaDeUmDia(Bench &bench)
{
    Database &db = bench.db();
    const QString origem = bench.settings().db.database;
    const QString destino = origem + QStringLiteral("_um_dia");
    const QString dia = QDateTime::fromSecsSinceEpoch(shopNow()).date().toString(Qt::ISODate);
    db.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(destino));
    db.execute(QStringLiteral("CREATE DATABASE `%1`").arg(destino));
    QStringList tabelas;
    for (const Row &r : db.rows(QStringLiteral("SELECT table_name AS nome FROM information_schema.tables"
                                               " WHERE table_schema = ? AND table_type = 'BASE TABLE'"
                                               " ORDER BY table_name"),
                                {origem}))
        tabelas << r.text(QStringLiteral("nome"));
    QList<std::pair<QString, QString>> copias = historicoDaLoja;
    for (const QString &t : std::as_const(tabelas))
        if (std::none_of(historicoDaLoja.cbegin(), historicoDaLoja.cend(), [&](const auto &h) { return h.first == t; }))
            copias.append({t, QStringLiteral("TRUE")});
    for (const auto &[tabela, condicao] : std::as_const(copias)) {
        if (!tabelas.contains(tabela))
            continue;
        db.execute(QStringLiteral("CREATE TABLE `%1`.`%2` LIKE `%3`.`%2`").arg(destino, tabela, origem));
        QString onde = condicao;
        onde.replace(QStringLiteral(":destino"), QLatin1Char('`') + destino + QLatin1Char('`'));
        db.execute(QStringLiteral("INSERT INTO `%1`.`%2` SELECT * FROM `%3`.`%2` WHERE ").arg(destino, tabela, origem) +
                       onde.replace(QStringLiteral(":dia"), QStringLiteral("?")),
                   QVariantList(condicao.count(QStringLiteral(":dia")), dia));
        db.rows(QStringLiteral("ANALYZE TABLE `%1`.`%2`").arg(destino, tabela));
    }
    return destino;
}

// One branch's till closing on the five-year shop, against the same day closed on a shop that
// holds that day alone (goal: within 1.2x). Each run is rolled back, and the rollback is timed
// on both sides.
Result fechamentoCaixa(Bench &bench)
{
    Result r = bench.compareWithClient(fechaCaixaFilial1);
    const QString destino = copiaDeUmDia(bench);
    QList<double> umDia;
    {
        Database loja(QStringLiteral("bench_um_dia"));
        DbSettings s = bench.settings().db;
        s.database = destino;
        loja.open(s);
        const auto run = [&] {
            loja.execute(QStringLiteral("SET TIMESTAMP = ?"), {shopNow()});
            fechaCaixaFilial1(loja);
        };
        run();
        for (int i = 0; i < bench.settings().runs; ++i)
            umDia.append(millisecondsOf(run));
    }
    bench.db().execute(QStringLiteral("DROP DATABASE `%1`").arg(destino));
    r.bestMs = median(umDia);
    r.reference = QStringLiteral("best: the same day closed on a shop that holds it alone");
    return r;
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
        // Best: the products, then every branch row in key order; both are whole reads by nature.
        withBest(codePath(QStringLiteral("estoque"), [](Database &db) { carregaListaEstoque(db); }),
                 {QStringLiteral("SELECT codprod, descricao, und, punit, qtestoque FROM cadprod"
                                 " WHERE foradelinha = 'N' AND revenda = 'S' ORDER BY descricao"),
                  QStringLiteral("SELECT codprod, codfilial, qt FROM estoquef"
                                 " WHERE codfilial BETWEEN 1 AND 10 ORDER BY codprod, codfilial, codestfil")}),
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
        // Best: the plates' index read as a range, the pattern checked inside it, orders first.
        withBest(registerList(QStringLiteral("mesa_os_placa"),
                              [](Database &db) {
                                  FiltrosMesaOS f;
                                  f.soNaoFaturadas = false;
                                  f.campo = FiltrosMesaOS::Campo::Placa;
                                  f.texto = QStringLiteral("AB");
                                  return MontaListaOS(db, f);
                              }),
                 {QStringLiteral(
                     "SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.dtpedido, pedido.funcfechaos,"
                     " pedido.dtfatura, pedido.funcreabreos, pedido.usuarioaguardaretirada,"
                     " pedido.codusuarioaguadaretirarada, pedido.status, pedido.dtprevisao, pedido.osgarantia,"
                     " pedido.obsinterna, pedido.marca, pedido.modelo, pedido.placa, cadmoeda.moeda"
                     " FROM pedido FORCE INDEX (ix_placa) STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                     " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
                     " WHERE pedido.placa IS NOT NULL AND pedido.placa LIKE '%AB%' AND pedido.status IS NOT NULL"
                     " AND pedido.tipoos = 'S' AND pedido.dtcancel IS NULL ORDER BY pedido.numped DESC")}),
        registerList(QStringLiteral("clientes_os"),
                     [](Database &db) {
                         return procuraClientesOS(db, CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Todos,
                                                  QStringLiteral("MARIA"));
                     }),
        // Best: both plate indexes read as ranges with the pattern checked inside them.
        withBest(codePath(QStringLiteral("sugestoes_placa"),
                          [](Database &db) { sugestoesVeiculo(db, CampoVeiculo::Placa, QStringLiteral("AB")); }),
                 {QStringLiteral("SELECT placa FROM pedido FORCE INDEX (ix_placa)"
                                 " WHERE placa IS NOT NULL AND placa LIKE '%AB%' AND codcli <> 1"
                                 " UNION SELECT placa FROM cadveiculo FORCE INDEX (ix_placa)"
                                 " WHERE placa IS NOT NULL AND placa LIKE '%AB%' ORDER BY placa")}),
        // Best: the plates' index with their models and brands, read alone and in order.
        withBest(registerList(QStringLiteral("historico_veiculos"),
                              [](Database &db) { return historicoVeiculos(db, QString()); }),
                 {QStringLiteral("SELECT placa, modelo, marca, COUNT(*) AS qtde FROM pedido FORCE INDEX (ix_placa_modelo_marca)"
                                 " WHERE placa IS NOT NULL AND LENGTH(placa) > 3"
                                 " AND (modelo LIKE '%%' OR Marca LIKE '%%' OR placa LIKE '%%' OR numped = -1)"
                                 " GROUP BY placa, modelo, marca ORDER BY placa, modelo, marca")}),
        // Best: each item joined by key to seller 1, to another seller 2, or to none.
        withBest(registerList(QStringLiteral("comissao_vendedores"),
                              [](Database &db) {
                                  return comissaoPorVendedor(db, QDate(2026, 11, 1), QDate(2026, 11, 30));
                              }),
                 {QStringLiteral(
                     "SELECT codfunc, nome, SUM(v) AS vlcomissao FROM ("
                     "SELECT cadfunc.codfunc, cadfunc.nome, pedidoitens.vlcomissao AS v"
                     " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                     " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc WHERE PERIODO"
                     " UNION ALL SELECT cadfunc.codfunc, cadfunc.nome, pedidoitens.vlcomissaoexterna"
                     " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                     " JOIN cadfunc ON pedidoitens.codfunc2 = cadfunc.codfunc WHERE PERIODO"
                     " AND NOT pedidoitens.codfunc <=> pedidoitens.codfunc2"
                     " UNION ALL SELECT NULL, NULL, pedidoitens.vlcomissaoexterna"
                     " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped WHERE PERIODO"
                     " AND NOT EXISTS (SELECT 1 FROM cadfunc WHERE cadfunc.codfunc IN (pedidoitens.codfunc, pedidoitens.codfunc2))"
                     ") itens GROUP BY codfunc ORDER BY nome")
                      .replace(QStringLiteral("PERIODO"),
                               QStringLiteral("pedido.TipoPedido NOT IN ('O', 'C', 'T', 'X') AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL AND pedido.DtPagComissInicialVendedor IS NULL AND ((pedido.dtfatura BETWEEN '2026-11-01' AND '2026-11-30') OR (pedido.vlliquido = 0 AND pedido.dtpedido BETWEEN '2026-11-01' AND '2026-11-30'))"))}),
        // Best: the period's orders as a union of three date ranges, then their items.
        withBest(registerList(QStringLiteral("comissao_manutencao"),
                              [](Database &db) {
                                  return itensManutencaoComissao(db, QDate(2026, 11, 1), QDate(2026, 11, 30),
                                                                 SituacaoComissao::Todos, CampoBuscaComissao::Placa,
                                                                 QString());
                              }),
                 {QStringLiteral(
                     "SELECT pedido.DtPrevComissao, pedidoitens.coditem, pedidoitens.numped, cadcliente.cliente,"
                     " cadprod.descricao, pedido.placa, pedido.modelo, pedido.ano, pedido.marca, pedidoitens.vlcomissao,"
                     " pedidoitens.codfunc, pedidoitens.codfunc2, func.nome AS NOM, cadfunc.nome,"
                     " pedidoitens.dtpagcomissao, pedidoitens.vlcomissaoexterna"
                     " FROM (SELECT numped FROM pedido WHERE dtfatura BETWEEN '2026-11-01' AND '2026-11-30'"
                     " UNION SELECT numped FROM pedido WHERE DtPrevComissao BETWEEN '2026-11-01' AND '2026-11-30'"
                     " UNION SELECT numped FROM pedido WHERE vlliquido = 0 AND dtpedido BETWEEN '2026-11-01' AND '2026-11-30')"
                     " periodo STRAIGHT_JOIN pedido ON pedido.numped = periodo.numped"
                     " STRAIGHT_JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                     " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
                     " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli"
                     " LEFT JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc"
                     " LEFT JOIN cadfunc func ON pedidoitens.codfunc2 = func.codfunc"
                     " WHERE pedido.TipoPedido NOT IN ('O', 'C', 'T', 'X') AND pedido.Estatistica = 'S'"
                     " AND pedidoitens.dtpagcomissao IS NULL AND pedido.dtcancel IS NULL"
                     " AND pedido.DtPagComissInicialVendedor IS NULL ORDER BY numped, coditem")}),
        // Best: per salesperson, the unpaid items from their index alone, then their orders.
        withBest(registerList(QStringLiteral("comissao_a_pagar"), [](Database &db) { return comissaoAPagar(db); }),
                 {QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, SUM(pedidoitens.vlcomissao) AS total"
                                 " FROM cadfunc STRAIGHT_JOIN pedidoitens FORCE INDEX (ix_dtpagcomissao_codfunc)"
                                 " ON pedidoitens.codfunc = cadfunc.codfunc"
                                 " STRAIGHT_JOIN pedido ON pedido.numped = pedidoitens.numped"
                                 " WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.dtpagcomissao IS NULL"
                                 " GROUP BY pedidoitens.codfunc, cadfunc.nome ORDER BY cadfunc.nome, pedidoitens.codfunc")}),
        // The desk's other filters, and the lists of the order, commission, appointment, parts,
        // statistics and counter windows as a user fills them (the shop's today is 30/11/2026).
        mesaOS(QStringLiteral("mesa_os_cliente"), FiltrosMesaOS::Campo::Cliente, QStringLiteral("SILVA")),
        mesaOS(QStringLiteral("mesa_os_modelo"), FiltrosMesaOS::Campo::Modelo, QStringLiteral("ARGO")),
        mesaOS(QStringLiteral("mesa_os_marca"), FiltrosMesaOS::Campo::Marca, QStringLiteral("FIAT")),
        mesaOS(QStringLiteral("mesa_os_numero"), FiltrosMesaOS::Campo::Numero, QStringLiteral("999000")),
        registerList(QStringLiteral("mesa_os_codmarca"),
                     [](Database &db) {
                         FiltrosMesaOS f;
                         f.codmarca = 1;
                         return MontaListaOS(db, f);
                     }),
        registerList(QStringLiteral("consulta_pedidos"),
                     [](Database &db) {
                         return consultaPedidos(db, QDate(2026, 11, 1), QDate(2026, 11, 30), QString(),
                                                QStringLiteral("SILVA"));
                     }),
        registerList(QStringLiteral("status_pedidos"),
                     [](Database &db) {
                         return pedidosStatus(db, FiltroStatusPedido::Todos, QStringLiteral("SILVA"), QDate(2026, 11, 1),
                                              QDate(2026, 11, 30));
                     }),
        registerList(QStringLiteral("comissao_itens"),
                     [](Database &db) {
                         ConsultaItensVendedor c;
                         c.codfunc = 1;
                         c.de = QDate(2026, 11, 1);
                         c.ate = QDate(2026, 11, 30);
                         return itensDoVendedor(db, c);
                     }),
        registerList(QStringLiteral("agenda_dia"), [](Database &db) { return agendaDoDia(db, QDate(2026, 11, 30)); }),
        registerList(QStringLiteral("agenda_pesquisa"),
                     [](Database &db) {
                         FiltroAgenda f;
                         f.texto = QStringLiteral("SILVA");
                         f.dia = QDate(2026, 11, 30);
                         f.periodo = std::make_pair(QDate(2026, 11, 1), QDate(2026, 12, 31));
                         return pesquisaAgenda(db, f);
                     }),
        registerList(QStringLiteral("pecas_entradas"),
                     [](Database &db) {
                         return entradasPecas(db, FiltroEntradas::Fornecedor, QStringLiteral("SILVA"), QDate(2026, 11, 1),
                                              QDate(2026, 11, 30));
                     }),
        registerList(QStringLiteral("estatisticas_os"),
                     [](Database &db) { return buscaOSCliente(db, FiltroBuscaOS::Nome, QStringLiteral("SILVA")); }),
        registerList(QStringLiteral("clientes_chassi"),
                     [](Database &db) {
                         return buscaClientesChassi(db, CampoBuscaChassi::Cliente, QStringLiteral("SILVA"));
                     }),
        registerList(QStringLiteral("venda_clientes"),
                     [](Database &db) { return clientesVenda(db, QStringLiteral("SILVA")); }),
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
        // The finance reports, the open and overdue titles, stock and prices and the sales charts,
        // each window's statements for the last month and the last year.
        relatorioPeriodo(QStringLiteral("fluxo_caixa_mes"), false, leFluxoCaixa),
        relatorioPeriodo(QStringLiteral("fluxo_caixa_ano"), true, leFluxoCaixa),
        relatorioPeriodo(QStringLiteral("resultado_empresa_mes"), false, leResultadoEmpresa),
        relatorioPeriodo(QStringLiteral("resultado_empresa_ano"), true, leResultadoEmpresa),
        relatorioPeriodo(QStringLiteral("titulos_liquidados_mes"), false, titulosLiquidados),
        relatorioPeriodo(QStringLiteral("titulos_liquidados_ano"), true, titulosLiquidados),
        relatorioPeriodo(QStringLiteral("contas_a_pagar_mes"), false, contasAPagar),
        relatorioPeriodo(QStringLiteral("contas_a_pagar_ano"), true, contasAPagar),
        relatorioPeriodo(QStringLiteral("contas_pagas_mes"), false, leContasPagas),
        relatorioPeriodo(QStringLiteral("contas_pagas_ano"), true, leContasPagas),
        relatorioPeriodo(QStringLiteral("titulos_abertos_mes"), false, titulosEmAberto),
        relatorioPeriodo(QStringLiteral("titulos_abertos_ano"), true, titulosEmAberto),
        relatorioPeriodo(QStringLiteral("vendas_tipo_pagamento_mes"), false, vendasPorTipoPagamento),
        relatorioPeriodo(QStringLiteral("vendas_tipo_pagamento_ano"), true, vendasPorTipoPagamento),
        relatorioPeriodo(QStringLiteral("projecao_vendas_mes"), false, leVendasPorDia),
        relatorioPeriodo(QStringLiteral("projecao_vendas_ano"), true, leVendasPorDia),
        registerList(QStringLiteral("recebimentos_caixa"),
                     [](Database &db) { return recebimentosCaixa(db, QDate(2026, 11, 29)).analitico; }),
        registerList(QStringLiteral("inadimplencia"), [](Database &db) { return titulosVencidos(db, QString()); }),
        // Every product for resale with its stock value added up, as the window's total does.
        codePath(QStringLiteral("estoque_todos"),
                 [](Database &db) { totalEmEstoque(relacaoEstoque(db, FiltroEstoque::Todos)); }),
        registerList(QStringLiteral("tabela_precos"),
                     [](Database &db) { return tabelaPrecos(db, TabelaPrecos::Todos); }),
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
        // Best: the customers the name picks, then each one's open titles from (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_nome"), TipoPesquisa::Nome, QStringLiteral("SILVA")),
                 {melhorTitulos(clientesPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"))}),
        // Best: every open title of the listed tenders, each tender's a range of the tender index.
        withBest(titulosDesk(QStringLiteral("titulos_todos"), TipoPesquisa::Nome, QString()),
                 {melhorTitulos(moedasPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%%'"))}),
        // Best: the plan is already the tax numbers' index as a range, then each customer's titles.
        withBest(titulosDesk(QStringLiteral("titulos_cpf"), TipoPesquisa::CPF, QStringLiteral("123.")),
                 {melhorTitulos(clientesPrimeiro, QStringLiteral("cadcliente.cpf LIKE '123.%'"))}),
        // Best: the plan is already the tax numbers' index as a range, then each customer's titles.
        withBest(titulosDesk(QStringLiteral("titulos_cnpj"), TipoPesquisa::CNPJ, QStringLiteral("12.")),
                 {melhorTitulos(clientesPrimeiro, QStringLiteral("cadcliente.cnpj LIKE '12.%'"))
                      .replace(QStringLiteral(" AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"),
                               QStringLiteral(" AND (contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                                              " OR contasreceber.avulso = 'S')"))}),
        // Best: the open titles' ranges of the tender index, the order number checked inside it.
        withBest(titulosDesk(QStringLiteral("titulos_pedido"), TipoPesquisa::Pedido, QStringLiteral("1234")),
                 {melhorTitulos(moedasPrimeiro, QStringLiteral("CAST(contasreceber.numped AS CHAR) LIKE '%1234%'"))}),
        // Best: the open titles' ranges of the tender index, the text checked on each.
        withBest(titulosDesk(QStringLiteral("titulos_historico"), TipoPesquisa::Historico, QStringLiteral("PARC")),
                 {melhorTitulos(moedasPrimeiro, QStringLiteral("contasreceber.historico LIKE '%PARC%'"))}),
        // Best: the open titles' ranges of the tender index, the number checked on each.
        withBest(titulosDesk(QStringLiteral("titulos_nosso_numero"), TipoPesquisa::NossoNumero, QStringLiteral("12")),
                 {melhorTitulos(moedasPrimeiro, QStringLiteral("contasreceber.NossoNumero LIKE '%12%'"))}),
        // Best: the plan is already the customer's open titles as a range of (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_cod_cliente"), TipoPesquisa::CodCliente, QStringLiteral("10")),
                 {melhorTitulos(titulosPrimeiro, QStringLiteral("contasreceber.codcli = 10"))}),
        // Best: the same text: each customer's line shows one of its titles, which another plan may
        // change; the read is every open title by nature.
        withBest(titulosDesk(QStringLiteral("titulos_agrupados"), TipoPesquisa::Nome, QString(), true),
                 {melhorTitulos(titulosPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%%'"))
                      .replace(QStringLiteral("contasreceber.vlliq, contasreceber.codbanco"),
                               QStringLiteral("SUM(contasreceber.vlliq) AS vlliq, contasreceber.codbanco"))
                      .replace(QStringLiteral(" ORDER BY"), QStringLiteral(" GROUP BY contasreceber.codcli ORDER BY"))}),
        // Best: the customers the name picks, then each one's settled titles from (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_quitados"), TipoPesquisa::Nome, QStringLiteral("SILVA"), false, true),
                 {melhorTitulos(clientesPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"),
                                QStringLiteral("contasreceber.dtquitacao IS NOT NULL"))}),
        // Best: the plan is already the orders' index, three keys read.
        withBest(registerList(QStringLiteral("titulos_selecao_pedidos"),
                              [](Database &db) {
                                  const Consulta c = selecaoPedidos({12, 15, 1234}, false, false);
                                  return leTabela(db, c.sql, c.valores);
                              }),
                 {QStringLiteral(
                     "SELECT contasreceber.parcela, contasreceber.DTFATURAMENTO, contasreceber.NossoNumero,"
                     " contasreceber.historico, contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda,"
                     " contasreceber.dtvencimento, cadmoeda.tipo, contasreceber.numped,"
                     " IF(CURRENT_DATE > contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento), 0) atraso,"
                     " contasreceber.vlliq, contasreceber.codbanco, contasreceber.CodVendedor"
                     " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                     " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                     " WHERE contasreceber.dtfaturamento IS NOT NULL AND contasreceber.dtquitacao IS NULL"
                     " AND cadmoeda.tipo NOT IN ('DB', 'CC', 'VB')"
                     " AND contasreceber.parcela REGEXP '^[[:space:]]*[+]?0*([.]0*)?[1-9]'"
                     " AND contasreceber.numped IN (12, 15, 1234) ORDER BY contasreceber.dtvencimento")}),
        // Best: one pass over the ledger sets the three columns a desk opening fills in.
        withBest(codePath(QStringLiteral("titulos_abertura"), corrigeTitulosAbertura),
                 {QStringLiteral("UPDATE contasreceber SET codcaixa = IFNULL(codcaixa, 1), codbanco = IFNULL(codbanco, 1),"
                                 " numped = IFNULL(numped, 0) WHERE codcaixa IS NULL OR codbanco IS NULL OR numped IS NULL")}),
        // Best: every open title of the listed tenders, each tender's a range of the tender index.
        withBest(codePath(QStringLiteral("titulos_listagem_simples"),
                          [](Database &db) {
                              const Consulta c = pesquisaTitulos(FiltroTitulos());
                              listagemSimples(leTabela(db, c.sql, c.valores), QStringLiteral("BENCH"),
                                              QDateTime::currentDateTime());
                          }),
                 {melhorTitulos(moedasPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%%'"))}),
        // Best: the open titles of the listed tenders, each tender's a range of the tender index,
        // summed per customer.
        withBest(codePath(QStringLiteral("titulos_listagem_resumida"),
                          [](Database &db) { listagemResumida(db, QStringLiteral("BENCH"), QDateTime::currentDateTime()); }),
                 {QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, SUM(contasreceber.vlliq) valor"
                                 " FROM cadmoeda STRAIGHT_JOIN contasreceber FORCE INDEX (ix_moeda_dtquitacao)"
                                 " ON contasreceber.moeda = cadmoeda.codmoeda"
                                 " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                 " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo NOT IN ('CC', 'VB')"
                                 " GROUP BY contasreceber.codcli ORDER BY cadcliente.cliente")}),
        // The cashier's pre-sale of one order as it is read for its file, the products of every
        // open order and of one, and the customers of the thermal conference.
        // Best: the plan is already the order's key and its items' order index: a few rows read.
        withBest(codePath(QStringLiteral("caixa_prevenda"),
                          [](Database &db) {
                              const qint64 numped = db.scalar(QStringLiteral("SELECT MAX(numped) FROM pedido")).toLongLong();
                              leItensPreVenda(db, numped);
                              leCabecalhoPreVenda(db, numped, QString());
                          }),
                 {QStringLiteral("SELECT MAX(numped) FROM pedido"),
                  QStringLiteral(
                      "SELECT pedidoitens.codprod, pedidoitens.qt, pedidoitens.vlliq, pedidoitens.codfunc, cadprod.ean13,"
                      " cadprod.descricao, cadprod.und, cadprod.TributECF, cadprod.TipoFracionamento, cadprod.ProducPropria,"
                      " cadprod.quota, cadprod.NomenclaturaMercosul, cadprod.CEST, cadfunc.nome nomefunc FROM pedidoitens"
                      " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                      " LEFT JOIN cadfunc ON cadfunc.codfunc = pedidoitens.codfunc AND pedidoitens.codfunc > 0"
                      " WHERE cadprod.Veiculo = 'N' AND cadprod.Revenda <> 'N' AND pedidoitens.numped = (SELECT MAX(numped) FROM pedido)"
                      " ORDER BY pedidoitens.coditem"),
                  QStringLiteral(
                      "SELECT pedido.CodDAV, pedido.dtpedido, pedido.HrPedido, pedido.codcli, pedido.vlliquido, pedido.vltotal,"
                      " pedido.codfunc, pedido.obs1, cadcliente.cliente, cadcliente.cpf, cadcliente.cnpj, cadcliente.ie, cadcliente.rg,"
                      " cadcliente.endereco, cadcliente.numero, cadcliente.complemento, cadcliente.bairro, cadcliente.cidade,"
                      " cadcliente.uf, cadcliente.cep FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
                      " WHERE pedido.numped = (SELECT MAX(numped) FROM pedido)")}),
        // Best: the orders not invoiced from the invoice dates' index (9 % of them), then their items.
        withBest(codePath(QStringLiteral("caixa_itens_pedidos"), [](Database &db) { listaItensPedidosCaixa(db, {}); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.Referencia,"
                                 " CONCAT(cadprod.descricao, ' ', IFNULL(cadprod.QZchassi, ' ')) descricao,"
                                 " SUM(pedidoitens.qt) qtde, cadprod.qtestoque FROM pedido FORCE INDEX (ix_dtfatura)"
                                 " JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod WHERE pedido.Estatistica = 'S'"
                                 " AND pedido.dtfatura IS NULL GROUP BY cadprod.codprod ORDER BY cadprod.descricao")}),
        // Best: the plan is already the order's key and its items' order index: a few rows read.
        withBest(codePath(QStringLiteral("caixa_itens_pedido"), [](Database &db) { listaItensPedidosCaixa(db, {999000}); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.Referencia,"
                                 " CONCAT(cadprod.descricao, ' ', IFNULL(cadprod.QZchassi, ' ')) descricao,"
                                 " SUM(pedidoitens.qt) qtde, cadprod.qtestoque FROM pedido"
                                 " JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod WHERE pedido.Estatistica = 'S'"
                                 " AND pedido.dtfatura IS NULL AND pedido.numped = 999000"
                                 " GROUP BY cadprod.codprod ORDER BY cadprod.descricao")}),
        // Best: the plan is already the open till's range of (codfilial, cxencerrado), for the
        // customers and for their breakdown by tender.
        withBest(codePath(QStringLiteral("caixa_conferencia"), [](Database &db) { clientesConferencia(db, 1); }),
                 {conferencia(QStringLiteral("cadcliente.cliente, contasreceber.codcli, SUM(contasreceber.vlliq) vlliq"),
                              false, QStringLiteral(" GROUP BY contasreceber.codcli, contasreceber.numped")) +
                      QStringLiteral(" UNION ") +
                      conferencia(QStringLiteral("cadcliente.cliente, contasreceber.codcli, SUM(contasreceber.vlliq) vlliq"),
                                  true, QStringLiteral(" GROUP BY contasreceber.codcli")) +
                      QStringLiteral(" ORDER BY cliente"),
                  conferencia(conferenciaPorMoeda, false, conferenciaPorCliente),
                  conferencia(conferenciaPorMoeda, true, conferenciaPorCliente)}),
        // Best: the customers the name picks, then each one's open titles from (codcli, dtquitacao).
        withBest(registerList(QStringLiteral("avulsos_cliente"),
                              [](Database &db) { return titulosAvulsos(db, FiltroAvulso::Cliente, QStringLiteral("SILVA")); }),
                 {avulsos(QStringLiteral(" FROM cadcliente STRAIGHT_JOIN contasreceber FORCE INDEX (ix_codcli_dtquitacao)"
                                         " ON cadcliente.codcli = contasreceber.codcli"),
                          QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"))}),
        // Best: the ledger read in key order: no index leads to the open manual titles (2 % of it),
        // and their open titles' range (ix_dtquitacao) read row by row took twice as long.
        withBest(registerList(QStringLiteral("avulsos_historico"),
                              [](Database &db) {
                                  return titulosAvulsos(db, FiltroAvulso::Historico, QStringLiteral("REEMBOLSO"));
                              }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("contasreceber.historico LIKE '%REEMBOLSO%'"))}),
        // Best: the ledger read in key order, as for the history text.
        withBest(registerList(QStringLiteral("avulsos_cheque"),
                              [](Database &db) { return titulosAvulsos(db, FiltroAvulso::NumCheque, QStringLiteral("12")); }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("contasreceber.numcheque LIKE '%12%'"))}),
        // Best: the ledger read in key order, as for the history text.
        withBest(registerList(QStringLiteral("avulsos_nosso_numero"),
                              [](Database &db) {
                                  return titulosAvulsos(db, FiltroAvulso::NossoNumero, QStringLiteral("100"));
                              }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("contasreceber.NossoNumero LIKE '%100%'"))}),
        // Best: the card tenders' open titles, each a range of the tender index, the due date
        // checked on each.
        withBest(registerList(QStringLiteral("cartoes_resumo"),
                              [](Database &db) { return resumoCartoes(db, QDate(2026, 11, 1), QDate(2026, 11, 30)); }),
                 {QStringLiteral("SELECT cadmoeda.moeda, contasreceber.txadministrativa, SUM(contasreceber.vlliq) vlliq") +
                  cartoesMelhor +
                  QStringLiteral(" GROUP BY cadmoeda.moeda, contasreceber.txadministrativa"
                                 " ORDER BY MIN(contasreceber.dtvencimento), cadmoeda.moeda, contasreceber.txadministrativa")}),
        // Best: as for the summary.
        withBest(registerList(QStringLiteral("cartoes_detalhe"),
                              [](Database &db) { return detalheCartoes(db, QDate(2026, 11, 1), QDate(2026, 11, 30)); }),
                 {QStringLiteral("SELECT contasreceber.codrec, cadmoeda.moeda, contasreceber.dtfaturamento,"
                                 " contasreceber.dtvencimento, contasreceber.txadministrativa, contasreceber.vlliq") +
                  cartoesMelhor + QStringLiteral(" ORDER BY contasreceber.dtvencimento, contasreceber.codrec")}),
        // Best: the customers the name picks (a range of their names' index), then each one's open
        // titles from (codcli, dtquitacao).
        withBest(registerList(QStringLiteral("verbas"), [](Database &db) { return verbasEmAberto(db, QStringLiteral("MARIA")); }),
                 {QStringLiteral("SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.vlliq,"
                                 " contasreceber.numped, contasreceber.codcli, cadcliente.cliente, contasreceber.dtfaturamento"
                                 " FROM cadcliente STRAIGHT_JOIN contasreceber FORCE INDEX (ix_codcli_dtquitacao)"
                                 " ON cadcliente.codcli = contasreceber.codcli"
                                 " JOIN cadparametos ON contasreceber.codconta = cadparametos.contaverbafornec"
                                 " WHERE cadcliente.cliente LIKE 'MARIA%' AND contasreceber.dtquitacao IS NULL"
                                 " ORDER BY contasreceber.dtvencimento, contasreceber.codrec")}),
        // Best: the plan is already sixty keys of the primary index, after the pick.
        withBest(listWindow(
                     QStringLiteral("troca_titulos"),
                     [](Database &db) {
                         // Sixty open titles picked at the desk, as the exchange lists and sums them.
                         QList<qint64> chaves;
                         for (const Row &r : db.rows(QStringLiteral(
                                  "SELECT codrec FROM contasreceber WHERE dtquitacao IS NULL"
                                  " AND dtfaturamento IS NOT NULL ORDER BY codcli, codrec LIMIT 60")))
                             chaves << r.integer(QStringLiteral("codrec"));
                         return leTitulosTroca(db, chaves).titulos;
                     },
                     {QStringLiteral("codrec"), QStringLiteral("cliente"), QStringLiteral("vlliq"),
                      QStringLiteral("dtvencimento")}),
                 {trocaEscolhidos,
                  QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber, cadcliente"
                                 " WHERE contasreceber.codcli = cadcliente.codcli AND contasreceber.dtfaturamento IS NOT NULL"
                                 " AND contasreceber.codrec IN (SELECT codrec FROM (") +
                      trocaEscolhidos + QStringLiteral(") escolhidos)")}),
        // The conciliation's opening: every pending total of the customer with the most of them.
        // Best: the pick as it stands (no index leads to the pending totals), then the titles not yet
        // settled into a plan, a range of (acertado, codfilial), the customer checked on each.
        withBest(codePath(QStringLiteral("conciliacao_abertura"),
                          [](Database &db) {
                              const qint64 codcli = db.scalar(conciliacaoEscolhido).toLongLong();
                              pendentesDoCliente(db, codcli);
                          }),
                 {conciliacaoEscolhido,
                  QStringLiteral("SELECT contasreceber.*, cadcliente.cliente FROM contasreceber FORCE INDEX (ix_acertado_codfilial)"
                                 " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                                 " WHERE contasreceber.acertado <> 'S' AND contasreceber.dtfaturamento IS NOT NULL"
                                 " AND NOT (contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]')"
                                 " AND contasreceber.codcli = (") +
                      conciliacaoEscolhido + QStringLiteral(") ORDER BY contasreceber.codrec")}),
        // One branch's day closed at the till, against the same day on a shop with no history.
        {QStringLiteral("fechamento_caixa"), fechamentoCaixa},
    };
    return list;
}
