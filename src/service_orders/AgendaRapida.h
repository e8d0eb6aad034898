#pragma once

#include "Agendamento.h"

#include <QDate>
#include <QString>

class Database;

// Replaces the customer's first (qual = 1) or second phone with the text typed, mask
// characters included.
void alteraTelefoneCliente(Database &db, qint64 codcli, int qual, const QString &telefone);

// The next service is booked 30 days ahead, or 31 when that falls on a Sunday.
QDate dataProximoServico(const QDate &hoje);
