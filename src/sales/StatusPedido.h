#pragma once

#include "Tabela.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QVariant>

class Database;

// Invoiced orders released after the cashier: first for picking, then for delivery.

enum class FiltroStatusPedido { Todos, Bloqueado, Liberado, Entrega };
// The filter list's entries, in the order of the enum.
const QStringList &filtrosStatusPedido();

// The orders invoiced in the period and counted in statistics whose customer name contains the
// text, with their seller and release stamps; newest invoicing first.
Tabela pedidosStatus(Database &db, FiltroStatusPedido filtro, const QString &cliente, const QDate &de,
                     const QDate &ate);

// A row's colour: red while blocked, green once released for picking, gray once released for
// delivery (gray wins).
QColor corStatusPedido(const QVariant &liberadoem, const QVariant &entrega);

struct QuemLiberaPedido {
    QString UsuarioLogado;
    QString CodUsuarioLogado;
    QString PermLiberaSeparacao;
};

// The refusals of each release for the row as listed, before the user is asked (the right to
// release for picking is granted by "S" alone). Throw Recusa.
void podeLiberarSeparacao(const QVariant &liberadoem, const QVariant &entrega, const QString &permissao);
void podeLiberarEntrega(const QVariant &liberadoem, const QVariant &entrega);

// The releases. Each stamps the order only while its stamp is still empty on the server: when
// another workstation released it first, nothing is written and the refusal says so.
void liberaSeparacao(Database &db, qint64 numped, const QuemLiberaPedido &quem);
void liberaEntrega(Database &db, qint64 numped, const QuemLiberaPedido &quem);
