#pragma once

#include "Money.h"
#include "PageReport.h"
#include "Row.h"

#include <QDateTime>
#include <optional>

class Database;

// The payment authorisation of a listed payable: payee, history, the supplier's two deposit
// accounts, the value in figures and in words, and a place to sign.
struct DadosAutorizacao {
    qint64 coddebito = 0;
    QDate dtlancamento;
    QDate dtvencimento;
    QString fornecedor;
    QString fantasia;
    QString historico;
    Money valor;
    bool funcionario = false; // an employee is paid without a supplier's bank details
    Row banco;                // the supplier's deposit accounts
};

// The payable of the list's row; nothing when it is gone.
std::optional<DadosAutorizacao> leAutorizacao(Database &db, qint64 coddebito);
// 33 lines by 96 columns, accented letters printed plain.
PageReport autorizacaoPagamento(const DadosAutorizacao &d, const QString &emissor, const QDateTime &agora);
