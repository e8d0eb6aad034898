/*
 * Reads one product's stock movements from estoquefilial, narrowed to a branch and a date range
 * when asked, totals their entries and exits, and lays the rows out as a paged report. condicoes
 * builds the FROM and WHERE tail shared by historicoEstoque and totaisHistorico, and fills the
 * bound values in the order of its placeholders, so the list and its totals cover the same rows.
 * relatorioHistorico reads nothing itself: it takes rows and totals already read, and its
 * page-start callback prints those totals at the foot of every page.
 */
#include "Historico.h"

#include "Cupom.h"
#include "Database.h"
#include "FormataMascara.h"

namespace {

// The rows that the transfer window writes carry the transfer's code in `numped`: they are
// not matched against orders.
const QString movimentos = QStringLiteral(
    " FROM estoquefilial LEFT JOIN pedido ON pedido.numped = estoquefilial.numped "
    "AND estoquefilial.historico NOT LIKE 'TRANSFERENCIA DE ESTOQUE PARA FILIAL%' "
    "AND estoquefilial.historico NOT LIKE 'PRODUTO TRANSFERIDO DA FILIAL%' "
    "WHERE estoquefilial.codprod = ? AND IFNULL(pedido.tipopedido, '') NOT IN ('O', 'B')");

// Appends to `valores`, so the caller hands it an empty list: codprod must be the first value,
// matching the first placeholder in movimentos, then the branch, then the two ends of the period.
QString condicoes(const FiltroHistorico &f, QVariantList &valores)
{
    QString sql = movimentos;
    valores.append(f.codprod);
    if (f.filial) {
        sql += QStringLiteral(" AND estoquefilial.codfilial = ?");
        valores.append(*f.filial);
    }
    if (f.periodo) {
        // BETWEEN keeps both ends, so a period whose two dates are equal still shows that day's
        // movements.
        sql += QStringLiteral(" AND estoquefilial.dtestoque BETWEEN ? AND ?");
        valores.append(f.periodo->first);
        valores.append(f.periodo->second);
    }
    return sql;
}

QString valor(double v)
{
    return FormataMascara(Money::fromDouble(v), QStringLiteral("##,##0.00"));
}

} // namespace

Tabela historicoEstoque(Database &db, const FiltroHistorico &filtro)
{
    QVariantList valores;
    const QString onde = condicoes(filtro, valores);
    // Each signed qt splits into two non-negative columns: qt 5 gives entrada 5 and saida 0, qt -3
    // gives entrada 0 and saida 3. codorig is numped, or codnfentrada when numped is null; rows of
    // equal date and time keep their codestoque order.
    return leTabela(db,
                    QStringLiteral("SELECT estoquefilial.codestoque, IFNULL(estoquefilial.numped, estoquefilial.codnfentrada) "
                                   "AS codorig, estoquefilial.punit, IF(estoquefilial.qt > 0, estoquefilial.qt, 0) AS entrada, "
                                   "IF(estoquefilial.qt < 0, estoquefilial.qt, 0) * -1 AS saida, estoquefilial.tipo, "
                                   "estoquefilial.usuario, estoquefilial.historico") +
                        onde + QStringLiteral(" ORDER BY estoquefilial.dtestoque, estoquefilial.hrestoque, estoquefilial.codestoque"),
                    valores);
}

TotaisHistorico totaisHistorico(Database &db, const FiltroHistorico &filtro)
{
    QVariantList valores;
    const QString onde = condicoes(filtro, valores);
    // An aggregate without GROUP BY gives one row even when nothing matches, and SUM over no rows
    // is NULL, which IFNULL turns into 0, so an empty search totals 0, 0 and 0.
    const Row r = db.row(QStringLiteral("SELECT COUNT(*) total, IFNULL(SUM(IF(estoquefilial.qt > 0, estoquefilial.qt, 0)), 0) "
                                        "entradas, IFNULL(SUM(IF(estoquefilial.qt < 0, estoquefilial.qt, 0)), 0) saidas") +
                             onde,
                         valores)
                      .value_or(Row());
    TotaisHistorico t;
    t.total = r.integer(QStringLiteral("total"));
    t.entradas = r.number(QStringLiteral("entradas"));
    t.saidas = r.number(QStringLiteral("saidas"));
    // saidas keeps its sign, so its absolute value is taken: entradas 10 and saidas -4 give a
    // diferencial of 6.
    t.diferencial = t.entradas - std::abs(t.saidas);
    return t;
}

std::optional<Row> produtoHistorico(Database &db, qint64 codprod)
{
    return db.row(QStringLiteral("SELECT codprod, descricao FROM cadprod WHERE codprod = ?"), {codprod});
}

Tabela buscaProdutosHistorico(Database &db, const QString &texto, bool porReferencia)
{
    // The searched column is one of two fixed names; the typed text goes in only as the bound LIKE
    // pattern.
    return leTabela(db,
                    QStringLiteral("SELECT codprod, descricao, Referencia, punit, qtestoque, ean13 FROM cadprod WHERE %1 LIKE ? "
                                   "ORDER BY descricao")
                        .arg(porReferencia ? QStringLiteral("Referencia") : QStringLiteral("descricao")),
                    {Database::likeContains(texto)});
}

PageReport relatorioHistorico(const Tabela &movs, const TotaisHistorico &totais, const CabecalhoHistorico &cabecalho,
                              const Impressao &impressao, PageReport::Destination *destino)
{
    PageReport::Setup s;
    s.title = impressao.titulo;
    s.rows = 66;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 17;
    PageReport r(s, destino);
    r.setPlainLetters(true);
    r.onPageStart = [cabecalho, impressao, totais](PageReport &rel, int pagina) {
        rel.printCenter(1, 48, impressao.titulo, estilo(12, true));
        rel.printRight(1, 96, QStringLiteral("Página: %1 de &page&").arg(pagina), estilo(20));
        rel.printCenter(2, 48, QStringLiteral("Período: ") + cabecalho.periodo, estilo(12));
        rel.printRight(2, 96, QStringLiteral("Impresso em: ") + impressao.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        rel.printRight(3, 96, QStringLiteral("Impresso por: ") + impressao.usuario);
        rel.print(5, 1, QStringLiteral("PRODUTO: ") + cabecalho.produto);
        if (!cabecalho.filial.isEmpty())
            rel.print(5, 60, QStringLiteral("FILIAL: ") + cabecalho.filial);
        rel.print(6, 1, Cupom::LinhaTracejada());
        rel.print(64, 1, Cupom::LinhaTracejada());
        rel.print(65, 1, QStringLiteral("TOTAL DE ENTRADAS: ") + valor(totais.entradas));
        rel.print(65, 50, QStringLiteral("TOTAL GERAL: ") + valor(double(totais.total)));
        rel.print(66, 1, QStringLiteral("TOTAL DE SAÍDAS: ") + valor(totais.saidas));
        rel.print(66, 50, QStringLiteral("DIFERENCIAL: ") + valor(totais.diferencial));
    };
    r.open();
    r.print(7, 1, QStringLiteral("CÓDIGO"));
    r.print(7, 10, QStringLiteral("ORIGEM"));
    r.print(7, 30, QStringLiteral("ENTRADA"));
    r.print(7, 50, QStringLiteral("SAÍDA"));
    r.print(7, 70, QStringLiteral("HISTÓRICO"));
    int linha = 8;
    const auto proxima = [&] {
        // Later pages go on under the dashed line of their header.
        if (++linha >= 64) {
            r.newPage();
            linha = 7;
        }
    };
    // Each movement takes three lines: its data, a dashed line and a blank one. Traced: data on
    // 62, dashed line on 63, the next step reaches 64, opens a page and resets to 7, and the third
    // step moves to 8.
    for (int i = 0; i < movs.tamanho(); ++i) {
        r.print(linha, 1, movs.valor(i, QStringLiteral("codestoque")).toString());
        r.print(linha, 10, movs.valor(i, QStringLiteral("codorig")).toString());
        r.print(linha, 30, valor(movs.valor(i, QStringLiteral("entrada")).toDouble()));
        r.print(linha, 50, valor(movs.valor(i, QStringLiteral("saida")).toDouble()));
        r.print(linha, 70, movs.valor(i, QStringLiteral("historico")).toString());
        proxima();
        r.print(linha, 1, Cupom::LinhaTracejada());
        proxima();
        proxima();
    }
    r.close();
    return r;
}
