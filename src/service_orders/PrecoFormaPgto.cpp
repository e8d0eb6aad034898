/*
 * Prices products per kind of tender with one SQL expression, precoDoTipo. The price list and the
 * single-product lookup both use it, so they follow the same rule. Each use binds the kind's code
 * to the expression's single placeholder.
 */
#include "PrecoFormaPgto.h"

#include "Database.h"

namespace {

// The price of cadprod's row for the kind of tender bound at the "?", as SQL. The DOUBLE columns
// are taken at their four places as DECIMAL, so the product and its rounding to cents are exact.
QString precoDoTipo()
{
    // When caddesconto has no row for the kind, the subquery gives NULL, the product becomes NULL,
    // and IFNULL falls back to the base price. For example, a base of 100.0000 and a perdesc of
    // 12.5 give ROUND(100 * 87.5 / 100, 2) = 87.50.
    return QStringLiteral(
        "CASE WHEN cadprod.revenda = 'N' THEN cadprod.punit"
        " ELSE IFNULL(ROUND(CAST(IF(cadprod.prpadrao > 0, cadprod.prpadrao, cadprod.punit) AS DECIMAL(20, 4))"
        "   * (100 - (SELECT CAST(perdesc AS DECIMAL(20, 4)) FROM caddesconto WHERE caddesconto.tipo = ?)) / 100, 2),"
        "   IF(cadprod.prpadrao > 0, cadprod.prpadrao, cadprod.punit)) END");
}

} // namespace

Tabela listaPrecoFormaPgto(Database &db, const QString &texto, TipoItemPreco tipo, bool somenteComEstoque)
{
    // Holds the column alias and the kind code for each of the six tender columns. The alias
    // becomes the name of the result column.
    static const char *tipos[][2] = {{"DINHEIRO", "D"}, {"DEBITO", "CD"},      {"CARTAO", "CC"},
                                     {"CHEQUE", "CH"},   {"PROMISSORIA", "PR"}, {"DUPLICATA", "DS"}};
    QString sql = QStringLiteral("SELECT cadprod.codprod AS CODIGO, cadprod.Referencia, cadprod.descricao AS DESCRICAO,"
                                 " cadprod.und, cadprod.qtestoque, cadmarcas.marca,"
                                 " IF(cadprod.prpadrao > 0, cadprod.prpadrao, cadprod.punit) AS PRECO, cadprod.revenda");
    QVariantList valores;
    // Adds one copy of the expression per kind. Each copy's kind value is bound in column order,
    // ahead of the WHERE values.
    for (const auto &t : tipos) {
        sql += QStringLiteral(", ") + precoDoTipo() + QStringLiteral(" AS ") + QString::fromLatin1(t[0]);
        valores << QString::fromLatin1(t[1]);
    }
    const QString padrao = Database::likeContains(texto);
    sql += QStringLiteral(" FROM cadprod LEFT JOIN cadmarcas ON cadmarcas.codmarca = cadprod.CodMarca"
                          " WHERE (cadprod.descricao LIKE ? OR cadprod.ean13 LIKE ? OR cadprod.referencia LIKE ?"
                          " OR cadprod.codfabricante LIKE ?) AND cadprod.excluido = 'N'");
    // The same contains-pattern is bound once for each of the four searched columns.
    valores << padrao << padrao << padrao << padrao;
    if (tipo == TipoItemPreco::Produtos)
        sql += QStringLiteral(" AND cadprod.revenda = 'S'");
    else if (tipo == TipoItemPreco::Servicos)
        sql += QStringLiteral(" AND cadprod.revenda = 'N'");
    if (somenteComEstoque)
        sql += QStringLiteral(" AND cadprod.qtestoque > 0");
    return leTabela(db, sql + QStringLiteral(" ORDER BY cadprod.descricao"), valores);
}

std::optional<Money> precoPorFormaPgto(Database &db, qint64 codprod, qint64 codMoeda)
{
    // The kind is read first because it fills precoDoTipo's placeholder, which comes before
    // codprod in the statement.
    const QVariant tipo = db.scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"), {codMoeda});
    const std::optional<Row> r =
        db.row(QStringLiteral("SELECT ") + precoDoTipo() + QStringLiteral(" AS preco FROM cadprod WHERE codprod = ?"),
               {tipo.isValid() ? tipo.toString() : QString(), codprod});
    if (!r)
        return std::nullopt;
    // A row comes back whenever the product exists, and its price is taken from the expression's
    // result as a double.
    return Money::fromDouble(r->number(QStringLiteral("preco")));
}

QString nomeDaMoeda(Database &db, qint64 codMoeda)
{
    return db.scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), {codMoeda}).toString();
}
