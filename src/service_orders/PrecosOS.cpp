/*
 * Works out an order item's unit price, discount, commission and profit. contextoPrecoOS gathers,
 * once, the customer's sale type, the tender's kind and two parameters. regrasDePrecoOS then
 * applies three rules in order, each later one overriding the earlier: the sale-type rule, the
 * price tables read by precoDeTabelaOS, and the per-tender discount table. calculaLucroItem and
 * pisoDePreco judge the chosen price against the product's costs, while the lookup functions find
 * the product an item names.
 */
#include "PrecosOS.h"

#include "Database.h"
#include "PrecoFormaPgto.h"
#include "Estoque.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

Money valorDe(const Row &r, const QString &coluna)
{
    return Money::fromDouble(r.number(coluna));
}

} // namespace

ContextoPrecoOS contextoPrecoOS(Database &db, const std::optional<Row> &cliente, qint64 codMoeda)
{
    ContextoPrecoOS c;
    if (cliente) {
        c.codcli = cliente->integer(QStringLiteral("codcli"));
        c.tipovenda = cliente->text(QStringLiteral("tipovenda"));
    }
    c.codMoeda = codMoeda;
    // A tender code with no row leaves tipoMoeda empty.
    c.tipoMoeda = db.scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"), {codMoeda}).toString();
    // Without a parameters row both flags stay empty, and the 'S' tests then treat them as not
    // set.
    const Row p = db.row(QStringLiteral("SELECT UsaTabDesconto, AltPrecoUnitVenda FROM cadparametos LIMIT 1")).value_or(Row());
    c.UsaTabDesconto = p.text(QStringLiteral("UsaTabDesconto"));
    c.AltPrecoUnitVenda = p.text(QStringLiteral("AltPrecoUnitVenda"));
    return c;
}

QList<Row> localizaItemOS(Database &db, const QString &texto)
{
    const QString digitos = SoNumeros(texto);
    // Matches by code or by barcode. LIMIT 2 is enough for the caller to tell a single match from
    // several.
    return db.rows(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ? OR ean13 = ? LIMIT 2"),
                   {digitos.isEmpty() ? QVariant(-1) : QVariant(digitos.toLongLong()), texto});
}

std::optional<Row> produtoPeloCodigo(Database &db, const QString &texto)
{
    const QString digitos = SoNumeros(texto);
    // More than 18 digits could overflow toLongLong, so such a text finds nothing, as does a text
    // with no digits.
    if (digitos.isEmpty() || digitos.size() > 18)
        return std::nullopt;
    return db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ? LIMIT 1"), {digitos.toLongLong()});
}

std::optional<PrecoTabelaOS> precoDeTabelaOS(Database &db, qint64 codprod, const ContextoPrecoOS &contexto)
{
    QList<Row> linhas;
    // The sale-type table applies only to sale types T and R, and is looked up with the sale type
    // itself as tipo.
    if (contexto.tipovenda == QLatin1String("T") || contexto.tipovenda == QLatin1String("R"))
        if (const std::optional<Row> r = db.row(QStringLiteral("SELECT * FROM cadtabcliitens WHERE tipo = ? AND codprod = ? LIMIT 1"),
                                                {contexto.tipovenda, codprod}))
            linhas << *r;
    // The customer's own table counts only when it is active, and only through the items of that
    // customer and that table.
    if (const std::optional<Row> r =
            db.row(QStringLiteral("SELECT cadtabcliitens.* FROM cadtabcli JOIN cadtabcliitens"
                                  " ON cadtabcliitens.codtabcli = cadtabcli.CodTabCli AND cadtabcliitens.codcli = cadtabcli.codcli"
                                  " WHERE cadtabcli.codcli = ? AND cadtabcli.ativa = 'S' AND cadtabcliitens.codprod = ? LIMIT 1"),
                   {contexto.codcli, codprod}))
        linhas << *r;
    if (linhas.isEmpty())
        return std::nullopt;
    // The sale type's row first, then the customer's: its price wins, and a commission that
    // it does not set stays as the first row set it. A value per unit wins over a percent.
    PrecoTabelaOS t;
    // Each row overwrites punit, so when a customer row is present its price wins.
    for (const Row &linha : std::as_const(linhas)) {
        t.punit = valorDe(linha, QStringLiteral("punit"));
        if (linha.number(QStringLiteral("percomiss")) > 0) {
            // percomiss is divided by 100 with half-even rounding, so 5 becomes 0.05, with type S.
            // vlcomissao is checked after it and, when above zero, replaces it with a value per
            // unit, with type N.
            t.ComissaoTabela = valorDe(linha, QStringLiteral("percomiss")).mulDiv(1, 100, Money::Rounding::HalfEven);
            t.TipoComissaoTabela = QStringLiteral("S");
        }
        if (linha.number(QStringLiteral("vlcomissao")) > 0) {
            t.ComissaoTabela = valorDe(linha, QStringLiteral("vlcomissao"));
            t.TipoComissaoTabela = QStringLiteral("N");
        }
    }
    return t;
}

PrecoItemOS regrasDePrecoOS(Database &db, const Row &produto, const ContextoPrecoOS &contexto)
{
    PrecoItemOS p;
    p.precoLivre = contexto.AltPrecoUnitVenda == QLatin1String("S");
    const Money lista = valorDe(produto, QStringLiteral("punit"));
    p.unitario = lista;
    // Sale type T frees both price and discount. Section 1 products are the exception: they get a
    // locked discount of 10 (tender kind D) or 5, and their price is cut by it, e.g. list 50.00
    // less 10 gives 45.00.
    if (contexto.tipovenda == QLatin1String("T")) {
        p.descontoLivre = p.precoLivre = true;
        if (produto.text(QStringLiteral("codsecao")) == QLatin1String("1")) {
            p.desconto = Money::fromCents(contexto.tipoMoeda == QLatin1String("D") ? 1000 : 500);
            p.descontoLivre = p.precoLivre = false;
            p.unitario = precoComDesconto(lista, p.desconto);
        }
    }
    const qint64 codprod = produto.integer(QStringLiteral("codprod"));
    // A table price overrides the sale-type rule, clears its discount and locks both price and
    // discount.
    if (const std::optional<PrecoTabelaOS> tabela = precoDeTabelaOS(db, codprod, contexto)) {
        p.ComissaoTabela = tabela->ComissaoTabela;
        p.TipoComissaoTabela = tabela->TipoComissaoTabela;
        p.descontoLivre = p.precoLivre = false;
        p.unitario = tabela->punit;
        p.desconto = Money();
    }
    // When the parameter is S, the per-tender discount table overrides everything before it. If
    // the product is not found, the list price stands.
    if (contexto.UsaTabDesconto == QLatin1String("S")) {
        p.descontoLivre = p.precoLivre = false;
        p.unitario = precoPorFormaPgto(db, codprod, contexto.codMoeda).value_or(lista);
        p.desconto = Money();
    }
    return p;
}

Money precoComDesconto(Money base, Money descontoPercentual)
{
    // Percents are held as Money, with 100% being 10000 cents. For example, a base of 50.00 with a
    // discount of 10.00 takes 90% of the base: 45.00.
    return base.percent(Money::fromCents(10000) - descontoPercentual);
}

Money descontoDoPreco(Money lista, Money preco)
{
    // Does the reverse of precoComDesconto: a list price of 50.00 and a price of 45.00 give a
    // discount of 10.00 percent.
    return (lista - preco).percentOf(lista);
}

RegraNumero regraQuantidadeOS(const std::optional<Row> &produto)
{
    // Without a product, the quantity is not forced to a whole number.
    return RegraNumero::quantidade(QStringLiteral("QTDE"), produto && quantidadeInteira(*produto));
}

std::optional<Money> precoPorQuantidade(Database &db, qint64 codprod, double quantidade)
{
    // A quantity of zero or less prices at zero, not at nothing. Nothing means the product has no
    // quantity break at or below the quantity. For example, with breaks at 10 and 50, a quantity
    // of 30 takes the price of the break at 10.
    if (quantidade <= 0)
        return Money();
    const QVariant preco = db.scalar(
        QStringLiteral("SELECT preco FROM precoqtde WHERE codprod = ? AND qtde <= ? ORDER BY qtde DESC LIMIT 1"),
        {codprod, quantidade});
    if (!preco.isValid())
        return std::nullopt;
    return Money::fromDouble(preco.toDouble());
}

void VerificaInventario(Database &db, qint64 numped, qint64 codprod)
{
    const std::optional<Row> pedido =
        db.row(QStringLiteral("SELECT tipopedido, dtpedido, HrPedido FROM pedido WHERE numped = ?"), {numped});
    // Orders of type O, and orders that do not exist, are not checked.
    if (!pedido || pedido->text(QStringLiteral("tipopedido")) == QLatin1String("O"))
        return;
    // Both moments are put together by the server from their date and time columns.
    const QVariant travado = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM cadinventario JOIN itensinventario ON itensinventario.codinvent = cadinventario.codinvent"
                       " JOIN pedido ON pedido.numped = ?"
                       " WHERE itensinventario.codprod = ? AND cadinventario.dtatualiza >= pedido.dtpedido"
                       " AND TIMESTAMP(cadinventario.dtatualiza, IFNULL(cadinventario.HrAtualiza, '00:00:00'))"
                       "   > TIMESTAMP(pedido.dtpedido, IFNULL(pedido.HrPedido, '00:00:00'))"),
        {numped, codprod});
    // The item is refused when any inventory holding this product was updated after the order's
    // date and time. A missing time counts as midnight.
    if (travado.toLongLong() > 0)
        throw Recusa(QStringLiteral("Este produto está contido em um invetário. Não posso prosseguir."), QStringLiteral("Atenção"),
                     Recusa::Icone::Aviso);
}

LucroItemOS calculaLucroItem(const Row &produto, const QString &tipovendedor, Money preco, double quantidade)
{
    const auto preenchido = [&](const QString &coluna) { return !produto.text(coluna).isEmpty(); };
    LucroItemOS l;
    l.PercComissaoItem =
        valorDe(produto, tipovendedor == QLatin1String("I") ? QStringLiteral("percomis") : QStringLiteral("PerComissExt"));
    const Money comissao = preco.percent(l.PercComissaoItem);
    // The taxes are taken on the competitor's price, not on the sale price.
    const Money concorrente = valorDe(produto, QStringLiteral("prconcorrente"));
    Money impostos;
    for (const QString &imposto : {QStringLiteral("iss"), QStringLiteral("perinss"), QStringLiteral("percsll"),
                                   QStringLiteral("perirpj"), QStringLiteral("percofins"), QStringLiteral("percdebpiscofins")})
        if (preenchido(imposto))
            impostos += concorrente.percent(valorDe(produto, imposto));
    // ICMS and the operational cost count at their stored values, but only when their percent
    // column is filled in.
    const Money icms = preenchido(QStringLiteral("percdebicms")) ? valorDe(produto, QStringLiteral("vldebicms")) : Money();
    const Money operacional =
        preenchido(QStringLiteral("percustoop")) ? valorDe(produto, QStringLiteral("vlcustooperacional")) : Money();
    const Money custo = valorDe(produto, QStringLiteral("pcusto"));
    // The cost is per unit. Profit scales by quantity, while the percents stay per unit. For
    // example, price 100, total cost 80 and quantity 2 give LucroItem 40 and PercLucroItem 20.
    l.CustoTotalItem = custo + icms + impostos + comissao + operacional;
    l.LucroItem = (preco - l.CustoTotalItem).times(quantidade);
    // A zero price counts as 100% profit.
    l.PercLucroItem = preco.isZero() ? Money::fromCents(10000) : (preco - l.CustoTotalItem).percentOf(preco);
    l.LucroRealItem = (preco - custo).times(quantidade);
    l.PercLucroRealItem = (preco - custo).percentOf(preco);
    return l;
}

PisoPreco pisoDePreco(const Row &produto, const LucroItemOS &lucro, Money preco)
{
    // Loss is checked before the minimum price, so a price below both reports AbaixoDoCusto.
    if (lucro.LucroItem < Money())
        return PisoPreco::AbaixoDoCusto;
    if (Money::fromDouble(produto.number(QStringLiteral("vlmenorpreco"))) > preco)
        return PisoPreco::AbaixoDoMenorPreco;
    return PisoPreco::Aceito;
}

Tabela procuraProdutosOS(Database &db, int coluna, const QString &texto, int tipo, bool somenteComEstoque)
{
    static const char *colunas[] = {"cadprod.descricao", "cadprod.ean13", "cadprod.referencia", "cadprod.codfabricante"};
    QString filtro;
    QVariantList valores;
    if (!texto.isEmpty()) {
        // The column index is clamped to the range 0 to 3. An empty text adds no filter and lists
        // every product.
        filtro = QStringLiteral(" AND %1 LIKE ?").arg(QString::fromLatin1(colunas[qBound(0, coluna, 3)]));
        valores << Database::likeContains(texto);
    }
    const QString selecao = QStringLiteral("SELECT cadprod.codprod, cadprod.codfabricante, cadprod.descricao, cadprod.punit,"
                                           " cadprod.revenda, cadprod.qtestoque, cadmarcas.marca FROM cadprod"
                                           " LEFT JOIN cadmarcas ON cadprod.CodMarca = cadmarcas.codmarca"
                                           " WHERE cadprod.excluido = 'N' AND cadprod.descricao <> ''");
    QStringList partes;
    QVariantList todos;
    // The stock filter applies to goods only.
    if (tipo != 1) {
        partes << selecao + filtro + (somenteComEstoque ? QStringLiteral(" AND cadprod.qtestoque > 0") : QString()) +
                      QStringLiteral(" AND cadprod.revenda = 'S'");
        todos << valores;
    }
    if (tipo != 0) {
        partes << selecao + filtro + QStringLiteral(" AND cadprod.revenda = 'N'");
        todos << valores;
    }
    // ORDER BY and LIMIT apply to the whole UNION, which also drops duplicate rows, so at most 500
    // rows come back in total.
    return leTabela(db, partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY descricao LIMIT 500"),
                    todos);
}
