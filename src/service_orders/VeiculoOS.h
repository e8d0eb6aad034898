#pragma once

#include "Row.h"
#include "Tabela.h"

#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The vehicle fields whose earlier values are suggested while typing.
enum class CampoVeiculo { Placa, Chassi, Marca, Modelo, Ano };
QString colunaVeiculo(CampoVeiculo campo);

// Values of the field already stored in earlier orders that contain the text, sorted. Plates
// of the counter's anonymous customer are left out, and plates of the vehicle register added.
QStringList sugestoesVeiculo(Database &db, CampoVeiculo campo, const QString &texto);

// The customer and vehicle of the latest order with this plate (or chassis number).
std::optional<Row> ultimaOSPelaPlaca(Database &db, const QString &placa);
std::optional<Row> ultimaOSPeloChassi(Database &db, const QString &chassi);

// The vehicles of the customer's earlier orders, one per plate; the filter narrows the plates.
Tabela veiculosDoCliente(Database &db, qint64 codcli, const QString &filtroPlaca = QString());

// Every order of the plate, newest first, and the items of one order (goods before services).
Tabela historicoVeiculo(Database &db, const QString &placa);
Tabela itensHistorico(Database &db, qint64 numped);
