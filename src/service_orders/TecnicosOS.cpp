/*
 * Finds and assigns the technicians of order items, meaning employees flagged to earn commission.
 * podeDirecionarTecnico is the check run before direcionaTecnico. direcionaTecnico makes the
 * change in a transaction, after locking the order and then the item.
 */
#include "TecnicosOS.h"

#include "Database.h"
#include "ItensOS.h"
#include "OrdemServico.h"
#include "Recusa.h"
#include "TextHelpers.h"

std::optional<Row> tecnicoOS(Database &db, const QString &codigo)
{
    // Non-digits are dropped first, so a code typed with spaces or punctuation still matches. Text
    // with no digit finds no one.
    const QString digitos = SoNumeros(codigo);
    if (digitos.isEmpty())
        return std::nullopt;
    return db.row(QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ? AND recebecomissao = 'S'"),
                  {digitos.toLongLong()});
}

Tabela procuraTecnicosOS(Database &db, const QString &inicioNome)
{
    return leTabela(db,
                    QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? AND recebecomissao = 'S'"
                                   " ORDER BY nome"),
                    {Database::likePrefix(inicioNome)});
}

void podeDirecionarTecnico(Database &db, qint64 numped)
{
    const std::optional<Row> pedido = db.row(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"), {numped});
    // A missing order passes this check; only a set invoicing date refuses.
    if (pedido && !pedido->isNull(QStringLiteral("dtfatura")))
        throw Recusa(QStringLiteral("Pedido já passou pelo caixa"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong() == 0)
        throw Recusa(QStringLiteral("Pedido sem itens lançado"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

void direcionaTecnico(Database &db, qint64 numped, qint64 coditem, qint64 codfunc)
{
    // The whole transaction, locks included, is rerun on a deadlock. The order is locked before
    // its item.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        travaPedido(db, numped);
        travaItemOS(db, numped, coditem);
        db.execute(QStringLiteral("UPDATE pedidoitens SET codfunc = ? WHERE coditem = ?"), {codfunc, coditem});
        t.commit();
    });
}
