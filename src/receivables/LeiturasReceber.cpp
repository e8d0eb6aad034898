/*
 * Read-only queries for the receivables windows, each a single statement run at call time. The
 * single-row readers turn a missing row into an empty Row instead of failing.
 */
#include "LeiturasReceber.h"

#include "Database.h"

#include <QStringList>

Row parametrosFilial(Database &db, qint64 filial)
{
    return db.row(QStringLiteral("SELECT * FROM cadparametos WHERE CodFilial = ?"), {filial}).value_or(Row());
}

Row paramGeraisFilial(Database &db, qint64 filial)
{
    return db.row(QStringLiteral("SELECT * FROM paramgerais WHERE CodFilial = ?"), {filial}).value_or(Row());
}

Row empresaFilial(Database &db, qint64 filial)
{
    return db.row(QStringLiteral("SELECT * FROM cadempresa WHERE codempresa = ?"), {filial}).value_or(Row());
}

QList<Row> moedasPorNome(Database &db)
{
    return db.rows(QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda ORDER BY moeda"));
}

// With `todas` true every kind except 'VB' is listed; with it false only 'D' and 'CC'.
QList<Row> moedasDaConciliacao(Database &db, bool todas)
{
    return db.rows(
        todas ? QStringLiteral("SELECT codmoeda, moeda FROM cadmoeda WHERE tipo NOT IN ('VB') ORDER BY moeda")
              : QStringLiteral("SELECT codmoeda, moeda FROM cadmoeda WHERE tipo IN ('D', 'CC') ORDER BY moeda"));
}

QList<Row> contasPorNome(Database &db)
{
    return db.rows(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco"));
}

Tabela formasDosPedidos(Database &db, const QList<qint64> &pedidos)
{
    QVariantList valores;
    for (qint64 n : pedidos)
        valores << n;
    // An empty order list still yields valid SQL: one null placeholder makes "IN (?)" match no
    // row, so the result is an empty table.
    if (valores.isEmpty())
        valores << QVariant(QMetaType(QMetaType::LongLong));
    // One "?" per order, so three orders give "IN (?,?,?)". Amounts are summed per FormaPag, and
    // IFNULL turns a null sum into 0.
    return leTabela(db,
                    QStringLiteral("SELECT FormaPag, IFNULL(SUM(valor), 0) valor FROM pedidoaux WHERE numped IN (%1)"
                                   " GROUP BY FormaPag ORDER BY FormaPag")
                        .arg(QStringList(valores.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    valores);
}

QList<Row> funcionariosAtivos(Database &db)
{
    return db.rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE ativo = 'S' ORDER BY nome"));
}
