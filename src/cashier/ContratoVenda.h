#pragma once

#include "PageReport.h"
#include "Row.h"

#include <QString>
#include <optional>

class Database;
class QWidget;

// The sale contract ("CONTRATO DE COMPRA E VENDA") of an order the customer pays in promissory
// notes, trade bills or booklets: two identical copies on one page of 92 lines, the upper from
// line 1, the lower from line 47. The cashier prints it from its received values and the
// installment plan right after its completion; what differs between the two is data.
struct FormaContrato {
    QString titulo;              // the preview's title
    bool empresaDaSessao = true; // the session's company row, else the register's first
    int larguraValorParcela = 0; // a single installment's amount padded on the left to this width
    int larguraItens = 0;        // the item's unit, quantity, price and total padded likewise
};
FormaContrato contratoDoCaixa();
FormaContrato contratoDoPlano();

// The contract of the order, or nothing when none of its receivables is of kind "PR", "DS" or
// "CN". The installments are dealt into a left block of round(n / 2) rows (halves to even; the
// only one when n is 1) and a right block; the items are listed when fewer than 10 and when their
// block would end before the signature lines (line b + 40 of the copy), which never move.
std::optional<PageReport> contratoVenda(Database &db, qint64 numped, const Row &empresa, const FormaContrato &forma);

// Reads the company row the form names and shows the contract in the preview; nothing when the
// order has none.
void ImprimeContrato(Database &db, qint64 numped, const FormaContrato &forma, QWidget *owner);
