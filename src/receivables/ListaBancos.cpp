/*
 * Searches the bank table for a fragment of the name, ordered by name.
 */
#include "ListaBancos.h"

#include "Database.h"

Tabela pesquisaBancos(Database &db, const QString &texto)
{
    return leTabela(db, QStringLiteral("SELECT codbanco, banco FROM bancos WHERE banco LIKE ? ORDER BY banco"),
                    {Database::likeContains(texto)});
}
