#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

#include <QPair>

class Database;

// Sections whose name begins with the text, by name.
Tabela listaSecoes(Database &db, const QString &texto);
std::optional<Row> secaoPorCodigo(Database &db, qint64 codsecao);
// Classes of a section (`tpClasse`): stored value, caption.
const QList<QPair<QString, QString>> &classesSecao();
QList<QPair<qint64, QString>> departamentos(Database &db);
// The sections a product can be moved to: code, name and class, by name.
Tabela secoesParaMudar(Database &db);

// A new section: department 1, no class, not tyres.
QHash<QString, QVariant> novaSecao();
// Refuses an empty name and a text longer than its column; returns the section's code.
qint64 salvaSecao(Database &db, std::optional<qint64> codsecao, const QHash<QString, QVariant> &valores);
// Deletes the section; refused while any product is in it (checked in the same statement, so
// a product moved in meanwhile still stops it).
void excluiSecao(Database &db, qint64 codsecao);
