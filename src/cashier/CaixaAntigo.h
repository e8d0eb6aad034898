#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;

// The till conference of an earlier day, from the cashier extract the closings wrote: the
// receipts, a summary by tender, withdrawals, supplies and payments, the totals and the cash
// balance in words. Every branch's closings of that day.

// A day after today is refused ("Data inválida").
// The day the window offers first: yesterday on the server's clock.
QDate diaPadraoCaixaAntigo(Database &db);
// The cash tender of the first parameter row, whose total is the cash of the earlier day.
qint64 moedaDinheiroCaixaAntigo(Database &db);

void confereDiaCaixaAntigo(const QDate &dia, const QDate &hoje);

struct TotaisCaixaAntigo {
    Money recebimentos, sangrias, abastecimentos, pagamentos, dinheiro;
    Money saldoDinheiro() const { return abastecimentos + dinheiro - sangrias - pagamentos; }
};

// The day's extract as the report prints it, read once: the receipts, the sums by tender, the
// withdrawals, supplies and payments, and their sums.
struct LeituraCaixaAntigo {
    Tabela recebidos, resumo, sangrias, abastecimentos, pagamentos;
    Money sangriasSoma, abastecimentosSoma, pagamentosSoma;
};
LeituraCaixaAntigo leCaixaAntigo(Database &db, const QDate &dia);

// `diaTexto` as typed in "DATA DO CAIXA"; `moedaDinheiro` the cash tender. Laid out from what was
// read (into the destination, when given one, as often as it is printed); given the database, it
// reads and records the whole.
PageReport relatorioCaixaAntigo(const LeituraCaixaAntigo &lido, const QString &diaTexto, const QString &usuario,
                                const QDateTime &agora, qint64 moedaDinheiro, TotaisCaixaAntigo *totais = nullptr,
                                PageReport::Destination *destino = nullptr);
PageReport relatorioCaixaAntigo(Database &db, const QDate &dia, const QString &diaTexto, const QString &usuario,
                                const QDateTime &agora, qint64 moedaDinheiro, TotaisCaixaAntigo *totais = nullptr);
