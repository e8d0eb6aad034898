#pragma once

#include "ListasTitulos.h"
#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

class Database;

// The stock of the products for resale with its value, and the price list.

enum class FiltroEstoque { Todos, ComEstoque, SemEstoque };
// codprod, descricao, qtestoque and punit of the products for resale by description: every one,
// those with stock above 0, or those with none (a negative stock is listed only with every one).
Tabela relacaoEstoque(Database &db, FiltroEstoque filtro);
// A product's stock value: its price times its quantity, exact.
Money valorEmEstoque(const Tabela &produtos, int linha);
// The listed products' stock values added up.
Money totalEmEstoque(const Tabela &produtos);
// "Relação de Estoque": a line a product, the total at the end.
PageReport relatorioEstoque(const Tabela &produtos, const EmissaoRelatorio &e,
                            PageReport::Destination *destino = nullptr);

enum class TabelaPrecos { Servicos, Produtos, Todos };
// codprod, descricao and punit of the services, the products for resale, or every item, by
// description.
Tabela tabelaPrecos(Database &db, TabelaPrecos tipo);
