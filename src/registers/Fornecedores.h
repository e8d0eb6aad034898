#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

class Database;

// Suppliers whose legal name begins with the text, by name.
Tabela listaFornecedores(Database &db, const QString &texto);
// The payables' pick list: the text anywhere in the legal name, trade name or CNPJ, by name and
// trade name.
Tabela pesquisaFornecedores(Database &db, const QString &texto);
std::optional<Row> fornecedorPorCodigo(Database &db, qint64 codfornec);

// The supplier register's customer pick list: names beginning with the text, by name.
Tabela clientesPorNome(Database &db, const QString &texto);
// The name of a customer, if the code is one.
std::optional<QString> nomeDoCliente(Database &db, qint64 codcli);

const QList<CampoRegistro> &camposFornecedor();
// "Existe um erro do CNPJ informado" / "... do CPF ...": wrong check digits or a number cut
// short. An empty one passes.
std::optional<Recusa> recusaCnpjFornecedor(const QString &cnpj);
std::optional<Recusa> recusaCpfFornecedor(const QString &cpf);
// Creates a supplier and returns its code. An empty allowance period or customer code is
// stored as 0. Refuses, writing nothing: no name ("Por favor, digite o nome do fornecedor."), a
// wrong CNPJ or CPF, a text longer than its column.
qint64 salvaFornecedor(Database &db, QHash<QString, QVariant> valores);
