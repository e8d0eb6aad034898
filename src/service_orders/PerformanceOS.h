#pragma once

#include "Spreadsheet.h"
#include "Tabela.h"

#include <QDate>
#include <functional>
#include <optional>
#include <utility>

class Database;

// The finished services of the workshop queue: when each entered the queue, started and
// ended, by whom, and how long it took.

// From the first day of the previous month to today.
std::pair<QDate, QDate> periodoPerformance(const QDate &hoje);
// " << TODOS >>" (code 0) first, then the active employees with a workshop skill.
Tabela mecanicosPerformance(Database &db);

// The finished services queued in the period, of one mechanic (0 for all). `tempoFila` runs
// from the queue entry to the end and `tempoF` from the start to the end, dates counted (a
// service ending after midnight is not negative); `dataF` counts the days from start to end.
// With an order number, only that order's services.
Tabela servicosFinalizados(Database &db, const QDate &de, const QDate &ate, qint64 codmecanico,
                          std::optional<qint64> numped = std::nullopt);
// The orders of those services matching the search: customer or plate containing the text,
// or the order number (digits of the text; none finds nothing).
enum class FiltroPerformance { Cliente, Placa, Pedido };
Tabela pedidosFinalizados(Database &db, const QDate &de, const QDate &ate, qint64 codmecanico, FiltroPerformance filtro,
                          const QString &texto);

// The spreadsheet of the services, one row each under the titles.
Spreadsheet planilhaPerformance(const Tabela &servicos, const std::function<void(int feito, int total)> &progresso = {});
