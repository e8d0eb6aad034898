#pragma once

#include "Money.h"
#include "PageReport.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the receipt of a tender exchange prints: the exchange's amount, the customer and dates of
// the desk's current title, the company, and the orders whose titles were exchanged.
struct ReciboTroca {
    QDateTime impressoEm; // the workstation's date and time of printing
    QString usuario;      // who prints
    QDate faturamento;    // the current title's invoicing date
    QDate vencimento;     // the current title's due date
    QDate quitacao;       // today
    QString fantasia, endereco, numero, cidade, uf, bairro, telefone;
    QString cliente;
    Money valor;                 // the exchange total, after the discount
    QList<qint64> pedidos;       // the orders of the exchanged titles
};

// The date line under the text: city, then " <weekday> , dd de <month> de yyyy" in capitals
// with plain letters, and a full stop.
QString dataDoRecibo(const QString &cidade, const QDate &dia);

// The exchange receipt "RECIBO" on a 66 × 96 page at 12 characters per inch, accents printed
// plain; "referente ao título" names the exchanged orders.
PageReport ImprimeRecibo(const ReciboTroca &r);
