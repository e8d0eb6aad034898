/*
 * Searches customers for the cashier's customer change, and moves an uninvoiced order and its
 * items to another customer.
 */
#include "AlteraCliente.h"

#include "Database.h"
#include "PedidoCaixa.h"
#include "Recusa.h"

#include <QRegularExpression>

Tabela clientesAlteraCliente(Database &db, const QString &texto)
{
    QString sql = QStringLiteral("SELECT codcli, cliente, fantasia FROM cadcliente WHERE cliente LIKE ? OR fantasia LIKE ?");
    QVariantList v{Database::likeContains(texto), Database::likeContains(texto)};
    static const QRegularExpression naoDigitos(QStringLiteral("[^0-9]"));
    // Non-digits are stripped, so "12-3" also matches code 123. Text without digits fails
    // toLongLong and adds no code condition.
    const QString digitos = QString(texto).remove(naoDigitos);
    bool ok = false;
    const qint64 codigo = digitos.toLongLong(&ok);
    if (ok) {
        sql += QStringLiteral(" OR codcli = ?");
        v << codigo;
    }
    return leTabela(db, sql + QStringLiteral(" ORDER BY cliente"), v);
}

void alteraClientePedido(Database &db, qint64 numped, qint64 codcli)
{
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        // Locking the order first keeps other stations from invoicing it between this check and
        // the updates.
        const Row pedido = travaPedidoCaixa(db, numped);
        if (!pedido.isNull(QStringLiteral("dtfatura")))
            throw Recusa(QStringLiteral("Este pedido já foi faturado em outra estação."), QStringLiteral("Atenção"),
                         Recusa::Icone::Aviso);
        if (!db.row(QStringLiteral("SELECT codcli FROM cadcliente WHERE codcli = ?"), {codcli}))
            throw Recusa(QStringLiteral("Cliente não encontrado."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        // The customer code is kept on both the order and its items, so both change together
        // before the commit.
        db.execute(QStringLiteral("UPDATE pedido SET codcli = ? WHERE numped = ?"), {codcli, numped});
        db.execute(QStringLiteral("UPDATE pedidoitens SET codcli = ? WHERE numped = ?"), {codcli, numped});
        t.commit();
    });
}
