/*
 * Reads the period's invoiced sales grouped by customer, salesperson or product, with a total, and
 * prints any of the three lists as a paged listing. Two helpers build the shared FROM and WHERE
 * tails. Each binds the period as its two ? parameters and appends the product-kind condition from
 * filtroVendas. listagemVendas takes one list's titles and column names from a table indexed by
 * the ListaVendas value, prints one line per row through Listagem and ends with the row count and
 * the rounded total.
 */
#include "RelacaoVendas.h"

#include "Cupom.h"
#include "Database.h"
#include "Listagem.h"

namespace {

QString filtroVendas(FiltroVendas f)
{
    switch (f) {
    case FiltroVendas::SomenteServicos:
        return QStringLiteral(" AND cadprod.revenda = 'N'");
    case FiltroVendas::SomenteProdutos:
        return QStringLiteral(" AND cadprod.revenda = 'S'");
    case FiltroVendas::Todos:
        break;
    }
    return QString();
}

// Both dates are bound in order, de then ate, and BETWEEN includes both ends.
const QString periodoVendas = QStringLiteral(" WHERE pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN ? AND ?");

// The items of the period and the filter with their salesperson: what the employee list reads.
// Each item finds its product in the narrow index of codes, kinds and names rather than among the
// products' whole rows.
QString itensDoFiltro(const ConsultaVendas &c)
{
    // The inner join to cadfunc drops items whose codfunc has no employee row, so the employee
    // list can sum to less than totalVendas. The filter comes after the WHERE, so it limits the
    // items before grouping.
    return QStringLiteral(" FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                          " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                          " ON pedidoitens.codprod = cadprod.codprod"
                          " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc") +
           periodoVendas + filtroVendas(c.filtro);
}

// The period's items summed by product, each sum then finding its product (the filter checked on
// it) in the narrow index of codes, kinds and names: what the product list and the total read.
QString produtosDoFiltro(const ConsultaVendas &c)
{
    // The outer query has no WHERE, so the filter's leading AND extends the ON condition of the
    // inner STRAIGHT_JOIN, which drops non-matching products just as a WHERE would. Summing before
    // the join means each product row is looked up once, not once per item.
    return QStringLiteral(" FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt, SUM(pedidoitens.vlliq) AS vlliq"
                          " FROM pedido STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped") +
           periodoVendas +
           QStringLiteral(" GROUP BY pedidoitens.codprod) vendas"
                          " STRAIGHT_JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                          " ON cadprod.codprod = vendas.codprod") +
           filtroVendas(c.filtro);
}

} // namespace

// The period's items summed by customer first, and each customer found once.
Tabela vendasPorCliente(Database &db, const ConsultaVendas &c)
{
    // No filter is appended, so every item of the period counts whatever its product kind.
    // Customers are ordered by name with no code tie-break.
    return leTabela(db,
                    QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, vendas.vlliq"
                                   " FROM (SELECT pedido.codcli, SUM(pedidoitens.vlliq) AS vlliq"
                                   " FROM pedido STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped") +
                        periodoVendas +
                        QStringLiteral(" GROUP BY pedido.codcli) vendas"
                                       " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = vendas.codcli"
                                       " ORDER BY cadcliente.cliente"),
                    {c.de, c.ate});
}

Tabela vendasPorFuncionario(Database &db, const ConsultaVendas &c)
{
    // Grouping by both code and name keeps two employees who share a name as separate rows.
    return leTabela(db,
                    QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, SUM(pedidoitens.vlliq) AS vlliq") +
                        itensDoFiltro(c) +
                        QStringLiteral(" GROUP BY cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                    {c.de, c.ate});
}

// The period's items summed by product first, and each product found once, the filter checked on it.
Tabela vendasPorProduto(Database &db, const ConsultaVendas &c)
{
    // The list is ordered by description and then by code, so equal descriptions keep a fixed
    // order.
    return leTabela(db,
                    QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, vendas.qt, vendas.vlliq") +
                        produtosDoFiltro(c) + QStringLiteral(" ORDER BY cadprod.descricao, cadprod.codprod"),
                    {c.de, c.ate});
}

Money totalVendas(Database &db, const ConsultaVendas &c)
{
    // Sums over the same derived set as vendasPorProduto, so it matches the product list before
    // listagemVendas rounds each line.
    return Money::fromDouble(
        db.scalar(QStringLiteral("SELECT SUM(vendas.vlliq)") + produtosDoFiltro(c), {c.de, c.ate}).toDouble());
}

PageReport listagemVendas(ListaVendas lista, const Tabela &linhas, const CabecalhoVendas &c,
                          PageReport::Destination *destino)
{
    struct Forma {
        QString titulo, legenda, nome, colunaCodigo, colunaNome;
    };
    // Rows follow the ListaVendas order (Produtos, Clientes, Funcionarios) because formas is
    // indexed by the enum's value, so reordering either one breaks the match.
    static const Forma formas[] = {
        {QStringLiteral("Relação Por Produtos"), QStringLiteral("Relação por Produto"), QStringLiteral("DESCRIÇÃO"),
         QStringLiteral("codprod"), QStringLiteral("descricao")},
        {QStringLiteral("Relação Por Clientes"), QStringLiteral("Relação de Clientes"), QStringLiteral("CLIENTE"),
         QStringLiteral("codcli"), QStringLiteral("cliente")},
        {QStringLiteral("Relação Por Funcionários"), QStringLiteral("Relação de Funcionários"),
         QStringLiteral("FUNCIONÁRIO"), QStringLiteral("codfunc"), QStringLiteral("nome")},
    };
    const Forma &f = formas[int(lista)];
    const bool produtos = lista == ListaVendas::Produtos;
    const CabecalhoPagina cab = cabecalhoListagem(
        f.titulo, QStringLiteral("PERIODO: ") + c.de + QStringLiteral(" a ") + c.ate, 3, c.usuario, c.impressoEm);
    // The header lambda holds copies of cab, f and produtos, so it stays valid each time Listagem
    // calls it for a new page.
    Listagem l(
        f.legenda,
        [cab, f, produtos](PageReport &r, int pagina) {
            imprimeCabecalhoPagina(r, pagina, cab);
            const ReportStyle titulos = letraListagem(17, true);
            r.print(4, 1, QStringLiteral("CÓDIGO"), titulos);
            r.print(4, 10, f.nome, titulos);
            if (produtos)
                r.print(4, 55, QStringLiteral("QUANTIDADE"), titulos);
            r.printRight(4, 96, QStringLiteral("VALOR"), titulos);
            r.print(5, 1, Cupom::LinhaTracejada());
        },
        88, destino);
    const ReportStyle corpo = letraListagem(17);
    Money total;
    const int n = linhas.tamanho();
    for (int i = 0; i < n; ++i) {
        // A line's sum of items may carry a fraction of a cent: the total adds the cents printed.
        const Money valor = Money::fromDouble(linhas.valor(i, QStringLiteral("vlliq")).toDouble()).round2();
        l.r.print(l.LinhaRelatorio, 1, linhas.valor(i, f.colunaCodigo).toString(), corpo);
        l.r.print(l.LinhaRelatorio, 10, linhas.valor(i, f.colunaNome).toString(), corpo);
        // Only the product list has a quantity, printed with a decimal comma: 2.5 becomes 2,5 and
        // 3.0 becomes 3.
        if (produtos)
            l.r.print(l.LinhaRelatorio, 55,
                      QString::number(linhas.valor(i, QStringLiteral("qt")).toDouble())
                          .replace(QLatin1Char('.'), QLatin1Char(',')),
                      corpo);
        l.r.printRight(l.LinhaRelatorio, 96, valor.toString(), corpo);
        // Two lines of 1.004 each print 1,00 and add up to 2,00, where the raw sums would give
        // 2,008.
        total += valor;
        l.avanca();
    }
    l.r.print(l.LinhaRelatorio, 1, Cupom::LinhaTracejada());
    l.avanca();
    const ReportStyle negrito = letraListagem(17, true);
    // The count is padded to two digits: 7 prints as 07, while 123 keeps all three.
    l.r.print(l.LinhaRelatorio, 1,
              QStringLiteral("Total de Registros: ") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), negrito);
    l.r.print(l.LinhaRelatorio, 70, QStringLiteral("Valor Total...: "), negrito);
    l.r.printRight(l.LinhaRelatorio, 96, total.toString(), negrito);
    return l.fecha();
}
