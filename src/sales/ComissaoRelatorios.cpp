/*
 * Assembles, for one salesperson, the per-day item report and the report of promissory-note sales
 * kept out of the commission, querying pedidoitens with its order, client and product rows. Each
 * query is built by appending TrechoSql fragments in statement order, so the values line up with
 * the placeholders, and the commission sum in the select list binds the salesperson's code first.
 * The item report lists the days, then each day's items, then the caller's totals and two
 * summaries. RelatorioDia owns the PageReport, sets the header hook and counts lines for both
 * reports.
 */
#include "ComissaoItens.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"

// The per-day and promissory reports of one salesperson's items.

namespace {

// These are inner joins, so an item whose client or product row is missing is left out of every
// query here.
const QString juncoesPorDia = QStringLiteral(" FROM pedidoitens JOIN pedido ON pedidoitens.numped = pedido.numped"
                                             " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli"
                                             " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod");

// Neither fragment looks at the initial commission payment date. semOrcamentoPorDia excludes only
// quotes among the order kinds.
const QString contamPorDia = QStringLiteral(" AND pedido.Estatistica = 'S' AND pedido.dtcancel IS NULL");
const QString semOrcamentoPorDia = QStringLiteral(" AND pedido.TipoPedido <> 'O' AND pedido.dtcancel IS NULL");

TrechoSql vendedorPorDia(qint64 codfunc)
{
    // Matches the salesperson as either seller, so an item with two sellers appears in both their
    // reports; the share summed comes from parteDoVendedor.
    return {QStringLiteral(" WHERE (pedidoitens.codfunc = ? OR pedidoitens.codfunc2 = ?)"), {codfunc, codfunc}};
}

// The order-date form of these reports: services by order date, goods of an unreleased order
// by order date unless paid by promissory note, goods of a released order by release date.
TrechoSql periodoPorPedidoDia(const QDate &de, const QDate &ate)
{
    // Differs from regraPeriodoPorPedido in the first test: here only a service escapes a release
    // date. A released accessory is therefore taken by release date alone.
    return {QStringLiteral(" AND ((pedido.dtpedido BETWEEN ? AND ?"
                           " AND (pedido.DtPrevComissao IS NULL OR cadprod.revenda = 'N')"
                           " AND (pedido.codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo <> 'PR')"
                           " OR (cadprod.revenda = 'N' OR cadprod.acessorio = 'S')))"
                           " OR (pedido.DtPrevComissao BETWEEN ? AND ? AND cadprod.revenda = 'S'))"),
            {de, ate, de, ate}};
}

// The unreleased goods (not accessories) of promissory-note orders dated in the period.
TrechoSql promissoriasForaDia(const QDate &de, const QDate &ate)
{
    // Because revenda must be 'S', the DtPrevComissao test reduces to DtPrevComissao IS NULL. Only
    // unreleased orders appear, and their day IFNULL(DtPrevComissao, dtpedido) is the order date.
    return {QStringLiteral(" AND pedido.dtpedido BETWEEN ? AND ?"
                           " AND (pedido.DtPrevComissao IS NULL OR cadprod.revenda = 'N')"
                           " AND pedido.codmoeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'PR')"
                           " AND cadprod.revenda = 'S' AND cadprod.acessorio <> 'S'"),
            {de, ate}};
}

QString somasPorDia()
{
    // The "?" of parteDoVendedor sits in the select list, before any WHERE placeholder. That is
    // why the queries using this open their values with the salesperson's code.
    return QStringLiteral(", SUM(pedidoitens.vlliq) AS vlliq, SUM(") + parteDoVendedor(QStringLiteral("?")) +
           QStringLiteral(") AS comissao, SUM(pedidoitens.qt) AS qtde");
}

ReportStyle letraDia(int pitch, bool negrito = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

QString numeroDia(const QVariant &v)
{
    return Money::fromDouble(v.toDouble()).toString();
}

// Page layout shared by the two reports: 88 lines, the header on lines 1 to 4, work from 5.
class RelatorioDia {
public:
    // The lambda copies titulo and c, since it runs for later pages after the constructor's
    // arguments are gone.
    RelatorioDia(const QString &titulo, const CabecalhoRelatorioVendedor &c) : r(setup(titulo))
    {
        r.onPageStart = [titulo, c](PageReport &rel, int pagina) {
            imprimeCabecalhoComissao(rel, pagina, {titulo, QStringLiteral("Período: ") + c.de + QStringLiteral(" a ") + c.ate,
                                                   c.usuario, c.impressoEm});
            rel.print(3, 1, QStringLiteral("Funcionário(a): ") + c.vendedor, letraDia(17, true));
            rel.print(4, 1, Cupom::LinhaTracejada());
        };
        r.setPlainLetters(true);
        r.open();
    }
    // The next line; past the limit, a new page from line 5.
    void avanca(int limite = 88)
    {
        if (++linha > limite) {
            r.newPage();
            linha = 5;
        }
    }
    PageReport r;
    int linha = 5;

private:
    static PageReport::Setup setup(const QString &titulo)
    {
        return PageReport::dense(titulo);
    }
};

} // namespace

QList<QDate> diasItensPorDia(Database &db, const ConsultaItensVendedor &c)
{
    const bool porPedido = periodoPorPedido(c.de);
    // A released order falls on its release day and an uninvoiced one on its order day. GROUP BY 1
    // collapses repeats into one row per day, in date order.
    TrechoSql t{porPedido ? QStringLiteral("SELECT IFNULL(pedido.DtPrevComissao, pedido.dtpedido) AS dataa")
                          : QStringLiteral("SELECT IFNULL(pedido.dtfatura, pedido.dtpedido) AS dataa"),
                {}};
    t += juncoesPorDia;
    t += vendedorPorDia(c.codfunc);
    if (porPedido) {
        // This day list filters only quotes and cancellations, while itensDoDia always applies the
        // full kind and statistics rules. A listed day can therefore come out with no item rows.
        t += semOrcamentoPorDia;
        t += periodoPorPedidoDia(c.de, c.ate);
    } else {
        t += regraTiposPedido() + contamPorDia;
        t += regraPeriodoPorFaturamento(c.de, c.ate);
    }
    t += QStringLiteral(" GROUP BY 1 ORDER BY 1");
    QList<QDate> dias;
    for (const Row &r : db.rows(t.sql, t.valores))
        dias << r.value(QStringLiteral("dataa")).toDate();
    return dias;
}

Tabela itensDoDia(Database &db, const ConsultaItensVendedor &c, const QDate &dia)
{
    // The opening c.codfunc feeds the "?" in somasPorDia; the two values from vendedorPorDia
    // follow it.
    TrechoSql t{QStringLiteral("SELECT pedido.numped, cadprod.codprod, cadprod.descricao, pedido.dtpedido, pedido.DtPrevComissao") +
                    somasPorDia(),
                {c.codfunc}};
    t += juncoesPorDia;
    t += vendedorPorDia(c.codfunc);
    t += regraTiposPedido() + contamPorDia;
    if (periodoPorPedido(c.de)) {
        // A one-day period: the order dated that day or released that day, as periodoPorPedidoDia
        // decides per product.
        t += periodoPorPedidoDia(dia, dia);
        t += QStringLiteral(" GROUP BY cadprod.codprod, pedido.dtpedido, pedido.numped");
    } else {
        // Mirrors regraPeriodoPorFaturamento for one day: invoiced that day, or zero-value and
        // dated that day.
        t += TrechoSql{QStringLiteral(" AND (pedido.dtfatura = ? OR (pedido.vlliquido = 0 AND pedido.dtpedido = ?))"), {dia, dia}};
        // Grouping by coditem keeps each item on its own row, so a product entered twice in an
        // order prints twice.
        t += QStringLiteral(" GROUP BY pedidoitens.coditem, cadprod.codprod, pedido.dtfatura, pedido.numped");
    }
    t += QStringLiteral(" ORDER BY pedido.numped, cadprod.descricao");
    return leTabela(db, t.sql, t.valores);
}

namespace {

Tabela resumoDia(Database &db, const ConsultaItensVendedor &c, bool porSecao)
{
    const bool porPedido = periodoPorPedido(c.de);
    // From the switch on, the sections are net of the order discount's share; the products not.
    const QString venda = porSecao && !porPedido ? QStringLiteral("SUM(pedidoitens.vlliq - IFNULL(pedidoitens.DescGlobal, 0))")
                                                 : QStringLiteral("SUM(pedidoitens.vlliq)");
    TrechoSql t{(porSecao ? QStringLiteral("SELECT cadprod.codsecao AS codigo, cadsecao.secao AS nome, ")
                          : QStringLiteral("SELECT cadprod.codprod AS codigo, cadprod.descricao AS nome, ")) +
                    venda + QStringLiteral(" AS vlliq, SUM(") + parteDoVendedor(QStringLiteral("?")) +
                    QStringLiteral(") AS comissao, SUM(pedidoitens.qt) AS qtde"),
                {c.codfunc}};
    t += juncoesPorDia;
    if (porSecao)
        t += QStringLiteral(" JOIN cadsecao ON cadprod.codsecao = cadsecao.codsecao");
    t += vendedorPorDia(c.codfunc);
    if (porPedido) {
        t += semOrcamentoPorDia;
        t += periodoPorPedidoDia(c.de, c.ate);
    } else {
        // Zero-value orders stay out of the summaries.
        t += regraTiposPedido() + contamPorDia;
        t += TrechoSql{QStringLiteral(" AND pedido.dtfatura BETWEEN ? AND ?"), {c.de, c.ate}};
    }
    t += porSecao ? QStringLiteral(" GROUP BY cadprod.codsecao ORDER BY cadsecao.secao")
                  : QStringLiteral(" GROUP BY cadprod.codprod ORDER BY cadprod.descricao");
    return leTabela(db, t.sql, t.valores);
}

void resumoNoRelatorio(RelatorioDia &d, const QString &titulo, const QString &cabecaCodigo, const QString &cabecaNome,
                       const Tabela &t)
{
    const ReportStyle f15 = letraDia(15), n15 = letraDia(15, true);
    d.r.printCenter(d.linha, 48, titulo, n15);
    d.avanca();
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    d.r.print(d.linha, 1, cabecaCodigo, n15);
    d.r.print(d.linha, 10, cabecaNome, n15);
    d.r.print(d.linha, 69, QStringLiteral("QTDE"), n15);
    d.r.printRight(d.linha, 86, QStringLiteral("VALOR"), n15);
    d.r.printRight(d.linha, 96, QStringLiteral("COMISSÃO"), n15);
    d.avanca();
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    for (int i = 0; i < t.tamanho(); ++i) {
        d.r.print(d.linha, 1, t.valor(i, QStringLiteral("codigo")).toString(), f15);
        d.r.print(d.linha, 10, t.valor(i, QStringLiteral("nome")).toString().left(67), f15);
        d.r.printRight(d.linha, 72, numeroDia(t.valor(i, QStringLiteral("qtde"))), f15);
        d.r.printRight(d.linha, 86, numeroDia(t.valor(i, QStringLiteral("vlliq"))), f15);
        d.r.printRight(d.linha, 96, numeroDia(t.valor(i, QStringLiteral("comissao"))), f15);
        d.avanca();
    }
}

} // namespace

Tabela resumoPorProduto(Database &db, const ConsultaItensVendedor &c)
{
    return resumoDia(db, c, false);
}

Tabela resumoPorSecao(Database &db, const ConsultaItensVendedor &c)
{
    return resumoDia(db, c, true);
}

PageReport relatorioItensPorDia(Database &db, const ConsultaItensVendedor &c, const SomaItensVendedor &soma,
                                const CabecalhoRelatorioVendedor &cab, const std::function<void(int, int)> &progresso)
{
    // Days are read before the report opens, and each day then costs one more query.
    const QList<QDate> dias = diasItensPorDia(db, c);
    RelatorioDia d(QStringLiteral("ITENS POR DIA"), cab);
    const ReportStyle f15 = letraDia(15), n15 = letraDia(15, true);
    for (int k = 0; k < dias.size(); ++k) {
        // Progress counts days and is reported before that day's items are queried.
        if (progresso)
            progresso(k + 1, static_cast<int>(dias.size()));
        d.r.print(d.linha, 1, QStringLiteral("DATA: ") + DataBr::format(dias.at(k)), letraDia(12, true));
        d.avanca();
        const Tabela itens = itensDoDia(db, c, dias.at(k));
        // Limit 87 keeps the column heads off the last line. At linha 87 this starts a new page,
        // so at least one item line follows the heads on their page.
        d.avanca(87);
        d.r.print(d.linha, 1, QStringLiteral("PEDIDO"), n15);
        d.r.print(d.linha, 10, QStringLiteral("CÓDIGO"), n15);
        d.r.print(d.linha, 20, QStringLiteral("DESCRIÇÃO"), n15);
        d.r.print(d.linha, 69, QStringLiteral("QTDE"), n15);
        d.r.printRight(d.linha, 86, QStringLiteral("VALOR"), n15);
        d.r.printRight(d.linha, 96, QStringLiteral("COMISSÃO"), n15);
        d.avanca();
        for (int i = 0; i < itens.tamanho(); ++i) {
            d.r.print(d.linha, 1, itens.valor(i, QStringLiteral("numped")).toString(), f15);
            d.r.print(d.linha, 10, itens.valor(i, QStringLiteral("codprod")).toString(), f15);
            d.r.print(d.linha, 20, itens.valor(i, QStringLiteral("descricao")).toString().left(60), f15);
            d.r.printRight(d.linha, 72, numeroDia(itens.valor(i, QStringLiteral("qtde"))), f15);
            d.r.printRight(d.linha, 86, numeroDia(itens.valor(i, QStringLiteral("vlliq"))), f15);
            d.r.printRight(d.linha, 96, numeroDia(itens.valor(i, QStringLiteral("comissao"))), f15);
            d.avanca();
        }
        d.avanca();
    }
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    d.r.print(d.linha, 1, QStringLiteral("VALOR DA VENDA...: "), n15);
    // These totals come from soma as the caller passes them, not from the rows printed above.
    d.r.printRight(d.linha, 30, soma.venda.toString(), n15);
    d.avanca();
    d.r.print(d.linha, 1, QStringLiteral("VALOR DA COMISSÃO: "), n15);
    d.r.printRight(d.linha, 30, soma.comissao.toString(), n15);
    d.avanca();
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    resumoNoRelatorio(d, QStringLiteral("RESUMO POR PRODUTO"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                      resumoPorProduto(db, c));
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    resumoNoRelatorio(d, QStringLiteral("RESUMO POR SEÇÃO"), QStringLiteral("CÓD.SEÇÃO"), QStringLiteral("SEÇÃO"),
                      resumoPorSecao(db, c));
    d.r.close();
    return d.r;
}

PageReport relatorioPromissoriasForaDaComissao(Database &db, const ConsultaItensVendedor &c, const CabecalhoRelatorioVendedor &cab)
{
    // Days use the same fragments as the item query below, so each listed day is the order date of
    // at least one printed row.
    TrechoSql dias{QStringLiteral("SELECT IFNULL(pedido.DtPrevComissao, pedido.dtpedido) AS dataa") + juncoesPorDia, {}};
    dias += vendedorPorDia(c.codfunc);
    dias += semOrcamentoPorDia;
    dias += promissoriasForaDia(c.de, c.ate);
    dias += QStringLiteral(" GROUP BY 1 ORDER BY 1");
    RelatorioDia d(QStringLiteral("VENDAS EM PROMISSÓRIA QUE NÃO CONSTA NA COMISSÃO"), cab);
    const ReportStyle f17 = letraDia(17), n17 = letraDia(17, true);
    Money venda, comissao;
    for (const Row &dia : db.rows(dias.sql, dias.valores)) {
        const QDate data = dia.value(QStringLiteral("dataa")).toDate();
        d.r.print(d.linha, 1, QStringLiteral("DATA: ") + DataBr::format(data), letraDia(12, true));
        d.avanca();
        TrechoSql t{QStringLiteral("SELECT pedido.numped, cadprod.codprod, cadprod.descricao, pedido.dtpedido, pedido.DtPrevComissao") +
                        somasPorDia() + QStringLiteral(", cadcliente.cliente") + juncoesPorDia,
                    {c.codfunc}};
        t += vendedorPorDia(c.codfunc);
        t += semOrcamentoPorDia;
        t += promissoriasForaDia(data, data);
        t += QStringLiteral(" GROUP BY cadprod.codprod, pedido.dtpedido, pedido.numped ORDER BY pedido.numped, cadprod.descricao");
        const Tabela itens = leTabela(db, t.sql, t.valores);
        // As in the item report, limit 87 keeps the heads from being the page's last line.
        d.avanca(87);
        d.r.print(d.linha, 1, QStringLiteral("PEDIDO"), n17);
        d.r.print(d.linha, 10, QStringLiteral("CLIENTE"), n17);
        d.r.print(d.linha, 40, QStringLiteral("CÓDIGO"), n17);
        d.r.print(d.linha, 45, QStringLiteral("DESCRIÇÃO"), n17);
        d.r.printRight(d.linha, 79, QStringLiteral("QTDE"), n17);
        d.r.printRight(d.linha, 88, QStringLiteral("VALOR"), n17);
        d.r.printRight(d.linha, 96, QStringLiteral("COMISSÃO"), letraDia(15, true));
        d.avanca();
        for (int i = 0; i < itens.tamanho(); ++i) {
            const Money total = Money::fromDouble(itens.valor(i, QStringLiteral("vlliq")).toDouble());
            // Each printed amount is added to the running totals, so this footer equals the sum of
            // the printed rows.
            const Money parte = Money::fromDoubleCents(itens.valor(i, QStringLiteral("comissao")).toDouble());
            venda += total;
            comissao += parte;
            d.r.print(d.linha, 1, itens.valor(i, QStringLiteral("numped")).toString(), f17);
            d.r.print(d.linha, 10, itens.valor(i, QStringLiteral("cliente")).toString().left(40), f17);
            d.r.print(d.linha, 40, itens.valor(i, QStringLiteral("codprod")).toString(), f17);
            d.r.print(d.linha, 45, itens.valor(i, QStringLiteral("descricao")).toString().left(38), f17);
            d.r.printRight(d.linha, 79, numeroDia(itens.valor(i, QStringLiteral("qtde"))), f17);
            d.r.printRight(d.linha, 88, total.toString(), f17);
            d.r.printRight(d.linha, 96, parte.toString(), f17);
            d.avanca();
        }
        d.avanca();
    }
    // The totals go through printValue with this mask, while the rows use Money's text.
    const QString mascara = QStringLiteral("##,##0.00");
    d.r.print(d.linha, 1, Cupom::LinhaTracejada());
    d.avanca();
    d.r.print(d.linha, 1, QStringLiteral("VALOR DA VENDA...: "), letraDia(15, true));
    d.r.printValue(d.linha, 30, venda, mascara, letraDia(15));
    d.avanca();
    d.r.print(d.linha, 1, QStringLiteral("VALOR DA COMISSÃO: "), letraDia(15, true));
    d.r.printValue(d.linha, 30, comissao, mascara, letraDia(15));
    d.r.close();
    return d.r;
}
