/*
 * Builds, for the receivables tests, one branch with its parameters, nine tenders, four customers,
 * two banks, employees, profiles and users, over a borrowed DbFixture whose clock is pinned.
 * preenche clears the database and refills it, so the tests call it before each case; fx must
 * point at a live fixture first. titulo then adds one installment per call, built from fixed
 * defaults that com lets a test override key by key, and ana gives the settling user that matches
 * the user row 21.
 */
#pragma once

#include "BaixaTitulo.h"
#include "DbFixture.h"
#include "Sessao.h"

#include <QDate>
#include <QVariantMap>

// A small shop for the receivables desk: branch 1 with its parameters (cash tender, sales account,
// the interest rates), tenders of every kind, customers, two banks, a cashier user with an
// employee and the first user without one. The server's clock is pinned at 14/12/2026 10:00.
struct LojaRecebimento {
    // Not owned: the test class creates the fixture and sets this pointer in initTestCase before
    // any preenche or titulo.
    DbFixture *fx;
    // The pinned server date; the tests compare settlement dates and due-date lateness against it.
    const QDate hoje{2026, 12, 14};

    // These codes are the codmoeda values preenche inserts, so a title's moeda and the branch's
    // cash tender compare directly with them.
    enum Moeda { Dinheiro = 1, Cheque = 2, Visa = 3, Debito = 4, Deposito = 5, Verba = 6, Boleto = 7, Promissoria = 8,
                 Carne = 9 };
    // The names with an apostrophe and a percent sign, and the CNPJ with letters, are stored
    // exactly as typed.
    enum Cliente { Maria = 10, Jose = 11, Davila = 12, Cinquenta = 13 };
    // Itau is also the branch's bank for bank-slip settlement, so the tests that pick it post to
    // that same bank.
    enum Banco { Caixa = 1, Itau = 2 };

    // Returns base with each entry of extra added or, on a duplicate key, replacing base's value:
    // com({{"vlliq",100}}, {{"vlliq",300}}) yields vlliq 300. A null QVariant in extra stores a
    // null value instead of dropping the key, which is how a test blanks a default such as
    // dtvencimento.
    static QVariantMap com(QVariantMap base, const QVariantMap &extra)
    {
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            base.insert(it.key(), it.value());
        return base;
    }

    void preenche()
    {
        // Empties the database so each test starts only from these rows.
        fx->clear();
        // Pinned at 10:00 so settlement dates equal hoje and texts stamped with the time read
        // "10:00".
        fx->pinClock(QDateTime(hoje, QTime(10, 0)));
        fx->insert(QStringLiteral("cadempresa"), {{"codempresa", 1}, {"cnpj", "11.111.111/0001-11"},
                                                  {"fantasia", "AUTO CENTRO TALISCA"}, {"endereco", "RUA DAS FLORES"},
                                                  {"numero", "100"}, {"cidade", "SÃO PAULO"}, {"uf", "SP"},
                                                  {"bairro", "CENTRO"}, {"telefone", "(11) 5555-0000"}});
        // The cash tender, sales account 300 and bank Itau are the values settlements write back.
        // The rates 3, 0 and 2 are the ones behind the 307,50 total that the interest tests expect
        // for a 300,00 title 15 days late.
        fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"moedadinheiro", Dinheiro}, {"contavendamerc", 300},
                                                    {"BancoRecebimentoDuplicata", Itau}, {"CodCaixaTesouraria", "2"},
                                                    {"PercJuros", 3.0}, {"VlMora", 0.0}, {"vlmulta", 2.0}});
        fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 1}, {"ImpCaixaTermica", "N"}, {"editDtVenda", "S"},
                                                   {"modDtQuitacao", "S"}});
        // Each tender gets its code, its name and a type code. The settlement code tells bank
        // slips and promissory notes apart by these type codes or codes.
        for (const auto &[cod, nome, tipo] :
             {std::tuple{Dinheiro, "DINHEIRO", "D"}, std::tuple{Cheque, "CHEQUE", "CH"}, std::tuple{Visa, "VISA", "CC"},
              std::tuple{Debito, "DEBITO", "CD"}, std::tuple{Deposito, "DEPOSITO", "DB"}, std::tuple{Verba, "VERBA", "VB"},
              std::tuple{Boleto, "BOLETO", "DS"}, std::tuple{Promissoria, "PROMISSORIA", "PR"},
              std::tuple{Carne, "CARNE", "CN"}})
            fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", cod}, {"moeda", nome}, {"tipo", tipo}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", Maria}, {"cliente", "MARIA SILVA"}, {"cpf", "123.456.789-09"}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", Jose}, {"cliente", "JOSE SOUZA"}, {"cnpj", "AB.CDE.FGH/0001-12"}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", Davila}, {"cliente", "JOAO D'ÁVILA"}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", Cinquenta}, {"cliente", "PECAS 50% OFF"}});
        fx->insert(QStringLiteral("cadbanco"), {{"codbanco", Caixa}, {"banco", "CAIXA DA LOJA"}});
        fx->insert(QStringLiteral("cadbanco"), {{"codbanco", Itau}, {"banco", "ITAU"}});
        // Employee 31 belongs to ANA; 40 is the collector code the settlement tests type.
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 31}, {"nome", "CAIXA UM"}, {"ativo", "S"}});
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", 40}, {"nome", "COBRADOR"}, {"ativo", "S"}});
        // Profile 1 allows interest changes, 2 forbids them and 3 leaves the flag unset, giving
        // users 21, 22 and 23 one case each.
        fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"AlteraJuros", "S"}});
        fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 2}, {"AlteraJuros", "N"}});
        fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 3}});
        fx->insert(QStringLiteral("cadusuario"), {{"codusur", 21}, {"login", "ANA"}, {"codfunc", 31}, {"perfil", 1}});
        // BIA has employee code 0, the user the tests use to reach the refusal for a user without
        // an employee.
        fx->insert(QStringLiteral("cadusuario"), {{"codusur", 22}, {"login", "BIA"}, {"codfunc", 0}, {"perfil", 2}});
        // CAIO points at employee 32, for which preenche writes no cadfunc row.
        fx->insert(QStringLiteral("cadusuario"), {{"codusur", 23}, {"login", "CAIO"}, {"codfunc", 32}, {"perfil", 3}});
    }

    // ANA at the cashier of branch 1, the till open.
    static QuemBaixa ana()
    {
        // Matches user row 21 and its employee 31.
        QuemBaixa q;
        q.codUsuario = 21;
        q.usuario = QStringLiteral("ANA");
        q.codFuncionario = 31;
        q.filial = 1;
        // Both flags start open; tests turn them off one at a time to pick the till a settlement
        // posts into.
        q.caixaAberto = true;
        q.janelaCaixa = true;
        return q;
    }

    // An open, invoiced installment of a closed till, 100,00 in promissory notes, unless `extra`
    // says otherwise.
    qint64 titulo(const QVariantMap &extra = {})
    {
        // Inserts the defaults overlaid by extra and returns what fx->insert gives back, which the
        // tests use as the title's codrec. With hoje at 14/12 the 29/11 due date is 15 days late.
        // The set cxencerrado marks the title's till as closed. moedaorig holds the tender code as
        // text, "8".
        return fx->insert(QStringLiteral("contasreceber"),
                          com({{"numped", 500}, {"codcli", Maria}, {"parcela", "1"}, {"vlliq", 100.0},
                               {"vlsubtotal", 100.0}, {"vldesc", 0.0}, {"dtfaturamento", QDate(2026, 11, 1)},
                               {"dtvencimento", QDate(2026, 11, 29)}, {"cxencerrado", QDate(2026, 11, 1)},
                               {"avulso", "N"}, {"moeda", Promissoria}, {"moedaorig", QString::number(Promissoria)},
                               {"codfilial", 1}, {"codbanco", 1}, {"codcaixa", 1}, {"codfunc", 7},
                               {"historico", "PARCELA DO PEDIDO 500"}, {"perccomiss", 5.0}},
                              extra));
    }
};
