#pragma once

#include "Row.h"
#include "Tabela.h"

#include <QList>
#include <optional>

class Database;

// The rows the receivables windows show besides their own lists: the branch's parameters and
// switches, the tenders and accounts of their boxes, the company of a receipt and the active
// employees. Each is read afresh when called.

// The branch's parameter row (`cadparametos`) and general switches (`paramgerais`); an empty row
// when the branch has none.
Row parametrosFilial(Database &db, qint64 filial);
Row paramGeraisFilial(Database &db, qint64 filial);
// The branch's company row (`cadempresa`), for a receipt's letterhead.
Row empresaFilial(Database &db, qint64 filial);

// Every tender by name (codmoeda, moeda, tipo).
QList<Row> moedasPorNome(Database &db);
// The conciliations' tender list: every kind but supplier allowances, or for the walk-in
// customer only cash and credit card (`todas` false).
QList<Row> moedasDaConciliacao(Database &db, bool todas);
// The shop's accounts and cash boxes by name (codbanco, banco).
QList<Row> contasPorNome(Database &db);

// The payment breakdown noted on several orders ("FORMA DE PAGAMENTO DO PEDIDO").
Tabela formasDosPedidos(Database &db, const QList<qint64> &pedidos);

// The active employees by name (codfunc, nome): the collectors offered.
QList<Row> funcionariosAtivos(Database &db);
