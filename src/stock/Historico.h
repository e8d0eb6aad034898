#pragma once

#include "PageReport.h"
#include "RelatoriosEstoque.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// Which movements of one product the stock history shows.
struct FiltroHistorico {
    qint64 codprod = 0;
    std::optional<qint64> filial;                // every branch when empty
    std::optional<std::pair<QDate, QDate>> periodo; // every date when empty
};

// The product's movements: every kind (orders, incoming invoices, transfers), those of quotes
// and bonus orders left out; entries and exits apart.
Tabela historicoEstoque(Database &db, const FiltroHistorico &filtro);

struct TotaisHistorico {
    qint64 total = 0;
    double entradas = 0;
    double saidas = 0; // a negative number
    double diferencial = 0;
};
TotaisHistorico totaisHistorico(Database &db, const FiltroHistorico &filtro);

// The history's product look-up: description or reference containing the text.
Tabela buscaProdutosHistorico(Database &db, const QString &texto, bool porReferencia);
// The product's code and description; nothing when there is no such product.
std::optional<Row> produtoHistorico(Database &db, qint64 codprod);

// The 66-line report of the history, with the search's totals at the foot of every page.
struct CabecalhoHistorico {
    QString produto;   // "code - description"
    QString filial;    // empty without the branch filter
    QString periodo;   // "dd/mm/yyyy a dd/mm/yyyy"
};
PageReport relatorioHistorico(const Tabela &movimentos, const TotaisHistorico &totais, const CabecalhoHistorico &cabecalho,
                              const Impressao &impressao, PageReport::Destination *destino = nullptr);
