#pragma once

#include "OperacoesPasseio.h"

#include <QList>
#include <utility>

// The walk's operations that move goods and commissions (tests/livros/MovimentosPasseio.cpp):
// orders whose items the account follows one by one, changed, deleted and cancelled from any
// station; quotes turned into orders; transfers between the branches; goods received from the
// supplier and sold to an employee; commissions released, paid, and the refusals an order whose
// commission was paid must meet. Each runs in the walk's turn
// (ContaPasseio::naVez), so the account knows which items a payment takes and what each branch
// holds.

// The salesperson of the station: the items it writes earn him commission, and only it pays him.
qint64 vendedorDe(qint64 usuario);

// A service order of the station's branch, its items written as the editor does by the
// technician, closed for the customer; the account follows it.
qint64 abreOrdem(Estacao &e, qint64 codcli, const QList<std::pair<qint64, double>> &itens, qint64 tecnico);
// An order back in the order list cancelled as its window does: a service order in the editor,
// a counter sale at the counter; refused when a commission of its items is paid.
void cancelaNaJanela(Estacao &e, qint64 numped);

QString pedidoEmAberto(Estacao &e, qint64 codcli);
QString alteraItem(Estacao &e);
QString excluiItemPedido(Estacao &e);
QString cancelaPedido(Estacao &e);
QString excluiNoCancelamento(Estacao &e);
QString orcamento(Estacao &e, qint64 codcli);
QString transferencia(Estacao &e);
QString transferenciaPendente(Estacao &e);
QString itemDeTransferenciaFinalizada(Estacao &e);
QString comissao(Estacao &e, qint64 codcli);
QString entradaMercadorias(Estacao &e);
QString vendaFuncionario(Estacao &e);

// The salespeople, the products' commission rates and account, and the stock both branches
// start with, made ready for the walk and recorded in its account.
void preparaMovimentos(Database &db, ContaPasseio &conta);
