/*
 * Computes and prints commission per salesperson and releases promissory-note orders for
 * commission. partesPorVendedor builds one SQL fragment of item shares per salesperson, which
 * comissaoPorVendedor groups by codfunc and totalComissao sums, so the list and the grand total
 * come from the same rows. relatorioRelacaoComissao lays such a list and a total out on numbered
 * lines across pages; liberaPromissorias walks invoiced promissory orders and marks those whose
 * first receivable is settled, one transaction per order.
 */
#include "ComissaoAnalise.h"

#include "ComissaoRegras.h"
#include "Cupom.h"
#include "Database.h"

namespace {

// The items that count in the period, each once per salesperson it belongs to, with his share:
// as seller 1, as seller 2 when that is another, and once with no salesperson when neither is
// registered. Three joins by key: one join by either key makes the server compare every item
// with every salesperson.
TrechoSql partesPorVendedor(const QDate &de, const QDate &ate)
{
    // The LEFT JOIN keeps items whose product row is missing.
    const QString itens = QStringLiteral(" FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                         " LEFT JOIN cadprod ON pedidoitens.codprod = cadprod.codprod");
    // condicao is appended to all three branches, so its bound values are repeated three times in
    // step with the SQL text.
    TrechoSql condicao{QStringLiteral(" WHERE 1 = 1"), {}};
    condicao += regraPedidosQueContam();
    condicao += regraPeriodo(de, ate);
    TrechoSql t{QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome, ") + parteDoVendedor(QStringLiteral("cadfunc.codfunc")) +
                    QStringLiteral(" AS parte") + itens + QStringLiteral(" JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc"),
                {}};
    t += condicao;
    // This branch has no " AS parte"; in a UNION the column names come from the first SELECT.
    t += QStringLiteral(" UNION ALL SELECT cadfunc.codfunc, cadfunc.nome, ") + parteDoVendedor(QStringLiteral("cadfunc.codfunc")) +
         itens + QStringLiteral(" JOIN cadfunc ON pedidoitens.codfunc2 = cadfunc.codfunc");
    t += condicao;
    // "<=>" is null-safe equality: with codfunc 7 and codfunc2 7 the row is dropped, so one person
    // counts once; with codfunc 7 and codfunc2 NULL it passes, but the join on NULL finds no
    // salesperson.
    t += QStringLiteral(" AND NOT pedidoitens.codfunc <=> pedidoitens.codfunc2");
    t += QStringLiteral(" UNION ALL SELECT NULL, NULL, ") + parteDoVendedor(QStringLiteral("NULL")) + itens;
    t += condicao;
    // Items where neither code is a registered salesperson come through once, with NULL code and
    // name.
    t += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM cadfunc WHERE cadfunc.codfunc IN (pedidoitens.codfunc, pedidoitens.codfunc2))");
    return t;
}

ReportStyle letraComissao(int pitch, bool negrito = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

} // namespace

Tabela comissaoPorVendedor(Database &db, const QDate &de, const QDate &ate)
{
    // Grouping by codfunc gathers every unassigned item into one NULL group.
    TrechoSql t{QStringLiteral("SELECT codfunc, nome, SUM(parte) AS vlcomissao FROM ("), {}};
    t += partesPorVendedor(de, ate);
    t += QStringLiteral(") partes GROUP BY codfunc ORDER BY nome");
    return leTabela(db, t.sql, t.valores);
}

Money totalComissao(Database &db, const QDate &de, const QDate &ate)
{
    TrechoSql t{QStringLiteral("SELECT SUM(parte) AS total FROM ("), {}};
    t += partesPorVendedor(de, ate);
    t += QStringLiteral(") partes");
    return Money::fromDoubleCents(db.scalar(t.sql, t.valores).toDouble());
}

PageReport relatorioRelacaoComissao(const Tabela &lista, Money total, const CabecalhoRelacaoComissao &c,
                                    PageReport::Destination *destino)
{
    PageReport r(PageReport::dense(QStringLiteral("RELAÇÃO DE COMISSÃO")), destino);
    // c is captured by value, so the header stays valid for every page the report starts.
    r.onPageStart = [c](PageReport &rel, int pagina) {
        imprimeCabecalhoPagina(rel, pagina,
                               cabecalhoComissao(QStringLiteral("RELAÇÃO DE COMISSÃO"),
                                                 QStringLiteral("PERÍODO: ") + c.de + QStringLiteral(" a ") + c.ate,
                                                 c.usuario, c.impressoEm, true));
        rel.print(4, 1, QStringLiteral("CÓDIGO"), letraComissao(15));
        rel.print(4, 15, QStringLiteral("NOME"), letraComissao(15));
        rel.print(4, 83, QStringLiteral("VALOR"), letraComissao(15));
        rel.print(5, 1, Cupom::LinhaTracejada());
    };
    r.setPlainLetters(true);
    r.open();
    int linha = 6;
    const auto avanca = [&r, &linha] {
        if (++linha > 88) {
            r.newPage();
            linha = 6;
        }
    };
    const QString mascara = QStringLiteral("##,##0.00");
    for (int i = 0; i < lista.tamanho(); ++i) {
        r.print(linha, 1, lista.valor(i, QStringLiteral("codfunc")).toString(), letraComissao(15));
        r.print(linha, 15, lista.valor(i, QStringLiteral("nome")).toString(), letraComissao(15));
        r.printValue(linha, 80, Money::fromDouble(lista.valor(i, QStringLiteral("vlcomissao")).toDouble()), mascara,
                     letraComissao(15));
        avanca();
    }
    // The dashed line and total each pass through avanca, so they may start a new page after a
    // full one.
    r.print(linha, 1, Cupom::LinhaTracejada());
    avanca();
    r.print(linha, 1, QStringLiteral("TOTAL"), letraComissao(15, true));
    r.printValue(linha, 80, total, mascara, letraComissao(15, true));
    r.close();
    return r;
}

int liberaPromissorias(Database &db, const std::function<void(int, int)> &progresso)
{
    // Candidates are orders paid in a 'PR' currency, invoiced, not cancelled and not yet released,
    // by order number.
    const QList<Row> pedidos = db.rows(QStringLiteral(
        "SELECT pedido.numped, pedido.codcli, cadcliente.cliente, pedido.dtpedido"
        " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli JOIN cadmoeda ON pedido.codmoeda = cadmoeda.codmoeda"
        " WHERE cadmoeda.tipo = 'PR' AND pedido.dtfatura IS NOT NULL AND pedido.dtcancel IS NULL"
        " AND pedido.DtPrevComissao IS NULL ORDER BY pedido.numped"));
    int liberados = 0;
    for (int i = 0; i < pedidos.size(); ++i) {
        const QVariant numped = pedidos.at(i).value(QStringLiteral("numped"));
        // Only the first receivable of the order decides, in the order the rows were written.
        const std::optional<Row> primeira =
            db.row(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE numped = ? ORDER BY codrec LIMIT 1"), {numped});
        if (primeira && !primeira->isNull(QStringLiteral("dtquitacao"))) {
            const QDate quitacao = primeira->value(QStringLiteral("dtquitacao")).toDate();
            // An order another workstation released meanwhile is left as it is and not counted.
            liberados += retryOnDeadlock(db, [&] {
                Transaction tr(db);
                if (db.execute(QStringLiteral("UPDATE pedido SET situacao = 'C', DtPrevComissao = ? WHERE numped = ?"
                                              " AND DtPrevComissao IS NULL"),
                               {quitacao, numped}) == 0)
                    return 0;
                // Items are updated only after the order row was claimed, inside the same
                // transaction.
                db.execute(QStringLiteral("UPDATE pedidoitens SET situacao = 'C', DtPrevComissao = ? WHERE numped = ?"),
                           {quitacao, numped});
                tr.commit();
                return 1;
            });
        }
        // Progress is reported for every candidate, released or not, so the last call gives done
        // equal to total.
        if (progresso)
            progresso(i + 1, static_cast<int>(pedidos.size()));
    }
    return liberados;
}
