#pragma once

#include "Money.h"
#include "Numero.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// A code typed in a field: a whole number above 0, else nothing.
std::optional<qint64> codigoDigitado(const QString &texto);

// The discount the counter shows for a price below the list price: (list − price) × 100 / list,
// to four places; 0 for a price at or above the list price (or a list price of 0).
Money percentualDescontoVenda(Money precoTabela, Money preco);
// The percentage as the discount field shows it ("12,5", "0").
QString textoPercentual(Money percentual);

// The order's totals as the items add up.
struct TotaisVenda {
    Money bruto;    // sum of vlbruto
    Money liquido;  // sum of vlliq
    Money desconto; // bruto − liquido
    Money comissao; // sum of vlcomissao
    Money custo;    // sum of vlcusto
};

// A new counter-sale order: dated `hoje`, written by the user, no warranty, of the session's
// branch, counted in the sales figures ("S") and of no particular kind (an empty `tipopedido`),
// so the branch's cashier lists it to invoice. Returns its number.
qint64 abreVenda(Database &db, const QString &codUsuario, const QDate &hoje, qint64 filial);

// The customer, the product and the attendant by the code as typed: nothing when the text is
// not a whole number or no row has it. An attendant is an employee who earns commission.
std::optional<Row> clienteVenda(Database &db, const QString &codigo);
std::optional<Row> produtoVenda(Database &db, const QString &codigo);
std::optional<Row> atendenteVenda(Database &db, const QString &codigo);

// Customers whose name begins with the text (nothing for an empty text), and attendants (who
// earn commission) whose name begins with it, by name.
Tabela clientesVenda(Database &db, const QString &nome);
Tabela atendentesVenda(Database &db, const QString &nome);

// Every open receivable of the customer, due or not, by due date; `atraso` is the days since
// the due date on the server's today (negative while not due).
Tabela abertosDoCliente(Database &db, qint64 codcli);

// The sale windows' quantity field: above 0, whole units for a product sold whole; anything else
// is refused with "Por favor, digite um valor válido para a quantidade desejada".
RegraNumero regraQuantidadeVenda(const std::optional<Row> &produto = std::nullopt);
// The negotiated price field: 0 or more, else "Por favor, digite um valor válido para o preço
// negociado".
RegraNumero regraPrecoVenda();

// The quantity typed, read by its rule. Throws Recusa.
double confereQuantidadeVenda(const QString &texto, const std::optional<Row> &produto = std::nullopt);

// The negotiated price typed for the product, read by its rule; one below the product's lowest
// price is refused unless the parameters allow selling at any price (`permitevenderqqpreco` "S").
// Returns the price; throws Recusa.
Money conferePrecoVenda(Database &db, const Row &produto, const QString &texto);

// An item's values at the counter: list price, price and cost times the quantity, and the
// commission on the net value, each cut to cents.
struct LinhaVenda {
    Money vlbruto, vlliq, vlcomissao;
    std::optional<Money> vlcusto; // none for a product without a cost
};
LinhaVenda linhaVenda(const Row &produto, Money preco, double qt, Money taxaComissao);

// What "Incluir Produto" takes from the window, as typed.
struct ItemVenda {
    qint64 numped = 0;
    qint64 codcli = 0;  // the loaded customer; 0 while none
    QString codUsuario; // CodUsuarioLogado
    QString codprod;
    QString qt;
    QString preco;
    QString codfunc; // the attendant
};

// Adds the item to the order. Refused before anything is written: no customer loaded, an unknown product, a quantity
// or price that is not valid, an attendant who is not one, an attendant whose special commission
// is below 0. The rate is the attendant's special commission when it is above 0, else the
// product's `percomis`. The item, the product's last-sale date and the order's totals are
// written together, on the order locked first (travaPedido: an order invoiced, cancelled or gone
// is refused). Returns the new totals.
TotaisVenda incluiItemVenda(Database &db, const ItemVenda &item);

// Deletes the one item row and rewrites the order's totals, together, on the order locked first
// (travaPedido); an item deleted meanwhile is refused ("O item não existe mais neste pedido."),
// and so is one whose commission is paid (recusaComissaoPaga).
TotaisVenda excluiItemVenda(Database &db, qint64 numped, qint64 coditem, const QString &codUsuario);

// The order's item list, as the counter shows it.
Tabela itensVenda(Database &db, qint64 numped);
TotaisVenda totaisVenda(Database &db, qint64 numped);

// Finishing: refused without a customer, and for an order invoiced, cancelled or gone
// (travaPedido); writes the customer into the order and its items and stamps the customer's
// last visit and, when empty, the first service date, together.
void finalizaVenda(Database &db, qint64 numped, qint64 codcli);

// Deletes the order and its items together, while the order is not invoiced; an order the
// cashier invoiced meanwhile is refused and kept whole, and one another workstation cancelled
// is refused (travaPedido), as is one with an item whose commission is paid.
void cancelaVenda(Database &db, qint64 numped);
