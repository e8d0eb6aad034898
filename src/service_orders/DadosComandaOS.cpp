/*
 * Gathers what the order's receipts print: the pedido row with its attendant, payment form and
 * tender names, its items and its customer. leDadosComanda does the reading and dadosComandaMesa
 * wraps it to give nothing for an order without items. leNomesComanda reads the names again by
 * codes the caller passes, and empresaDaComanda picks the company header.
 */
#include "DadosComandaOS.h"

#include "Database.h"
#include "OrdemServico.h"

std::optional<DadosComanda> dadosComandaMesa(Database &db, qint64 numped, const QDate &dataPedido, const Row &empresa,
                                             const QString &usuario, const QDateTime &agora)
{
    DadosComanda d = leDadosComanda(db, numped, dataPedido, empresa, usuario, agora);
    // The order is read in full before the item count is checked.
    if (d.itens.tamanho() == 0)
        return std::nullopt;
    return d;
}

DadosComanda leDadosComanda(Database &db, qint64 numped, const QDate &dataPedido, const Row &empresa, const QString &usuario,
                            const QDateTime &agora)
{
    DadosComanda d;
    d.estilo = estiloMesa();
    d.itens = itensOS(db, numped);
    // LEFT JOINs keep the order when its attendant, payment form or tender is not registered;
    // those names then read blank. An order not found leaves an empty Row.
    const Row p = db.row(QStringLiteral("SELECT pedido.*, cadfunc.nome AS atendente, cadformapagamento.Descricao AS forma,"
                                        " cadmoeda.moeda AS nomemoeda FROM pedido"
                                        " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfunc"
                                        " LEFT JOIN cadformapagamento ON cadformapagamento.CodForma = pedido.CodForma"
                                        " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = pedido.CodMoeda WHERE pedido.numped = ?"),
                         {numped})
                      .value_or(Row());
    d.empresa = empresa;
    d.usuario = usuario;
    d.agora = agora;
    d.numped = numped;
    d.dataPedido = dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
    // The customer by the order's codcli; an order without one leaves no customer.
    d.cliente = db.row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {p.value(QStringLiteral("codcli"))});
    d.placa = p.text(QStringLiteral("placa"));
    d.chassi = p.text(QStringLiteral("numchassi"));
    d.marca = p.text(QStringLiteral("marca"));
    d.modelo = p.text(QStringLiteral("modelo"));
    d.ano = p.text(QStringLiteral("ano"));
    d.cor = p.text(QStringLiteral("Cor"));
    d.km = p.text(QStringLiteral("kilometragem"));
    d.obs1 = p.text(QStringLiteral("obs1"));
    d.atendente = p.text(QStringLiteral("atendente"));
    d.formaPagamento = p.text(QStringLiteral("forma"));
    d.moeda = p.text(QStringLiteral("nomemoeda"));
    // The gross total sums the items' vlliq. The discount is net less gross, so a discount shows
    // negative: items of 100,00 with a net 90,00 give -10,00.
    for (int i = 0; i < d.itens.tamanho(); ++i)
        d.totalBruto += Money::fromDouble(d.itens.valor(i, QStringLiteral("vlliq")).toDouble());
    d.totalLiquido = Money::fromDouble(p.number(QStringLiteral("vlliquido")));
    d.desconto = d.totalLiquido - d.totalBruto;
    return d;
}

// Each name is read by the code passed in, not by the stored order's; only the note is read from
// the stored order.
void leNomesComanda(Database &db, DadosComanda &d, const QVariant &codfunc, const QVariant &codForma,
                    const QVariant &codMoeda)
{
    d.obs1 = db.scalar(QStringLiteral("SELECT obs1 FROM pedido WHERE numped = ?"), {d.numped}).toString();
    d.atendente = db.scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc = ?"), {codfunc}).toString();
    d.formaPagamento =
        db.scalar(QStringLiteral("SELECT Descricao FROM cadformapagamento WHERE CodForma = ?"), {codForma}).toString();
    d.moeda = db.scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), {codMoeda}).toString();
}

// A non-empty session row wins; otherwise the branch's row, or an empty Row when there is none.
Row empresaDaComanda(Database &db, const Row &empresaSessao, const QVariant &filial)
{
    if (!empresaSessao.isEmpty())
        return empresaSessao;
    return db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {filial}).value_or(Row());
}
