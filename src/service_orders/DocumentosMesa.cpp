/*
 * Reads one order's data into a DocumentoMesa in a single pass and lays it out on fixed 33-row
 * half-page forms: a blank quote, a quote with the order's value, and a receipt that becomes a
 * two-copy delivery protocol for warranty orders. Each builder opens a PageReport from
 * `formulario`, draws the repeating header through an onPageStart or onPageEnd callback, prints at
 * fixed row and column positions, and lets the items run onto new pages. The `pode…` checks throw
 * Recusa and are meant to run before the matching builder, so a refused document is never laid
 * out.
 */
#include "DocumentosMesa.h"

#include "Cupom.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "OrdemServico.h"
#include "Sessao.h"

namespace {

constexpr int UltimaLinha = 33; // the half page of the forms

// Builds a print style from pitch, bold and italic. Most calls pass 10, 12 or 17 as the pitch.
PageReport::Style estiloDoc(int pitch = 0, bool negrito = false, bool italico = false)
{
    PageReport::Style s;
    s.pitch = pitch;
    s.bold = negrito;
    s.italic = italico;
    return s;
}

// Every form has the same page setup: 33 rows of 96 columns at 6 lines per inch, pitch 12 by
// default. Because the page ends at row 33, the paging checks below compare against UltimaLinha.
PageReport formulario()
{
    PageReport::Setup s;
    s.title = QStringLiteral("Impressão de \"OS\"");
    s.rows = UltimaLinha;
    s.columns = 96;
    s.linesPerInch = 6;
    s.defaultPitch = 12;
    PageReport r(s);
    return r;
}

// Formats a quantity with up to 15 significant digits and a decimal comma, with no trailing zeros.
// For example, 2.5 becomes "2,5" and 3.0 becomes "3".
QString qtdeTexto(double q)
{
    return QString::number(q, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Formats money with thousands grouping and two decimals. The receipt's item rows use it; the
// quote uses printValue with the same mask.
QString dinheiroMascara(Money v)
{
    return FormataMascara(v, QStringLiteral("##,##0.00"));
}

// An order is a warranty order only when osgarantia is exactly "S". Any other value, empty
// included, counts as a normal order.
bool garantia(const DocumentoMesa &d)
{
    return d.pedido.text(QStringLiteral("osgarantia")) == QLatin1String("S");
}

// The company header of the quote and the receipt, rows 1 to 8, with its title on row 7.
void cabecalhoEmpresa(PageReport &r, const DocumentoMesa &d, const std::function<void(PageReport &)> &titulo, bool azul)
{
    const Row &e = d.empresa;
    r.printCenter(1, 48, Cupom::LinhaDupla());
    // The trade name is printed in blue on the quote (azul true) and in black on the receipt.
    r.printCenter(2, 48, e.text(QStringLiteral("fantasia")), estiloDoc(12, true), azul ? QColor(Qt::blue) : QColor(Qt::black));
    r.printCenter(3, 48, QStringLiteral("CNPJ: ") + e.text(QStringLiteral("cnpj")) + QStringLiteral(" INSCRICAO ESTADUAL: ") +
                             e.text(QStringLiteral("ie")),
                  estiloDoc(10));
    r.printCenter(4, 48, QStringLiteral("TELEFONE: ") + e.text(QStringLiteral("telefone")) + QStringLiteral("  FAX: ") +
                             e.text(QStringLiteral("fax")),
                  estiloDoc(0, true));
    // The message is cut to its first 70 characters so it fits on a single header row.
    r.printCenter(5, 48, e.text(QStringLiteral("mensagem")).left(70), estiloDoc(0, true));
    r.printCenter(6, 48, Cupom::LinhaDupla());
    // The caller draws its own title on row 7, between the two double lines and the dashed line on
    // row 8.
    titulo(r);
    r.printCenter(8, 48, Cupom::LinhaTracejada());
}

// Builds the closing line: the company's city and the date of `agora`, followed by a blank line
// for the issuer's signature.
QString assinatura(const DocumentoMesa &d)
{
    return d.empresa.text(QStringLiteral("cidade")) + QStringLiteral(", ") + d.agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("                               ASSINATUTA DO EMITENTE: _____________________________");
}

} // namespace

DocumentoMesa leDocumentoMesa(Database &db, qint64 numped, const QString &usuario, const QDateTime &agora)
{
    DocumentoMesa d;
    // A missing company, order or customer leaves an empty Row. The forms then print blank fields
    // instead of failing.
    d.empresa = primeiraEmpresa(db).value_or(Row());
    // The customer is looked up through the order's codcli. If the order is missing, that value
    // comes from an empty row.
    d.pedido = db.row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped}).value_or(Row());
    d.cliente = db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {d.pedido.value(QStringLiteral("codcli"))})
                    .value_or(Row());
    // The customer's name and address as the register has them (the order's own "cliente"
    // column is another thing).
    for (const QString &c : {QStringLiteral("cliente"), QStringLiteral("endereco"), QStringLiteral("bairro"), QStringLiteral("uf"),
                             QStringLiteral("cep"), QStringLiteral("cidade"), QStringLiteral("tel1"), QStringLiteral("tel2"),
                             QStringLiteral("tel3")})
        d.pedido.set(c, d.cliente.value(c));
    // The item list is the same one the editor reads for this order number.
    d.itens = itensOS(db, numped);
    d.vlliquido = Money::fromDouble(d.pedido.number(QStringLiteral("vlliquido")));
    // Adds up the net value of every receivable row of the order. IFNULL turns an order with no
    // receivables into 0 instead of NULL.
    d.recebido = Money::fromDouble(
        db.scalar(QStringLiteral("SELECT IFNULL(SUM(vlliq), 0) FROM contasreceber WHERE numped = ?"), {numped}).toDouble());
    // Turns the warranty supplier's code into a trade name. The result is used only by the
    // warranty protocol's title and its declaration text.
    d.fornecGarantia = db.scalar(QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec = ?"),
                                 {d.pedido.value(QStringLiteral("codfornecgarantia"))})
                           .toString();
    d.usuario = usuario;
    d.agora = agora;
    return d;
}

PageReport orcamentoEmBranco(const DocumentoMesa &d)
{
    PageReport r = formulario();
    r.setPlainLetters(true);
    // The header is drawn at each page end, and `d` is captured by copy. The stored callback
    // therefore keeps its own data for as long as the returned report lives.
    r.onPageEnd = [d](PageReport &rel, int) {
        rel.print(1, 1, garantia(d) ? QStringLiteral("GARANTIA DE FÁBRICA") : QStringLiteral("ORÇAMENTO"), estiloDoc(12, true));
        // Draws a double box from row 2, column 53 to row 4, column 80, with the order number
        // centred inside it on row 3.
        rel.doubleBox(2, 53, 4, 80);
        rel.printCenter(3, 65, QStringLiteral("NÚMERO DA OS: ") + d.pedido.text(QStringLiteral("numped")), estiloDoc(0, true));
    };
    r.open();
    const Row &c = d.cliente;
    const Row &p = d.pedido;
    r.print(5, 1, QStringLiteral("CLIENTE: ") + c.text(QStringLiteral("cliente")), estiloDoc(17));
    r.print(5, 40, QStringLiteral("BAIRRO: ") + c.text(QStringLiteral("bairro")), estiloDoc(17));
    r.print(5, 65, QStringLiteral("FONE: ") + c.text(QStringLiteral("tel1")), estiloDoc(17));
    r.printCenter(7, 1, QStringLiteral("DADOS DO VEÍCULO:"), estiloDoc(17, true));
    r.printCenter(7, 40, QStringLiteral("MODELO: ") + p.text(QStringLiteral("modelo")), estiloDoc(17));
    r.printCenter(7, 60, QStringLiteral("PLACA: ") + p.text(QStringLiteral("placa")), estiloDoc(17));
    r.printCenter(9, 60, QStringLiteral("Observação: ") + p.text(QStringLiteral("obs1")), estiloDoc(17));
    r.print(10, 1,
            QStringLiteral("Impresso em: ") + d.agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
                d.agora.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.'),
            estiloDoc(17));
    // Nine blank ruled rows, 13 to 21, for the workshop's assessment, under a heading that gives
    // the column names.
    r.print(12, 1, QStringLiteral("AVALIAÇÃO INTERNA DA OFICINA  :  TIPO   QTDE    DECRIÇÃO / CÓDIGO        VALOR"), estiloDoc(12));
    for (int linha = 13; linha <= 21; ++linha)
        r.print(linha, 1, QStringLiteral("______________________________:_______-_______-_______________________-_________"));
    r.print(23, 1, QStringLiteral("      MÃO DE OBRA      :      MATERIAL      :      SERVIÇO      :      TOTAL    "));
    r.print(24, 1, QStringLiteral("_______________________:____________________:___________________:_______________"));
    r.print(26, 1, QStringLiteral("[____] X MINIMA     :  PREVISÃO [____] DIAS"));
    r.print(27, 1, QStringLiteral("[____] X MEDIA      :  TECNICO  [___________________]  _________________________"));
    r.print(28, 1, QStringLiteral("[____] X MAXIMA     :  RESPONS. [___________________]  ASSINATURA DO(A) CLIENTE"));
    r.print(30, 1, QStringLiteral("OBSERVAÇÃO DO SERVICO:__________________________________________________________"));
    r.close();
    return r;
}

void podeOrcarComValor(const DocumentoMesa &d)
{
    // The refusal for an order without items is checked first, so an empty warranty order gets
    // that message rather than the warranty one.
    if (d.itens.tamanho() == 0)
        throw Recusa(QStringLiteral("Esta \"OS\" está sem produtos ou serviços informados, por favor, introduza-os e depois tente de novo"));
    if (garantia(d))
        throw Recusa(QStringLiteral("Esta \"OS\" está em garantia, portanto, não posso impimir um orçamento"));
}

PageReport orcamentoComValor(const DocumentoMesa &d)
{
    PageReport r = formulario();
    // Draws the company header on every page of the report. The inner lambda captures `d` by
    // reference, but that `d` is the outer callback's own copy, which exists whenever the callback
    // runs.
    r.onPageStart = [d](PageReport &rel, int) {
        cabecalhoEmpresa(rel, d,
                         [&d](PageReport &x) {
                             x.printCenter(7, 48, QStringLiteral("ORÇAMENTO DA \"OS\"") + d.pedido.text(QStringLiteral("numped")),
                                           estiloDoc(12, true));
                         },
                         true);
    };
    r.open();
    r.setPlainLetters(true);
    const Row &p = d.pedido;
    r.print(9, 1, QStringLiteral("INFORMAMOS QUE O ORÇAMENTO DO(A) SR(A): ") + p.text(QStringLiteral("cliente")), estiloDoc(17));
    r.print(10, 1, QStringLiteral("ENDEREÇO: ") + p.text(QStringLiteral("endereco")) + QLatin1Char(' ') + p.text(QStringLiteral("bairro")),
            estiloDoc(17));
    r.print(11, 1, QStringLiteral("          ") + p.text(QStringLiteral("cidade")) + QStringLiteral(" - ") + p.text(QStringLiteral("uf")),
            estiloDoc(17));
    r.print(13, 1, QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: ") + FormataMascara(d.vlliquido, QStringLiteral("R$ ##,##0.00")),
            estiloDoc(12, true));
    r.print(14, 1, QStringLiteral("EXTENSO: ") + ValorPorExtenso(d.vlliquido) + QLatin1Char('.'), estiloDoc(12, false, true));
    r.print(16, 1, QStringLiteral("REFERENTE AO CONSERTO DE UM VEÍCULO:"), estiloDoc(10));
    r.print(17, 1, QStringLiteral("PLACA:"), estiloDoc(0, true));
    r.print(17, 14, p.text(QStringLiteral("placa")));
    r.print(17, 35, QStringLiteral("MARCA:"), estiloDoc(0, true));
    r.print(17, 45, p.text(QStringLiteral("marca")));
    r.print(17, 65, QStringLiteral("MODELO:"), estiloDoc(0, true));
    r.print(17, 73, p.text(QStringLiteral("modelo")));
    r.print(19, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), estiloDoc(0, true, true));
    // Prints the column headings on the given row: row 20 on the first page and row 9 on each
    // later page, just under the header.
    const auto titulos = [&r](int linha) {
        r.print(linha, 1, QStringLiteral("CÓDIGO"), estiloDoc(12));
        r.print(linha, 15, QStringLiteral("PRODUTO/SERVIÇO"), estiloDoc(12));
        r.print(linha, 52, QStringLiteral("PR.UNIT"), estiloDoc(12));
        r.print(linha, 63, QStringLiteral("QTDE"), estiloDoc(12));
        r.print(linha, 74, QStringLiteral("TOTAL"), estiloDoc(12));
    };
    titulos(20);
    int linha = 21;
    // The total stands right under the last item and above the signature rows 32 and 33.
    const int ultimaDeItem = UltimaLinha - 3;
    const Tabela &t = d.itens;
    for (int i = 0; i < t.tamanho(); ++i) {
        // The check runs before each item is printed. A new page is started only when an item is
        // still left to print, so the total always has at least the row right after the last item.
        if (linha > ultimaDeItem) {
            r.newPage();
            titulos(9);
            linha = 10;
        }
        r.print(linha, 1, t.valor(i, QStringLiteral("codprod")).toString(), estiloDoc(12));
        r.print(linha, 15, t.valor(i, QStringLiteral("descricao")).toString(), estiloDoc(12));
        r.printValue(linha, 50, Money::fromDouble(t.valor(i, QStringLiteral("punit")).toDouble()), QStringLiteral("##,##0.00"),
                     estiloDoc(12));
        // The quantity is right-aligned so that it ends at column 67, under the QTDE heading at
        // column 63.
        r.printRight(linha, 67, qtdeTexto(t.valor(i, QStringLiteral("qt")).toDouble()), estiloDoc(12));
        r.printValue(linha, 70, Money::fromDouble(t.valor(i, QStringLiteral("vlliq")).toDouble()), QStringLiteral("##,##0.00"),
                     estiloDoc(12));
        ++linha;
    }
    // The total goes on the row right after the last item, which is at most row 31.
    r.print(linha, 63, QStringLiteral("TOTAL:"), estiloDoc(12, true));
    r.printValue(linha, 70, d.vlliquido, QStringLiteral("##,##0.00"), estiloDoc(12, true));
    // The signature and user rows sit at fixed rows 32 and 33 and are printed once, after the
    // loop, so they appear only on the last page.
    r.print(32, 1, assinatura(d), estiloDoc(17));
    r.print(33, 60, d.usuario, estiloDoc(0, true));
    r.close();
    return r;
}

void podeEmitirRecibo(Database &db, qint64 numped)
{
    // The invoicing date as stored now, not as the list was loaded.
    const QVariant fatura = db.scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"), {numped});
    // Both a value that could not be read and a NULL dtfatura count as "not yet through the cash
    // desk", and both throw before any page is built.
    if (!fatura.isValid() || fatura.isNull())
        throw Recusa(QStringLiteral("Esta \"OS\" ainda não passou pelo caixa. Só posso emitir um recibo quando já tiver passado pelo "
                                    "caixa"),
                     QStringLiteral("Atenção"), Recusa::Icone::Erro);
}

PageReport reciboOS(const DocumentoMesa &d)
{
    // A warranty order gets the delivery protocol in place of the receipt. The flag is worked out
    // once here and captured by the header callback.
    const bool protocolo = garantia(d);
    PageReport r = formulario();
    // Both `d` and `protocolo` are captured by copy, so the header of every page, the second
    // copy's included, can read them after this function returns.
    r.onPageStart = [d, protocolo](PageReport &rel, int) {
        cabecalhoEmpresa(rel, d,
                         [&](PageReport &x) {
                             // In the protocol, the title names the warranty supplier and is
                             // centred at column 20. The receipt's title carries the order number.
                             if (protocolo)
                                 x.printCenter(7, 20, d.fornecGarantia + QStringLiteral(" - SERVIÇO EM GARANTIA"), estiloDoc(0, true));
                             else
                                 x.printCenter(7, 48, QStringLiteral("RECIBO DA \"OS\" Nº ") + d.pedido.text(QStringLiteral("numped")),
                                               estiloDoc(12, true));
                         },
                         false);
    };
    r.open();
    r.setPlainLetters(true);
    const Row &p = d.pedido;
    const Tabela &t = d.itens;
    const QString hoje = d.agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Items from row `primeira`; the closing rows need `fim` rows after the last item, so what
    // does not fit above them goes on on a new page under the header.
    const auto itens = [&](int primeira, int fim, const std::function<void(int linha, int i)> &item,
                           const std::function<void(int linha)> &titulos) {
        // The loop lets items run down to row 33 and then continues them on a new page from row
        // 10, under headings on row 9. The value returned is the row of the last item, or primeira
        // − 1 when there are no items.
        int linha = primeira;
        for (int i = 0; i < t.tamanho(); ++i) {
            if (linha > UltimaLinha) {
                r.newPage();
                titulos(9);
                linha = 10;
            }
            item(linha, i);
            ++linha;
        }
        // The closing rows are placed relative to the last item. If they would pass row 33, they
        // move to a fresh page. For example, with fim 7 and items starting at row 22, five items
        // end on row 26 and 26 + 7 = 33 still fits; a sixth item ends on row 27, and 34 forces a
        // new page.
        if (linha - 1 + fim > UltimaLinha) {
            r.newPage();
            linha = 10;
        }
        // When the closing rows moved to a new page, this returns 9. The rows printed at an offset
        // from it then start just below the header area.
        return linha - 1;
    };
    // A normal order gets the receipt. It states the amount actually received rather than the
    // order's net value.
    if (!protocolo) {
        r.print(9, 1, QStringLiteral("RECEBEMOS DO(A) SR(A): ") + p.text(QStringLiteral("cliente")), estiloDoc(17));
        r.print(10, 1, QStringLiteral("ENDEREÇO:              ") + p.text(QStringLiteral("endereco")) + QLatin1Char(' ') +
                           p.text(QStringLiteral("bairro")),
                estiloDoc(17));
        r.print(11, 1, QStringLiteral("                       ") + p.text(QStringLiteral("cidade")) + QStringLiteral(" - ") +
                           p.text(QStringLiteral("uf")),
                estiloDoc(17));
        // The amount is printed both in figures and in words, from the summed receivables that
        // leDocumentoMesa read.
        r.print(13, 1,
                QStringLiteral("A IMPORTÂNCIA DE: ") + FormataMascara(d.recebido, QStringLiteral("R$ ##,##0.00")) + QStringLiteral("  (") +
                    ValorPorExtenso(d.recebido) + QLatin1Char(')'),
                estiloDoc(0, true));
        r.print(15, 1, QStringLiteral("REFERENTE AO CONSERTO DE UM(A):"), estiloDoc(10));
        r.print(16, 1, QStringLiteral("APARELHO:"), estiloDoc(0, true));
        r.print(16, 30, QStringLiteral("MARCA:"), estiloDoc(0, true));
        r.print(16, 40, p.text(QStringLiteral("marca")));
        r.print(16, 55, QStringLiteral("MODELO:"), estiloDoc(0, true));
        r.print(16, 63, p.text(QStringLiteral("modelo")));
        r.print(17, 1, QStringLiteral("Nº DE SÉRIE:"), estiloDoc(0, true));
        r.print(17, 30, QStringLiteral("VOLTAGEM:"), estiloDoc(0, true));
        r.print(17, 55, QStringLiteral("SERVIÇO:"), estiloDoc(0, true));
        r.print(17, 63, p.text(QStringLiteral("tipoatendimento")));
        r.print(18, 1, QStringLiteral("DEFEITO:"), estiloDoc(0, true));
        r.print(18, 14, p.text(QStringLiteral("defeito")));
        r.print(20, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), estiloDoc(0, true, true));
        const auto titulos = [&r](int linha) {
            r.print(linha, 1, QStringLiteral("CÓDIGO"), estiloDoc(10));
            r.print(linha, 15, QStringLiteral("PRODUTO/SERVIÇO"), estiloDoc(10));
            r.print(linha, 50, QStringLiteral("PR.UNIT"), estiloDoc(10));
            r.print(linha, 63, QStringLiteral("QTDE"), estiloDoc(10));
            r.print(linha, 70, QStringLiteral("TOTAL"), estiloDoc(10));
        };
        titulos(21);
        // fim is 7 because the receipt's last row is printed at ultimo + 7 (the user name), so
        // rows ultimo + 1 to ultimo + 7 must fit on the page.
        const int ultimo = itens(
            22, 7,
            [&](int linha, int i) {
                r.print(linha, 1, t.valor(i, QStringLiteral("codprod")).toString());
                r.print(linha, 15, t.valor(i, QStringLiteral("descricao")).toString());
                r.print(linha, 50, dinheiroMascara(Money::fromDouble(t.valor(i, QStringLiteral("punit")).toDouble())));
                r.print(linha, 63, qtdeTexto(t.valor(i, QStringLiteral("qt")).toDouble()));
                r.print(linha, 70, dinheiroMascara(Money::fromDouble(t.valor(i, QStringLiteral("vlliq")).toDouble())));
            },
            titulos);
        // The three warranty lines take rows ultimo + 2 to ultimo + 4, and the signature block
        // follows at + 6 and + 7.
        r.print(ultimo + 2, 15, QStringLiteral("GARANTIA - SÓ É VÁLIDA SE O LACRE NÃO FOR VIOLADO"), estiloDoc(0, true));
        r.print(ultimo + 3, 20, QStringLiteral("OBSERVAÇÃO: SÓ GARANTIMOS O MESMO DEFEITO"), estiloDoc(0, true));
        // The warranty date is 90 days after the print date `agora`, not after the invoicing date.
        r.print(ultimo + 4, 23,
                QStringLiteral("G A R A N T I A   A T É  ") + d.agora.date().addDays(90).toString(QStringLiteral("dd/MM/yyyy")),
                estiloDoc(0, true));
        r.print(ultimo + 6, 1, assinatura(d), estiloDoc(17));
        r.print(ultimo + 7, 60, d.usuario, estiloDoc(0, true));
        r.close();
        return r;
    }
    // The protocol is printed twice with the same layout: the manufacturer's copy and then the
    // customer's copy. Each copy differs only in the caption on its last row.
    for (const QString &via : {QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 1ª VIA FABRICANTE"),
                               QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 2ª VIA CLIENTE")}) {
        // The second copy starts on a new page. The onPageStart callback draws the header again
        // there, and its rows are then reprinted from row 9.
        if (via.endsWith(QLatin1String("CLIENTE")))
            r.newPage();
        const PageReport::Style s17 = estiloDoc(17);
        r.print(9, 1, QStringLiteral("CÓD. CLIENTE: ") + p.text(QStringLiteral("codcli")) + QStringLiteral("                  FONE RES:") +
                          d.cliente.text(QStringLiteral("tel1")),
                s17);
        r.print(10, 1, QStringLiteral("CLIENTE     : ") + p.text(QStringLiteral("cliente")), s17);
        r.print(10, 60, QStringLiteral("MODELO      :   ") + p.text(QStringLiteral("modelo")), s17);
        r.print(11, 1, QStringLiteral("ENDEREÇO    : ") + p.text(QStringLiteral("endereco")) + QLatin1Char(' ') + p.text(QStringLiteral("bairro")),
                s17);
        r.print(12, 1, QStringLiteral("              ") + p.text(QStringLiteral("cidade")) + QStringLiteral(" - ") + p.text(QStringLiteral("uf")),
                s17);
        r.print(13, 60,
                QStringLiteral("ATENDIMENTO :   ") + p.text(QStringLiteral("tipoatendimento")) + QStringLiteral("  ") +
                    p.value(QStringLiteral("dtpedido")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                s17);
        r.print(14, 1, QString(80, QLatin1Char('_')));
        r.print(15, 1, QStringLiteral("ALEGAÇÕES DO CLIENTE: ") + p.text(QStringLiteral("defeito")), s17);
        r.print(16, 1, QStringLiteral("ACESSÓRIOS          : ") + p.text(QStringLiteral("acessorios")), s17);
        r.print(18, 1, QStringLiteral("CONDIÇÕES EM QUE O APARELHO FOI ENTREGUE À OFICINA: ") + p.text(QStringLiteral("obs1")), s17);
        r.print(19, 1, QString(80, QLatin1Char('_')));
        r.print(20, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), estiloDoc(17, true, true));
        // The protocol lists only quantity and description, both at pitch 17.
        const auto titulos = [&r, s17](int linha) {
            r.print(linha, 1, QStringLiteral("QTDE"), s17);
            r.print(linha, 15, QStringLiteral("PRODUTO/SERVIÇO"), s17);
        };
        titulos(21);
        // The declaration is printed at column 45 on rows 20 to 24, beside the first item rows.
        // The items use only columns 1 and 15.
        const QStringList declaracao = {QStringLiteral("DECLARO QUE ESTE PRODUTO POR MIM ENTREGUE"),
                                        QStringLiteral("AOS CUIDADOS DESTA AUTORIZADA ") + d.fornecGarantia,
                                        QStringLiteral("PARA ASSITÊNCIA TÉCNICA, FOI-ME DEVOLVIDO"),
                                        QStringLiteral("EM PERFEITAS CONDIÇÕES DE FUNCIONAMENTO APÓS"),
                                        QStringLiteral("TER SIDO TESTADO EM MINHA PRESENÇA.      ")};
        for (int k = 0; k < declaracao.size(); ++k)
            r.print(20 + k, 45, declaracao.at(k), s17);
        // fim is 8 because the copy's caption goes on row ultimo + 8, after the two signature
        // lines at + 3/+ 4 and + 6/+ 7.
        const int ultimo = itens(
            22, 8,
            [&](int linha, int i) {
                r.print(linha, 1, qtdeTexto(t.valor(i, QStringLiteral("qt")).toDouble()), s17);
                r.print(linha, 15, t.valor(i, QStringLiteral("descricao")).toString(), s17);
            },
            titulos);
        // The date and a signature line, reused for both the customer's and the technician's
        // signatures.
        const QString traco = hoje + QStringLiteral("                      __________________________________");
        r.print(ultimo + 3, 45, traco, s17);
        r.print(ultimo + 4, 45, QStringLiteral("   DATA                                ASSINATURA DO CLIENTE"), s17);
        r.print(ultimo + 6, 45, traco, s17);
        r.print(ultimo + 7, 45, QStringLiteral("   DATA                                ASSINATURA DO TÉCNICO"), s17);
        // Each copy ends with its own caption. For the first copy this comes just before the new
        // page that the second copy opens.
        r.print(ultimo + 8, 1, via, estiloDoc(12, true));
    }
    r.close();
    return r;
}
