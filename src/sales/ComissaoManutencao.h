#pragma once

#include "ComissaoRegras.h"
#include "Money.h"
#include "PageReport.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <optional>

class Database;

// The search fields of the maintenance list, in the list's order.
enum class CampoBuscaComissao { Placa, Cliente, Pedido, Produto, Marca, Modelo };
QStringList camposBuscaComissao();

// The unpaid commission items of every salesperson in the period, by order. Before the switch
// day the union of six selections (an item several of them bring is listed once; the state
// filter lets services pass in any state); from it on, the items of orders invoiced or
// released in the period and of zero-value orders dated in it. A text of blanks searches
// nothing; "PEDIDO" takes the text's digits, and a text without digits finds no order.
Tabela itensManutencaoComissao(Database &db, const QDate &de, const QDate &ate, SituacaoComissao situacao,
                               CampoBuscaComissao campo, const QString &texto);

// The employees who earn commission (`codfunc`, `nome`), by name; with `nenhum` the entry
// " << NENHUM >> " of code 0 first, for "no second salesperson".
Tabela vendedoresComissao(Database &db, bool nenhum);

// The entry of code 0 in the sellers' lists: no salesperson.
QString NomeSemVendedor();

// What the editor saves on an item: seller 1's value always and seller 1 when given (the
// editor gives him only when the user changed him); seller 2 and his value only when the
// second value is above zero (zero keeps seller 2 as he was).
struct EdicaoComissaoItem {
    qint64 coditem = 0;
    std::optional<qint64> codfunc;
    QString valor; // as typed
    qint64 codfunc2 = 0;
    QString valor2; // as typed
};
// Refuses a value that is not a number, and an item paid, also one paid meanwhile on another
// workstation ("Comissão já paga."); one statement.
void salvaComissaoItem(Database &db, const EdicaoComissaoItem &e);

struct CabecalhoItensComissao {
    QString de, ate; // as typed
    QString usuario;
    QDateTime impressoEm;
};
// "Itens Da Comissão": per item its line, seller 1's name and a separator, 87 lines a page,
// then the sum of seller 1's commissions.
PageReport relatorioItensManutencao(const Tabela &lista, const CabecalhoItensComissao &c,
                                    PageReport::Destination *destino = nullptr);

// The items of one order with their salesperson (blank when there is none or he is not in
// the register), and the order's totals.
Tabela itensDoPedidoComissao(Database &db, qint64 numped);
struct TotaisPedidoComissao {
    Money produtos, servicos, bruto, desconto, liquido;
};
TotaisPedidoComissao totaisPedidoComissao(Database &db, qint64 numped, const Tabela &itens);

// The order to release for commission, with its customer; none when there is no such order.
std::optional<Row> pedidoParaLiberar(Database &db, qint64 numped);
// Releases every item of the order for commission and stamps the order with the day, the
// time and the user; one statement, once: an order released already (here or on another
// workstation) or deleted is refused.
void liberaPedidoComissao(Database &db, qint64 numped, const QString &usuario, qint64 codUsuario);
