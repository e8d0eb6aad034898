/*
 * Serves the service-order reports. It reads the service orders invoiced in a period and prints
 * them as a Listagem or fills a spreadsheet with them, and it reads the orders, salespeople and
 * items behind the customer-by-plate analysis. The two spreadsheet builders share
 * titulosDaPlanilha for the bold title row and column widths, and celulaTipada for typed cells.
 * Both write data from row 2 and, through an optional callback, report after each row how many
 * rows are done.
 */
#include "RelatorioOS.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "Listagem.h"

namespace {

void avisaProgresso(const std::function<void(int)> &progresso, int feitos)
{
    // An empty std::function is skipped, so callers may pass none.
    if (progresso)
        progresso(feitos);
}

// Row 1 of the exports: the titles in a bold font of their own on a fill, and the columns'
// widths.
void titulosDaPlanilha(Spreadsheet &s, const QStringList &titulos, const QString &fonte, bool italico,
                       const QColor &cor, const QColor &fundo, const QList<double> &larguras)
{
    for (int c = 0; c < titulos.size(); ++c)
        s.setText(1, c + 1, titulos.at(c));
    Spreadsheet::Style cabecalho;
    cabecalho.fontName = fonte;
    cabecalho.fontSize = 8;
    cabecalho.bold = true;
    if (italico)
        cabecalho.italic = true;
    cabecalho.fontColour = cor;
    cabecalho.fill = fundo;
    // Only the first larguras.size() columns of row 1 take the title style, so the widths list
    // sets how far that style reaches.
    s.format(1, 1, 1, int(larguras.size()), cabecalho);
    for (int c = 0; c < larguras.size(); ++c)
        s.setColumnWidth(c + 1, larguras.at(c));
}

// A value as the spreadsheet's own kind of cell: a date as a date, a count or code as a whole
// number, an amount as a number with two places (the cents it stands for), text as text.
void celulaTipada(Spreadsheet &s, int linha, int coluna, const QVariant &v)
{
    // A null value leaves the cell empty, whatever its kind.
    if (v.isNull())
        return;
    Spreadsheet::Style formato;
    switch (v.typeId()) {
    case QMetaType::QDate:
        s.setDate(linha, coluna, v.toDate());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        s.setNumber(linha, coluna, Money::fromDouble(v.toDouble()).toDouble());
        formato.numberFormat = QStringLiteral("#,##0.00");
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        s.setNumber(linha, coluna, v.toDouble());
        formato.numberFormat = QStringLiteral("0");
        break;
    default:
        s.setText(linha, coluna, v.toString());
        return;
    }
    // Only the two numeric cases reach this call; a date or a text returns earlier and keeps the
    // spreadsheet's default style.
    s.format(linha, coluna, linha, coluna, formato);
}

} // namespace

Tabela ordensDeServico(Database &db, const QDate &de, const QDate &ate)
{
    // The IF picks the cnpj when it holds 18 characters and the cpf otherwise, so a shorter or
    // empty cnpj falls back to the cpf. LEFT JOIN keeps orders with no tender row, whose moeda is
    // then NULL. Only orders with tipoos 'S' are read, latest invoice first.
    return leTabela(
        db,
        QStringLiteral("SELECT cadcliente.email, cadcliente.tel1,"
                       " IF(LENGTH(cadcliente.cnpj) = 18, cadcliente.cnpj, cadcliente.cpf) AS cpfcnpj,"
                       " cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.dtpedido, pedido.funcfechaos,"
                       " pedido.dtfatura, pedido.funcreabreos, cadcliente.sexo, cadcliente.dtnascimento,"
                       " pedido.usuarioaguardaretirada, pedido.codusuarioaguadaretirarada, pedido.kilometragem,"
                       " pedido.status, pedido.dtprevisao, pedido.osgarantia, pedido.obsinterna, pedido.marca,"
                       " pedido.modelo, pedido.placa, cadmoeda.moeda"
                       " FROM cadcliente JOIN pedido ON cadcliente.codcli = pedido.codcli"
                       " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
                       " WHERE pedido.dtfatura BETWEEN ? AND ? AND pedido.tipoos = 'S'"
                       " ORDER BY pedido.dtfatura DESC"),
        {de, ate});
}

PageReport listagemOS(const Tabela &ordens, const QString &usuario, const QDateTime &impressoEm,
                      PageReport::Destination *destino)
{
    CabecalhoPagina cab =
        cabecalhoListagem(QStringLiteral("RELATÓRIO DE \"OS\""), QString(), 2, usuario, impressoEm).maiusculo();
    cab.linhaImpressoPor = 1;
    cab.linhaImpressoEm = 2;
    cab.linhaPagina = 3;
    Listagem l(
        QStringLiteral("Relatório de OS"),
        [cab](PageReport &r, int pagina) {
            imprimeCabecalhoPagina(r, pagina, cab);
            const ReportStyle t = letraListagem(17, true);
            const std::pair<int, const char *> titulos[] = {{1, "\"OS\""},     {7, "DATA"},      {15, "CPF/CNPJ"},
                                                            {29, "NOME"},      {51, "TELEFONE"}, {61, "M/F"},
                                                            {62, "  NASCIM."}, {70, "PLACA"}};
            for (const auto &[coluna, texto] : titulos)
                r.print(4, coluna, QString::fromUtf8(texto), t);
            r.printRight(4, 80, QStringLiteral("KM"), t);
            r.printRight(4, 96, QStringLiteral("MODELO"), t);
            r.print(5, 1, Cupom::LinhaTracejada());
        },
        88, destino);
    const ReportStyle corpo = letraListagem(17);
    for (int i = 0; i < ordens.tamanho(); ++i) {
        const auto v = [&ordens, i](const char *coluna) { return ordens.valor(i, QString::fromLatin1(coluna)); };
        // The line is read once, so every cell of the order lands on the same line before avanca
        // moves on.
        const int linha = l.LinhaRelatorio;
        l.r.print(linha, 1, v("numped").toString(), corpo);
        l.r.print(linha, 7, DataBr::format(v("dtfatura").toDate()), corpo);
        l.r.print(linha, 15, v("cpfcnpj").toString(), corpo);
        l.r.print(linha, 29, v("cliente").toString().left(30), corpo);
        // Ten columns lie between the phone and "M/F": a phone of 15 characters fits them at 20 cpi.
        l.r.print(linha, 51, v("tel1").toString(), letraListagem(20));
        l.r.print(linha, 61, v("sexo").toString(), corpo);
        l.r.print(linha, 62, DataBr::format(v("dtnascimento").toDate()), corpo);
        l.r.print(linha, 70, v("placa").toString(), corpo);
        l.r.printRight(linha, 80, v("kilometragem").toString().rightJustified(10), corpo);
        l.r.printRight(linha, 96, v("modelo").toString().left(20), corpo);
        l.avanca();
    }
    // A dashed rule closes the list on the line after the last order.
    l.r.print(l.LinhaRelatorio, 1, Cupom::LinhaTracejada());
    return l.fecha();
}

Spreadsheet planilhaOS(const Tabela &ordens, const std::function<void(int)> &progresso)
{
    Spreadsheet s;
    const QStringList titulos = {QStringLiteral("Nº O.S."),
                                 QStringLiteral("Data Fechamento da O.S."),
                                 QStringLiteral("CPF/CNPJ Cliente"),
                                 QStringLiteral("Nome Cliente"),
                                 QStringLiteral("WhatsApp Cliente"),
                                 QStringLiteral("E-mail Cliente"),
                                 QStringLiteral("Gênero Cliente"),
                                 QStringLiteral("Data de Nascimento"),
                                 QStringLiteral("Placa"),
                                 QStringLiteral("KM"),
                                 QStringLiteral("Modelo")};
    titulosDaPlanilha(s, titulos, QStringLiteral("Verdana"), false, QColor(255, 255, 0), QColor(0, 0, 0),
                      {12, 12, 20, 42, 20, 32, 20, 15, 10, 13, 20});
    Spreadsheet::Style direita;
    direita.align = Spreadsheet::Align::Right;
    // The field names follow the titles one to one, with tel1 under the WhatsApp title, and the
    // eleven widths match them too.
    const char *colunas[] = {"numped", "dtfatura",     "cpfcnpj", "cliente",      "tel1",  "email",
                             "sexo",   "dtnascimento", "placa",   "kilometragem", "modelo"};
    for (int i = 0; i < ordens.tamanho(); ++i) {
        // Row 1 holds the titles, so order i goes to row i + 2. The progress count r - 1 is the
        // number of orders written so far: 1 after the first.
        const int r = i + 2;
        for (int c = 0; c < int(std::size(colunas)); ++c)
            celulaTipada(s, r, c + 1, ordens.valor(i, QString::fromLatin1(colunas[c])));
        // Columns 2 and 8 hold the closing date and the birth date, and they are right-aligned
        // even when empty.
        s.format(r, 2, r, 2, direita);
        s.format(r, 8, r, 8, direita);
        avisaProgresso(progresso, r - 1);
    }
    return s;
}

Tabela vendedoresPlaca(Database &db)
{
    // The extra row with code 0 stands for all salespeople, and ordensPorClienteOuPlaca skips the
    // salesperson condition when codfunc is 0. UNION drops duplicate rows, and the ORDER BY sorts
    // the whole union by name.
    return leTabela(db, QStringLiteral("SELECT 0 AS codfunc, ' << TODOS >>' AS nome"
                                       " UNION SELECT codfunc, nome FROM cadfunc WHERE recebecomissao = 'S'"
                                       " ORDER BY nome"));
}

Tabela ordensPorClienteOuPlaca(Database &db, const ConsultaPlaca &c)
{
    QString sql = QStringLiteral(
        "SELECT cadcliente.codcli, cadcliente.cliente, cadcliente.cidade, cadcliente.uf, pedido.modelo, pedido.Marca,"
        " pedido.placa, pedido.ano, pedido.AnoFabticacao, pedido.vlprodutos, pedido.dtfatura, pedido.vlliquido,"
        " pedido.dtpedido, pedido.numped, cadfunc.nome, cadfunc.codfunc"
        " FROM cadcliente JOIN pedido ON cadcliente.codcli = pedido.codcli"
        " LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc"
        " WHERE pedido.dtpedido BETWEEN ? AND ? AND pedido.Estatistica = 'S'"
        " AND pedido.dtcancel IS NULL AND pedido.tipopedido NOT IN ('T', 'B', 'O', 'X')");
    // Values are appended in the same order as their ? marks: the two dates, then the search text,
    // then the salesperson.
    QVariantList valores{c.de, c.ate};
    // An empty text adds no condition, so every customer and plate passes. Otherwise likeContains
    // lets the text match anywhere in the plate or the name.
    if (!c.texto.isEmpty()) {
        sql +=
            c.porPlaca ? QStringLiteral(" AND pedido.placa LIKE ?") : QStringLiteral(" AND cadcliente.cliente LIKE ?");
        valores << Database::likeContains(c.texto);
    }
    // Code 0 from the salesperson list means no filter. The LEFT JOIN keeps orders whose
    // salesperson has no row, with nome then NULL.
    if (c.codfunc != 0) {
        sql += QStringLiteral(" AND pedido.codfunc = ?");
        valores << c.codfunc;
    }
    sql += QStringLiteral(" ORDER BY cadcliente.cliente, pedido.numped");
    return leTabela(db, sql, valores);
}

Tabela itensDaOrdem(Database &db, qint64 numped)
{
    // %1 names the item's salesperson column and %2 the revenda letter: resale items take codfunc
    // and the others take codfunc2. The order number is bound once for each half.
    const QString parte = QStringLiteral(
        "SELECT pedidoitens.coditem, cadprod.revenda, cadprod.codprod, cadprod.descricao, pedidoitens.qt, cadfunc.nome"
        " FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
        " LEFT JOIN cadfunc ON pedidoitens.%1 = cadfunc.codfunc"
        " WHERE pedidoitens.numped = ? AND cadprod.revenda = '%2'");
    // UNION drops repeated rows, but coditem keeps distinct items apart. No ORDER BY follows, so
    // the server decides the order. Items whose revenda is neither 'S' nor 'N' are not read.
    return leTabela(db,
                    parte.arg(QStringLiteral("codfunc"), QStringLiteral("S")) + QStringLiteral(" UNION ") +
                        parte.arg(QStringLiteral("codfunc2"), QStringLiteral("N")),
                    {numped, numped});
}

Spreadsheet planilhaClienteXPlaca(const QStringList &titulos, const QList<QVariantList> &linhas,
                                  const std::function<void(int)> &progresso)
{
    Spreadsheet s;
    // The caller supplies the titles and the row values, and the fourteen widths set how far the
    // row 1 style reaches.
    titulosDaPlanilha(s, titulos, QStringLiteral("Tahoma"), true, QColor(255, 255, 255), QColor(0, 0, 128),
                      {10, 10, 10, 42, 20, 5, 10, 15, 15, 8, 8, 10, 10, 45});
    Spreadsheet::Style direita;
    direita.align = Spreadsheet::Align::Right;
    for (int i = 0; i < linhas.size(); ++i) {
        const int r = i + 2;
        for (int c = 0; c < linhas.at(i).size(); ++c)
            celulaTipada(s, r, c + 1, linhas.at(i).at(c));
        // Column 12 of each row is right-aligned, whatever it holds.
        s.format(r, 12, r, 12, direita);
        avisaProgresso(progresso, r - 1);
    }
    return s;
}
