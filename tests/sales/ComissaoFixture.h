/*
 * Seeds the commission tests' database through a DbFixture and inserts orders and items, with
 * defaults each test may override. preenche starts with fx->clear() and must run before pedido or
 * item, and fx must be set before any call.
 */
#pragma once

#include "DbFixture.h"

#include <QDate>
#include <QVariantMap>

// A small shop for the commission tests: three salespeople (1 ANA, 2 BRUNO, 3 CAIO), cash
// (tender 1) and promissory note (tender 2), a service (10), an accessory (20) and a good (30).
struct LojaComissao {
    // Not owned; the test points it at its own fixture.
    DbFixture *fx;

    enum Produto { Servico = 10, Acessorio = 20, Mercadoria = 30 };
    enum Moeda { Dinheiro = 1, Promissoria = 2 };

    void preenche()
    {
        fx->clear();
        for (const auto &[cod, nome] : {std::pair{1, "ANA"}, {2, "BRUNO"}, {3, "CAIO"}})
            fx->insert(QStringLiteral("cadfunc"), {{"codfunc", cod}, {"nome", nome}, {"recebecomissao", "S"}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", 1}, {"cliente", "JOSE DA SILVA"}, {"cpf", "111.222.333-96"}});
        fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Dinheiro}, {"moeda", "DINHEIRO"}, {"tipo", "DI"}});
        fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Promissoria}, {"moeda", "PROMISSORIA"}, {"tipo", "PR"}});
        fx->insert(QStringLiteral("cadprod"), {{"codprod", Servico}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}, {"acessorio", "N"}});
        fx->insert(QStringLiteral("cadprod"), {{"codprod", Acessorio}, {"descricao", "TAPETE"}, {"revenda", "S"}, {"acessorio", "S"}});
        fx->insert(QStringLiteral("cadprod"), {{"codprod", Mercadoria}, {"descricao", "PNEU 175/70"}, {"revenda", "S"}, {"acessorio", "N"}});
    }

    // An invoiced order counted in the statistics, paid in cash, unless `extra` says otherwise.
    qint64 pedido(const QDate &dia, const QVariantMap &extra = {})
    {
        QVariantMap v{{"codcli", 1},   {"dtpedido", dia},    {"dtfatura", dia},   {"tipopedido", "I"},
                      {"Estatistica", "S"}, {"codmoeda", Dinheiro}, {"vlliquido", 100.0}, {"placa", "ABC1D23"},
                      {"modelo", "GOL"}, {"Marca", "VW"},   {"ano", 2015}};
        // Keys in extra replace defaults or add columns: {"codmoeda", 2} makes it a
        // promissory-note order.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        // The tests use the returned value as the order number (numped).
        return fx->insert(QStringLiteral("pedido"), v);
    }

    // codfunc2 and valor2 give a second salesperson's commission, stored as vlcomissaoexterna; 0
    // means none. Each item defaults to one unit at 50 with situation 'P'.
    qint64 item(qint64 numped, int codprod, int codfunc, double valor, int codfunc2 = 0, double valor2 = 0,
                const QVariantMap &extra = {})
    {
        QVariantMap v{{"numped", numped}, {"codcli", 1}, {"codprod", codprod}, {"codfunc", codfunc}, {"vlcomissao", valor},
                      {"codfunc2", codfunc2}, {"vlcomissaoexterna", valor2}, {"qt", 1.0}, {"punit", 50.0},
                      {"ptabela", 50.0}, {"vlliq", 50.0}, {"situacao", "P"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return fx->insert(QStringLiteral("pedidoitens"), v);
    }
};
