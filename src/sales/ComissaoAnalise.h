#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class Database;

// Every salesperson with the total of his share of the items that count in the period
// (`codfunc`, `nome`, `vlcomissao`), by name. An item with two salespeople adds to both,
// each his own value; seller 1 and seller 2 being one person count once.
Tabela comissaoPorVendedor(Database &db, const QDate &de, const QDate &ate);
// The grand total of the same items and shares: the sum of the list's totals.
Money totalComissao(Database &db, const QDate &de, const QDate &ate);

struct CabecalhoRelacaoComissao {
    QString de, ate; // as typed
    QString usuario;
    QDateTime impressoEm;
};
// "RELAÇÃO DE COMISSÃO": one line per salesperson, 88 lines a page, then the total.
PageReport relatorioRelacaoComissao(const Tabela &lista, Money total, const CabecalhoRelacaoComissao &c,
                                    PageReport::Destination *destino = nullptr);

// Releases for commission the invoiced, not cancelled promissory-note orders not yet released
// whose first receivable (by `codrec`) is settled: the order and every one of its items become
// "C" with the settlement day as release date, each order in one transaction. `progresso` is
// told after each order (done, total). Returns how many orders were released. The till
// closing runs the same release.
int liberaPromissorias(Database &db, const std::function<void(int, int)> &progresso = {});
