#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>

class Database;

// The open receivables of a period of due days and the overdue ones by customer name, with the
// days each is late (whole days on the server's today; negative while not yet due).

// codcli, cliente, numped, parcela, dtfaturamento, dtvencimento, moeda, dias and vlliq of the
// open titles due in the period (both days in), credit cards left out, by due day.
Tabela titulosEmAberto(Database &db, const QDate &de, const QDate &ate);
// codcli, cliente, numped, parcela, dtfaturamento, dtvencimento, dias and vlliq of the open
// titles of every tender due today or before, of the customers whose names begin with the text
// (taken as typed: "%" and "_" are letters here), oldest due day first.
Tabela titulosVencidos(Database &db, const QString &inicioNome);

// Who prints and when, for the reports of these lists.
struct EmissaoRelatorio {
    QString usuario;
    QDateTime impressoEm;
};

// "Relação de Títulos em Aberto": a line a title, the count and the total at the end.
PageReport relatorioTitulosAbertos(const Tabela &titulos, const EmissaoRelatorio &e,
                                   PageReport::Destination *destino = nullptr);
// "Relatório de Inadimplencia": a line a title, the total at the end.
PageReport relatorioInadimplencia(const Tabela &titulos, const EmissaoRelatorio &e,
                                  PageReport::Destination *destino = nullptr);
