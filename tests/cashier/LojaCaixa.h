/*
 * Fixture data for the cashier tests, written through a DbFixture that the struct does not own.
 * preenche empties the database and inserts the base rows. pedido, receber and pendente then add
 * orders and receivables with defaults that the caller overrides through extra maps merged by com.
 * entraNoCaixa resets the global session and context to user ANA at branch 1. leituraCausal
 * prepares a checking connection on a cluster. The enum values are the codes written into the
 * rows, so a test's expectations and the data change together.
 */
#pragma once

#include "DbFixture.h"
#include "Sessao.h"

#include <QDate>
#include <QVariantMap>

// A small shop for the cashier tests: branches 1 and 2 (each with its parameter row; the walk-in
// customer is 1), tenders, customers, two salespeople and two cashier users.
struct LojaCaixa {
    // Not owned. It must point at a live fixture before any non-static member is called.
    DbFixture *fx;
    // Read once at construction and used by every default date, so one fixture keeps a single day
    // throughout.
    QDate hoje = QDate::currentDate();

    enum Moeda { Dinheiro = 1, Cheque = 2, Visa = 3, Bordero = 4, Pix = 5 };
    // Among the names preenche gives these codes are ANA O'HARA, with an apostrophe, and 100%
    // AUTO, with a percent sign.
    enum Cliente { Consumidor = 1, Maria = 10, Jose = 11, AnaOHara = 12, CemPorCento = 13, AnaMaria = 14 };
    // Logins ANA and BIA; only ANA's row has FechaCaixa set to S.
    enum Usuario { Caixa1 = 21, Caixa2 = 22 };
    enum Funcionario { Carlos = 7, Beto = 8, FuncCaixa1 = 31, FuncCaixa2 = 32 };

    // On a cluster, this connection's reads wait for what the other nodes committed, so a check
    // after stations wrote through them sees every row.
    static void leituraCausal(Database &db)
    {
        // Applied only when TALISCAR_TEST_DB_NODES is non-empty, so a single server runs without
        // the setting.
        if (!qEnvironmentVariableIsEmpty("TALISCAR_TEST_DB_NODES"))
            db.applySession(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    }

    // base is taken by value, so the caller's defaults stay untouched. A key in extra replaces the
    // default, e.g. vlliquido 100 with extra vlliquido 30 gives 30, and a null QVariant replaces
    // it too.
    static QVariantMap com(QVariantMap base, const QVariantMap &extra)
    {
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            base.insert(it.key(), it.value());
        return base;
    }

    void preenche()
    {
        // Clearing first makes repeated calls produce the same rows rather than adding to them.
        fx->clear();
        fx->insert(QStringLiteral("cadempresa"),
                   {{"codempresa", 1}, {"cnpj", "11.111.111/0001-11"}, {"fantasia", "MATRIZ"}});
        fx->insert(QStringLiteral("cadempresa"),
                   {{"codempresa", 2}, {"cnpj", "22.222.222/0001-22"}, {"fantasia", "FILIAL"}});
        // Both branches name customer 1 as the walk-in. PontosPorReais differs between them, 0.10
        // and 0.50, so a test can tell which branch's row was read.
        for (int filial : {1, 2})
            fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", filial},
                                                        {"CodCliConsumidor", Consumidor},
                                                        {"FaturaPedidoCxAberto", "S"},
                                                        {"PontosPorReais", filial == 1 ? 0.10 : 0.50}});
        // Only branch 1 gets a paramgerais row.
        fx->insert(QStringLiteral("paramgerais"),
                   {{"CodFilial", 1}, {"ImpCaixaTermica", "N"}, {"ValeFechamento", "N"}});
        for (const auto &[cod, nome, tipo] :
             {std::tuple{Dinheiro, "DINHEIRO", "D"}, std::tuple{Cheque, "CHEQUE", "CH"}, std::tuple{Visa, "VISA", "CC"},
              std::tuple{Bordero, "BORDERO", "BD"}, std::tuple{Pix, "PIX", "PX"}})
            fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", cod}, {"moeda", nome}, {"tipo", tipo}});
        for (const auto &[cod, nome] :
             {std::pair{Consumidor, "CONSUMIDOR"}, std::pair{Maria, "MARIA SILVA"}, std::pair{Jose, "JOSE SOUZA"},
              std::pair{AnaOHara, "ANA O'HARA"}, std::pair{CemPorCento, "100% AUTO"}, std::pair{AnaMaria, "ANA MARIA"}})
            fx->insert(QStringLiteral("cadcliente"), {{"codcli", cod}, {"cliente", nome}, {"ContaCorrente", "N"}});
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", Carlos}, {"nome", "CARLOS"}, {"apelido", "CARLINHOS"}});
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", Beto}, {"nome", "ROBERTO"}});
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", FuncCaixa1}, {"nome", "CAIXA UM"}});
        fx->insert(QStringLiteral("cadfunc"), {{"codfunc", FuncCaixa2}, {"nome", "CAIXA DOIS"}});
        fx->insert(QStringLiteral("cadusuario"),
                   {{"codusur", Caixa1}, {"login", "ANA"}, {"codfunc", FuncCaixa1}, {"FechaCaixa", "S"}});
        fx->insert(QStringLiteral("cadusuario"),
                   {{"codusur", Caixa2}, {"login", "BIA"}, {"codfunc", FuncCaixa2}, {"FechaCaixa", "N"}});
    }

    // A fresh session of ANA (Caixa1) at branch 1, as the cashier window reads it.
    static void entraNoCaixa()
    {
        // Both globals are replaced with default-built objects before the three fields are set, so
        // nothing from an earlier test survives.
        sessao() = Sessao();
        contexto() = Contexto();
        sessao().CodEmpresaAtual = QStringLiteral("1");
        // Caixa1's code, 21, written as text.
        sessao().CodUsuarioLogado = QStringLiteral("21");
        sessao().UsuarioLogado = QStringLiteral("ANA");
    }

    // An order of branch 1 waiting to be invoiced, unless `extra` says otherwise.
    qint64 pedido(qint64 numped, const QVariantMap &extra = {})
    {
        // Defaults are customer Maria, today's date, 100.0 net, branch 1, salesman Carlos and
        // cash; extra overrides any of them, and fx->insert's result is returned.
        return fx->insert(QStringLiteral("pedido"), com({{"numped", numped},
                                                         {"codcli", Maria},
                                                         {"dtpedido", hoje},
                                                         {"Estatistica", "S"},
                                                         {"tipopedido", "I"},
                                                         {"vlliquido", 100.0},
                                                         {"CodFilial", 1},
                                                         {"codfunc", Carlos},
                                                         {"CodMoeda", Dinheiro}},
                                                        extra));
    }

    // A receivable of branch 1 in the open till: an installment in cash taken today.
    qint64 receber(const QVariantMap &extra = {})
    {
        // Defaults are a settled cash installment "1" of 50.0 for Maria at branch 1 by Caixa1,
        // dated today; numped 0 ties it to no order.
        return fx->insert(QStringLiteral("contasreceber"), com({{"numped", 0},
                                                                {"codcli", Maria},
                                                                {"parcela", "1"},
                                                                {"vlliq", 50.0},
                                                                {"dtfaturamento", hoje},
                                                                {"dtvencimento", hoje},
                                                                {"acertado", "S"},
                                                                {"avulso", "N"},
                                                                {"Acerto", "N"},
                                                                {"moeda", Dinheiro},
                                                                {"moedaorig", QString::number(Dinheiro)},
                                                                {"codfilial", 1},
                                                                {"codusur", Caixa1}},
                                                               extra));
    }

    // An invoiced order of branch 1 and its pending total.
    qint64 pendente(qint64 numped, double valor, const QVariantMap &pedidoExtra = {}, const QVariantMap &extra = {})
    {
        // The order gets today's invoice date and the pending value, and pedidoExtra is applied on
        // top, so it can also change the customer.
        pedido(numped, com({{"dtfatura", hoje}, {"vlliquido", valor}}, pedidoExtra));
        // The customer is read back from the saved order, so the receivable matches whichever
        // customer the order got, Maria by default.
        const qint64 codcli =
            fx->db().scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {numped}).toLongLong();
        // Installment "0", not settled, for the full value, with null tender fields; extra can
        // still override any of these.
        return receber(com({{"numped", numped},
                            {"codcli", codcli},
                            {"parcela", "0"},
                            {"acertado", "N"},
                            {"vlliq", valor},
                            {"moeda", QVariant()},
                            {"moedaorig", QVariant()}},
                           extra));
    }
};
