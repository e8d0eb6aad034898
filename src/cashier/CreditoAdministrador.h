#pragma once

#include "Row.h"
#include "Tabela.h"

#include <QString>
#include <optional>

class Database;

// An advance payment: the customer's cash taken into the open till as a settled receivable of
// the branch, and the same amount kept as the customer's credit.

// The customer with its address lines (`ENDCLI`, `CIDADECLI`) and contract kind; nothing when
// there is no such customer.
std::optional<Row> clienteDoCredito(Database &db, qint64 codcli);
// The walk-in customer of the parameters, who never gets a credit, and the refusal that says so.
bool ehClienteConsumidor(Database &db, qint64 codcli);
QString recusaConsumidorCredito();

// What the window holds when "Salvar" is pressed, as typed.
struct CreditoCliente {
    QString codigo;
    QString valor;
    QString observacao;
};

// Refuses an amount of 0 or one that does not read ("Valor inválido"), a code that is not a
// customer's ("Código do Cliente inválido"), the walk-in customer and a user without the
// cashier's right (read now); then writes the receivable and the credit in one transaction.
// Negative amounts pass, as a correction of an earlier credit.
void gravaCredito(Database &db, const CreditoCliente &c, qint64 filial, qint64 codUsuario);

// The customer search: names, trade names, CPF or CNPJ beginning with the text.
enum class FiltroCredito { Cliente, Fantasia, CPF, CNPJ };
Tabela procuraClientesCredito(Database &db, FiltroCredito filtro, const QString &texto);
