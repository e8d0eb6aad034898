#pragma once

#include "Money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The receivables ledger (`contasreceber`): what its rows mean, written once for every reader and
// writer of the cashier and the receivables.
//
// `parcela` is a text label: "0" the order's pending total, "1", "2"... installments, "01/03" after
// the renumbering. Statements compare it with numbers, and the server then reads the number the
// label starts with (0 when it starts with none): "02/03" is 2, "" and "abc" are 0.
namespace Parcela {
// The number the server reads from the label.
double comoNumero(const QString &parcela);
// The label compared with 0 (a NULL label compares as neither).
bool pendente(const QString &parcela); // parcela = 0
bool numerada(const QString &parcela); // parcela <> 0
bool positiva(const QString &parcela); // parcela > 0

// The same comparisons as SQL over a column, true and false exactly where the server's `= 0`,
// `<> 0` and `> 0` are. They read the label as text, so a statement that changes rows does not
// fail under strict mode on a label such as "02/03", which a numeric comparison turns into a
// conversion error there.
QString zero(const QString &coluna = QStringLiteral("contasreceber.parcela"));
QString naoZero(const QString &coluna = QStringLiteral("contasreceber.parcela"));
QString positivo(const QString &coluna = QStringLiteral("contasreceber.parcela"));
} // namespace Parcela

namespace Receber {
// An order's pending total, written at invoicing and waiting for its installment plan.
QString pendente();
// A row the open till holds (no till closing has taken it yet).
QString caixaAberto();
// A row the till totals count: taken in the open till, from an order or a receipt (not a manual
// receivable), with an installment number, of the branch bound at its one "?".
QString doCaixa();
} // namespace Receber

// A new row of the ledger: the columns its writer sets; the others keep the table's defaults.
// `parcela` and `codfilial` are required (a row without a branch is in no branch's till); a row
// created with a tender records it as its tender of origin too.
class LancamentoReceber {
public:
    void define(const QString &coluna, const QVariant &valor);
    void define(const QString &coluna, Money valor);
    const QStringList &colunas() const { return m_colunas; }
    const QVariantList &valores() const { return m_valores; }
    QVariant valor(const QString &coluna) const;

private:
    QStringList m_colunas;
    QVariantList m_valores;
};

// Inserts the row and returns the key the server gave it. Throws std::invalid_argument when
// `parcela` or `codfilial` is missing.
qint64 insereLancamento(Database &db, LancamentoReceber lancamento);

// Rows of the open till without a tender become pending rows ("0") again; run before the cash
// position is read. Returns how many rows changed.
int reclassificaSemMoeda(Database &db);
