#pragma once

#include "Money.h"

#include <QString>

class Database;
class Row;

// Loyalty points as a tender of the selected-orders conciliation: how much of the plan may be paid
// in points, and whether the customer holds them.

// The customer's points of the last 365 days: the points of their orders dated in that time less
// the points spent in plans (`aprcred`) in that time, one point to one real. `atual`: the spends
// are read as last committed (a locking read), for the check that records a spend.
Money saldoPontos365(Database &db, qint64 codcli, bool atual = false);

// The customer's points as the installment plan counts them: the net value of their orders that
// count in statistics (`Estatistica` "S") dated within `validadepontos` days (first parameter
// row), less the points spent in plans in that time.
Money saldoPontosPlano(Database &db, qint64 codcli, bool atual = false);

// The customer's points the tender exchange spends from: those of the conciliations
// (saldoPontos365), the receipt desk's windows.
Money saldoPontosTroca(Database &db, qint64 codcli, bool atual = false);

// A points line of `valor` on top of the plan's points lines `noPlano` must fit in the customer's
// points ("Não posso permitir essa operação por não haver saldo suficiente no CRM", followed by the
// balance and the points asked for: "Saldo de pontos: 30,00", "Pontos pedidos: 80,00").
void confereSaldoPontos(Money saldo, Money noPlano, Money valor);

// The plan's lines already in a points tender (kind "PO"), of a plan of the kind given (1
// installments or conciliation, 2 tender exchange).
Money pontosNoPlano(Database &db, qint64 numped, int tipoPlano = 1);

// What the check needs, read before each line is added.
struct PontosPlano {
    Money limitePercentual; // `limiteMaxParaTroca` of the parameter row, a percent of the plan
    Money noPlano;          // pontosNoPlano
    Money saldo;            // saldoPontos365
};

// The check of a line of `valor` in a tender of kind `tipoMoeda` on a plan of `total`. Only a
// points line is checked: the plan's points with it may not pass the limit ("O percentual
// autorizado está ultraprassado") nor the customer's balance ("Não posso permitir essa operação
// por não haver saldo suficiente no CRM"). Throws Recusa.
void VerificaPontosCRM(const PontosPlano &p, const QString &tipoMoeda, Money total, Money valor);

// The installation setting "instalacao/cnpjConciliacaoTodasMoedas": up to two company tax numbers,
// separated by ";", whose selected-orders conciliation offers the walk-in customer every tender
// but "VB".
QString cnpjConciliacaoTodasMoedas();
bool conciliacaoTodasMoedas(const Row &empresa, const QString &cnpjsConfigurados);
