/*
 * Finds the qualifying orders of a fixed period with one query, then stamps each with the server's
 * current date, one UPDATE per order.
 */
#include "ComissaoData.h"

#include "Database.h"

#include <QDate>

// Parameters bind in order: period start, period end, the tender code, then the receivables' lower
// invoice date, which repeats the period start.
int CorrigeDataComissao(Database &db)
{
    // "numped is not null" keeps a receivable without an order (a stand-alone one) from
    // turning the NOT IN into unknown for every order.
    const QList<Row> pedidos = db.rows(
        QStringLiteral("SELECT pedido.numped FROM pedido, cadcliente, pedidoitens, cadprod "
                       "WHERE pedido.dtpedido BETWEEN ? AND ? "
                       "AND pedido.numped = pedidoitens.numped "
                       "AND cadprod.codprod = pedidoitens.codprod "
                       "AND cadcliente.codcli = pedido.codcli "
                       "AND pedido.estatistica = 'S' "
                       "AND pedido.codmoeda = ? "
                       "AND pedido.DtPrevComissao IS NULL "
                       "AND cadprod.revenda = 'S' "
                       "AND pedido.dtfatura IS NOT NULL "
                       "AND pedido.tipopedido NOT IN ('T','B','O','X','C') "
                       "AND pedido.numped NOT IN (SELECT DISTINCT numped FROM contasreceber "
                       "WHERE dtfatura >= ? AND numped IS NOT NULL) "
                       "GROUP BY pedido.numped ORDER BY pedido.numped"),
        {QDate(2021, 3, 1), QDate(2022, 3, 31), 9, QDate(2021, 3, 1)});
    // GROUP BY gives one row per order even when an order has several resale items. Each UPDATE is
    // separate, so an error part-way leaves the orders before it stamped.
    for (const Row &pedido : pedidos)
        db.execute(QStringLiteral("UPDATE pedido SET DtPrevComissao = CURRENT_DATE WHERE numped = ?"),
                   {pedido.value(QStringLiteral("numped"))});
    return static_cast<int>(pedidos.size());
}
