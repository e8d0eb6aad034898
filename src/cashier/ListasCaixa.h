#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// The cashier's two lists: the orders of the branch waiting to be invoiced, and the pending
// totals invoicing wrote that no installment plan has replaced yet. Every typed text is bound,
// and a LIKE pattern matches it literally.

// "Filtros:" of the order list, in the order of its buttons.
enum class ModoPedidosCaixa { Nome, Pedido, Carregamento, SomenteExternos, Bloqueados };
// "Tipo de Pedidos:".
enum class TipoPedidosCaixa { Livres, EmCarregamentos, Todos };

struct FiltrosPedidosCaixa {
    ModoPedidosCaixa modo = ModoPedidosCaixa::Nome;
    QString texto;              // the search box
    bool soOrcamentos = false;  // "SOMENTE PEDIDOS EM ORÇAMENTO"
    bool semConsignados = true; // "NÃO MOSTRAR CONSIGINADOS"
    TipoPedidosCaixa tipo = TipoPedidosCaixa::Livres;
    qint64 filial = 0;
};

struct ListaPedidosCaixa {
    Tabela pedidos; // qryProcuraPedido
    Money total;    // qryTotalPed: the sum of the listed orders
};

// The order list and its total, read together. "Somente Pedidos Externos" composes nothing:
// nullopt, and the list stays as it was.
std::optional<ListaPedidosCaixa> AtualizaListaPedidos(Database &db, const FiltrosPedidosCaixa &f);

// "Filtros:" of the pending list.
enum class ModoPendentesCaixa { Nome, Pedido, Carregamento };

struct FiltrosPendentesCaixa {
    ModoPendentesCaixa modo = ModoPendentesCaixa::Nome;
    QString texto;         // the search box
    bool agrupado = false; // "Agrupar por Cliente" (not read by "Carregamento")
    qint64 filial = 0;
    std::optional<qint64> codrec; // only this pending row (a plan window is open on it)
    // The installation's receipts (table `recibo`) are listed too, in "Nome".
    bool comRecibos = false;
};

// The pending list (qryContasAReceberPendentes), by customer name.
Tabela AtualizaListaPendentes(Database &db, const FiltrosPendentesCaixa &f);

// What the list shows under it: its rows and the sum of their `vlliq`, every row counted.
struct TotaisPendentes {
    int quantidade = 0;
    Money total;
    QString textoQuantidade() const; // "00"
    QString textoTotal() const;      // "##,##0.00"
};
TotaisPendentes AtualizaTotaisPendentes(const Tabela &pendentes);

// qryTotalPendentes: the count and sum of the branch's pending totals matching the search, as the
// plan windows read them; in "Nome" the name starts with the text.
TotaisPendentes totalPendentes(Database &db, const FiltrosPendentesCaixa &f);

// The detail of one order for the reprint of a received row (CarregaDetalhePedido): one row per
// item in item order with the order's and the customer's columns, `descricaodimensao` being the
// description followed by the item's dimension when it has one; an order whose customer row is
// missing gives no rows.
Tabela CarregaDetalhePedido(Database &db, qint64 numped);
