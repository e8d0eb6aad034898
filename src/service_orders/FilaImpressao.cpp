/*
 * Replaces an order's imprimir rows under the order's turn: delete, insert every new ticket at
 * "O", then mark all of the order's rows "N".
 */
#include "FilaImpressao.h"

#include "Database.h"

void reescreveFilaImpressao(Database &db, qint64 numped, const QList<LinhaFilaImpressao> &linhas, FilaPendente pendente)
{
    tomaVez(db, QStringLiteral("imprimir:%1").arg(numped));
    // With Mantem, only rows whose impressao is exactly "N" survive; rows at NULL, "O" or any
    // other value are deleted.
    db.execute(pendente == FilaPendente::Mantem
                   ? QStringLiteral("DELETE FROM imprimir WHERE numped = ? AND IFNULL(impressao, '') <> 'N'")
                   : QStringLiteral("DELETE FROM imprimir WHERE numped = ?"),
               {numped});
    for (const LinhaFilaImpressao &l : linhas) {
        // Removal tickets also set TIPO to "C"; the others leave TIPO out of the insert.
        if (l.retira)
            db.insert(QStringLiteral("INSERT INTO imprimir SET numped = ?, codprod = ?, impressao = 'O', qtde = ?, TIPO = 'C'"),
                      {numped, l.codprod, l.qtde});
        else
            db.insert(QStringLiteral("INSERT INTO imprimir SET numped = ?, codprod = ?, impressao = 'O', qtde = ?"),
                      {numped, l.codprod, l.qtde});
    }
    db.execute(QStringLiteral("UPDATE imprimir SET impressao = 'N' WHERE numped = ?"), {numped});
}
