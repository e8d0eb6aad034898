#pragma once

#include "Cadastro.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>

class Database;

enum class SituacaoFuncionario { Ativo, Inativo, Todos };

// Employees whose name begins with the text, active, inactive or all, by name. The workshop
// password is not among the columns.
Tabela listaFuncionarios(Database &db, const QString &nome, SituacaoFuncionario situacao);
std::optional<Row> funcionarioPorCodigo(Database &db, qint64 codfunc);

const QList<CampoRegistro> &camposFuncionario();
// A new employee: active, commission on products, no special commission, registered today.
QHash<QString, QVariant> novoFuncionario(const QDate &hoje);
// "CPF Incorreto" for a CPF with wrong check digits; an empty one passes.
std::optional<Recusa> recusaCpfFuncionario(const QString &cpf);
// Refuses, writing nothing: no name, a text longer than its column, a new or changed CPF that is
// wrong. Returns the code.
qint64 salvaFuncionario(Database &db, std::optional<qint64> codfunc, const QHash<QString, QVariant> &valores);
// Refused (warning, "Atenção") while an order item names the employee ("Não posso excluir exitem
// pedidos com esse funcionário"), an open voucher ("... existem vales em aberto ..."), an employee
// sale ("... pedidos de venda a funcionário ...") or an open payable ("... contas a pagar em
// aberto ...") does, checked in the delete itself; nothing is deleted then.
void excluiFuncionario(Database &db, qint64 codfunc);
// The turn (tomaVez) the delete takes, and every write that must find the employee still there.
QString turnoFuncionario(qint64 codfunc);
