#include "VendaFunc.h"

#include "Database.h"
#include "EstoqueFiliais.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

Recusa recusaVendaFunc(const QString &mensagem, const QString &campo, Recusa::Icone icone = Recusa::Icone::Erro)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), icone, campo);
}

Recusa jaEncerradaVendaFunc()
{
    return Recusa(QStringLiteral("Este pedido já foi encerrado."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

Recusa jaCanceladaVendaFunc()
{
    return Recusa(QStringLiteral("Este pedido já foi cancelado."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

QString historicoVendaFunc(qint64 numped)
{
    return QStringLiteral(" - CONSUMO DA LOJA REF. PEDIDO %1").arg(numped);
}

// An employee sale is finished once it has its voucher (its invoicing date is set from the first
// item on, so that date cannot tell). A locking read, which sees a voucher committed meanwhile.
bool encerradaVendaFunc(Database &db, qint64 numped, const QVariant &codfunc)
{
    return !codfunc.isNull() &&
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM vale WHERE codfunc = ? AND historico = ? LOCK IN SHARE MODE"),
                     {codfunc, historicoVendaFunc(numped)})
                   .toLongLong() > 0;
}

// Takes the order's turn, then locks it: its items, totals and finish hold still, also against
// the other nodes of a cluster (where a lock holds only its own node, and a voucher written
// through another node is certain to be seen only by a read after the turn). The order's row,
// when it still exists.
std::optional<Row> travaVendaFunc(Database &db, qint64 numped)
{
    tomaVez(db, QStringLiteral("vendafunc:%1").arg(numped));
    return db.row(QStringLiteral("SELECT codfuncdeb FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
}

// The order locked (see travaVendaFunc); one cancelled or finished is refused. Returns the
// order's employee (null before the first item).
QVariant pedidoAbertoVendaFunc(Database &db, qint64 numped)
{
    const std::optional<Row> pedido = travaVendaFunc(db, numped);
    if (!pedido)
        throw jaCanceladaVendaFunc();
    const QVariant codfunc = pedido->value(QStringLiteral("codfuncdeb"));
    if (encerradaVendaFunc(db, numped, codfunc))
        throw jaEncerradaVendaFunc();
    return codfunc;
}

} // namespace

qint64 abreVendaFunc(Database &db, const QString &codUsuario, const QDate &hoje)
{
    return db.insert(QStringLiteral("INSERT INTO pedido (dtpedido, codusur) VALUES (?, ?)"), {hoje, codUsuario});
}

std::optional<Row> funcionarioVendaFunc(Database &db, const QString &codigo)
{
    const std::optional<qint64> c = codigoDigitado(codigo);
    if (!c)
        return std::nullopt;
    return db.row(QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ?"), {*c});
}

TotaisVenda incluiItemVendaFunc(Database &db, const ItemVendaFunc &item)
{
    const std::optional<Row> produto = produtoVenda(db, item.codprod);
    if (!produto)
        throw recusaVendaFunc(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."),
                              QStringLiteral("codprod"), Recusa::Icone::Informacao);
    const double qt = confereQuantidadeVenda(item.qt, produto);
    const Money preco = leNumero(item.preco, regraPrecoVenda());
    const LinhaVenda linha = linhaVenda(*produto, preco, qt, Money());
    const std::optional<Row> funcionario = funcionarioVendaFunc(db, item.codfunc);
    if (!funcionario)
        throw recusaVendaFunc(
            QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"),
            QStringLiteral("codfunc"));
    const qint64 codfunc = funcionario->integer(QStringLiteral("codfunc"));
    const qint64 codprod = produto->integer(QStringLiteral("codprod"));
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const QVariant dono = pedidoAbertoVendaFunc(db, item.numped);
        // The voucher goes to one employee: the one of the first item.
        if (!dono.isNull() && dono.toLongLong() != codfunc)
            throw recusaVendaFunc(
                QStringLiteral("Este pedido é do funcionário %1. Para vender a outro funcionário, encerre ou "
                               "cancele este pedido e comece um novo.")
                    .arg(dono.toLongLong()),
                QStringLiteral("codfunc"), Recusa::Icone::Aviso);
        db.execute(QStringLiteral("UPDATE cadprod SET DTULTVENDA = CURRENT_DATE WHERE codprod = ?"), {codprod});
        db.insert(QStringLiteral(
                      "INSERT INTO pedidoitens (numped, codfuncdeb, codprod, punit, qt, vldesc, vlliq, dtpedido, pcusto,"
                      " comanda, ptabela, vlbruto, vlcusto) VALUES (?, ?, ?, ?, ?, 0, ?, CURRENT_DATE, ?, 999999, ?, ?, ?)"),
                  {item.numped, codfunc, codprod, Database::value(preco), qt, Database::value(linha.vlliq),
                   produto->value(QStringLiteral("pcusto")), produto->value(QStringLiteral("punit")),
                   Database::value(linha.vlbruto),
                   linha.vlcusto ? Database::value(*linha.vlcusto) : QVariant(QMetaType(QMetaType::Double))});
        // Summed after the order's lock: an item another station adds is never left out.
        const TotaisVenda totais = totaisVenda(db, item.numped);
        db.execute(
            QStringLiteral("UPDATE pedido SET vltotal = ?, vldesconto = ?, vlliquido = ?, vlcomissao = ?, vlcusto = ?,"
                           " codusur = ?, comanda = 0, dtfatura = ?, codfuncdeb = ? WHERE numped = ?"),
            {Database::value(totais.bruto), Database::value(totais.desconto), Database::value(totais.liquido),
             Database::value(totais.comissao), Database::value(totais.custo), item.codUsuario, item.hoje, codfunc,
             item.numped});
        t.commit();
        return totais;
    });
}

void finalizaVendaFunc(Database &db, qint64 numped, const QuemVendeFunc &quem)
{
    const qint64 codUsuario = SoNumeros(quem.CodUsuarioLogado).toLongLong();
    const qint64 filial = SoNumeros(quem.CodEmpresaAtual).toLongLong();
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const QVariant codfunc = pedidoAbertoVendaFunc(db, numped);
        const TotaisVenda totais = totaisVenda(db, numped);
        if (codfunc.isNull() ||
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong() == 0)
            throw recusaVendaFunc(QStringLiteral("Inclua ao menos um item antes de encerrar o pedido."),
                                  QStringLiteral("codprod"), Recusa::Icone::Aviso);
        const QVariant valor = Database::value(totais.liquido);
        db.insert(QStringLiteral("INSERT INTO vale (codfunc, dtvale, dtvenc, valor, quitado, codconta, codusur, nomeusur, historico)"
                                 " VALUES (?, CURRENT_DATE, CURRENT_DATE, ?, 'N', 2, ?, ?, ?)"),
                  {codfunc, valor, codUsuario, quem.UsuarioLogado, historicoVendaFunc(numped)});
        const QString nome = db.scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc = ?"), {codfunc}).toString();
        db.insert(QStringLiteral(
                      "INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago, moeda,"
                      " historico, codconta, quitado, codusur, nomeusur, codbanco, codusurbaixa)"
                      " VALUES (?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, '1', ?, 2, 'S', ?, ?, 1, ?)"),
                  {codfunc, valor, valor, QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO %1 - CONSUMO DA LOJA").arg(nome),
                   codUsuario, quem.UsuarioLogado, codUsuario});
        // The goods leave the total and the session branch's row, as in every other sale; summed
        // per product first, so several items of one product move it once.
        for (const Row &p : db.rows(QStringLiteral("SELECT i.codprod, SUM(i.qt) qt FROM pedidoitens i "
                                                   "JOIN cadprod p ON p.codprod = i.codprod AND p.revenda = 'S' "
                                                   "WHERE i.numped = ? GROUP BY i.codprod ORDER BY i.codprod"),
                                    {numped}))
            moveEstoqueFilial(db, p.integer(QStringLiteral("codprod")), filial, -p.number(QStringLiteral("qt")));
        t.commit();
    });
}

bool vendaFuncAberta(Database &db, qint64 numped)
{
    const std::optional<Row> pedido = db.row(QStringLiteral("SELECT codfuncdeb FROM pedido WHERE numped = ?"), {numped});
    return pedido && !encerradaVendaFunc(db, numped, pedido->value(QStringLiteral("codfuncdeb")));
}

void cancelaVendaFunc(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // One cancelled by another station (or by an earlier try whose answer was lost) is told.
        pedidoAbertoVendaFunc(db, numped);
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        t.commit();
    });
}
