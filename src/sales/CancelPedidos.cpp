#include "CancelPedidos.h"

#include "Database.h"

Tabela pedidosNaoFaturados(Database &db)
{
    return leTabela(
        db, QStringLiteral("SELECT pedido.dtpedido, pedido.numped, pedido.codcli, cadcliente.cliente, pedido.vlliquido"
                           " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
                           " WHERE pedido.dtfatura IS NULL ORDER BY pedido.dtpedido, cadcliente.cliente"));
}

bool excluiPedidoNaoFaturado(Database &db, qint64 numped)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        if (db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ? AND dtfatura IS NULL"), {numped}) == 0)
            return false;
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        t.commit();
        return true;
    });
}
