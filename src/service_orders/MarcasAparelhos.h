#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

#include <optional>

class Database;

// Brands of devices and vehicles, and device types with their warranty supplier and days. Neither
// is deleted while an order names it.
Tabela listaMarcas(Database &db, const QString &inicio);
Tabela todasAsMarcas(Database &db);
const QList<CampoRegistro> &camposMarca();
void excluiMarca(Database &db, qint64 codmarca);

Tabela listaAparelhos(Database &db, const QString &inicio);
const QList<CampoRegistro> &camposAparelho();
// Refuses warranty days that are not a whole number ("abc"). An empty supplier code is 0.
qint64 gravaAparelho(Database &db, std::optional<qint64> codaparelho, QHash<QString, QVariant> valores);
void excluiAparelho(Database &db, qint64 codaparelho);

// A supplier by code (any), and a warranty supplier by code.
std::optional<Row> fornecedor(Database &db, qint64 codfornec);
std::optional<Row> fornecedorGarantia(Database &db, qint64 codfornec);
// Warranty suppliers whose trade name begins with the text.
Tabela buscaFornecedoresGarantia(Database &db, const QString &inicio);

// The vehicles of the orders (plates longer than 3 characters), one line per plate, model and
// make with its number of orders, found by plate, make or model, or by order number.
Tabela historicoVeiculos(Database &db, const QString &texto);
// Every item of the orders of one vehicle, newest order first.
Tabela itensDoVeiculo(Database &db, const QVariant &placa, const QVariant &modelo, const QVariant &marca);
