/*
 * Writes the receivables audit trail. The session supplies who acted, historicoPortador builds the
 * event's text, and registraPortador stamps every given receivable with one server time and that
 * text in a single batch insert.
 */
#include "Portador.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Row.h"
#include "Sessao.h"

QuemPorta quemPortaDaSessao()
{
    const Sessao &s = sessao();
    // The session's codes are text; QString::toLongLong yields 0 for one that is not a number.
    return {s.CodFuncionario.toLongLong(), s.CodUsuarioLogado.toLongLong(), s.UsuarioLogado};
}

QString historicoPortador(EventoPortador evento, const QDate &dia, const QTime &hora, const QString &usuario,
                          qint64 codRecOriginal)
{
    const QString d = dia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString h = hora.toString(QStringLiteral("HH:mm:ss"));
    switch (evento) {
    case EventoPortador::FechamentoCaixa:
        return QStringLiteral("Fechamento de caixa dia %1 às %2 por %3").arg(d, h, usuario);
    case EventoPortador::RecebimentoTotal:
        return QStringLiteral("Recebimento Total de Contas a Receber no dia %1 às %2 por %3").arg(d, h, usuario);
    case EventoPortador::SaldoParcial:
        // Only this event uses codRecOriginal, which is placed before the date.
        return QStringLiteral("Lançamento de Saldo do Recebimento Parcial de Contas a Receber - LANÇAMENTO ORIGINAL: "
                              "%1 no dia %2 às %3 por %4")
            .arg(QString::number(codRecOriginal), d, h, usuario);
    case EventoPortador::TrocaNumerarios:
        return QStringLiteral("Troca de numerarios dia %1 as %2 por %3").arg(d, h, usuario);
    case EventoPortador::InclusaoAvulsa:
        return QStringLiteral("Inserção de Contas a Receber Avulsa dia %1 às %2 por %3").arg(d, h, usuario);
    }
    // Reached only for a value outside the enum, and returns an empty text.
    return {};
}

void registraPortador(Database &db, EventoPortador evento, const QuemPorta &quem, const QList<qint64> &codRecs,
                      qint64 codRecOriginal)
{
    // An empty list writes nothing and does not even read the server time.
    if (codRecs.isEmpty())
        return;
    // The day and time are read from the server once, so every row and the text share them.
    const Row agora = *db.row(QStringLiteral("SELECT CURRENT_DATE() dia, CURRENT_TIME() hora"));
    const QDate dia = agora.value(QStringLiteral("dia")).toDate();
    const QTime hora = agora.value(QStringLiteral("hora")).toTime();
    const QString historico = historicoPortador(evento, dia, hora, quem.usuario, codRecOriginal);
    QList<QVariantList> linhas;
    linhas.reserve(codRecs.size());
    for (qint64 codRec : codRecs)
        linhas.append({dia, hora, quem.codFunc, historico, quem.codUsuario, quem.usuario, codRec});
    insereLinhas(db, QStringLiteral("portador"),
                 {QStringLiteral("DtPorte"), QStringLiteral("HrPorte"), QStringLiteral("CodFunc"), QStringLiteral("Historico"),
                  QStringLiteral("CodUsuario"), QStringLiteral("Usuario"), QStringLiteral("CodRec")},
                 linhas);
}
