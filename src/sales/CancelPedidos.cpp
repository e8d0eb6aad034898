#include "CancelPedidos.h"

#include "Database.h"
#include "EstoqueFiliais.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "Money.h"
#include "OrdemServico.h"

#include <QMap>

namespace {

// A normal order that is not a service order is a quote turned into an order at the cashier:
// its goods left the stock then, summed per product, from the order's own branch. They go back
// the same way, the products in the order the conversion locks them.
void devolveOrcamentoTransformado(Database &db, qint64 numped, qint64 filial)
{
    QMap<qint64, Money> produtos;
    for (const Row &r :
         db.rows(QStringLiteral("SELECT codprod, qt FROM pedidoitens WHERE numped = ? FOR UPDATE"), {numped}))
        produtos[r.integer(QStringLiteral("codprod"))] += Money::fromDouble(r.number(QStringLiteral("qt")));
    for (auto it = produtos.cbegin(); it != produtos.cend(); ++it)
        moveEstoqueFilial(db, it.key(), filial, it.value().toDouble());
}

} // namespace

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
        const std::optional<Row> pedido = db.row(
            QStringLiteral("SELECT tipoos, tipopedido, dtfatura, CodFilial FROM pedido WHERE numped = ? FOR UPDATE"),
            {numped});
        if (!pedido || !pedido->isNull(QStringLiteral("dtfatura")))
            return false;
        recusaComissaoPaga(db, numped, std::nullopt, QStringLiteral("O pedido não pode ser excluído."));
        if (pedido->text(QStringLiteral("tipoos")) == QLatin1String("S")) {
            cancelaOS(db, numped, codEmpresa);
            db.execute(QStringLiteral("DELETE FROM servicos WHERE numped = ?"), {numped});
            db.execute(QStringLiteral("DELETE FROM imprimir WHERE numped = ?"), {numped});
        } else {
            if (pedido->text(QStringLiteral("tipopedido")) == QLatin1String("I"))
                devolveOrcamentoTransformado(db, numped, filialDoPedido(*pedido, codEmpresa));
            db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
            db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        }
        t.commit();
        return true;
    });
}
