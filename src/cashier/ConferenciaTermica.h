#pragma once

#include "Money.h"
#include "PosicaoCaixa.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The open till's conference on the receipt printer, in the printer's tag language.

// A tender of a customer in the open till: how many rows and their sum.
struct MoedaConferencia {
    qint64 parcelas = 0;
    QString moeda;
    Money valor;
};

// A customer as the per-customer section lists it: once per order in tenders other than the
// credit card, once for the card rows; each time with the customer's whole breakdown by tender.
struct ClienteConferencia {
    QString cliente;
    QList<MoedaConferencia> moedas;
};

struct DadosConferencia {
    QDateTime emissao;
    QString usuarioLogado;
    std::optional<QString> caixa; // the chosen user's login under "Filtrar por USUÁRIO"
    bool sintetica = true;        // "IMPRIMIR SINTÉTICA": without the per-customer section
    int colunas = 48;
    std::optional<qint64> moedaDinheiro; // the branch's cash tender (`cadparametos.moedadinheiro`)
    Tabela sintetico;       // codmoeda, moeda, Valor
    Tabela sangrias;        // DtSangria, HrSangria, Valor
    Tabela abastecimentos;  // DtAbastecimento, HrAbastecimento, Valor
    QList<ClienteConferencia> clientes;
};

// The customers of the branch's open till with their tenders, by name.
QList<ClienteConferencia> clientesConferencia(Database &db, qint64 filial);
// The branch's cash tender, when its parameters name one.
std::optional<qint64> moedaDinheiroFilial(Database &db, qint64 filial);

// The lines of the receipt: heading, customers (unless synthetic), tenders, withdrawals and
// supplies when there are any, the totals, the cash balance and its amount in words. Amounts are
// added exactly; cash is the branch's cash tender, whatever its name. Filled lines are exactly
// `colunas` wide, tags left out, and get no dot when label and value are wider.
QStringList linhasConferenciaTermica(const DadosConferencia &d);
