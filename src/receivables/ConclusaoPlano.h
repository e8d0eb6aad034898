#pragma once

#include "ContasReceber.h"
#include "Money.h"
#include "ParcelasPlano.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// Who completes a plan, as the session says.
struct QuemConclui {
    qint64 codusur = 0;   // CodUsuarioLogado
    QString login;        // UsuarioLogado
    qint64 codCaixa = 0;  // CodCaixaUsuario
    qint64 codfilial = 0; // CodEmpresaAtual
};
QuemConclui quemConcluiDaSessao();

// What a plan's completion turns into receivables, and how each window's completion differs from
// the installment plan's.
struct ConclusaoPlano {
    Plano plano;
    qint64 codcli = 0;
    qint64 codvendedor = 0;
    // The receivables the plan replaces; each must still be as `condicao` says when the
    // completion locks it, else another station acted first and nothing is written.
    QList<qint64> substituidos;
    QString condicao = Receber::pendente();
    // The amount to plan; none: the replaced rows' stored `vlliq`, summed under their lock.
    std::optional<Money> total;
    // The commission percent; none: the first replaced row's stored `perccomiss`.
    std::optional<Money> percComissao;
    // The user agreed that lines above the total leave the customer a credit of the excess.
    bool aceitaCredito = false;

    // The variants of the other windows.
    QString tipoReceber = QStringLiteral("F"); // `contasreceber.tipo` of the new rows
    bool pontos = true;                        // loyalty-points lines recorded in `aprcred`
    // The customer's points a spend must fit in, read after the customer's points turn; none: the
    // installment plan's count (saldoPontosPlano).
    std::function<Money(Database &, qint64 codcli)> saldoPontos;
    bool pedidoPromissoria = true;             // the order takes the tender of its promissory lines
    QList<qint64> pedidosRetipados;            // orders of kind "P" that become "E"; empty: the plan's
    bool apagaCreditosConsumidor = false;      // the installation's walk-in credit switch
    bool travaPedido = true;   // the plan's order locked first (the exchange's titles may have none)
    bool retipaPedidos = true; // orders of kind "P" become "E" (the exchange keeps every kind)
    bool bordero = true;       // the bordereau rows go back to pending (plans and conciliations)
    // Extra columns of each new row (from its line), and what follows each row's insert.
    std::function<void(LancamentoReceber &, const Row &linha)> colunas;
    std::function<void(Database &, qint64 codrec, const Row &linha)> aposLinha;
    // After the last row, before the work lines and the replaced rows go.
    std::function<void(Database &, const QList<qint64> &codrecs)> aposLinhas;
};

struct ResultadoConclusao {
    QList<qint64> codrecs;   // the new rows, by installment number
    Money credito;           // the excess left as a credit (0 for none)
    QStringList avisos;      // what the operator is told after the commit
};

// Completes the plan, all or nothing: the order locked (its turn taken), the replaced rows locked
// and checked (a row gone or changed: "Este lançamento não está mais pendente. Atualize a lista.",
// nothing written), an order no longer invoiced refused ("O faturamento deste pedido foi estornado
// em outra estação. Atualize a lista."), the lines summed only then; lines that no longer cover the total are refused,
// an excess is refused unless accepted. Then the excess credit, the points (the customer's turn
// taken, the spend refused beyond their points: "Não posso permitir essa operação por não haver
// saldo suficiente no CRM"), one receivable per
// line numbered 1, 2, … by due date (commission half-even at four places), the order's promissory
// tender and kind, the bordereau rows back to pending (open rows only; with no bordereau tender
// the operator is told "Não existe moeda Borderô cadastrada no sistema"), the work lines and the
// replaced rows deleted. Printing comes after, from the caller.
ResultadoConclusao concluiPlano(Database &db, const ConclusaoPlano &c, const QuemConclui &quem);

// The installation setting "instalacao/cnpjApagaCreditosConsumidor": the company tax number
// whose plans, when left, delete every credit of the walk-in customer.
QString cnpjApagaCreditosConsumidor();
bool apagaCreditosConsumidorLigado(const Row &empresa, const QString &cnpjConfigurado);
// Deletes the walk-in customer's credits (the switch's effect when a plan is left).
void apagaCreditosConsumidor(Database &db);
