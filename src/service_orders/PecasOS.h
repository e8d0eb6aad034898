#pragma once

#include "Tabela.h"

#include <QDate>
#include <QString>

class Database;

// The parts of warranty orders, pending (the part has not arrived) or arrived, item by item or
// summed per part, filtered by a text matched from the start or by a period.
enum class FiltroPecas { Fornecedor, Cliente, Peca, Protocolo, DtOS, DtProtocolo };
struct ConsultaPecas {
    FiltroPecas filtro = FiltroPecas::Fornecedor;
    QString texto;
    QDate de, ate;
};
Tabela pecasGarantia(Database &db, const ConsultaPecas &c, bool chegaram, bool resumo);

// The parts statement: parts received with suppliers' invoices, and parts gone out in invoiced
// warranty orders.
enum class FiltroEntradas { Fornecedor, Peca, NumNota, DtEntrada };
Tabela entradasPecas(Database &db, FiltroEntradas filtro, const QString &texto, const QDate &de, const QDate &ate);
enum class FiltroSaidas { Fornecedor, Cliente, Peca, Protocolo, NfPeca, DtFaturamento };
Tabela saidasPecas(Database &db, FiltroSaidas filtro, const QString &texto, const QDate &de, const QDate &ate);
