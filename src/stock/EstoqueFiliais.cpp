#include "EstoqueFiliais.h"

#include "Database.h"
#include "TextHelpers.h"

void CriaEstoqueFiliais(Database &db, const QString &codigoProduto)
{
    const qint64 codprod = SoNumeros(codigoProduto).toLongLong();
    Transaction t(db);
    // The locking read holds the branches until the commit: a second workstation doing the same
    // waits here and then sees the rows this one made, instead of making them twice.
    const QList<Row> faltam = db.rows(QStringLiteral("SELECT cadempresa.codempresa FROM cadempresa "
                                                     "LEFT JOIN estoquef ON estoquef.codfilial = cadempresa.codempresa "
                                                     "AND estoquef.codprod = ? "
                                                     "WHERE estoquef.codfilial IS NULL FOR UPDATE"),
                                      {codprod});
    for (const Row &empresa : faltam)
        db.insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt, prunit) VALUES (?, ?, 0, 0)"),
                  {empresa.value(QStringLiteral("codempresa")), codprod});
    t.commit();
}
