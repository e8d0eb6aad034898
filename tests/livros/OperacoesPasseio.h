#pragma once

#include "ContaPasseio.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

class Database;

// One station of the walk at one step: its connection, its draw, the walk's account, who works
// there and the day.
struct Estacao {
    Database &db;
    QRandomGenerator &rng;
    ContaPasseio &conta;
    qint64 usuario = 0;
    QDate hoje;
    int passo = 0; // unique to the operation
};

// The customer whose trade-ins only this station's sales use, so the account knows which
// invoicing takes them.
qint64 clienteDaTroca(qint64 usuario);

// One operation of the station, drawn; returns what it did. A refusal is thrown as it comes and
// records nothing.
QString opera(Estacao &e);

// The parameters that change money paths, drawn for one walk.
struct ParametrosPasseio {
    bool bloqueioPagamentos = false;
    bool baixaCartaoNoFechamento = false;
    bool baixaChequeNoFechamento = false;
    bool valeNoFechamento = false;
    QString descricao() const;
};
ParametrosPasseio sorteiaParametros(quint64 semente);
// The shop made ready for the walk: the parameters drawn, the trade-in customers, the supplier
// as an allowance customer, the shop's blank cheques, the points' validity.
void preparaPasseio(Database &db, const ParametrosPasseio &p);
