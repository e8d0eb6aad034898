/*
 * Works out and pays the commission owed to salespeople: the unpaid items of invoiced orders, each
 * credited in full to its seller 1 (pedidoitens.codfunc). The listings group those items by
 * salesperson, by order or by product. The per-salesperson list and the total read the same
 * source, so the list's amounts add up to the total. pagaComissao turns one salesperson's items
 * into a paid payable entry and stamps them in one transaction. relatorioComissaoAPagar prints the
 * per-salesperson list with a total the caller supplies.
 */
#include "ComissaoPagamento.h"

#include "DataBr.h"
#include "Database.h"
#include "Recusa.h"

namespace {

// Unpaid items of invoiced orders, of their seller 1: the tables, and the condition.
const QString tabelasAPagar = QStringLiteral(" pedidoitens JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc"
                                             " JOIN pedido ON pedido.numped = pedidoitens.numped");
// The cadfunc join is inner, so only items whose seller 1 is registered count; an item of an
// uninvoiced order waits until the order is invoiced.
const QString condicaoAPagar = QStringLiteral(" WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.dtpagcomissao IS NULL");
const QString fonteAPagar = QStringLiteral(" FROM") + tabelasAPagar + condicaoAPagar;
// The same items of every salesperson at once: the order found in its key's own index and the
// orders not invoiced in the invoicing date's, so that no order row is read.
const QString fonteTodosAPagar = QStringLiteral(
    " FROM pedidoitens JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc"
    " JOIN pedido FORCE INDEX (index_numped) ON pedido.numped = pedidoitens.numped"
    " WHERE pedidoitens.dtpagcomissao IS NULL AND NOT EXISTS (SELECT 1 FROM pedido aberto FORCE INDEX (ix_dtfatura)"
    " WHERE aberto.dtfatura IS NULL AND aberto.numped = pedidoitens.numped)");

ReportStyle letraPagamento(bool negrito)
{
    ReportStyle s;
    s.bold = negrito;
    return s;
}

} // namespace

// Same rows as fonteAPagar: the inner join means the order exists, so having no uninvoiced order
// row is the same as being invoiced. Rows are ordered by name, with the code breaking ties between
// equal names.
Tabela comissaoAPagar(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, SUM(pedidoitens.vlcomissao) AS total") +
                            fonteTodosAPagar +
                            QStringLiteral(" GROUP BY pedidoitens.codfunc, cadfunc.nome ORDER BY cadfunc.nome, pedidoitens.codfunc"));
}

Money totalComissaoAPagar(Database &db)
{
    return Money::fromDoubleCents(
        db.scalar(QStringLiteral("SELECT SUM(pedidoitens.vlcomissao)") + fonteTodosAPagar).toDouble());
}

// One row per order of the salesperson, with the sum of its unpaid items, by order date.
Tabela comissaoAPagarPorPedido(Database &db, qint64 codfunc)
{
    return leTabela(db,
                    QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, pedido.numped, pedido.dtpedido, pedido.comanda,"
                                   " SUM(pedidoitens.vlcomissao) AS total") +
                        fonteAPagar +
                        QStringLiteral(" AND pedidoitens.codfunc = ? GROUP BY pedidoitens.codfunc, cadfunc.nome, pedido.numped,"
                                       " pedido.dtpedido, pedido.comanda ORDER BY pedido.dtpedido, pedido.numped"),
                    {codfunc});
}

// The product join is inner, so an item whose product is missing is left out here although the
// per-order list counts it.
Tabela comissaoAPagarPorProduto(Database &db, qint64 codfunc)
{
    return leTabela(db,
                    QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, cadprod.codprod, cadprod.descricao,"
                                   " SUM(pedidoitens.qt) AS qtde, SUM(pedidoitens.vlliq) AS vlliq, SUM(pedidoitens.vlcomissao) AS comissao") +
                        QStringLiteral(" FROM") + tabelasAPagar +
                        QStringLiteral(" JOIN cadprod ON pedidoitens.codprod = cadprod.codprod") + condicaoAPagar +
                        QStringLiteral(" AND pedidoitens.codfunc = ? GROUP BY pedidoitens.codfunc, cadfunc.nome, cadprod.codprod,"
                                       " cadprod.descricao ORDER BY cadprod.descricao"),
                    {codfunc});
}

// Every employee, whether or not they earn commission.
Tabela funcionariosComissao(Database &db)
{
    return leTabela(db, QStringLiteral("SELECT codfunc, nome FROM cadfunc ORDER BY nome, codfunc"));
}

// The parameters are read once, outside the retried transaction; without a parameter row, the
// account and tender are stored as NULL. The locked select, the sum, the insert and the update run
// in that order inside one transaction, so a deadlock reruns all of them. A second call for the
// same salesperson finds no unpaid row and is refused.
Money pagaComissao(Database &db, qint64 codfunc, const QString &nome, const QString &codCaixaUsuario)
{
    const std::optional<Row> parametros = db.row(QStringLiteral("SELECT contacomissao, moedadinheiro FROM cadparametos LIMIT 1"));
    return retryOnDeadlock(db, [&] {
        Transaction tr(db);
        // The items are locked as they are summed, so an order invoiced meanwhile is either in
        // the payable and stamped, or in neither; a second workstation finds nothing left.
        const QString doFuncionario = QStringLiteral(" AND pedidoitens.codfunc = ?");
        const QList<Row> itens = db.rows(QStringLiteral("SELECT pedidoitens.vlcomissao") + fonteAPagar + doFuncionario +
                                             QStringLiteral(" FOR UPDATE"),
                                         {codfunc});
        if (itens.isEmpty())
            throw Recusa(QStringLiteral("Não há comissão a pagar para este funcionário."), QStringLiteral("Atenção"),
                         Recusa::Icone::Aviso);
        Money total;
        for (const Row &i : itens)
            total += Money::fromDoubleCents(i.number(QStringLiteral("vlcomissao")));
        const QVariant nulo;
        // The entry is launched, due and paid today, with value and paid value both equal to the
        // total. A codCaixaUsuario that is not a number is stored as 0, which is what
        // QString::toLongLong returns.
        db.insert(QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago, historico,"
                                 " codconta, codcaixa, moeda) VALUES (?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, ?, ?, ?, ?)"),
                  {codfunc, Database::value(total), Database::value(total), QStringLiteral("Lançamento ref. comissão de ") + nome,
                   parametros ? parametros->value(QStringLiteral("contacomissao")) : nulo, codCaixaUsuario.toLongLong(),
                   parametros ? parametros->value(QStringLiteral("moedadinheiro")) : nulo});
        // The rows the select locked, by its own condition: no list of keys, whatever their number.
        db.execute(QStringLiteral("UPDATE") + tabelasAPagar + QStringLiteral(" SET pedidoitens.dtpagcomissao = CURRENT_DATE") +
                       condicaoAPagar + doFuncionario,
                   {codfunc});
        // The total is returned only after the commit has run.
        tr.commit();
        return total;
    });
}

PageReport relatorioComissaoAPagar(const Tabela &lista, Money total, const QDate &gerado,
                                   PageReport::Destination *destino)
{
    // A 66-row, 96-column page at 6 lines per inch. The column headings print on every page; the
    // title and generation date print only on the first. Rows 6 to 66 hold the list, 61 lines a
    // page.
    PageReport::Setup s;
    s.title = QStringLiteral("Relação de Comissão a Pagar");
    s.rows = 66;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    PageReport r(s, destino);
    r.onPageStart = [gerado](PageReport &rel, int pagina) {
        if (pagina == 1) {
            rel.printCenter(1, 48, QStringLiteral("Relação de Comissão a Pagar"), letraPagamento(true));
            rel.print(2, 1, QStringLiteral("Gerado ") + DataBr::extenso(gerado));
        }
        rel.print(4, 1, QStringLiteral("Código"), letraPagamento(true));
        rel.print(4, 12, QStringLiteral("Funcionário"), letraPagamento(true));
        rel.printRight(4, 96, QStringLiteral("Valor"), letraPagamento(true));
        rel.line(5, 1, 96);
    };
    r.open();
    int linha = 6;
    const auto avanca = [&r, &linha, &s] {
        if (++linha > s.rows) {
            r.newPage();
            linha = 6;
        }
    };
    for (int i = 0; i < lista.tamanho(); ++i) {
        r.print(linha, 1, lista.valor(i, QStringLiteral("codfunc")).toString());
        r.print(linha, 12, lista.valor(i, QStringLiteral("nome")).toString());
        r.printRight(linha, 96, Money::fromDoubleCents(lista.valor(i, QStringLiteral("total")).toDouble()).toString());
        avanca();
    }
    // The total printed is the one passed in, not a sum of the rows above.
    r.line(linha, 1, 96);
    avanca();
    r.print(linha, 1, QStringLiteral("Total:"), letraPagamento(true));
    r.printRight(linha, 96, total.toString(), letraPagamento(true));
    r.close();
    return r;
}
