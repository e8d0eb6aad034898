#pragma once

#include "DbFixture.h"
#include "PageReport.h"

#include <QDate>
#include <QVariantMap>

// A small shop for the report tests: salespeople 1 ANA (products) and 2 BRUNO and 3 CAIO
// (mechanics), customers 1 JOSE DA SILVA and 2 MARIA, a good (30, PNEU) and a service (10,
// ALINHAMENTO), cash (tender 1) and card (tender 2).
struct LojaRelatorios {
    DbFixture *fx = nullptr;

    enum Produto { Servico = 10, Mercadoria = 30 };
    enum Funcionario { Ana = 1, Bruno = 2, Caio = 3 };
    enum Moeda { Dinheiro = 1, Cartao = 2 };

    void preenche()
    {
        fx->clear();
        fx->insert(QStringLiteral("cadfunc"),
                   {{"codfunc", Ana}, {"nome", "ANA"}, {"tpcomissao", "P"}, {"recebecomissao", "S"}});
        fx->insert(QStringLiteral("cadfunc"),
                   {{"codfunc", Bruno}, {"nome", "BRUNO"}, {"tpcomissao", "S"}, {"recebecomissao", "S"}});
        fx->insert(QStringLiteral("cadfunc"),
                   {{"codfunc", Caio}, {"nome", "CAIO"}, {"tpcomissao", "S"}, {"recebecomissao", "N"}});
        fx->insert(QStringLiteral("cadcliente"),
                   {{"codcli", 1}, {"cliente", "JOSE DA SILVA"}, {"cpf", "111.222.333-96"}});
        fx->insert(QStringLiteral("cadcliente"), {{"codcli", 2}, {"cliente", "MARIA"}, {"cpf", "222.333.444-05"}});
        fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Dinheiro}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
        fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", Cartao}, {"moeda", "CARTAO"}, {"tipo", "CC"}});
        fx->insert(QStringLiteral("cadprod"), {{"codprod", Servico}, {"descricao", "ALINHAMENTO"}, {"revenda", "N"}});
        fx->insert(QStringLiteral("cadprod"), {{"codprod", Mercadoria}, {"descricao", "PNEU"}, {"revenda", "S"}});
    }

    // An order of customer 1 made and invoiced that day, counted in the statistics, unless
    // `extra` says otherwise.
    qint64 pedido(const QDate &dia, const QVariantMap &extra = {})
    {
        QVariantMap v{{"codcli", 1},        {"dtpedido", dia},      {"dtfatura", dia},    {"tipopedido", "I"},
                      {"Estatistica", "S"}, {"codmoeda", Dinheiro}, {"vlliquido", 100.0}, {"placa", "ABC1D23"},
                      {"modelo", "GOL"},    {"Marca", "VW"},        {"ano", 2015},        {"codfunc", Ana}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return fx->insert(QStringLiteral("pedido"), v);
    }

    qint64 item(qint64 numped, int codprod, int codfunc, double vlliq, const QVariantMap &extra = {})
    {
        QVariantMap v{{"numped", numped}, {"codcli", 1},    {"codprod", codprod}, {"codfunc", codfunc},
                      {"qt", 1.0},        {"punit", vlliq}, {"vlliq", vlliq},     {"DescGlobal", 0.0}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return fx->insert(QStringLiteral("pedidoitens"), v);
    }
};

// The texts of one line of a page of a report, in the order they were placed.
inline QStringList textosDaLinha(const PageReport &r, int pagina, int linha)
{
    QStringList t;
    for (const PageReport::Text &x : r.texts())
        if (x.page == pagina && x.row == linha)
            t << x.text;
    return t;
}
