#include "EstoqueFiliais.h"

#include "Database.h"
#include "TextHelpers.h"

namespace {

QList<Row> filiaisSemLinha(Database &db, qint64 codprod)
{
    return db.rows(QStringLiteral("SELECT cadempresa.codempresa FROM cadempresa "
                                  "LEFT JOIN estoquef ON estoquef.codfilial = cadempresa.codempresa AND estoquef.codprod = ? "
                                  "WHERE estoquef.codfilial IS NULL"),
                   {codprod});
}

} // namespace

void CriaEstoqueFiliais(Database &db, const QString &codigoProduto)
{
    const qint64 codprod = SoNumeros(codigoProduto).toLongLong();
    // Most calls find every row there and write nothing.
    if (filiaisSemLinha(db, codprod).isEmpty())
        return;
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Workstations making the same product's rows take turns: the second then sees the rows
        // the first made, instead of making them twice.
        tomaVez(db, QStringLiteral("estoquef:%1").arg(codprod));
        for (const Row &empresa : filiaisSemLinha(db, codprod))
            db.insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt, prunit) VALUES (?, ?, 0, 0)"),
                      {empresa.value(QStringLiteral("codempresa")), codprod});
        t.commit();
    });
}
