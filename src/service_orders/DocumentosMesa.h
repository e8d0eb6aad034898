#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDateTime>

class Database;

// What the desk's page documents of an order print, read for the order number.
struct DocumentoMesa {
    Row empresa;   // the first company row
    Row pedido;    // the order with its customer's name and address
    Row cliente;
    Tabela itens;  // every item, whatever its technician
    Money vlliquido;
    Money recebido;          // the order's receivable rows added up
    QString fornecGarantia;  // the warranty supplier's trade name
    QString usuario;
    QDateTime agora;
};
DocumentoMesa leDocumentoMesa(Database &db, qint64 numped, const QString &usuario, const QDateTime &agora);

// The blank quote the workshop fills in by hand.
PageReport orcamentoEmBranco(const DocumentoMesa &d);

// The quote with the order's value: refused for an order without items and for a warranty
// order (Recusa). Items that would reach the total and signature rows go on on a new page
// under the header.
void podeOrcarComValor(const DocumentoMesa &d);
PageReport orcamentoComValor(const DocumentoMesa &d);

// The receipt of an invoiced order, or the warranty order's two-page delivery protocol.
// Refuses an order not invoiced yet, read again from the database (Recusa). Items past what a
// page holds above the closing rows go on on a new page.
void podeEmitirRecibo(Database &db, qint64 numped);
PageReport reciboOS(const DocumentoMesa &d);
