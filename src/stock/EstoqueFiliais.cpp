#include "EstoqueFiliais.h"

#include "Database.h"
#include "TextHelpers.h"

namespace {

// `atual`: a locking read, which sees the rows committed meanwhile; a plain read inside a longer
// transaction repeats what its first read saw.
QList<Row> filiaisSemLinha(Database &db, qint64 codprod, bool atual)
{
    return db.rows(QStringLiteral("SELECT cadempresa.codempresa FROM cadempresa "
                                  "LEFT JOIN estoquef ON estoquef.codfilial = cadempresa.codempresa AND estoquef.codprod = ? "
                                  "WHERE estoquef.codfilial IS NULL") +
                       (atual ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                   {codprod});
}

} // namespace

void tomaVezEstoqueFiliais(Database &db)
{
    tomaVez(db, QStringLiteral("estoquef"));
}

void CriaEstoqueFiliais(Database &db, const QString &codigoProduto)
{
    const qint64 codprod = SoNumeros(codigoProduto).toLongLong();
    // Most calls find every row there and write nothing. A row once made stays, so even an older
    // view that shows every row is right.
    if (filiaisSemLinha(db, codprod, false).isEmpty())
        return;
    // A commit refused by a cluster of servers runs the whole unit again.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Workstations making rows take turns: the second then finds the rows the first made,
        // instead of making them twice.
        tomaVezEstoqueFiliais(db);
        for (const Row &empresa : filiaisSemLinha(db, codprod, true))
            db.insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt, prunit) VALUES (?, ?, 0, 0)"),
                      {empresa.value(QStringLiteral("codempresa")), codprod});
        t.commit();
    });
}

void moveEstoqueFilial(Database &db, qint64 codprod, qint64 codfilial, double quantidade)
{
    if (quantidade == 0 ||
        db.scalar(QStringLiteral("SELECT revenda FROM cadprod WHERE codprod = ?"), {codprod}).toString() != QLatin1String("S"))
        return;
    // The rows first: the turn is taken before the product's row is locked, in the order the item
    // entry takes them.
    CriaEstoqueFiliais(db, QString::number(codprod));
    db.execute(QStringLiteral("UPDATE cadprod SET qtestoque = IFNULL(qtestoque, 0) + ? WHERE codprod = ?"), {quantidade, codprod});
    db.execute(QStringLiteral("UPDATE estoquef SET qt = IFNULL(qt, 0) + ? WHERE codprod = ? AND codfilial = ?"),
               {quantidade, codprod, codfilial});
}
