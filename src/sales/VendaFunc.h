#pragma once

#include "Row.h"
#include "Vendas.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// An employee sale: the shop's products and services sold to one of its employees, settled at
// once against the employee's vouchers.

// A new order dated `hoje`, written by the user, without a customer. Returns its number.
qint64 abreVendaFunc(Database &db, const QString &codUsuario, const QDate &hoje);

// Any employee, by the code as typed; nothing for a text that is not a code or an unknown one.
std::optional<Row> funcionarioVendaFunc(Database &db, const QString &codigo);

// What "Incluir Produto" takes from the window, as typed.
struct ItemVendaFunc {
    qint64 numped = 0;
    QString codUsuario; // CodUsuarioLogado
    QString codfunc;    // the buying employee
    QString codprod;
    QString qt;
    QString preco;
    QDate hoje; // the order's invoicing date
};

// Adds the item at the negotiated price, without discount percentage or commission. Refused
// before anything is written: an unknown product or employee, a quantity or price that is not
// valid, an employee other than the one of the order's first item, and an order cancelled ("Este
// pedido já foi cancelado.") or finished ("Este pedido já foi encerrado."). The item, the
// product's last-sale date and the order row (totals summed under the order's lock, invoicing
// date, buying employee) are written together. Returns the new totals.
TotaisVenda incluiItemVendaFunc(Database &db, const ItemVendaFunc &item);

// Finishing: the order's net total becomes an open voucher of the order's employee and a paid
// payable, and the goods sold leave the stock (the total and the session branch's row); all
// together. An order without items, cancelled or already finished is refused with nothing
// written: a repeated finish adds no second voucher.
struct QuemVendeFunc {
    QString CodUsuarioLogado;
    QString UsuarioLogado;
    QString CodEmpresaAtual; // the branch whose stock the goods leave
};
void finalizaVendaFunc(Database &db, qint64 numped, const QuemVendeFunc &quem);

// Whether the order still exists and is not finished.
bool vendaFuncAberta(Database &db, qint64 numped);

// Deletes the unfinished order and its items together; one finished or already cancelled is
// refused.
void cancelaVendaFunc(Database &db, qint64 numped);
