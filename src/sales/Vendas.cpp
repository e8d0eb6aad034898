/*
 * Handles counter sales: it parses typed codes and numbers, looks up customers, products and
 * attendants, computes line values and order totals, and writes items, finishes and cancellations.
 * Checks that need no lock (customer, product, quantity, price, attendant) run before any
 * transaction, so such a refusal writes nothing. Each write runs inside retryOnDeadlock with a
 * Transaction and locks the order through travaPedido first. Item inserts and deletes then
 * recompute the order row's totals from the stored items with gravaTotaisVenda, so items another
 * station added under the same lock are included.
 */
#include "Vendas.h"

#include "Database.h"
#include "Estoque.h"
#include "ItensOS.h"
#include "OrdemServico.h"
#include "Recusa.h"

#include <QRegularExpression>

namespace {

// All refusals here share this title. The icon defaults to error, and campo names the field the
// refusal refers to.
Recusa avisoVenda(const QString &mensagem, const QString &campo, Recusa::Icone icone = Recusa::Icone::Erro)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), icone, campo);
}

// An invalid typed code yields no row without querying the database.
std::optional<Row> linhaPorCodigo(Database &db, const QString &sql, const QString &codigo)
{
    const std::optional<qint64> c = codigoDigitado(codigo);
    if (!c)
        return std::nullopt;
    return db.row(sql, {*c});
}

Money dinheiroDaVenda(const QVariant &v)
{
    return Money::fromDoubleCents(v.toDouble());
}

} // namespace

std::optional<qint64> codigoDigitado(const QString &texto)
{
    // At most 18 digits always fit in a qint64, so toLongLong cannot overflow. Signs, inner blanks
    // and letters fail the match. " 42 " gives 42, while "0" and "000" are rejected by the
    // positive check below.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const qint64 codigo = t.toLongLong();
    return codigo > 0 ? std::optional<qint64>(codigo) : std::nullopt;
}

Money percentualDescontoVenda(Money precoTabela, Money preco)
{
    // A missing or non-positive table price, or a price at or above it, means no discount. With a
    // table price of 100 and a price of 80, the difference of 20 is passed to percentOf against
    // 100.
    if (precoTabela <= Money() || preco >= precoTabela)
        return Money();
    return (precoTabela - preco).percentOf(precoTabela);
}

QString textoPercentual(Money percentual)
{
    // Its four places, without the zeros at the end ("12,5", "0").
    QString texto = QString::number(percentual.toDouble(), 'f', 4);
    // The 'f' format always has a point, so stripping zeros stops at it at the latest: "7.2500"
    // becomes "7.25", then "7,25".
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    // This removes the point left when every decimal was zero, for example "3.0000" to "3." to
    // "3".
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

qint64 abreVenda(Database &db, const QString &codUsuario, const QDate &hoje, qint64 filial)
{
    // A new counter order counted in statistics, not a warranty order, with an empty order type,
    // for the given branch.
    return db.insert(QStringLiteral("INSERT INTO pedido (dtpedido, codusur, osgarantia, Estatistica, tipopedido, CodFilial)"
                                    " VALUES (?, ?, 'N', 'S', '', ?)"),
                     {hoje, codUsuario, filial});
}

std::optional<Row> clienteVenda(Database &db, const QString &codigo)
{
    return linhaPorCodigo(db, QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), codigo);
}

std::optional<Row> produtoVenda(Database &db, const QString &codigo)
{
    return linhaPorCodigo(db, QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), codigo);
}

std::optional<Row> atendenteVenda(Database &db, const QString &codigo)
{
    // Only employees marked to receive commission count as attendants.
    return linhaPorCodigo(db, QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ? AND recebecomissao = 'S'"),
                          codigo);
}

Tabela clientesVenda(Database &db, const QString &nome)
{
    // An empty name returns an empty table without querying. Otherwise customers are matched by
    // name prefix, capped at 500 rows.
    if (nome.isEmpty())
        return Tabela();
    return leTabela(
        db,
        QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, cpf FROM cadcliente WHERE cliente LIKE ?"
                       " ORDER BY cliente LIMIT 500"),
        {Database::likePrefix(nome)});
}

Tabela atendentesVenda(Database &db, const QString &nome)
{
    if (nome.isEmpty())
        return Tabela();
    return leTabela(
        db,
        QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? AND recebecomissao = 'S' ORDER BY nome"),
        {Database::likePrefix(nome)});
}

Tabela abertosDoCliente(Database &db, qint64 codcli)
{
    // atraso is the number of days since the due date, and it is negative for dates still ahead.
    // Only unpaid receivables are listed, the earliest due first.
    return leTabela(
        db,
        QStringLiteral("SELECT contasreceber.codcli, cadcliente.cliente, contasreceber.numped, contasreceber.parcela,"
                       " contasreceber.dtfaturamento, contasreceber.dtvencimento,"
                       " DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS atraso, contasreceber.vlliq"
                       " FROM contasreceber JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                       " WHERE contasreceber.dtquitacao IS NULL AND cadcliente.codcli = ?"
                       " ORDER BY contasreceber.dtvencimento"),
        {codcli});
}

RegraNumero regraQuantidadeVenda(const std::optional<Row> &produto)
{
    // The second argument is true only when a product was found and quantidadeInteira accepts it.
    RegraNumero r = RegraNumero::quantidade(QStringLiteral("Qtde"), produto && quantidadeInteira(*produto));
    r.mensagem = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");
    r.icone = Recusa::Icone::Erro;
    r.coluna = QStringLiteral("qt");
    return r;
}

RegraNumero regraPrecoVenda()
{
    RegraNumero r = RegraNumero::valor(QStringLiteral("Preço negociado"));
    r.mensagem = QStringLiteral("Por favor, digite um valor válido para o preço negociado");
    r.icone = Recusa::Icone::Erro;
    r.coluna = QStringLiteral("preco");
    return r;
}

double confereQuantidadeVenda(const QString &texto, const std::optional<Row> &produto)
{
    return leNumero(texto, regraQuantidadeVenda(produto)).toDouble();
}

Money conferePrecoVenda(Database &db, const Row &produto, const QString &texto)
{
    const Money preco = leNumero(texto, regraPrecoVenda());
    // A price below the product's lowest allowed price passes only when the first parameter row's
    // flag is neither "N" nor empty.
    if (preco < Money::fromDouble(produto.number(QStringLiteral("vlmenorpreco")))) {
        const QString permite =
            db.scalar(QStringLiteral("SELECT permitevenderqqpreco FROM cadparametos ORDER BY CodParametos LIMIT 1"))
                .toString();
        if (permite == QLatin1String("N") || permite.isEmpty())
            throw avisoVenda(
                QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado."),
                QStringLiteral("preco"), Recusa::Icone::Aviso);
    }
    return preco;
}

LinhaVenda linhaVenda(const Row &produto, Money preco, double qt, Money taxaComissao)
{
    LinhaVenda l;
    // Gross comes from the table price and net from the negotiated price, each multiplied by qt
    // through timesTruncated2. Commission is taken from the net value.
    l.vlbruto = Money::fromDouble(produto.number(QStringLiteral("punit"))).timesTruncated2(qt);
    l.vlliq = preco.timesTruncated2(qt);
    l.vlcomissao = l.vlliq.percentTruncated2(taxaComissao);
    // Without a product cost, vlcusto stays empty, and the writers store a SQL null in its place.
    if (!produto.isNull(QStringLiteral("pcusto")))
        l.vlcusto = Money::fromDouble(produto.number(QStringLiteral("pcusto"))).timesTruncated2(qt);
    return l;
}

Tabela itensVenda(Database &db, qint64 numped)
{
    return leTabela(
        db,
        QStringLiteral("SELECT pedidoitens.coditem, pedidoitens.numped, pedidoitens.codprod, cadprod.descricao,"
                       " pedidoitens.qt, pedidoitens.punit, pedidoitens.vldesc, pedidoitens.vlliq, pedidoitens.ptabela"
                       " FROM pedidoitens JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                       " WHERE pedidoitens.numped = ? ORDER BY pedidoitens.coditem"),
        {numped});
}

TotaisVenda totaisVenda(Database &db, qint64 numped)
{
    // With no row, an empty Row is read instead.
    const Row r = db.row(QStringLiteral("SELECT SUM(vlbruto) AS bruto, SUM(vlliq) AS liquido, SUM(vlcusto) AS custo,"
                                        " SUM(vlcomissao) AS comissao FROM pedidoitens WHERE numped = ?"),
                         {numped})
                      .value_or(Row());
    TotaisVenda t;
    t.bruto = dinheiroDaVenda(r.value(QStringLiteral("bruto")));
    t.liquido = dinheiroDaVenda(r.value(QStringLiteral("liquido")));
    // The discount is derived, not summed: a gross of 150 and a net of 140 give 10.
    t.desconto = t.bruto - t.liquido;
    t.comissao = dinheiroDaVenda(r.value(QStringLiteral("comissao")));
    t.custo = dinheiroDaVenda(r.value(QStringLiteral("custo")));
    return t;
}

namespace {

// The order row's totals from its items, in the caller's transaction, on the order it locked.
TotaisVenda gravaTotaisVenda(Database &db, qint64 numped, const QString &codUsuario, qint64 codcli)
{
    const TotaisVenda t = totaisVenda(db, numped);
    db.execute(
        QStringLiteral("UPDATE pedido SET vltotal = ?, vldesconto = ?, vlliquido = ?, vlcomissao = ?, vlcusto = ?,"
                       " codusur = ?, comanda = 0, codcli = ? WHERE numped = ?"),
        {Database::value(t.bruto), Database::value(t.desconto), Database::value(t.liquido), Database::value(t.comissao),
         Database::value(t.custo), codUsuario, codcli > 0 ? QVariant(codcli) : QVariant(QMetaType(QMetaType::LongLong)),
         numped});
    return t;
}

} // namespace

// The customer is checked before anything else, so no item is added to an order without a known
// customer.
TotaisVenda incluiItemVenda(Database &db, const ItemVenda &item)
{
    // The item is the customer's: its commission follows the customer in the commission windows.
    if (item.codcli <= 0 || !clienteVenda(db, QString::number(item.codcli)))
        throw avisoVenda(QStringLiteral("Informe o cliente do pedido antes de incluir itens."), QStringLiteral("codcli"),
                         Recusa::Icone::Aviso);
    const std::optional<Row> produto = produtoVenda(db, item.codprod);
    if (!produto)
        throw avisoVenda(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."),
                         QStringLiteral("codprod"), Recusa::Icone::Informacao);
    const double qt = confereQuantidadeVenda(item.qt, produto);
    const Money preco = conferePrecoVenda(db, *produto, item.preco);
    const std::optional<Row> atendente = atendenteVenda(db, item.codfunc);
    if (!atendente)
        throw avisoVenda(QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"),
                         QStringLiteral("codfunc"));
    const QVariant especial = atendente->value(QStringLiteral("comissaoespecial"));
    Money taxa = Money::fromDouble(produto->number(QStringLiteral("percomis")));
    // A non-null, non-zero special rate replaces the product's rate, and a negative one is
    // refused. For a product at 5 and an attendant with 8, the item uses 8.
    if (!especial.isNull() && especial.toDouble() != 0) {
        if (especial.toDouble() < 0)
            throw avisoVenda(
                QStringLiteral("A comissão especial do atendente está negativa. Corrija o cadastro do funcionário"
                               " antes de incluir o item."),
                QStringLiteral("codfunc"));
        taxa = Money::fromDouble(especial.toDouble());
    }
    const Money precoTabela = Money::fromDouble(produto->number(QStringLiteral("punit")));
    const LinhaVenda linha = linhaVenda(*produto, preco, qt, taxa);
    const qint64 codprod = produto->integer(QStringLiteral("codprod"));
    const qint64 codfunc = atendente->integer(QStringLiteral("codfunc"));
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The order is locked before any write, and totals are summed after the insert, so items
        // added concurrently under the same lock are counted.
        travaPedido(db, item.numped);
        db.execute(QStringLiteral("UPDATE cadprod SET DTULTVENDA = CURRENT_DATE WHERE codprod = ?"), {codprod});
        // vldesc holds the discount percentage against the table price, and ptabela holds that
        // table price.
        db.insert(
            QStringLiteral(
                "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vldesc, vlliq, dtpedido, codfunc, pcusto,"
                " comanda, ptabela, vlbruto, vlcomissao, vlcusto) VALUES (?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, ?, ?, 0, ?, ?, ?, ?)"),
            {item.numped, item.codcli > 0 ? QVariant(item.codcli) : QVariant(QMetaType(QMetaType::LongLong)), codprod,
             Database::value(preco), qt, Database::value(percentualDescontoVenda(precoTabela, preco)),
             Database::value(linha.vlliq), codfunc, produto->value(QStringLiteral("pcusto")),
             Database::value(precoTabela), Database::value(linha.vlbruto), Database::value(linha.vlcomissao),
             linha.vlcusto ? Database::value(*linha.vlcusto) : QVariant(QMetaType(QMetaType::Double))});
        const TotaisVenda totais = gravaTotaisVenda(db, item.numped, item.codUsuario, item.codcli);
        t.commit();
        return totais;
    });
}

TotaisVenda excluiItemVenda(Database &db, qint64 numped, qint64 coditem, const QString &codUsuario)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The customer is taken from the locked order row, so rewriting the totals keeps that
        // customer.
        const qint64 codcli = travaPedido(db, numped).integer(QStringLiteral("codcli"));
        // An item whose commission was already paid is refused before anything is deleted.
        recusaComissaoPaga(db, numped, coditem, QStringLiteral("O item não pode ser alterado nem excluído."));
        // Zero deleted rows means another station removed the item first.
        if (db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ? AND coditem = ?"), {numped, coditem}) == 0)
            throw avisoVenda(QStringLiteral("O item não existe mais neste pedido."), QString(), Recusa::Icone::Aviso);
        const TotaisVenda totais = gravaTotaisVenda(db, numped, codUsuario, codcli);
        t.commit();
        return totais;
    });
}

void finalizaVenda(Database &db, qint64 numped, qint64 codcli)
{
    // The customer is checked before the transaction, so an unknown code writes nothing.
    if (codcli <= 0 || !clienteVenda(db, QString::number(codcli)))
        throw avisoVenda(QStringLiteral("Informe o cliente do pedido antes de encerrá-lo."), QStringLiteral("codcli"),
                         Recusa::Icone::Aviso);
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The lock comes first, so items inserted concurrently are not left without the customer
        // stamp.
        travaPedido(db, numped);
        // The order and its items carry the customer loaded, whenever it was loaded.
        db.execute(QStringLiteral("UPDATE pedido SET codcli = ? WHERE numped = ?"), {codcli, numped});
        db.execute(QStringLiteral("UPDATE pedidoitens SET codcli = ? WHERE numped = ?"), {codcli, numped});
        // The last visit is set to today, and the first service date only when it is still null.
        db.execute(QStringLiteral("UPDATE cadcliente SET dtultvisita = CURRENT_DATE,"
                                  " dtprimeiroservico = IFNULL(dtprimeiroservico, CURRENT_DATE) WHERE codcli = ?"),
                   {codcli});
        t.commit();
    });
}

void cancelaVenda(Database &db, qint64 numped)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The message passed to travaPedido is its refusal for an order already invoiced at the
        // cashier.
        travaPedido(db, numped, QStringLiteral("O pedido já foi faturado no caixa e não pode mais ser cancelado."));
        recusaComissaoPaga(db, numped, std::nullopt, QStringLiteral("O pedido não pode ser cancelado."));
        // Items are deleted before the order row they belong to.
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        t.commit();
    });
}
