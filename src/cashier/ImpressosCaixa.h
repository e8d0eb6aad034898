#pragma once

#include "PageReport.h"
#include "Tabela.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Database;

// Page printouts of the cashier's lists: the promissory note of a received installment and the
// products the open orders call for.

// The promissory note of the receivable `codrec` (33 lines at 6 per inch, accents printed plain).
// Refuses ("Este pedido não é promissória") a row whose current tender is not a promissory note,
// also one that was a note before a tender exchange, and a row that is gone.
PageReport relatorioPromissoria(Database &db, qint64 codrec);

// "Imprimir somente desse pedido?": the one order the items printout lists, or every open one.
// Only this printout and its heading read it.
struct FiltroPedidoItens {
    std::optional<qint64> numped;
};

// One row per product of the open orders counted in statistics (not invoiced), with the quantity
// summed over them and the product's stock, by description.
Tabela listaItensPedidosCaixa(Database &db, const FiltroPedidoItens &filtro);

struct CabecalhoItensCaixa {
    QString filial; // the branch's name
    QString usuario;
    QDateTime impressoEm;
};

// "Relação de Produtos do Caixa": the heading on every page, a row per product from line 6, a new
// page past line 88, then the dashed line and "Quantidade de Itens: " with five digits (also for
// an empty list).
PageReport relatorioItensPedidosCaixa(const Tabela &itens, const FiltroPedidoItens &filtro,
                                      const CabecalhoItensCaixa &cabecalho, PageReport::Destination *destino = nullptr);
