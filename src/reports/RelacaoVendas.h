#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>

class Database;

// The invoiced sales of a period by product, by customer and by employee, and their listings.

enum class FiltroVendas { SomenteServicos, SomenteProdutos, Todos };

struct ConsultaVendas {
    QDate de, ate; // invoicing days, both included
    FiltroVendas filtro = FiltroVendas::Todos;
};

// codcli, cliente, vlliq by customer name; every item of the period (the filter does not apply).
Tabela vendasPorCliente(Database &db, const ConsultaVendas &c);
// codfunc, nome, vlliq by name: the items whose first salesperson is registered.
Tabela vendasPorFuncionario(Database &db, const ConsultaVendas &c);
// codprod, descricao, qt, vlliq by description.
Tabela vendasPorProduto(Database &db, const ConsultaVendas &c);
// What the product list sums: every item of the filter, with or without a salesperson.
Money totalVendas(Database &db, const ConsultaVendas &c);

enum class ListaVendas { Produtos, Clientes, Funcionarios };

struct CabecalhoVendas {
    QString de, ate; // as typed
    QString usuario;
    QDateTime impressoEm;
};
// The listing of one of the three lists: a line a row, the count and the total at the end.
PageReport listagemVendas(ListaVendas lista, const Tabela &linhas, const CabecalhoVendas &c,
                          PageReport::Destination *destino = nullptr);
