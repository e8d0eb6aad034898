/*
 * Lists invoiced orders by release state, colours their rows, and performs the two releases:
 * picking first, then delivery. The state lives in the order's liberadoem and entrega stamps: both
 * null means blocked, liberadoem set means released for picking, and entrega set means released
 * for delivery. The pode* checks refuse based on the row as the screen last read it. The libera*
 * functions write with a conditional UPDATE; when it changes no row, they re-read the order and
 * throw the refusal that fits its current state. Every refusal is a Recusa thrown as an exception.
 */
#include "StatusPedido.h"

#include "Acoes.h"
#include "Database.h"
#include "Recusa.h"
#include "Row.h"
#include "TextHelpers.h"

namespace {

// Every refusal in this file shares this title and the warning icon.
Recusa avisoStatusPedido(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

const QString jaEntregueStatusPedido = QStringLiteral("Pedido já liberado pra entrega");
const QString jaSeparadoStatusPedido = QStringLiteral("Pedido já liberado para separação");
const QString naoSeparadoStatusPedido = QStringLiteral("Pedido não está liberado para separação");

} // namespace

const QStringList &filtrosStatusPedido()
{
    static const QStringList f = {QStringLiteral("<< TODOS >>"), QStringLiteral("BLOQUEADO"),
                                  QStringLiteral("LIBERADO"), QStringLiteral("ENTREGA")};
    return f;
}

Tabela pedidosStatus(Database &db, FiltroStatusPedido filtro, const QString &cliente, const QDate &de, const QDate &ate)
{
    QString sql = QStringLiteral(
        "SELECT pedido.numped, pedido.dtpedido, cadfunc.nome, pedido.codcli, cadcliente.cliente, pedido.separacao,"
        " pedido.liberadoem, pedido.liberadousur, pedido.liberadocodusur, pedido.entrega, pedido.entregausur,"
        " pedido.entregacodusur FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli"
        " LEFT JOIN cadfunc ON pedido.codfunc = cadfunc.codfunc WHERE cadcliente.cliente LIKE ?"
        " AND pedido.dtfatura BETWEEN ? AND ? AND pedido.dtfatura IS NOT NULL AND pedido.Estatistica = 'S'");
    switch (filtro) {
    case FiltroStatusPedido::Todos:
        break;
    case FiltroStatusPedido::Bloqueado:
        sql += QStringLiteral(" AND pedido.liberadoem IS NULL AND pedido.entrega IS NULL");
        break;
    case FiltroStatusPedido::Liberado:
        sql += QStringLiteral(" AND pedido.liberadoem IS NOT NULL AND pedido.entrega IS NULL");
        break;
    case FiltroStatusPedido::Entrega:
        sql += QStringLiteral(" AND pedido.liberadoem IS NOT NULL AND pedido.entrega IS NOT NULL");
        break;
    }
    sql += QStringLiteral(" ORDER BY pedido.dtfatura DESC, pedido.numped DESC");
    // The parameters follow the placeholder order: customer name, then the start and end invoicing
    // dates.
    return leTabela(db, sql, {Database::likeContains(cliente), de, ate});
}

QColor corStatusPedido(const QVariant &liberadoem, const QVariant &entrega)
{
    // Delivery is tested first, so an order carrying both stamps is gray.
    if (!entrega.isNull())
        return QColor(Qt::gray);
    if (!liberadoem.isNull())
        return QColor(Qt::darkGreen);
    return QColor(Qt::red);
}

namespace {

// The order's state that keeps it from being released for picking.
void confereEstadoSeparacao(const QVariant &liberadoem, const QVariant &entrega)
{
    // The delivery check comes first, so an order that is both released and delivered gets the
    // "already delivered" message.
    if (!entrega.isNull())
        throw avisoStatusPedido(jaEntregueStatusPedido);
    if (!liberadoem.isNull())
        throw avisoStatusPedido(jaSeparadoStatusPedido);
}

} // namespace

void podeLiberarSeparacao(const QVariant &liberadoem, const QVariant &entrega, const QString &permissao)
{
    // The permission is checked before the order's state, so a user without the right never learns
    // that state.
    if (!direitoConcedido(permissao))
        throw avisoStatusPedido(QStringLiteral("Usuário sem permissão para liberar separação"));
    confereEstadoSeparacao(liberadoem, entrega);
}

void podeLiberarEntrega(const QVariant &liberadoem, const QVariant &entrega)
{
    if (!entrega.isNull())
        throw avisoStatusPedido(jaEntregueStatusPedido);
    // Delivery requires the picking stamp, so a blocked order is refused here.
    if (liberadoem.isNull())
        throw avisoStatusPedido(naoSeparadoStatusPedido);
}

namespace {

// After an update that changed nothing: the state another workstation left, as the refusal.
void recusaEstadoAtualPedido(Database &db, qint64 numped, bool entrega)
{
    // The check below throws whichever refusal matches the order's current stamps.
    const Row r =
        db.row(QStringLiteral("SELECT liberadoem, entrega FROM pedido WHERE numped = ?"), {numped}).value_or(Row());
    if (entrega)
        podeLiberarEntrega(r.value(QStringLiteral("liberadoem")), r.value(QStringLiteral("entrega")));
    else
        confereEstadoSeparacao(r.value(QStringLiteral("liberadoem")), r.value(QStringLiteral("entrega")));
    // Reached only when no check refused, so this function throws on every path.
    throw avisoStatusPedido(QStringLiteral("O pedido %1 não existe mais.").arg(numped));
}

} // namespace

void liberaSeparacao(Database &db, qint64 numped, const QuemLiberaPedido &quem)
{
    if (!direitoConcedido(quem.PermLiberaSeparacao))
        throw avisoStatusPedido(QStringLiteral("Usuário sem permissão para liberar separação"));
    // The WHERE repeats the blocked conditions, so checking and stamping happen in one statement.
    // Zero affected rows means another workstation changed the order or the order is gone. The
    // name is cut to 30 characters, and the code keeps only its digits.
    if (db.execute(QStringLiteral("UPDATE pedido SET separacao = 'S', liberadoem = CURRENT_TIMESTAMP, liberadousur = ?,"
                                  " liberadocodusur = ? WHERE numped = ? AND liberadoem IS NULL AND entrega IS NULL"),
                   {quem.UsuarioLogado.left(30), SoNumeros(quem.CodUsuarioLogado).toLongLong(), numped}) == 0)
        recusaEstadoAtualPedido(db, numped, false);
}

void liberaEntrega(Database &db, qint64 numped, const QuemLiberaPedido &quem)
{
    // Stamps delivery only while entrega is null and liberadoem is set; zero affected rows sends
    // the caller to the same re-read refusal.
    if (db.execute(QStringLiteral("UPDATE pedido SET entrega = CURRENT_TIMESTAMP, entregausur = ?, entregacodusur = ?"
                                  " WHERE numped = ? AND entrega IS NULL AND liberadoem IS NOT NULL"),
                   {quem.UsuarioLogado.left(30), SoNumeros(quem.CodUsuarioLogado).toLongLong(), numped}) == 0)
        recusaEstadoAtualPedido(db, numped, true);
}
