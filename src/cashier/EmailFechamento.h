#pragma once

#include <QDateTime>
#include <QString>

class Database;
struct PosicaoCaixa;

// The closing summary mailed to the branch company's own address ("Fechamento de Caixa").
struct EmailFechamento {
    QString destinatario; // the company's address, trimmed; empty: nothing is sent or logged
    QString corpo;
    QString usuario; // who sent it, for the log: the user and the company's trade name
};

// Composes the summary of the till as the position shows it before the closing writes (read under
// the closing's locks, it is what the closing closes): the
// totals per tender and the total, the payments when "Imprimir contas pagas de Hoje" is ticked,
// the receivables settled today and then every order of the open till with its items, and the
// company's address block. Reads only.
EmailFechamento EnviaEmailFechamento(Database &db, const PosicaoCaixa &posicao, bool contasPagas, qint64 filial,
                                     const QString &usuarioLogado, const QDateTime &agora);

// Whether the branch mails its closings (`EnviaEmailCaixa` "S").
bool enviaEmailCaixa(Database &db, qint64 filial);

// Sends the summary after the closing, with the mail account of the session's company, and logs
// it in `cademail` (the text as sent, at the server's clock) once the server took it. Returns an
// empty text when sent or when there was no address, else the reason (nothing logged).
QString enviaEmailFechamento(Database &db, const QString &codEmpresa, const EmailFechamento &email);

extern const QString assuntoEmailFechamento;
