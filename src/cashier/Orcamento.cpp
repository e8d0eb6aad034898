/*
 * Checks a quote before the cashier shows it, prints its stock shortages and converts it into an
 * order. confereOrcamento reads without locks and lists shortages over every product of the quote.
 * transformaOrcamento repeats the same refusals inside a deadlock-retried transaction, locks the
 * order, creates the branch stock rows, then locks the product rows and checks and moves only
 * goods. Both rely on produtosDoOrcamento, which sums item quantities per product, and on
 * verificaEstoque, which reads the branch's stock-check flag. ImprimeFaltaEstoque lays out the
 * shortages that confereOrcamento collected.
 */
#include "Orcamento.h"

#include "Database.h"
#include "EstoqueFiliais.h"
#include "OrdemServico.h"
#include "PedidoCaixa.h"
#include "Recusa.h"
#include "Vendas.h"

#include <QMap>

namespace {

Recusa avisoOrcamento(const QString &mensagem)
{
    // Every quote refusal shares the title "Atenção" and the warning icon.
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

void recusasDoOrcamento(const Row &pedido)
{
    // Only an order of kind "O" is a quote; any other kind is refused before the invoicing date is
    // looked at.
    if (pedido.text(QStringLiteral("tipopedido")) != QLatin1String("O"))
        throw avisoOrcamento(QStringLiteral("Este pedido não está como orçamento."));
    // A set invoicing date means the order has already gone through the till.
    if (!pedido.isNull(QStringLiteral("dtfatura")))
        throw avisoOrcamento(QStringLiteral("Este pedido já passou pelo caixa."));
}

bool verificaEstoque(Database &db, qint64 filial)
{
    // Only the exact text "S" in the branch's lowest-numbered parameter row turns the stock check
    // on; any other value leaves it off.
    return db
               .scalar(QStringLiteral("SELECT VerEstoque FROM cadparametos WHERE CodFilial = ? ORDER BY CodParametos LIMIT 1"),
                       {filial})
               .toString() == QLatin1String("S");
}

// The quote's products with their quantities summed, in product order; `trava` locks the
// product rows for the rest of the transaction.
QList<FaltaEstoque> produtosDoOrcamento(Database &db, qint64 numped, bool trava)
{
    // Keyed by product code, so two items of one product add into one entry (items of 2 and 3
    // units of product 7 give qt 5), and the loop below walks the codes in ascending order.
    QMap<qint64, FaltaEstoque> produtos;
    for (const Row &r : db.rows(QStringLiteral("SELECT pedidoitens.codprod, pedidoitens.qt FROM pedidoitens"
                                               " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.codprod"),
                                {numped})) {
        FaltaEstoque &f = produtos[r.integer(QStringLiteral("codprod"))];
        f.codprod = r.integer(QStringLiteral("codprod"));
        f.qt += Money::fromDouble(r.number(QStringLiteral("qt")));
    }
    // Locked in product order, so two conversions of quotes sharing products wait for each other
    // instead of deadlocking.
    QList<FaltaEstoque> lista;
    for (FaltaEstoque &f : produtos) {
        const std::optional<Row> p =
            db.row(QStringLiteral("SELECT descricao, qtestoque, revenda FROM cadprod WHERE codprod = ?") +
                       (trava ? QStringLiteral(" FOR UPDATE") : QString()),
                   {f.codprod});
        // A product with no cadprod row is left out of the list, so it is neither checked nor
        // moved.
        if (!p)
            continue;
        f.descricao = p->text(QStringLiteral("descricao"));
        f.revenda = p->text(QStringLiteral("revenda")) == QLatin1String("S");
        // This is the product's total stock, not a branch's row of it.
        f.qtestoque = Money::fromDouble(p->number(QStringLiteral("qtestoque")));
        lista.append(f);
    }
    return lista;
}

// A quantity as the messages and the report show it: its places without the zeros at the end.
QString quantidade(Money q)
{
    return textoPercentual(q);
}

} // namespace

ConferenciaOrcamento confereOrcamento(Database &db, qint64 numped, qint64 filial)
{
    // The customer comes through a LEFT JOIN, so an order without a matching customer still loads,
    // only without a customer name.
    const std::optional<Row> pedido =
        db.row(QStringLiteral("SELECT pedido.tipopedido, pedido.dtfatura, cadcliente.cliente FROM pedido"
                              " LEFT JOIN cadcliente ON cadcliente.codcli = pedido.codcli WHERE pedido.numped = ?"),
               {numped});
    // A missing order is checked as an empty Row; pedido is dereferenced only after these checks
    // return.
    recusasDoOrcamento(pedido.value_or(Row()));
    ConferenciaOrcamento c;
    c.numped = numped;
    c.cliente = pedido->text(QStringLiteral("cliente"));
    c.verEstoque = verificaEstoque(db, filial);
    // Here services count as well as goods; a product is listed when its summed quantity is above
    // its stock, e.g. qt 5 against stock 3 gives a shortage of 2.
    if (c.verEstoque)
        for (const FaltaEstoque &f : produtosDoOrcamento(db, numped, false))
            if (f.falta() > Money())
                c.faltas.append(f);
    return c;
}

PageReport ImprimeFaltaEstoque(const ConferenciaOrcamento &c, const QDateTime &agora, const QString &usuario)
{
    // 88 rows at 8 lines per inch with 5 mm margins; the header takes rows 1 to 5 and the shortage
    // rows start at 6.
    PageReport::Setup s;
    s.title = QStringLiteral("Falta de Estoque");
    s.rows = 88;
    s.linesPerInch = 8;
    s.marginsMm = QMarginsF(5, 5, 5, 5);
    PageReport r(s);
    const ReportStyle negrito12{true, false, false, false, 12};
    const ReportStyle p15{false, false, false, false, 15};
    const ReportStyle negrito15{true, false, false, false, 15};
    const ReportStyle p20{false, false, false, false, 20};
    // Runs at each page start and repeats the title, page, order, print time, customer, user and
    // column heads; "&page&" goes to PageReport exactly as written.
    r.onPageStart = [&](PageReport &rel, int pagina) {
        rel.printCenter(1, 46, QStringLiteral("RELATÓRIO DE FALTA DE ESTOQUE"), negrito12);
        rel.printRight(1, 96, QStringLiteral("PÁGINA %1 de &page&").arg(pagina), p20);
        rel.print(2, 1, QStringLiteral("PEDIDO.: %1").arg(c.numped), p15);
        rel.printRight(2, 96,
                       QStringLiteral("IMPRESSO EM: ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), p20);
        rel.print(3, 1, QStringLiteral("CLIENTE: ") + c.cliente, p15);
        rel.printRight(3, 96, QStringLiteral("IMPRESSO POR: ") + usuario, p20);
        rel.print(4, 1, QStringLiteral("CÓDIGO"), negrito15);
        rel.print(4, 10, QStringLiteral("DESCRIÇÃO"), negrito15);
        rel.printRight(4, 70, QStringLiteral("PEDIDO"), negrito15);
        rel.printRight(4, 80, QStringLiteral("ESTOQUE"), negrito15);
        rel.printRight(4, 90, QStringLiteral("FALTA"), negrito15);
        rel.print(5, 1, QString(96, QLatin1Char('-')));
    };
    r.setPlainLetters(true);
    r.open();
    int linha = 6;
    // Each shortage takes one row; once row 88 is used a new page starts and the next row is 6
    // again, so a page holds 83 products.
    for (const FaltaEstoque &f : c.faltas) {
        r.print(linha, 1, QString::number(f.codprod), p15);
        r.print(linha, 10, f.descricao, p15);
        r.printRight(linha, 70, quantidade(f.qt), p15);
        r.printRight(linha, 80, quantidade(f.qtestoque), p15);
        r.printRight(linha, 90, quantidade(f.falta()), p15);
        if (++linha > 88) {
            r.newPage();
            linha = 6;
        }
    }
    r.close();
    return r;
}

void transformaOrcamento(Database &db, qint64 numped, qint64 filial)
{
    // The whole conversion is one lambda, so on a deadlock retryOnDeadlock reruns it from the
    // start with a fresh Transaction and fresh reads.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Locks the order first and repeats the quote checks under that lock, since another
        // station may have converted or invoiced it after confereOrcamento.
        const Row pedido = travaPedidoCaixa(db, numped);
        recusasDoOrcamento(pedido);
        // The goods' branch rows are made (under the stock rows' turn) before their products are
        // locked, in the order the item entry takes them.
        for (const Row &r :
             db.rows(QStringLiteral("SELECT DISTINCT codprod FROM pedidoitens WHERE numped = ? ORDER BY codprod"),
                     {numped}))
            CriaEstoqueFiliais(db, r.text(QStringLiteral("codprod")));
        // The flag is read again inside the transaction rather than taken from the earlier check.
        const bool verEstoque = verificaEstoque(db, filial);
        QList<FaltaEstoque> bens;
        // Locks the product rows in code order; only resale goods (revenda "S") are kept for the
        // check and the stock move, so services are skipped.
        for (const FaltaEstoque &f : produtosDoOrcamento(db, numped, true))
            if (f.revenda)
                bens.append(f);
        // The first good short of stock throws before any UPDATE, naming its code, description,
        // summed quantity and stock.
        if (verEstoque)
            for (const FaltaEstoque &f : std::as_const(bens))
                if (f.falta() > Money())
                    throw avisoOrcamento(QStringLiteral("Estoque insuficiente: \n\n%1 - %2\nQT. VENDIDA: %3\nESTOQUE ATUAL: %4")
                                             .arg(QString::number(f.codprod), f.descricao, quantidade(f.qt),
                                                  quantidade(f.qtestoque)));
        // The tipopedido = 'O' condition ties the update to a row that is still a quote.
        db.execute(QStringLiteral("UPDATE pedido SET tipopedido = 'I', dtpedido = CURRENT_DATE, hrpedido = CURRENT_TIME"
                                  " WHERE numped = ? AND tipopedido = 'O'"),
                   {numped});
        // Every item of the order is marked for the sales figures, goods and services alike.
        db.execute(QStringLiteral("UPDATE pedidoitens SET Estatistica = 'S', dtpedido = CURRENT_DATE WHERE numped = ?"),
                   {numped});
        // The goods leave the product's total and the order's own branch's row, whichever station
        // converts: the order's delete gives them back there.
        const qint64 filialEstoque = filialDoPedido(pedido, filial);
        for (const FaltaEstoque &f : std::as_const(bens))
            moveEstoqueFilial(db, f.codprod, filialEstoque, -f.qt.toDouble());
        t.commit();
    });
}
