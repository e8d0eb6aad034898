/*
 * Shared pieces of the cashier's writes: the order lock, the reading of cents columns and the
 * stale-list refusal.
 */
#include "PedidoCaixa.h"

#include "Database.h"
#include "Recusa.h"

Row travaPedidoCaixa(Database &db, qint64 numped)
{
    tomaVez(db, QStringLiteral("pedido:%1").arg(numped));
    const std::optional<Row> p = db.row(QStringLiteral("SELECT * FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
    // A missing row and a set dtcancel are refused alike; dtfatura is not checked here.
    if (!p || !p->isNull(QStringLiteral("dtcancel")))
        throw Recusa(QStringLiteral("Este pedido já foi faturado/cancelado em outra estação."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
    return *p;
}

Money centavos(const Row &r, const QString &coluna)
{
    // The column is read as a double and converted by cents.
    return Money::fromDoubleCents(r.number(coluna));
}

Recusa recusaNaoPendente()
{
    return Recusa(QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."), QStringLiteral("Atenção"),
                  Recusa::Icone::Aviso);
}
