#pragma once

#include <QString>
#include <functional>

class Database;

// The price list to import (setting "importacao/planilha"; by default "C:\lista.xls").
QString planilhaDeProdutos();

// Creates one product per row 2 to 60 of the first sheet (.xls): code of the manufacturer,
// description, price (also the purchase price) and model from columns 1, 2, 3 and 5. Rows with
// all those cells empty are skipped. All or nothing: a price that is not a number stops the
// import with ConversionError and nothing is kept; an unreadable file throws PrintError.
// aCadaLinha gets the count after each product.
int importaProdutos(Database &db, const QString &arquivo, const std::function<void(int)> &aCadaLinha = {});
