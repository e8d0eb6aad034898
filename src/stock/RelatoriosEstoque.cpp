/*
 * Lays out the stock list as a workbook and as a page report, and prints the extract of a
 * product's finished transfers. Both stock outputs read only the entries of lista.linhas whose
 * indexes are in `linhas`, in that order, and show branch k's column only when filialVisivel[k -
 * 1] is set. The small helpers give the branch titles, the last used column, left padding and the
 * shared right-hand page header; novoRelatorio gives every page report here the same dense setup
 * with plain letters.
 */
#include "RelatoriosEstoque.h"

#include "Cupom.h"
#include "Database.h"

namespace {

// The branch number goes zero-padded to two digits: 3 gives "FILIAL 03", 12 gives "FILIAL 12".
QString titulo(int filial)
{
    return QStringLiteral("FILIAL %1").arg(filial, 2, 10, QLatin1Char('0'));
}

// Column 5 holds the total and branch k sits at 5 + k, so the last column is that of the highest
// shown branch: branches 2 and 7 shown give 12; none shown gives 5.
int ultimaColuna(const ListaEstoque &lista)
{
    int ultima = 5;
    for (int k = 1; k <= 10; ++k)
        if (lista.filialVisivel[k - 1])
            ultima = 5 + k;
    return ultima;
}

// Pads on the left to `largura` so the text ends at the right edge: "2,5" at width 10 gets seven
// spaces. Longer text is kept whole.
QString esquerda(const QString &texto, int largura)
{
    return texto.rightJustified(largura, QLatin1Char(' '));
}


// Page number and total, printing date and user, right-aligned at column 96 on lines 1 to 3.
void cabecalhoComum(PageReport &r, int pagina, const Impressao &impressao)
{
    // The token &page& goes into the text as it is, next to the current page number.
    r.printRight(1, 96, QStringLiteral("PÁGINA: %1 DE &page&").arg(pagina), estilo(20));
    r.printRight(2, 96, QStringLiteral("IMPRESSO EM: ") + impressao.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 estilo(20));
    r.printRight(3, 96, QStringLiteral("IMPRESSO POR: ") + impressao.usuario, estilo(20));
}

// Starts from the dense setup for the title; only the column count is changed.
PageReport novoRelatorio(const Impressao &impressao, int colunas, PageReport::Destination *destino = nullptr)
{
    PageReport::Setup s = PageReport::dense(impressao.titulo);
    s.columns = colunas;
    PageReport r(s, destino);
    r.setPlainLetters(true);
    return r;
}

} // namespace

// Fields other than pitch and bold keep the defaults of PageReport::Style.
PageReport::Style estilo(int pitch, bool negrito)
{
    PageReport::Style s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

// Rounds to four decimals, then drops trailing zeros and a bare point: 2.5 gives "2.5000", then
// "2.5", then "2,5"; 12 gives "12.0000", then "12.", then "12".
QString textoQtde(double qt)
{
    QString t = QString::number(qt, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative rounds to "-0.0000" and is left as "-0" by the trimming, so it prints as
    // "0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

Spreadsheet planilhaEstoque(const ListaEstoque &lista, const QList<int> &linhas, const Progresso &progresso)
{
    Spreadsheet p;
    const int ultima = ultimaColuna(lista);
    const QStringList cabecalho = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("UND"),
                                   QStringLiteral("PREÇO"), QStringLiteral("ESTOQUE")};
    for (int c = 0; c < cabecalho.size(); ++c)
        p.setText(1, c + 1, cabecalho.at(c));
    // Branch columns keep fixed places even when earlier branches are hidden: with only branch 3
    // shown, row 1 has titles in columns 1 to 5 and 8.
    for (int k = 1; k <= 10; ++k)
        if (lista.filialVisivel[k - 1])
            p.setText(1, 5 + k, titulo(k));
    Spreadsheet::Style topo;
    topo.fontName = QStringLiteral("Verdana");
    topo.fontSize = 10;
    topo.bold = true;
    topo.italic = true;
    topo.fontColour = QColor(255, 255, 0);
    topo.fill = QColor(0, 0, 0);
    // The header style spans from column 1 to the last shown branch column.
    p.format(1, 1, 1, ultima, topo);
    Spreadsheet::Style direita;
    direita.align = Spreadsheet::Align::Right;
    // Row 1 is the header, so each product is written one row below the last.
    int linha = 1;
    for (int i : linhas) {
        const LinhaEstoque &l = lista.linhas.at(i);
        ++linha;
        p.setText(linha, 1, QString::number(l.codprod));
        p.setText(linha, 2, l.descricao);
        p.setText(linha, 3, l.und);
        p.setText(linha, 4, textoQtde(l.preco));
        p.setText(linha, 5, textoQtde(l.qtestoque));
        // A branch without a row for the product stays blank.
        for (int k = 1; k <= 10; ++k)
            if (lista.filialVisivel[k - 1] && l.filiais[k - 1])
                p.setNumber(linha, 5 + k, *l.filiais[k - 1]);
        // The last cell of the row above turns right-aligned as each row is written.
        p.format(linha - 1, ultima, linha - 1, ultima, direita);
        // Reports rows done against rows asked: after the first product, 1 of the size of
        // `linhas`.
        if (progresso)
            progresso(linha - 1, int(linhas.size()));
    }
    Spreadsheet::Style bordas;
    bordas.border = QColor(Qt::black);
    // Borders cover the header through the last written row; with no products only row 1 gets
    // them.
    p.format(1, 1, linha, ultima, bordas);
    // Only the first four widths are set; the branch and total columns keep the workbook's width.
    p.setColumnWidth(1, 12);
    p.setColumnWidth(2, 60);
    p.setColumnWidth(3, 10);
    p.setColumnWidth(4, 10);
    return p;
}

// The page header reads `lista` by reference, so `lista` must stay alive for as long as the report
// may start a page.
PageReport relatorioEstoque(const ListaEstoque &lista, const QList<int> &linhas, const Impressao &impressao,
                            PageReport::Destination *destino)
{
    PageReport r = novoRelatorio(impressao, 98, destino);
    r.onPageStart = [&lista, impressao](PageReport &rel, int pagina) {
        rel.printCenter(1, 48, impressao.titulo, estilo(12, true));
        cabecalhoComum(rel, pagina, impressao);
        const PageReport::Style titulos = estilo(17, true);
        rel.print(4, 1, QStringLiteral("CÓDIGO"), titulos);
        rel.print(4, 10, QStringLiteral("DESCRIÇÃO"), titulos);
        rel.print(4, 50, QStringLiteral("UND"), titulos);
        rel.print(4, 55, QStringLiteral("   ESTOQUE"), titulos);
        // Each shown branch title sits at 65 + 8 * (k - 1), padded to 10: branch 3 at column 81.
        for (int k = 1; k <= 10; ++k)
            if (lista.filialVisivel[k - 1])
                rel.print(4, 65 + 8 * (k - 1), esquerda(titulo(k), 10), titulos);
        rel.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 6;
    const PageReport::Style corpo = estilo(17);
    for (int i : linhas) {
        const LinhaEstoque &l = lista.linhas.at(i);
        if (linha > 88) {
            r.newPage();
            linha = 6;
        }
        r.print(linha, 1, QString::number(l.codprod), corpo);
        // The description is cut to 45 characters.
        r.print(linha, 10, l.descricao.left(45), corpo);
        r.print(linha, 50, l.und, corpo);
        r.print(linha, 55, esquerda(textoQtde(l.qtestoque), 10), corpo);
        for (int k = 1; k <= 10; ++k)
            if (lista.filialVisivel[k - 1])
                r.print(linha, 65 + 8 * (k - 1),
                        esquerda(l.filiais[k - 1] ? textoQtde(*l.filiais[k - 1]) : QString(), 10), corpo);
        ++linha;
    }
    r.close();
    return r;
}

// Only items with dtbaixa set, that is finished ones, and only of a product still in cadprod,
// oldest first.
QList<Row> leExtratoTransferencias(Database &db, qint64 codprod)
{
    return db.rows(
        QStringLiteral("SELECT transfitens.dttransferencia, transfitens.hrtransferencia, transfitens.qt, "
                       "transfitens.codfilialorigem, transfitens.codfilialdestino, transfitens.codusur, "
                       "transfitens.usuario FROM transfitens JOIN cadprod ON transfitens.codprod = cadprod.codprod "
                       "WHERE transfitens.dtbaixa IS NOT NULL AND cadprod.codprod = ? "
                       "ORDER BY transfitens.dttransferencia, transfitens.hrtransferencia"),
        {codprod});
}

// Nothing is laid out when the product has no finished transfer.
std::optional<PageReport> extratoTransferencias(Database &db, qint64 codprod, const QString &descricao,
                                                const Impressao &impressao)
{
    const QList<Row> transferencias = leExtratoTransferencias(db, codprod);
    if (transferencias.isEmpty())
        return std::nullopt;
    return extratoTransferencias(transferencias, codprod, descricao, impressao);
}

// The caller's title is replaced with the extract's own; the header captures its copies by value,
// so the report does not depend on the arguments.
PageReport extratoTransferencias(const QList<Row> &itens, qint64 codprod, const QString &descricao,
                                 const Impressao &impressao, PageReport::Destination *destino)
{
    Impressao extrato = impressao;
    extrato.titulo = QStringLiteral("EXTRATO DE MOVIMENTAÇÃO");
    PageReport r = novoRelatorio(extrato, 96, destino);
    const QString produto = QStringLiteral("PRODUTO: %1 - %2").arg(codprod).arg(descricao);
    r.onPageStart = [extrato, produto](PageReport &rel, int pagina) {
        rel.printCenter(1, 48, extrato.titulo, estilo(12, true));
        cabecalhoComum(rel, pagina, extrato);
        rel.print(2, 1, produto, estilo(15, true));
        const PageReport::Style titulos = estilo(17);
        rel.print(4, 1, QStringLiteral("DATA"), titulos);
        rel.print(4, 10, QStringLiteral("HORA"), titulos);
        rel.printRight(4, 30, QStringLiteral("QTDE."), titulos);
        rel.printRight(4, 40, QStringLiteral("ORIGEM"), titulos);
        rel.printRight(4, 50, QStringLiteral("DESTINO"), titulos);
        rel.printRight(4, 96, QStringLiteral("USUÁRIO"), titulos);
        rel.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 6;
    const PageReport::Style corpo = estilo(17);
    for (const Row &i : itens) {
        if (linha > 88) {
            r.newPage();
            linha = 6;
        }
        // A "dd/MM/yyyy" date is already 10 characters, so it gets no padding; an "hh:mm:ss" time
        // gets two spaces.
        r.print(linha, 1, esquerda(i.value(QStringLiteral("dttransferencia")).toDate().toString(QStringLiteral("dd/MM/yyyy")), 10),
                corpo);
        r.print(linha, 10, esquerda(i.value(QStringLiteral("hrtransferencia")).toTime().toString(QStringLiteral("hh:mm:ss")), 10),
                corpo);
        r.printRight(linha, 30, esquerda(textoQtde(i.number(QStringLiteral("qt"))), 10), corpo);
        r.printRight(linha, 40, esquerda(i.text(QStringLiteral("codfilialorigem")), 10), corpo);
        r.printRight(linha, 50, esquerda(i.text(QStringLiteral("codfilialdestino")), 10), corpo);
        // User code and name, padded to 40, end at the right edge of the 96 columns.
        r.printRight(linha, 96,
                     esquerda(i.text(QStringLiteral("codusur")) + QStringLiteral(" - ") + i.text(QStringLiteral("usuario")), 40),
                     corpo);
        ++linha;
    }
    r.close();
    return r;
}
