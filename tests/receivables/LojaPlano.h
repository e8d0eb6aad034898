/*
 * Extends the cashier's shop with eight more tenders, numbered 6 to 13, a store cash bank, two
 * banks in the bank list and one shared CPF for the customers; preenchePlano runs the base fill
 * and then adds these rows on top of it.
 */
#pragma once

#include "../cashier/LojaCaixa.h"

// The cashier's small shop with the tenders a plan takes, a bank list and supervisors.
struct LojaPlano : LojaCaixa {
    enum MoedaPlano { Promissoria = 6, Pontos = 7, Boleto = 8, Carne = 9, AVista = 10, Debito = 11, Deposito = 12,
                      Verba = 13 };

    void preenchePlano()
    {
        // Runs first so the rows below land on the base shop, including the Visa tender and the
        // AnaMaria customer they refer to.
        preenche();
        for (const auto &[cod, nome, tipo, desconto] :
             {std::tuple{Promissoria, "PROMISSORIA", "PR", 0.0}, std::tuple{Pontos, "PONTOS", "PO", 0.0},
              std::tuple{Boleto, "BOLETO", "DS", 0.0}, std::tuple{Carne, "CARNE", "CN", 0.0},
              std::tuple{AVista, "A VISTA 10%", "D", 10.0}, std::tuple{Debito, "DEBITO", "CD", 0.0},
              std::tuple{Deposito, "DEPOSITO", "DB", 0.0}, std::tuple{Verba, "VERBA", "VB", 0.0}})
            fx->insert(QStringLiteral("cadmoeda"),
                       {{"codmoeda", cod}, {"moeda", nome}, {"tipo", tipo}, {"percdesconto", desconto}});
        // Only the Visa tender gets the 2,5 administrative rate.
        fx->db().execute(QStringLiteral("UPDATE cadmoeda SET txadministrativa = 2.5 WHERE codmoeda = ?"), {Visa});
        fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA LOJA"}});
        // The bank list is a separate table from cadbanco, so code 1 may appear in both.
        fx->insert(QStringLiteral("bancos"), {{"codbanco", 1}, {"banco", "BANCO DO BRASIL"}});
        fx->insert(QStringLiteral("bancos"), {{"codbanco", 237}, {"banco", "BRADESCO"}});
        // Every customer except AnaMaria gets this same CPF.
        fx->db().execute(QStringLiteral("UPDATE cadcliente SET cpf = '123.456.789-09' WHERE codcli <> ?"), {AnaMaria});
    }
};
