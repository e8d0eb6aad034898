/*
 * Seeds a cleared test database with the shared finance shop, and adds open payables whose default
 * columns a test can override key by key. Tests call montaLojaFinanceiro from init, so every test
 * function and data row starts from the same rows and the same pinned clock.
 */
#pragma once

#include "DbFixture.h"

#include <QDate>

// A small shop for the finance tests: two suppliers, two employees, an account, the parameters,
// a cash tender and a bank; "today" is 15/03/2025.
inline const QDate hojeFinanceiro(2025, 3, 15);

inline void montaLojaFinanceiro(DbFixture &fx)
{
    // Clearing first and pinning the clock at 10:00 on hojeFinanceiro means earlier tests leave
    // nothing behind and "now" is the same in every run.
    fx.clear();
    fx.pinClock(QDateTime(hojeFinanceiro, QTime(10, 0)));
    // contavale 7 matches the VALES account below, and moedadinheiro 1 matches the cash tender.
    // BloqueioPagamentos 'N' leaves payments unheld; tests switch it to 'S' when they need
    // payments held.
    fx.insert(QStringLiteral("cadparametos"), {{"contavale", 7}, {"moedadinheiro", 1}, {"BloqueioPagamentos", "N"}});
    fx.insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"fantasia", "MATRIZ"}});
    fx.insert(QStringLiteral("cadfornec"),
              {{"codfornec", 10}, {"fornecedor", "PECAS 100% LTDA"}, {"fantasia", "PECAS"}, {"banco", "BANCO A"},
               {"agencia", "0001"}, {"contacorrente", "123-4"}, {"titularconta1", "JOAO"}, {"tipoconta1", "CC"},
               {"banco1", "BANCO B"}, {"agencia1", "0002"}, {"contacorrente1", "9-9"}, {"titularconta2", "JOAO"},
               {"tipoconta2", "CP"}});
    // This supplier's name holds an apostrophe, which openList reads back unchanged.
    fx.insert(QStringLiteral("cadfornec"), {{"codfornec", 11}, {"fornecedor", "O'REILLY"}, {"fantasia", "OREILLY"}});
    fx.insert(QStringLiteral("cadfunc"), {{"codfunc", 21}, {"nome", "PEDRO SILVA"}, {"apelido", "PEDRINHO"}});
    fx.insert(QStringLiteral("cadfunc"), {{"codfunc", 22}, {"nome", "PAULO"}});
    fx.insert(QStringLiteral("cadcontagerencial"), {{"codconta", 5}, {"descricao", "ALUGUEL"}});
    fx.insert(QStringLiteral("cadcontagerencial"), {{"codconta", 7}, {"descricao", "VALES"}});
    fx.insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx.insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "CHEQUE PROPRIO"}, {"tipo", "CP"}});
    fx.insert(QStringLiteral("cadbanco"), {{"codbanco", 3}, {"banco", "CAIXA DA LOJA"}});
}

// An open payable of a supplier (codfornec) or an employee (codfunc).
inline qint64 contaAPagar(DbFixture &fx, const QVariantMap &valores)
{
    QVariantMap v{{"dtlancamento", QDate(2025, 3, 1)}, {"dtvencimento", QDate(2025, 3, 20)}, {"valor", 100.0},
                  {"historico", "CONTA"}, {"codconta", 5}, {"quitado", "N"}};
    // QVariantMap::insert(map) overwrites the defaults with the caller's keys. A test sets only
    // what it varies and otherwise gets 100,00 due 20/03, open ('N'), on account 5.
    v.insert(valores);
    // The qint64 that insert returns is the key that tests later pass on as coddebito.
    return fx.insert(QStringLiteral("contaspagar"), v);
}
