/*
 * Builds the ranking and drill-down queries over invoiced orders and returns each result as a
 * Tabela read by leTabela. The two rankings first sum the period's orders or items in a derived
 * table grouped by customer or by product. They then join each group to its customer or product
 * row, and the boolean argument picks the sort column. The other three read customers by name
 * prefix, one customer's invoiced orders and one invoiced order's items.
 */
#include "Rankings.h"

#include "Database.h"

// Ties on the chosen sum fall back to the product code, so equal products keep a fixed order.
Tabela rankingProdutos(Database &db, const QDate &de, const QDate &ate, bool porValor)
{
    // The period's items summed by product first, and each product found once.
    return leTabela(db,
                    QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, vendas.qt, vendas.vlliq"
                                   " FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt, SUM(pedidoitens.vlliq) AS vlliq"
                                   " FROM pedido STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                   " WHERE pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN ? AND ?"
                                   " GROUP BY pedidoitens.codprod) vendas"
                                   " STRAIGHT_JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                   " ON cadprod.codprod = vendas.codprod ORDER BY ") +
                        (porValor ? QStringLiteral("vendas.vlliq DESC") : QStringLiteral("vendas.qt DESC")) +
                        QStringLiteral(", cadprod.codprod"),
                    {de, ate});
}

// No tie-breaker follows the sort column, so customers with equal counts or amounts come in
// whatever order the server returns.
Tabela rankingClientes(Database &db, const QDate &de, const QDate &ate, bool porPedidos)
{
    // The period's orders counted by customer first, and each customer found once.
    return leTabela(db,
                    QStringLiteral("SELECT cadcliente.codcli, cadcliente.cliente, vendas.visitas, vendas.vlliquido"
                                   " FROM (SELECT pedido.codcli, COUNT(*) AS visitas, SUM(pedido.vlliquido) AS vlliquido"
                                   " FROM pedido WHERE pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN ? AND ?"
                                   " GROUP BY pedido.codcli) vendas"
                                   " STRAIGHT_JOIN cadcliente ON cadcliente.codcli = vendas.codcli ORDER BY ") +
                        (porPedidos ? QStringLiteral("vendas.visitas DESC") : QStringLiteral("vendas.vlliquido DESC")),
                    {de, ate});
}

Tabela clientesPorInicio(Database &db, const QString &inicio)
{
    // Database::likePrefix turns the typed text into the LIKE pattern, and the ? binding keeps it
    // out of the SQL text.
    return leTabela(db, QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente"),
                    {Database::likePrefix(inicio)});
}

Tabela pedidosFaturadosDoCliente(Database &db, qint64 codcli)
{
    // The inner join to cadcliente leaves out orders whose customer row is missing; the dtfatura
    // test drops orders not yet invoiced.
    return leTabela(db,
                    QStringLiteral("SELECT pedido.numped, cadcliente.codcli, cadcliente.cliente, pedido.vlliquido"
                                   " FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                                   " WHERE pedido.dtfatura IS NOT NULL AND pedido.codcli = ? ORDER BY pedido.numped"),
                    {codcli});
}

Tabela itensDoPedidoFaturado(Database &db, qint64 numped)
{
    // The order is checked through pedido, so an order not yet invoiced returns no rows. The inner
    // joins also drop items whose product, or whose order's customer, has no row.
    return leTabela(db,
                    QStringLiteral("SELECT pedidoitens.codprod, cadprod.descricao, pedidoitens.qt, pedidoitens.punit,"
                                   " pedidoitens.vlliq"
                                   " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                   " JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                   " JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
                                   " WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.numped = ?"
                                   " ORDER BY cadprod.descricao"),
                    {numped});
}
