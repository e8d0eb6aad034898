#pragma once

#include "PageReport.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>

class Database;

// The orders of the devices whose serial number, blanks removed, begins with the text; with
// the days from arrival to delivery and the delay against the promised day (both 0 while
// not delivered). Only devices of a known brand and a device type with a warranty supplier.
Tabela extratoAparelhos(Database &db, const QString &serial);

// The statement on A4: the company and the device in each page's header, one block per order.
PageReport relatorioExtratoAparelhos(const Tabela &os, const Row &empresa, PageReport::Destination *destino = nullptr);

// The pending work of one technician: orders awaiting approval, a part or the quote, opened
// in the period, of customers whose name begins with the text. `atraso` counts the days
// from the promised day to `hoje`.
enum class TipoGarantia { EmGarantia, ForaDeGarantia, Todos };
QString rotuloGarantia(TipoGarantia t);
// The technicians of some order whose name begins with the text.
Tabela tecnicosComOS(Database &db, const QString &nome);
Tabela pendenciasTecnico(Database &db, qint64 codfunc, TipoGarantia garantia, const QString &cliente, const QDate &de,
                         const QDate &ate, const QDate &hoje);
// "03" for three days late, "-03" for three days ahead, nothing without a promised day.
QString textoAtraso(const QVariant &atraso);

struct CabecalhoPendencias {
    QString tecnico, de, ate; // the dates as typed
    TipoGarantia garantia = TipoGarantia::Todos;
};
// The landscape list of the technician's pending orders.
PageReport relatorioPendencias(const Tabela &lista, const CabecalhoPendencias &c,
                               PageReport::Destination *destino = nullptr);
