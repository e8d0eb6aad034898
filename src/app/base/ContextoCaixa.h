#pragma once

#include "Money.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A user who took or settled receivables of the open till, as the cash position's user filter
// lists them.
struct UsuarioCaixa {
    qint64 codusur = 0;
    QString nomeusur; // the login
    qint64 codfunc = 0;
};

// A customer's loyalty-points balance, offered before an order is split into installments.
struct SaldoPontos {
    qint64 codcli = 0;
    QString cliente;
    double QtPontos = 0;   // points earned
    Money PontosPorReais;  // what one point is worth at the branch
    Money vlpontos;        // the points' worth, in cents
    Money SaldoDisponivel; // vlpontos less what the customer has redeemed
};

// What the open cashier window shares with the windows it opens (plans, conciliations, points,
// customer change, receipts, till dialogs). It exists from the window's creation until the window
// is gone; the refresh calls run on the window while it exists.
struct ContextoCaixa {
    std::optional<Row> pedidoAtual;   // the order list's current row
    std::optional<Row> pendenteAtual; // the pending list's current row
    std::optional<Row> pedido;        // the order row a plan or a reprint works on
    // A plan window lists only this pending row while it is open.
    std::optional<qint64> filtroCodrec;
    std::optional<qint64> moedaBordero;        // the bordereau tender
    std::optional<UsuarioCaixa> filtroUsuario; // "Filtrar por USUÁRIO" with the chosen user
    std::optional<SaldoPontos> saldoPontos;    // the balance last offered

    qint64 NumPedFaturando = 0;
    QString NumPedSelecionado;
    Money TotalPendentes;
    Money TotalFolha;
    Money TotalFaturamentoCaixa;
    QString DocumentoCupom; // the tax number typed for the fiscal coupon

    // The window reads its lists and the cash position again.
    std::function<void()> atualizaPedidos;
    std::function<void()> atualizaPendentes;
    std::function<void()> atualizaTotaisPendentes;
    std::function<void()> atualizaPosicao;
};
