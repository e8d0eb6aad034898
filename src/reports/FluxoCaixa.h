#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Tabela.h"

#include <QDate>
#include <QDateTime>

class Database;

// The cash-flow movements that other programs write, read over a period of days.
struct FluxoCaixa {
    Tabela movimentos; // dtmovimento, lancamento, moeda, historico, valor, tipo, by day
    Tabela porMoeda;   // moeda, valor: the sum of each tender, by tender
    Money resultado;   // the movements added up (money in positive, out negative)
};
// Both end days in.
FluxoCaixa fluxoCaixa(Database &db, const QDate &de, const QDate &ate);

struct CabecalhoFluxo {
    QString fantasia; // of the first company
    QString de, ate;  // as typed
    QString emitente;
    QDateTime emitidoEm;
};
// The first company's trade name (the report's header).
QString fantasiaPrimeiraEmpresa(Database &db);
// The A4 report of the movements: ruled columns, the header on every page and the result at
// the end.
PageReport relatorioFluxoCaixa(const FluxoCaixa &f, const CabecalhoFluxo &c);
