/*
 * Gives a product a zero-quantity, zero-price stock row in every company that has none for it yet,
 * all in one transaction.
 */
#include "EstoqueFiliais.h"

#include "Database.h"
#include "TextHelpers.h"

void CriaEstoqueFiliais(Database &db, const QString &codigoProduto)
{
    const qint64 codprod = SoNumeros(codigoProduto).toLongLong();
    Transaction t(db);
    // The LEFT JOIN keeps only the companies with no estoquef row for this product, so rows that
    // already exist are left as they are and a second call adds nothing.
    const QList<Row> faltam = db.rows(QStringLiteral("SELECT cadempresa.codempresa FROM cadempresa "
                                                     "LEFT JOIN estoquef ON estoquef.codfilial = cadempresa.codempresa "
                                                     "AND estoquef.codprod = ? "
                                                     "WHERE estoquef.codfilial IS NULL"),
                                      {codprod});
    for (const Row &empresa : faltam)
        db.insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt, prunit) VALUES (?, ?, 0, 0)"),
                  {empresa.value(QStringLiteral("codempresa")), codprod});
    t.commit();
}
