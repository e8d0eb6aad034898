#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class Database;
class Row;

// A product counted in whole units only (`TipoFracionamento` "INTEIRO").
bool quantidadeInteira(const Row &produto);

// Progress of a long task: done so far and the total.
using Progresso = std::function<void(int feito, int total)>;

// One product of the stock per branch: its total and what branches 1 to 10 hold.
struct LinhaEstoque {
    qint64 codprod = 0;
    QString descricao;
    QString und;
    double qtestoque = 0;
    double preco = 0;
    std::array<std::optional<double>, 10> filiais; // empty where the branch has no row
};

struct ListaEstoque {
    QList<LinhaEstoque> linhas;
    // A branch column is shown when any listed product has a row for that branch.
    std::array<bool, 10> filialVisivel{};
};

// The active resale products by description, each with its quantity per branch (branch codes
// above 10 have no column).
ListaEstoque carregaListaEstoque(Database &db, const Progresso &progresso = {});
// The positions of the products whose description contains the text, and with a total above
// zero when asked.
QList<int> filtraListaEstoque(const ListaEstoque &lista, const QString &texto, bool somenteComEstoque);

// Gives every resale product a row in every branch that lacks one: branch 1 starts with the
// product's total, the others with 0. A second run finds nothing to do. Returns the rows made.
int criaEstoqueFaltante(Database &db, const Progresso &progresso = {});

// Rebuilds one product's quantity in each branch that has stock rows: a branch other than 1 gets
// its last multi-company inventory count plus the transfers and goods received since (or,
// without an inventory, the net of every finished transfer); then branch 1 of every resale
// product becomes its total minus the other branches, a missing branch-1 row being made. All in
// one transaction: a failure leaves the stock as it was.
void recalculaEstoqueFiliais(Database &db, qint64 codprod, const Progresso &progresso = {});
