#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QPair>

class Database;

// The customer register's list filters.
enum class FiltroCliente { NomeApelido, CPF, CNPJ };

// The list: by name, nickname or trade name containing the text, or by CPF or CNPJ beginning
// with it (as stored, with the mask's literals); ordered by name.
Consulta consultaClientes(FiltroCliente filtro, const QString &texto);
Tabela listaClientes(Database &db, FiltroCliente filtro, const QString &texto);

std::optional<Row> clientePorCodigo(Database &db, qint64 codcli);

// The code shown while a new customer is typed: one above the highest below 11111111140.
qint64 codigoSugeridoCliente(Database &db);

// The columns of cadcliente that the register writes, with the widths of the typed ones.
const QList<CampoRegistro> &camposCliente();
// "Forma de Captação" choices, stored as shown.
const QStringList &formasCaptacao();
// Sale types: code and caption.
const QList<QPair<QString, QString>> &tiposVendaCliente();
// The salespeople a customer can be given: code 0 " << NENHUM >> " and every employee who
// earns commission, by the name the lists show (nickname, else name).
QList<QPair<qint64, QString>> vendedoresCliente(Database &db);

// A new customer's values: the company's city and UF, today, an individual, retail.
QHash<QString, QVariant> novoCliente(const Row &empresa, const QDate &hoje);

// Another customer with this CPF (or CNPJ), as the refusal to show; the customer being edited
// does not count. An empty number is not looked up.
std::optional<Recusa> cpfDeOutroCliente(Database &db, const QString &cpf, std::optional<qint64> proprio);
std::optional<Recusa> cnpjDeOutroCliente(Database &db, const QString &cnpj, std::optional<qint64> proprio);
// The number's check digits; an empty number passes, a partial one does not.
std::optional<Recusa> recusaCpfCliente(const QString &cpf);
std::optional<Recusa> recusaCnpjCliente(const QString &cnpj);

// Saves a customer (`codcli` empty for a new one) and returns the code stored. A company
// ("J") keeps no CPF and an individual ("F") no CNPJ. A new customer takes one above the
// highest code below 111111111, tried once more with a fresh code when another workstation
// took it meanwhile, and the fixed country values. Refuses, writing nothing: a new customer
// without "captação", a missing name, a text longer than its column, a new or changed CPF or CNPJ
// of another customer or with wrong check digits.
qint64 salvaCliente(Database &db, std::optional<qint64> codcli, QHash<QString, QVariant> valores);
