#pragma once

#include <QString>

class Database;

// Creates the product's missing stock rows (quantity 0, unit price 0) in every branch.
void CriaEstoqueFiliais(Database &db, const QString &codigoProduto);
