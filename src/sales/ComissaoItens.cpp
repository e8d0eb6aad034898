/*
 * Lists, sums, edits and outputs the items a salesperson earns commission on. itensDoVendedor
 * builds a query from a ConsultaItensVendedor (situation, promissory filter, order number, period,
 * salesperson) and returns one row per item with that salesperson's share; somaItensVendedor
 * totals those rows. salvaComissaoVendedor writes a typed value to the commission field matching
 * the salesperson's position on the item. planilhaItensVendedor and relatorioItensVendidos turn
 * rows into a spreadsheet and a paged report.
 */
#include "ComissaoItens.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"

namespace {

ReportStyle letraItens(int pitch, bool negrito = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

} // namespace

TrechoSql regraItensDoVendedor(qint64 codfunc)
{
    // Code 0 selects items whose seller 1 is NULL or 0, without looking at seller 2; any other
    // code matches either position, so it is bound twice.
    if (codfunc == 0)
        return {QStringLiteral(" IFNULL(pedidoitens.codfunc, 0) = 0"), {}};
    return {QStringLiteral(" (pedidoitens.codfunc = ? OR pedidoitens.codfunc2 = ?)"), {codfunc, codfunc}};
}

Tabela itensDoVendedor(Database &db, const ConsultaItensVendedor &c)
{
    // c.codfunc is the first bound value because parteDoVendedor's "?" is the first placeholder in
    // the text; every later fragment appends its values after it.
    TrechoSql t{QStringLiteral("SELECT pedidoitens.coditem, pedidoitens.numped, pedido.dtpedido, pedido.DtPrevComissao,"
                               " cadcliente.cliente, cadprod.descricao, pedido.placa, pedido.modelo, pedido.ano, ") +
                    parteDoVendedor(QStringLiteral("?")) +
                    QStringLiteral(" AS vlcomissao, pedidoitens.dtpagcomissao, pedidoitens.qt, pedidoitens.perComissao,"
                                   " pedidoitens.punit, pedidoitens.vlliq"
                                   " FROM pedido JOIN pedidoitens ON pedido.numped = pedidoitens.numped"
                                   " JOIN cadcliente ON pedidoitens.codcli = cadcliente.codcli"
                                   " JOIN cadprod ON pedidoitens.codprod = cadprod.codprod WHERE 1 = 1"),
                {c.codfunc}};
    t += regraPedidosQueContam();
    if (c.situacao == SituacaoComissao::Confirmados)
        t += QStringLiteral(" AND pedidoitens.dtConfirma IS NOT NULL");
    else if (c.situacao == SituacaoComissao::Pendentes)
        t += QStringLiteral(" AND pedidoitens.dtConfirma IS NULL");
    t += regraFiltroPromissoria(c.promissoria);
    // Only ASCII digits of the typed order are kept, so "OS 12-3" becomes "123"; other scripts'
    // digits are dropped.
    QString digitos;
    for (QChar ch : c.pedido)
        if (ch.isDigit() && ch.unicode() < 128)
            digitos += ch;
    // No digits at all, or digits worth 0 such as "000", add no order filter.
    if (!digitos.isEmpty()) {
        bool ok = false;
        const qint64 numped = digitos.toLongLong(&ok);
        if (!ok)
            t += QStringLiteral(" AND 1 = 0"); // more digits than an order number holds
        else if (numped != 0)
            t += TrechoSql{QStringLiteral(" AND pedido.numped = ?"), {numped}};
    }
    t += regraPeriodo(c.de, c.ate);
    // regraItensDoVendedor's text begins with a space, so it follows " AND" directly.
    t += QStringLiteral(" AND");
    t += regraItensDoVendedor(c.codfunc);
    // Grouping by coditem returns one row per item.
    t += QStringLiteral(" GROUP BY pedidoitens.coditem ORDER BY pedido.dtpedido, cadcliente.cliente, pedidoitens.coditem");
    return leTabela(db, t.sql, t.valores);
}

SomaItensVendedor somaItensVendedor(const Tabela &itens)
{
    SomaItensVendedor s;
    for (int i = 0; i < itens.tamanho(); ++i) {
        s.venda += Money::fromDouble(itens.valor(i, QStringLiteral("vlliq")).toDouble());
        s.comissao += Money::fromDoubleCents(itens.valor(i, QStringLiteral("vlcomissao")).toDouble());
    }
    return s;
}

void salvaComissaoVendedor(Database &db, qint64 coditem, qint64 codfunc, const QString &valor)
{
    // The text is parsed once, so both UPDATEs store the same amount.
    const Money v = leNumero(valor, regraValorComissao());
    // The lambda's result is the rows changed by both UPDATEs: vlcomissao where the salesperson is
    // seller 1, vlcomissaoexterna where he is seller 2, neither if dtpagcomissao is set; a person
    // in both positions gives 2.
    gravaComissaoNaoPaga(db, coditem, [&] {
        return db.execute(QStringLiteral("UPDATE pedidoitens SET vlcomissao = ? WHERE coditem = ? AND codfunc = ?"
                                         " AND dtpagcomissao IS NULL"),
                          {Database::value(v), coditem, codfunc}) +
               db.execute(QStringLiteral("UPDATE pedidoitens SET vlcomissaoexterna = ? WHERE coditem = ? AND codfunc2 = ?"
                                         " AND dtpagcomissao IS NULL"),
                          {Database::value(v), coditem, codfunc});
    });
}

Spreadsheet planilhaItensVendedor(const QString &vendedor, const QStringList &titulos, const QList<QStringList> &linhas,
                                  const std::function<void(int)> &progresso)
{
    Spreadsheet p;
    // Row 1 holds the label and name, styled over columns 1 to 3; headings go on row 2 and data
    // from row 3.
    p.setText(1, 1, QStringLiteral("VENDEDOR:"));
    p.setText(1, 2, vendedor);
    Spreadsheet::Style topo;
    topo.fontName = QStringLiteral("Tahoma");
    topo.fontSize = 8;
    topo.bold = true;
    topo.italic = true;
    topo.fontColour = QColor(255, 255, 0);
    topo.fill = QColor(0, 0, 128);
    p.format(1, 1, 1, 3, topo);
    for (int c = 0; c < titulos.size(); ++c)
        p.setText(2, c + 1, titulos.at(c));
    Spreadsheet::Style cabecalho = topo;
    cabecalho.fontColour = QColor(255, 255, 255);
    // The heading style covers columns 1 to 10 however many titles were passed.
    p.format(2, 1, 2, 10, cabecalho);
    Spreadsheet::Style direita;
    direita.align = Spreadsheet::Align::Right;
    for (int l = 0; l < linhas.size(); ++l) {
        for (int c = 0; c < linhas.at(l).size(); ++c)
            p.setText(l + 3, c + 1, linhas.at(l).at(c));
        // Columns 7 to 10 of each data row are right-aligned.
        p.format(l + 3, 7, l + 3, 10, direita);
        // The callback receives the count of rows written so far, from 1.
        if (progresso)
            progresso(l + 1);
    }
    // Ten fixed widths, applied to columns 1 to 10.
    const double larguras[] = {8, 39, 29, 12, 12, 10, 10, 10, 10, 10};
    for (int c = 0; c < 10; ++c)
        p.setColumnWidth(c + 1, larguras[c]);
    return p;
}

PageReport relatorioItensVendidos(const Tabela &itens, const CabecalhoRelatorioVendedor &c,
                                  PageReport::Destination *destino)
{
    // An empty list is refused with a warning before any page is opened.
    if (itens.tamanho() == 0)
        throw Recusa(QStringLiteral("Não há informações a serem impressas"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    PageReport r(PageReport::dense(QStringLiteral("Itens Vendidos por Período")), destino);
    r.onPageStart = [c](PageReport &rel, int pagina) {
        imprimeCabecalhoPagina(rel, pagina,
                               cabecalhoComissao(QStringLiteral("ITENS DA COMISSÃO"),
                                                 QStringLiteral("Período: ") + c.de + QStringLiteral(" a ") + c.ate,
                                                 c.usuario, c.impressoEm));
        rel.print(3, 1, QStringLiteral("Funcionário(a): ") + c.vendedor, letraItens(17, true));
        rel.print(1, 1, c.filtro, letraItens(12, true));
        // These positions are reused for the eight values of every item line.
        static const int colunas[] = {1, 10, 20, 45, 55, 65, 75, 85};
        static const char *titulos[] = {"DATA", "OS", "DESCRIÇÃO", "P.UNIT;", "QTDE.", "VALOR", "%COMISS.", "VL.COMISS."};
        for (int i = 0; i < 8; ++i)
            rel.print(5, colunas[i], QString::fromUtf8(titulos[i]), letraItens(17));
        rel.print(6, 1, Cupom::LinhaTracejada());
    };
    r.setPlainLetters(true);
    r.open();
    int linha = 7;
    const auto avanca = [&r, &linha] {
        if (++linha > 88) {
            r.newPage();
            linha = 7;
        }
    };
    const QString mascara = QStringLiteral("##,##0.00");
    const ReportStyle f17 = letraItens(17);
    Money venda, comissao;
    for (int i = 0; i < itens.tamanho(); ++i) {
        const auto v = [&itens, i](const char *coluna) { return itens.valor(i, QString::fromLatin1(coluna)); };
        // The footer sums accumulate the same Money values printed on each line.
        const Money total = Money::fromDouble(v("vlliq").toDouble());
        const Money parte = Money::fromDouble(v("vlcomissao").toDouble());
        venda += total;
        comissao += parte;
        r.print(linha, 1, DataBr::format(v("dtpedido").toDate()), f17);
        r.print(linha, 10, v("numped").toString(), f17);
        // The description is trimmed and cut to 21 characters, so starting at 20 it ends by 41,
        // before the price at 45.
        r.print(linha, 20, v("descricao").toString().trimmed().left(21), f17);
        r.printValue(linha, 45, Money::fromDouble(v("punit").toDouble()), mascara, f17);
        r.printValue(linha, 55, Money::fromDouble(v("qt").toDouble()), mascara, f17);
        r.printValue(linha, 65, total, mascara, f17);
        r.printValue(linha, 75, Money::fromDouble(v("perComissao").toDouble()), mascara, f17);
        r.printValue(linha, 85, parte, mascara, f17);
        avanca();
    }
    // The dashed line and both totals go through avanca, so they may start a new page.
    r.print(linha, 1, Cupom::LinhaTracejada());
    avanca();
    r.print(linha, 1, QStringLiteral("VALOR DA VENDA...: ") + venda.toString(), letraItens(15, true));
    avanca();
    r.print(linha, 1, QStringLiteral("VALOR DA COMISSÃO: ") + comissao.toString(), letraItens(15, true));
    r.close();
    return r;
}
