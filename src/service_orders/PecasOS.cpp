/*
 * Builds the queries for warranty parts and for the parts statement. Each function picks its
 * columns, appends a shared FROM/WHERE body and one condition from filtra, then passes the SQL and
 * its bound values to leTabela. The filter column is chosen by the enum's position in a parallel
 * array of column names, so the order of each enum and the order of its array must stay the same.
 * pecasGarantia and saidasPecas share tabelasGarantia, which already ends in a WHERE clause, so
 * every condition after it is added with AND.
 */
#include "PecasOS.h"

#include "Database.h"

namespace {

// Starts with a space and ends in a WHERE on warranty orders, so callers put a SELECT list in
// front and add only " AND ..." conditions after it. The inner joins take in the order, its items,
// the product, the product's supplier and the order's customer, so an item missing any of those
// rows is left out.
const QString tabelasGarantia = QStringLiteral(
    " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
    " JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec JOIN cadcliente ON cadcliente.codcli = pedido.codcli"
    " WHERE pedido.osgarantia = 'S'");

// A text filter on a column (numbers compared as their text) or a period, both ends included.
void filtra(QString &sql, QVariantList &v, const QString &coluna, bool periodo, const QString &texto, const QDate &de,
            const QDate &ate)
{
    // Each branch adds exactly as many ? as the values it pushes, which keeps v in step with the
    // placeholders: two for a period, one for a text.
    if (periodo) {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(coluna);
        v << de << ate;
    } else {
        // The column is cast to text so number and date columns can be matched by prefix too. For
        // example, the text "12" with the Protocolo filter matches protocol 1234. The column name
        // comes from the callers' fixed arrays and is spliced in with arg, while the text is
        // bound.
        sql += QStringLiteral(" AND CAST(%1 AS CHAR) LIKE ?").arg(coluna);
        v << Database::likePrefix(texto);
    }
}

} // namespace

Tabela pecasGarantia(Database &db, const ConsultaPecas &c, bool chegaram, bool resumo)
{
    // Indexed by int(FiltroPecas), so the entries follow the enum order Fornecedor, Cliente, Peca,
    // Protocolo, DtOS, DtProtocolo.
    static const char *colunas[] = {"cadfornec.fantasia",        "cadcliente.cliente", "cadprod.descricao",
                                    "pedido.protocologarantia", "pedido.dtpedido",    "pedido.dtprotocologarantia"};
    // The summary sums the quantities per part (codfabricante and descricao), giving one line per
    // part across all orders and customers. The detail lists each item on its own line.
    QString sql = resumo ? QStringLiteral("SELECT cadprod.codfabricante, cadprod.descricao, SUM(pedidoitens.qt) AS qt")
                         : QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codfabricante, cadprod.descricao, pedidoitens.qt,"
                                          " cadfornec.fantasia, pedido.protocologarantia, pedido.dtprotocologarantia,"
                                          " cadcliente.codcli, cadcliente.cliente");
    sql += tabelasGarantia;
    QVariantList v;
    // Only the two date filters use the period. The others match texto as a prefix and ignore de
    // and ate.
    filtra(sql, v, QString::fromLatin1(colunas[int(c.filtro)]), c.filtro == FiltroPecas::DtOS || c.filtro == FiltroPecas::DtProtocolo,
           c.texto, c.de, c.ate);
    // Whether the part has arrived is read from dtchegadapecareal being set or not.
    sql += chegaram ? QStringLiteral(" AND pedido.dtchegadapecareal IS NOT NULL") : QStringLiteral(" AND pedido.dtchegadapecareal IS NULL");
    sql += resumo ? QStringLiteral(" GROUP BY cadprod.codfabricante, cadprod.descricao ORDER BY cadprod.descricao")
                  : QStringLiteral(" ORDER BY pedido.dtpedido, pedido.numped, pedidoitens.coditem");
    return leTabela(db, sql, v);
}

Tabela entradasPecas(Database &db, FiltroEntradas filtro, const QString &texto, const QDate &de, const QDate &ate)
{
    // Indexed by int(FiltroEntradas). Only DtEntrada, the last entry, filters by period.
    static const char *colunas[] = {"cadfornec.fantasia", "cadprod.descricao", "nfentradasitens.numnota", "nfentradasitens.dtentrada"};
    // Items join their own receipt (the receipt's key is written on both), so two suppliers'
    // invoices with one number do not mix.
    QString sql = QStringLiteral(
        "SELECT nfentradasitens.dtentrada, nfentradasitens.numnota, cadprod.codfabricante, cadprod.descricao, nfentradasitens.qtent,"
        " cadfornec.codfornec, cadfornec.fantasia, nfentradasitens.codusurent, nfentradasitens.usurent"
        " FROM nfentradasitens JOIN nfentradas ON nfentradas.numtransent = nfentradasitens.numtransent"
        " JOIN cadprod ON cadprod.codprod = nfentradasitens.codprod JOIN cadfornec ON cadfornec.codfornec = nfentradas.codfornec"
        " WHERE nfentradasitens.qtent > 0");
    QVariantList v;
    filtra(sql, v, QString::fromLatin1(colunas[int(filtro)]), filtro == FiltroEntradas::DtEntrada, texto, de, ate);
    return leTabela(db, sql + QStringLiteral(" ORDER BY nfentradas.dtentrada, nfentradasitens.numnota"), v);
}

Tabela saidasPecas(Database &db, FiltroSaidas filtro, const QString &texto, const QDate &de, const QDate &ate)
{
    // Indexed by int(FiltroSaidas). The last entry, DtFaturamento, filters the invoice date by
    // period.
    static const char *colunas[] = {"cadfornec.fantasia",       "cadcliente.cliente", "cadprod.descricao",
                                    "pedido.protocologarantia", "pedido.nfpeca",      "pedido.dtfatura"};
    QString sql = QStringLiteral("SELECT pedido.dtfatura, pedido.numped, cadprod.codfabricante, cadprod.descricao, pedidoitens.qt,"
                                 " pedido.nfpeca, cadfornec.fantasia, pedido.protocologarantia, pedido.dtprotocologarantia,"
                                 " cadcliente.codcli, cadcliente.cliente") +
                  tabelasGarantia;
    QVariantList v;
    filtra(sql, v, QString::fromLatin1(colunas[int(filtro)]), filtro == FiltroSaidas::DtFaturamento, texto, de, ate);
    // Only invoiced warranty orders count as parts gone out, whether or not their part has
    // arrived.
    return leTabela(db, sql + QStringLiteral(" AND pedido.dtfatura IS NOT NULL ORDER BY pedido.dtpedido, pedido.numped"), v);
}
