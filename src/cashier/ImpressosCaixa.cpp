#include "ImpressosCaixa.h"

#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "Recusa.h"
#include "RelatoriosEstoque.h"
#include "TextHelpers.h"

namespace {

// Used only for the amount written in words on the note.
PageReport::Style italico12()
{
    PageReport::Style s = PageReport::Style::at(12);
    s.italic = true;
    return s;
}

// The items printout's running line: past line 88 a new page, the rows going on at line 6.
void avancaItensCaixa(PageReport &r, int &linha)
{
    if (++linha > 88) {
        r.newPage();
        linha = 6;
    }
}

} // namespace

PageReport relatorioPromissoria(Database &db, qint64 codrec)
{
    // A receivable that is missing, or whose tender is not of type 'PR', matches no row. The check
    // relies on that empty result being invalid.
    const QVariant nota = db.scalar(QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE codmoeda IN"
                                                   " (SELECT moeda FROM contasreceber WHERE codrec = ?) AND tipo = 'PR'"),
                                    {codrec});
    if (!nota.isValid())
        throw Recusa(QStringLiteral("Este pedido não é promissória"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    // The LEFT JOIN keeps the note printable for a receivable whose customer row is missing. The
    // customer fields then come back as whatever `text` gives for NULL.
    const std::optional<Row> t = db.row(
        QStringLiteral("SELECT contasreceber.numped, contasreceber.parcela, contasreceber.vlliq,"
                       " contasreceber.dtvencimento, cadcliente.cliente, cadcliente.endereco, cadcliente.numero,"
                       " cadcliente.cidade, cadcliente.uf, cadcliente.complemento, cadcliente.tel1, cadcliente.tel2,"
                       " cadcliente.cpf, cadcliente.cnpj FROM contasreceber"
                       " LEFT JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli WHERE contasreceber.codrec = ?"),
        {codrec});
    // A receivable that is not found gets the same refusal as one that is not a promissory note.
    if (!t)
        throw Recusa(QStringLiteral("Este pedido não é promissória"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    // One Money value feeds both the figure and the words, so the two always agree.
    const Money valor = Money::fromDouble(t->number(QStringLiteral("vlliq")));

    PageReport::Setup s;
    s.title = QStringLiteral("Promissória");
    s.rows = 33;
    s.linesPerInch = 6;
    PageReport r(s);
    r.setPlainLetters(true);
    r.open();
    const PageReport::Style negrito = PageReport::Style::at(12, true);
    const PageReport::Style normal = PageReport::Style::at(12);
    r.print(2, 1, QStringLiteral("PROMISSÓRIA"), negrito);
    // The order number is padded to at least five digits (42 prints "00042"). Longer numbers print
    // whole.
    r.print(2, 70, QStringLiteral("Nº PEDIDO..: ") + QStringLiteral("%1").arg(t->integer(QStringLiteral("numped")), 5, 10, QLatin1Char('0')), negrito);
    r.print(4, 1, QStringLiteral("VALOR..: ") + FormataMascara(valor, QStringLiteral("##,##0.00")), negrito);
    r.print(4, 70, QStringLiteral("VENCIMENTO.:") + t->value(QStringLiteral("dtvencimento")).toDate().toString(QStringLiteral("dd/MM/yyyy")), negrito);
    // The words are stripped of accents and uppercased, in keeping with the report's plain-letters
    // mode.
    r.print(5, 1, QStringLiteral("EXTENSO: ") + RemoveAcentos(ValorPorExtenso(valor)).toUpper(), italico12());
    r.print(6, 1, QStringLiteral("PARCELA: ") + t->text(QStringLiteral("parcela")), negrito);
    const QString cliente = t->text(QStringLiteral("cliente"));
    const std::pair<const char *, QString> dados[] = {
        {"CLIENTE....:", cliente},
        {"ENDEREÇO...:", t->text(QStringLiteral("endereco")) + QStringLiteral(", ") + t->text(QStringLiteral("numero")) +
                             QStringLiteral(" - ") + t->text(QStringLiteral("cidade")) + QStringLiteral(" - ") +
                             t->text(QStringLiteral("uf"))},
        {"COMPLEMENTO:", t->text(QStringLiteral("complemento"))},
        {"TELEFONE(S):", t->text(QStringLiteral("tel1")) + QStringLiteral(" / ") + t->text(QStringLiteral("tel2"))}};
    int linha = 8;
    for (const auto &[rotulo, texto] : dados) {
        r.print(linha, 1, QString::fromUtf8(rotulo), negrito);
        r.print(linha++, 13, texto, normal);
    }
    r.print(15, 1, QStringLiteral("ASSINATURA.:__________________________________________________"), negrito);
    r.print(16, 13, cliente, normal);
    const QString cpf = t->text(QStringLiteral("cpf"));
    // The CPF prints only when its trimmed length is at least 5. A blank or short CPF, such as "
    // ", falls back to the CNPJ.
    r.print(17, 13,
            cpf.trimmed().size() >= 5 ? QStringLiteral("CPF: ") + cpf : QStringLiteral("CNPJ: ") + t->text(QStringLiteral("cnpj")),
            normal);
    r.close();
    return r;
}

Tabela listaItensPedidosCaixa(Database &db, const FiltroPedidoItens &filtro)
{
    // The quantities are summed per product from the open orders' index (one order: its key) and
    // their items' index first, neither fetching a row, and each product is then read once rather
    // than once per item.
    QString sql = QStringLiteral(
        "SELECT cadprod.codprod, cadprod.Referencia, CONCAT(cadprod.descricao, ' ', IFNULL(cadprod.QZchassi, ' ')) descricao,"
        " itens.qtde, cadprod.qtestoque FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) qtde FROM pedido%1"
        " STRAIGHT_JOIN pedidoitens FORCE INDEX (ix_numped_codprod_qt_vlliq) ON pedido.numped = pedidoitens.numped"
        " WHERE pedido.Estatistica = 'S' AND pedido.dtfatura IS NULL")
                      .arg(filtro.numped ? QString() : QStringLiteral(" FORCE INDEX (ix_dtfatura_estatistica)"));
    QVariantList v;
    // With an order number, the index hint on `dtfatura` is left out of the SQL above, and the
    // lookup goes by the order's key instead.
    if (filtro.numped) {
        sql += QStringLiteral(" AND pedido.numped = ?");
        v << *filtro.numped;
    }
    // CONCAT gives NULL if any argument is NULL. The IFNULL on the chassis therefore keeps a
    // product without one listed under its description. Sorting by code after description orders
    // products that share a description.
    return leTabela(db,
                    sql + QStringLiteral(" GROUP BY pedidoitens.codprod) itens"
                                         " STRAIGHT_JOIN cadprod ON cadprod.codprod = itens.codprod"
                                         " ORDER BY cadprod.descricao, cadprod.codprod"),
                    v);
}

PageReport relatorioItensPedidosCaixa(const Tabela &itens, const FiltroPedidoItens &filtro,
                                      const CabecalhoItensCaixa &c, PageReport::Destination *destino)
{
    PageReport r(PageReport::dense(QStringLiteral("Impressão de Itens")), destino);
    r.setPlainLetters(true);
    // The header captures `c` and `filtro` by value, so it can still draw them on pages started
    // after this function returns.
    r.onPageStart = [c, filtro](PageReport &p, int pagina) {
        const PageReport::Style negrito = PageReport::Style::at(12, true);
        const PageReport::Style miudo = PageReport::Style::at(20);
        p.printCenter(1, 48, QStringLiteral("Relação de Produtos do Caixa"), negrito);
        p.printRight(1, 96, QStringLiteral("Página %1 de &page&").arg(pagina), miudo);
        p.print(2, 1, QStringLiteral("FILIAL: ") + c.filial.left(15), negrito);
        p.printCenter(2, 48,
                      filtro.numped ? QStringLiteral("Pedido: %1").arg(*filtro.numped) : QStringLiteral("Pedido: TODOS"),
                      negrito);
        p.printRight(2, 96, QStringLiteral("Impresso em: ") + c.impressoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), miudo);
        p.printRight(3, 96, QStringLiteral("Impresso por: ") + c.usuario, miudo);
        const PageReport::Style doze = PageReport::Style::at(12);
        p.print(4, 1, QStringLiteral("Cod.Prod."), doze);
        p.print(4, 15, QStringLiteral("Referência"), doze);
        p.print(4, 30, QStringLiteral("Descrição"), doze);
        p.print(4, 75, QStringLiteral("Qt.Pedido"), doze);
        p.print(4, 85, QStringLiteral("Qt.Estoque"), doze);
        p.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    const PageReport::Style corpo = PageReport::Style::at(17);
    int linha = 6;
    for (int i = 0; i < itens.tamanho(); ++i) {
        // Product codes are zero-padded to at least five digits.
        r.print(linha, 1, QStringLiteral("%1").arg(itens.valor(i, QStringLiteral("codprod")).toLongLong(), 5, 10, QLatin1Char('0')), corpo);
        r.print(linha, 15, itens.valor(i, QStringLiteral("Referencia")).toString(), corpo);
        r.print(linha, 30, itens.valor(i, QStringLiteral("descricao")).toString(), corpo);
        // Both quantities are right-aligned, ending at columns 80 and 90, under their header
        // labels.
        r.printRight(linha, 80, textoQtde(itens.valor(i, QStringLiteral("qtde")).toDouble()), corpo);
        r.printRight(linha, 90, textoQtde(itens.valor(i, QStringLiteral("qtestoque")).toDouble()), corpo);
        avancaItensCaixa(r, linha);
    }
    r.print(linha, 1, Cupom::LinhaTracejada());
    // The advance between the closing dashes and the count can move the count onto a new page.
    avancaItensCaixa(r, linha);
    // The count is the number of distinct products listed, not the sum of quantities. It is padded
    // to five digits, so 7 prints "00007".
    r.print(linha, 1, QStringLiteral("Quantidade de Itens: %1").arg(itens.tamanho(), 5, 10, QLatin1Char('0')),
            PageReport::Style::at(12, true));
    r.close();
    return r;
}
