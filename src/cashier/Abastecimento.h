#pragma once

#include "MovimentoCaixa.h"

// Till supplies ("abastecimento"): cash an employee puts into the till. Nothing is stored until
// the entry is saved.

// Stores the supply with its log row in one transaction; returns its key.
qint64 salvaAbastecimento(Database &db, const DadosMovimento &d, const QuemLanca &quem, const QDateTime &agora);
