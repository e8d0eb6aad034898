/*
 * Validates, prices, writes and deletes service-order items, keeping stock, totals and the print
 * and service queues in step. Each write runs in retryOnDeadlock with a Transaction that first
 * locks the order through travaPedido and then, for an existing item, the item through
 * travaItemOS; gravaItemOS, liberaPrecoOS and excluiItemOS all keep that order. escreveItem is the
 * shared writer: it makes the stock rows, inserts or updates the item, moves stock by the change
 * in quantity and recomputes the order's totals. The checks refuse by throwing Recusa or
 * RecusaDoItem, and the commission helpers only compute the values escreveItem stores.
 */
#include "ItensOS.h"

#include "Acoes.h"
#include "Database.h"
#include "EstoqueFiliais.h"
#include "Login.h"
#include "OrdemServico.h"
#include "Recusa.h"
#include "TextHelpers.h"

namespace {

Money valorDo(const Row &r, const QString &coluna)
{
    return Money::fromDouble(r.number(coluna));
}

// Goods have revenda "S"; any other value, empty included, is handled as a service.
bool ehProduto(const Row &produto)
{
    return produto.text(QStringLiteral("revenda")) == QLatin1String("S");
}

Recusa aviso(const QString &mensagem, const QString &campo = QString())
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso, campo);
}

RecusaDoItem avisoDoItem(const QString &mensagem)
{
    return RecusaDoItem(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

// The session branch's stock row of a service, made when missing (goods get every branch's).
void linhaDaFilial(Database &db, qint64 codprod, qint64 codEmpresa)
{
    // The unlocked count is a fast path: when the row already exists, no turn is taken.
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM estoquef WHERE codfilial = ? AND codprod = ?");
    if (db.scalar(existe, {codEmpresa, codprod}).toLongLong() > 0)
        return;
    tomaVezEstoqueFiliais(db);
    // A locking read sees a row another station made while this one waited for its turn.
    if (db.scalar(existe + QStringLiteral(" LOCK IN SHARE MODE"), {codEmpresa, codprod}).toLongLong() == 0)
        db.insert(QStringLiteral("INSERT INTO estoquef (codfilial, codprod, qt) VALUES (?, ?, 0)"), {codEmpresa, codprod});
}

// Takes quantity out of the goods' stock (a negative quantity puts it back): the product's total
// and the branch's share. Services never move stock.
void moveEstoque(Database &db, qint64 codprod, double quantidade, qint64 codEmpresa)
{
    moveEstoqueFilial(db, codprod, codEmpresa, -quantidade);
}

// The item's row and stock moves, in the caller's transaction, on the order it locked
// (`pedido`, as travaPedido returned it).
qint64 escreveItem(Database &db, const ItemOS &item, const Row &pedido)
{
    // The branch comes from filialDoPedido on the locked order. Goods get stock rows in every
    // branch, services only in that branch.
    const qint64 codprod = item.produto.integer(QStringLiteral("codprod"));
    const qint64 filial = filialDoPedido(pedido, item.codEmpresa);
    if (ehProduto(item.produto))
        CriaEstoqueFiliais(db, QString::number(codprod));
    else
        linhaDaFilial(db, codprod, filial);
    // Line total as Money, punit times qt, e.g. 2,50 × 3 = 7,50, written to vlliq.
    const Money total = item.punit.times(item.qt);
    const ComissaoItemOS &c = item.comissao;
    // A null QVariant of type Double, used for the columns a release leaves empty.
    const QVariant vazio(QMetaType(QMetaType::Double));
    // The placeholders in colunas and the entries of valores must stay in the same order; extra
    // columns are added at the end of both.
    const QString colunas = QStringLiteral(
        "codcli = ?, codprod = ?, punit = ?, qt = ?, vlliq = ?, pcusto = ?, ptabela = ?, vllucro = ?,"
        " perlucro = ?, vllucroreal = ?, perlucroreal = ?, vlcomissao = ?,"
        " vlcomissaoexterna = ?, codfunc = ?, Estatistica = 'S', xUND = ?, perComissaoExt = ?, perComissao = ?");
    QVariantList valores = {item.codcli,
                            codprod,
                            Database::value(item.punit),
                            item.qt,
                            Database::value(total),
                            item.produto.value(QStringLiteral("pcusto")),
                            item.produto.value(QStringLiteral("punit")),
                            Database::value(item.lucro.LucroItem.round3()),
                            Database::value(item.lucro.PercLucroItem.round3()),
                            Database::value(item.lucro.LucroRealItem.round3()),
                            Database::value(item.lucro.PercLucroRealItem.round3()),
                            // A release writes its commission as worked out, and leaves the
                            // external commission and both rates empty.
                            Database::value(item.liberacao ? c.interna : c.interna.round2()),
                            item.liberacao ? vazio : Database::value(c.externa.round2()),
                            c.CodFuncItem,
                            item.produto.value(QStringLiteral("und")),
                            item.liberacao ? vazio : Database::value(c.taxaExterna),
                            item.liberacao ? vazio : Database::value(c.taxaInterna)};
    QString colunasItem = colunas;
    // vldesc is written only when the item carries one, so an update without it keeps the stored
    // discount.
    if (item.vldesc) {
        colunasItem += QStringLiteral(", vldesc = ?");
        valores << Database::value(*item.vldesc);
    }
    qint64 coditem = 0;
    if (item.coditem) {
        coditem = *item.coditem;
        // The stock moves by what changed from the quantity stored, whatever the window showed.
        const Row guardado = travaItemOS(db, item.numped, coditem);
        // Another product under the same key would move only the new one's stock.
        if (guardado.integer(QStringLiteral("codprod")) != codprod)
            throw avisoDoItem(
                QStringLiteral("O produto de um item lançado não pode ser trocado. Exclua o item e lance o"
                               " novo produto."));
        const double guardada = guardado.number(QStringLiteral("qt"));
        // coditem and numped are appended last to fill the WHERE placeholders.
        valores << coditem << item.numped;
        db.execute(QStringLiteral("UPDATE pedidoitens SET ") + colunasItem + QStringLiteral(" WHERE coditem = ? AND numped = ?"),
                   valores);
        // Example: with 2 stored, a new quantity of 5 takes 3 more out of stock, while a new
        // quantity of 1 gives -1, which puts one back.
        moveEstoque(db, codprod, item.qt - guardada, filial);
    } else {
        // numped fills the placeholder after the column list; dtpedido is set to today and
        // CodImpressora to 1.
        valores << item.numped;
        coditem = db.insert(QStringLiteral("INSERT INTO pedidoitens SET ") + colunasItem +
                                QStringLiteral(", numped = ?, dtpedido = CURRENT_DATE, CodImpressora = 1"),
                            valores);
        moveEstoque(db, codprod, item.qt, filial);
    }
    // Each write marks the product's last sale date and recomputes the order's totals in the same
    // transaction.
    db.execute(QStringLiteral("UPDATE cadprod SET dtultvenda = CURRENT_DATE WHERE codprod = ?"), {codprod});
    gravaTotaisOS(db, item.numped);
    return coditem;
}

} // namespace

void verificaEntradaItemOS(Database &db, const EntradaItemOS &entrada)
{
    // Only the digits of the customer code count; the customer must exist in cadcliente and must
    // not be customer 1.
    const QString cliente = SoNumeros(entrada.codCli);
    if (cliente.isEmpty() ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente WHERE codcli = ? AND codcli <> 1"), {cliente.toLongLong()})
                .toLongLong() == 0)
        throw Recusa(QStringLiteral("Antes de Inserir o Item, informar Cliente"), QStringLiteral("Abertura de OS"),
                     Recusa::Icone::Informacao, QStringLiteral("codcli"));
    // A payment field counts as empty when it is null, blank or "0". The checks run in order, and
    // the first failure is thrown naming its field.
    const auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty() || v.toString() == QLatin1String("0"); };
    if (vazio(entrada.CodMoeda))
        throw aviso(QStringLiteral("Por favor, indique uma CONDIÇÃO DE PAGAMENTO para prosseguir"), QStringLiteral("CodMoeda"));
    if (vazio(entrada.CodForma))
        throw aviso(QStringLiteral("Por favor, indique uma FORMA DE PAGAMENTO para prosseguir"), QStringLiteral("CodForma"));
    // The technician code is reduced to its digits; no digits, or 0, is refused.
    if (SoNumeros(entrada.codFunc).toLongLong() == 0)
        throw aviso(QStringLiteral("Precisa selecionar um técnico"), QStringLiteral("codfunc"));
    if (cliente.toLongLong() == 0)
        throw aviso(QStringLiteral("Precisa selecionar um cliente"), QStringLiteral("codcli"));
}

EstoqueItemOS verificaEstoqueItemOS(Database &db, const Row &produto, double quantidade, double quantidadeAnterior)
{
    // Services pass without reading stock, and so does every product when VerEstoque is not "S".
    if (!ehProduto(produto))
        return EstoqueItemOS::Suficiente;
    if (db.scalar(QStringLiteral("SELECT VerEstoque FROM cadparametos LIMIT 1")).toString() != QLatin1String("S"))
        return EstoqueItemOS::Suficiente;
    // Quantities as exact four-place values, so 0,3 − 0,8 is a shortfall of exactly half a unit.
    const Money aumento = Money::fromDouble(quantidade) - Money::fromDouble(quantidadeAnterior);
    // Only an increase is checked, so lowering or keeping a quantity never asks.
    if (aumento <= Money())
        return EstoqueItemOS::Suficiente;
    // Example: stock 0,3 and an increase of 0,9 leave -0,6, which rounds to -1 and is refused. An
    // increase of 0,8 leaves -0,5, which rounds to 0; it is asked about because the stock is below
    // the increase.
    const Money estoque = Money::fromDouble(
        db.scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = ?"), {produto.value(QStringLiteral("codprod"))})
            .toDouble());
    // Rounded to a whole unit, halves to the even neighbour: a shortfall of up to half a unit
    // is only asked about.
    if ((estoque - aumento).mulDiv(1, 1, Money::Rounding::HalfEven, 0) < Money())
        throw aviso(QStringLiteral("Não há estoque suficiente."));
    return estoque < aumento ? EstoqueItemOS::Perguntar : EstoqueItemOS::Suficiente;
}

qint64 tecnicoDoItem(const Row &produto, qint64 tecnico)
{
    // A product bound to its own technician keeps that one; a code with no digits, or 0, falls
    // back to the chosen technician.
    const qint64 proprio = SoNumeros(produto.text(QStringLiteral("codfunc"))).toLongLong();
    return proprio != 0 ? proprio : tecnico;
}

ComissaoItemOS comissaoLiberacaoOS(const Row &produto, Money preco, double quantidade, Money percComissaoItem,
                                   qint64 tecnico)
{
    // A release pays internal commission only when the product's percomis is positive, and then at
    // percComissaoItem on price × quantity, e.g. 100,00 × 2 at 5% gives 10,00. Rates and external
    // commission stay as constructed.
    ComissaoItemOS c;
    if (valorDo(produto, QStringLiteral("percomis")) > Money())
        c.interna = preco.times(quantidade).percent(percComissaoItem);
    c.CodFuncItem = tecnico;
    return c;
}

ComissaoItemOS comissaoItemOS(Database &db, const Row &produto, double quantidade, Money totalItem, Money subtotal,
                              Money comissaoTabela, const QString &tipoComissaoTabela, qint64 tecnico)
{
    ComissaoItemOS c;
    // A positive fixed amount is per unit and fills both commissions, so 2,00 × 3 gives 6,00 each,
    // and both rates stay as constructed.
    const Money fixa = valorDo(produto, QStringLiteral("vlfixComissao"));
    if (fixa > Money()) {
        c.interna = fixa.times(quantidade);
        c.externa = c.interna;
    } else {
        // Without a fixed amount, each commission is the product's rate applied to the item total.
        c.taxaInterna = valorDo(produto, QStringLiteral("percomis"));
        c.interna = totalItem.percent(c.taxaInterna);
        c.taxaExterna = valorDo(produto, QStringLiteral("PerComissExt"));
        c.externa = totalItem.percent(c.taxaExterna);
    }
    // A positive table commission replaces the internal amount; type "N" is an amount per unit and
    // clears both rates. The external amount is kept in either case.
    if (comissaoTabela > Money()) {
        if (tipoComissaoTabela == QLatin1String("N")) {
            c.interna = comissaoTabela.times(quantidade);
            c.taxaInterna = c.taxaExterna = Money();
        } else {
            // The table's commission here is a fraction of the subtotal, held to four places.
            c.interna = subtotal.mulDiv(comissaoTabela.raw(), Money::Scale, Money::Rounding::HalfEven);
            c.taxaInterna = c.taxaExterna = comissaoTabela;
        }
    }
    // For goods, the technician is kept only when cadfunc lists them with commission type P or T.
    if (ehProduto(produto)) {
        c.CodFuncItem = db.scalar(QStringLiteral("SELECT codfunc FROM cadfunc WHERE codfunc = ? AND tpcomissao IN ('P','T')"),
                                  {tecnicoDoItem(produto, tecnico)})
                            .toLongLong();
    } else if (c.externa.isZero() && c.taxaExterna.isZero()) {
        // A service's commission is the external one.
        c.externa = c.interna;
        c.taxaExterna = c.taxaInterna;
        c.interna = c.taxaInterna = Money();
    }
    return c;
}

Row travaItemOS(Database &db, qint64 numped, qint64 coditem)
{
    // FOR UPDATE locks the item row for the rest of the transaction; in this file, each caller has
    // locked the order before this point.
    const std::optional<Row> item = db.row(
        QStringLiteral("SELECT codprod, qt FROM pedidoitens WHERE coditem = ? AND numped = ? FOR UPDATE"), {coditem, numped});
    if (!item)
        throw avisoDoItem(QStringLiteral("O item não existe mais nesta OS."));
    // An item whose commission has been paid is refused before any change. Only codprod and qt are
    // returned.
    recusaComissaoPaga(db, numped, coditem, QStringLiteral("O item não pode ser alterado nem excluído."));
    return *item;
}

void recusaComissaoPaga(Database &db, qint64 numped, std::optional<qint64> coditem, const QString &consequencia)
{
    QString sql = QStringLiteral("SELECT pedidoitens.codprod, cadprod.descricao FROM pedidoitens"
                                 " LEFT JOIN cadprod ON cadprod.codprod = pedidoitens.codprod"
                                 " WHERE pedidoitens.numped = ? AND pedidoitens.dtpagcomissao IS NOT NULL");
    QVariantList valores{numped};
    // With coditem, only that item is checked; otherwise any item of the order is. The paid item
    // with the lowest coditem is named by its codprod and trimmed description, followed by the
    // consequence.
    if (coditem) {
        sql += QStringLiteral(" AND pedidoitens.coditem = ?");
        valores << *coditem;
    }
    const std::optional<Row> pago = db.row(sql + QStringLiteral(" ORDER BY pedidoitens.coditem LIMIT 1"), valores);
    if (pago)
        throw avisoDoItem(QStringLiteral("A comissão do item %1 - %2 já foi paga. %3")
                              .arg(pago->text(QStringLiteral("codprod")),
                                   pago->text(QStringLiteral("descricao")).trimmed(), consequencia));
}

qint64 gravaItemOS(Database &db, const ItemOS &item)
{
    return retryOnDeadlock(db, [&] {
        // The order is locked before the item is written, so two stations saving items of the same
        // order run one after the other.
        Transaction t(db);
        const Row pedido = travaPedido(db, item.numped);
        const qint64 coditem = escreveItem(db, item, pedido);
        t.commit();
        return coditem;
    });
}

std::optional<qint64> liberaPrecoOS(Database &db, const LiberacaoPrecoOS &quem, const ItemOS &item)
{
    // Login and password are trimmed before the check; a failed check is refused.
    const std::optional<qint64> supervisor = confereSenha(db, quem.login.trimmed(), quem.senha.trimmed());
    if (!supervisor)
        throw aviso(QStringLiteral("Login ou Senha incorreta!"));
    const Row usuario =
        db.row(QStringLiteral("SELECT * FROM cadusuario WHERE codusur = ?"), {*supervisor}).value_or(Row());
    // A status of "N" or a LiberaPreco of "N" is refused. A LiberaPreco other than "S", empty
    // included, returns nullopt and writes nothing.
    if (usuario.text(QStringLiteral("status")) == QLatin1String("N"))
        throw aviso(QStringLiteral("Este usuário está bloqueado. Procure o administrador do sistema."));
    if (usuario.text(QStringLiteral("LiberaPreco")) == QLatin1String("N"))
        throw aviso(QStringLiteral("Este usuário não tem permissão para liberação e preços."));
    if (usuario.text(QStringLiteral("LiberaPreco")) != QLatin1String("S"))
        return std::nullopt;
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row pedido = travaPedido(db, item.numped);
        // The release log, the customer's last visit and the item are committed together; both
        // user names are cut to 30 characters.
        db.insert(QStringLiteral("INSERT INTO liberacaopreco (codusuario, usuario, hora, data, codprod, pvenda, pliberado,"
                                 " menorpreco, numped, qtde, codusuariolibera, usuariolibera)"
                                 " VALUES (?, ?, ?, CURRENT_DATE, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {SoNumeros(quem.CodUsuarioLogado).toLongLong(), quem.UsuarioLogado.left(30), quem.hora,
                   item.produto.value(QStringLiteral("codprod")), item.produto.value(QStringLiteral("punit")),
                   Database::value(item.punit), item.produto.value(QStringLiteral("vlmenorpreco")), item.numped, item.qt,
                   *supervisor, usuario.text(QStringLiteral("login")).left(30)});
        db.execute(QStringLiteral("UPDATE cadcliente SET dtultvisita = CURRENT_DATE WHERE codcli = ?"), {item.codcli});
        const qint64 coditem = escreveItem(db, item, pedido);
        t.commit();
        return std::optional<qint64>(coditem);
    });
}

void podeExcluirItemOS(Database &db, const QString &codUsuario, bool abertaPelaMesa)
{
    // Only orders opened with abertaPelaMesa need the ExcluiItemPedido right.
    if (!abertaPelaMesa)
        return;
    const QString direito = db.scalar(QStringLiteral("SELECT ExcluiItemPedido FROM cadusuario WHERE codusur = ?"),
                                      {SoNumeros(codUsuario).toLongLong()})
                                .toString();
    if (!direitoConcedido(direito))
        throw aviso(QStringLiteral("Usuario sem permissão para excluir itens"));
}

bool itemNaFilaDeServicosOS(Database &db, qint64 coditem)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM servicos WHERE coditem = ?"), {coditem}).toLongLong() > 0;
}

void excluiItemOS(Database &db, const ExclusaoItemOS &e)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // The order is locked before the item, the same order as in gravaItemOS.
        const qint64 filial = filialDoPedido(travaPedido(db, e.numped), e.codEmpresa);
        const Row item = travaItemOS(db, e.numped, e.coditem);
        const qint64 codprod = item.integer(QStringLiteral("codprod"));
        const double qt = item.number(QStringLiteral("qt"));
        // For a new order the row is only deleted. For an existing one, a removal ticket is also
        // filed, and the item can leave the service queue.
        if (!e.ordemNova) {
            if (e.tiraDaFila) {
                db.execute(QStringLiteral("DELETE FROM servicos WHERE coditem = ?"), {e.coditem});
                // After the item's service rows are deleted, the lowest ordemAtendimento left in
                // the order is released: each of its rows not yet at "S" gets liberado "S" and the
                // current time.
                const QVariant setor = db.scalar(
                    QStringLiteral("SELECT ordemAtendimento FROM servicos WHERE numped = ? AND ordemAtendimento IS NOT NULL"
                       " ORDER BY ordemAtendimento LIMIT 1"),
                    {e.numped});
                if (setor.isValid())
                    db.execute(QStringLiteral("UPDATE servicos SET liberado = 'S', hrLiberado = CURRENT_TIME"
                                              " WHERE numped = ? AND ordemAtendimento <=> ? AND IFNULL(liberado, '') <> 'S'"),
                               {e.numped, setor});
            }
            // The removal ticket goes straight to "N", with TIPO "C" and the stored quantity.
            db.insert(QStringLiteral("INSERT INTO imprimir (numped, codprod, impressao, qtde, TIPO) VALUES (?, ?, 'N', ?, 'C')"),
                      {e.numped, codprod, qt});
        }
        db.execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ? AND coditem = ?"), {e.numped, e.coditem});
        // The negative quantity puts the stored amount back into the branch's stock.
        moveEstoque(db, codprod, -qt, filial);
        gravaTotaisOS(db, e.numped);
        t.commit();
    });
}

void RecalculaValoresItens(Database &db, qint64 numped)
{
    // Worked out as Money, item by item: the server's DOUBLE product would store 0,70 × 3 as 2,0999….
    const QList<Row> itens =
        db.rows(QStringLiteral("SELECT coditem, qt, punit FROM pedidoitens WHERE numped = ?"), {numped});
    // A null qt or punit writes NULL to both vlliq and vlorigin; otherwise both get punit × qt,
    // e.g. 1,15 × 4 = 4,60.
    for (const Row &i : itens) {
        const QVariant total =
            i.isNull(QStringLiteral("qt")) || i.isNull(QStringLiteral("punit"))
                ? QVariant(QMetaType(QMetaType::Double))
                : Database::value(valorDo(i, QStringLiteral("punit")).times(i.number(QStringLiteral("qt"))));
        db.execute(QStringLiteral("UPDATE pedidoitens SET vlliq = ?, vlorigin = ? WHERE coditem = ?"),
                   {total, total, i.value(QStringLiteral("coditem"))});
    }
}
