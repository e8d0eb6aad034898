#pragma once

#include "Money.h"
#include "Tabela.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Database;
class Row;

// What the cost sheet is given: prices and amounts as money, rates in percent. A value counts
// only when it is above 0.
struct EntradaCusto {
    Money pcompra, vlfrete, punit, vlmenorpreco;
    double perccredicms = 0, perccredpiscofins = 0, percipi = 0, percredicmsfrete = 0;
    double percdebicms = 0, percdebpiscofins = 0, iss = 0, percustoop = 0, percomis = 0;
    Money lucroZeroAnterior; // the break-even price as last worked out, the debits' base without a price
};

// What it works out. Rates that do not count come back as 0.
struct ResultadoCusto {
    EntradaCusto usado;
    Money vlcredicms, vlcredpiscofins, vlipi, vlcredicmsfrete, pcusto, lucrozero;
    Money vldebicms, vldebpiscofins, vliss, vlcustooperacional, vlcomissao;
    std::optional<Money> vllucro, vllucromenpreco;           // only with a price (or lowest price) above 0
    std::optional<double> perlucro, perclucromenorpreco;
};

// The purchase side (credits off, IPI and freight on) gives the cost; the sale side takes each
// debit rate of the sale price, or of the last break-even price when there is no price (the ICMS
// debit then counts nothing); the break-even price is the cost plus the debits, and the profits
// are the prices less it.
ResultadoCusto calculaCusto(const EntradaCusto &e);

// The cost sheet's values of a product.
EntradaCusto entradaDoProduto(const Row &produto);

// Products whose description begins with the text.
Tabela listaProdutosCusto(Database &db, const QString &texto);

// Writes the sheet into the product (`aberto`: its row as the sheet opened it) with who changed it
// and when: the inputs the user changed, every result, "comissionado" ("S" when the commission
// amount is above 0), and the stock quantity only when the user typed another one. Refused, with
// nothing written, when the product is gone ("Este produto não existe mais.") or another station
// changed its cost inputs, or the stock the user retyped, since the sheet opened it.
void salvaCusto(Database &db, const Row &aberto, const ResultadoCusto &r, double qtestoque, const QString &codUsuario,
                const QString &usuario, const QDate &hoje);
