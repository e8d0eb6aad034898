#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

#include <QDate>

class Database;

// Commission to pay: every unpaid item of an invoiced order, for its seller 1 with
// `vlcomissao`, whatever its date or kind (seller 2's value is not paid here).

// Per employee (`codfunc`, `nome`, `total`), by name.
Tabela comissaoAPagar(Database &db);
Money totalComissaoAPagar(Database &db);
// One employee's items by order (`dtpedido`, `numped`, `comanda`, `total`), by order date.
Tabela comissaoAPagarPorPedido(Database &db, qint64 codfunc);
// One employee's items by product (`codprod`, `descricao`, `qtde`, `vlliq`, `comissao`), by description.
Tabela comissaoAPagarPorProduto(Database &db, qint64 codfunc);
// Every employee (`codfunc`, `nome`), by name, for the detail lists.
Tabela funcionariosComissao(Database &db);

// Pays the employee's commission today: a payable entered, due and paid today for the sum of
// his items, on the parameter row's commission account and cash tender and the user's cash
// account, and those same items stamped paid, in one transaction. Refuses an employee with
// nothing to pay, also when another workstation paid him meanwhile. Returns the amount paid.
Money pagaComissao(Database &db, qint64 codfunc, const QString &nome, const QString &codCaixaUsuario);

// "Relação de Comissão a Pagar": the employees with their totals and the grand total; the
// column heads on every page.
PageReport relatorioComissaoAPagar(const Tabela &lista, Money total, const QDate &gerado,
                                   PageReport::Destination *destino = nullptr);
