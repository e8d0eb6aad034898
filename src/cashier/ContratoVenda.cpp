#include "ContratoVenda.h"

#include "Cupom.h"
#include "DataBr.h"
#include "Database.h"
#include "Extenso.h"
#include "FormataMascara.h"
#include "OrdemServico.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "Visualizacao.h"

namespace {

// The mask shared by every amount of the contract except the item quantities, which keep up to
// three decimals.
const QString mascaraValor = QStringLiteral("##,##0.00");

// Formats an amount with the contract's mask; used for the installments, the item prices and
// totals, and the order's gross and discount totals.
QString valorContrato(double v)
{
    return FormataMascara(Money::fromDoubleCents(v), mascaraValor);
}

// Pads on the left with blanks to the given width. A width of 0, the default in FormaContrato,
// leaves the text as it is, and a text already longer is not cut, as QString::rightJustified does
// without truncation.
QString alinhado(const QString &texto, int largura)
{
    return largura > 0 ? texto.rightJustified(largura, QLatin1Char(' ')) : texto;
}

// The label printed in bold with as many blanks as the value has characters, and the value over
// the blanks, so the label stands just before it, both ending at the right margin.
void rotuloDireita(PageReport &r, int linha, const QString &rotulo, const QString &valor)
{
    r.printRight(linha, 96, rotulo + QString(valor.size(), QLatin1Char(' ')), ReportStyle::at(15, true));
    r.printRight(linha, 96, valor, ReportStyle::at(15));
}

// One copy of the contract. It holds its own copies of the installments, items, buyer and company
// rows, so copia can be called once per copy with only the first line changing.
class Contrato {
public:
    Contrato(const QList<Row> &parcelas, const Tabela &itens, const Row &comprador, const Row &empresa, qint64 numped,
             const FormaContrato &forma)
        : m_parcelas(parcelas), m_itens(itens), m_comprador(comprador), m_empresa(empresa), m_numped(numped),
          m_forma(forma)
    {
    }

    // Prints one copy with b as its first line. It prints the header with order and vehicle data
    // on the right and the company centred, then the buyer block, the installments, and the total
    // in figures and words. The items follow when they fit, and the signature lines at b + 40 are
    // printed whatever the number of installments or items.
    void copia(PageReport &r, int b) const
    {
        const ReportStyle n15 = ReportStyle::at(15, true), s15 = ReportStyle::at(15), n17 = ReportStyle::at(17, true),
                          s17 = ReportStyle::at(17);
        // The order number comes from the first item row when there are items, else from the
        // number the contract was built with.
        const QString pedido = m_itens.tamanho() > 0 ? m_itens.valor(0, QStringLiteral("numped")).toString()
                                                     : QString::number(m_numped);
        r.printRight(b, 96, QStringLiteral("EMITIDO EM: ") + DataBr::format(m_comprador.value(QStringLiteral("dtpedido")).toDate()),
                     n15);
        r.printCenter(b, 48, QStringLiteral("CONTRATO DE COMPRA E VENDA"), ReportStyle::at(12, true));
        r.printRight(b + 1, 96, QStringLiteral("PEDIDO: ") + pedido, n15);
        r.printRight(b + 2, 96, QStringLiteral("PLACA: ") + m_comprador.text(QStringLiteral("placa")).trimmed(), s15);
        r.printRight(b + 3, 96, QStringLiteral("FABRICANTE: ") + m_comprador.text(QStringLiteral("Marca")), s15);
        r.printRight(b + 4, 96, QStringLiteral("MODELO: ") + m_comprador.text(QStringLiteral("modelo")), s15);
        const QString cidadeEmpresa = m_empresa.text(QStringLiteral("cidade")) + QStringLiteral(" - ") +
                                      m_empresa.text(QStringLiteral("uf"));
        const QStringList empresa = {m_empresa.text(QStringLiteral("fantasia")), m_empresa.text(QStringLiteral("razaosocial")),
                                     m_empresa.text(QStringLiteral("endereco")) + QStringLiteral(", ") +
                                         m_empresa.text(QStringLiteral("numero")),
                                     m_empresa.text(QStringLiteral("bairro")), cidadeEmpresa};
        // The five company lines are centred from b + 2 to b + 6, beside the right-aligned order
        // and vehicle lines, with the CNPJ under them at b + 7.
        for (int i = 0; i < empresa.size(); ++i)
            r.printCenter(b + 2 + i, 48, empresa.at(i), s15);
        r.printCenter(b + 7, 48, QStringLiteral("CNPJ: ") + m_empresa.text(QStringLiteral("cnpj")), s15);
        r.print(b + 8, 1, Cupom::LinhaTracejada());
        r.print(b + 9, 1, QStringLiteral("DADOS DO SACADO"), ReportStyle::at(12, true));
        r.print(b + 11, 1, QStringLiteral("NOME DO SACADO....:"), n15);
        r.print(b + 11, 17, m_comprador.text(QStringLiteral("cliente")), s15);
        rotuloDireita(r, b + 11, QStringLiteral("CPF/CNPJ: "), m_comprador.text(QStringLiteral("cnpj")));
        r.print(b + 12, 1, QStringLiteral("ENDEREÇO..........:"), n15);
        r.print(b + 12, 17,
                m_comprador.text(QStringLiteral("endereco")) + QStringLiteral(", ") + m_comprador.text(QStringLiteral("numero")),
                s15);
        rotuloDireita(r, b + 12, QStringLiteral("CEP: "), m_comprador.text(QStringLiteral("cep")));
        r.print(b + 13, 1, QStringLiteral("PRAÇA DE PAGAMENTO:"), n15);
        r.print(b + 13, 17, cidadeEmpresa, s15);
        r.print(b + 14, 1, Cupom::LinhaTracejada());

        // n is the number of installment rows read for the order; with n of 0 only the left header
        // is printed and the total moves up to b + 17, as linhasEsquerda returns 0.
        const int n = int(m_parcelas.size());
        const int esquerda = linhasEsquerda(n);
        auto cabecalho = [&](int c1, int c2, int c3) {
            r.print(b + 15, c1, QStringLiteral("FORMA"), n17);
            r.print(b + 15, c2, QStringLiteral("VENCIMENTO"), n17);
            r.printRight(b + 15, c3, QStringLiteral("VALOR"), n17);
        };
        cabecalho(1, 15, 35);
        // The right-hand header appears only when a second column of installments can exist.
        if (n > 1)
            cabecalho(60, 76, 96);
        for (int i = 0; i < n; ++i) {
            const Row &p = m_parcelas.at(i);
            const bool naEsquerda = i < esquerda;
            // Rows of the left block go down from b + 16, and rows of the right block start again
            // at b + 16. Example with n = 5: the left block holds indexes 0 and 1 at b + 16 and b
            // + 17, and the right block holds 2, 3 and 4 at b + 16 to b + 18.
            const int linha = b + 16 + (naEsquerda ? i : i - esquerda);
            const QString valor = valorContrato(p.number(QStringLiteral("vlliq")));
            r.print(linha, naEsquerda ? 1 : 60, p.text(QStringLiteral("moeda")), s17);
            r.print(linha, naEsquerda ? 15 : 76, DataBr::format(p.value(QStringLiteral("dtvencimento")).toDate()), s17);
            // Only a single installment is padded to the form's width; with several, each value is
            // aligned at its column edge without padding.
            r.printRight(linha, naEsquerda ? 35 : 96, n == 1 ? alinhado(valor, m_forma.larguraValorParcela) : valor, s17);
        }
        const int I = b + 16 + esquerda;
        const Money liquido = Money::fromDoubleCents(m_comprador.number(QStringLiteral("vlliquido")));
        r.print(I + 1, 1, QStringLiteral("VALOR TOTAL: ") + FormataMascara(liquido, mascaraValor), n15);
        r.print(I + 3, 1, QStringLiteral("EXTENSO....: ") + ValorPorExtenso(liquido), s15);
        r.print(I + 4, 1, Cupom::LinhaTracejada());
        r.print(I + 5, 1,
                QStringLiteral("RECONHEÇO(EMOS) A EXATIDÃO DESTA DÍVIDA NA IMPORTÂNCIA ACIMA QUE PAGAREI(EMOS) A OU A SUA"
                               " ORDEM NA PRAÇA E VENCIMENTO ACIMA INDICADOS."),
                n17);
        const int k = m_itens.tamanho();
        // The item block ends with its totals line, two lines below the last item; it is left out
        // when that line would reach the signature lines.
        if (k < 10 && I + 9 + k < b + 40) {
            r.print(I + 7, 1, QStringLiteral("CÓDIGO"), n17);
            r.print(I + 7, 10, QStringLiteral("DESCRIÇÃO"), n17);
            r.printRight(I + 7, 66, QStringLiteral("UND."), n17);
            r.printRight(I + 7, 76, QStringLiteral("QTDE."), n17);
            r.printRight(I + 7, 86, QStringLiteral("PREÇO"), n17);
            r.printRight(I + 7, 96, QStringLiteral("SUB-TOTAL"), n17);
            // Unit, quantity, price and total of each item are padded to the form's item width
            // before being right-aligned; a width of 0 prints them as read.
            const int w = m_forma.larguraItens;
            for (int i = 0; i < k; ++i) {
                const int linha = I + 8 + i;
                r.print(linha, 1, m_itens.valor(i, QStringLiteral("codprod")).toString(), s17);
                r.print(linha, 10, m_itens.valor(i, QStringLiteral("descricao")).toString(), s17);
                r.printRight(linha, 66, alinhado(m_itens.valor(i, QStringLiteral("und")).toString(), w), s17);
                r.printRight(linha, 76,
                             alinhado(FormataMascara(Money::fromDouble(m_itens.valor(i, QStringLiteral("qt")).toDouble()),
                                                     QStringLiteral("##,##0.###")),
                                      w),
                             s17);
                r.printRight(linha, 86, alinhado(valorContrato(m_itens.valor(i, QStringLiteral("punit")).toDouble()), w), s17);
                r.printRight(linha, 96, alinhado(valorContrato(m_itens.valor(i, QStringLiteral("vlliq")).toDouble()), w), s17);
            }
            const int t = I + 9 + k;
            r.print(t, 1, QStringLiteral("VL.BRUTO: ") + valorContrato(m_comprador.number(QStringLiteral("vltotal"))), n15);
            r.print(t, 50, QStringLiteral("VL.DECONTO: ") + valorContrato(m_comprador.number(QStringLiteral("vldesconto"))), n15);
            r.printRight(t, 96, QStringLiteral("VL.LIQUIDO: ") + FormataMascara(liquido, mascaraValor), n15);
        }
        // Two lines of 53 underscores, one from the left margin and one ending at the right
        // margin, for the buyer's and the guarantor's signatures.
        const QString traco(53, QLatin1Char('_'));
        r.print(b + 40, 1, traco, s15);
        r.printRight(b + 40, 96, traco, s15);
        r.print(b + 41, 1, QStringLiteral("ASSINATURA DO SACADO"), n15);
        r.printRight(b + 41, 96, QStringLiteral("ASSINATURA DO AVALISTA"), n15);
        r.print(b + 43, 1,
                QStringLiteral("ESTAMOS CIENTES DA ABERTURA DE NOSSO CADASTRO/CRÉDITO E A INADIMPLENCIA DESTA OBRIGAÇÃO ESTARÁ"
                               " SUJEITA A INCLUSÃO NO"),
                s15);
        r.print(b + 44, 1,
                QStringLiteral("CADASTRO DE SPC/SERASA DE NOSSA EMPRESA, JUNTO AO CDL E TAMBÉM A COBRANÇA JUDICIAL "), s15);
        r.print(b + 45, 1, Cupom::LinhaTracejada());
    }

    // Rows of the left block: n / 2 with halves to the even number, the single one when n is 1.
    static int linhasEsquerda(int n)
    {
        // Zero and one installment both stay entirely in the left block.
        if (n <= 1)
            return n;
        // Worked values: n = 3 gives 2 left and 1 right, n = 4 gives 2 and 2, n = 5 gives 2 and 3,
        // and n = 7 gives 4 and 3. So the right block never holds more than one row over the left.
        const int metade = n / 2;
        return (n % 2 == 0 || metade % 2 == 0) ? metade : metade + 1;
    }

private:
    QList<Row> m_parcelas;
    Tabela m_itens;
    Row m_comprador;
    Row m_empresa;
    qint64 m_numped;
    FormaContrato m_forma;
};

} // namespace

// The cashier's form: the session's company and no padding.
FormaContrato contratoDoCaixa()
{
    FormaContrato f;
    f.titulo = QStringLiteral("Contrato de Compra e Venda");
    f.empresaDaSessao = true;
    return f;
}

// The installment plan's form, titled as a promissory note, with the register's first company and
// widths of 10 for a single installment and 6 for the item columns.
FormaContrato contratoDoPlano()
{
    FormaContrato f;
    f.titulo = QStringLiteral("Nota Promissória");
    f.empresaDaSessao = false;
    f.larguraValorParcela = 10;
    f.larguraItens = 6;
    return f;
}

std::optional<PageReport> contratoVenda(Database &db, qint64 numped, const Row &empresa, const FormaContrato &forma)
{
    const QString parcelas = QStringLiteral("SELECT cadmoeda.moeda, contasreceber.vlliq, contasreceber.dtvencimento"
                                            " FROM contasreceber JOIN cadmoeda ON contasreceber.moedaorig = cadmoeda.codmoeda"
                                            " WHERE contasreceber.numped = ?");
    // The installment query, limited to tender kinds PR, DS or CN and to one row, only tests
    // whether the order has such a receivable; without one nothing more is read.
    if (!db.row(parcelas + QStringLiteral(" AND cadmoeda.tipo IN ('PR', 'DS', 'CN') LIMIT 1"), {numped}))
        return std::nullopt;
    const std::optional<Row> comprador = db.row(
        QStringLiteral("SELECT IF(LENGTH(TRIM(cadcliente.cnpj)) > 9, cadcliente.cnpj, cadcliente.cpf) AS cnpj,"
                       " cadcliente.codcli, cadcliente.cliente, cadcliente.endereco, cadcliente.numero, cadcliente.bairro,"
                       " cadcliente.cidade, cadcliente.uf, cadcliente.cep, pedido.vlliquido, pedido.dtpedido, pedido.vltotal,"
                       " pedido.vldesconto, pedido.placa, pedido.Marca, pedido.modelo"
                       " FROM cadcliente JOIN pedido ON cadcliente.codcli = pedido.codcli WHERE pedido.numped = ?"),
        {numped});
    // All installments of the order are then listed whatever their kind, in receivable code order.
    // A missing buyer row becomes an empty Row, so the buyer fields print blank rather than
    // stopping the contract.
    Contrato c(db.rows(parcelas + QStringLiteral(" ORDER BY contasreceber.codrec"), {numped}), itensOS(db, numped),
               comprador.value_or(Row()), empresa, numped, forma);
    PageReport::Setup s;
    s.title = forma.titulo;
    s.rows = 92;
    s.columns = 96;
    s.linesPerInch = 8;
    s.defaultPitch = 12;
    s.marginsMm = QMarginsF(5, 5, 5, 5);
    PageReport r(s);
    r.setPlainLetters(true);
    r.open();
    c.copia(r, 1);
    c.copia(r, 47);
    r.close();
    return r;
}

void ImprimeContrato(Database &db, qint64 numped, const FormaContrato &forma, QWidget *owner)
{
    // With empresaDaSessao, the company is the one whose code is the session's current company
    // code passed through SoNumeros; otherwise it is primeiraEmpresa's row. A missing row prints
    // blank company fields.
    const Row empresa =
        forma.empresaDaSessao
            ? db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {SoNumeros(sessao().CodEmpresaAtual).toLongLong()})
                  .value_or(Row())
            : primeiraEmpresa(db).value_or(Row());
    // The preview opens only when contratoVenda returned a report.
    if (const std::optional<PageReport> r = contratoVenda(db, numped, empresa, forma))
        visualizaRelatorio(*r, owner);
}
