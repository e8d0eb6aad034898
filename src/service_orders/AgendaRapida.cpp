#include "AgendaRapida.h"

#include "Database.h"
#include "GravaLinha.h"
#include "Recusa.h"

void alteraTelefoneCliente(Database &db, qint64 codcli, int qual, const QString &telefone)
{
    if (auto r = recusaTamanho(QStringLiteral("NOVO TELEFONE"), telefone, 15, QStringLiteral("tel1")))
        throw *r;
    db.execute(QStringLiteral("UPDATE cadcliente SET %1 = ? WHERE codcli = ?")
                   .arg(qual == 1 ? QStringLiteral("tel1") : QStringLiteral("tel2")),
               {telefone, codcli});
}

QDate dataProximoServico(const QDate &hoje)
{
    const QDate data = hoje.addDays(30);
    return data.dayOfWeek() == Qt::Sunday ? data.addDays(1) : data;
}

qint64 gravaAgendamento(Database &db, const Agendamento &agenda)
{
    if (auto r = recusaTamanho(QStringLiteral("Placa"), agenda.placa, 8, QStringLiteral("placa")))
        throw *r;
    if (auto r = recusaTamanho(QStringLiteral("Serviço:"), agenda.servico, 1000, QStringLiteral("servico")))
        throw *r;
    if (!agenda.dtagendamento.isValid())
        throw Recusa(QStringLiteral("Informe a data do agendamento."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("dtagendamento"));
    return gravaLinha(db, QStringLiteral("cadagenda"), QStringLiteral("codagenda"), agenda.codagenda,
                      {QStringLiteral("codcli"), QStringLiteral("placa"), QStringLiteral("status"),
                       QStringLiteral("dtagendamento"), QStringLiteral("servico")},
                      {agenda.codcli, agenda.placa.isEmpty() ? QVariant() : QVariant(agenda.placa), QStringLiteral("A"),
                       agenda.dtagendamento, agenda.servico.isEmpty() ? QVariant() : QVariant(agenda.servico)});
}
