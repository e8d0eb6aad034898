#include "VendaFunc.h"

#include "Database.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

Recusa recusaVendaFunc(const QString &mensagem, const QString &campo, Recusa::Icone icone = Recusa::Icone::Erro)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), icone, campo);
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
        // The voucher goes to one employee: the one of the first item.
        const QVariant dono =
            db.scalar(QStringLiteral("SELECT codfuncdeb FROM pedido WHERE numped = ? FOR UPDATE"), {item.numped});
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
    const Row pedido =
        db.row(QStringLiteral("SELECT pedido.codfuncdeb, pedido.vlliquido, cadfunc.nome FROM pedido"
                              " LEFT JOIN cadfunc ON cadfunc.codfunc = pedido.codfuncdeb WHERE pedido.numped = ?"),
               {numped})
            .value_or(Row());
    if (pedido.isNull(QStringLiteral("codfuncdeb")) ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong() == 0)
        throw recusaVendaFunc(QStringLiteral("Inclua ao menos um item antes de encerrar o pedido."),
                              QStringLiteral("codprod"), Recusa::Icone::Aviso);
    const qint64 codfunc = pedido.integer(QStringLiteral("codfuncdeb"));
    const QVariant valor = pedido.value(QStringLiteral("vlliquido"));
    const qint64 codUsuario = SoNumeros(quem.CodUsuarioLogado).toLongLong();
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        db.insert(
            QStringLiteral(
                "INSERT INTO vale (codfunc, dtvale, dtvenc, valor, quitado, codconta, codusur, nomeusur, historico)"
                " VALUES (?, CURRENT_DATE, CURRENT_DATE, ?, 'N', 2, ?, ?, ?)"),
            {codfunc, valor, codUsuario, quem.UsuarioLogado,
             QStringLiteral(" - CONSUMO DA LOJA REF. PEDIDO %1").arg(numped)});
        db.insert(QStringLiteral(
                      "INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago, moeda,"
                      " historico, codconta, quitado, codusur, nomeusur, codbanco, codusurbaixa)"
                      " VALUES (?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, '1', ?, 2, 'S', ?, ?, 1, ?)"),
                  {codfunc, valor, valor,
                   QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO %1 - CONSUMO DA LOJA")
                       .arg(pedido.text(QStringLiteral("nome"))),
                   codUsuario, quem.UsuarioLogado, codUsuario});
        // Summed per product first: a joined update would change a product once however many
        // items of the order name it.
        db.execute(
            QStringLiteral("UPDATE cadprod JOIN (SELECT codprod, SUM(qt) AS qt FROM pedidoitens WHERE numped = ?"
                           " GROUP BY codprod) vendido ON vendido.codprod = cadprod.codprod"
                           " SET cadprod.qtestoque = cadprod.qtestoque - vendido.qt WHERE cadprod.revenda = 'S'"),
            {numped});
        t.commit();
    });
}

void cancelaVendaFunc(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        t.commit();
    });
}
