#pragma once

#include "ContextoCaixa.h"
#include "Cupom.h"
#include "Row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the login leaves for every window: who is working, for which company, with which
// rights, and the rows the main window keeps open for the whole session.
struct Sessao {
    QString UsuarioLogado;      // the name as typed at login (login name or user code)
    QString CodUsuarioLogado;
    QString PerfilUsuario;
    QString CodEmpresaAtual;
    QString CodCaixaUsuario;
    QString CodFuncionario;
    bool UsuarioRecebeComissao = false;
    QString PermLiberaSeparacao;
    QString PermCancelaAbastecimento;
    QString PermCancelaSangria;
    QString PermImpCaixa;
    QString PermAlteraJuros;
    bool PermControleCarrossel = false;
    bool MetaPorFaturamento = false;
    QString CaixaAberto;        // "S" while the cashier window is open, "N" once it is left

    // The main window's rows. QueryLogin is empty between a logoff and the next login.
    std::optional<Row> QueryLogin;
    Row qryParamGerais;
    Row qryParametros;
    Row qryEmpresa;
    std::optional<Row> qryCaixa;
};

// Values windows hand to each other.
struct Contexto {
    qint64 NumOSEdicao = 0;   // the order the desk hands to the editor; 0 for a new one
    qint64 NumOSAtual = 0;    // the order being edited or printed
    QList<qint64> CodRecSelecionados; // the pending rows chosen for a conciliation
    QString ArquivoRelatorioPDF;
    QString AssuntoEmail;
    std::optional<ContextoCaixa> caixa; // while the cashier window is open
};

// Print layout values.
struct LayoutImpressao {
    int LarguraCupom = Cupom::LarguraCupom;
    int TamanhoFonteImpressao = Cupom::TamanhoFonteImpressao;
    QString ImpressoraSelecionada;
};

// The one session of the running program.
Sessao &sessao();
Contexto &contexto();
LayoutImpressao &layoutImpressao();

class Database;
// The program's one connection to the shop database.
Database &bancoDados();
// The first company of the register (the one the reports show).
std::optional<Row> primeiraEmpresa(Database &db);
void setBancoDados(Database *db);
