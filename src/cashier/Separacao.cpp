/*
 * Queues the separation tickets of one order inside a single transaction that runs again on a
 * deadlock, so the flags, the queue and the queued marks are written together or not at all. The
 * items first get flag 1. The order's item list from itensOS is then matched against each item's
 * flag and its product's ImpOS to build the queue, which reescreveFilaImpressao writes. Only after
 * that is every listed item set to 2.
 */
#include "Separacao.h"

#include "Database.h"
#include "FilaImpressao.h"
#include "OrdemServico.h"

#include <QHash>

void EnfileiraSeparacao(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // An item already at 2 keeps it. A null flag fails the comparison and stays null, and the
        // query below reads it as 0.
        db.execute(QStringLiteral("UPDATE pedidoitens SET CodImpressora = 1 WHERE numped = ? AND CodImpressora <> 2"),
                   {numped});
        const Tabela itens = itensOS(db, numped);
        // The flag update is committed even when there is nothing to queue.
        if (itens.tamanho() == 0) {
            t.commit();
            return;
        }
        QHash<qint64, Row> marcas;
        for (const Row &r : db.rows(QStringLiteral("SELECT pedidoitens.coditem, IFNULL(pedidoitens.CodImpressora, 0) CodImpressora,"
                                                   " cadprod.ImpOS FROM pedidoitens"
                                                   " LEFT JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                                   " WHERE pedidoitens.numped = ?"),
                                    {numped}))
            marcas.insert(r.integer(QStringLiteral("coditem")), r);
        QList<LinhaFilaImpressao> fila;
        QList<qint64> listados;
        for (int i = 0; i < itens.tamanho(); ++i) {
            const qint64 coditem = itens.valor(i, QStringLiteral("coditem")).toLongLong();
            const Row marca = marcas.value(coditem);
            const bool marcado = marca.integer(QStringLiteral("CodImpressora")) != 0;
            // A flagged resale item, or a product marked S, queues its code and quantity. Any
            // other item is still marked as queued below.
            if ((itens.valor(i, QStringLiteral("revenda")).toString() == QLatin1String("S") && marcado) ||
                marca.text(QStringLiteral("ImpOS")) == QLatin1String("S"))
                fila.append({itens.valor(i, QStringLiteral("codprod")), itens.valor(i, QStringLiteral("qt")).toDouble()});
            listados.append(coditem);
        }
        // Written before the marks, so both land in the same commit.
        reescreveFilaImpressao(db, numped, fila);
        for (const qint64 coditem : std::as_const(listados))
            db.execute(QStringLiteral("UPDATE pedidoitens SET CodImpressora = 2 WHERE coditem = ?"), {coditem});
        t.commit();
    });
}
