#pragma once

#include "Money.h"
#include "Numero.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <optional>

class Database;

// Paying off one open payable: discount and interest, the tender and the bank or cash account
// the money leaves from.

// The open payables of suppliers, by due date; `coddebito` narrows it to one payable.
Tabela debitosEmAberto(Database &db, std::optional<qint64> coddebito = std::nullopt);
// The payable with its supplier's name and its account's description.
std::optional<Row> leTituloAPagar(Database &db, qint64 coddebito);
// Every tender of the tender list, by name.
Tabela moedasBaixa(Database &db);
// The bank of the code as typed (digits only); nothing otherwise.
std::optional<Row> bancoDaBaixa(Database &db, const QString &codigo);

// The rules of the two amount fields: empty is 0.
RegraNumero regraDescontoBaixa();
RegraNumero regraJurosBaixa();
// vlpago = vljuros + valor - vldesconto, exactly. A discount that leaves less than nothing to pay
// is refused.
Money valorPagoBaixa(Money valor, Money desconto, Money juros);

// What "Salvar" takes from the window, as typed.
struct BaixaTitulo {
    qint64 coddebito = 0;
    QString desconto;
    QString juros;
    std::optional<qint64> codmoeda; // the tender chosen
    QString codbanco;
    QString codUsuario; // CodUsuarioLogado
};

// The checks made before the user is asked to confirm, in the window's order: the tender, the
// bank ("Por favor, selecione ..."), a bank code that finds no bank, the amounts.
void confereBaixa(Database &db, const BaixaTitulo &baixa);
// Records the payment, today, while the payable is still open: "Esse título já está quitado"
// when another station paid it first, and nothing is written. A payable waiting for release
// while payments are held is refused as the register refuses it. The paid amount is worked out from
// the stored value. Returns it.
Money quitaTitulo(Database &db, const BaixaTitulo &baixa, const QDate &hoje);
