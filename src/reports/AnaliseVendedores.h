#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>

class Database;

// What each salesperson sold in a period of order dates, net of the order's global discount
// and of the goods taken back in exchange: the product salespeople by tender, the mechanics,
// and the products and services of one mechanic. Every list has ValTroca (the exchanges:
// quantity × price of each exchange row of the item), TotQt, and totfunc (items less their
// share of the global discount) with totalfunc (totfunc less the exchanges); the detail has
// totcli (items) and totalcli (less the exchanges).

// codfunc, nome: the product salespeople ("P") of the period's goods, by name.
Tabela vendedoresDoPeriodo(Database &db, const QDate &de, const QDate &ate);
// CodMoeda, moeda: one salesperson's goods of the period by the order's tender, by tender name.
Tabela formasDoVendedor(Database &db, const QDate &de, const QDate &ate, qint64 codfunc);
// codfunc, nome: the mechanics ("S") who are the first or the second salesperson of a service
// of the period, each on a line of its own, by name.
Tabela mecanicosDoPeriodo(Database &db, const QDate &de, const QDate &ate);
// codprod, descricao: the products and services of the period whose first or second
// salesperson is the mechanic, by description.
Tabela detalheDoMecanico(Database &db, const QDate &de, const QDate &ate, qint64 codfunc);

struct CabecalhoMecanico {
    QString de, ate; // as typed
    QString mecanico;
    QString usuario;
    QDateTime impressoEm;
};
// The detail as the grid shows it: code, description, quantity and value a line; no total.
PageReport listagemDetalheMecanico(const QList<QStringList> &linhas, const CabecalhoMecanico &c);
