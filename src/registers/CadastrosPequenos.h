#pragma once

#include "Cadastro.h"
#include "Numero.h"
#include "Row.h"
#include "Tabela.h"

#include <QPair>

class Database;

// The small reference registers: cities, banks and cash accounts, departments, management-account
// groups, management accounts, CFOP codes and tenders. Lists filtered by a typed text match it
// from the start of the name.

Tabela listaCidades(Database &db, const QString &texto);
const QList<CampoRegistro> &camposCidade();
// A state code that is not one of the 27; an empty one is not checked.
std::optional<Recusa> recusaUfCidade(const QString &uf);
// Refused while a customer has the city as it is stored (name and UF), whatever the window
// holds typed; the check is part of the delete.
void excluiCidade(Database &db, qint64 codcidade);

Tabela listaBancos(Database &db);
const QList<CampoRegistro> &camposBanco();

Tabela listaDepartamentos(Database &db);
const QList<CampoRegistro> &camposDepartamento();
// Refuses an empty name.
qint64 salvaDepartamento(Database &db, std::optional<qint64> coddepto, const QString &nome);

Tabela listaGruposConta(Database &db);
const QList<CampoRegistro> &camposGrupoConta();
// Saves a group of management accounts; a group without a description is refused, nothing written.
qint64 salvaGrupoConta(Database &db, std::optional<qint64> codgrupoconta, const QHash<QString, QVariant> &valores);
QList<QPair<qint64, QString>> gruposConta(Database &db);
// Deletes a group no management account is in: "Existem contas gerenciais neste grupo." while
// one is, and nothing is deleted.
void excluiGrupoConta(Database &db, qint64 codgrupoconta);

Tabela listaContasGerenciais(Database &db, const QString &texto);
const QList<CampoRegistro> &camposContaGerencial();

Tabela listaCfop(Database &db, const QString &texto);
const QList<CampoRegistro> &camposCfop();
// Another row with this code (the row being edited, `proprio`, does not count).
std::optional<Recusa> cfopDeOutro(Database &db, qint64 cfop, std::optional<qint64> proprio);
// Saves a CFOP under its typed code (`original` is the code of the row being edited, which may
// change). Refuses an empty or non-numeric code and a code of another row.
qint64 salvaCfop(Database &db, std::optional<qint64> original, const QHash<QString, QVariant> &valores);

Tabela listaMoedas(Database &db);
const QList<CampoRegistro> &camposMoeda();
// "Taxa Administrativa:": a percent from 0 to 100, up to four decimals; empty stays NULL. Above
// 100: "A taxa administrativa deve estar entre 0 e 100 %."
RegraNumero regraTaxaMoeda();
// Saves a tender; a fee outside its rule or days outside an INT are refused naming the field, and
// nothing is written.
qint64 salvaMoeda(Database &db, std::optional<qint64> codmoeda, const QHash<QString, QVariant> &valores);
// The kinds of tender offered by the tender register: code, caption.
const QList<QPair<QString, QString>> &tiposMoeda();

// The row of a small register by its key.
std::optional<Row> linhaCadastro(Database &db, const QString &tabela, const QString &chave, qint64 codigo);
