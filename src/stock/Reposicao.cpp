/*
 * Lists products for restocking branch 1 and for editing the per-product minimum QtMinFilial, and
 * writes that minimum. The minimum's text is read with regraQtMinima before the UPDATE runs.
 */
#include "Reposicao.h"

#include "Database.h"

Tabela listaReposicao(Database &db)
{
    // est2 joins every other branch's row of the product, and SUM adds them: minimum 10, branch 1
    // holding 4, branches 2 and 3 holding 3 and -1 give outras 2, above 0, so the product is
    // listed.
    return leTabela(db, QStringLiteral(
                            "SELECT cadprod.codprod, cadprod.descricao, cadprod.QtMinFilial, cadprod.qtestoque, estoquef.qt, "
                            "SUM(est2.qt) outras FROM cadprod JOIN estoquef ON cadprod.codprod = estoquef.CodProd "
                            "JOIN estoquef est2 ON estoquef.CodProd = est2.CodProd "
                            "WHERE estoquef.CodFilial = 1 AND est2.CodFilial > 1 AND cadprod.QtMinFilial > estoquef.qt "
                            "AND cadprod.QtMinFilial > 0 AND cadprod.Excluido = 'N' AND cadprod.qtestoque > 0 "
                            "GROUP BY cadprod.codprod HAVING SUM(est2.qt) > 0 ORDER BY cadprod.descricao"));
}

Tabela listaQtMinima(Database &db, const QString &texto, bool somenteComEstoque, int linhas)
{
    QString sql = QStringLiteral("SELECT codprod, descricao, QtMinFilial FROM cadprod WHERE descricao <> '' "
                                 "AND revenda = 'S' AND excluido = 'N'");
    QVariantList valores;
    if (somenteComEstoque)
        sql += QStringLiteral(" AND qtestoque > 0");
    if (!texto.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND descricao LIKE ?");
        valores.append(Database::likeContains(texto));
    }
    sql += QStringLiteral(" ORDER BY descricao");
    // The row limit is bound as a value; 0 or less leaves the list unlimited.
    if (linhas > 0) {
        sql += QStringLiteral(" LIMIT ?");
        valores.append(linhas);
    }
    return leTabela(db, sql, valores);
}

Tabela todasQtMinima(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT codprod, descricao, QtMinFilial FROM cadprod"));
}

// Thousands separators are not accepted, and the top is the largest quantity the rule type allows.
RegraNumero regraQtMinima()
{
    // A quantity that may be 0, read as quantities are ("." or "," as the decimal sign).
    RegraNumero r = RegraNumero::valor(QStringLiteral("QT.MÍNIMA"));
    r.milhares = false;
    r.maximo = RegraNumero::maiorQuantidade;
    return r;
}

void gravaQtMinima(Database &db, qint64 codprod, const QString &texto)
{
    // A null double, used when the text is blank, clears the minimum; any other text goes through
    // the minimum's rule first.
    QVariant valor(QMetaType(QMetaType::Double));
    if (!texto.trimmed().isEmpty())
        valor = leNumero(texto, regraQtMinima()).toDouble();
    db.execute(QStringLiteral("UPDATE cadprod SET QtMinFilial = ? WHERE codprod = ?"), {valor, codprod});
}
