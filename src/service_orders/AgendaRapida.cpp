/*
 * Two small rules of the quick booking: changing a customer's phone in place and the default day
 * of the next service.
 */
#include "AgendaRapida.h"

#include "Database.h"
#include "Recusa.h"

void alteraTelefoneCliente(Database &db, qint64 codcli, int qual, const QString &telefone)
{
    if (auto r = recusaTamanho(QStringLiteral("NOVO TELEFONE"), telefone, 15, QStringLiteral("tel1")))
        throw *r;
    // Any qual other than 1 writes tel2; the column name comes from one of two literals, never
    // from input.
    db.execute(QStringLiteral("UPDATE cadcliente SET %1 = ? WHERE codcli = ?")
                   .arg(qual == 1 ? QStringLiteral("tel1") : QStringLiteral("tel2")),
               {telefone, codcli});
}

QDate dataProximoServico(const QDate &hoje)
{
    // Example: 30 days ahead landing on a Sunday gives the following Monday.
    const QDate data = hoje.addDays(30);
    return data.dayOfWeek() == Qt::Sunday ? data.addDays(1) : data;
}
