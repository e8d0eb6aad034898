/*
 * Builds the SQL behind the sales-staff analysis and a printed listing for one mechanic. All four
 * queries join orders to their items and products, add each item's exchange value through
 * trocasDoItem, and bind the date range as the first two parameters. The salespeople and
 * per-tender queries count goods (revenda 'S') sold by staff with commission kind 'P'. The
 * mechanics queries count services ('N'), matching either of the item's two staff columns.
 * listagemDetalheMecanico prints rows already converted to text, four columns each, under a header
 * that Listagem repeats on every page.
 */
#include "AnaliseVendedores.h"

#include "Cupom.h"
#include "Database.h"
#include "Listagem.h"

namespace {

// Each item's exchanges summed before the join, so that an item with two exchange rows is
// counted once; amounts worked in exact decimals, and handed over as DOUBLE.
const QString trocasDoItem =
    QStringLiteral(" LEFT JOIN (SELECT coditem, SUM(CAST(IFNULL(qtde, 0) AS DECIMAL(20, 4)) * CAST(IFNULL(prvenda, 0) "
                   "AS DECIMAL(20, 4)))"
                   " AS valor FROM trocaitens GROUP BY coditem) troca ON troca.coditem = pedidoitens.coditem");
// Items with no exchange get NULL from the LEFT JOIN, which is counted here as 0.
const QString valorTroca = QStringLiteral("SUM(IFNULL(troca.valor, 0))");
// Only the discount is defaulted to 0. An item whose vlliq is NULL yields NULL, and SUM skips it.
const QString liquidoItem = QStringLiteral(
    "SUM(CAST(pedidoitens.vlliq AS DECIMAL(20, 4)) - CAST(IFNULL(pedidoitens.DescGlobal, 0) AS DECIMAL(20, 4)))");
const QString brutoItem = QStringLiteral("SUM(CAST(pedidoitens.vlliq AS DECIMAL(20, 4)))");

// totalfunc is the net value minus exchanges. An item with vlliq 100, DescGlobal 10 and exchanges
// of 2 × 15 gives totfunc 90, ValTroca 30 and totalfunc 60.
QString colunasVendedor()
{
    return QStringLiteral("CAST(%1 AS DOUBLE) AS ValTroca, SUM(pedidoitens.qt) AS TotQt, CAST(%2 AS DOUBLE) AS totfunc,"
                          " CAST(%2 - %1 AS DOUBLE) AS totalfunc")
        .arg(valorTroca, liquidoItem);
}

// These are the order kinds left out of the per-period lists; detalheDoMecanico writes its own,
// shorter list.
const QString semTiposDoPeriodo = QStringLiteral(" AND pedido.TipoPedido NOT IN ('P', 'C', 'T', 'B', 'O', 'X')");

} // namespace

// Every list below finds each item's product in the narrow index of codes, kinds and names rather
// than among the products' whole rows.
Tabela vendedoresDoPeriodo(Database &db, const QDate &de, const QDate &ate)
{
    // One row per salesperson, ordered by name.
    return leTabela(db,
                    QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, ") + colunasVendedor() +
                        QStringLiteral(" FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                       " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                       " ON pedidoitens.codprod = cadprod.codprod"
                                       " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc") +
                        trocasDoItem +
                        QStringLiteral(" WHERE pedido.dtpedido BETWEEN ? AND ? AND cadprod.revenda = 'S'"
                                       " AND cadfunc.tpcomissao = 'P' AND pedido.Estatistica = 'S'") +
                        semTiposDoPeriodo +
                        QStringLiteral(" GROUP BY cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                    {de, ate});
}

// One row per tender for a single salesperson. The parameters follow the placeholders: start date,
// end date, then codfunc.
Tabela formasDoVendedor(Database &db, const QDate &de, const QDate &ate, qint64 codfunc)
{
    return leTabela(
        db,
        QStringLiteral("SELECT cadmoeda.codmoeda AS CodMoeda, cadmoeda.moeda, ") + colunasVendedor() +
            QStringLiteral(" FROM pedido JOIN cadmoeda ON pedido.CodMoeda = cadmoeda.codmoeda"
                           " JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                           " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                           " ON pedidoitens.codprod = cadprod.codprod"
                           " JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc") +
            trocasDoItem +
            QStringLiteral(" WHERE pedido.dtpedido BETWEEN ? AND ? AND cadprod.revenda = 'S'"
                           " AND cadfunc.tpcomissao = 'P' AND cadfunc.codfunc = ? AND pedido.Estatistica = 'S'") +
            semTiposDoPeriodo + QStringLiteral(" GROUP BY cadmoeda.codmoeda, cadmoeda.moeda ORDER BY cadmoeda.moeda"),
        {de, ate, codfunc});
}

// The OR join matches each staff row once per item. An item that names two different mechanics
// therefore counts for both, while an item that names the same mechanic in both columns counts
// once.
Tabela mecanicosDoPeriodo(Database &db, const QDate &de, const QDate &ate)
{
    return leTabela(db,
                    QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, ") + colunasVendedor() +
                        QStringLiteral(" FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                       " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                       " ON pedidoitens.codprod = cadprod.codprod"
                                       " JOIN cadfunc ON (pedidoitens.codfunc = cadfunc.codfunc"
                                       " OR pedidoitens.codfunc2 = cadfunc.codfunc)") +
                        trocasDoItem +
                        QStringLiteral(" WHERE pedido.dtpedido BETWEEN ? AND ? AND cadprod.revenda = 'N'"
                                       " AND cadfunc.tpcomissao = 'S' AND pedido.Estatistica = 'S'") +
                        semTiposDoPeriodo +
                        // Checked once before anything else: a shop without mechanics reads no item.
                        QStringLiteral(" AND EXISTS (SELECT 1 FROM cadfunc mecanico WHERE mecanico.tpcomissao = 'S')") +
                        QStringLiteral(" GROUP BY cadfunc.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                    {de, ate});
}

// Unlike the salesperson lists, totcli uses the gross vlliq with no global discount subtracted.
// codfunc is bound twice, once for each staff column.
Tabela detalheDoMecanico(Database &db, const QDate &de, const QDate &ate, qint64 codfunc)
{
    return leTabela(db,
                    QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, CAST(%1 AS DOUBLE) AS ValTroca,"
                                   " SUM(pedidoitens.qt) AS TotQt, CAST(%2 AS DOUBLE) AS totcli,"
                                   " CAST(%2 - %1 AS DOUBLE) AS totalcli")
                            .arg(valorTroca, brutoItem) +
                        QStringLiteral(" FROM pedido JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                       " JOIN cadprod FORCE INDEX (ix_codprod_revenda_descricao)"
                                       " ON pedidoitens.codprod = cadprod.codprod") +
                        trocasDoItem +
                        QStringLiteral(" WHERE pedido.dtpedido BETWEEN ? AND ?"
                                       " AND pedido.TipoPedido NOT IN ('P', 'O', 'T', 'B') AND pedido.Estatistica = 'S'"
                                       " AND (pedidoitens.codfunc = ? OR pedidoitens.codfunc2 = ?)"
                                       " GROUP BY cadprod.codprod, cadprod.descricao ORDER BY cadprod.descricao"),
                    {de, ate, codfunc, codfunc});
}

PageReport listagemDetalheMecanico(const QList<QStringList> &linhas, const CabecalhoMecanico &c)
{
    CabecalhoPagina cab = cabecalhoListagem(QStringLiteral("DETALHES MECANICO"),
                                            QStringLiteral("PERÍODO: ") + c.de + QStringLiteral(" A ") + c.ate, 2,
                                            c.usuario, c.impressoEm);
    const QString mecanico = QStringLiteral("MECANICO: ") + c.mecanico;
    // The header callback captures cab and the mechanic line by value, because it runs again at
    // each new page, after this function's locals are gone.
    Listagem l(QStringLiteral("DETALHES MECANICO"), [cab, mecanico](PageReport &r, int pagina) {
        imprimeCabecalhoPagina(r, pagina, cab);
        r.printCenter(3, 48, mecanico, letraListagem(17, true));
        const ReportStyle t = letraListagem(17, true);
        r.print(4, 1, QStringLiteral("CÓDIGO"), t);
        r.print(4, 10, QStringLiteral("DESCRIÇÃO"), t);
        r.printRight(4, 86, QStringLiteral("QUANTIDADE"), t);
        r.printRight(4, 96, QStringLiteral("VALOR"), t);
        r.print(5, 1, Cupom::LinhaTracejada());
    });
    const ReportStyle corpo = letraListagem(17);
    for (const QStringList &linha : linhas) {
        l.r.print(l.LinhaRelatorio, 1, linha.value(0), corpo);
        l.r.print(l.LinhaRelatorio, 10, linha.value(1), corpo);
        // rightJustified pads values to width 10 but doesn't cut longer ones. Quantity ends at
        // column 86 and value at column 96, matching the header.
        l.r.printRight(l.LinhaRelatorio, 86, linha.value(2).rightJustified(10), corpo);
        l.r.printRight(l.LinhaRelatorio, 96, linha.value(3).rightJustified(10), corpo);
        l.avanca();
    }
    // A dashed line closes the listing after the last row, and also when there are no rows at all.
    l.r.print(l.LinhaRelatorio, 1, Cupom::LinhaTracejada());
    return l.fecha();
}
