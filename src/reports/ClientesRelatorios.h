#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>

class Database;

// Customers of the register for follow-up: those without visits and the birthdays.

// The customers whose last visit lies in the period, or, without a period, more than 90 days
// before the server's today; oldest visit first, then by name. Never those without a visit.
Tabela clientesSemMovimentacao(Database &db, const QDate &de = {}, const QDate &ate = {});
// The landscape report of those customers: a block each under the title and the page.
PageReport relatorioSemMovimentacao(const Tabela &clientes, PageReport::Destination *destino = nullptr);

enum class FiltroAniversario { Semana, Mes, Periodo };
// The customers whose birthday falls this week (this year's birthday in the server's week),
// this month, or between two days of the year (day and month; a span may cross the year's
// end), by day of the month and name.
Tabela aniversariantes(Database &db, FiltroAniversario filtro, const QDate &d1 = {}, const QDate &d2 = {});

struct CabecalhoAniversario {
    QString d1, d2; // as shown
    QString usuario;
    QDateTime impressoEm;
};
// Four lines a customer and a separator, a new page past line 84.
PageReport listagemAniversariantes(const Tabela &clientes, const CabecalhoAniversario &c,
                                   PageReport::Destination *destino = nullptr);
