#pragma once

#include "ContaPasseio.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// What an operation must answer where the walk knows it, held against its answer once the round
// is over; not when another station changed the customer's titles, pending totals or points in
// that round (ContaPasseio::mudancas), for then the walk no longer knows.
struct Resposta {
    bool passa = true;
    QString motivo;    // what should have happened, for the failure
    qint64 codcli = 0; // 0: nothing another station touches
    int mudancas = 0;  // the customer's changes the account held before the operation read
    int proprias = 0;  // the changes the operation records itself when it goes through
};

// One station of the walk at one step: its connection, its draw, the walk's account, who works
// there, the day and whether the shop holds payments for release; then what the operation left
// for the walk's tally and checks.
struct Estacao {
    Database &db;
    QRandomGenerator &rng;
    ContaPasseio &conta;
    qint64 usuario = 0;
    QDate hoje;
    int passo = 0; // unique to the operation
    bool pagamentosRetidos = false;
    QString operacao = QString(); // its name
    bool nada = false;            // it found nothing to do
    std::optional<Resposta> resposta = std::nullopt;
};

// The names of the operations the walk draws.
QStringList operacoes();
// The wrong answer of an operation, once its round is over; empty when it answered right or the
// walk cannot tell.
QString respostaErrada(const Resposta &r, ContaPasseio &conta, bool passou);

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
// as an allowance customer, the shop's blank cheques, the points' validity; the salespeople,
// commission rates and opening stock (preparaMovimentos), recorded in the account.
void preparaPasseio(Database &db, const ParametrosPasseio &p, ContaPasseio &conta);
