#include "Vendas.h"

#include "Database.h"
#include "OrdemServico.h"
#include "Recusa.h"

#include <QRegularExpression>

namespace {

Recusa avisoVenda(const QString &mensagem, const QString &campo, Recusa::Icone icone = Recusa::Icone::Erro)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), icone, campo);
}

std::optional<Row> linhaPorCodigo(Database &db, const QString &sql, const QString &codigo)
{
    const std::optional<qint64> c = codigoDigitado(codigo);
    if (!c)
        return std::nullopt;
    return db.row(sql, {*c});
}

Money dinheiroDaVenda(const QVariant &v)
{
    return Money::fromDouble(v.toDouble());
}

} // namespace

std::optional<qint64> codigoDigitado(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const qint64 codigo = t.toLongLong();
    return codigo > 0 ? std::optional<qint64>(codigo) : std::nullopt;
}

std::optional<double> numeroDigitado(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\d+([.,]\\d*)?$|^[.,]\\d+$"));
    QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

double percentualDescontoVenda(double precoTabela, double preco)
{
    if (precoTabela <= 0 || preco >= precoTabela)
        return 0;
    return (precoTabela - preco) * 100 / precoTabela;
}

QString textoPercentual(double percentual)
{
    return QString::number(percentual, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

qint64 abreVenda(Database &db, const QString &codUsuario, const QDate &hoje)
{
    return db.insert(QStringLiteral("INSERT INTO pedido (dtpedido, codusur, osgarantia) VALUES (?, ?, 'N')"),
                     {hoje, codUsuario});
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
    return linhaPorCodigo(db, QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ? AND recebecomissao = 'S'"),
                          codigo);
}

Tabela clientesVenda(Database &db, const QString &nome)
{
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

double confereQuantidadeVenda(const QString &texto)
{
    const std::optional<double> qt = numeroDigitado(texto);
    if (!qt || *qt <= 0)
        throw avisoVenda(QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"),
                         QStringLiteral("qt"));
    return *qt;
}

double conferePrecoVenda(Database &db, const Row &produto, const QString &texto)
{
    const std::optional<double> preco = numeroDigitado(texto);
    if (!preco)
        throw avisoVenda(QStringLiteral("Por favor, digite um valor válido para o preço negociado"),
                         QStringLiteral("preco"));
    if (*preco < produto.number(QStringLiteral("vlmenorpreco"))) {
        const QString permite =
            db.scalar(QStringLiteral("SELECT permitevenderqqpreco FROM cadparametos ORDER BY CodParametos LIMIT 1"))
                .toString();
        if (permite == QLatin1String("N") || permite.isEmpty())
            throw avisoVenda(
                QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado."),
                QStringLiteral("preco"), Recusa::Icone::Aviso);
    }
    return *preco;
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
    const Row r = db.row(QStringLiteral("SELECT SUM(vlbruto) AS bruto, SUM(vlliq) AS liquido, SUM(vlcusto) AS custo,"
                                        " SUM(vlcomissao) AS comissao FROM pedidoitens WHERE numped = ?"),
                         {numped})
                      .value_or(Row());
    TotaisVenda t;
    t.bruto = dinheiroDaVenda(r.value(QStringLiteral("bruto")));
    t.liquido = dinheiroDaVenda(r.value(QStringLiteral("liquido")));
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

TotaisVenda incluiItemVenda(Database &db, const ItemVenda &item)
{
    const std::optional<Row> produto = produtoVenda(db, item.codprod);
    if (!produto)
        throw avisoVenda(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."),
                         QStringLiteral("codprod"), Recusa::Icone::Informacao);
    const double qt = confereQuantidadeVenda(item.qt);
    const double preco = conferePrecoVenda(db, *produto, item.preco);
    const std::optional<Row> atendente = atendenteVenda(db, item.codfunc);
    if (!atendente)
        throw avisoVenda(QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"),
                         QStringLiteral("codfunc"));
    const QVariant especial = atendente->value(QStringLiteral("comissaoespecial"));
    double taxa = produto->number(QStringLiteral("percomis"));
    if (!especial.isNull() && especial.toDouble() != 0) {
        if (especial.toDouble() < 0)
            throw avisoVenda(
                QStringLiteral("A comissão especial do atendente está negativa. Corrija o cadastro do funcionário"
                               " antes de incluir o item."),
                QStringLiteral("codfunc"));
        taxa = especial.toDouble();
    }
    const double precoTabela = produto->number(QStringLiteral("punit"));
    const qint64 codprod = produto->integer(QStringLiteral("codprod"));
    const qint64 codfunc = atendente->integer(QStringLiteral("codfunc"));
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, item.numped);
        db.execute(QStringLiteral("UPDATE cadprod SET DTULTVENDA = CURRENT_DATE WHERE codprod = ?"), {codprod});
        const qint64 coditem = db.insert(
            QStringLiteral(
                "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vldesc, vlliq, dtpedido, codfunc, pcusto,"
                " comanda, ptabela) VALUES (?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, ?, ?, 0, ?)"),
            {item.numped, item.codcli > 0 ? QVariant(item.codcli) : QVariant(QMetaType(QMetaType::LongLong)), codprod,
             preco, qt, percentualDescontoVenda(precoTabela, preco), precoTabela, codfunc,
             produto->value(QStringLiteral("pcusto")), precoTabela});
        db.execute(QStringLiteral(
                       "UPDATE pedidoitens SET vlbruto = TRUNCATE(ptabela * qt, 2), vlliq = TRUNCATE(punit * qt, 2),"
                       " vlcomissao = TRUNCATE(TRUNCATE(punit * qt, 2) * (? / 100), 2),"
                       " vlcusto = TRUNCATE(pcusto * qt, 2) WHERE coditem = ?"),
                   {taxa, coditem});
        const TotaisVenda totais = gravaTotaisVenda(db, item.numped, item.codUsuario, item.codcli);
        t.commit();
        return totais;
    });
}

TotaisVenda excluiItemVenda(Database &db, qint64 numped, qint64 coditem, const QString &codUsuario)
{
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const qint64 codcli = travaPedido(db, numped).integer(QStringLiteral("codcli"));
        if (db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ? AND coditem = ?"), {numped, coditem}) == 0)
            throw avisoVenda(QStringLiteral("O item não existe mais neste pedido."), QString(), Recusa::Icone::Aviso);
        const TotaisVenda totais = gravaTotaisVenda(db, numped, codUsuario, codcli);
        t.commit();
        return totais;
    });
}

void finalizaVenda(Database &db, qint64 numped, qint64 codcli)
{
    if (codcli <= 0 || !clienteVenda(db, QString::number(codcli)))
        throw avisoVenda(QStringLiteral("Informe o cliente do pedido antes de encerrá-lo."), QStringLiteral("codcli"),
                         Recusa::Icone::Aviso);
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, numped);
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
        travaPedido(db, numped, QStringLiteral("O pedido já foi faturado no caixa e não pode mais ser cancelado."));
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        db.execute(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        t.commit();
    });
}
