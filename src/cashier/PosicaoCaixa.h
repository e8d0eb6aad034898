#pragma once

#include "ContextoCaixa.h"
#include "Money.h"
#include "Tabela.h"

#include <QList>
#include <optional>

class Database;

// What the open till of a branch took ("Valores Recebidos"): the receivables no till closing has
// taken yet, per tender and row by row, the settled part, the supplies and withdrawals, the
// payments made from the till and the payroll expenses.

struct FiltrosPosicao {
    qint64 filial = 0;
    // "Filtrar por USUÁRIO": the rows this user created or settled, and the supplies and
    // withdrawals of the user's employee code.
    std::optional<UsuarioCaixa> usuario;
    bool contasPagas = true;      // "Imprimir contas pagas de Hoje"
    bool tesourariaBanco = false; // "Considera Somente Conta Banco Caixa Tesouraria"
    bool valeFechamento = false;  // the branch's `paramgerais.ValeFechamento` is "S"
};

struct PosicaoCaixa {
    Tabela sintetico;            // qryValoresRecebidosSintetico: codmoeda, moeda, Valor
    Tabela analiticos;           // qryValoresAnaliticos
    Money TotalFaturamentoCaixa; // qryTotal
    Money quitado;               // qryQuitados

    Tabela abastecimentos; // qryAbastecimento
    Money totalAbastecimento;
    Tabela sangrias; // qrySangria
    Money totalSangria;

    Tabela despesas; // qryDespesas
    Money totalPagamentos;
    std::optional<Tabela> contasPagas; // qryContasPagas, when asked for

    std::optional<Tabela> folha; // qryFolha, when the branch shows payroll expenses
    Money TotalFolha;
    std::optional<Money> totalFolhaUsuario; // qryTotalFolha, with the user filter
};

// btnAtualizarClick: first the rows of the open till without a tender become pending rows again
// (a statement of its own); then everything is read in one snapshot, so the tender rows, the rows
// and the totals describe the same moment while other stations write.
PosicaoCaixa btnAtualizarClick(Database &db, const FiltrosPosicao &f);

// The users who took or settled installments of the open till (qryFunc), by login.
QList<UsuarioCaixa> usuariosDoCaixa(Database &db);
