#include "Agendamento.h"
#include "AlteraCliente.h"
#include "AnaliseVendedores.h"
#include "BaixaContasPagar.h"
#include "BaixaTitulo.h"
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
#include "EditorOS.h"
#include "EstatisticasOS.h"
#include "Estoque.h"
#include "EstoquePrecos.h"
#include "FechamentoCaixa.h"
#include "Faturamento.h"
#include "FluxoCaixa.h"
#include "GraficosVendas.h"
#include "ImpressosCaixa.h"
#include "LancamentoAvulso.h"
#include "ListasCaixa.h"
#include "ListasTitulos.h"
#include "LeituraEmFundo.h"
#include "Login.h"
#include "MarcasAparelhos.h"
#include "MesaOS.h"
#include "Metas.h"
#include "ModeloLista.h"
#include "PasswordHash.h"
#include "PecasOS.h"
#include "Perfis.h"
#include "PesquisaEmFundo.h"
#include "PesquisaTitulos.h"
#include "PrecosOS.h"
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

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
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

// The desk's list read from `origem` (the orders and customers joined as the best plan has them)
// under `condicao`, newest first: the best statements of the desk's filters.
QString listaMesa(const QString &origem, const QString &condicao, const QString &fim = QString())
{
    return QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.dtpedido,"
                          " pedido.funcfechaos, pedido.dtfatura, pedido.funcreabreos, pedido.usuarioaguardaretirada,"
                          " pedido.codusuarioaguadaretirarada, pedido.status, pedido.dtprevisao, pedido.osgarantia,"
                          " pedido.obsinterna, pedido.marca, pedido.modelo, pedido.placa, cadmoeda.moeda FROM ") +
           origem +
           QStringLiteral(" LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
                          " WHERE pedido.status IS NOT NULL") +
           condicao +
           QStringLiteral(" AND pedido.tipoos = 'S' AND pedido.dtcancel IS NULL ORDER BY pedido.numped DESC") + fim;
}

// The orders leading the join, read through `indice` (empty: in key order).
QString pedidosPrimeiro(const QString &indice = QString())
{
    return QStringLiteral("pedido") + (indice.isEmpty() ? QString() : QStringLiteral(" FORCE INDEX (%1)").arg(indice)) +
           QStringLiteral(" STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli");
}

// The customers whose name holds the text leading the join, from their names' index alone, then
// each one's service orders by the customer's index.
const QString clientesPrimeiro = QStringLiteral("cadcliente FORCE INDEX (ix_cliente) STRAIGHT_JOIN pedido FORCE INDEX"
                                                " (ix_codcli_tipoos) ON pedido.codcli = cadcliente.codcli");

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

// The best reading of the cashier's order list of branch 1: the branch's orders not invoiced from
// the index that also holds their type, load and block, `filtro` the mode's condition and `lote`
// the "Tipo de Pedidos:" one.
QString melhorPedidosCaixa(const QString &filtro,
                           const QString &lote = QStringLiteral(" AND (pedido.lote = 0 OR pedido.lote IS NULL)"))
{
    return QStringLiteral(
               "SELECT pedido.dtpedido, pedido.numped, pedido.codcli,"
               " IF(LENGTH(TRIM(pedido.cliente)) > 3, pedido.cliente, cadcliente.cliente) AS cliente, pedido.vlliquido,"
               " cadcliente.ContaCorrente, cadcliente.PrazoContaCorrente, IFNULL(pedido.vlcomissao, 0) vlcomissao,"
               " IFNULL(pedido.perccomiss, 0) perccomiss, IFNULL(pedido.codfunc, 0) codfunc, pedido.tipopedido,"
               " IFNULL(cadfunc.apelido, cadfunc.nome) NOME, cadmoeda.moeda, cadformapagamento.Descricao pgto, pedido.bloqueado"
               " FROM pedido FORCE INDEX (ix_codfilial_dtfatura)"
               " LEFT JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"
               " LEFT JOIN cadformapagamento ON pedido.codforma = cadformapagamento.CodForma"
               " LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
               " LEFT JOIN cadfunc ON IFNULL(pedido.codfunc, 0) = cadfunc.codfunc"
               " JOIN cadparametos ON cadparametos.CodFilial = 1"
               " WHERE pedido.Estatistica = 'S' AND pedido.dtfatura IS NULL AND pedido.vlliquido > 0"
               " AND pedido.tipopedido NOT IN ('T') AND pedido.CodFilial = 1 AND %1"
               " AND pedido.tipopedido <> 'O' AND pedido.tipopedido <> 'C'%2"
               " GROUP BY pedido.numped, pedido.codcli ORDER BY dtpedido DESC, cliente")
        .arg(filtro, lote);
}

// The name the cashier's lists search, at branch 1.
const QString nomeCaixa = QStringLiteral(
    "IF(pedido.codcli = cadparametos.codcliconsumidor, IFNULL(pedido.cliente, cadcliente.cliente), cadcliente.cliente)");

// One part of the best reading of the pending list of branch 1: the branch's pending totals from
// their index. `agrupado` sums the amounts by customer; `data` is the date shown, `vendedor` the
// salesperson's name and its join, `condicao` the mode's.
QString partePendentesCaixa(bool agrupado, const QString &data, const QString &vendedor, const QString &juncao,
                            const QString &condicao)
{
    const auto valor = [agrupado](const QString &c) {
        return agrupado ? QStringLiteral("SUM(contasreceber.%1) %1").arg(c) : QStringLiteral("contasreceber.") + c;
    };
    return QStringLiteral(
               "SELECT contasreceber.codrec, contasreceber.numped, contasreceber.parcela, contasreceber.codcli,"
               " contasreceber.codfunc, %1, contasreceber.txadministrativa, contasreceber.txjuros, %2, %3, %4,"
               " %5 dtfaturamento, contasreceber.dtvencimento, contasreceber.dtquitacao, contasreceber.moeda,"
               " contasreceber.numcheque, contasreceber.numbanco, contasreceber.acertado, contasreceber.cxencerrado,"
               " contasreceber.lote, contasreceber.numerodocumento, contasreceber.historico, contasreceber.codusur,"
               " contasreceber.nomeusur, contasreceber.codconta, contasreceber.codbanco, contasreceber.codusurbaixa,"
               " contasreceber.cpf, contasreceber.perccomiss, contasreceber.vlcomissao, contasreceber.codvendedor,"
               " cadcliente.endereco, cadcliente.bairro, cadcliente.cidade, cadcliente.uf, cadcliente.cep,"
               " cadcliente.tel1, cadcliente.tel2, cadcliente.tel3, cadcliente.dtcadastro, cadcliente.dtnascimento,"
               " cadcliente.dtultvisita, cadcliente.dtprimeiroservico, pedido.numnota numnota, %6 cliente, %7 NOME"
               " FROM contasreceber JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
               " JOIN pedido ON contasreceber.numped = pedido.numped AND pedido.codcli = cadcliente.codcli"
               " JOIN cadparametos ON cadparametos.CodFilial = 1%8"
               " WHERE pedido.Estatistica = 'S' AND contasreceber.acertado <> 'S' AND contasreceber.dtfaturamento IS NOT NULL"
               " AND NOT (contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]') AND contasreceber.CodFilial = 1"
               " AND %9")
        .arg(valor(QStringLiteral("vltotal")), valor(QStringLiteral("vldesc")), valor(QStringLiteral("vlsubtotal")),
             valor(QStringLiteral("vlliq")), data, nomeCaixa, vendedor, juncao,
             condicao + (agrupado ? QStringLiteral(" GROUP BY contasreceber.codcli")
                                  : QStringLiteral(" GROUP BY contasreceber.codrec")));
}

// The position of branch 1's open till as its best reads it: the program's statements, each part
// of the tender rows from ix_codfilial_cxencerrado.
QStringList melhorPosicaoCaixa()
{
    const auto movimentos = [](const QString &tabela, const QString &chave) {
        const QString de = QStringLiteral(" FROM %1 JOIN cadfunc ON %1.CodFuncCaixa = cadfunc.codfunc"
                                          " WHERE %1.DtEncerramentoCaixa IS NULL AND %1.codfilial = 1")
                               .arg(tabela);
        return QStringList{QStringLiteral("SELECT IFNULL(SUM(%1.Valor), 0)").arg(tabela) + de,
                           QStringLiteral("SELECT %1.*, cadfunc.nome").arg(tabela) + de +
                               QStringLiteral(" ORDER BY %1.%2").arg(tabela, chave)};
    };
    // The rows of the till under their tender, and the card rows under the card they came with.
    const auto parte = [](const QString &colunas, bool cartao, const QString &resto) {
        return colunas +
               QStringLiteral(" FROM contasreceber FORCE INDEX (ix_codfilial_cxencerrado)"
                              " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                              " JOIN cadmoeda m2 ON m2.codmoeda = contasreceber.moedaorig"
                              " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.%1"
                              " WHERE contasreceber.cxencerrado IS NULL"
                              " AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                              " AND contasreceber.avulso <> 'S' AND contasreceber.CodFilial = 1 AND %2")
                   .arg(cartao ? QStringLiteral("moedaorig") : QStringLiteral("moeda"),
                        cartao ? QStringLiteral("m2.tipo = 'CC'") : QStringLiteral("IFNULL(m2.tipo, '') <> 'CC'")) +
               resto;
    };
    const auto ambas = [&parte](const QString &colunas, const QString &resto, const QString &fim) {
        return parte(colunas, false, resto) + QStringLiteral(" UNION ALL ") + parte(colunas, true, resto) + fim;
    };
    const QString pagas = QStringLiteral(
        "SELECT contaspagar.dtvencimento, %1 fornecedor, contaspagar.dtpagamento, contaspagar.codconta,"
        " cadcontagerencial.descricao, contaspagar.historico, contaspagar.vlpago FROM contaspagar"
        " JOIN cadcontagerencial ON contaspagar.codconta = cadcontagerencial.codconta JOIN %2 ON %2.%3 = contaspagar.%3"
        " WHERE contaspagar.dtpagamento IS NOT NULL AND contaspagar.cxencerrado IS NULL"
        " GROUP BY contaspagar.codconta, cadcontagerencial.descricao, contaspagar.historico, contaspagar.dtvencimento,"
        " contaspagar.dtpagamento, %1, contaspagar.vlpago");
    const QString despesas = QStringLiteral(
        "SELECT contaspagar.coddebito, %1 fornecedor, IFNULL(contaspagar.vlpago, 0) vlpago, contaspagar.historico,"
        " contaspagar.dtpagamento, cadbanco.banco FROM contaspagar JOIN %2 ON contaspagar.%3 = %2.%3"
        " LEFT JOIN cadbanco ON contaspagar.codbanco = cadbanco.codbanco WHERE contaspagar.dtpagamento IS NOT NULL"
        " AND contaspagar.cxencerrado IS NULL AND contaspagar.dtpagamento >= '2019-04-08' AND contaspagar.CodFilial = 1");
    return movimentos(QStringLiteral("cadabastecimento"), QStringLiteral("CodAbastecimento")) +
           movimentos(QStringLiteral("cadsangria"), QStringLiteral("CodSangria")) +
           QStringList{
               ambas(QStringLiteral("SELECT cadmoeda.codmoeda, cadmoeda.moeda, SUM(contasreceber.vlliq) Valor"),
                     QStringLiteral(" GROUP BY cadmoeda.codmoeda, cadmoeda.moeda HAVING SUM(contasreceber.vlliq) > 0"),
                     QStringLiteral(" ORDER BY moeda")),
               ambas(QStringLiteral(
                         "SELECT contasreceber.Acerto, cadmoeda.tipo, cadmoeda.moeda, contasreceber.parcela,"
                         " cadcliente.cliente, contasreceber.moeda codmoeda, contasreceber.codbanco, contasreceber.historico,"
                         " contasreceber.codcli, contasreceber.dtvencimento, contasreceber.vlliq, contasreceber.numped,"
                         " contasreceber.codfunc, contasreceber.dtquitacao, contasreceber.dtfaturamento, contasreceber.CodRec,"
                         " IF(contasreceber.NossoNumero <> '0', contasreceber.NossoNumero, NULL) NossoNumero, m2.tipo tipoorig"),
                     QString(), QStringLiteral(" ORDER BY cliente, numped, moeda, parcela, dtvencimento")),
               ambas(QStringLiteral("SELECT SUM(contasreceber.vlliq) valor"),
                     QStringLiteral(" HAVING SUM(contasreceber.vlliq) > 0"), QString()),
               QStringLiteral("SELECT IFNULL(SUM(contasreceber.vlliq), 0) FROM contasreceber"
                              " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                              " WHERE contasreceber.cxencerrado IS NULL"
                              " AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                              " AND contasreceber.avulso <> 'S' AND contasreceber.CodFilial = 1"
                              " AND contasreceber.dtquitacao IS NOT NULL"),
               despesas.arg(QStringLiteral("IF(LENGTH(cadfornec.fantasia) < 5, cadfornec.fornecedor, cadfornec.fantasia)"),
                            QStringLiteral("cadfornec"), QStringLiteral("codfornec")) +
                   QStringLiteral(" UNION ") +
                   despesas.arg(QStringLiteral("IF(LENGTH(cadfunc.apelido) < 5, cadfunc.nome, cadfunc.apelido)"),
                                QStringLiteral("cadfunc"), QStringLiteral("codfunc")) +
                   QStringLiteral(" ORDER BY vlpago DESC"),
               pagas.arg(QStringLiteral("cadfornec.fornecedor"), QStringLiteral("cadfornec"), QStringLiteral("codfornec")) +
                   QStringLiteral(" UNION ") +
                   pagas.arg(QStringLiteral("cadfunc.nome"), QStringLiteral("cadfunc"), QStringLiteral("codfunc")),
               QStringLiteral("SELECT contaspagar.*, cadfunc.nome FROM contaspagar"
                              " JOIN cadfunc ON contaspagar.codfunc = cadfunc.codfunc WHERE contaspagar.CodFilial = 1"
                              " AND IFNULL(contaspagar.valor, 0) > 0 AND contaspagar.dtlancamento >= '2017-01-27'"
                              " AND contaspagar.dtencerramentocaixa IS NULL AND contaspagar.dtpagamento IS NOT NULL"
                              " ORDER BY contaspagar.vlpago DESC")};
}

// The free cheques of every open till as their best reads them; `resto` is the search and the sort.
QString chequesLivresCaixa(const QString &resto)
{
    return QStringLiteral("SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.codcli, cadcliente.cliente,"
                          " contasreceber.vlliq, contasreceber.numcheque, contasreceber.numbanco"
                          " FROM contasreceber FORCE INDEX (ix_cxencerrado_moeda)"
                          " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli, cadmoeda"
                          " WHERE contasreceber.codsangria = 0"
                          " AND contasreceber.parcela REGEXP '^[[:space:]]*[+]?0*([.]0*)?[1-9]'"
                          " AND contasreceber.moeda = cadmoeda.codmoeda AND cadmoeda.tipo = 'CH'"
                          " AND contasreceber.cxencerrado IS NULL AND ") +
           resto + QStringLiteral(", contasreceber.codrec");
}

// The pending list of branch 1 by order or by load: every order's part (only positive amounts in a
// load), then the orders without a salesperson with a positive amount.
QString melhorPendentesPorChave(const QString &comVendedor, const QString &semVendedor, bool soPositivos)
{
    const QString positivo = QStringLiteral(" AND contasreceber.vlliq > 0");
    return partePendentesCaixa(false, QStringLiteral("pedido.dtpedido"),
                               QStringLiteral("IFNULL(IFNULL(cadfunc.apelido, cadfunc.nome), ' ')"),
                               QStringLiteral(" LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc"),
                               comVendedor + (soPositivos ? positivo : QString())) +
           QStringLiteral(" UNION ") +
           partePendentesCaixa(false, QStringLiteral("pedido.dtpedido"), QStringLiteral("' '"), QString(),
                               semVendedor + QStringLiteral(" AND IFNULL(pedido.codfunc, 0) = 0") + positivo) +
           QStringLiteral(" ORDER BY cliente");
}

// The pending list of branch 1 by name: orders without a salesperson, then those with one.
QString melhorPendentesNome(const QString &padrao, bool agrupado)
{
    const QString nome = nomeCaixa + QStringLiteral(" LIKE '%1'").arg(padrao);
    return partePendentesCaixa(agrupado, QStringLiteral("contasreceber.dtfaturamento"), QStringLiteral("' '"), QString(),
                               nome + QStringLiteral(" AND IFNULL(pedido.codfunc, 0) = 0")) +
           QStringLiteral(" UNION ") +
           partePendentesCaixa(agrupado, QStringLiteral("contasreceber.dtfaturamento"),
                               QStringLiteral("IFNULL(IFNULL(cadfunc.apelido, cadfunc.nome), ' ')"),
                               agrupado ? QStringLiteral(" JOIN cadfunc ON IFNULL(pedido.codfunc, 0) = cadfunc.codfunc")
                                        : QStringLiteral(" JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc"),
                               nome + QStringLiteral(" AND contasreceber.vlliq > 0")) +
           QStringLiteral(" ORDER BY cliente");
}

// The payables register's list with one filter, over the period it opens with (the generated
// shop's today less a year, plus half a year) or without a period.
Tabela listaPagar(Database &db, FiltroContasPagar filtro, const QString &texto,
                  SituacaoContasPagar situacao = SituacaoContasPagar::Abertas, bool semData = true)
{
    FiltrosContasPagar f;
    f.filtro = filtro;
    f.texto = texto;
    f.situacao = situacao;
    f.semData = semData;
    f.de = QDate(2026, 11, 30).addDays(-365);
    f.ate = QDate(2026, 11, 30).addDays(180);
    return listaContasPagar(db, f);
}

Scenario contasPagar(const QString &name, FiltroContasPagar filtro, const QString &texto,
                     SituacaoContasPagar situacao = SituacaoContasPagar::Abertas, bool semData = true)
{
    return registerList(name, [=](Database &db) { return listaPagar(db, filtro, texto, situacao, semData); });
}

// The payables register's statement for the best column: the payables driving (STRAIGHT_JOIN) or
// the names (JOIN), with the conditions of each branch.
QString melhorContasPagar(const QString &junta, const QString &condicaoFornec, const QString &condicaoFunc)
{
    const QString colunas = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtpagamento, contaspagar.historico, contaspagar.dtlancamento,"
        " contaspagar.dtvencimento, %1 AS fantasia, %2 AS codfornec, %3 AS fornecedor, contaspagar.vldesconto,"
        " contaspagar.vljuros, contaspagar.valor, '%4' AS Tipo2 FROM contaspagar ");
    return colunas.arg(QStringLiteral("cadfornec.fantasia"), QStringLiteral("contaspagar.codfornec"),
                       QStringLiteral("cadfornec.fornecedor"), QStringLiteral("F")) +
           junta + QStringLiteral(" cadfornec ON cadfornec.codfornec = contaspagar.codfornec WHERE 1 = 1") +
           condicaoFornec + QStringLiteral(" UNION ALL ") +
           colunas.arg(QStringLiteral("cadfunc.apelido"), QStringLiteral("contaspagar.codfunc"),
                       QStringLiteral("cadfunc.nome"), QStringLiteral("V")) +
           junta + QStringLiteral(" cadfunc ON cadfunc.codfunc = contaspagar.codfunc WHERE 1 = 1") + condicaoFunc +
           QStringLiteral(" ORDER BY dtvencimento, coddebito");
}

QString melhorContasPagar(const QString &condicao)
{
    return melhorContasPagar(QStringLiteral("STRAIGHT_JOIN"), condicao, condicao);
}

void login(Database &db)
{
    Sessao sessao;
    if (entrar(db, sessao, QStringLiteral("VEND001"), QStringLiteral("bench")) != ResultadoLogin::Ok)
        throw std::runtime_error("VEND001 cannot log in with the password \"bench\"");
}

// A login checks the typed password against its stored hash, slow by design (key stretching):
// the client and the best statements are given that same check's time, which no statement does,
// timed in turn with the runs (one check timed apart swung with the machine's load).
Scenario loginComConferencia()
{
    return {QStringLiteral("login"), [](Bench &bench) {
                const QString guardada =
                    bench.db()
                        .scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE login = ? ORDER BY codusur LIMIT 1"),
                                {QStringLiteral("VEND001")})
                        .toString();
                Result r = bench.compareWithClient(login, [guardada] {
                    if (!PasswordHash::matches(QStringLiteral("bench"), guardada))
                        throw std::runtime_error("VEND001's password is not \"bench\"");
                });
                r.reference = QStringLiteral("client and best: with the password's check (%1 ms) added, run by run")
                                  .arg(r.semComandoMs, 0, 'f', 1);
                return r;
            }};
}

// The goals panel of salesperson 1, down to the texts of its labels.
std::function<void(Database &)> metas(bool porFaturamento)
{
    return [porFaturamento](Database &db) { textosDasMetas(calculaMetas(db, QStringLiteral("1"), porFaturamento)); };
}

// The goals panel's statements for salesperson 1 over a date of the order (its day, week and
// month, the last with its goal), and the pending total of the employee's open orders.
QStringList statementsMetas(const QString &data)
{
    const QString pedidos =
        QStringLiteral("pedidoitens.numped = pedido.numped AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL"
                       " AND pedido.vlliquido > 0 AND pedido.tipopedido NOT IN ('B','O','T','X','C')");
    const QString venda = QStringLiteral("IFNULL(SUM(pedidoitens.vlliq - IFNULL(pedidoitens.DescGlobal, 0)), 0)");
    const QString dia = QStringLiteral("SELECT %1 Venda, COUNT(DISTINCT pedido.numped) QtVenda FROM pedido, pedidoitens"
                                       " WHERE %2 AND %3 AND pedidoitens.vlliq > 0 AND pedidoitens.codfunc = '1'");
    return {dia.arg(venda, pedidos, QStringLiteral("pedido.%1 = CURRENT_DATE").arg(data)),
            dia.arg(venda, pedidos,
                    QStringLiteral("WEEK(pedido.%1) = WEEK(CURRENT_DATE) AND YEAR(pedido.%1) = YEAR(CURRENT_DATE)"
                                   " AND pedido.%1 BETWEEN CURRENT_DATE - INTERVAL (DAYOFWEEK(CURRENT_DATE) - 1) DAY"
                                   " AND CURRENT_DATE + INTERVAL (7 - DAYOFWEEK(CURRENT_DATE)) DAY")
                        .arg(data)),
            QStringLiteral("SELECT IFNULL(SUM(pedidoitens.vlliq), 0) FROM pedido, pedidoitens WHERE %1"
                           " AND pedido.dtfatura IS NULL AND pedido.codfunc = '1'")
                .arg(pedidos),
            QStringLiteral("SELECT IF(cadmetavenda.DiasUteis > 0, cadmetavenda.Valor / cadmetavenda.DiasUteis,"
                           " cadmetavenda.Valor / 26) MetaDia, cadmetavenda.Valor / 4 MetaSemana, %1 Venda,"
                           " cadmetavenda.Valor Meta FROM pedido, cadfunc, cadmetavenda, pedidoitens WHERE %2"
                           " AND cadfunc.codfunc = pedidoitens.codfunc AND MONTH(pedido.%3) = MONTH(CURRENT_DATE)"
                           " AND YEAR(pedido.%3) = YEAR(CURRENT_DATE) AND pedido.%3 BETWEEN CURRENT_DATE"
                           " - INTERVAL (DAYOFMONTH(CURRENT_DATE) - 1) DAY AND LAST_DAY(CURRENT_DATE)"
                           " AND cadmetavenda.Mes = MONTH(CURRENT_DATE) AND cadmetavenda.Ano = YEAR(CURRENT_DATE)"
                           " AND cadmetavenda.CodFunc = cadfunc.codfunc AND cadfunc.codfunc = '1'"
                           " AND pedidoitens.codfunc = '1' AND pedidoitens.vlliq > 0 AND cadmetavenda.Valor > 0"
                           " GROUP BY cadfunc.codfunc")
                .arg(venda, pedidos, data)};
}

// The customer register's list under a condition.
QString customersWhere(const QString &condicao)
{
    return QStringLiteral("SELECT codcli, cliente, apelido, fantasia, endereco, bairro, cidade, uf, cep, cnpj, cpf, tel1,"
                          " tel2, tel3 FROM cadcliente WHERE %1 ORDER BY cliente")
        .arg(condicao);
}

// The product register's list under a condition.
QString productsWhere(const QString &condicao)
{
    return QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, cadprod.codfabricante, cadprod.ean13,"
                          " cadprod.revenda, cadprod.codsecao, cadsecao.secao AS Secao, CASE cadprod.ordemAtendimento"
                          " WHEN 0 THEN 'MECANICA' WHEN 1 THEN 'BALANCEAMENTO' WHEN 2 THEN 'ALINHAMENTO' END AS ORDE"
                          " FROM cadprod LEFT JOIN cadsecao ON cadprod.codsecao = cadsecao.codsecao WHERE %1"
                          " ORDER BY cadprod.descricao")
        .arg(condicao);
}

// The F7 search's products, read as the hint says, under a condition.
QString searchWhere(const QString &hint, const QString &condicao)
{
    return QStringLiteral("SELECT cadprod.revenda, cadprod.referencia, cadprod.aplicacao, cadprod.codprod,"
                          " cadprod.descricao, cadprod.qtestoque, cadprod.punit, cadprod.codfabricante, cadsecao.secao,"
                          " cadprod.ean13, cadprod.vlmenorpreco, cadprod.Promocional FROM cadprod %1"
                          " STRAIGHT_JOIN cadsecao ON cadsecao.codsecao = cadprod.codsecao WHERE %2"
                          " AND cadprod.excluido = 'N' AND cadprod.materiaprima = 'N' AND cadprod.TabPreco = 'S'"
                          " ORDER BY cadprod.descricao")
        .arg(hint, condicao);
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

// The salespeople analysis' best statements: each item's exchanges summed apart, and the sums
// its lists show.
QString trocasDoItemMelhor()
{
    return QStringLiteral(" LEFT JOIN (SELECT coditem, SUM(CAST(IFNULL(qtde, 0) AS DECIMAL(20, 4))"
                          " * CAST(IFNULL(prvenda, 0) AS DECIMAL(20, 4))) AS valor FROM trocaitens GROUP BY coditem) troca"
                          " ON troca.coditem = pedidoitens.coditem");
}

QString colunasVendedorMelhor()
{
    const QString troca = QStringLiteral("SUM(IFNULL(troca.valor, 0))");
    const QString liquido = QStringLiteral("SUM(CAST(pedidoitens.vlliq AS DECIMAL(20, 4))"
                                           " - CAST(IFNULL(pedidoitens.DescGlobal, 0) AS DECIMAL(20, 4)))");
    return QStringLiteral("CAST(%1 AS DOUBLE) AS ValTroca, SUM(pedidoitens.qt) AS TotQt, CAST(%2 AS DOUBLE) AS totfunc,"
                          " CAST(%2 - %1 AS DOUBLE) AS totalfunc")
        .arg(troca, liquido);
}

// The month's goods sold by the salespeople paid by percentage, grouped as `agrupa` says.
QString analiseVendedores(const QString &colunas, const QString &moeda, const QString &agrupa,
                          const QString &condicao = QString())
{
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", ") + colunasVendedorMelhor() +
           QStringLiteral(" FROM pedido") + moeda +
           QStringLiteral(" JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                          " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao) ON pedidoitens.codprod = cadprod.codprod"
                          " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc") +
           trocasDoItemMelhor() +
           QStringLiteral(" WHERE pedido.dtpedido BETWEEN '2026-10-31' AND '2026-11-30' AND cadprod.revenda = 'S'"
                          " AND cadfunc.tpcomissao = 'P'") +
           condicao +
           QStringLiteral(" AND pedido.Estatistica = 'S' AND pedido.TipoPedido NOT IN ('P', 'C', 'T', 'B', 'O', 'X')"
                          " GROUP BY ") +
           agrupa;
}

// A report's best statements over the period its scenario reads, the last month or the last year:
// :de and :ate stand for the period's first and last days.
QStringList noPeriodo(bool ano, QStringList statements)
{
    for (QString &s : statements)
        s.replace(QStringLiteral(":de"), ano ? QStringLiteral("'2025-12-01'") : QStringLiteral("'2026-11-01'"))
            .replace(QStringLiteral(":ate"), QStringLiteral("'2026-11-30'"));
    return statements;
}

template <class Leitura> Scenario relatorioPeriodo(const QString &name, bool ano, Leitura leitura, QStringList best)
{
    return withBest(relatorioPeriodo(name, ano, std::move(leitura)), noPeriodo(ano, std::move(best)));
}

// The best statements of each finance report, over :de to :ate.
QStringList melhorFluxoCaixa()
{
    return {QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa"
                           " WHERE dtmovimento BETWEEN :de AND :ate ORDER BY dtmovimento, id"),
            QStringLiteral("SELECT moeda, SUM(valor) AS valor FROM fluxocaixa FORCE INDEX (ix_dtmovimento)"
                           " WHERE dtmovimento BETWEEN :de AND :ate GROUP BY moeda ORDER BY moeda")};
}

// Sums of money are each stored value at its cents, added exactly (somaEmCentavos), in the best
// statements as in the program: a sum of the raw DOUBLEs is cheaper but not the same figure. The
// period's rows are summed by account from their date's index before the accounts' names are joined.
QString somaPorContaMelhor(const QString &tabela, const QString &coluna, const QString &data)
{
    return QStringLiteral("SELECT somas.codconta, cadcontagerencial.descricao, somas.valor"
                          " FROM (SELECT %1.codconta, %3 AS valor FROM %1 WHERE %1.%2 BETWEEN :de AND :ate"
                          " GROUP BY %1.codconta) somas JOIN cadcontagerencial ON somas.codconta = cadcontagerencial.codconta"
                          " ORDER BY cadcontagerencial.descricao")
        .arg(tabela, data, somaEmCentavos(tabela + QLatin1Char('.') + coluna));
}

// The revenue's rows are each account's sum and, apart from it, the values a card title may
// have been settled at, from one reading of the period's titles.
QStringList melhorResultadoEmpresa()
{
    const QString cartao = QStringLiteral("contasreceber.txadministrativa > 0 AND contasreceber.vltotal > contasreceber.vlliq");
    return {somaPorContaMelhor(QStringLiteral("contaspagar"), QStringLiteral("vlpago"), QStringLiteral("dtpagamento")),
            QStringLiteral("SELECT contasreceber.codconta, cadcontagerencial.descricao, IF(%1, contasreceber.vlliq, NULL) AS cl,"
                           " IF(%1, contasreceber.vltotal, NULL) AS cb, IF(%1, contasreceber.txadministrativa, NULL) AS ct,"
                           " %2 AS liquido, COUNT(*) AS titulos"
                           " FROM contasreceber JOIN cadcontagerencial ON contasreceber.codconta = cadcontagerencial.codconta"
                           " WHERE contasreceber.dtquitacao BETWEEN :de AND :ate"
                           " GROUP BY contasreceber.codconta, cadcontagerencial.descricao, cl, cb, ct")
                .arg(cartao, somaEmCentavos(QStringLiteral("contasreceber.vlliq")))};
}

QStringList melhorTitulosLiquidados()
{
    return {QStringLiteral("SELECT contasreceber.dtquitacao, contasreceber.vlliq, contasreceber.codcli, cadcliente.cliente"
                           " FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                           " STRAIGHT_JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                           " WHERE contasreceber.dtquitacao BETWEEN :de AND :ate ORDER BY contasreceber.dtquitacao")};
}

QStringList melhorContasAPagar()
{
    return {QStringLiteral("SELECT contaspagar.coddebito, contaspagar.dtvencimento, contaspagar.valor,"
                           " contaspagar.codfornec, cadfornec.fornecedor, contaspagar.historico"
                           " FROM contaspagar STRAIGHT_JOIN cadfornec ON contaspagar.codfornec = cadfornec.codfornec"
                           " WHERE contaspagar.vlpago IS NULL AND contaspagar.dtvencimento BETWEEN :de AND :ate"
                           " ORDER BY contaspagar.dtvencimento")};
}

QStringList melhorContasPagas()
{
    const QString favorecido = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtvencimento, %1 AS favorecido, contaspagar.vlpago,"
        " contaspagar.dtpagamento, contaspagar.codconta, cadcontagerencial.descricao, contaspagar.historico"
        " FROM contaspagar STRAIGHT_JOIN %2 LEFT JOIN cadcontagerencial ON contaspagar.codconta = cadcontagerencial.codconta"
        " WHERE contaspagar.dtpagamento BETWEEN :de AND :ate");
    return {somaPorContaMelhor(QStringLiteral("contaspagar"), QStringLiteral("vlpago"), QStringLiteral("dtpagamento")),
            QStringLiteral("SELECT contaspagar.dtvencimento, contaspagar.dtpagamento, contaspagar.codconta,"
                           " cadcontagerencial.descricao, contaspagar.vlpago, contaspagar.historico"
                           " FROM contaspagar JOIN cadcontagerencial ON contaspagar.codconta = cadcontagerencial.codconta"
                           " WHERE contaspagar.dtpagamento BETWEEN :de AND :ate"
                           " ORDER BY cadcontagerencial.descricao, contaspagar.coddebito"),
            favorecido.arg(QStringLiteral("cadfornec.fornecedor"),
                           QStringLiteral("cadfornec ON contaspagar.codfornec = cadfornec.codfornec")) +
                QStringLiteral(" UNION ALL ") +
                favorecido.arg(QStringLiteral("cadfunc.nome"), QStringLiteral("cadfunc ON contaspagar.codfunc = cadfunc.codfunc")) +
                QStringLiteral(" ORDER BY dtpagamento, coddebito")};
}

QStringList melhorTitulosAbertos()
{
    return {QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, contasreceber.numped, contasreceber.parcela,"
                           " contasreceber.dtfaturamento, contasreceber.dtvencimento, cadmoeda.moeda,"
                           " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq"
                           " FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                           " STRAIGHT_JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                           " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                           " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo <> 'CC'"
                           " AND contasreceber.dtvencimento BETWEEN :de AND :ate"
                           " ORDER BY contasreceber.dtvencimento, contasreceber.codrec")};
}

QStringList melhorVendasTipoPagamento()
{
    // Written apart from the program's: the range of the billing day's index summed by tender on
    // its own, the handful of sums then named.
    return {QStringLiteral("SELECT soma.moedaorig, m.moeda, soma.valor, soma.quantidade"
                           " FROM (SELECT r.moedaorig, SUM(r.vlliq) AS valor, COUNT(*) AS quantidade"
                           " FROM contasreceber r FORCE INDEX (ix_dtfaturamento_moedaorig_codconta_vlliq)"
                           " WHERE r.dtfaturamento BETWEEN :de AND :ate GROUP BY r.moedaorig) soma"
                           " STRAIGHT_JOIN cadmoeda m ON m.codmoeda = soma.moedaorig ORDER BY m.moeda")};
}

QStringList melhorProjecaoVendas()
{
    return {QStringLiteral("SELECT contasreceber.dtfaturamento, SUM(contasreceber.vlliq) AS valor FROM contasreceber"
                           " FORCE INDEX (ix_dtfaturamento_moedaorig_codconta_vlliq)"
                           " JOIN cadcontagerencial ON contasreceber.codconta = cadcontagerencial.codconta"
                           " WHERE contasreceber.dtfaturamento BETWEEN :de AND :ate"
                           " GROUP BY contasreceber.dtfaturamento ORDER BY contasreceber.dtfaturamento")};
}

// The receivables desk's list read with one search kind and its switches.
std::function<Tabela(Database &)> leDesk(TipoPesquisa tipo, const QString &texto, bool agrupar = false,
                                         bool quitados = false)
{
    return [=](Database &db) {
        FiltroTitulos f;
        f.tipo = tipo;
        f.texto = texto;
        f.agrupar = agrupar;
        f.mostrarQuitados = quitados;
        const Consulta c = pesquisaTitulos(f);
        return leTabela(db, c.sql, c.valores);
    };
}

Scenario titulosDesk(const QString &name, TipoPesquisa tipo, const QString &texto, bool agrupar = false,
                     bool quitados = false)
{
    return registerList(name, leDesk(tipo, texto, agrupar, quitados));
}

// A search a user types into, as its window runs it (LeituraEmFundo, in pages): the time from
// the search to its first rows in the grid, read apart on connections of their own. Best: the
// whole list read on the window's own connection, as the window read it before.
Scenario primeirasLinhas(const QString &name, std::function<Tabela(Database &)> list)
{
    return {name, [list = std::move(list)](Bench &bench) {
                const auto apart = [&] {
                    QElapsedTimer t;
                    t.start();
                    LeituraEmFundo leitura(bench.db(), nullptr);
                    bool fim = false;
                    std::exception_ptr erro;
                    leitura.inicia(
                        [&list, &fim](Database &db) -> std::function<void()> {
                            auto tabela = std::make_shared<Tabela>(list(db));
                            return [tabela, &fim] {
                                mostraNaGrade(*tabela);
                                fim = true;
                            };
                        },
                        [&fim, &erro](std::exception_ptr e) {
                            erro = e;
                            fim = true;
                        },
                        PesquisaEmFundo::LinhasDaPagina);
                    while (!fim)
                        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
                    if (erro)
                        std::rethrow_exception(erro);
                    return double(t.nsecsElapsed()) / 1e6;
                };
                const auto inPlace = [&] {
                    QElapsedTimer t;
                    t.start();
                    mostraNaGrade(list(bench.db()));
                    return double(t.nsecsElapsed()) / 1e6;
                };
                QList<double> apartMs, inPlaceMs;
                for (int i = 0; i < bench.settings().runs; ++i) {
                    // Each run on connections of their own after an untimed run on them, as in
                    // Bench::compareWithClient: the window's made again, and a session value of
                    // the run's own, so that the readers open theirs anew too.
                    bench.db().applySession(QStringLiteral("SET @bench_vez = ?"), {i});
                    bench.db().openLike(bench.db().session());
                    apart();
                    apartMs.append(apart());
                    inPlace();
                    inPlaceMs.append(inPlace());
                }
                Result r;
                r.programMs = median(apartMs);
                r.programMinMs = minimum(apartMs);
                r.bestMs = median(inPlaceMs);
                r.bestMinMs = minimum(inPlaceMs);
                r.reference = QStringLiteral("best: the whole list read on the window's connection");
                return r;
            }};
}

// The service-order desk's search as it opens: only orders not yet invoiced unless the box is
// unticked (its summary is read apart on its own).
Tabela mesaComoAbre(Database &db, FiltrosMesaOS::Campo campo, const QString &texto, bool soNaoFaturadas = true)
{
    FiltrosMesaOS f;
    f.soNaoFaturadas = soNaoFaturadas;
    f.campo = campo;
    f.texto = texto;
    return MontaListaOS(db, f);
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

// The open titles in due-date order from the index that carries the desk's columns, then each
// one's tender and customer by key.
const QString abertosPrimeiro = QStringLiteral(
    " FROM contasreceber FORCE INDEX (ix_dtquitacao_lista) STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");
// The titles, then their tender and customer, as the server picks.
const QString titulosPrimeiro = QStringLiteral(
    " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
    " JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");
// The customers a filter picks, then each one's open or settled titles.
const QString titulosClientesPrimeiro = QStringLiteral(
    " FROM cadcliente STRAIGHT_JOIN contasreceber FORCE INDEX (ix_codcli_dtquitacao)"
    " ON contasreceber.codcli = cadcliente.codcli JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda");

// One part of the thermal conference's customers (branch 1's open till), for its best statements.
QString conferencia(const QString &colunas, bool cartao, const QString &resto)
{
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM contasreceber FORCE INDEX (ix_codfilial_cxencerrado)"
                          " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                          " STRAIGHT_JOIN cadmoeda m2 ON m2.codmoeda = contasreceber.moedaorig") +
           (cartao ? QStringLiteral(" STRAIGHT_JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moedaorig")
                   : QStringLiteral(" STRAIGHT_JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda")) +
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
    QStringLiteral(" FROM contasreceber FORCE INDEX (ix_avulso_dtquitacao)"
                   " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli");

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
// rolled back at the end, so every run closes the same open day. Returns the milliseconds up to
// where the shop's closing would commit: the rollback is the bench's own and is left out, as a
// commit costs a few milliseconds while undoing the closing's writes costs about as much as
// making them and grows with the size of the indexes they went into.
double fechaCaixaFilial1(Database &db)
{
    QElapsedTimer timer;
    timer.start();
    Transaction t(db);
    PedidoFechamento p;
    p.filial = 1;
    p.quem = {131, 52, QStringLiteral("CAIXA01")};
    confereFechamento(db, p);
    encerraCaixa(db, p);
    return double(timer.nsecsElapsed()) / 1e6;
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
// holds that day alone (goal: within 1.1x). Each run is rolled back untimed, on both sides. The
// two shops take turns, so that a loaded machine weighs on both alike.
Result fechamentoCaixa(Bench &bench)
{
    Result r = bench.compareWithClient(fechaCaixaFilial1);
    const QString destino = copiaDeUmDia(bench);
    QList<double> cincoAnos;
    QList<double> umDia;
    {
        Database loja(QStringLiteral("bench_um_dia"));
        DbSettings s = bench.settings().db;
        s.database = destino;
        loja.open(s);
        // Each run on a connection of its own, as in Bench::compareWithClient.
        const auto fecha = [](Database &db) {
            db.openLike(db.session());
            db.applySession(QStringLiteral("SET TIMESTAMP = ?"), {shopNow()});
            return fechaCaixaFilial1(db);
        };
        fecha(loja);
        for (int i = 0; i < bench.settings().verdictRuns; ++i) {
            cincoAnos.append(fecha(bench.db()));
            umDia.append(fecha(loja));
        }
    }
    bench.db().execute(QStringLiteral("DROP DATABASE `%1`").arg(destino));
    r.programMs = median(cincoAnos);
    r.programMinMs = minimum(cincoAnos);
    r.bestMs = median(umDia);
    r.bestMinMs = minimum(umDia);
    r.verdict = true;
    r.reference = QStringLiteral("best: the same day closed on a shop that holds it alone");
    return r;
}


} // namespace

const QList<Scenario> &scenarios()
{
    static const QList<Scenario> list = {
        {QStringLiteral("startup"), compareStartup},
        // Best: the program's statements, each a key or a small table.
        withBest(loginComConferencia(),
                 {QStringLiteral("SELECT codusur, senha FROM cadusuario WHERE login = 'VEND001' ORDER BY codusur"),
                  QStringLiteral("SELECT * FROM cadusuario WHERE codusur = 2"),
                  QStringLiteral("SELECT * FROM cadperfil WHERE codperfil = 2"),
                  QStringLiteral("SELECT * FROM cadperfil2 WHERE codperfil2 = 2"),
                  QStringLiteral("SELECT recebecomissao FROM cadfunc WHERE codfunc = 1"),
                  QStringLiteral("SELECT * FROM paramgerais LIMIT 1"),
                  QStringLiteral("SELECT codempresa, ifnull(Apelido, fantasia) nome FROM cadempresa ORDER BY codempresa LIMIT 1"),
                  QStringLiteral("SELECT * FROM cadbanco WHERE codbanco = '1'"),
                  QStringLiteral("SELECT * FROM cadparametos WHERE codfilial = '1'"),
                  QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = '1'")}),
        // Best: the program's statements: each period is a ref or range on its date's index, the
        // items come by their order and the open orders by (codfunc, dtfatura); reading the
        // salesperson's items first would read every item of their history.
        withBest(codePath(QStringLiteral("metas"), metas(false)), statementsMetas(QStringLiteral("dtpedido"))),
        withBest(codePath(QStringLiteral("metas_faturamento"), metas(true)), statementsMetas(QStringLiteral("dtfatura"))),
        // Best: the program's statements over tables of a few rows.
        withBest(listWindow(QStringLiteral("usuarios"), listaUsuarios, {"codusur", "login", "perfil", "status", "depto"}),
                 {QStringLiteral("SELECT * FROM cadusuario ORDER BY login")}),
        withBest(listWindow(QStringLiteral("perfis"), listaPerfis, {"codperfil", "perfil"}),
                 {QStringLiteral("SELECT * FROM cadperfil ORDER BY codperfil")}),
        // The customer register opens on every customer; then a name is typed, and a CPF.
        // Best: the program's statement: every customer is listed, so the table is read whole and
        // sorted (its name index in order would look every row up by key instead).
        withBest(registerList(QStringLiteral("clientes"),
                              [](Database &db) { return listaClientes(db, FiltroCliente::NomeApelido, QString()); }),
                 {customersWhere(QStringLiteral("(cliente LIKE '%%' OR apelido LIKE '%%' OR fantasia LIKE '%%')"))}),
        // Best: the program's statement: a text in any of three columns is a whole read; the three
        // indexes read as ranges with the text checked inside cost as much.
        withBest(registerList(QStringLiteral("clientes_nome"),
                              [](Database &db) {
                                  return listaClientes(db, FiltroCliente::NomeApelido, QStringLiteral("SILVA"));
                              }),
                 {customersWhere(
                     QStringLiteral("(cliente LIKE '%SILVA%' OR apelido LIKE '%SILVA%' OR fantasia LIKE '%SILVA%')"))}),
        // Best: the program's statement, a range on the CPF index.
        withBest(registerList(QStringLiteral("clientes_cpf"),
                              [](Database &db) { return listaClientes(db, FiltroCliente::CPF, QStringLiteral("123.4")); }),
                 {customersWhere(QStringLiteral("cpf LIKE '123.4%'"))}),
        // Best: the program's statements: every product is a whole read, the services a ref on the
        // kind's index, a code the key.
        withBest(registerList(QStringLiteral("produtos"),
                              [](Database &db) {
                                  return listaProdutos(db, FiltroProduto::Descricao, TipoProduto::Todos, QString());
                              }),
                 {productsWhere(QStringLiteral("cadprod.descricao LIKE '%%'"))}),
        withBest(registerList(QStringLiteral("produtos_servicos"),
                              [](Database &db) {
                                  return listaProdutos(db, FiltroProduto::Descricao, TipoProduto::Servicos,
                                                       QStringLiteral("TROCA"));
                              }),
                 {productsWhere(QStringLiteral("cadprod.descricao LIKE '%TROCA%' AND cadprod.revenda = 'N'"))}),
        withBest(registerList(QStringLiteral("produtos_codigo"),
                              [](Database &db) {
                                  return listaProdutos(db, FiltroProduto::CodigoInterno, TipoProduto::Todos,
                                                       QStringLiteral("4711"));
                              }),
                 {productsWhere(QStringLiteral("cadprod.codprod = '4711'"))}),
        // The stock per branch of every active product, and the rebuild of one product's branches.
        // Best: the products, then every branch row in key order; both are whole reads by nature.
        withBest(codePath(QStringLiteral("estoque"), [](Database &db) { carregaListaEstoque(db); }),
                 {QStringLiteral("SELECT codprod, descricao, und, punit, qtestoque FROM cadprod"
                                 " WHERE foradelinha = 'N' AND revenda = 'S' ORDER BY descricao"),
                  QStringLiteral("SELECT codprod, codfilial, qt FROM estoquef"
                                 " WHERE codfilial BETWEEN 1 AND 10 ORDER BY codprod, codfilial, codestfil")}),
        codePath(QStringLiteral("recalcula_estoque"), [](Database &db) { recalculaEstoqueFiliais(db, 4711); }),
        // The F7 search as it opens (every product) and in each of its ways.
        // Best: every product is a whole read, products first (from the sections every product
        // would be read through their index).
        withBest(registerList(QStringLiteral("busca_abre"),
                              [](Database &db) { return buscaProdutos(db, ModoBusca::Descricao, QString(), false); }),
                 {searchWhere(QString(), QStringLiteral("cadprod.descricao LIKE '%%'"))}),
        // Best: the column's index read as a range with the text checked inside it, then only the
        // products that hold it, in the index's order for the description.
        withBest(registerList(QStringLiteral("busca_descricao"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::Descricao, QStringLiteral("FILTRO"), false);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_descricao)"),
                              QStringLiteral("cadprod.descricao IS NOT NULL AND cadprod.descricao LIKE '%FILTRO%'"))}),
        // Best: the code is the key, held in the sections' index: read as a range with the text
        // checked inside it.
        withBest(registerList(QStringLiteral("busca_codigo"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::CodInterno, QStringLiteral("471"), false);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_codsecao)"),
                              QStringLiteral("cadprod.codsecao IS NOT NULL AND cadprod.codprod LIKE '%471%'"))}),
        // Best: the maker's codes' index read as a range with the text checked inside it.
        withBest(registerList(QStringLiteral("busca_fabricante"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::CodFabricante, QStringLiteral("A00"), false);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_codfabricante)"),
                              QStringLiteral("cadprod.codfabricante IS NOT NULL AND cadprod.codfabricante LIKE '%A00%'"))}),
        // Best: the bar codes' index read as a range with the text checked inside it.
        withBest(registerList(QStringLiteral("busca_barras"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::CodBarras, QStringLiteral("7891"), false);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_ean13)"),
                              QStringLiteral("cadprod.ean13 IS NOT NULL AND cadprod.ean13 LIKE '%7891%'"))}),
        // Best: the references' index read as a range with the text checked inside it.
        withBest(registerList(QStringLiteral("busca_referencia"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::Referencia, QStringLiteral("12"), false);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_referencia)"),
                              QStringLiteral("cadprod.referencia IS NOT NULL AND cadprod.referencia LIKE '%12%'"))}),
        // Best: the applications' index read as a range with the text checked inside it.
        withBest(registerList(QStringLiteral("busca_aplicacao"),
                              [](Database &db) {
                                  return buscaProdutos(db, ModoBusca::Aplicacao, QStringLiteral("GOL"), true);
                              }),
                 {searchWhere(QStringLiteral("FORCE INDEX (ix_aplicacao)"),
                              QStringLiteral("cadprod.aplicacao IS NOT NULL AND cadprod.aplicacao LIKE '%GOL%'"
                                             " AND cadprod.qtestoque > 0"))}),
        // The service-order desk as it opens and searching a plate; the editor's customer
        // search, plate suggestions and the vehicle history as it opens.
        // Best: the plan already is the orders not invoiced read backward in the invoicing date's
        // index, newest first, stopping at the thousandth.
        withBest(
            registerList(QStringLiteral("mesa_os"), [](Database &db) { return MontaListaOS(db, FiltrosMesaOS()); }),
            {listaMesa(pedidosPrimeiro(QStringLiteral("ix_dtfatura")), QStringLiteral(" AND pedido.dtfatura IS NULL"),
                       QStringLiteral(" LIMIT 1000"))}),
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
        // Best: the plan already is the names' index read in order, stopping at the 500th match.
        withBest(registerList(QStringLiteral("clientes_os"),
                              [](Database &db) {
                                  return procuraClientesOS(db, CampoProcuraCliente::ClienteApelido,
                                                           TipoVendaProcura::Todos, QStringLiteral("MARIA"));
                              }),
                 {QStringLiteral("SELECT codcli, cliente, apelido, fantasia, cnpj, cpf FROM cadcliente FORCE INDEX"
                                 " (ix_cliente) WHERE cliente <> '' AND (cliente LIKE '%MARIA%' OR apelido LIKE '%MARIA%')"
                                 " ORDER BY cliente LIMIT 500")}),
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
        // Best: per salesperson, the unpaid items from their index alone; their orders found in the
        // key's own index and the orders not invoiced in the invoicing date's, no order row read.
        withBest(registerList(QStringLiteral("comissao_a_pagar"), [](Database &db) { return comissaoAPagar(db); }),
                 {QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, SUM(pedidoitens.vlcomissao) AS total FROM"
                                 " cadfunc STRAIGHT_JOIN pedidoitens FORCE INDEX (ix_dtpagcomissao_codfunc) ON"
                                 " pedidoitens.codfunc = cadfunc.codfunc STRAIGHT_JOIN pedido FORCE INDEX"
                                 " (index_numped) ON pedido.numped = pedidoitens.numped WHERE"
                                 " pedidoitens.dtpagcomissao IS NULL AND NOT EXISTS (SELECT 1 FROM pedido aberto"
                                 " FORCE INDEX (ix_dtfatura) WHERE aberto.dtfatura IS NULL AND aberto.numped ="
                                 " pedidoitens.numped) GROUP BY pedidoitens.codfunc, cadfunc.nome ORDER BY"
                                 " cadfunc.nome, pedidoitens.codfunc")}),
        // The desk's other filters, and the lists of the order, commission, appointment, parts,
        // statistics and counter windows as a user fills them (the shop's today is 30/11/2026).
        // Best: the customers first, then their service orders by (customer, kind).
        withBest(mesaOS(QStringLiteral("mesa_os_cliente"), FiltrosMesaOS::Campo::Cliente, QStringLiteral("SILVA")),
                 {listaMesa(clientesPrimeiro, QStringLiteral(" AND cadcliente.cliente LIKE '%SILVA%'"))}),
        // Best: the models' index read as a range, the pattern checked inside it.
        withBest(mesaOS(QStringLiteral("mesa_os_modelo"), FiltrosMesaOS::Campo::Modelo, QStringLiteral("ARGO")),
                 {listaMesa(pedidosPrimeiro(QStringLiteral("ix_modelo")),
                            QStringLiteral(" AND pedido.modelo IS NOT NULL AND pedido.modelo LIKE '%ARGO%'"))}),
        // Best: the service orders not cancelled, a range of ix_tipoos_dtcancel_marca (441k of 1M
        // orders at scale 1) with the make checked inside the index, so that only the 89k that
        // match are fetched; every order read in key order took 1.7 to 2.4 s on the server, this
        // 1.1 s.
        withBest(mesaOS(QStringLiteral("mesa_os_marca"), FiltrosMesaOS::Campo::Marca, QStringLiteral("FIAT")),
                 {listaMesa(pedidosPrimeiro(QStringLiteral("ix_tipoos_dtcancel_marca")),
                            QStringLiteral(" AND pedido.Marca LIKE '%FIAT%'"))}),
        // Best: the plan already is one order by its key.
        withBest(mesaOS(QStringLiteral("mesa_os_numero"), FiltrosMesaOS::Campo::Numero, QStringLiteral("999000")),
                 {listaMesa(pedidosPrimeiro(), QStringLiteral(" AND pedido.numped = 999000"))}),
        // Best: the orders not invoiced of the brand, a range of their index.
        withBest(registerList(QStringLiteral("mesa_os_codmarca"),
                              [](Database &db) {
                                  FiltrosMesaOS f;
                                  f.codmarca = 1;
                                  return MontaListaOS(db, f);
                              }),
                 {listaMesa(pedidosPrimeiro(QStringLiteral("ix_dtfatura_codmarca")),
                            QStringLiteral(" AND pedido.codmarca = 1 AND pedido.dtfatura IS NULL"),
                            QStringLiteral(" LIMIT 1000"))}),
        // Best: the plan already is the month's orders, a range of the order date's index.
        withBest(registerList(QStringLiteral("consulta_pedidos"),
                              [](Database &db) {
                                  return consultaPedidos(db, QDate(2026, 11, 1), QDate(2026, 11, 30), QString(),
                                                         QStringLiteral("SILVA"));
                              }),
                 {QStringLiteral("SELECT pedido.numped, pedido.dtpedido, cadcliente.codcli, cadcliente.cliente,"
                                 " pedido.vlliquido, pedido.obs1, pedido.placa, pedido.modelo, pedido.marca,"
                                 " pedido.ano, pedido.cor, pedido.kilometragem FROM pedido FORCE INDEX (ix_dtpedido)"
                                 " STRAIGHT_JOIN cadcliente ON pedido.codcli = cadcliente.codcli WHERE"
                                 " pedido.dtpedido BETWEEN '2026-11-01' AND '2026-11-30' AND cadcliente.cliente LIKE"
                                 " '%SILVA%' AND pedido.vlliquido > 0 AND pedido.Estatistica = 'S' ORDER BY"
                                 " pedido.numped")}),
        // Best: the plan already is the month's invoiced orders, a range of the invoicing date's index.
        withBest(registerList(QStringLiteral("status_pedidos"),
                              [](Database &db) {
                                  return pedidosStatus(db, FiltroStatusPedido::Todos, QStringLiteral("SILVA"),
                                                       QDate(2026, 11, 1),
                                                       QDate(2026, 11, 30));
                              }),
                 {QStringLiteral("SELECT pedido.numped, pedido.dtpedido, cadfunc.nome, pedido.codcli,"
                                 " cadcliente.cliente, pedido.separacao, pedido.liberadoem, pedido.liberadousur,"
                                 " pedido.liberadocodusur, pedido.entrega, pedido.entregausur, pedido.entregacodusur"
                                 " FROM pedido FORCE INDEX (ix_dtfatura) STRAIGHT_JOIN cadcliente ON pedido.codcli ="
                                 " cadcliente.codcli LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc WHERE"
                                 " cadcliente.cliente LIKE '%SILVA%' AND pedido.dtfatura BETWEEN '2026-11-01' AND"
                                 " '2026-11-30' AND pedido.dtfatura IS NOT NULL AND pedido.Estatistica = 'S' ORDER BY"
                                 " pedido.dtfatura DESC, pedido.numped DESC")}),
        // Best: the plan already is the union of the two date ranges, then each order's items.
        withBest(registerList(QStringLiteral("comissao_itens"),
                              [](Database &db) {
                                  ConsultaItensVendedor c;
                                  c.codfunc = 1;
                                  c.de = QDate(2026, 11, 1);
                                  c.ate = QDate(2026, 11, 30);
                                  return itensDoVendedor(db, c);
                              }),
                 {QStringLiteral("SELECT pedidoitens.coditem, pedidoitens.numped, pedido.dtpedido,"
                                 " pedido.DtPrevComissao, cadcliente.cliente, cadprod.descricao, pedido.placa,"
                                 " pedido.modelo, pedido.ano, IF(pedidoitens.codfunc = 1, pedidoitens.vlcomissao,"
                                 " pedidoitens.vlcomissaoexterna) AS vlcomissao, pedidoitens.dtpagcomissao,"
                                 " pedidoitens.qt, pedidoitens.perComissao, pedidoitens.punit, pedidoitens.vlliq FROM"
                                 " pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped JOIN cadcliente ON"
                                 " pedidoitens.codcli = cadcliente.codcli JOIN cadprod ON pedidoitens.codprod ="
                                 " cadprod.codprod WHERE 1 = 1 AND pedido.TipoPedido <> 'O' AND pedido.TipoPedido <>"
                                 " 'C' AND pedido.TipoPedido <> 'T' AND pedido.TipoPedido <> 'X' AND"
                                 " pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL AND"
                                 " pedido.DtPagComissInicialVendedor IS NULL AND ((pedido.dtfatura BETWEEN"
                                 " '2026-11-01' AND '2026-11-30') OR (pedido.vlliquido = 0 AND pedido.dtpedido"
                                 " BETWEEN '2026-11-01' AND '2026-11-30')) AND (pedidoitens.codfunc = 1 OR"
                                 " pedidoitens.codfunc2 = 1) GROUP BY pedidoitens.coditem ORDER BY pedido.dtpedido,"
                                 " cadcliente.cliente, pedidoitens.coditem")}),
        // Best: the plan already is the day's appointments, then each customer by key.
        withBest(registerList(QStringLiteral("agenda_dia"),
                              [](Database &db) { return agendaDoDia(db, QDate(2026, 11, 30)); }),
                 {QStringLiteral("SELECT cadagenda.*, cadcliente.cliente, cadcliente.tel1, cadcliente.tel2,"
                                 " cadcliente.tel3, cadcliente.cidade, cadcliente.uf, cadcliente.endereco,"
                                 " cadcliente.bairro FROM cadagenda JOIN cadcliente ON cadagenda.codcli ="
                                 " cadcliente.codcli WHERE cadagenda.dtagendamento = '2026-11-30' ORDER BY"
                                 " cadagenda.dtagendamento, cadagenda.dtservico, cadagenda.hrservico,"
                                 " cadagenda.codagenda")}),
        // Best: the plan already is the period's appointments, then each customer by key.
        withBest(registerList(QStringLiteral("agenda_pesquisa"),
                              [](Database &db) {
                                  FiltroAgenda f;
                                  f.texto = QStringLiteral("SILVA");
                                  f.dia = QDate(2026, 11, 30);
                                  f.periodo = std::make_pair(QDate(2026, 11, 1), QDate(2026, 12, 31));
                                  return pesquisaAgenda(db, f);
                              }),
                 {QStringLiteral("SELECT cadagenda.*, cadcliente.cliente, cadcliente.tel1, cadcliente.tel2,"
                                 " cadcliente.tel3, cadcliente.cidade, cadcliente.uf, cadcliente.endereco,"
                                 " cadcliente.bairro FROM cadagenda JOIN cadcliente ON cadagenda.codcli ="
                                 " cadcliente.codcli WHERE cadagenda.dtagendamento BETWEEN '2026-11-01' AND"
                                 " '2026-12-31' AND (cadcliente.cliente LIKE '%SILVA%' OR cadagenda.placa LIKE"
                                 " '%SILVA%') ORDER BY cadagenda.dtagendamento, cadagenda.dtservico,"
                                 " cadagenda.hrservico, cadagenda.codagenda")}),
        // Best: the plan already is the receipts' items, then their receipts and suppliers by key.
        withBest(registerList(QStringLiteral("pecas_entradas"),
                              [](Database &db) {
                                  return entradasPecas(db, FiltroEntradas::Fornecedor, QStringLiteral("SILVA"),
                                                       QDate(2026, 11, 1),
                                                       QDate(2026, 11, 30));
                              }),
                 {QStringLiteral("SELECT nfentradasitens.dtentrada, nfentradasitens.numnota, cadprod.codfabricante,"
                                 " cadprod.descricao, nfentradasitens.qtent, cadfornec.codfornec, cadfornec.fantasia,"
                                 " nfentradasitens.codusurent, nfentradasitens.usurent FROM nfentradasitens JOIN"
                                 " nfentradas ON nfentradas.numtransent = nfentradasitens.numtransent JOIN cadprod ON"
                                 " cadprod.codprod = nfentradasitens.codprod JOIN cadfornec ON cadfornec.codfornec ="
                                 " nfentradas.codfornec WHERE nfentradasitens.qtent > 0 AND CAST(cadfornec.fantasia"
                                 " AS CHAR) LIKE 'SILVA%' ORDER BY nfentradas.dtentrada, nfentradasitens.numnota")}),
        // Best: the plan already is the names beginning with the text, a range of their index, then their orders.
        withBest(registerList(QStringLiteral("estatisticas_os"),
                              [](Database &db) {
                                  return buscaOSCliente(db, FiltroBuscaOS::Nome, QStringLiteral("SILVA"));
                              }),
                 {QStringLiteral("SELECT pedido.numped, cadcliente.codcli, pedido.dtpedido, cadcliente.cliente,"
                                 " pedido.vlliquido FROM cadcliente FORCE INDEX (ix_cliente) STRAIGHT_JOIN pedido ON"
                                 " pedido.codcli = cadcliente.codcli WHERE cadcliente.cliente LIKE 'SILVA%' ORDER BY"
                                 " cadcliente.cliente, pedido.dtpedido, pedido.numped")}),
        // Best: each customer's service orders, chassis and plate from the customer's index alone.
        withBest(registerList(QStringLiteral("clientes_chassi"),
                              [](Database &db) {
                                  return buscaClientesChassi(db, CampoBuscaChassi::Cliente, QStringLiteral("SILVA"));
                              }),
                 {QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, cadcliente.fantasia, cadcliente.cnpj,"
                                 " cadcliente.cpf, pedido.numchassi, pedido.placa FROM cadcliente STRAIGHT_JOIN"
                                 " pedido FORCE INDEX (ix_codcli_tipoos) ON pedido.codcli = cadcliente.codcli WHERE"
                                 " cadcliente.cliente LIKE '%SILVA%' AND cadcliente.codcli <> 1 AND pedido.tipoos ="
                                 " 'S' GROUP BY pedido.numchassi, cadcliente.codcli, pedido.placa ORDER BY"
                                 " cadcliente.cliente")}),
        // Best: the plan already is the names beginning with the text, a range of their index.
        withBest(registerList(QStringLiteral("venda_clientes"),
                              [](Database &db) { return clientesVenda(db, QStringLiteral("SILVA")); }),
                 {QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, cpf FROM cadcliente WHERE cliente"
                                 " LIKE 'SILVA%' ORDER BY cliente LIMIT 500")}),
        // The desk as it opens searching a customer (orders not invoiced) and the models' summary it
        // shows beside the list; the warranty parts window's four lists, the parts gone out in a
        // month; the statistics of the month for all and for one technician; the commission to pay
        // of one salesperson per order and per product; the counter sale's attendants and a
        // customer's open titles.
        // Best: the customers first, then their service orders not invoiced by (customer, kind, invoicing date).
        withBest(registerList(QStringLiteral("mesa_os_abertas_cliente"),
                              [](Database &db) {
                                  FiltrosMesaOS f;
                                  f.texto = QStringLiteral("SILVA");
                                  return MontaListaOS(db, f);
                              }),
                 {listaMesa(clientesPrimeiro,
                            QStringLiteral(" AND cadcliente.cliente LIKE '%SILVA%' AND pedido.dtfatura IS NULL"))}),
        // Best: the orders not invoiced from their index alone.
        withBest(registerList(QStringLiteral("mesa_os_resumo"), [](Database &db) { return resumoMesaOS(db); }),
                 {QStringLiteral("SELECT pedido.modelo, pedido.Marca, COUNT(*) AS QTDE FROM pedido FORCE INDEX"
                                 " (ix_dtfatura_codmarca), cadcliente WHERE dtfatura IS NULL AND pedido.status IS NOT"
                                 " NULL AND pedido.codcli = cadcliente.codcli AND LENGTH(pedido.marca) > 1 GROUP BY"
                                 " pedido.modelo, pedido.Marca ORDER BY pedido.modelo")}),
        // Best: the plan already is the warranty orders by their index, then their items by key.
        withBest(codePath(QStringLiteral("pecas_pendentes"),
                          [](Database &db) {
                              ConsultaPecas c;
                              c.texto = QStringLiteral("NACIONAL");
                              for (const bool chegaram : {false, true})
                                  for (const bool resumo : {false, true})
                                      mostraNaGrade(pecasGarantia(db, c, chegaram, resumo));
                          }),
                 {QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codfabricante, cadprod.descricao,"
                                 " pedidoitens.qt, cadfornec.fantasia, pedido.protocologarantia,"
                                 " pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente FROM pedido"
                                 " FORCE INDEX (ix_osgarantia) JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN cadfornec ON"
                                 " cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON cadcliente.codcli ="
                                 " pedido.codcli WHERE pedido.osgarantia = 'S' AND CAST(cadfornec.fantasia AS CHAR)"
                                 " LIKE 'NACIONAL%' AND pedido.dtchegadapecareal IS NULL ORDER BY pedido.dtpedido,"
                                 " pedido.numped, pedidoitens.coditem"),
                  QStringLiteral("SELECT cadprod.codfabricante, cadprod.descricao, SUM(pedidoitens.qt) AS qt FROM"
                                 " pedido FORCE INDEX (ix_osgarantia) JOIN pedidoitens ON pedido.numped ="
                                 " pedidoitens.numped JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN"
                                 " cadfornec ON cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON"
                                 " cadcliente.codcli = pedido.codcli WHERE pedido.osgarantia = 'S' AND"
                                 " CAST(cadfornec.fantasia AS CHAR) LIKE 'NACIONAL%' AND pedido.dtchegadapecareal IS"
                                 " NULL GROUP BY cadprod.codfabricante, cadprod.descricao ORDER BY cadprod.descricao"),
                  QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codfabricante, cadprod.descricao,"
                                 " pedidoitens.qt, cadfornec.fantasia, pedido.protocologarantia,"
                                 " pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente FROM pedido"
                                 " FORCE INDEX (ix_osgarantia) JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN cadfornec ON"
                                 " cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON cadcliente.codcli ="
                                 " pedido.codcli WHERE pedido.osgarantia = 'S' AND CAST(cadfornec.fantasia AS CHAR)"
                                 " LIKE 'NACIONAL%' AND pedido.dtchegadapecareal IS NOT NULL ORDER BY"
                                 " pedido.dtpedido, pedido.numped, pedidoitens.coditem"),
                  QStringLiteral("SELECT cadprod.codfabricante, cadprod.descricao, SUM(pedidoitens.qt) AS qt FROM"
                                 " pedido FORCE INDEX (ix_osgarantia) JOIN pedidoitens ON pedido.numped ="
                                 " pedidoitens.numped JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN"
                                 " cadfornec ON cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON"
                                 " cadcliente.codcli = pedido.codcli WHERE pedido.osgarantia = 'S' AND"
                                 " CAST(cadfornec.fantasia AS CHAR) LIKE 'NACIONAL%' AND pedido.dtchegadapecareal IS"
                                 " NOT NULL GROUP BY cadprod.codfabricante, cadprod.descricao ORDER BY"
                                 " cadprod.descricao")}),
        // Best: the plan already is the warranty orders by their index, then their items by key.
        withBest(registerList(QStringLiteral("pecas_saidas"),
                              [](Database &db) {
                                  return saidasPecas(db, FiltroSaidas::DtFaturamento, QString(), QDate(2026, 11, 1),
                                                     QDate(2026, 11, 30));
                              }),
                 {QStringLiteral("SELECT pedido.dtfatura, pedido.numped, cadprod.codfabricante, cadprod.descricao,"
                                 " pedidoitens.qt, pedido.nfpeca, cadfornec.fantasia, pedido.protocologarantia,"
                                 " pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente FROM pedido"
                                 " FORCE INDEX (ix_osgarantia) JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN cadfornec ON"
                                 " cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON cadcliente.codcli ="
                                 " pedido.codcli WHERE pedido.osgarantia = 'S' AND pedido.dtfatura BETWEEN"
                                 " '2026-11-01' AND '2026-11-30' AND pedido.dtfatura IS NOT NULL ORDER BY"
                                 " pedido.dtpedido, pedido.numped")}),
        // Best: the plan already is the period's orders, a range of the order date's index, in each.
        withBest(codePath(QStringLiteral("estatisticas_periodo"),
                          [](Database &db) {
                              const auto [de, ate] = periodoEstatisticas(QDate(2026, 11, 30));
                              mostraNaGrade(estatisticasOS(db, de, ate).porStatus);
                          }),
                 {QStringLiteral("SELECT COUNT(*) AS n, DATEDIFF(MAX(dtpedido), MIN(dtpedido)) + 1 AS dias FROM"
                                 " pedido WHERE pedido.dtpedido BETWEEN '2026-11-02' AND '2026-11-30' AND"
                                 " pedido.status IS NOT NULL"),
                  QStringLiteral("SELECT AVG(DATEDIFF(pedido.dtfatura, pedido.dtpedido)) AS dias,"
                                 " SUM(pedido.vlliquido) AS valor, COUNT(pedido.vlliquido) AS valores FROM pedido"
                                 " JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE pedido.dtpedido BETWEEN"
                                 " '2026-11-02' AND '2026-11-30' AND pedido.status IS NOT NULL AND pedido.dtfatura IS"
                                 " NOT NULL"),
                  QStringLiteral("SELECT CASE pedido.status WHEN 'A' THEN 'APROVADAS' WHEN 'F' THEN 'ENTREGUES AO"
                                 " CLIENTE' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO' WHEN 'P' THEN 'AGUARDANDO PEÇA' WHEN"
                                 " 'R' THEN 'AGUARDANDO RETIRADA DO CLIENTE' ELSE '' END AS status, COUNT(*) AS qtde"
                                 " FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE pedido.dtpedido"
                                 " BETWEEN '2026-11-02' AND '2026-11-30' AND pedido.status IS NOT NULL GROUP BY"
                                 " pedido.status ORDER BY pedido.status"),
                  QStringLiteral("SELECT MAX(DATEDIFF(dtchegadapecareal, dtpedido)) AS maximo,"
                                 " AVG(DATEDIFF(dtchegadapecareal, dtpedido)) AS media,"
                                 " MIN(DATEDIFF(dtchegadapecareal, dtpedido)) AS minimo FROM pedido WHERE"
                                 " pedido.dtpedido BETWEEN '2026-11-02' AND '2026-11-30' AND pedido.status IS NOT"
                                 " NULL AND dtchegadapecareal IS NOT NULL"),
                  QStringLiteral("SELECT COUNT(*) AS n, AVG(DATEDIFF(dtfatura, dtprevisao)) AS media,"
                                 " MAX(DATEDIFF(dtfatura, dtprevisao)) AS maximo, MIN(DATEDIFF(dtfatura, dtprevisao))"
                                 " AS minimo FROM pedido WHERE pedido.dtpedido BETWEEN '2026-11-02' AND '2026-11-30'"
                                 " AND pedido.status IS NOT NULL AND pedido.dtprevisao < pedido.dtfatura")}),
        // Best: the plan already is the period's orders, a range of the order date's index, in each.
        withBest(codePath(QStringLiteral("estatisticas_tecnico"),
                          [](Database &db) {
                              const auto [de, ate] = periodoEstatisticas(QDate(2026, 11, 30));
                              mostraNaGrade(estatisticasTecnicoOS(db, de, ate, 122).porStatus);
                          }),
                 {QStringLiteral("SELECT AVG(DATEDIFF(dtfatura, dtpedido)) AS dias, COUNT(vlliquido) AS valores,"
                                 " SUM(vlliquido) AS total, COUNT(*) AS n FROM pedido WHERE pedido.dtpedido BETWEEN"
                                 " '2026-11-02' AND '2026-11-30' AND pedido.status IS NOT NULL AND pedido.tecnico ="
                                 " 122 AND dtfatura IS NOT NULL"),
                  QStringLiteral("SELECT CASE pedido.status WHEN 'A' THEN 'APROVADAS' WHEN 'F' THEN 'ENTREGUES AO"
                                 " CLIENTE' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO' WHEN 'P' THEN 'AGUARDANDO PEÇA' WHEN"
                                 " 'R' THEN 'AGUARDANDO RETIRADA DO CLIENTE' ELSE '' END AS status, COUNT(*) AS qtde"
                                 " FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE pedido.dtpedido"
                                 " BETWEEN '2026-11-02' AND '2026-11-30' AND pedido.status IS NOT NULL AND"
                                 " pedido.tecnico = 122 GROUP BY pedido.status ORDER BY pedido.status"),
                  QStringLiteral("SELECT COUNT(*) AS n, AVG(DATEDIFF(dtfatura, dtprevisao)) AS media,"
                                 " MAX(DATEDIFF(dtfatura, dtprevisao)) AS maximo, MIN(DATEDIFF(dtfatura, dtprevisao))"
                                 " AS minimo FROM pedido WHERE pedido.dtpedido BETWEEN '2026-11-02' AND '2026-11-30'"
                                 " AND pedido.status IS NOT NULL AND pedido.tecnico = 122 AND pedido.dtprevisao <"
                                 " pedido.dtfatura")}),
        // Best: the plan already is the salesperson's unpaid items from their index, then their orders by key.
        withBest(registerList(QStringLiteral("comissao_pedidos"),
                              [](Database &db) { return comissaoAPagarPorPedido(db, 1); }),
                 {QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, pedido.numped, pedido.dtpedido,"
                                 " pedido.comanda, SUM(pedidoitens.vlcomissao) AS total FROM pedidoitens JOIN cadfunc"
                                 " ON pedidoitens.codfunc = cadfunc.codfunc JOIN pedido ON pedido.numped ="
                                 " pedidoitens.numped WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.dtpagcomissao"
                                 " IS NULL AND pedidoitens.codfunc = 1 GROUP BY pedidoitens.codfunc, cadfunc.nome,"
                                 " pedido.numped, pedido.dtpedido, pedido.comanda ORDER BY pedido.dtpedido,"
                                 " pedido.numped")}),
        // Best: the plan already is the salesperson's unpaid items from their index, then their orders
        // and products by key.
        withBest(registerList(QStringLiteral("comissao_produtos"),
                              [](Database &db) { return comissaoAPagarPorProduto(db, 1); }),
                 {QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, cadprod.codprod, cadprod.descricao,"
                                 " SUM(pedidoitens.qt) AS qtde, SUM(pedidoitens.vlliq) AS vlliq,"
                                 " SUM(pedidoitens.vlcomissao) AS comissao FROM pedidoitens JOIN cadfunc ON"
                                 " pedidoitens.codfunc = cadfunc.codfunc JOIN pedido ON pedido.numped ="
                                 " pedidoitens.numped JOIN cadprod ON pedidoitens.codprod = cadprod.codprod WHERE"
                                 " pedido.dtfatura IS NOT NULL AND pedidoitens.dtpagcomissao IS NULL AND"
                                 " pedidoitens.codfunc = 1 GROUP BY pedidoitens.codfunc, cadfunc.nome,"
                                 " cadprod.codprod, cadprod.descricao ORDER BY cadprod.descricao")}),
        // Best: the plan already is the whole small register of employees.
        withBest(registerList(QStringLiteral("venda_atendentes"),
                              [](Database &db) { return atendentesVenda(db, QStringLiteral("MA")); }),
                 {QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE 'MA%' AND recebecomissao = 'S'"
                                 " ORDER BY nome")}),
        // Best: the plan already is the customer's titles by the customer's index.
        withBest(registerList(QStringLiteral("venda_abertos"),
                              [](Database &db) { return abertosDoCliente(db, 96168); }),
                 {QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, contasreceber.numped,"
                                 " contasreceber.parcela, contasreceber.dtfaturamento, contasreceber.dtvencimento,"
                                 " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS atraso, contasreceber.vlliq"
                                 " FROM contasreceber JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                                 " WHERE contasreceber.dtquitacao IS NULL AND cadcliente.codcli = 96168 ORDER BY"
                                 " contasreceber.dtvencimento")}),
        // The cashier as it opens, its order list in each mode, its pending list in each mode with
        // the pending totals, and the position of the open till.
        // Best: the program's statements; each is a key lookup or a read of a few rows.
        withBest(codePath(QStringLiteral("caixa_abertura"), [](Database &db) { abreCaixa(db, 1, 52, QString()); }),
                 {QStringLiteral("SELECT ImpCaixaTermica FROM paramgerais LIMIT 1"),
                  QStringLiteral("SELECT * FROM paramgerais WHERE codfilial = 1 LIMIT 1"),
                  QStringLiteral("SELECT FechaCaixa FROM cadusuario WHERE codusur = 52"),
                  QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = 1"),
                  QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE tipo = 'BD' LIMIT 1")}),
        // Best, in each mode: the branch's orders not invoiced from ix_codfilial_dtfatura, the
        // quotes, loads and blocks left out in the index (the program's plan: at scale 1, 10.8k
        // rows read of 34.7k not invoiced).
        withBest(pedidosCaixa(QStringLiteral("caixa_pedidos"), ModoPedidosCaixa::Nome, QString()),
                 {melhorPedidosCaixa(nomeCaixa + QStringLiteral(" LIKE '%%'"))}),
        withBest(pedidosCaixa(QStringLiteral("caixa_pedidos_nome"), ModoPedidosCaixa::Nome, QStringLiteral("SILVA")),
                 {melhorPedidosCaixa(nomeCaixa + QStringLiteral(" LIKE '%SILVA%'"))}),
        withBest(pedidosCaixa(QStringLiteral("caixa_pedidos_num"), ModoPedidosCaixa::Pedido, QStringLiteral("12")),
                 {melhorPedidosCaixa(QStringLiteral("pedido.numped LIKE '%12%'"))}),
        // Best: no row read at all when no order of the branch is in the load.
        withBest(pedidosCaixa(QStringLiteral("caixa_pedidos_carga"), ModoPedidosCaixa::Carregamento, QStringLiteral("3"),
                              TipoPedidosCaixa::Todos),
                 {melhorPedidosCaixa(QStringLiteral("pedido.lote = '3'"), QString())}),
        withBest(pedidosCaixa(QStringLiteral("caixa_pedidos_bloq"), ModoPedidosCaixa::Bloqueados, QString()),
                 {melhorPedidosCaixa(QStringLiteral("pedido.bloqueado = 'S' AND cadcliente.cliente LIKE '%%'"))}),
        // Best: the program's statements; the plan already reads the branch's few pending totals
        // from ix_acertado_codfilial (54 rows at scale 1), or the order's or the load's by key.
        withBest(pendentesCaixa(QStringLiteral("caixa_pendentes"), ModoPendentesCaixa::Nome, QString()),
                 {melhorPendentesNome(QStringLiteral("%%"), false)}),
        withBest(pendentesCaixa(QStringLiteral("caixa_pend_nome"), ModoPendentesCaixa::Nome, QStringLiteral("SILVA")),
                 {melhorPendentesNome(QStringLiteral("%SILVA%"), false)}),
        withBest(pendentesCaixa(QStringLiteral("caixa_pend_agrup"), ModoPendentesCaixa::Nome, QStringLiteral("M"), true),
                 {melhorPendentesNome(QStringLiteral("M%"), true)}),
        withBest(pendentesCaixa(QStringLiteral("caixa_pend_num"), ModoPendentesCaixa::Pedido, QStringLiteral("999000")),
                 {melhorPendentesPorChave(QStringLiteral("contasreceber.numped = '999000'"),
                                          QStringLiteral("contasreceber.numped = '999000'"), false)}),
        withBest(pendentesCaixa(QStringLiteral("caixa_pend_carga"), ModoPendentesCaixa::Carregamento, QStringLiteral("3")),
                 {melhorPendentesPorChave(QStringLiteral("contasreceber.codlote = 3"),
                                          QStringLiteral("contasreceber.codlote = '3'"), true)}),
        withBest(codePath(QStringLiteral("caixa_total_pend"),
                          [](Database &db) {
                              FiltrosPendentesCaixa f;
                              f.filial = 1;
                              totalPendentes(db, f);
                          }),
                 {QStringLiteral("SELECT IFNULL(SUM(contasreceber.vlliq), 0) total, COUNT(*) quantidade FROM contasreceber"
                                 " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                 " JOIN pedido ON contasreceber.numped = pedido.numped AND pedido.codcli = cadcliente.codcli"
                                 " JOIN cadparametos ON cadparametos.CodFilial = 1 WHERE pedido.Estatistica = 'S'"
                                 " AND contasreceber.acertado <> 'S' AND contasreceber.dtfaturamento IS NOT NULL"
                                 " AND NOT (contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]')"
                                 " AND contasreceber.CodFilial = 1 AND ") +
                  nomeCaixa + QStringLiteral(" LIKE '%'")}),
        // The payables register as it opens, by each filter, all of them with and without the
        // period, and the pay-off's open list.
        // Best: the open payables by ix_dtpagamento_codconta_vlpago, each finding its supplier or employee by key.
        withBest(contasPagar(QStringLiteral("pagar"), FiltroContasPagar::Fornecedor, QString()),
                 {melhorContasPagar(QStringLiteral(" AND contaspagar.dtpagamento IS NULL"))}),
        // Best: the names searched in the 500 suppliers and 200 employees, then their open payables by
        // ix_codfornec_dtpagamento / ix_codfunc_dtpagamento.
        withBest(contasPagar(QStringLiteral("pagar_fornecedor"), FiltroContasPagar::Fornecedor, QStringLiteral("SILVA")),
                 {melhorContasPagar(QStringLiteral("JOIN"),
                                    QStringLiteral(" AND cadfornec.fornecedor LIKE '%SILVA%' AND contaspagar.dtpagamento IS NULL"),
                                    QStringLiteral(" AND IFNULL(cadfunc.apelido, cadfunc.nome) LIKE '%SILVA%'"
                                                   " AND contaspagar.dtpagamento IS NULL"))}),
        withBest(contasPagar(QStringLiteral("pagar_fantasia"), FiltroContasPagar::Fantasia, QStringLiteral("AUTO")),
                 {melhorContasPagar(QStringLiteral("JOIN"),
                                    QStringLiteral(" AND cadfornec.fantasia LIKE '%AUTO%' AND contaspagar.dtpagamento IS NULL"),
                                    QStringLiteral(" AND IFNULL(cadfunc.apelido, cadfunc.nome) LIKE '%AUTO%'"
                                                   " AND contaspagar.dtpagamento IS NULL"))}),
        // Best: the open payables by ix_dtpagamento_codconta_vlpago, the amount checked on each.
        withBest(contasPagar(QStringLiteral("pagar_valor"), FiltroContasPagar::Valor, QStringLiteral("1500,00")),
                 {melhorContasPagar(QStringLiteral(" AND contaspagar.valor = 1500 AND contaspagar.dtpagamento IS NULL"))}),
        // Best: one payable by its key.
        withBest(contasPagar(QStringLiteral("pagar_lancamento"), FiltroContasPagar::Lancamento, QStringLiteral("12345")),
                 {melhorContasPagar(QStringLiteral(" AND contaspagar.coddebito = 12345 AND contaspagar.dtpagamento IS NULL"))}),
        // Best: the account's open payables, a range of ix_dtpagamento_codconta_vlpago.
        withBest(contasPagar(QStringLiteral("pagar_conta"), FiltroContasPagar::CodConta, QStringLiteral("12")),
                 {melhorContasPagar(QStringLiteral(" AND contaspagar.codconta = 12 AND contaspagar.dtpagamento IS NULL"))}),
        // Best: every payable, a whole read by nature, each finding its name by key.
        withBest(contasPagar(QStringLiteral("pagar_todas"), FiltroContasPagar::Fornecedor, QString(),
                             SituacaoContasPagar::Todas),
                 {melhorContasPagar(QString())}),
        // Best: the period's payables, a third of them, read whole, each finding its name by key.
        withBest(contasPagar(QStringLiteral("pagar_todas_periodo"), FiltroContasPagar::Fornecedor, QString(),
                             SituacaoContasPagar::Todas, false),
                 {melhorContasPagar(QStringLiteral(" AND contaspagar.dtvencimento BETWEEN '2025-11-30' AND '2027-05-29'"))}),
        // Best: the open payables by ix_dtpagamento_codconta_vlpago, each finding its supplier by key.
        withBest(registerList(QStringLiteral("pagar_baixa"), [](Database &db) { return debitosEmAberto(db); }),
                 {QStringLiteral("SELECT contaspagar.*, cadfornec.fornecedor FROM contaspagar"
                                 " STRAIGHT_JOIN cadfornec ON cadfornec.codfornec = contaspagar.codfornec"
                                 " WHERE contaspagar.dtpagamento IS NULL ORDER BY contaspagar.dtvencimento, contaspagar.coddebito")}),
        // Best: the till's rows read from ix_codfilial_cxencerrado (3.5k rows of branch 1 at scale 1;
        // the tender index the server would take reads every title of each tender), its supplies,
        // withdrawals and payments by their branch's open-till index.
        withBest(codePath(QStringLiteral("caixa_posicao"),
                          [](Database &db) {
                              FiltrosPosicao f;
                              f.filial = 1;
                              f.valeFechamento = true;
                              btnAtualizarClick(db, f);
                          }),
                 melhorPosicaoCaixa()),
        // The reports as their windows open (the shop's today is 30/11/2026: the last 90 days, 30
        // days, the month so far, the next 30 days), each window's statements together.
        // Best: the period's orders by ix_dtfatura (or ix_dtfatura_codmarca, which holds the
        // customer), their items' products, quantities, values and employees from
        // ix_numped_codprod_qt_vlliq without fetching a row; the sums by customer and by product
        // taken before their names are found (the products in the narrow
        // ix_codprod_revenda_descricao), the total over the products' sums. 5.1 s at scale 1 with
        // each item's row and each item finding its product; 1.9 s.
        withBest(codePath(QStringLiteral("relacao_vendas"),
                          [](Database &db) {
                              const ConsultaVendas c{QDate(2026, 9, 1), QDate(2026, 11, 30)};
                              vendasPorCliente(db, c);
                              vendasPorFuncionario(db, c);
                              vendasPorProduto(db, c);
                              totalVendas(db, c);
                          }),
                 QStringList{QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, vendas.vlliq FROM"
                                            " (SELECT pedido.codcli, SUM(pedidoitens.vlliq) AS vlliq FROM pedido"
                                            " STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped ITENS"
                                            " GROUP BY pedido.codcli) vendas"
                                            " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = vendas.codcli"
                                            " ORDER BY cadcliente.cliente"),
                             QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, SUM(pedidoitens.vlliq) AS vlliq FROM"
                                            " pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                            " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                            " ON pedidoitens.codprod = cadprod.codprod"
                                            " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc ITENS"
                                            " GROUP BY cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                             QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, vendas.qt, vendas.vlliq PRODUTOS"
                                            " ORDER BY cadprod.descricao, cadprod.codprod"),
                             QStringLiteral("SELECT SUM(vendas.vlliq) PRODUTOS")}
                     .replaceInStrings(QStringLiteral("PRODUTOS"),
                                       QStringLiteral("FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt,"
                                                      " SUM(pedidoitens.vlliq) AS vlliq FROM pedido"
                                                      " STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped ITENS"
                                                      " GROUP BY pedidoitens.codprod) vendas"
                                                      " STRAIGHT_JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                                      " ON cadprod.codprod = vendas.codprod"))
                     .replaceInStrings(QStringLiteral("ITENS"),
                                       QStringLiteral("WHERE pedido.dtfatura IS NOT NULL"
                                                      " AND pedido.dtfatura BETWEEN '2026-09-01' AND '2026-11-30'"))),
        // Best: the plan is already the limit: the period's orders by ix_dtfatura (31,690 read),
        // each customer by key.
        withBest(registerList(QStringLiteral("relatorio_os"),
                              [](Database &db) { return ordensDeServico(db, QDate(2026, 10, 31), QDate(2026, 11, 30)); }),
                 {QStringLiteral(
                     "SELECT cadcliente.email, cadcliente.tel1,"
                     " IF(LENGTH(cadcliente.cnpj) = 18, cadcliente.cnpj, cadcliente.cpf) AS cpfcnpj,"
                     " cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.dtpedido, pedido.funcfechaos,"
                     " pedido.dtfatura, pedido.funcreabreos, cadcliente.sexo, cadcliente.dtnascimento,"
                     " pedido.usuarioaguardaretirada, pedido.codusuarioaguadaretirarada, pedido.kilometragem,"
                     " pedido.status, pedido.dtprevisao, pedido.osgarantia, pedido.obsinterna, pedido.marca,"
                     " pedido.modelo, pedido.placa, cadmoeda.moeda"
                     " FROM cadcliente JOIN pedido ON cadcliente.codcli = pedido.codcli"
                     " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
                     " WHERE pedido.dtfatura BETWEEN '2026-10-31' AND '2026-11-30' AND pedido.tipoos = 'S'"
                     " ORDER BY pedido.dtfatura DESC")}),
        // Best: the plan is already the limit: the month's orders by ix_dtpedido (33,792 read), each
        // customer by key.
        withBest(registerList(QStringLiteral("cliente_placa"),
                              [](Database &db) {
                                  return ordensPorClienteOuPlaca(
                                      db, {QDate(2026, 11, 1), QDate(2026, 11, 30), false, QString(), 0});
                              }),
                 {QStringLiteral(
                     "SELECT cadcliente.codcli, cadcliente.cliente, cadcliente.cidade, cadcliente.uf, pedido.modelo,"
                     " pedido.Marca, pedido.placa, pedido.ano, pedido.AnoFabticacao, pedido.vlprodutos, pedido.dtfatura,"
                     " pedido.vlliquido, pedido.dtpedido, pedido.numped, cadfunc.nome, cadfunc.codfunc"
                     " FROM cadcliente JOIN pedido ON cadcliente.codcli = pedido.codcli"
                     " LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc"
                     " WHERE pedido.dtpedido BETWEEN '2026-11-01' AND '2026-11-30' AND pedido.Estatistica = 'S'"
                     " AND pedido.dtcancel IS NULL AND pedido.tipopedido NOT IN ('T', 'B', 'O', 'X')"
                     " ORDER BY cadcliente.cliente, pedido.numped")}),
        // Best: the period's orders by ix_dtfatura, their items' products, quantities and values
        // from ix_numped_codprod_qt_vlliq without fetching a row, summed per product, then each of
        // the 75k products found once in the narrow ix_codprod_revenda_descricao (2.5 s at scale 1
        // with each item's row and each item finding its product; 0.4 s).
        withBest(registerList(QStringLiteral("abc_produtos"),
                              [](Database &db) { return rankingProdutos(db, QDate(2026, 9, 1), QDate(2026, 11, 30), false); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, vendas.qt, vendas.vlliq FROM"
                                 " (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt, SUM(pedidoitens.vlliq) AS vlliq"
                                 " FROM pedido STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " WHERE pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN '2026-09-01' AND '2026-11-30'"
                                 " GROUP BY pedidoitens.codprod) vendas"
                                 " STRAIGHT_JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                 " ON cadprod.codprod = vendas.codprod ORDER BY vendas.qt DESC, cadprod.codprod")}),
        // Best: the period's orders by ix_dtfatura summed by customer, then each customer by key.
        withBest(registerList(QStringLiteral("abc_clientes"),
                              [](Database &db) { return rankingClientes(db, QDate(2026, 9, 1), QDate(2026, 11, 30), false); }),
                 {QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, vendas.visitas, vendas.vlliquido FROM"
                                 " (SELECT pedido.codcli, COUNT(*) AS visitas, SUM(pedido.vlliquido) AS vlliquido FROM pedido"
                                 " WHERE pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN '2026-09-01' AND '2026-11-30'"
                                 " GROUP BY pedido.codcli) vendas STRAIGHT_JOIN cadcliente ON cadcliente.codcli = vendas.codcli"
                                 " ORDER BY vendas.vlliquido DESC")}),
        // Best: the month's orders by ix_dtpedido, their items by ix_numped, each item's product in the
        // narrow ix_codprod_revenda_descricao.
        withBest(codePath(QStringLiteral("vendas_por_forma"),
                          [](Database &db) {
                              vendedoresDoPeriodo(db, QDate(2026, 10, 31), QDate(2026, 11, 30));
                              formasDoVendedor(db, QDate(2026, 10, 31), QDate(2026, 11, 30), 1);
                          }),
                 {analiseVendedores(QStringLiteral("cadfunc.codfunc, cadfunc.nome"), QString(),
                                    QStringLiteral("cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome")),
                  analiseVendedores(QStringLiteral("cadmoeda.codmoeda AS CodMoeda, cadmoeda.moeda"),
                                    QStringLiteral(" JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"),
                                    QStringLiteral("cadmoeda.codmoeda, cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                                    QStringLiteral(" AND cadfunc.codfunc = 1"))}),
        // Best: the mechanics first: none of the 200 employees is one, so no item is read.
        withBest(registerList(QStringLiteral("mecanicos"),
                              [](Database &db) { return mecanicosDoPeriodo(db, QDate(2026, 10, 31), QDate(2026, 11, 30)); }),
                 {QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, ") + colunasVendedorMelhor() +
                  QStringLiteral(" FROM cadfunc STRAIGHT_JOIN pedidoitens"
                                 " ON (pedidoitens.codfunc = cadfunc.codfunc OR pedidoitens.codfunc2 = cadfunc.codfunc)"
                                 " STRAIGHT_JOIN pedido ON pedidoitens.numped = pedido.numped"
                                 " STRAIGHT_JOIN cadprod ON pedidoitens.codprod = cadprod.codprod") +
                  trocasDoItemMelhor() +
                  QStringLiteral(" WHERE cadfunc.tpcomissao = 'S' AND pedido.dtpedido BETWEEN '2026-10-31' AND '2026-11-30'"
                                 " AND cadprod.revenda = 'N' AND pedido.Estatistica = 'S'"
                                 " AND pedido.TipoPedido NOT IN ('P', 'C', 'T', 'B', 'O', 'X')"
                                 " GROUP BY cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome")}),
        // Best: the month's orders by ix_dtpedido, their items by ix_numped, each item's product in the
        // narrow ix_codprod_revenda_descricao.
        withBest(registerList(QStringLiteral("detalhe_mecanico"),
                              [](Database &db) { return detalheDoMecanico(db, QDate(2026, 10, 31), QDate(2026, 11, 30), 1); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, CAST(SUM(IFNULL(troca.valor, 0)) AS DOUBLE) AS ValTroca,"
                                 " SUM(pedidoitens.qt) AS TotQt, CAST(SUM(CAST(pedidoitens.vlliq AS DECIMAL(20, 4))) AS DOUBLE) AS totcli,"
                                 " CAST(SUM(CAST(pedidoitens.vlliq AS DECIMAL(20, 4))) - SUM(IFNULL(troca.valor, 0)) AS DOUBLE) AS totalcli"
                                 " FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                 " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao) ON pedidoitens.codprod = cadprod.codprod") +
                      trocasDoItemMelhor() +
                      QStringLiteral(" WHERE pedido.dtpedido BETWEEN '2026-10-31' AND '2026-11-30'"
                                     " AND pedido.TipoPedido NOT IN ('P', 'O', 'T', 'B') AND pedido.Estatistica = 'S'"
                                     " AND (pedidoitens.codfunc = 1 OR pedidoitens.codfunc2 = 1)"
                                     " GROUP BY cadprod.codprod, cadprod.descricao ORDER BY cadprod.descricao")}),
        // Best: every customer is read by nature (no index on the last visit; most are past it), sorted.
        withBest(registerList(QStringLiteral("sem_movimentacao"), [](Database &db) { return clientesSemMovimentacao(db); }),
                 {QStringLiteral("SELECT * FROM cadcliente WHERE cadcliente.dtultvisita < DATE_SUB(CURRENT_DATE, INTERVAL 90 DAY)"
                                 " ORDER BY cadcliente.dtultvisita, cadcliente.cliente")}),
        // Best: every customer is read by nature (a day of the year is no range of a column), sorted.
        withBest(registerList(QStringLiteral("aniversariantes"),
                              [](Database &db) {
                                  return aniversariantes(db, FiltroAniversario::Periodo, QDate(2026, 11, 30),
                                                         QDate(2026, 12, 30));
                              }),
                 {QStringLiteral("SELECT * FROM cadcliente WHERE (MONTH(dtnascimento) * 100 + DAY(dtnascimento))"
                                 " BETWEEN 1130 AND 1230 ORDER BY DAY(dtnascimento), cliente")}),
        // Best: the program's statement; a text anywhere in the name or the trade name is a whole
        // read of the customers by nature.
        withBest(registerList(QStringLiteral("caixa_altera_cliente"),
                              [](Database &db) { return clientesAlteraCliente(db, QStringLiteral("SILVA")); }),
                 {QStringLiteral("SELECT codcli, cliente, fantasia FROM cadcliente"
                                 " WHERE cliente LIKE '%SILVA%' OR fantasia LIKE '%SILVA%' ORDER BY cliente")}),
        // Best: the program's statements; the branch's open till is a whole read of the small
        // withdrawal and supply tables by nature (no index leads with the closing date).
        withBest(registerList(QStringLiteral("caixa_sangrias"), [](Database &db) { return listaMovimentos(db, tipoSangria(), 1); }),
                 {QStringLiteral("SELECT m.CodSangria, m.DtSangria, m.HrSangria, m.Historico, m.Valor, cadfunc.nome,"
                                 " f.nome AS Origem FROM cadsangria m LEFT JOIN cadfunc ON m.CodFuncDest = cadfunc.codfunc"
                                 " LEFT JOIN cadfunc f ON m.CodFuncCaixa = f.codfunc WHERE m.DtEncerramentoCaixa IS NULL"
                                 " AND m.codfilial = 1 ORDER BY m.CodSangria")}),
        withBest(registerList(QStringLiteral("caixa_abastecimentos"),
                              [](Database &db) { return listaMovimentos(db, tipoAbastecimento(), 1); }),
                 {QStringLiteral("SELECT m.CodAbastecimento, m.DtAbastecimento, m.HrAbastecimento, m.Historico, m.Valor,"
                                 " cadfunc.nome, f.nome AS Origem FROM cadabastecimento m"
                                 " LEFT JOIN cadfunc ON m.CodFuncCaixa = cadfunc.codfunc"
                                 " LEFT JOIN cadfunc f ON m.CodFuncOrigem = f.codfunc WHERE m.DtEncerramentoCaixa IS NULL"
                                 " AND m.codfilial = 1 ORDER BY m.CodAbastecimento")}),
        // Best: the cheque tender, then its open till's rows from ix_cxencerrado_moeda (38 of the
        // till's 8.5k rows at scale 1), the text checked on them.
        withBest(registerList(QStringLiteral("caixa_cheques_livres"),
                              [](Database &db) { return chequesLivres(db, false, QStringLiteral("SILVA")); }),
                 {chequesLivresCaixa(QStringLiteral("cadcliente.cliente LIKE '%SILVA%' ORDER BY cadcliente.cliente"))}),
        withBest(registerList(QStringLiteral("caixa_cheques_numero"),
                              [](Database &db) { return chequesLivres(db, true, QStringLiteral("12")); }),
                 {chequesLivresCaixa(QStringLiteral("contasreceber.numcheque LIKE '%12%' ORDER BY contasreceber.numcheque"))}),
        // Best: the program's statements; the start of a name or a CPF is a range on its index.
        withBest(registerList(QStringLiteral("credito_clientes"),
                              [](Database &db) {
                                  return procuraClientesCredito(db, FiltroCredito::Cliente, QStringLiteral("SILVA"));
                              }),
                 {QStringLiteral("SELECT codcli, cliente, fantasia, endereco, cidade, uf, cnpj, cpf FROM cadcliente"
                                 " WHERE cliente LIKE 'SILVA%' ORDER BY cliente")}),
        withBest(registerList(QStringLiteral("credito_clientes_cpf"),
                              [](Database &db) { return procuraClientesCredito(db, FiltroCredito::CPF, QStringLiteral("123")); }),
                 {QStringLiteral("SELECT codcli, cliente, fantasia, endereco, cidade, uf, cnpj, cpf FROM cadcliente"
                                 " WHERE cpf LIKE '123%' ORDER BY cpf")}),
        // The finance reports, the open and overdue titles, stock and prices and the sales charts,
        // each window's statements for the last month and the last year.
        // Best: the totals by tender over the period's range of ix_dtmovimento; the movements by the
        // same range for a month, and for a year (a fifth of them) read whole and sorted, which the
        // range's row lookups do not beat.
        relatorioPeriodo(QStringLiteral("fluxo_caixa_mes"), false, leFluxoCaixa, melhorFluxoCaixa()),
        relatorioPeriodo(QStringLiteral("fluxo_caixa_ano"), true, leFluxoCaixa, melhorFluxoCaixa()),
        // Best: the plan is already the limit: the month by the ranges of ix_dtpagamento_codconta_vlpago
        // (the expenses summed from it alone) and ix_dtquitacao, each title read once; the year's titles (964k of 5M) read whole, as their
        // range's lookups in random order take twice as long.
        relatorioPeriodo(QStringLiteral("resultado_empresa_mes"), false, leResultadoEmpresa, melhorResultadoEmpresa()),
        relatorioPeriodo(QStringLiteral("resultado_empresa_ano"), true, leResultadoEmpresa, melhorResultadoEmpresa()),
        // Best: the period's titles drive, a range of ix_dtquitacao_lista (it carries the value and
        // the customer, in settlement order), each finding its customer by key.
        relatorioPeriodo(QStringLiteral("titulos_liquidados_mes"), false, titulosLiquidados, melhorTitulosLiquidados()),
        relatorioPeriodo(QStringLiteral("titulos_liquidados_ano"), true, titulosLiquidados, melhorTitulosLiquidados()),
        // Best: the period's payables by ix_dtvencimento, each finding its supplier by key.
        relatorioPeriodo(QStringLiteral("contas_a_pagar_mes"), false, contasAPagar, melhorContasAPagar()),
        relatorioPeriodo(QStringLiteral("contas_a_pagar_ano"), true, contasAPagar, melhorContasAPagar()),
        // Best: the period's payments drive (by ix_dtpagamento_codconta_vlpago, or read whole for a
        // year, 38k of 200k, as the range's lookups take as long), each finding its account and payee by
        // key; the sums by account from the index alone.
        relatorioPeriodo(QStringLiteral("contas_pagas_mes"), false, leContasPagas, melhorContasPagas()),
        relatorioPeriodo(QStringLiteral("contas_pagas_ano"), true, leContasPagas, melhorContasPagas()),
        // Best: the open titles due in the period, a range of ix_dtquitacao_lista in the list's
        // order that carries every column, each title's customer and tender by key.
        relatorioPeriodo(QStringLiteral("titulos_abertos_mes"), false, titulosEmAberto, melhorTitulosAbertos()),
        relatorioPeriodo(QStringLiteral("titulos_abertos_ano"), true, titulosEmAberto, melhorTitulosAbertos()),
        // Best (tender): the period's range of ix_dtfaturamento_moedaorig_codconta_vlliq summed by
        // tender from the index alone, each of the sums named by key. Best (day): the same range in
        // billing-day order, each account by key.
        relatorioPeriodo(QStringLiteral("vendas_tipo_pagamento_mes"), false, vendasPorTipoPagamento,
                         melhorVendasTipoPagamento()),
        relatorioPeriodo(QStringLiteral("vendas_tipo_pagamento_ano"), true, vendasPorTipoPagamento,
                         melhorVendasTipoPagamento()),
        relatorioPeriodo(QStringLiteral("projecao_vendas_mes"), false, leVendasPorDia, melhorProjecaoVendas()),
        relatorioPeriodo(QStringLiteral("projecao_vendas_ano"), true, leVendasPorDia, melhorProjecaoVendas()),
        // Best: the program's own statements: the day's titles (every one of them counts) by the
        // billing day's index, each tender and customer by key.
        withBest(registerList(QStringLiteral("recebimentos_caixa"),
                              [](Database &db) { return recebimentosCaixa(db, QDate(2026, 11, 29)).analitico; }),
                 {QStringLiteral("SELECT cadmoeda.moeda, SUM(contasreceber.vlliq) AS total FROM contasreceber"
                                 " JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda WHERE contasreceber.parcela > 0"
                                 " AND contasreceber.dtfaturamento = '2026-11-29' AND contasreceber.cxencerrado IS NOT NULL"
                                 " GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                  QStringLiteral("SELECT cadmoeda.moeda, contasreceber.vlliq, contasreceber.codcli, cadcliente.cliente"
                                 " FROM contasreceber JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                 " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli WHERE contasreceber.parcela > 0"
                                 " AND contasreceber.dtfaturamento = '2026-11-29' AND contasreceber.cxencerrado IS NOT NULL"
                                 " ORDER BY cadmoeda.moeda, cadcliente.cliente")}),
        // Best: the overdue range of ix_dtquitacao_lista (open, due by today), which carries every
        // column and is in the list's order, each title's customer by key.
        withBest(registerList(QStringLiteral("inadimplencia"), [](Database &db) { return titulosVencidos(db, QString()); }),
                 {QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, contasreceber.numped, contasreceber.parcela,"
                                 " contasreceber.dtfaturamento, contasreceber.dtvencimento,"
                                 " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq"
                                 " FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                                 " STRAIGHT_JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                                 " WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtvencimento <= CURRENT_DATE"
                                 " AND cadcliente.cliente LIKE '%' ORDER BY contasreceber.dtvencimento, contasreceber.codrec")}),
        // Every product for resale with its stock value added up, as the window's total does.
        // Best: every product is read by nature, sorted by name.
        withBest(codePath(QStringLiteral("estoque_todos"),
                          [](Database &db) { totalEmEstoque(relacaoEstoque(db, FiltroEstoque::Todos)); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, cadprod.qtestoque, cadprod.punit FROM cadprod"
                                 " WHERE cadprod.revenda = 'S' ORDER BY cadprod.descricao")}),
        // Best: every product is read by nature, sorted by name.
        withBest(registerList(QStringLiteral("tabela_precos"),
                              [](Database &db) { return tabelaPrecos(db, TabelaPrecos::Todos); }),
                 {QStringLiteral("SELECT codprod, descricao, punit FROM cadprod ORDER BY descricao")}),
        // An installment plan's completion (its pending total and two lines written first), with the
        // bordereau rows of the whole ledger back to pending; rolled back, so each run is the same.
        // ix_dtquitacao_lista carries parcela, which this conclusion's return of the bordereau's
        // open titles to pending changes in each of them; the index is kept whole, as the open
        // titles' lists fetching parcela by key instead read for seconds where they now read for
        // under one.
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
        // The service-order editor opening the service order with the most items (ten where the
        // shop has one): the order, its items and totals, and its customer.
        codePath(QStringLiteral("os_editor_abre"),
                 [](Database &db) {
                     static qint64 numped = 0;
                     if (numped == 0)
                         numped = db.scalar(QStringLiteral("SELECT pedidoitens.numped FROM pedidoitens JOIN pedido"
                                                           " ON pedido.numped = pedidoitens.numped WHERE pedido.tipopedido = ?"
                                                           " GROUP BY pedidoitens.numped ORDER BY COUNT(*) DESC,"
                                                           " pedidoitens.numped LIMIT 1"),
                                            {QStringLiteral("O")})
                                      .toLongLong();
                     EditorOS os;
                     if (!os.carrega(db, numped))
                         throw std::runtime_error("no service order to open");
                     clienteOS(db, os.texto(QStringLiteral("codcli")), true);
                 }),
        // Twenty of branch 1's orders not yet invoiced, invoiced at the till one after another;
        // rolled back, so every run invoices the same ones. Each writes its pending total into the
        // ledger, whose indexes it pays for.
        codePath(QStringLiteral("faturamento_pedidos"),
                 [](Database &db) {
                     Transaction t(db);
                     const QList<Row> pedidos = db.rows(QStringLiteral(
                         "SELECT numped FROM pedido WHERE codfilial = 1 AND dtfatura IS NULL AND dtcancel IS NULL"
                         " AND vlliquido > 0 AND IFNULL(tipopedido, '') <> 'O' AND IFNULL(bloqueado, 'N') <> 'S'"
                         " ORDER BY numped LIMIT 20"));
                     for (const Row &r : pedidos)
                         btnGeraFaturamento(db, r.integer(QStringLiteral("numped")), {1, 52, QStringLiteral("CAIXA01"), 1});
                 }),
        // Twenty open promissory titles settled in full at the desk, one after another, each in its
        // own unit; rolled back, so every run settles the same ones. The ledger's indexes are what
        // each settlement pays for beside the row itself.
        codePath(QStringLiteral("baixa_titulos"),
                 [](Database &db) {
                     Transaction t(db);
                     const QList<Row> titulos = db.rows(QStringLiteral(
                         "SELECT codrec FROM contasreceber WHERE moeda = 7 AND dtquitacao IS NULL"
                         " AND dtfaturamento IS NOT NULL AND parcela <> '0' ORDER BY codrec LIMIT 20"));
                     const QuemBaixa quem{52, QStringLiteral("CAIXA01"), 131, 1, false, false};
                     for (const Row &r : titulos) {
                         PedidoBaixa p;
                         p.codrec = r.integer(QStringLiteral("codrec"));
                         p.banco = 1;
                         baixaTitulo(db, p, quem);
                     }
                 }),
        // Best: the customers the name picks, then each one's open titles from (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_nome"), TipoPesquisa::Nome, QStringLiteral("SILVA")),
                 {melhorTitulos(titulosClientesPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"))}),
        // Best: the open range of ix_dtquitacao_lista read backwards (it carries every column, in
        // due-date order), each title's tender and customer by key.
        withBest(titulosDesk(QStringLiteral("titulos_todos"), TipoPesquisa::Nome, QString()),
                 {melhorTitulos(abertosPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%%'"))}),
        // Best: the plan is already the tax numbers' index as a range, then each customer's titles.
        withBest(titulosDesk(QStringLiteral("titulos_cpf"), TipoPesquisa::CPF, QStringLiteral("123.")),
                 {melhorTitulos(titulosClientesPrimeiro, QStringLiteral("cadcliente.cpf LIKE '123.%'"))}),
        // Best: the plan is already the tax numbers' index as a range, then each customer's titles.
        withBest(titulosDesk(QStringLiteral("titulos_cnpj"), TipoPesquisa::CNPJ, QStringLiteral("12.")),
                 {melhorTitulos(titulosClientesPrimeiro, QStringLiteral("cadcliente.cnpj LIKE '12.%'"))
                      .replace(QStringLiteral(" AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"),
                               QStringLiteral(" AND (contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                                              " OR contasreceber.avulso = 'S')"))}),
        // Best: the open range of ix_dtquitacao_lista, the order number checked inside it.
        withBest(titulosDesk(QStringLiteral("titulos_pedido"), TipoPesquisa::Pedido, QStringLiteral("1234")),
                 {melhorTitulos(abertosPrimeiro, QStringLiteral("CAST(contasreceber.numped AS CHAR) LIKE '%1234%'"))}),
        // Best: the open range of ix_dtquitacao_lista, the text checked inside it (a word inside
        // the text: no prefix or full-text search finds it).
        withBest(titulosDesk(QStringLiteral("titulos_historico"), TipoPesquisa::Historico, QStringLiteral("PARC")),
                 {melhorTitulos(abertosPrimeiro, QStringLiteral("contasreceber.historico LIKE '%PARC%'"))}),
        // Best: the open range of ix_dtquitacao_lista, the number checked inside it.
        withBest(titulosDesk(QStringLiteral("titulos_nosso_numero"), TipoPesquisa::NossoNumero, QStringLiteral("12")),
                 {melhorTitulos(abertosPrimeiro, QStringLiteral("contasreceber.NossoNumero LIKE '%12%'"))}),
        // Best: the plan is already the customer's open titles as a range of (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_cod_cliente"), TipoPesquisa::CodCliente, QStringLiteral("10")),
                 {melhorTitulos(titulosPrimeiro, QStringLiteral("contasreceber.codcli = 10"))}),
        // Best: the open range of ix_dtquitacao_lista summed per customer into a narrow group (the
        // customer, the sum and the earliest-due title's key as one number: its due date's day
        // number above its code), with each title's tender by key and no customer; then each
        // customer's earliest-due title from the same index (its pages just read), its tender and
        // its customer by key, the name tested there, once per line. The wide group of the titles'
        // own columns took 15 s at scale 1; the titles by primary key 6 s more; the customer found
        // per title and a text key 4 s against 1.8 s.
        withBest(titulosDesk(QStringLiteral("titulos_agrupados"), TipoPesquisa::Nome, QString(), true),
                 {QStringLiteral(
                      "SELECT contasreceber.parcela, contasreceber.DTFATURAMENTO, contasreceber.NossoNumero, contasreceber.historico,"
                      " contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda, contasreceber.dtvencimento,"
                      " cadmoeda.tipo, contasreceber.numped,"
                      " IF(CURRENT_DATE > contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento), 0) atraso,"
                      " grupo.vlliq, contasreceber.codbanco, contasreceber.CodVendedor FROM ("
                      "SELECT contasreceber.codcli, ") +
                      somaEmCentavos(QStringLiteral("contasreceber.vlliq")) +
                      QStringLiteral(" vlliq, MIN(IFNULL(TO_DAYS(contasreceber.dtvencimento), 0) * 100000000000000000000"
                                     " + contasreceber.codrec) chave"
                                     " FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                                     " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                     " WHERE contasreceber.dtfaturamento IS NOT NULL AND contasreceber.dtquitacao IS NULL"
                                     " AND cadmoeda.tipo NOT IN ('D', 'DB', 'CC', 'VB', 'CD')"
                                     " AND contasreceber.parcela REGEXP '^[[:space:]]*[-+]?0*([.]0*)?[1-9]'"
                                     " AND contasreceber.cxencerrado IS NOT NULL AND contasreceber.vlliq >= 0.005"
                                     " AND (contasreceber.parcela REGEXP '^[[:space:]]*[+]?0*([.]0*)?[1-9]' OR contasreceber.avulso = 'S')"
                                     " GROUP BY contasreceber.codcli) grupo"
                                     " STRAIGHT_JOIN contasreceber FORCE INDEX (ix_dtquitacao_lista) ON contasreceber.dtquitacao IS NULL"
                                     " AND contasreceber.dtvencimento <=> FROM_DAYS(NULLIF(grupo.chave DIV 100000000000000000000, 0))"
                                     " AND contasreceber.codrec = grupo.chave MOD 100000000000000000000"
                                     " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                     " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                                     " WHERE cadcliente.cliente LIKE '%%' ORDER BY contasreceber.dtvencimento DESC")}),
        // Best: the customers the name picks, then each one's settled titles from (codcli, dtquitacao).
        withBest(titulosDesk(QStringLiteral("titulos_quitados"), TipoPesquisa::Nome, QStringLiteral("SILVA"), false, true),
                 {melhorTitulos(titulosClientesPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"),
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
        // Best: the plan is already the three columns' empty ranges, one per index, merged.
        withBest(codePath(QStringLiteral("titulos_abertura"), corrigeTitulosAbertura),
                 {QStringLiteral("UPDATE contasreceber SET codcaixa = IFNULL(codcaixa, 1), codbanco = IFNULL(codbanco, 1),"
                                 " numped = IFNULL(numped, 0) WHERE codcaixa IS NULL OR codbanco IS NULL OR numped IS NULL")}),
        // The desk's simple listing as its print key opens it: the list read, then laid out once
        // for the preview's page count, keeping no page (printing lays it out again, page by page).
        // Best: the open range of ix_dtquitacao_lista read backwards, as the desk's every title.
        withBest(codePath(QStringLiteral("titulos_listagem_simples"),
                          [](Database &db) {
                              const Consulta c = pesquisaTitulos(FiltroTitulos());
                              const Tabela titulos = leTabela(db, c.sql, c.valores);
                              const QDateTime agora = QDateTime::currentDateTime();
                              PageReport::countPages([&](PageReport::Destination *destino) {
                                  return listagemSimples(titulos, QStringLiteral("BENCH"), agora, destino);
                              });
                          }),
                 {melhorTitulos(abertosPrimeiro, QStringLiteral("cadcliente.cliente LIKE '%%'"))}),
        // Best: the open range of ix_dtquitacao_lista summed per customer with each title's tender
        // by key, then each of the 77k customers read once (each of the 1.1M titles finding its
        // customer took 8 s at scale 1; this, 1 s).
        withBest(codePath(QStringLiteral("titulos_listagem_resumida"),
                          [](Database &db) { listagemResumida(db, QStringLiteral("BENCH"), QDateTime::currentDateTime()); }),
                 {QStringLiteral("SELECT titulos.codcli, cadcliente.cliente, titulos.valor FROM (SELECT contasreceber.codcli, ") +
                  somaEmCentavos(QStringLiteral("contasreceber.vlliq")) +
                  QStringLiteral(" valor FROM contasreceber FORCE INDEX (ix_dtquitacao_lista)"
                                 " STRAIGHT_JOIN cadmoeda ON contasreceber.moeda = cadmoeda.codmoeda"
                                 " WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo NOT IN ('CC', 'VB')"
                                 " GROUP BY contasreceber.codcli) titulos"
                                 " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = titulos.codcli"
                                 " ORDER BY cadcliente.cliente, titulos.codcli")}),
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
        // Best: the orders not invoiced (9 % of them) from ix_dtfatura_estatistica, their items'
        // products and quantities from ix_numped_codprod_qt_vlliq, both without fetching a row,
        // summed per product; then each of the 91k products read once by key, not once per item
        // (6 s at scale 1 against 1 s).
        withBest(codePath(QStringLiteral("caixa_itens_pedidos"), [](Database &db) { listaItensPedidosCaixa(db, {}); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.Referencia,"
                                 " CONCAT(cadprod.descricao, ' ', IFNULL(cadprod.QZchassi, ' ')) descricao,"
                                 " itens.qtde, cadprod.qtestoque FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) qtde"
                                 " FROM pedido FORCE INDEX (ix_dtfatura_estatistica)"
                                 " STRAIGHT_JOIN pedidoitens FORCE INDEX (ix_numped_codprod_qt_vlliq) ON pedido.numped = pedidoitens.numped"
                                 " WHERE pedido.Estatistica = 'S' AND pedido.dtfatura IS NULL GROUP BY pedidoitens.codprod) itens"
                                 " STRAIGHT_JOIN cadprod ON cadprod.codprod = itens.codprod"
                                 " ORDER BY cadprod.descricao, cadprod.codprod")}),
        // Best: the plan is already the order's key and its items' order index: a few rows read.
        withBest(codePath(QStringLiteral("caixa_itens_pedido"), [](Database &db) { listaItensPedidosCaixa(db, {999000}); }),
                 {QStringLiteral("SELECT cadprod.codprod, cadprod.Referencia,"
                                 " CONCAT(cadprod.descricao, ' ', IFNULL(cadprod.QZchassi, ' ')) descricao,"
                                 " SUM(pedidoitens.qt) qtde, cadprod.qtestoque FROM pedido"
                                 " JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                 " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod WHERE pedido.Estatistica = 'S'"
                                 " AND pedido.dtfatura IS NULL AND pedido.numped = 999000"
                                 " GROUP BY cadprod.codprod ORDER BY cadprod.descricao")}),
        // Best: the branch's open till from ix_codfilial_cxencerrado (3.5k rows at scale 1) ahead of
        // the customers and tenders, for the customers and for their breakdown by tender; led by the
        // tenders, the server read the open till of every branch (8.4k rows), a tender at a time.
        withBest(codePath(QStringLiteral("caixa_conferencia"), [](Database &db) { clientesConferencia(db, 1); }),
                 {conferencia(QStringLiteral("cadcliente.cliente, contasreceber.codcli, SUM(contasreceber.vlliq) vlliq"),
                              false, QStringLiteral(" GROUP BY contasreceber.codcli, contasreceber.numped")) +
                      QStringLiteral(" UNION ") +
                      conferencia(QStringLiteral("cadcliente.cliente, contasreceber.codcli, SUM(contasreceber.vlliq) vlliq"),
                                  true, QStringLiteral(" GROUP BY contasreceber.codcli")) +
                      QStringLiteral(" ORDER BY cliente"),
                  conferencia(conferenciaPorMoeda, false, conferenciaPorCliente),
                  conferencia(conferenciaPorMoeda, true, conferenciaPorCliente)}),
        // Best: the open manual titles, a range of their own index, each finding its customer by key
        // (the customers the name picks first, then their titles, took five times as long).
        withBest(registerList(QStringLiteral("avulsos_cliente"),
                              [](Database &db) { return titulosAvulsos(db, FiltroAvulso::Cliente, QStringLiteral("SILVA")); }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("cadcliente.cliente LIKE '%SILVA%'"))}),
        // Best: the open manual titles, a range of their own index, the text checked on each.
        withBest(registerList(QStringLiteral("avulsos_historico"),
                              [](Database &db) {
                                  return titulosAvulsos(db, FiltroAvulso::Historico, QStringLiteral("REEMBOLSO"));
                              }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("contasreceber.historico LIKE '%REEMBOLSO%'"))}),
        // Best: as for the history text.
        withBest(registerList(QStringLiteral("avulsos_cheque"),
                              [](Database &db) { return titulosAvulsos(db, FiltroAvulso::NumCheque, QStringLiteral("12")); }),
                 {avulsos(avulsosPorTitulo, QStringLiteral("contasreceber.numcheque LIKE '%12%'"))}),
        // Best: as for the history text.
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
        // First rows of the searches a user types into, read apart as the windows read them.
        primeirasLinhas(QStringLiteral("primeiras_mesa_placa"),
                        [](Database &db) { return mesaComoAbre(db, FiltrosMesaOS::Campo::Placa, QStringLiteral("AB")); }),
        primeirasLinhas(QStringLiteral("primeiras_mesa_cliente"),
                        [](Database &db) { return mesaComoAbre(db, FiltrosMesaOS::Campo::Cliente, QStringLiteral("SILVA")); }),
        primeirasLinhas(QStringLiteral("primeiras_mesa_modelo"),
                        [](Database &db) { return mesaComoAbre(db, FiltrosMesaOS::Campo::Modelo, QStringLiteral("ARGO")); }),
        primeirasLinhas(QStringLiteral("primeiras_mesa_marca"),
                        [](Database &db) { return mesaComoAbre(db, FiltrosMesaOS::Campo::Marca, QStringLiteral("FIAT")); }),
        // The same brand over every order, invoiced or not: its matches lie in nearly every page.
        primeirasLinhas(QStringLiteral("primeiras_mesa_marca_todas"),
                        [](Database &db) {
                            return mesaComoAbre(db, FiltrosMesaOS::Campo::Marca, QStringLiteral("FIAT"), false);
                        }),
        primeirasLinhas(QStringLiteral("primeiras_editor_itens"),
                        [](Database &db) { return procuraProdutosOS(db, 0, QStringLiteral("FILTRO"), 2, true); }),
        primeirasLinhas(QStringLiteral("primeiras_editor_clientes"),
                        [](Database &db) {
                            return procuraClientesOS(db, CampoProcuraCliente::ClienteApelido, TipoVendaProcura::Todos,
                                                     QStringLiteral("SILVA"));
                        }),
        primeirasLinhas(QStringLiteral("primeiras_titulos_nome"), leDesk(TipoPesquisa::Nome, QStringLiteral("SILVA"))),
        // The desk's other searches over every open title: all of them, and a text inside the history.
        primeirasLinhas(QStringLiteral("primeiras_titulos_todos"), leDesk(TipoPesquisa::Nome, QString())),
        primeirasLinhas(QStringLiteral("primeiras_titulos_historico"), leDesk(TipoPesquisa::Historico, QStringLiteral("PARC"))),
        // The desk's searches that find their customers first, its settled titles and its list
        // grouped by customer (a sum per customer: its first rows come with the whole).
        primeirasLinhas(QStringLiteral("primeiras_titulos_cpf"), leDesk(TipoPesquisa::CPF, QStringLiteral("123."))),
        primeirasLinhas(QStringLiteral("primeiras_titulos_pedido"), leDesk(TipoPesquisa::Pedido, QStringLiteral("1234"))),
        primeirasLinhas(QStringLiteral("primeiras_titulos_quitados"),
                        leDesk(TipoPesquisa::Nome, QStringLiteral("SILVA"), false, true)),
        primeirasLinhas(QStringLiteral("primeiras_titulos_agrupados"), leDesk(TipoPesquisa::Nome, QString(), true)),
        // The overdue titles' window, every name and one typed.
        primeirasLinhas(QStringLiteral("primeiras_inadimplencia"),
                        [](Database &db) { return titulosVencidos(db, QString()); }),
        primeirasLinhas(QStringLiteral("primeiras_inadimplencia_nome"),
                        [](Database &db) { return titulosVencidos(db, QStringLiteral("MARIA")); }),
        primeirasLinhas(QStringLiteral("primeiras_pagar_todas"),
                        [](Database &db) {
                            return listaPagar(db, FiltroContasPagar::Fornecedor, QString(), SituacaoContasPagar::Todas);
                        }),
        primeirasLinhas(QStringLiteral("primeiras_pagar_fornecedor"),
                        [](Database &db) {
                            return listaPagar(db, FiltroContasPagar::Fornecedor, QStringLiteral("SILVA"),
                                              SituacaoContasPagar::Todas);
                        }),
    };
    return list;
}
