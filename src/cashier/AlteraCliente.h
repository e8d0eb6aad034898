#pragma once

#include "Tabela.h"

class Database;

// Moving an order of the cashier's list to another customer before it is invoiced.

// The customers whose name or trade name holds the text, or whose code is the text's digits
// (other characters dropped), by name; the text is matched literally ("%" and quotes too). An
// empty text lists every customer with a name or a trade name.
Tabela clientesAlteraCliente(Database &db, const QString &texto);

// The order and its items move to the customer, in one transaction on the order locked first;
// an order invoiced meanwhile is refused ("Este pedido já foi faturado em outra estação."), as is
// one cancelled or gone, and a customer that does not exist ("Cliente não encontrado.").
void alteraClientePedido(Database &db, qint64 numped, qint64 codcli);
