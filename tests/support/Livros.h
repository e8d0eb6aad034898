#pragma once

#include "ContextoCaixa.h"
#include "FechamentoCaixa.h"
#include "Money.h"
#include "RelatorioCaixa.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <optional>

class Database;
class PageReport;

// The shop's books checked against each other. Each check reads the database and returns one
// line per disagreement: an empty list means the books hold.

// Every invoiced order: what its receivables stand for (pending total, plan lines, settled parts
// and balances, trade-in row, credits and points taken off it, an employee sale's voucher, less
// the credit its plan left over) equals its net value less the approved discount, to the cent; no order receivable is negative;
// no receivable names an order that is gone or not invoiced (order 0 is a stand-alone one), or a
// customer that is not registered; a title settled with charges was covered at least in full.
QStringList confereTitulosDosPedidos(Database &db);

// Every closed till: each withdrawal, supply, paid payable, credit and receivable a closing took is
// in the extract once (one till only), in its own branch, at what moved (a payable at what was
// paid, a cheque withdrawal at its cheques); nothing taken by a closing is missing from it.
QStringList confereExtratos(Database &db);

// The open till of a branch as the cash report reads it, just before it is closed.
struct CaixaAntes {
    qint64 filial = 0;
    std::optional<UsuarioCaixa> usuario;
    qint64 ultimoExtrato = 0; // the extract's last key before the closing
    SomasCaixa somas;
    Money abastecimentos;
    Money creditosUsados;                  // credits used on the orders of the open till
    QMap<qint64, Money> dinheiroPorTitulo; // the report's cash rows, by receivable
    QStringList totaisRelatorio;           // the printed report's totals that are not the sum of their lines
};
CaixaAntes leCaixaAntes(Database &db, qint64 filial, const std::optional<UsuarioCaixa> &usuario = std::nullopt);
// After the closing: each total the printed report showed was the sum of its lines; the cash in
// hand it showed equals the extract's cash (cash receipts and supplies less cash withdrawals), and
// its "TOTAL CRÉDITOS" the credits used on the till's orders.
QStringList confereCaixaFechado(Database &db, const CaixaAntes &antes);

// Money left in a branch's open till: settled cash receivables, withdrawals, supplies and paid
// payables no closing took. After the branch closed, none; after each of its users closed, none
// but payables recorded by no user (the register's), which wait for the branch's closing.
QStringList confereCaixaVazio(Database &db, qint64 filial, bool porUsuario = false);

// The company result of the period equals the settled revenue (card titles at their gross) less
// the paid expenses, both of registered accounts; no payment of the period is outside them.
QStringList confereResultado(Database &db, const QDate &de, const QDate &ate);

// Lists and reports of the period: each printed or shown total equals the sum of its lines.
QStringList confereTotaisRelatorios(Database &db, const QDate &de, const QDate &ate);

// Stock: every product's `qtestoque` equals the sum of its branch rows.
QStringList confereEstoque(Database &db);

// Points: each customer's balance as the cashier reads it equals the points earned less the
// redemptions, never below 0; every plan line in points is recorded as a spend of the plans'
// points.
QStringList conferePontos(Database &db);

// Every check above that needs no closing at hand, for the period.
QStringList confereLivros(Database &db, const QDate &de, const QDate &ate);

// A pt-BR amount as printed ("1.234,56", "R$ -5,00") read to cents; nothing when it is none.
std::optional<Money> valorImpresso(const QString &texto);
