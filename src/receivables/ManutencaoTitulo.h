#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Database;
class Row;
class Tabela;

// Small changes of an open title from the desk. Each is one UPDATE of the title by its key; when
// it changes no row because the title is gone, the user is told ("Este título não existe mais...")
// and nothing is reported as saved.

// The history text (up to 100 characters).
void salvaHistorico(Database &db, qint64 codrec, const QString &historico);
// The due date, only where the general switch `editDtVenda` is "S" ("Essa operação não é esta
// liberada" otherwise), and only while the title is open: its row is locked first and a settled
// title refused ("Este título já está quitado: ..."). The title is named by its key: its installment
// label changes when a till closing renumbers the plan, so a label read earlier may no longer match.
void confereMudaVencimento(const Row &paramGerais);
void alteraVencimento(Database &db, qint64 codrec, const QDate &vencimento);
// The bank-slip number (up to 50 characters).
void alteraNossoNumero(Database &db, qint64 codrec, const QString &nossoNumero);

// "Sair" of the order-items window where `modDtQuitacao` is "S": with both a date and an employee
// picked, the due date and the employee as collector and salesperson are written (an open title
// only, locked as for the due date); with neither,
// nothing; with only one, the user is told and nothing is written. Returns whether it wrote.
bool gravaSaidaItens(Database &db, qint64 codrec, const QDate &vencimento, std::optional<qint64> codfunc);

// The items of a title's order, as the order-items window lists them.
Tabela itensDoPedidoTitulo(Database &db, qint64 numped);
