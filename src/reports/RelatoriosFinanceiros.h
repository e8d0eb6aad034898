#pragma once

#include "ListasTitulos.h"
#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

#include <QDate>

class Database;

// The finance reports of a period: the company result, the settled titles, the till's receipts
// of a day, the open and the paid payables. Totals are the listed rows added up.

// A list's share of its total as the grids show it ("25,00").
QString percentualDoTotal(const Tabela &t, int linha, const QString &coluna, Money total);

struct ResultadoEmpresa {
    Tabela receitas; // codconta, descricao, valor: titles settled in the period, by account; a
                     // card title at its gross, its fee being among the expenses
    Tabela despesas; // codconta, descricao, valor: payables paid in the period, by account
    Money totalReceitas;
    Money totalDespesas;
    Money resultado;        // revenue − expenses
    Money custoOperacional; // expenses as a percent of revenue (of 1,00 when there is none)
};
// Only rows of a registered management account count, on either side.
ResultadoEmpresa resultadoEmpresa(Database &db, const QDate &de, const QDate &ate);

// dtquitacao, vlliq, codcli and cliente of every customer's title settled in the period, by
// settlement day.
Tabela titulosLiquidados(Database &db, const QDate &de, const QDate &ate);
// "Títulos Recebidos por Período": a line a title and the period's total.
PageReport relatorioTitulosLiquidados(const Tabela &titulos, const QString &de, const QString &ate,
                                      const EmissaoRelatorio &e, PageReport::Destination *destino = nullptr);

struct RecebimentosCaixa {
    Tabela sintetico; // moeda, total
    Tabela analitico; // moeda, vlliq, codcli, cliente
    Money total;
};
// The installments of a registered tender invoiced that day that a till closing already took.
RecebimentosCaixa recebimentosCaixa(Database &db, const QDate &dia);

// coddebito, dtvencimento, valor, codfornec, fornecedor and historico of the unpaid payables of
// a registered supplier due in the period, by due day.
Tabela contasAPagar(Database &db, const QDate &de, const QDate &ate);

struct ContasPagas {
    Tabela sintetico;     // codconta, descricao, valor (paid): by account
    Tabela analitico;     // one line a payable of a registered account
    Tabela porFavorecido; // one line a payable of a registered supplier or employee
    Money total;          // the paid amount of the payables of a registered account
    Money totalPorFavorecido; // the paid amount of the payables by payee, of any account or none
};
ContasPagas contasPagas(Database &db, const QDate &de, const QDate &ate);
