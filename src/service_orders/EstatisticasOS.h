#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// The statistics' default period: from the first day of the month (the second when the first
// is a Sunday) to today.
std::pair<QDate, QDate> periodoEstatisticas(const QDate &hoje);

// The delays: orders delivered (invoiced) after their promised day, in days.
struct AtrasosOS {
    qint64 quantidade = 0;
    double media = 0, maximo = 0, minimo = 0;
};

// The service orders opened in the period, all together.
struct EstatisticasGeraisOS {
    qint64 abertas = 0;
    double porDia = 0;      // orders per day of the days spanned, both ends counted
    double diasEntrega = 0; // invoiced orders with a technician
    Money valorMedio;
    Tabela porStatus;       // "status" (its name) and "qtde"
    double maxPeca = 0, mediaPeca = 0, minPeca = 0; // days for the part to arrive
    AtrasosOS atrasos;
};
EstatisticasGeraisOS estatisticasOS(Database &db, const QDate &de, const QDate &ate);

// The same for one technician.
struct EstatisticasTecnicoOS {
    double diasEntrega = 0;
    qint64 qtde = 0;
    Money mediaOS;
    Money valorOS;
    Tabela porStatus;
    AtrasosOS atrasos;
};
// The technicians to choose from: employees who earn commission, by name.
Tabela tecnicosEstatisticas(Database &db);
EstatisticasTecnicoOS estatisticasTecnicoOS(Database &db, const QDate &de, const QDate &ate, qint64 codfunc);

// A customer's orders by name, CPF or CNPJ, the text matched from the start (a masked number
// by what was typed of it).
enum class FiltroBuscaOS { Nome, CPF, CNPJ };
Tabela buscaOSCliente(Database &db, FiltroBuscaOS filtro, const QString &texto);
