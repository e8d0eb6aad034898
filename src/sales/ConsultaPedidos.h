#pragma once

#include "ComandaOS.h"
#include "PageReport.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

class Database;

// The customer-type filter: the entry shown and the sale type it keeps ("" keeps every type).
const QList<QPair<QString, QString>> &tiposVendaConsulta();

// The orders placed in the period with a positive net value and counted in statistics, of
// customers of the sale type whose name contains the filter (a filter of blanks filters
// nothing), by order number.
Tabela consultaPedidos(Database &db, const QDate &de, const QDate &ate, const QString &tipoVenda, const QString &nome);

// The order receipt's layout: the counter's document with values, its order label long, no
// order date, short CPF and CNPJ labels and a wider list price.
const EstiloComanda &estiloConsultaPedidos();

// The receipt of one order ("COMANDA SIMPLES CONFERENCIA"), as lines of 47 columns; every
// item is printed, also one whose attendant is unknown.
QStringList comandaPedido(Database &db, qint64 numped, const Row &empresa, const QString &usuario,
                          const QDateTime &agora);

// The page list of the listed orders with their items, 88 lines a page.
struct CabecalhoConsultaPedidos {
    QString tipo; // the customer-type entry as shown
    QString de;   // the period as typed
    QString ate;
};
PageReport relatorioConsultaPedidos(Database &db, const Tabela &pedidos, const CabecalhoConsultaPedidos &c,
                                    PageReport::Destination *destino = nullptr);
