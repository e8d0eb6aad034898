#pragma once

#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QString>
#include <optional>

class Database;

// The order's customer by the code typed or chosen; customer 1 (the counter's anonymous
// customer) is never found that way. An order opened from the desk shows its own customer,
// whoever it is (todos = true).
std::optional<Row> clienteOS(Database &db, const QString &codigo, bool todos = false);

// The customer of an order that has items is not changed: the items were priced for that
// customer. Throws Recusa.
void verificaTrocaClienteOS(Database &db, qint64 numped);

// "TAXISTA", "REVENDA", "SEGURANÇA PÚBLICA" or "VENDA DIRETA", by the customer's sale type.
QString textoTipoVenda(const std::optional<Row> &cliente);

// Whether the customer has titles past due in a tender that is not cash, card, deposit or
// instant payment.
bool clientePodeEstarEmAtraso(Database &db, qint64 codcli);

// The customer's purchases of the last 545 days, newest order first.
Tabela consumoCliente(Database &db, qint64 codcli);
// The customer's titles past due (not cash, card, deposit or instant payment), latest due first.
Tabela debitosEmAtraso(Database &db, qint64 codcli);

// The customer search by name, trade name, CPF or CNPJ and sale type: `codcli`, `cliente`,
// `apelido`, `fantasia`, `cnpj` and `cpf` of the first 500 in the field's order.
enum class CampoProcuraCliente { ClienteApelido, Fantasia, CPF, CNPJ };
enum class TipoVendaProcura { VendaDireta, RevendaVeiculo, Taxista, Caminhoneiro, MotoTaxi, Todos };
Tabela procuraClientesOS(Database &db, CampoProcuraCliente campo, TipoVendaProcura tipo, const QString &texto);

// Customers with the plates and chassis numbers of their earlier service orders, one line per
// vehicle of each customer.
enum class CampoBuscaChassi { Cliente, Fantasia, CPF, CNPJ };
Tabela buscaClientesChassi(Database &db, CampoBuscaChassi campo, const QString &texto);

// The credit check of an order paid by cheque, trade bill or promissory note: refuses a
// customer with titles overdue beyond the tolerated days (when the shop does not sell to them)
// or without credit for the open titles plus this order (when the shop checks the limit),
// unless the order has a credit release. Throws Recusa; returns when the order may go on.
void VerificaCredito(Database &db, qint64 codcli, qint64 numped, qint64 codMoeda);
