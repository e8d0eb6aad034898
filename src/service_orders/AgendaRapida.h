#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Database;

// Replaces the customer's first (qual = 1) or second phone with the text typed, mask
// characters included.
void alteraTelefoneCliente(Database &db, qint64 codcli, int qual, const QString &telefone);

// The next service is booked 30 days ahead, or 31 when that falls on a Sunday.
QDate dataProximoServico(const QDate &hoje);

// An open appointment of the customer. Refuses (Recusa) a plate or service longer than its
// column, and a missing date. Returns the appointment's code.
struct Agendamento {
    std::optional<qint64> codagenda; // none: a new appointment
    qint64 codcli = 0;
    QString placa;
    QDate dtagendamento;
    QString servico;
};
qint64 gravaAgendamento(Database &db, const Agendamento &agenda);
