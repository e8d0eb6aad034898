#include "CancelPedidos.h"

#include "Database.h"
#include "FechamentoOS.h"
#include "ItensOS.h"

Tabela pedidosNaoFaturados(Database &db)
{
    return leTabela(
        db, QStringLiteral("SELECT pedido.dtpedido, pedido.numped, pedido.codcli, cadcliente.cliente, pedido.vlliquido"
                           " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
                           " WHERE pedido.dtfatura IS NULL ORDER BY pedido.dtpedido, cadcliente.cliente"));
}

bool excluiPedidoNaoFaturado(Database &db, qint64 numped, qint64 codEmpresa)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const std::optional<Row> pedido =
            db.row(QStringLiteral("SELECT tipoos, dtfatura FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
        if (!pedido || !pedido->isNull(QStringLiteral("dtfatura")))
            return false;
        recusaComissaoPaga(db, numped, std::nullopt, QStringLiteral("O pedido não pode ser excluído."));
        if (pedido->text(QStringLiteral("tipoos")) == QLatin1String("S")) {
            cancelaOS(db, numped, codEmpresa);
            db.execute(QStringLiteral("DELETE FROM servicos WHERE numped = ?"), {numped});
            db.execute(QStringLiteral("DELETE FROM imprimir WHERE numped = ?"), {numped});
        } else {
            db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
            db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        }
        t.commit();
        return true;
    });
}
