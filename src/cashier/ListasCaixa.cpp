/*
 * Builds and runs the SQL behind the cashier's order list and pending-totals list, plus their
 * totals and one order's detail. Each function appends its SQL in pieces and pushes one bound
 * value per `?` onto a QVariantList, in the order the placeholders appear in the text. The pending
 * list is several SELECTs of one shared column list joined by UNION, all drawing on the same value
 * list. Totals come from the rows already read (`somaDaColuna`, `tamanho`) or, in
 * `totalPendentes`, from one aggregate query of their own.
 */
#include "ListasCaixa.h"

#include "ContasReceber.h"
#include "Database.h"
#include "FormataMascara.h"
#include "TextHelpers.h"

namespace {

// The order list's columns and joins, every mode; the branch's parameter row gives the walk-in
// customer.
const QString colunasPedidosCaixa =
    QStringLiteral("SELECT pedido.dtpedido, pedido.numped, pedido.codcli,"
                   " IF(LENGTH(TRIM(pedido.cliente)) > 3, pedido.cliente, cadcliente.cliente) AS cliente,"
                   " pedido.vlliquido, cadcliente.ContaCorrente, cadcliente.PrazoContaCorrente,"
                   " IFNULL(pedido.vlcomissao, 0) vlcomissao, IFNULL(pedido.perccomiss, 0) perccomiss,"
                   " IFNULL(pedido.codfunc, 0) codfunc, pedido.tipopedido, IFNULL(cadfunc.apelido, cadfunc.nome) NOME,"
                   " cadmoeda.moeda, cadformapagamento.Descricao pgto, pedido.bloqueado"
                   " FROM pedido"
                   " LEFT JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"
                   " LEFT JOIN cadformapagamento ON pedido.codforma = cadformapagamento.CodForma"
                   " LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                   " LEFT JOIN cadfunc ON IFNULL(pedido.codfunc, 0) = cadfunc.codfunc"
                   " JOIN cadparametos ON cadparametos.CodFilial = ?"
                   " WHERE pedido.Estatistica = 'S' AND pedido.dtfatura IS NULL AND pedido.vlliquido > 0"
                   " AND pedido.tipopedido NOT IN ('T') AND pedido.CodFilial = ?");

// The customer's name as the lists search it: a walk-in order goes by the name typed on it.
const QString nomeBuscadoCaixa = QStringLiteral("IF(pedido.codcli = cadparametos.codcliconsumidor, "
                                                "IFNULL(pedido.cliente, cadcliente.cliente), cadcliente.cliente)");

} // namespace

// The base SQL already holds two placeholders, for the parameter row's branch and then the order's
// branch. Every later `?` is appended after them, so its value is pushed in the same order.
std::optional<ListaPedidosCaixa> AtualizaListaPedidos(Database &db, const FiltrosPedidosCaixa &f)
{
    QString sql = colunasPedidosCaixa;
    // The first value binds `cadparametos.CodFilial`, the second `pedido.CodFilial`.
    QVariantList v{f.filial, f.filial};
    switch (f.modo) {
    case ModoPedidosCaixa::Nome:
        sql += QStringLiteral(" AND ") + nomeBuscadoCaixa + QStringLiteral(" LIKE ?");
        v << Database::likeContains(f.texto);
        break;
    case ModoPedidosCaixa::Pedido:
        sql += QStringLiteral(" AND pedido.numped LIKE ?");
        v << Database::likeContains(f.texto);
        break;
    // A loading is matched exactly against the typed text, not as a LIKE pattern.
    case ModoPedidosCaixa::Carregamento:
        sql += QStringLiteral(" AND pedido.lote = ?");
        v << f.texto;
        break;
    // Returns before any SQL runs, so the caller's list and total keep their current values.
    case ModoPedidosCaixa::SomenteExternos:
        return std::nullopt;
    case ModoPedidosCaixa::Bloqueados:
        // Only the registered customer name is searched here, not the name typed on a walk-in
        // order as in `Nome`.
        sql += QStringLiteral(" AND pedido.bloqueado = 'S' AND cadcliente.cliente LIKE ?");
        v << Database::likeContains(f.texto);
        break;
    }
    // Budgets and other orders never mix: the checkbox shows only type 'O' or excludes it.
    sql += f.soOrcamentos ? QStringLiteral(" AND pedido.tipopedido = 'O'")
                          : QStringLiteral(" AND pedido.tipopedido <> 'O'");
    if (f.semConsignados)
        sql += QStringLiteral(" AND pedido.tipopedido <> 'C'");
    switch (f.tipo) {
    case TipoPedidosCaixa::Livres:
        // An order whose `lote` is 0 and one whose `lote` is NULL both count as not yet in a
        // loading.
        sql += QStringLiteral(" AND (pedido.lote = 0 OR pedido.lote IS NULL)");
        break;
    case TipoPedidosCaixa::EmCarregamentos:
        sql += QStringLiteral(" AND pedido.lote > 0");
        break;
    case TipoPedidosCaixa::Todos:
        break;
    }
    // One row per order and customer, even when a LEFT JOIN matches more than one row; `ORDER BY
    // cliente` sorts by the computed alias, not by `cadcliente.cliente`.
    sql += QStringLiteral(" GROUP BY pedido.numped, pedido.codcli");

    // The total is added up from the listed rows: exactly the orders shown, without reading
    // them a second time.
    ListaPedidosCaixa lista;
    lista.pedidos = leTabela(db, sql + QStringLiteral(" ORDER BY dtpedido DESC, cliente"), v);
    lista.total = somaDaColuna(lista.pedidos, QStringLiteral("vlliquido"));
    return lista;
}

namespace {

// How a part of the pending list shows the order's salesperson.
enum class VendedorPendente {
    Nenhum,        // orders without one; NOME a blank
    Interno,       // orders whose salesperson is an employee
    InternoOuZero, // the same, the code read as 0 when empty
    Esquerdo       // every order; NOME a blank when there is none
};

// Falls back from nickname to name and then to a single space, so the column is never NULL. A part
// without a salesperson shows the same `' '`, which lets UNION merge an order that two parts both
// return.
const QString nomeVendedorPendente = QStringLiteral("IFNULL(IFNULL(cadfunc.apelido, cadfunc.nome), ' ')");

// Every part of the pending union takes its SELECT list from here, so all parts have the same
// columns in the same positions, as UNION requires. The caller passes the expressions for
// `dtfaturamento`, `numnota`, `cliente` and `NOME`, and this function appends each one's alias.
QString colunasPendentes(bool agrupado, const QString &dtfaturamento, const QString &numnota, const QString &cliente,
                         const QString &nome)
{
    // With grouping, `soma("vlliq")` gives `somaEmCentavos("contasreceber.vlliq")` followed by "
    // vlliq". Without it, it gives plain `contasreceber.vlliq`. The column name is the same either
    // way, so readers find `vlliq` in both cases.
    const auto soma = [agrupado](const char *coluna) {
        const QString c = QStringLiteral("contasreceber.") + QString::fromLatin1(coluna);
        return agrupado ? somaEmCentavos(c) + QLatin1Char(' ') + QString::fromLatin1(coluna) : c;
    };
    return QStringLiteral(
               "SELECT contasreceber.codrec, contasreceber.numped, contasreceber.parcela, contasreceber.codcli,"
               " contasreceber.codfunc, ") +
           soma("vltotal") + QStringLiteral(", contasreceber.txadministrativa, contasreceber.txjuros, ") +
           soma("vldesc") + QStringLiteral(", ") + soma("vlsubtotal") + QStringLiteral(", ") + soma("vlliq") +
           QStringLiteral(", ") + dtfaturamento +
           QStringLiteral(
               " dtfaturamento, contasreceber.dtvencimento, contasreceber.dtquitacao, contasreceber.moeda,"
               " contasreceber.numcheque, contasreceber.numbanco, contasreceber.acertado,"
               " contasreceber.cxencerrado, contasreceber.lote, contasreceber.numerodocumento,"
               " contasreceber.historico, contasreceber.codusur, contasreceber.nomeusur, contasreceber.codconta,"
               " contasreceber.codbanco, contasreceber.codusurbaixa, contasreceber.cpf, contasreceber.perccomiss,"
               " contasreceber.vlcomissao, contasreceber.codvendedor, cadcliente.endereco, cadcliente.bairro,"
               " cadcliente.cidade, cadcliente.uf, cadcliente.cep, cadcliente.tel1, cadcliente.tel2,"
               " cadcliente.tel3, cadcliente.dtcadastro, cadcliente.dtnascimento, cadcliente.dtultvisita,"
               " cadcliente.dtprimeiroservico, ") +
           numnota + QStringLiteral(" numnota, ") + cliente + QStringLiteral(" cliente, ") + nome +
           QStringLiteral(" NOME");
}

// One part of the union: the branch's pending totals of orders counted in statistics, with the
// mode's condition and its salesperson; each part takes the branch's parameter row.
QString partePendentes(const FiltrosPendentesCaixa &f, VendedorPendente vendedor, const QString &condicao,
                       bool soPositivos, QVariantList &v, const QVariant &valorCondicao)
{
    // A loading is never grouped by customer, even when `agrupado` is set.
    const bool agrupado = f.agrupado && f.modo != ModoPendentesCaixa::Carregamento;
    // Searching by name shows the receivable's invoicing date, the other modes the order date,
    // under the same alias.
    const QString dt = f.modo == ModoPendentesCaixa::Nome ? QStringLiteral("contasreceber.dtfaturamento")
                                                          : QStringLiteral("pedido.dtpedido");
    QString sql =
        colunasPendentes(agrupado, dt, QStringLiteral("pedido.numnota"), nomeBuscadoCaixa,
                         vendedor == VendedorPendente::Nenhum ? QStringLiteral("' '") : nomeVendedorPendente) +
        QStringLiteral(" FROM contasreceber"
                       " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                       " JOIN pedido ON contasreceber.numped = pedido.numped AND pedido.codcli = cadcliente.codcli"
                       " JOIN cadparametos ON cadparametos.CodFilial = ?");
    // Binds the placeholder of the `cadparametos` join. This part's values must follow the
    // previous part's, in the order the parts are joined.
    v << f.filial;
    switch (vendedor) {
    case VendedorPendente::Nenhum:
        break;
    case VendedorPendente::Interno:
        sql += QStringLiteral(" JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc");
        break;
    case VendedorPendente::InternoOuZero:
        sql += QStringLiteral(" JOIN cadfunc ON IFNULL(pedido.codfunc, 0) = cadfunc.codfunc");
        break;
    case VendedorPendente::Esquerdo:
        sql += QStringLiteral(" LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc");
        break;
    }
    sql += QStringLiteral(" WHERE pedido.Estatistica = 'S' AND ") + Receber::pendente() +
           QStringLiteral(" AND contasreceber.CodFilial = ? AND ") + condicao;
    // `condicao` must contain exactly one `?`; `valorCondicao` fills it, right after the branch.
    v << f.filial << valorCondicao;
    // Keeps only orders with no salesperson, a NULL code being read as 0. This is the complement
    // of the `Interno` join.
    if (vendedor == VendedorPendente::Nenhum)
        sql += QStringLiteral(" AND IFNULL(pedido.codfunc, 0) = 0");
    // Applied to only one of each pair of parts, so zero or negative totals are listed only
    // through the other part.
    if (soPositivos)
        sql += QStringLiteral(" AND contasreceber.vlliq > 0");
    if (f.codrec) {
        sql += QStringLiteral(" AND contasreceber.codrec = ?");
        v << *f.codrec;
    }
    // Grouped, each customer yields one row with summed values; otherwise each receivable is its
    // own row.
    sql +=
        agrupado ? QStringLiteral(" GROUP BY contasreceber.codcli") : QStringLiteral(" GROUP BY contasreceber.codrec");
    return sql;
}

// The installation's receipts: pending totals tied to a `recibo` row instead of an order, with
// the order's salesperson copied at invoicing.
QString parteRecibosPendentes(const FiltrosPendentesCaixa &f, QVariantList &v)
{
    // Grouping follows `f.agrupado` directly, since this part is added only in `Nome`. Its
    // placeholders are the branch, then the name pattern, then the optional `codrec`; no
    // parameter-row join is used.
    QString sql =
        colunasPendentes(f.agrupado, QStringLiteral("contasreceber.dtfaturamento"), QStringLiteral("recibo.nfservico"),
                         QStringLiteral("cadcliente.cliente"), nomeVendedorPendente) +
        QStringLiteral(" FROM contasreceber"
                       " LEFT JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                       " JOIN recibo ON contasreceber.recibo = recibo.codrecibo"
                       " LEFT JOIN cadfunc ON cadfunc.codfunc = contasreceber.codvendedor"
                       " WHERE contasreceber.acertado <> 'S' AND ") +
        Parcela::zero() +
        QStringLiteral(" AND contasreceber.vlliq > 0 AND contasreceber.CodFilial = ? AND cadcliente.cliente LIKE ?");
    v << f.filial << Database::likeContains(f.texto);
    if (f.codrec) {
        sql += QStringLiteral(" AND contasreceber.codrec = ?");
        v << *f.codrec;
    }
    sql += f.agrupado ? QStringLiteral(" GROUP BY contasreceber.codcli")
                      : QStringLiteral(" GROUP BY contasreceber.codrec");
    return sql;
}

} // namespace

// The parts are added left to right, and since C++17 the operands of a chained `<<` are evaluated
// in that order. So each part's values land in `v` in the same order its SQL appears in the joined
// text. There are always at least two parts, whatever the mode.
Tabela AtualizaListaPendentes(Database &db, const FiltrosPendentesCaixa &f)
{
    QVariantList v;
    QStringList partes;
    const QString nome = nomeBuscadoCaixa + QStringLiteral(" LIKE ?");
    switch (f.modo) {
    case ModoPendentesCaixa::Nome: {
        // The list finds the text anywhere in the name; grouped by customer, at its start.
        const QString padrao = f.agrupado ? Database::likePrefix(f.texto) : Database::likeContains(f.texto);
        // The part without a salesperson lists every total; the part with one lists only totals
        // above zero. When grouped, an order with no salesperson code is matched to employee 0.
        partes << partePendentes(f, VendedorPendente::Nenhum, nome, false, v, padrao)
               << partePendentes(f, f.agrupado ? VendedorPendente::InternoOuZero : VendedorPendente::Interno, nome,
                                 true, v, padrao);
        if (f.comRecibos)
            partes << parteRecibosPendentes(f, v);
        break;
    }
    case ModoPendentesCaixa::Pedido: {
        const QString numped = QStringLiteral("contasreceber.numped = ?");
        // Exact order number. Grouped, the salesperson part takes positive totals and the part
        // without one takes all of them; ungrouped, the roles swap and the salesperson join
        // becomes a LEFT JOIN.
        if (f.agrupado)
            partes << partePendentes(f, VendedorPendente::InternoOuZero, numped, true, v, f.texto)
                   << partePendentes(f, VendedorPendente::Nenhum, numped, false, v, f.texto);
        else
            partes << partePendentes(f, VendedorPendente::Esquerdo, numped, false, v, f.texto)
                   << partePendentes(f, VendedorPendente::Nenhum, numped, true, v, f.texto);
        break;
    }
    case ModoPendentesCaixa::Carregamento:
        // Both parts keep only positive totals. The first binds `SoNumeros` of the text converted
        // with `toLongLong`, which yields 0 when the conversion fails (an empty box, for one). The
        // second binds the text as typed.
        partes << partePendentes(f, VendedorPendente::Esquerdo, QStringLiteral("contasreceber.codlote = ?"), true, v,
                                 SoNumeros(f.texto).toLongLong())
               << partePendentes(f, VendedorPendente::Nenhum, QStringLiteral("contasreceber.codlote = ?"), true, v,
                                 f.texto);
        break;
    }
    // An order listed by two parts (with its salesperson blank in both) is one row of the union.
    return leTabela(db, partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY cliente"), v);
}

QString TotaisPendentes::textoQuantidade() const
{
    // Zero-padded to at least two digits: 5 gives "05" and 123 stays "123".
    return QStringLiteral("%1").arg(quantidade, 2, 10, QLatin1Char('0'));
}

QString TotaisPendentes::textoTotal() const
{
    return FormataMascara(total, QStringLiteral("##,##0.00"));
}

TotaisPendentes AtualizaTotaisPendentes(const Tabela &pendentes)
{
    TotaisPendentes t;
    // Counts the list's rows, so a grouped list counts customers rather than receivables.
    t.quantidade = pendentes.tamanho();
    t.total = somaDaColuna(pendentes, QStringLiteral("vlliq"));
    return t;
}

// A single aggregate over the branch's pending totals, with no UNION, no salesperson split and no
// `soPositivos` filter. `agrupado`, `codrec` and `comRecibos` are not read. `IFNULL` turns the sum
// over no rows into 0.
TotaisPendentes totalPendentes(Database &db, const FiltrosPendentesCaixa &f)
{
    QString sql =
        QStringLiteral("SELECT IFNULL(") + somaEmCentavos(QStringLiteral("contasreceber.vlliq")) +
        QStringLiteral(", 0) total, COUNT(*) quantidade FROM contasreceber"
                       " JOIN cadcliente ON contasreceber.codcli = cadcliente.codcli"
                       " JOIN pedido ON contasreceber.numped = pedido.numped AND pedido.codcli = cadcliente.codcli"
                       " JOIN cadparametos ON cadparametos.CodFilial = ?"
                       " WHERE pedido.Estatistica = 'S' AND ") +
        Receber::pendente() + QStringLiteral(" AND contasreceber.CodFilial = ?");
    // One value each for the `cadparametos` join and the receivable's branch; the mode's value
    // follows.
    QVariantList v{f.filial, f.filial};
    switch (f.modo) {
    case ModoPendentesCaixa::Nome:
        sql += QStringLiteral(" AND ") + nomeBuscadoCaixa + QStringLiteral(" LIKE ?");
        // In `Nome` this total always matches the name from its start, even when the list itself
        // searches anywhere in the name.
        v << Database::likePrefix(f.texto);
        break;
    case ModoPendentesCaixa::Pedido:
        sql += QStringLiteral(" AND contasreceber.numped = ?");
        v << f.texto;
        break;
    case ModoPendentesCaixa::Carregamento:
        sql += QStringLiteral(" AND contasreceber.codlote = ?");
        v << f.texto;
        break;
    }
    const auto r = db.row(sql, v);
    TotaisPendentes t;
    // When no row comes back, the count and total stay at zero.
    if (r) {
        t.total = Money::fromDoubleCents(r->number(QStringLiteral("total")));
        t.quantidade = int(r->integer(QStringLiteral("quantidade")));
    }
    return t;
}

Tabela CarregaDetalhePedido(Database &db, qint64 numped)
{
    // Vehicles show their chassis in `referencia`, other products their reference. CONCAT yields
    // NULL when `dimensao` is NULL, so `IFNULL` falls back to the plain description. The inner
    // joins drop items whose product row is gone.
    return leTabela(
        db,
        QStringLiteral(
            "SELECT pedido.obs2, IF(cadprod.Veiculo = 'N', cadprod.referencia, cadprod.QZchassi) referencia,"
            " cadprod.indbanho, cadprod.indouro, cadprod.indmaodeobra, pedido.numped, pedido.dtpedido, pedido.codfunc,"
            " pedido.vlliquido, pedido.vldesconto, pedido.vltotal, pedido.dtprevisao, pedido.indice, pedido.tipopedido,"
            " pedido.dtfatura, pedido.faturado, pedido.ModFrete, pedido.qtvolume, pedido.obs1, cadcliente.codcli,"
            " cadcliente.cliente, cadcliente.numero, cadcliente.tel1, cadcliente.tel2, cadcliente.tel3,"
            " cadcliente.endereco, cadcliente.bairro, cadcliente.cidade, cadcliente.uf, cadcliente.cep,"
            " cadcliente.fantasia, cadcliente.cnpj, cadcliente.cpf, cadcliente.contato, cadcliente.PontoReferencia,"
            " cadcliente.complemento, cadcliente.ie, pedidoitens.codprod, pedidoitens.qt, pedidoitens.punit,"
            " pedidoitens.vlliq, pedidoitens.dimensao, pedidoitens.CorImpressao, pedidoitens.DescCompl,"
            " pedidoitens.altura, pedidoitens.largura, cadprod.descricao, cadprod.ean13, cadprod.und,"
            " IFNULL(CONCAT(cadprod.descricao, ' ', pedidoitens.dimensao), cadprod.descricao) descricaodimensao"
            " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
            " JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
            " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
            " WHERE pedido.numped = ? ORDER BY pedidoitens.coditem"),
        {numped});
}
