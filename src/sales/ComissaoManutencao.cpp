/*
 * Backs the commission maintenance window: it selects every salesperson's unpaid items in a
 * period, edits an item's sellers and values, prints the list, and shows and releases one order
 * for commission. The SQL is built from shared string pieces and TrechoSql fragments, which carry
 * their text and their bound values together, so each fragment's placeholders must stay in step
 * with its values. Reads go through leTabela into Tabela rows, which the report reads back by
 * column name. Each write limits itself in its WHERE clause to an unpaid item or an unreleased
 * order, so a row is changed once even when two workstations try.
 */
#include "ComissaoManutencao.h"

#include "Cupom.h"
#include "Database.h"

namespace {

// Columns shared by every selection of the list. Seller 1's name comes out as nome, which the
// report prints, and seller 2's as NOM; renaming either alias changes what the report shows.
const QString colunasManutencao = QStringLiteral(
    "SELECT pedido.DtPrevComissao, pedidoitens.coditem, pedidoitens.numped, cadcliente.cliente, cadprod.descricao,"
    " pedido.placa, pedido.modelo, pedido.ano, pedido.marca, pedidoitens.vlcomissao, pedidoitens.codfunc,"
    " pedidoitens.codfunc2, func.nome AS NOM, cadfunc.nome, pedidoitens.dtpagcomissao, pedidoitens.vlcomissaoexterna");

// After the tables: the names of both salespeople.
const QString vendedoresManutencao = QStringLiteral(" LEFT JOIN cadfunc ON pedidoitens.codfunc = cadfunc.codfunc"
                                                    " LEFT JOIN cadfunc func ON pedidoitens.codfunc2 = func.codfunc");

// Unpaid items of orders neither cancelled nor with an initial commission paid.
const QString naoPagosManutencao = QStringLiteral(
    " AND pedidoitens.dtpagcomissao IS NULL AND pedido.dtcancel IS NULL AND pedido.DtPagComissInicialVendedor IS NULL");

// The same, joined; an item the receivables repeat is listed once.
const QString finalManutencao = naoPagosManutencao + QStringLiteral(
    " AND pedidoitens.numped = pedido.numped AND pedidoitens.codcli = cadcliente.codcli"
    " AND pedidoitens.codprod = cadprod.codprod GROUP BY pedidoitens.coditem");

// Builds the search condition and its value. For PEDIDO only ASCII digits are kept, so "PED-12/3"
// binds pedido.numped = 123; every other field is a LIKE through Database::likeContains. A text of
// blanks adds no condition.
TrechoSql filtroBuscaManutencao(CampoBuscaComissao campo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    if (campo == CampoBuscaComissao::Pedido) {
        QString digitos;
        for (QChar c : texto)
            if (c.isDigit() && c.unicode() < 128)
                digitos += c;
        bool ok = false;
        const qint64 numped = digitos.toLongLong(&ok);
        // No digits (or more than an order number holds) is no order.
        if (!ok)
            return {QStringLiteral(" AND 1 = 0"), {}};
        return {QStringLiteral(" AND pedido.numped = ?"), {numped}};
    }
    // Indexed by the enum's value, so this array must follow CampoBuscaComissao's order; the
    // Pedido slot stays empty because that field returns above.
    static const char *colunas[] = {"pedido.placa", "cadcliente.cliente", "", "cadprod.descricao", "pedido.Marca", "pedido.modelo"};
    return {QStringLiteral(" AND %1 LIKE ?").arg(QLatin1String(colunas[int(campo)])), {Database::likeContains(texto)}};
}

QString filtroSituacaoManutencao(SituacaoComissao s, bool servicosPassam)
{
    if (s == SituacaoComissao::Todos)
        return QString();
    const bool confirmados = s == SituacaoComissao::Confirmados;
    if (servicosPassam)
        return confirmados ? QStringLiteral(" AND (pedidoitens.situacao = 'C' OR cadprod.revenda = 'N')")
                           : QStringLiteral(" AND (pedidoitens.situacao = 'P' OR cadprod.revenda = 'N')");
    return confirmados ? QStringLiteral(" AND pedidoitens.situacao = 'C'") : QStringLiteral(" AND pedidoitens.situacao = 'P'");
}

// Only pitch and emphasis are set; every other field keeps ReportStyle's defaults.
ReportStyle letraManutencao(int pitch, bool negrito = false, bool italico = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    s.italic = italico;
    return s;
}

} // namespace

// Same order as CampoBuscaComissao, whose values also index the column array in
// filtroBuscaManutencao.
QStringList camposBuscaComissao()
{
    return {QStringLiteral("PLACA"),   QStringLiteral("CLIENTE"), QStringLiteral("PEDIDO"),
            QStringLiteral("PRODUTO"), QStringLiteral("MARCA"),   QStringLiteral("MODELO")};
}

// The search is built once. In the union branch it is appended to each member, so its value is
// bound six times.
Tabela itensManutencaoComissao(Database &db, const QDate &de, const QDate &ate, SituacaoComissao situacao,
                               CampoBuscaComissao campo, const QString &texto)
{
    const TrechoSql busca = filtroBuscaManutencao(campo, texto);
    // When periodoPorPedido is false for the start date, the period's orders are those invoiced,
    // released (DtPrevComissao) or zero-valued and dated in it; the six values are the three date
    // pairs, in placeholder order.
    if (!periodoPorPedido(de)) {
        // The period's orders, found by each date's own range and joined once: with the three
        // dates in one OR the server merged three indexes and read twice the rows.
        TrechoSql t{colunasManutencao +
                        QStringLiteral(" FROM (SELECT numped FROM pedido WHERE dtfatura BETWEEN ? AND ?"
                                       " UNION SELECT numped FROM pedido WHERE DtPrevComissao BETWEEN ? AND ?"
                                       " UNION SELECT numped FROM pedido WHERE vlliquido = 0 AND dtpedido BETWEEN ? AND ?)"
                                       " periodo STRAIGHT_JOIN pedido ON pedido.numped = periodo.numped"
                                       " STRAIGHT_JOIN pedidoitens ON pedidoitens.numped = pedido.numped"
                                       " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
                                       " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli") +
                        vendedoresManutencao + QStringLiteral(" WHERE 1 = 1"),
                    {de, ate, de, ate, de, ate}};
        // This branch passes false, so services must match the state like any other item.
        t += regraTiposPedido() + QStringLiteral(" AND pedido.Estatistica = 'S'") + filtroSituacaoManutencao(situacao, false);
        t += busca;
        // Every join is by key, so each item comes once: no grouping of the period's items.
        t += naoPagosManutencao + QStringLiteral(" ORDER BY numped, coditem");
        return leTabela(db, t.sql, t.valores);
    }
    // Each selection: its tables, the date column of the period and its own conditions.
    const QString estado = filtroSituacaoManutencao(situacao, true);
    // Excludes order types C, T and X directly; only the fifth and sixth members use it instead of
    // regraTiposPedido.
    const QString tiposCTX = QStringLiteral(" AND pedido.TipoPedido <> 'C' AND pedido.TipoPedido <> 'T' AND pedido.TipoPedido <> 'X'");
    const QString estatistica = QStringLiteral(" AND pedido.Estatistica = 'S'");
    const QString naoLiberado = QStringLiteral(" AND pedido.DtPrevComissao IS NULL");
    const QString produtoOuServico = QStringLiteral(" AND cadprod.revenda IN ('N','S')");
    struct Membro {
        QString tabelas, data, condicoes;
    };
    const QList<Membro> membros = {
        // Unreleased orders with a receivable in a tender other than promissory note.
        {QStringLiteral("cadprod, cadmoeda, cadcliente, pedido, contasreceber, pedidoitens"), QStringLiteral("pedido.dtpedido"),
         QStringLiteral(" AND pedido.TipoPedido <> 'O' AND pedido.TipoPedido <> 'C'") + naoLiberado + produtoOuServico +
             QStringLiteral(" AND pedido.numped = contasreceber.numped AND cadmoeda.codmoeda = contasreceber.moeda"
                            " AND cadmoeda.tipo <> 'PR'")},
        // The same through receivables carried over from the order.
        {QStringLiteral("cadprod, cadmoeda, cadcliente, pedido, contasreceber, pedidoitens"), QStringLiteral("pedido.dtpedido"),
         regraTiposPedido() + estatistica + naoLiberado + produtoOuServico +
             QStringLiteral(" AND pedido.numped = contasreceber.NumPedOrig AND cadmoeda.codmoeda = contasreceber.moeda"
                            " AND cadmoeda.tipo <> 'PR'")},
        // Unreleased zero-value orders.
        {QStringLiteral("cadprod, cadcliente, pedido, pedidoitens"), QStringLiteral("pedido.dtpedido"),
         regraTiposPedido() + estatistica + naoLiberado + produtoOuServico + QStringLiteral(" AND pedido.vlliquido = 0")},
        // Orders released in the period that have a receivable; any tender row passes the
        // tender test, since the tender is not joined to the receivable.
        {QStringLiteral("cadmoeda, cadprod, cadcliente, pedido, contasreceber, pedidoitens"), QStringLiteral("pedido.DtPrevComissao"),
         regraTiposPedido() + estatistica +
             QStringLiteral(" AND pedido.numped = contasreceber.numped AND ((contasreceber.dtquitacao IS NOT NULL AND"
                            " cadmoeda.tipo = 'PR') OR (cadmoeda.tipo <> 'PR'))") +
             produtoOuServico},
        // Services of unreleased orders with a receivable in any tender.
        {QStringLiteral("cadprod, cadmoeda, cadcliente, pedido, contasreceber, pedidoitens"), QStringLiteral("pedido.dtpedido"),
         tiposCTX + estatistica + naoLiberado +
             QStringLiteral(" AND pedido.numped = contasreceber.numped AND cadmoeda.codmoeda = contasreceber.moeda"
                            " AND cadprod.revenda = 'N'")},
        // Confirmed items of confirmed, unreleased orders.
        {QStringLiteral("cadprod, cadmoeda, cadcliente, pedido, pedidoitens"), QStringLiteral("pedido.dtpedido"),
         tiposCTX + estatistica + naoLiberado +
             QStringLiteral(" AND cadmoeda.codmoeda = pedido.codmoeda AND pedido.situacao = 'C' AND pedidoitens.situacao = 'C'")},
    };
    // Each member is one parenthesized SELECT of the same columns. UNION without ALL drops rows
    // that two members both return, and finalManutencao's GROUP BY collapses the repeats one
    // member gets from several receivables of an order.
    TrechoSql t;
    for (const Membro &m : membros) {
        if (!t.sql.isEmpty())
            t += QStringLiteral(" UNION ");
        // Each member's values are its two dates, then the search's value, matching the order of
        // the BETWEEN and the LIKE or numped placeholder in its text.
        t += TrechoSql{QStringLiteral("(") + colunasManutencao + QStringLiteral(" FROM ") + m.tabelas + vendedoresManutencao +
                           QStringLiteral(" WHERE ") + m.data + QStringLiteral(" BETWEEN ? AND ?") + m.condicoes + estado,
                       {de, ate}};
        t += busca;
        t += finalManutencao + QStringLiteral(")");
    }
    // Placed outside the last parentheses, so it sorts the whole union by the column names numped
    // and coditem.
    t += QStringLiteral(" ORDER BY numped, coditem");
    return leTabela(db, t.sql, t.valores);
}

QString NomeSemVendedor()
{
    return QStringLiteral(" << NENHUM >> ");
}

// Without nenhum, only employees with recebecomissao 'S'. With it, the code-0 row comes in through
// a bound name, and the final ORDER BY sorts the whole union by name, that row included.
Tabela vendedoresComissao(Database &db, bool nenhum)
{
    if (!nenhum)
        return leTabela(db, QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE recebecomissao = 'S' ORDER BY nome"));
    return leTabela(db, QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE recebecomissao = 'S'"
                                       " UNION SELECT 0 AS codfunc, ? AS nome ORDER BY nome"),
                    {NomeSemVendedor()});
}

// Both texts are parsed before any SQL runs. The statement and its values grow side by side:
// vlcomissao, then codfunc when given, then codfunc2 and vlcomissaoexterna when the second value
// is above zero, then coditem. For example, a first value of 12.50, no codfunc and a second value
// of 0 give SET vlcomissao = ? WHERE coditem = ? with two values.
void salvaComissaoItem(Database &db, const EdicaoComissaoItem &e)
{
    const Money valor = leNumero(e.valor, regraValorComissao());
    const Money valor2 = leNumero(e.valor2, regraValorComissao());
    QString sql = QStringLiteral("UPDATE pedidoitens SET vlcomissao = ?");
    QVariantList v{Database::value(valor)};
    if (e.codfunc) {
        sql += QStringLiteral(", codfunc = ?");
        v << *e.codfunc;
    }
    if (valor2 > Money()) {
        sql += QStringLiteral(", codfunc2 = ?, vlcomissaoexterna = ?");
        v << e.codfunc2 << Database::value(valor2);
    }
    // The unpaid condition leaves an item already paid untouched; gravaComissaoNaoPaga is given
    // the item's code and the statement to run.
    sql += QStringLiteral(" WHERE coditem = ? AND dtpagcomissao IS NULL");
    v << e.coditem;
    gravaComissaoNaoPaga(db, e.coditem, [&] { return db.execute(sql, v); });
}

PageReport relatorioItensManutencao(const Tabela &lista, const CabecalhoItensComissao &c,
                                    PageReport::Destination *destino)
{
    // The page-start hook copies the header by value because the hook stays stored in the report
    // that is returned.
    PageReport r(PageReport::dense(QStringLiteral("Itens Vendidos por Período")), destino);
    r.onPageStart = [c](PageReport &rel, int pagina) {
        imprimeCabecalhoPagina(rel, pagina,
                               cabecalhoComissao(QStringLiteral("Itens Da Comissão"),
                                                 QStringLiteral("Período: ") + c.de + QStringLiteral(" a ") + c.ate,
                                                 c.usuario, c.impressoEm));
        static const int colunas[] = {1, 12, 40, 60, 72, 78, 94};
        static const char *titulos[] = {"OS", "Cliente", "Descrição", "Comissão", "Placa", "Modelo", "Ano"};
        for (int i = 0; i < 7; ++i)
            rel.print(5, colunas[i], QString::fromUtf8(titulos[i]), letraManutencao(17, true));
        rel.print(6, 1, Cupom::LinhaTracejada());
    };
    r.setPlainLetters(true);
    r.open();
    // The body starts under the separator on row 6. avanca moves one row and, past row 87, opens a
    // page and goes back to row 7. Each item takes three rows, so 27 items fill rows 7 to 87.
    int linha = 7;
    const auto avanca = [&r, &linha] {
        if (++linha > 87) {
            r.newPage();
            linha = 7;
        }
    };
    const ReportStyle f17 = letraManutencao(17);
    Money soma;
    for (int i = 0; i < lista.tamanho(); ++i) {
        const auto v = [&lista, i](const char *coluna) { return lista.valor(i, QString::fromLatin1(coluna)); };
        // The sum is of vlcomissao only, seller 1's value; vlcomissaoexterna is not added.
        const Money comissao = Money::fromDouble(v("vlcomissao").toDouble());
        soma += comissao;
        r.print(linha, 1, v("numped").toString(), f17);
        r.print(linha, 12, v("cliente").toString().trimmed().left(25), f17);
        r.print(linha, 40, v("descricao").toString().trimmed().left(21), f17);
        r.printValue(linha, 60, comissao, QStringLiteral("##,##0.00"), f17);
        r.print(linha, 72, v("placa").toString(), f17);
        r.print(linha, 78, v("modelo").toString(), f17);
        r.print(linha, 94, v("ano").toString(), f17);
        avanca();
        // nome is seller 1's name from cadfunc; seller 2's, selected as NOM, is not printed.
        r.print(linha, 1, QStringLiteral("VENDEDOR: ") + v("nome").toString(), letraManutencao(17, false, true));
        avanca();
        r.print(linha, 1, Cupom::LinhaTracejada());
        avanca();
    }
    // A separator and a blank row, then the sum in larger bold type; an empty list prints only the
    // headings and a zero sum.
    r.print(linha, 1, Cupom::LinhaTracejada());
    avanca();
    avanca();
    r.print(linha, 1, QStringLiteral("VALOR DA COMISSÃO: ") + soma.toString(), letraManutencao(12, true));
    r.close();
    return r;
}

// perdesc is the discount over the table price: ptabela 50 and punit 40 give (10 * 100) / 50 =
// 20.00. The inner join on pedido keeps only items whose order exists.
Tabela itensDoPedidoComissao(Database &db, qint64 numped)
{
    // Items whose salesperson is missing from the register are listed with a blank name.
    return leTabela(db, QStringLiteral("SELECT cadprod.referencia, pedidoitens.numped, pedidoitens.codprod, cadprod.und,"
                                       " ROUND(((pedidoitens.ptabela - pedidoitens.punit) * 100) / pedidoitens.ptabela, 2) AS perdesc,"
                                       " cadprod.descricao, cadprod.revenda, pedidoitens.qt, pedidoitens.punit, pedidoitens.vldesc,"
                                       " pedidoitens.coditem, pedidoitens.vlliq, pedidoitens.ptabela,"
                                       " IFNULL(cadfunc.codfunc, 0) AS codfunc, IFNULL(cadfunc.nome, ' ') AS nome"
                                       " FROM pedidoitens JOIN cadprod ON pedidoitens.codprod = cadprod.codprod"
                                       " JOIN pedido ON pedidoitens.numped = pedido.numped"
                                       " LEFT JOIN cadfunc ON cadfunc.codfunc = pedidoitens.codfunc"
                                       " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
                    {numped});
}

// Sums the given items' vlliq into bruto and splits it by revenda: 'N' goes to services, 'S' to
// products, any other value only to bruto. The discount is read from the order, with NULL as zero.
// For example, 100 of products, 50 of services and a discount of 15 give bruto 150 and liquido
// 135.
TotaisPedidoComissao totaisPedidoComissao(Database &db, qint64 numped, const Tabela &itens)
{
    TotaisPedidoComissao t;
    for (int i = 0; i < itens.tamanho(); ++i) {
        const Money vlliq = Money::fromDouble(itens.valor(i, QStringLiteral("vlliq")).toDouble());
        t.bruto += vlliq;
        const QString revenda = itens.valor(i, QStringLiteral("revenda")).toString();
        if (revenda == QLatin1String("N"))
            t.servicos += vlliq;
        else if (revenda == QLatin1String("S"))
            t.produtos += vlliq;
    }
    t.desconto = Money::fromDouble(
        db.scalar(QStringLiteral("SELECT IFNULL(vldesconto, 0) FROM pedido WHERE numped = ?"), {numped}).toDouble());
    t.liquido = t.bruto - t.desconto;
    return t;
}

std::optional<Row> pedidoParaLiberar(Database &db, qint64 numped)
{
    return db.row(QStringLiteral("SELECT pedido.numped, cadcliente.cliente, cadcliente.fantasia, cadcliente.cpf, cadcliente.cnpj,"
                                 " pedido.vlliquido FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
                                 " WHERE pedido.numped = ?"),
                  {numped});
}

// One statement changes the order and all its items, and only while dtliberadocomissao is null, so
// of two workstations only the first changes rows. retryOnDeadlock reruns it on deadlock, and its
// result above zero means the release took place.
void liberaPedidoComissao(Database &db, qint64 numped, const QString &usuario, qint64 codUsuario)
{
    if (retryOnDeadlock(db, [&] {
            return db.execute(QStringLiteral("UPDATE pedido, pedidoitens SET pedido.situacao = 'C', pedidoitens.situacao = 'C',"
                                             " pedido.dtliberadocomissao = CURRENT_DATE, pedido.hrliberadocomissao = CURRENT_TIME,"
                                             " pedido.usurliberadocomissao = ?, pedido.codusurliberadocomissao = ?"
                                             " WHERE pedido.numped = ? AND pedido.numped = pedidoitens.numped"
                                             " AND pedido.dtliberadocomissao IS NULL"),
                              {usuario, codUsuario, numped});
        }) > 0)
        return;
    // Nothing changed: released or deleted meanwhile, or an order without items (nothing to release).
    const std::optional<Row> p = db.row(QStringLiteral("SELECT dtliberadocomissao FROM pedido WHERE numped = ?"), {numped});
    if (!p)
        throw Recusa(QStringLiteral("O pedido %1 não existe mais.").arg(numped), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (!p->isNull(QStringLiteral("dtliberadocomissao")))
        throw Recusa(QStringLiteral("Este pedido já foi incluído em outra estação."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}
