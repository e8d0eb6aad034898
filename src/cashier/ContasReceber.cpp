/*
 * Gives two readings of the receivables' text label `parcela` as a number: a client-side parse and
 * SQL regular-expression conditions that select the same rows without numeric conversion. Receber
 * composes those conditions into the WHERE fragments the cashier queries share. LancamentoReceber
 * collects column/value pairs by case-insensitive name. insereLancamento checks the required ones,
 * fills the original tender and writes the row. reclassificaSemMoeda resets open rows that have no
 * tender.
 */
#include "ContasReceber.h"

#include "Database.h"
#include "GravaLinha.h"

#include <stdexcept>

namespace Parcela {

double comoNumero(const QString &parcela)
{
    // The longest start that reads as a number: blanks, a sign, digits with one decimal point and
    // an exponent that has digits.
    int i = 0;
    const int n = int(parcela.size());
    // Traces: "  02/03" skips the blanks, reads "02" and stops at '/', giving 2; ".5" gives 0.5;
    // "-" and "abc" have no digits and give 0.
    while (i < n && parcela.at(i).isSpace())
        ++i;
    const int inicio = i;
    if (i < n && (parcela.at(i) == QLatin1Char('+') || parcela.at(i) == QLatin1Char('-')))
        ++i;
    bool digitos = false;
    // Only ASCII digits count, so digits from other scripts end the number.
    while (i < n && parcela.at(i).isDigit() && parcela.at(i).unicode() < 128) {
        ++i;
        digitos = true;
    }
    if (i < n && parcela.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && parcela.at(i).isDigit() && parcela.at(i).unicode() < 128) {
            ++i;
            digitos = true;
        }
    }
    if (!digitos)
        return 0;
    int fim = i;
    // An exponent counts only with digits: "3e2" reads 300, while "3e" and "3e+" read 3.
    if (i < n && (parcela.at(i) == QLatin1Char('e') || parcela.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (parcela.at(j) == QLatin1Char('+') || parcela.at(j) == QLatin1Char('-')))
            ++j;
        const int antes = j;
        while (j < n && parcela.at(j).isDigit() && parcela.at(j).unicode() < 128)
            ++j;
        if (j > antes)
            fim = j;
    }
    return parcela.mid(inicio, fim - inicio).toDouble();
}

bool pendente(const QString &parcela)
{
    // A null label gives false here and in the two checks below, as a NULL compares as neither.
    return !parcela.isNull() && comoNumero(parcela) == 0;
}

bool numerada(const QString &parcela)
{
    return !parcela.isNull() && comoNumero(parcela) != 0;
}

bool positiva(const QString &parcela)
{
    return !parcela.isNull() && comoNumero(parcela) > 0;
}

namespace {
// A label whose number is not 0 has a digit 1-9 in its mantissa before anything else.
const QString inicioNaoZero = QStringLiteral("'^[[:space:]]*[-+]?0*([.]0*)?[1-9]'");
// Optional zeros, a point and more zeros, then 1-9: "0.05" and "007" match, "0", "0.0" and "0e5"
// do not. The positive form allows only '+', so "-1" fails it. Both patterns carry their own
// quotes to sit in SQL as literals.
const QString inicioPositivo = QStringLiteral("'^[[:space:]]*[+]?0*([.]0*)?[1-9]'");
} // namespace

QString zero(const QString &coluna)
{
    // On a NULL column REGEXP yields NULL and NOT keeps it NULL, so such a row passes neither zero
    // nor naoZero.
    return QStringLiteral("NOT (%1 REGEXP %2)").arg(coluna, inicioNaoZero);
}

QString naoZero(const QString &coluna)
{
    return QStringLiteral("%1 REGEXP %2").arg(coluna, inicioNaoZero);
}

QString positivo(const QString &coluna)
{
    return QStringLiteral("%1 REGEXP %2").arg(coluna, inicioPositivo);
}

} // namespace Parcela

namespace Receber {

QString pendente()
{
    // Pending: not settled, invoiced, and a label that reads 0.
    return QStringLiteral("contasreceber.acertado <> 'S' AND contasreceber.dtfaturamento IS NOT NULL AND ") +
           Parcela::zero();
}

QString caixaAberto()
{
    return QStringLiteral("contasreceber.cxencerrado IS NULL");
}

QString doCaixa()
{
    // The branch's "?" is last, so callers bind it after any parameters of their own earlier
    // fragments.
    return caixaAberto() + QStringLiteral(" AND ") + Parcela::naoZero() +
           QStringLiteral(" AND contasreceber.avulso <> 'S' AND contasreceber.CodFilial = ?");
}

} // namespace Receber

void LancamentoReceber::define(const QString &coluna, const QVariant &valor)
{
    // Names match without case, so setting "Parcela" then "parcela" overwrites one column and
    // keeps the first spelling.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0) {
            m_valores[i] = valor;
            return;
        }
    m_colunas.append(coluna);
    m_valores.append(valor);
}

void LancamentoReceber::define(const QString &coluna, Money valor)
{
    define(coluna, Database::value(valor));
}

QVariant LancamentoReceber::valor(const QString &coluna) const
{
    // An unset column reads back as an invalid QVariant, the same as one set to QVariant();
    // insereLancamento treats both as missing.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return m_valores.at(i);
    return {};
}

qint64 insereLancamento(Database &db, LancamentoReceber lancamento)
{
    // Checked before anything is written, so a missing column throws without touching the table.
    for (const char *exigida : {"parcela", "codfilial"})
        if (!lancamento.valor(QString::fromLatin1(exigida)).isValid())
            throw std::invalid_argument(std::string("contasreceber sem ") + exigida);
    const QVariant moeda = lancamento.valor(QStringLiteral("moeda"));
    // Only when the writer did not set moedaorig itself: a null tender gives an unset moedaorig,
    // and any other tender is copied as text.
    if (moeda.isValid() && !lancamento.valor(QStringLiteral("moedaorig")).isValid())
        lancamento.define(QStringLiteral("moedaorig"), moeda.isNull() ? QVariant() : QVariant(moeda.toString()));
    // No existing key is passed, so the row is inserted, and the key comes from the result's
    // chave.
    return gravaLinha(db, QStringLiteral("contasreceber"), QStringLiteral("codrec"), std::nullopt, lancamento.colunas(),
                      lancamento.valores())
        .chave;
}

int reclassificaSemMoeda(Database &db)
{
    // Led by the few rows without a tender: crossed with the open till's index, the server read
    // and locked every open row of every branch to find them.
    return db.execute(QStringLiteral("UPDATE contasreceber FORCE INDEX (ix_moeda) SET parcela = '0' WHERE ") +
                      Receber::caixaAberto() +
                      QStringLiteral(" AND contasreceber.moeda IS NULL"));
}
