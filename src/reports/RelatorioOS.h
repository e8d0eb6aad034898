#pragma once

#include "PageReport.h"
#include "Spreadsheet.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class Database;

// The service orders invoiced in a period with the customer's contact data and the vehicle
// (the OS report), and the orders of a period found by customer name or plate (customers by
// plate), with their listing and spreadsheets.

// Latest invoicing first; the tax number is the company's when it holds the 18 characters of a
// formatted one, else the person's.
Tabela ordensDeServico(Database &db, const QDate &de, const QDate &ate);
// The listing of the OS report, one line an order.
PageReport listagemOS(const Tabela &ordens, const QString &usuario, const QDateTime &impressoEm,
                      PageReport::Destination *destino = nullptr);
// The OS report's spreadsheet; `progresso` is told each row written. Order numbers, KM and
// dates are written as numbers and dates the spreadsheet computes and sorts with.
Spreadsheet planilhaOS(const Tabela &ordens, const std::function<void(int)> &progresso = {});

// The salespeople of the filter: code 0 " << TODOS >>" first, then those who earn commission.
Tabela vendedoresPlaca(Database &db);

struct ConsultaPlaca {
    QDate de, ate;         // order days, both included
    bool porPlaca = false; // the text is sought in the plate, else in the customer's name
    QString texto;         // found anywhere in the name or plate, literally
    qint64 codfunc = 0;    // the order's salesperson; 0 for all
};
// The orders of the statistics, not cancelled and not of the kinds T, B, O or X, by customer
// name and order.
Tabela ordensPorClienteOuPlaca(Database &db, const ConsultaPlaca &c);
// The products of an order with the first salesperson's name and its services (revenda "N")
// with the mechanic's.
Tabela itensDaOrdem(Database &db, qint64 numped);
// The list's spreadsheet: the grid's titles and the values of its cells, dates as dates, codes
// and years as whole numbers, the amount as a number with two places, text as text.
Spreadsheet planilhaClienteXPlaca(const QStringList &titulos, const QList<QVariantList> &linhas,
                                  const std::function<void(int)> &progresso = {});
