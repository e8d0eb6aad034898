#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDateTime>
#include <optional>

class Database;

// The number of copies typed: "1" or "2"; another whole number prints nothing (nullopt); what is
// not a whole number is refused ("Permitido somente números!").
std::optional<int> viasDaImpressao(const QString &texto);

// What the service order's page printout prints.
struct DadosImpressaoOS {
    Row empresa;
    Row pedido;   // the order with its customer's name, address and phones
    Tabela itens; // every item, whatever its technician
    Money produtos, servicos, liquido;
    QString forma, moeda, fornecGarantia;
    bool usaChassi = false;
    QString usuario;
};
DadosImpressaoOS leImpressaoOS(Database &db, qint64 numped, const QString &usuario);

// The order on 89-row pages in halves: the customer copy, and with two copies the company copy.
// A copy that does not fit its top half goes on in the bottom half under a repeated header, and
// one that does not fit that either goes on on a new page; no item is printed over a closing
// block.
PageReport impressaoOS(const DadosImpressaoOS &d, int vias);
