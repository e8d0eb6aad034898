#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class Database;

// The audit trail of receivables (`portador`): one row per receivable an event handles, appended
// and never read back. Each event keeps its own wording, spelling included, as the shop's records
// have always had it.
enum class EventoPortador {
    FechamentoCaixa,  // the till closing
    RecebimentoTotal, // a title received in full
    SaldoParcial,     // the balance row of a partial receipt
    TrocaNumerarios,  // a tender exchange
    InclusaoAvulsa,   // a new stand-alone receivable
};

// Who did it, as the session says.
struct QuemPorta {
    qint64 codFunc = 0;
    qint64 codUsuario = 0;
    QString usuario; // the name as typed at login
};
QuemPorta quemPortaDaSessao();

// The history text of an event at the given server day and time. `codRecOriginal` is the title a
// partial receipt's balance came from (used by that event only).
QString historicoPortador(EventoPortador evento, const QDate &dia, const QTime &hora, const QString &usuario,
                          qint64 codRecOriginal = 0);

// Appends one row per receivable, inside the caller's transaction, all with the same server day
// and time (read once, so the text and the columns agree).
void registraPortador(Database &db, EventoPortador evento, const QuemPorta &quem, const QList<qint64> &codRecs,
                      qint64 codRecOriginal = 0);
