/*
 * Queries orders for a period, builds one order's receipt lines, and lays out a paged sales report
 * with each order's items. consultaPedidos returns a Tabela that relatorioConsultaPedidos walks
 * row by row, reading each order's items through itensOS and printing them under the order's
 * header line. The report shares a running row counter with a small advance helper that starts a
 * new page past row 88. The page-start callback reprints the title, filters and column headings on
 * each new page. comandaPedido reads the receipt data and replaces its layout with the fixed one
 * from estiloConsultaPedidos before building the lines.
 */
#include "ConsultaPedidos.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "Money.h"
#include "DadosComandaOS.h"
#include "OrdemServico.h"

namespace {

// Only pitch and bold are set; every other field keeps the default of a default-constructed
// ReportStyle.
ReportStyle letraConsulta(int pitch, bool negrito = false)
{
    ReportStyle s;
    s.pitch = pitch;
    s.bold = negrito;
    return s;
}

// The 'g' format with 15 significant digits drops trailing zeros, so 3.0 prints "3" and 2.5 prints
// "2,5" once the point becomes a comma.
QString quantidadeConsulta(double q)
{
    return QString::number(q, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

const QList<QPair<QString, QString>> &tiposVendaConsulta()
{
    // The first entry's empty code is what consultaPedidos reads as "no sale-type filter". The
    // list is a function-local static, so it is built once and shared by every caller.
    static const QList<QPair<QString, QString>> t = {{QStringLiteral("<< TODOS >>"), QString()},
                                                     {QStringLiteral("VAREJO"), QStringLiteral("V")},
                                                     {QStringLiteral("ATACADO"), QStringLiteral("A")},
                                                     {QStringLiteral("TAXISTA"), QStringLiteral("T")},
                                                     {QStringLiteral("REVENDA DE VEÍCULOS"), QStringLiteral("R")},
                                                     {QStringLiteral("CAMINHONEIRO"), QStringLiteral("C")},
                                                     {QStringLiteral("MOTO TAXI"), QStringLiteral("M")}};
    return t;
}

Tabela consultaPedidos(Database &db, const QDate &de, const QDate &ate, const QString &tipoVenda, const QString &nome)
{
    QString sql = QStringLiteral(
        "SELECT pedido.numped, pedido.dtpedido, cadcliente.codcli, cadcliente.cliente, pedido.vlliquido, pedido.obs1,"
        " pedido.placa, pedido.modelo, pedido.marca, pedido.ano, pedido.cor, pedido.kilometragem"
        " FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli WHERE pedido.dtpedido BETWEEN ? AND ?");
    // Each value is appended together with its placeholder, so the list stays in placeholder order
    // whichever optional filters apply.
    QVariantList v{de, ate};
    if (!tipoVenda.isEmpty()) {
        sql += QStringLiteral(" AND cadcliente.tipovenda = ?");
        v << tipoVenda;
    }
    // A name of blanks only adds no clause. A non-blank name is passed to likeContains as given,
    // without trimming.
    if (!nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND cadcliente.cliente LIKE ?");
        v << Database::likeContains(nome);
    }
    // The fixed conditions and the ordering go last, after whichever optional clauses were added.
    sql += QStringLiteral(" AND pedido.vlliquido > 0 AND pedido.Estatistica = 'S' ORDER BY pedido.numped");
    return leTabela(db, sql, v);
}

const EstiloComanda &estiloConsultaPedidos()
{
    // The lambda is invoked immediately, so the static style is built once, on the first call.
    static const EstiloComanda e = [] {
        EstiloComanda s;
        s.pedidoSempreLongo = true;
        s.comDataPedido = false;
        s.segurancaPublica = false;
        s.documentoCurto = true;
        s.larguraPreco = 12;
        return s;
    }();
    return e;
}

QStringList comandaPedido(Database &db, qint64 numped, const Row &empresa, const QString &usuario,
                          const QDateTime &agora)
{
    DadosComanda d = leDadosComanda(db, numped, QDate(), empresa, usuario, agora);
    // The style read with the receipt data is overwritten, so every receipt printed from this
    // query uses the consultation layout.
    d.estilo = estiloConsultaPedidos();
    return MontaComandaValores(d);
}

PageReport relatorioConsultaPedidos(Database &db, const Tabela &pedidos, const CabecalhoConsultaPedidos &c,
                                    PageReport::Destination *destino)
{
    PageReport::Setup s = PageReport::dense(QStringLiteral("Relatório de Vendas"));
    s.marginsMm = QMarginsF(5, 5, 5, 5);
    PageReport r(s, destino);
    r.setPlainLetters(true);
    const ReportStyle pequena = letraConsulta(17);
    const ReportStyle pequenaNegrito = letraConsulta(17, true);
    // The header is captured by value, so it is still available for pages started later by
    // newPage. Rows 1 to 5 hold the title, filters, headings and a dashed rule, which is why the
    // body starts at row 6.
    r.onPageStart = [c, pequena, pequenaNegrito](PageReport &rel, int) {
        rel.printCenter(1, 48, QStringLiteral("RELAÇAO DE PEDIDO POR TIPO DE CLIENTE"), letraConsulta(12, true));
        rel.printCenter(2, 48, QStringLiteral("TIPO DE CLIENTE ") + c.tipo, pequena);
        rel.printCenter(3, 48, QStringLiteral("PERÍODO ") + c.de + QStringLiteral(" A ") + c.ate, pequena);
        rel.print(4, 1, QStringLiteral("DATA"), pequenaNegrito);
        rel.print(4, 10, QStringLiteral("PEDIDO"), pequenaNegrito);
        rel.print(4, 20, QStringLiteral("CÓDIGO"), pequenaNegrito);
        rel.print(4, 30, QStringLiteral("CLIENTE"), pequenaNegrito);
        rel.printRight(4, 96, QStringLiteral("     VALOR"), pequenaNegrito);
        rel.print(5, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 6;
    // Moves down n rows and, once past row 88, opens a new page and restarts at row 6. For
    // example, an advance of 2 from row 88 gives 90, so the page breaks and the next print lands
    // on row 6.
    const auto avanca = [&r, &linha](int n) {
        linha += n;
        if (linha > 88) {
            linha = 6;
            r.newPage();
        }
    };
    // Pads the formatted value on the left with dots to 16 characters; a 9-character text gets 7
    // dots in front.
    const auto pontilhado = [](Money valor) {
        return FormataMascara(valor, QStringLiteral("##,##0.00")).rightJustified(16, QLatin1Char('.'));
    };
    Money total;
    for (int i = 0; i < pedidos.tamanho(); ++i) {
        const auto v = [&pedidos, i](const char *coluna) { return pedidos.valor(i, QString::fromLatin1(coluna)); };
        const qint64 numped = v("numped").toLongLong();
        r.print(linha, 1, DataBr::format(v("dtpedido").toDate()), pequena);
        r.print(linha, 10, QString::number(numped), pequena);
        r.print(linha, 20, v("codcli").toString(), pequena);
        r.print(linha, 30, v("cliente").toString(), pequena);
        // Items are read once per order, in the same loop that prints the order.
        const Tabela itens = itensOS(db, numped);
        // Leaves one blank row between the order's header line and its item headings.
        avanca(2);
        r.print(linha, 1, QStringLiteral("CÓDIGO"), pequenaNegrito);
        r.print(linha, 10, QStringLiteral("REFERENCIA"), pequenaNegrito);
        r.print(linha, 20, QStringLiteral("DESCRIÇÃO"), pequenaNegrito);
        r.printRight(linha, 76, QStringLiteral("      QTDE"), pequenaNegrito);
        r.printRight(linha, 86, QStringLiteral("   P.UNIT."), pequenaNegrito);
        r.printRight(linha, 96, QStringLiteral(" SUB-TOTAL"), pequenaNegrito);
        avanca(1);
        // bruto is the sum of the items' net values. DESC. is that sum minus the order's own net
        // value. For items of 100 and 50 and an order net of 140, the row shows 150, 10 and 140.
        Money bruto;
        for (int k = 0; k < itens.tamanho(); ++k) {
            const auto item = [&itens, k](const char *coluna) { return itens.valor(k, QString::fromLatin1(coluna)); };
            const Money liquido = Money::fromDouble(item("vlliq").toDouble());
            r.print(linha, 1, item("codprod").toString(), pequena);
            r.print(linha, 10, item("referencia").toString(), pequena);
            r.print(linha, 20, item("descricao").toString(), pequena);
            r.printRight(linha, 76, quantidadeConsulta(item("qt").toDouble()).rightJustified(10), pequena);
            r.printRight(linha, 86,
                         FormataMascara(Money::fromDouble(item("punit").toDouble()), QStringLiteral("##,##0.00"))
                             .rightJustified(10),
                         pequena);
            r.printRight(linha, 96, FormataMascara(liquido, QStringLiteral("##,##0.00")).rightJustified(10), pequena);
            bruto += liquido;
            avanca(1);
        }
        const Money liquido = Money::fromDouble(v("vlliquido").toDouble());
        r.print(linha, 49, QStringLiteral("BRUTO"), pequena);
        r.printRight(linha, 64, pontilhado(bruto), pequenaNegrito);
        r.print(linha, 65, QStringLiteral("DESC."), pequena);
        r.printRight(linha, 80, pontilhado(bruto - liquido), pequenaNegrito);
        r.print(linha, 81, QStringLiteral("TOTAL"), pequena);
        r.printRight(linha, 96, pontilhado(liquido), pequenaNegrito);
        avanca(2);
        // The rule goes one row above the next free row. When this advance breaks the page, that
        // is row 5 of the new page.
        r.line(linha - 1, 1, 96);
        // The grand total adds the orders' net values, not the item sums.
        total += liquido;
    }
    r.print(linha, 1, Cupom::LinhaTracejada());
    avanca(1);
    r.print(linha, 1, QStringLiteral("TOTAL:"), letraConsulta(15, true));
    r.print(linha, 10, FormataMascara(total, QStringLiteral("##,##0.00")), letraConsulta(15, true));
    // The report is closed before it is returned.
    r.close();
    return r;
}
