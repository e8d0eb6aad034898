#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QDate>

class Database;

// What was billed in a period of billing days (every receivable row, whatever its state), by
// tender at billing and by day, for the sales charts.

// moedaorig, moeda, valor and quantidade of each tender at billing that is registered, by name.
Tabela vendasPorTipoPagamento(Database &db, const QDate &de, const QDate &ate);
// A count as the tender grid shows it: one decimal ("12,0").
QString quantidadeVendas(const Tabela &vendas, int linha);

struct VendasPorDia {
    Tabela dias; // dtfaturamento, valor: the rows of a registered management account, by day
    Money total;
};
VendasPorDia vendasPorDia(Database &db, const QDate &de, const QDate &ate);
