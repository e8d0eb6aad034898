/*
 * Builds an order's two text receipts, one with values and one without, as lists of 47-column
 * lines for a receipt printer. Each starts from cabecalho, which lays out the company, order,
 * customer, vehicle and the item column titles. Each then adds its own item lines and footer. The
 * EstiloComanda carried in the data picks the label length and the line rules. estiloEditor and
 * estiloMesa return function-local statics, so the references they give stay valid.
 */
#include "ComandaOS.h"

#include "Cupom.h"
#include "TextHelpers.h"

namespace {

constexpr int W = Cupom::LarguraCupom;

QString separador()
{
    return QString(W, QLatin1Char('-'));
}

QString branco()
{
    return QString(W, QLatin1Char(' '));
}

// A count of zero or less gives nothing, so a field wider than its slot pushes the rest of the
// line right instead of being cut.
QString pad(qsizetype n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString dinheiro(double valor)
{
    return Money::fromDouble(valor).toString();
}

QString quantidade(double q)
{
    // Gives up to 15 significant digits with a decimal comma: 2.5 prints "2,5" and 3 prints "3".
    return QString::number(q, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool temNumero(const QString &texto)
{
    // A field counts only when its digits parse to a positive number, so empty text, zeros or a
    // failed parse leave the line out.
    return SoNumeros(texto).toLongLong() > 0;
}

// The block both documents share: header, order, customer and vehicle, and the items' titles.
// The document without values has labels one dot longer.
QStringList cabecalho(const DadosComanda &d, bool semValores)
{
    const EstiloComanda &e0 = d.estilo;
    // The long labels go to the document the style does not mark. With the editor style (false),
    // the document without values is long and the one with values is short. With the desk style
    // (true), it is the other way round.
    const bool longo = semValores != e0.longoComValores;
    // The long form adds one dot before the colon, so every label grows by one column.
    const auto rotulo = [longo](const QString &r) { return r + (longo ? QStringLiteral(".: ") : QStringLiteral(": ")); };
    const auto rotuloPedido = [&](const QString &r) {
        return r + (longo || e0.pedidoSempreLongo ? QStringLiteral(".: ") : QStringLiteral(": "));
    };
    const Row &e = d.empresa;
    // An absent customer is read as an empty Row, and its lines print with empty values.
    const Row c = d.cliente.value_or(Row());
    QStringList l;
    l << separador() << Cupom::Centralizado(e.text(QStringLiteral("FANTASIA")), W)
      << Cupom::Centralizado(e.text(QStringLiteral("ENDERECO")).trimmed() + QStringLiteral(", ") + e.text(QStringLiteral("numero")).trimmed(), W);
    const QString cidade = e.text(QStringLiteral("CIDADE")).trimmed();
    const QString uf = e.text(QStringLiteral("UF")).trimmed();
    const QString linhaCidade = cidade + QStringLiteral(", ") + uf;
    // The printed text is always "cidade, uf". By default the margin is measured on "cidade - uf",
    // which is one character longer, so with 47 columns an 11-character line gets 17 blanks
    // instead of 18.
    l << pad(Cupom::MargemCentro(W, e0.cidadeNoProprioTexto ? linhaCidade : cidade + QStringLiteral(" - ") + uf)) + linhaCidade
      << Cupom::Centralizado(e.text(QStringLiteral("telefone")).trimmed(), W) << separador()
      << Cupom::Centralizado(QStringLiteral("COMANDA SIMPLES CONFERENCIA"), W) << separador();
    l << rotulo(QStringLiteral("IMPRESSO POR")) + d.usuario
      << rotulo(QStringLiteral("IMPRESSO EM.")) + d.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << separador()
      << rotuloPedido(QStringLiteral("PEDIDO......")) + QStringLiteral("%1").arg(d.numped, 4, 10, QLatin1Char('0'));
    if (e0.comDataPedido)
        l << rotuloPedido(QStringLiteral("DT.PEDIDO...")) + d.dataPedido;
    const QString tipo = c.text(QStringLiteral("tipovenda"));
    // "P" is named public security only when the style allows it. Otherwise, like any other code,
    // it prints as VENDA DIRETA.
    l << QStringLiteral("TIPO DE VENDA: ") + (tipo == QLatin1String("T")   ? QStringLiteral("TAXISTA")
                                              : tipo == QLatin1String("R") ? QStringLiteral("REVENDA")
                                              : tipo == QLatin1String("P") && e0.segurancaPublica ? QStringLiteral("SEGURANCA PUBLICA")
                                                                           : QStringLiteral("VENDA DIRETA"));
    l << separador();
    if (temNumero(c.text(QStringLiteral("cpf"))))
        l << (e0.documentoCurto ? QStringLiteral("CPF: ") : rotuloPedido(QStringLiteral("CPF........."))) + c.text(QStringLiteral("cpf"));
    if (temNumero(c.text(QStringLiteral("cnpj"))))
        l << (e0.documentoCurto ? QStringLiteral("CNPJ: ") : rotuloPedido(QStringLiteral("CNPJ........"))) + c.text(QStringLiteral("cnpj"));
    // Only the customer's name is cut to the receipt width. The address, district and city lines
    // can run longer.
    l << c.text(QStringLiteral("cliente")).trimmed().left(W)
      << c.text(QStringLiteral("endereco")) + QStringLiteral(", ") + c.text(QStringLiteral("numero")) << c.text(QStringLiteral("bairro"))
      << c.text(QStringLiteral("cidade")) + QStringLiteral(" - ") + c.text(QStringLiteral("uf"));
    if (!c.text(QStringLiteral("complemento")).isEmpty())
        l << c.text(QStringLiteral("complemento"));
    l << branco() << QStringLiteral("TELEFONES:");
    // Each of the three phones prints only when it holds a positive number.
    for (const QString &tel : {QStringLiteral("Tel1"), QStringLiteral("Tel2"), QStringLiteral("Tel3")})
        if (temNumero(c.text(tel)))
            l << QStringLiteral(" * ") + c.text(tel);
    l << separador() << Cupom::Centralizado(QStringLiteral("DADOS DO VEICULO"), W) << rotulo(QStringLiteral("PLACA.......")) + d.placa;
    // The chassis prints only in the document without values, unless chassiNosDois asks for it in
    // both.
    if (semValores || e0.chassiNosDois)
        l << rotulo(QStringLiteral("CHASSI......")) + d.chassi;
    l << rotulo(QStringLiteral("FABRICANTE..")) + d.marca << rotulo(QStringLiteral("MODELO......")) + d.modelo
      << rotulo(QStringLiteral("ANO.........")) + d.ano << rotulo(QStringLiteral("COR.........")) + d.cor
      << rotulo(QStringLiteral("KILOMETRAGEM")) + d.km;
    l << separador() << branco() << Cupom::Centralizado(QStringLiteral("DOCUMENTO AUXILIAR DE VENDA"), W)
      << Cupom::Centralizado(QStringLiteral("NAO TEM VALOR FISCAL"), W) << branco() << separador()
      << QStringLiteral("CÓDIGO UND DESCRIÇÃO")
      << (semValores ? QStringLiteral(" QTDE       COD.FABRICANTE            COD.BARRAS")
                     : QStringLiteral(" QTDE") + QString(e0.larguraPreco - 5, QLatin1Char(' ')) +
                           QStringLiteral("PRECO      %DESC.   P.UINT. SUBTOTAL"))
      << separador();
    return l;
}

QString primeiraLinhaItem(const Tabela &t, int i)
{
    // The product code is zero-padded to six digits, followed by the unit, two blanks and the
    // trimmed description. The whole line is cut to 48 characters.
    return (QStringLiteral("%1").arg(t.valor(i, QStringLiteral("codprod")).toLongLong(), 6, 10, QLatin1Char('0')) +
            QLatin1Char(' ') + t.valor(i, QStringLiteral("und")).toString() + QStringLiteral("  ") +
            t.valor(i, QStringLiteral("descricao")).toString().trimmed())
        .left(48);
}

QString linhaTotal(const QString &rotulo, Money valor)
{
    return Cupom::LinhaPontilhada(rotulo, valor.toString(), W);
}

} // namespace

const EstiloComanda &estiloEditor()
{
    // A default-constructed style holds every default in the header.
    static const EstiloComanda e;
    return e;
}

const EstiloComanda &estiloMesa()
{
    // Aggregate order sets the first five members: the four flags true and obsSegundaLinhaAcimaDe
    // 41. larguraPreco and the later flags keep their defaults.
    static const EstiloComanda e{true, true, true, true, 41};
    return e;
}

QStringList MontaComandaValores(const DadosComanda &d)
{
    QStringList l = cabecalho(d, false);
    Money produtos;
    Money servicos;
    for (int i = 0; i < d.itens.tamanho(); ++i) {
        const Tabela &t = d.itens;
        const double qt = t.valor(i, QStringLiteral("qt")).toDouble();
        const double punit = t.valor(i, QStringLiteral("punit")).toDouble();
        const QString q = quantidade(qt);
        const QString u = dinheiro(punit);
        // The printed subtotal is the unit price times the quantity. The item's net value "vlliq"
        // is used only for the product and service totals.
        const QString s = Money::fromDouble(punit).times(qt).toString();
        l << primeiraLinhaItem(t, i);
        const double perdesc = t.valor(i, QStringLiteral("perdesc")).toDouble();
        // A discounted item shows the list price, the percent, the unit price and the subtotal.
        // Otherwise the unit price appears in both the price and the unit-price slots.
        if (perdesc > 0) {
            const QString p = dinheiro(t.valor(i, QStringLiteral("ptabela")).toDouble());
            const QString desc = dinheiro(perdesc) + QLatin1Char('%');
            // The slots are right-aligned: quantity in 3 columns, list price in larguraPreco,
            // percent in 11, unit price in 9 and subtotal in 10. With the default width, a
            // 5-character price gets 6 leading blanks.
            l << pad(3 - q.size()) + q + QStringLiteral(" x ") + pad(d.estilo.larguraPreco - p.size()) + p + pad(11 - desc.size()) + desc +
                     pad(9 - u.size()) + u + pad(10 - s.size()) + s;
        } else {
            // Here 20 covers the percent and unit-price slots together (11 + 9), so the second
            // copy of the price ends where the unit price would.
            l << pad(3 - q.size()) + q + QStringLiteral(" x ") + pad(d.estilo.larguraPreco - u.size()) + u + pad(20 - u.size()) + u +
                     pad(10 - s.size()) + s;
        }
        l << QStringLiteral(" ");
        const Money liquido = Money::fromDouble(t.valor(i, QStringLiteral("vlliq")).toDouble());
        // Only "N" counts as a service. Any other value, including empty, is added to the
        // products.
        if (t.valor(i, QStringLiteral("revenda")).toString() == QLatin1String("N"))
            servicos += liquido;
        else
            produtos += liquido;
    }
    if (!d.obs1.isEmpty()) {
        l << QStringLiteral("OBSERVAÇÃO:") << d.obs1.left(W);
        // The note prints in 47-column slices: the first whole, then up to 15 more, each trimmed,
        // with blank slices skipped. A 100-character note gives slices at 0, 47 and 94. Anything
        // past 752 characters is not printed.
        for (int fatia = 1; fatia <= 15 && fatia * W < d.obs1.size(); ++fatia) {
            const QString parte = d.obs1.mid(fatia * W, W).trimmed();
            if (!parte.isEmpty())
                l << parte;
        }
    }
    // The product and service totals are the sums worked out above. The gross, discount and amount
    // due are printed as the data gives them, not recomputed.
    l << separador() << QString(48, QLatin1Char(' ')) << QStringLiteral("PAGAMENTO: ") + d.formaPagamento
      << QString(11, QLatin1Char(' ')) + d.moeda << linhaTotal(QStringLiteral("VALOR DOS PRODUTOS"), produtos)
      << linhaTotal(QStringLiteral("VALOR DOS SERVIÇOS"), servicos) << QStringLiteral(" ")
      << linhaTotal(QStringLiteral("VALOR BRUTO"), d.totalBruto) << linhaTotal(QStringLiteral("VALOR DESCONTO"), d.desconto)
      << QStringLiteral("  ") << linhaTotal(QStringLiteral("VALOR A RECEBER"), d.totalLiquido) << branco()
      << QStringLiteral("ATENDENTE: ") + d.atendente << branco()
      << Cupom::Centralizado(QStringLiteral("OBRIGADO PELA PREFERENCIA"), W) << branco() << separador();
    return l;
}

QStringList MontaComandaSemValores(const DadosComanda &d)
{
    // This document has no prices. Each item shows its quantity, maker's code and bar code.
    QStringList l = cabecalho(d, true);
    for (int i = 0; i < d.itens.tamanho(); ++i) {
        const Tabela &t = d.itens;
        const QString q = quantidade(t.valor(i, QStringLiteral("qt")).toDouble());
        const QString f = t.valor(i, QStringLiteral("codfabricante")).toString();
        const QString b = t.valor(i, QStringLiteral("ean13")).toString();
        // The maker's code is right-aligned in 11 columns and the bar code in 30.
        l << primeiraLinhaItem(t, i) << pad(3 - q.size()) + q + QStringLiteral(" x ") + pad(11 - f.size()) + f + pad(30 - b.size()) + b
          << QStringLiteral(" ");
    }
    if (!d.obs1.isEmpty()) {
        l << QStringLiteral("OBSERVAÇÃO:") << d.obs1.left(W);
        // Only one more slice, characters 48 to 94, can follow. It prints when the note is longer
        // than the style's limit (47 for the editor, 41 for the desk), so a desk note of 42 to 47
        // characters prints an empty second line.
        if (d.obs1.size() > d.estilo.obsSegundaLinhaAcimaDe)
            l << d.obs1.mid(W, W);
        l << branco();
    }
    // The footer here has only the attendant between separators, with no payment or totals.
    l << separador() << QStringLiteral("ATENDENTE: ") + d.atendente << separador();
    return l;
}
