/*
 * Loads an order for reprinting and lays it out as a plain ticket of fixed-width text lines.
 * carregaComanda must run first: it fills a DadosComanda with the order's detail table and the
 * payment, tender and salesperson names, and ImprimeComandaCaixa only formats that struct.
 * Order-level fields (number, customer, note, discount, salesperson code) are read from row 0 of
 * the detail table, and the item lines come from every row. proximaOrdem is a separate helper that
 * flips a list's sort clause.
 */
#include "ComandaCaixa.h"

#include "Cupom.h"
#include "Database.h"
#include "FormataMascara.h"
#include "ListasCaixa.h"
#include "Vendas.h"

namespace {

// A document number or a telephone that says something: a digit other than 0.
bool temDigito(const QString &texto)
{
    // Only 1-9 count, so an empty text or a mask filled with zeros and punctuation gives false and
    // its line is left off the ticket.
    for (const QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

QString valorComanda(Money v)
{
    return FormataMascara(v, QStringLiteral("##,##0.00"));
}

} // namespace

DadosComanda carregaComanda(Database &db, qint64 numped)
{
    DadosComanda d;
    // The items are loaded even when the order row below cannot be read, so the ticket can still
    // print without payment names.
    d.itens = CarregaDetalhePedido(db, numped);
    const std::optional<Row> p = db.row(
        QStringLiteral("SELECT cadformapagamento.descricao pagamento, cadmoeda.moeda, cadfunc.nome FROM pedido"
                       " LEFT JOIN cadformapagamento ON cadformapagamento.CodForma = pedido.CodForma"
                       " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.codmoeda"
                       " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfunc WHERE pedido.numped = ?"),
        {numped});
    // With no order row, pagamento and atendente stay empty and moeda stays unset.
    if (p) {
        d.pagamento = p->text(QStringLiteral("pagamento"));
        // The LEFT JOIN yields NULL when the order's tender matches nothing; moeda then stays
        // unset and the ticket prints no tender line.
        if (!p->isNull(QStringLiteral("moeda")))
            d.moeda = p->text(QStringLiteral("moeda"));
        d.atendente = p->text(QStringLiteral("nome"));
    }
    return d;
}

QStringList ImprimeComandaCaixa(const DadosComanda &d, const QString &usuario, const QDateTime &agora)
{
    const int w = Cupom::LarguraCupomCaixa;
    const Tabela &t = d.itens;
    // Every header field comes from row 0, so an order without items has nothing to print.
    if (t.tamanho() == 0)
        return {};
    const auto campo = [&t](const char *coluna) { return t.valor(0, QString::fromLatin1(coluna)).toString(); };
    const QString traco(w, QLatin1Char('-'));
    const QString brancos(w, QLatin1Char(' '));
    QStringList l;
    l << traco << Cupom::Centralizado(QStringLiteral("COMANDA SIMPLES CONFERENCIA"), w) << traco;
    l << QStringLiteral("IMPRESSO POR: ") + usuario;
    l << QStringLiteral("IMPRESSO EM.: ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    l << traco;
    // The number is zero-padded to 4 digits: order 12 prints "PEDIDO: 0012", and longer numbers
    // keep all their digits.
    l << QStringLiteral("PEDIDO: %1").arg(t.valor(0, QStringLiteral("numped")).toLongLong(), 4, 10, QLatin1Char('0'));
    if (temDigito(campo("cpf")))
        l << QStringLiteral("CPF: ") + campo("cpf");
    if (temDigito(campo("cnpj")))
        l << QStringLiteral("CNPJ: ") + campo("cnpj");
    // The name is cut to the ticket width first, then trimmed.
    l << campo("cliente").left(w).trimmed();
    l << campo("endereco") + QStringLiteral(", ") + campo("numero");
    l << campo("bairro");
    l << campo("cidade") + QStringLiteral(" - ") + campo("uf");
    l << brancos << QStringLiteral("TELEFONES:");
    for (const char *tel : {"tel1", "tel2", "tel3"})
        if (temDigito(campo(tel)))
            l << QStringLiteral(" * ") + campo(tel);
    l << traco << QStringLiteral("CÓDIGO UND DESCRIÇÃO") << QStringLiteral("       QTDE      P.UINT.                SUBTOTAL")
      << traco;
    Money bruto;
    for (int i = 0; i < t.tamanho(); ++i) {
        const auto item = [&t, i](const char *coluna) { return t.valor(i, QString::fromLatin1(coluna)); };
        // Item code padded to 6 digits, then unit and trimmed description, the whole line cut to
        // the width.
        l << (QStringLiteral("%1").arg(item("codprod").toLongLong(), 6, 10, QLatin1Char('0')) + QLatin1Char(' ') +
              item("und").toString() + QStringLiteral("  ") + item("descricao").toString().trimmed())
                 .left(w);
        const double qt = item("qt").toDouble();
        const Money punit = Money::fromDouble(item("punit").toDouble());
        // Widths 9 + 3 (" x ") + 10 + 26 add up to 48, so the subtotal ends at the ticket's last
        // column. The printed subtotal is unit price × quantity, while the gross below adds each
        // item's vlliq.
        l << textoPercentual(Money::fromDouble(qt)).rightJustified(9) + QStringLiteral(" x ") +
                 valorComanda(punit).rightJustified(10) + valorComanda(punit.times(qt)).rightJustified(26);
        l << QStringLiteral(" ");
        bruto += Money::fromDoubleCents(item("vlliq").toDouble());
    }
    // The note is printed in at most two width-long pieces.
    const QString obs = campo("obs1");
    if (!obs.isEmpty()) {
        l << QStringLiteral("OBSERVAÇÃO:") << obs.left(w);
        if (obs.size() > 41)
            l << obs.mid(w, w);
        l << brancos;
    }
    // Net amount = gross − discount, e.g. 150.00 gross and 10.00 discount print 140.00 to receive.
    const Money desconto = Money::fromDoubleCents(t.valor(0, QStringLiteral("vldesconto")).toDouble());
    l << traco;
    l << Cupom::LinhaPontilhada(QStringLiteral("VALOR BRUTO"), valorComanda(bruto), w);
    l << Cupom::LinhaPontilhada(QStringLiteral("VALOR DESCONTO"), valorComanda(desconto), w);
    l << Cupom::LinhaPontilhada(QStringLiteral("VALOR A RECEBER"), valorComanda(bruto - desconto), w);
    l << traco;
    l << QString(18, QLatin1Char(' ')) + QStringLiteral("PARCELAMENTO");
    l << QString(31, QLatin1Char(' '));
    l << QStringLiteral("PAGAMENTO: ") + d.pagamento;
    if (d.moeda)
        l << QString(11, QLatin1Char(' ')) + *d.moeda;
    l << QStringLiteral(" ");
    // A salesperson code of 0 prints "VENDA DIRETA"; any other code prints the name read by
    // carregaComanda, which may be empty.
    if (t.valor(0, QStringLiteral("codfunc")).toLongLong() != 0)
        l << QStringLiteral("ATENDENTE: ") + d.atendente;
    else
        l << QString(18, QLatin1Char(' ')) + QStringLiteral("VENDA DIRETA");
    l << brancos << QString(11, QLatin1Char(' ')) + QStringLiteral("OBRIGADO PELA PREFERENCIA") << brancos << traco;
    return l;
}

QString proximaOrdem(const QString &atual, const QString &campo)
{
    // Exact, case-sensitive match: "cliente ASC" with campo "cliente" gives "cliente DESC";
    // "cliente DESC", "CLIENTE ASC" or an empty text gives "cliente ASC".
    return atual == campo + QStringLiteral(" ASC") ? campo + QStringLiteral(" DESC") : campo + QStringLiteral(" ASC");
}
