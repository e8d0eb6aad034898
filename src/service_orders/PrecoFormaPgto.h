#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QString>
#include <optional>

class Database;

// Prices by kind of tender: a product costs its base price (the standard price when above
// zero, else the list price) less the discount percent of the tender's kind, rounded to cents;
// without a percent for the kind it costs the base price. A service costs its list price.
enum class TipoItemPreco { Produtos, Servicos, Todos };
Tabela listaPrecoFormaPgto(Database &db, const QString &texto, TipoItemPreco tipo, bool somenteComEstoque);

// The price of one product for the kind of tender of the given tender code (the same rule as
// the list); nothing when the product does not exist.
std::optional<Money> precoPorFormaPgto(Database &db, qint64 codprod, qint64 codMoeda);

// The tender's name; empty when there is no such tender.
QString nomeDaMoeda(Database &db, qint64 codMoeda);
