#pragma once

#include "Money.h"
#include "PageReport.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Turning a quote into an order at the cashier: the order is dated now, its items count in the
// sales figures and its goods leave the product's stock (`cadprod.qtestoque`) and the stock row
// (`estoquef`) of the order's own branch (the session's for an order that names none).

// A product of the quote whose stock would go below zero, its quantities summed over the items.
struct FaltaEstoque {
    qint64 codprod = 0;
    QString descricao;
    bool revenda = false;
    Money qt;        // the quantities of the quote's items of the product
    Money qtestoque; // the product's stock
    Money falta() const { return qt - qtestoque; }
};

struct ConferenciaOrcamento {
    qint64 numped = 0;
    QString cliente;
    bool verEstoque = false;     // the branch's `VerEstoque` is "S"
    QList<FaltaEstoque> faltas;  // goods and services alike, for the shortage report
};

// The checks before anything is shown: refuses (Recusa) an order that is not a quote ("Este
// pedido não está como orçamento.") and one already invoiced ("Este pedido já passou pelo
// caixa."). Where the branch checks stock, lists the products that would go short.
ConferenciaOrcamento confereOrcamento(Database &db, qint64 numped, qint64 filial);

// The stock shortage report of the quote ("Falta de Estoque"), 88 rows of 96 columns.
PageReport ImprimeFaltaEstoque(const ConferenciaOrcamento &c, const QDateTime &agora, const QString &usuario);

// The conversion, in one transaction on the quote locked first, with its goods' product rows
// locked: the checks above again; where the branch checks stock, a good whose summed quantity is
// above its stock refuses with "Estoque insuficiente: ..." and nothing changes. Then the order
// becomes "I" dated today, its items count ("S") dated today, and each good's stock and the
// order's branch's row of it (filialDoPedido, `filial` for an order that names none) go down by
// its summed quantity. `filial` is the session's branch, whose parameters say whether to check.
void transformaOrcamento(Database &db, qint64 numped, qint64 filial);
