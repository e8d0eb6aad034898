/*
 * Reads an order with its customer, items and totals into DadosImpressaoOS, checks the typed copy
 * count, and lays the order out on an 89-row, 96-column PageReport. The Impressao helper keeps the
 * next row to print in m_L. Three flags, m_transbordou, m_metadeDeBaixo and m_paginaInteira,
 * decide where each item goes and where the closing blocks land. Each copy resets the discount
 * total it prints, because fechamento shows only what that copy's items summed.
 */
#include "ImpressaoOS.h"

#include "Cupom.h"
#include "Database.h"
#include "FormataMascara.h"
#include "OrdemServico.h"
#include "Sessao.h"

#include <QHash>

namespace {

// Builds a PageReport style in one call, so each print line can state its pitch, bold and expanded
// settings inline.
PageReport::Style est(int pitch = 0, bool negrito = false, bool expandido = false)
{
    PageReport::Style s;
    s.pitch = pitch;
    s.bold = negrito;
    s.expanded = expandido;
    return s;
}

// Formats the value as dd/MM/yyyy; a value that is not a valid date gives an empty string, so a
// missing date prints blank.
QString data(const QVariant &v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Same for times, as hh:mm:ss; an invalid time also prints as an empty string.
QString hora(const QVariant &v)
{
    return v.toTime().toString(QStringLiteral("hh:mm:ss"));
}

// Lays the printout out row by row, as the report's row counter moves.
class Impressao {
public:
    // m_r is built from setup() in the initializer list. m_d is kept by reference, so the data
    // must outlive this object, as it does in impressaoOS.
    Impressao(const DadosImpressaoOS &d, int vias) : m_d(d), m_vias(vias), m_r(setup()) {}

    PageReport faz()
    {
        // The page-start hook lays the header from the current m_L, which is why m_L is zeroed
        // here and before every newPage.
        m_r.onPageStart = [this](PageReport &, int) { cabecalhoPagina(); };
        m_L = 0;
        m_r.open();
        m_r.setPlainLetters(true);
        // Under the header a dashed rule is printed, and items start on the row after it.
        m_r.print(m_L++, 1, Cupom::LinhaTracejada());
        // One copy: the customer copy with full descriptions and one technician line per
        // technician, closed wherever it ended.
        if (m_vias == 1) {
            copia(false, false, tecnicosPorTecnico());
            fecha(false);
        } else {
            // Two copies: the customer copy uses descriptions cut to 38 characters and one
            // technician line per item with a technician.
            copia(false, true, tecnicosPorItem());
            // The customer copy stayed in the top half, so it closes at rows 38–44, the dividing
            // line goes on row 45 and the company copy starts at row 46.
            if (!m_transbordou) {
                fechamento(38);
                rotuloCliente(44);
                m_r.doubleLine(45, 1, 96);
                m_L = 46;
                copiaEmpresaNaMetadeDeBaixo();
            } else {
                // The customer copy ran into the bottom half or beyond, so it closes at the foot
                // (rows 83–88) and the company copy gets its own page, also closed at the foot.
                fechamento(83);
                rotuloCliente(88);
                m_L = 0;
                m_r.newPage();
                m_r.print(m_L++, 1, Cupom::LinhaTracejada());
                copia(true, false, tecnicosPorItem());
                fechamento(83);
                rotuloEmpresa(88);
            }
        }
        m_r.close();
        // Moves the report out; the Impressao object is left without it and is not used again.
        return std::move(m_r);
    }

private:
    static PageReport::Setup setup()
    {
        PageReport::Setup s;
        s.title = QStringLiteral("Impressão de OS");
        // 89 rows of 96 columns: the break rows below treat rows up to 45 as the top half and 46
        // onward as the bottom half.
        s.rows = 89;
        s.columns = 96;
        s.linesPerInch = 8;
        s.defaultPitch = 12;
        return s;
    }

    // Warranty orders (osgarantia "S") use the centred header blocoW instead of blocoH.
    bool garantia() const { return m_d.pedido.text(QStringLiteral("osgarantia")) == QLatin1String("S"); }

    // The service items' technicians: from the items (a service without technician shows " "),
    // one per technician, or one per item with a technician.
    QStringList tecnicosDosItens() const
    {
        QStringList l;
        for (int i = 0; i < m_d.itens.tamanho(); ++i)
            if (m_d.itens.valor(i, QStringLiteral("revenda")).toString() == QLatin1String("N"))
                l << m_d.itens.valor(i, QStringLiteral("nome")).toString() + QStringLiteral(" - ") +
                         m_d.itens.valor(i, QStringLiteral("descricao")).toString();
        return l;
    }
    QStringList tecnicosPorItem() const
    {
        QStringList l;
        for (int i = 0; i < m_d.itens.tamanho(); ++i)
            if (m_d.itens.valor(i, QStringLiteral("revenda")).toString() == QLatin1String("N") &&
                m_d.itens.valor(i, QStringLiteral("codfunc")).toLongLong() != 0)
                l << m_d.itens.valor(i, QStringLiteral("nome")).toString() + QStringLiteral(" - ") +
                         m_d.itens.valor(i, QStringLiteral("descricao")).toString();
        return l;
    }
    // Example: service items with codfunc 5, 5, 7 and 0 give two lines, the first item's text for
    // 5 and the one for 7; goods, whose revenda is not "N", are skipped.
    QStringList tecnicosPorTecnico() const
    {
        QStringList l;
        QSet<qint64> vistos;
        for (int i = 0; i < m_d.itens.tamanho(); ++i) {
            const qint64 f = m_d.itens.valor(i, QStringLiteral("codfunc")).toLongLong();
            if (f == 0 || vistos.contains(f) || m_d.itens.valor(i, QStringLiteral("revenda")).toString() != QLatin1String("N"))
                continue;
            vistos.insert(f);
            l << m_d.itens.valor(i, QStringLiteral("nome")).toString() + QStringLiteral(" - ") +
                     m_d.itens.valor(i, QStringLiteral("descricao")).toString();
        }
        return l;
    }

    // Company header on rows s to s+4, with the left column in pitch 17 and the right column bold.
    // The order number is zero-padded to 8 digits, so 123 prints as 00000123, and row s+4 is a
    // rule of 96 dashes.
    void blocoH(int s)
    {
        const Row &e = m_d.empresa;
        const Row &p = m_d.pedido;
        m_r.print(s, 1, e.text(QStringLiteral("fantasia")), est(12, true));
        m_r.printRight(s, 96, QStringLiteral("ORDEM DE SERVIÇO Nº") + QStringLiteral("%1").arg(p.integer(QStringLiteral("numped")), 8, 10, QLatin1Char('0')),
                       est(12, true));
        m_r.print(s + 1, 1,
                  e.text(QStringLiteral("endereco")) + QStringLiteral(" ,") + e.text(QStringLiteral("numero")) + QStringLiteral(" - ") +
                      e.text(QStringLiteral("bairro")) + QStringLiteral(" - ") + e.text(QStringLiteral("cidade")) + QStringLiteral(" - ") +
                      e.text(QStringLiteral("uf")),
                  est(17));
        m_r.printRight(s + 1, 96,
                       QStringLiteral("DATA/HORA...: ") + data(p.value(QStringLiteral("dtpedido"))) + QStringLiteral(" - ") +
                           hora(p.value(QStringLiteral("HrPedido"))),
                       est(12, true));
        m_r.print(s + 2, 1,
                  QStringLiteral("CNPJ: ") + e.text(QStringLiteral("cnpj")) + QStringLiteral(" INSCRIÇÃO ESTADUAL: ") + e.text(QStringLiteral("ie")),
                  est(17));
        m_r.printRight(s + 2, 96,
                       QStringLiteral("PREV.ENTREGA: ") + data(p.value(QStringLiteral("dtprevisao"))) + QStringLiteral(" - ") +
                           hora(p.value(QStringLiteral("HrPrevEntrega"))),
                       est(12, true));
        m_r.print(s + 3, 1, QStringLiteral("TELEFONE: ") + e.text(QStringLiteral("telefone")) + QStringLiteral("  FAX: ") + e.text(QStringLiteral("fax")),
                  est(17));
        m_r.printRight(s + 3, 96, QStringLiteral("EMITIDO POR: ") + m_d.usuario, est(0, true));
        m_r.print(s + 4, 1, QString(96, QLatin1Char('-')));
    }

    // Warranty header on rows s to s+7, centred on column 48, half the page width. cores colours
    // the CNPJ blue and prints the warranty line red and expanded; the company message is cut to
    // 70 characters.
    void blocoW(int s, bool cores)
    {
        const Row &e = m_d.empresa;
        m_r.printCenter(s, 48, Cupom::LinhaDupla());
        m_r.printCenter(s + 1, 48, e.text(QStringLiteral("fantasia")), est(12, true));
        m_r.printCenter(s + 2, 48,
                        QStringLiteral("CNPJ: ") + e.text(QStringLiteral("cnpj")) + QStringLiteral(" INSCRICAO ESTADUAL: ") + e.text(QStringLiteral("ie")),
                        est(10), cores ? QColor(Qt::blue) : QColor(Qt::black));
        m_r.printCenter(s + 3, 48, QStringLiteral("TELEFONE: ") + e.text(QStringLiteral("telefone")) + QStringLiteral("  FAX: ") + e.text(QStringLiteral("fax")),
                        est(0, true));
        m_r.printCenter(s + 4, 48, e.text(QStringLiteral("mensagem")).left(70), est(0, true));
        m_r.printCenter(s + 5, 48, Cupom::LinhaDupla());
        m_r.printCenter(s + 6, 48, QStringLiteral("Garantia: ") + m_d.fornecGarantia, cores ? est(0, true, true) : est(12, true),
                        cores ? QColor(Qt::red) : QColor(Qt::black));
        m_r.printCenter(s + 7, 48, Cupom::LinhaTracejada());
    }

    // The customer block from row c with its technician lines; returns the row after the headings.
    int blocoC(int c, const QStringList &tecnicos, bool titulosDoCabecalho)
    {
        const Row &p = m_d.pedido;
        const PageReport::Style b = est(0, true);
        m_r.print(c, 1, QStringLiteral("COD. CLIENTE:"), b);
        m_r.print(c, 14, QStringLiteral("%1").arg(p.integer(QStringLiteral("codcli")), 7, 10, QLatin1Char('0')));
        m_r.print(c + 1, 1, QStringLiteral("NOME CLIENTE:"), b);
        m_r.print(c + 1, 14, p.text(QStringLiteral("cliente")));
        m_r.print(c + 1, 70, QStringLiteral("TELEFONES:"), b);
        m_r.print(c + 1, 81, p.text(QStringLiteral("tel1")));
        m_r.print(c + 2, 81, p.text(QStringLiteral("tel2")));
        m_r.print(c + 3, 81, p.text(QStringLiteral("tel3")));
        m_r.print(c + 2, 1, QStringLiteral("ENDEREÇO....:"), b);
        m_r.print(c + 2, 14, p.text(QStringLiteral("endereco")));
        m_r.print(c + 3, 14,
                  p.text(QStringLiteral("cidade")) + QStringLiteral(" - ") + p.text(QStringLiteral("uf")) + QStringLiteral(" - ") +
                      p.text(QStringLiteral("cep")) + QStringLiteral(" - ") + p.text(QStringLiteral("bairro")));
        m_r.print(c + 4, 1, Cupom::LinhaTracejada());
        // usaChassi puts the chassis number on row c+5 instead of the plate.
        if (m_d.usaChassi) {
            m_r.print(c + 5, 1, QStringLiteral("CHAS.:"), b);
            m_r.print(c + 5, 8, p.text(QStringLiteral("numchassi")));
        } else {
            m_r.print(c + 5, 1, QStringLiteral("PLACA:"), b);
            m_r.print(c + 5, 8, p.text(QStringLiteral("placa")));
        }
        m_r.print(c + 5, 40, QStringLiteral("MARCA:"), b);
        m_r.print(c + 5, 47, p.text(QStringLiteral("marca")));
        m_r.print(c + 5, 75, QStringLiteral("MODELO:"), b);
        m_r.print(c + 5, 83, p.text(QStringLiteral("modelo")));
        m_r.print(c + 6, 1, QStringLiteral("COR..:"), b);
        m_r.print(c + 6, 8, p.text(QStringLiteral("Cor")));
        m_r.print(c + 6, 40, QStringLiteral("ANO..:"), b);
        m_r.print(c + 6, 47, p.text(QStringLiteral("ano")));
        m_r.print(c + 6, 75, QStringLiteral("KM....:"), b);
        m_r.print(c + 6, 83, p.text(QStringLiteral("kilometragem")));
        m_r.print(c + 7, 1, Cupom::LinhaTracejada());
        m_r.print(c + 8, 1, QStringLiteral("OBSERVACOES:"), b);
        m_r.print(c + 8, 14, p.text(QStringLiteral("obs1")));
        m_r.print(c + 9, 1, Cupom::LinhaTracejada());
        m_r.print(c + 10, 1, QStringLiteral("TÉCNICOS RESPONSÁVEIS:"), b);
        // Technician lines take rows c+11 onward, one per entry. With c = 6 and two technicians
        // they fill rows 17–18, the rule goes on row 19, the headings on row 20, and 21 is
        // returned.
        const int t = static_cast<int>(tecnicos.size());
        for (int i = 0; i < t; ++i)
            m_r.print(c + 11 + i, 1, tecnicos.at(i), est(12));
        m_r.print(c + 11 + t, 1, Cupom::LinhaTracejada());
        const int h = c + 12 + t;
        // Page-header headings use pitch 15 and the eight columns that item() prints under;
        // continuation headings use pitch 12 and six columns.
        if (titulosDoCabecalho) {
            const PageReport::Style s = est(15, true);
            const QList<QPair<int, QString>> titulos = {{1, "CÓDIGO"}, {10, "DESCRIÇÃO"}, {50, "UND"}, {55, "QTDE"},
                                                        {63, "PREÇO"}, {73, "%DESC."},   {80, "VL.UNIT."}, {90, "VL. TOTAL"}};
            for (const auto &[col, texto] : titulos)
                m_r.print(h, col, texto, s);
        } else {
            const PageReport::Style s = est(12, true);
            const QList<QPair<int, QString>> titulos = {{1, "CÓDIGO"}, {10, "DESCRIÇÃO"}, {61, "UND"},
                                                        {69, "VALOR"},  {80, "QTDE"},      {88, "VL. TOTAL"}};
            for (const auto &[col, texto] : titulos)
                m_r.print(h, col, texto, s);
        }
        return h + 1;
    }

    void cabecalhoPagina()
    {
        const int l = m_L;
        // l is the row the page starts on. The warranty header takes rows l+1 to l+8, so the
        // customer block starts at l+9; the plain header takes rows l+1 to l+5, and the block
        // starts at l+6.
        if (garantia()) {
            blocoW(l + 1, false);
            m_L = blocoC(l + 9, tecnicosDosItens(), true);
        } else {
            // With the plain header and no technicians, blocoC(6) returns 19. m_L passes 36 from
            // 18 technician lines on, or from 15 with the warranty header.
            blocoH(l + 1);
            m_L = blocoC(l + 6, tecnicosDosItens(), true);
        }
        // Technician lines that reach the top half's closing rows leave it no room: the page is
        // used whole and closes at its foot.
        m_paginaInteira = m_L > 36;
    }

    // Prints one item on row m_L and advances it. codprod is zero-padded to 5 digits, and the
    // quantity prints with a decimal comma, so 1.5 shows as 1,5 and 2 as 2.
    void item(int i, bool curta)
    {
        const Tabela &t = m_d.itens;
        QString descricao = t.valor(i, QStringLiteral("descricao")).toString();
        // curta cuts the description to 38 characters; it is used for the customer copy when two
        // copies are printed.
        if (curta)
            descricao = descricao.left(38);
        m_r.print(m_L, 1, QStringLiteral("%1").arg(t.valor(i, QStringLiteral("codprod")).toLongLong(), 5, 10, QLatin1Char('0')), est(12));
        m_r.print(m_L, 10, descricao, est(12));
        m_r.print(m_L, 50, t.valor(i, QStringLiteral("und")).toString(), est(12));
        m_r.printRight(m_L, 58, QString::number(t.valor(i, QStringLiteral("qt")).toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')),
                       est(17));
        m_r.printValue(m_L, 61, Money::fromDouble(t.valor(i, QStringLiteral("ptabela")).toDouble()), QStringLiteral("##,##0.00"), est(17));
        m_r.printValue(m_L, 70, Money::fromDouble(t.valor(i, QStringLiteral("perdesc")).toDouble()), QStringLiteral("##,##0.00%"), est(17));
        m_r.printValue(m_L, 80, Money::fromDouble(t.valor(i, QStringLiteral("punit")).toDouble()), QStringLiteral("##,##0.00"), est(17));
        m_r.printValue(m_L, 90, Money::fromDouble(t.valor(i, QStringLiteral("vlliq")).toDouble()), QStringLiteral("##,##0.00"), est(17));
        // Adds the item's discount to the running total that fechamento prints for this copy.
        m_desconto += Money::fromDouble(t.valor(i, QStringLiteral("vldesc")).toDouble());
        ++m_L;
    }

    // Closing block on rows t to t+4: rule, payment form and products, condition and services,
    // discount, and total. Only the discount comes from the items printed; the other figures come
    // from the totals that were read.
    void fechamento(int t)
    {
        const PageReport::Style b = est(12, true);
        m_r.print(t, 1, Cupom::LinhaTracejada());
        m_r.print(t + 1, 1, QStringLiteral("FORMA DE PAGAMENTO....:"), b);
        m_r.print(t + 1, 25, m_d.forma, b);
        m_r.print(t + 1, 70, QStringLiteral("VL. PRODUTOS.:"), b);
        m_r.printValue(t + 1, 87, m_d.produtos, QStringLiteral("##,##0.00"), b);
        m_r.print(t + 2, 1, QStringLiteral("CONDIÇÃO DE PAGAMENTO.:"), b);
        m_r.print(t + 2, 25, m_d.moeda, b);
        m_r.print(t + 2, 70, QStringLiteral("VL. SERVIÇOS.:"), b);
        m_r.printValue(t + 2, 87, m_d.servicos, QStringLiteral("##,##0.00"), b);
        m_r.print(t + 3, 70, QStringLiteral("VL. DESCONTO.:"), b);
        m_r.printValue(t + 3, 87, m_desconto, QStringLiteral("##,##0.00"), b);
        m_r.print(t + 4, 70, QStringLiteral("VL. TOTAL....:"), b);
        m_r.printValue(t + 4, 87, m_d.liquido, QStringLiteral("##,##0.00"), b);
    }

    void rotuloCliente(int linha)
    {
        m_r.print(linha, 10,
                  QStringLiteral("1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: ") + data(m_d.pedido.value(QStringLiteral("dtprevisao"))) +
                      QStringLiteral(" <<<"),
                  est(0, true));
    }

    void rotuloEmpresa(int linha) { m_r.printCenter(linha, 48, QStringLiteral("2ª VIA EMPRESA"), est(0, true)); }

    // The copy does not fit its top half: it closes it and goes on in the bottom half.
    void quebraMetadeDeCima(bool empresa, const QStringList &tecnicosContinuacao)
    {
        // Row 37 carries the notice, rows 38–42 the closing, 43 or 44 the label and 45 the
        // dividing line, so top-half items end at row 36.
        m_r.print(37, 1, QStringLiteral("Continua...."));
        fechamento(38);
        if (empresa)
            rotuloEmpresa(43);
        else
            rotuloCliente(44);
        m_r.doubleLine(45, 1, 96);
        // m_transbordou records that the copy left its top half; fecha and faz then close at the
        // foot instead of at row 38.
        m_transbordou = true;
        m_metadeDeBaixo = true;
        // The continuation repeats the plain header on rows 46–50 and the customer block from row
        // 51 with the continuation headings, even on warranty orders.
        blocoH(46);
        m_L = blocoC(51, tecnicosContinuacao, false);
    }

    // The bottom half is full: the copy goes on on a new page under the header.
    void quebraMetadeDeBaixo()
    {
        // Row 82 carries the notice and rows 83–88 are kept for the foot closing, so bottom-half
        // items end at row 81.
        m_r.print(82, 1, QStringLiteral("Continua...."));
        m_L = 0;
        m_r.newPage();
        m_r.print(m_L++, 1, Cupom::LinhaTracejada());
        // If the new page's header passed row 36, the page is treated as a bottom half; otherwise
        // items fill its top half and can break at 36 again.
        m_metadeDeBaixo = m_paginaInteira;
    }

    void copia(bool empresa, bool curta, const QStringList &tecnicosContinuacao)
    {
        // Each copy starts with a zero discount and with both flags equal to m_paginaInteira, so
        // on a page whose header already passes row 36 the items run to row 81 before a new page.
        m_desconto = Money();
        m_transbordou = m_paginaInteira;
        m_metadeDeBaixo = m_paginaInteira;
        // Example: with the plain header and no technicians, items start at row 20, so 17 items
        // fill rows 20–36 and the 18th triggers the top-half break.
        for (int i = 0; i < m_d.itens.tamanho(); ++i) {
            // Both checks run before each item, so no item lands on row 37 in a top half or on row
            // 82 in a bottom half.
            if (!m_metadeDeBaixo && m_L > 36)
                quebraMetadeDeCima(empresa, tecnicosContinuacao);
            if (m_metadeDeBaixo && m_L > 81)
                quebraMetadeDeBaixo();
            item(i, curta);
        }
        // The item that filled the top half was the last: the continuation still follows.
        if (!m_metadeDeBaixo && m_L == 37)
            quebraMetadeDeCima(empresa, tecnicosContinuacao);
    }

    void fecha(bool empresa)
    {
        // A copy that never left the top half closes at row 38, with the customer label at 44 and
        // the line at 45; otherwise it closes at the page foot.
        if (!m_transbordou && !m_metadeDeBaixo) {
            fechamento(38);
            rotuloCliente(44);
            m_r.doubleLine(45, 1, 96);
        } else {
            fechamento(83);
            if (empresa)
                rotuloEmpresa(88);
            else
                rotuloCliente(88);
        }
    }

    void copiaEmpresaNaMetadeDeBaixo()
    {
        // The company copy's header starts at row 46, or at 47 for the coloured warranty header,
        // right under the dividing line on row 45.
        if (garantia()) {
            blocoW(47, true);
            m_L = blocoC(55, tecnicosDosItens(), false);
        } else {
            blocoH(46);
            m_L = blocoC(51, tecnicosDosItens(), false);
        }
        m_r.print(m_L++, 1, Cupom::LinhaTracejada());
        m_desconto = Money();
        // Starting in the bottom half, items break only at row 81, onto a new page. The top-half
        // check matters only when such a page left room, and then the copy continues with one
        // technician line per item.
        m_metadeDeBaixo = true;
        for (int i = 0; i < m_d.itens.tamanho(); ++i) {
            if (m_L > 81)
                quebraMetadeDeBaixo();
            if (!m_metadeDeBaixo && m_L > 36)
                quebraMetadeDeCima(true, tecnicosPorItem());
            item(i, false);
        }
        fechamento(83);
        // The label goes on row 89 when the copy ended in a bottom half, and on row 88 otherwise.
        rotuloEmpresa(m_metadeDeBaixo ? 89 : 88);
    }

    const DadosImpressaoOS &m_d;
    int m_vias;
    PageReport m_r;
    // Next row to print; the page-start header and every break move it.
    int m_L = 0;
    Money m_desconto;
    // Set once a copy has left its top half; it makes the copy close at the foot.
    bool m_transbordou = false;
    // True while items may run to row 81 rather than to row 36.
    bool m_metadeDeBaixo = false;
    bool m_paginaInteira = false; // the page header left no room above the top half's closing
};

} // namespace

// toInt only decides between refusing and not refusing; the count comes from the exact text, so
// "02" passes the number check but gives nullopt.
std::optional<int> viasDaImpressao(const QString &texto)
{
    bool ok = false;
    texto.toInt(&ok);
    if (!ok)
        throw Recusa(QStringLiteral("Permitido somente números!"), QStringLiteral("Atenção"), Recusa::Icone::Erro);
    if (texto == QLatin1String("1"))
        return 1;
    if (texto == QLatin1String("2"))
        return 2;
    return std::nullopt;
}

DadosImpressaoOS leImpressaoOS(Database &db, qint64 numped, const QString &usuario)
{
    DadosImpressaoOS d;
    // A missing company, order or customer row falls back to an empty Row, so the printout shows
    // blanks instead of stopping.
    d.empresa = primeiraEmpresa(db).value_or(Row());
    d.pedido = db.row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped}).value_or(Row());
    const Row c = db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {d.pedido.value(QStringLiteral("codcli"))})
                      .value_or(Row());
    // The customer's current name, address and phones from cadcliente replace the order's columns
    // of the same names.
    for (const QString &k : {QStringLiteral("cliente"), QStringLiteral("endereco"), QStringLiteral("bairro"), QStringLiteral("uf"),
                             QStringLiteral("cep"), QStringLiteral("cidade"), QStringLiteral("tel1"), QStringLiteral("tel2"),
                             QStringLiteral("tel3")})
        d.pedido.set(k, c.value(k));
    d.itens = itensOS(db, numped);
    // Products and services show each part's TotalReal and the total shows the whole order's
    // TotalLiquido; a missing total prints as zero.
    const auto real = [](const std::optional<TotaisOS> &t) { return t ? t->TotalReal : Money(); };
    d.produtos = real(totaisOS(db, numped, ParteOS::Produtos));
    d.servicos = real(totaisOS(db, numped, ParteOS::Servicos));
    const std::optional<TotaisOS> total = totaisOS(db, numped);
    d.liquido = total ? total->TotalLiquido : Money();
    d.forma = db.scalar(QStringLiteral("SELECT Descricao FROM cadformapagamento WHERE CodForma = ?"), {d.pedido.value(QStringLiteral("CodForma"))})
                  .toString();
    d.moeda = db.scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), {d.pedido.value(QStringLiteral("CodMoeda"))}).toString();
    d.fornecGarantia = db.scalar(QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec = ?"),
                                 {d.pedido.value(QStringLiteral("codfornecgarantia"))})
                           .toString();
    // Only "S" in the first row of paramgerais prints the chassis number instead of the plate.
    d.usaChassi = db.scalar(QStringLiteral("SELECT UsaChassi FROM paramgerais LIMIT 1")).toString() == QLatin1String("S");
    d.usuario = usuario;
    return d;
}

PageReport impressaoOS(const DadosImpressaoOS &d, int vias)
{
    // The temporary Impressao lives until faz has returned the report.
    return Impressao(d, vias).faz();
}
