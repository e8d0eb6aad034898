/*
 * Prices a quick quote and lays it out in three forms. totaisOrcamento splits the item amounts
 * into goods and services, pagamentosOrcamento derives the cash, debit and on-account amounts from
 * those two sums, and linhasPagamento turns them into the dotted lines that end each layout.
 * orcamentoTexto builds the 41-column receipt as plain lines. orcamentoPagina and orcamentoA4 fill
 * paged reports, and each redraws its header through an onPageStart callback every time a new page
 * begins.
 */
#include "OrcamentoRapido.h"

#include "Cupom.h"
#include "Database.h"
#include "TextHelpers.h"

#include <QFileInfo>

namespace {

constexpr int L = 41; // the quote's receipt width

// Pads on the left so the text ends at column largura: direita("5", 3) gives "  5". Text as wide
// or wider is returned whole, not cut, so a long value pushes the rest of the line to the right.
QString direita(const QString &texto, int largura)
{
    return texto.size() >= largura ? texto : QString(largura - texto.size(), QLatin1Char(' ')) + texto;
}

QString qtde(double q)
{
    return QString::number(q, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Keeps centesimos hundredths of valor, rounding half to even: fator(100.00, 93) is 93.00, which
// is how a 7 % discount is taken.
Money fator(Money valor, int centesimos)
{
    return valor.mulDiv(centesimos, 100, Money::Rounding::HalfEven);
}

PageReport::Style negrito()
{
    PageReport::Style s;
    s.bold = true;
    return s;
}

} // namespace

// The amount is punit times qt, not the item's vlliquido. Example: 2 × 15.00 adds 30.00 to goods
// or to services.
TotaisOrcamento totaisOrcamento(Database &db, const QList<ItemOrcamento> &itens)
{
    TotaisOrcamento t;
    for (const ItemOrcamento &i : itens) {
        const QString digitos = SoNumeros(i.codprod);
        // Each item costs one query on its code reduced to digits. Only the answer "S" makes it
        // goods, so any other answer, or no product found, counts it as a service.
        const bool produto =
            db.scalar(QStringLiteral("SELECT revenda FROM cadprod WHERE codprod = ?"), {digitos.toLongLong()}).toString() ==
            QLatin1String("S");
        (produto ? t.produtos : t.servicos) += i.punit.times(i.qt);
    }
    return t;
}

// Only the goods are discounted. Services 50.00 and goods 100.00 give cash 50.00 + 93.00 = 143.00,
// debit 145.00 and on account 150.00, in the struct's field order.
PagamentosOrcamento pagamentosOrcamento(const TotaisOrcamento &t)
{
    return {t.servicos + fator(t.produtos, 93), t.servicos + fator(t.produtos, 95), t.servicos + t.produtos};
}

QStringList linhasPagamento(const PagamentosOrcamento &p)
{
    // Dots fill the gap so that dots and amount take 30 characters; with an 11-character label the
    // line is 41 wide, the receipt width. An amount of 30 characters or more gets no dots.
    const auto linha = [](const QString &rotulo, Money valor) {
        const QString v = valor.toString();
        return rotulo + QString(qMax(0, 30 - static_cast<int>(v.size())), QLatin1Char('.')) + v;
    };
    return {linha(QStringLiteral("DINHEIRO 7%"), p.dinheiro), linha(QStringLiteral("DÉBITO   5%"), p.debito),
            linha(QStringLiteral("APRAZO....."), p.aPrazo)};
}

// Company header, title, validity and column heads come first. Then come three lines per item
// (code and description, the figures, and a single space), and finally the payment lines.
QStringList orcamentoTexto(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const PagamentosOrcamento &p)
{
    const Row &e = c.empresa;
    const QString tracos(L, QLatin1Char('-'));
    const QString brancos(L, QLatin1Char(' '));
    QStringList l;
    l << tracos << Cupom::Centralizado(e.text(QStringLiteral("FANTASIA")), L)
      << Cupom::Centralizado(e.text(QStringLiteral("ENDERECO")).trimmed() + QStringLiteral(", ") + e.text(QStringLiteral("numero")).trimmed(), L)
      << Cupom::Centralizado(e.text(QStringLiteral("CIDADE")) + QStringLiteral(", ") + e.text(QStringLiteral("UF")), L)
      << Cupom::Centralizado(e.text(QStringLiteral("telefone")), L) << tracos
      << QString(10, QLatin1Char(' ')) + QStringLiteral("* * * ORCAMENTO * * *") << tracos
      << QStringLiteral("IMPRESSO POR: ") + c.usuario
      << QStringLiteral("IMPRESSO EM.: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << tracos
      << Cupom::Centralizado(QStringLiteral("ORCAMENTO VALIDO ATE: ") + c.validade.toString(QStringLiteral("dd/MM/yyyy")), L)
      << tracos << brancos << QString(7, QLatin1Char(' ')) + QStringLiteral("DOCUMENTO AUXILIAR DE VENDA")
      << QString(10, QLatin1Char(' ')) + QStringLiteral("NAO TEM VALOR FISCAL") << brancos << tracos
      << QStringLiteral("CÓDIGO UND DESCRIÇÃO") << QStringLiteral(" QTDE   PRECO    %DESC.  P.UINT. SUBTOTAL") << tracos;
    for (const ItemOrcamento &i : itens) {
        // The code is reduced to digits and zero-padded to six ("12-A" becomes "000012"). The
        // whole line is then cut to 41 columns.
        l << (QStringLiteral("%1").arg(SoNumeros(i.codprod).toLongLong(), 6, 10, QLatin1Char('0')) + QLatin1Char(' ') + i.und +
              QStringLiteral("  ") + i.descricao.trimmed())
                 .left(L);
        const QString u = i.punit.toString();
        // Widths 3 + 3 + 8 + 18 + 9 make 41. The unit price fills both PRECO and, right-aligned in
        // 18 columns, P.UINT., so %DESC. stays blank. A value wider than its field is not cut and
        // pushes the line past 41.
        l << direita(qtde(i.qt), 3) + QStringLiteral(" x ") + direita(u, 8) + direita(u, 18) + direita(i.punit.times(i.qt).toString(), 9);
        l << QStringLiteral(" ");
    }
    l << tracos << QString(10, QLatin1Char(' ')) + QStringLiteral("FORMAS DE PAGAMENTOS") << linhasPagamento(p)
      << QString(8, QLatin1Char(' ')) + QStringLiteral("OBRIGADO PELA PREFERENCIA") << brancos << tracos << brancos;
    return l;
}

PageReport orcamentoPagina(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const PagamentosOrcamento &p)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Orçamento");
    s.rows = 88;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 10;
    PageReport r(s);
    r.setPlainLetters(true);
    // c is captured by value so the callback still has it after this function returns.
    r.onPageStart = [c](PageReport &rel, int) {
        // The picture is tried only when the file exists. If it is missing or fails, a dashed line
        // takes its place.
        if (!(QFileInfo::exists(c.logo) && rel.picture(1, 1, 4, 18, c.logo)))
            rel.print(1, 1, Cupom::LinhaTracejada());
        const Row &e = c.empresa;
        rel.printCenter(1, 48, QStringLiteral("CNPJ: ") + e.text(QStringLiteral("cnpj")), negrito());
        rel.printCenter(2, 48, QStringLiteral("INSCRIÇÃO ESTADUAL: ") + e.text(QStringLiteral("ie")));
        rel.printCenter(3, 48, QStringLiteral("TELEFONE: ") + e.text(QStringLiteral("telefone")));
        rel.printCenter(4, 48, QStringLiteral("CELULAR: ") + e.text(QStringLiteral("fax")));
        rel.printRight(1, 96, QStringLiteral("DATA/HORA...: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        rel.printRight(2, 96, QStringLiteral("IMPRESSO POR: ") + c.usuario);
        rel.print(5, 1, QStringLiteral("CÓDIGO"), negrito());
        rel.print(5, 10, QStringLiteral("DESCRIÇÃO"), negrito());
        rel.printRight(5, 66, QStringLiteral("UND"), negrito());
        rel.printRight(5, 76, QStringLiteral("QTDE"), negrito());
        rel.printRight(5, 86, QStringLiteral("PREÇO"), negrito());
        rel.printRight(5, 96, QStringLiteral("TOTAL"), negrito());
        rel.print(6, 1, Cupom::LinhaTracejada());
    };
    r.open();
    int linha = 7;
    // A line past the page's last goes to the next page, under its header again.
    const auto proxima = [&r, &linha, &s]() {
        if (linha > s.rows) {
            r.newPage();
            linha = 7;
        }
    };
    Money total;
    for (const ItemOrcamento &i : itens) {
        proxima();
        r.print(linha, 1, i.codprod);
        r.print(linha, 10, i.descricao);
        r.printRight(linha, 66, i.und);
        r.printRight(linha, 76, qtde(i.qt));
        r.printRight(linha, 86, i.punit.toString());
        r.printRight(linha, 96, i.vlliquido.toString());
        ++linha;
    }
    proxima();
    // Dashed rule, then the payment label, then one blank line before the payment lines.
    r.print(linha++, 1, Cupom::LinhaTracejada());
    proxima();
    r.print(linha, 1, QStringLiteral("FORMAS DE PAGAMENTOS:"), negrito());
    linha += 2;
    for (const QString &pagamento : linhasPagamento(p)) {
        proxima();
        r.print(linha++, 1, pagamento);
    }
    r.close();
    return r;
}

PageReport orcamentoA4(const CabecalhoOrcamento &c, const QList<ItemOrcamento> &itens, const TotaisOrcamento &t,
                       const PagamentosOrcamento &p)
{
    PageReport::Setup s;
    s.title = QStringLiteral("Orçamento");
    s.rows = 64;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    s.paperMm = PageReport::A4;
    PageReport r(s);
    constexpr int corpo = 12; // the first line of items
    r.onPageStart = [c, s](PageReport &rel, int pagina) {
        const Row &e = c.empresa;
        const bool comLogo = QFileInfo::exists(c.logo) && rel.picture(1, 1, 6, 22, c.logo);
        // With a logo drawn in columns 1–22, the company lines start at column 25 beside it.
        const int coluna = comLogo ? 25 : 1;
        PageReport::Style grande = negrito();
        grande.pitch = 10;
        rel.print(1, coluna, e.text(QStringLiteral("FANTASIA")), grande);
        rel.print(2, coluna, e.text(QStringLiteral("ENDERECO")).trimmed() + QStringLiteral(", ") + e.text(QStringLiteral("numero")).trimmed());
        rel.print(3, coluna, e.text(QStringLiteral("CIDADE")).trimmed() + QStringLiteral(" - ") + e.text(QStringLiteral("UF")).trimmed());
        rel.print(4, coluna, QStringLiteral("CNPJ: ") + e.text(QStringLiteral("cnpj")) + QStringLiteral("   IE: ") + e.text(QStringLiteral("ie")));
        rel.print(5, coluna, QStringLiteral("TELEFONE: ") + e.text(QStringLiteral("telefone")) + QStringLiteral("   CELULAR: ") +
                                 e.text(QStringLiteral("fax")));
        rel.printRight(1, s.columns, QStringLiteral("Página %1 de &page&").arg(pagina));
        rel.doubleLine(7, 1, s.columns);
        rel.printCenter(8, s.columns / 2, QStringLiteral("PROPOSTA DE ORÇAMENTO"), grande);
        rel.print(9, 1, QStringLiteral("Emitido em ") + c.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                            QStringLiteral(" por ") + c.usuario);
        rel.printRight(9, s.columns, QStringLiteral("Válido até ") + c.validade.toString(QStringLiteral("dd/MM/yyyy")), negrito());
        rel.print(10, 1, QStringLiteral("CÓDIGO"), negrito());
        rel.print(10, 10, QStringLiteral("DESCRIÇÃO"), negrito());
        rel.printRight(10, 62, QStringLiteral("UND"), negrito());
        rel.printRight(10, 72, QStringLiteral("QTDE"), negrito());
        rel.printRight(10, 84, QStringLiteral("PREÇO"), negrito());
        rel.printRight(10, 96, QStringLiteral("TOTAL"), negrito());
        rel.line(11, 1, s.columns);
    };
    r.open();
    int linha = corpo;
    const auto proxima = [&r, &linha, &s]() {
        if (linha > s.rows) {
            r.newPage();
            linha = corpo;
        }
    };
    for (const ItemOrcamento &i : itens) {
        proxima();
        r.print(linha, 1, i.codprod);
        // Cut to 48 characters so that, starting at column 10, it ends before the unit column that
        // ends at 62.
        r.print(linha, 10, i.descricao.left(48));
        r.printRight(linha, 62, i.und);
        r.printRight(linha, 72, qtde(i.qt));
        r.printRight(linha, 84, i.punit.toString());
        r.printRight(linha, 96, i.vlliquido.toString());
        ++linha;
    }
    const QList<QPair<QString, Money>> totais = {{QStringLiteral("Total Serviços:"), t.servicos},
                                                 {QStringLiteral("Total Produtos:"), t.produtos},
                                                 {QStringLiteral("Total Líquido:"), t.liquido()}};
    proxima();
    r.line(linha++, 1, s.columns);
    // Label right-aligned to column 84 and amount to 96, each pair on its own line.
    for (const auto &[rotulo, valor] : totais) {
        proxima();
        r.printRight(linha, 84, rotulo, negrito());
        r.printRight(linha++, 96, valor.toString(), negrito());
    }
    // Leaves one blank line before the payment heading.
    ++linha;
    proxima();
    r.print(linha++, 1, QStringLiteral("FORMAS DE PAGAMENTO:"), negrito());
    for (const QString &pagamento : linhasPagamento(p)) {
        proxima();
        r.print(linha++, 1, pagamento);
    }
    r.close();
    return r;
}
