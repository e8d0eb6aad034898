/*
 * Three pick lists built on TfrmEscolha, for customers, management accounts and banks. Each
 * constructor gives the base its prompt, exit caption, columns and key field. Each leLista hands
 * the typed text and the session's database to its own query, so the base alone decides when the
 * list is read.
 */
#include "UProcAvulso.h"

#include "LancamentoAvulso.h"
#include "Sessao.h"

#include <QPushButton>

// The column entries are field, caption and an optional width. The last argument names the field
// whose value the window returns as the choice.
TfrmProcClienteAvulso::TfrmProcClienteAvulso(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome, CPF, CNPJ ou apelido do cliente:"), QStringLiteral("Sair"),
                  {{"codcli", "Código"}, {"cliente", "Cliente", 280}, {"apelido", "Apelido"}}, QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmProcClienteAvulso"));
    setWindowTitle(QStringLiteral("Procura Cliente"));
    setBotaoSair(btnSair);
    // Runs after the title and exit button are set, so the first listing happens on a finished
    // window.
    filtroChange();
}

Tabela TfrmProcClienteAvulso::leLista(const QString &texto)
{
    return clientesAvulso(bancoDados(), texto);
}

TfrmProcContaGerencial::TfrmProcContaGerencial(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite a descrição da conta:"), QStringLiteral("Sair"),
                  {{"codconta", "Código"}, {"descricao", "Descrição", 300}}, QStringLiteral("codconta"))
{
    setObjectName(QStringLiteral("frmProcContaGerencial"));
    setWindowTitle(QStringLiteral("Consulta Conta Gerencial"));
    setBotaoSair(btnSair);
    filtroChange();
}

Tabela TfrmProcContaGerencial::leLista(const QString &texto)
{
    return contasGerenciaisAvulso(bancoDados(), texto);
}

TfrmProcBanco11::TfrmProcBanco11(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do banco:"), QStringLiteral("Sair"),
                  {{"codbanco", "Código"}, {"banco", "Banco", 300}}, QStringLiteral("codbanco"))
{
    setObjectName(QStringLiteral("frmProcBanco11"));
    setWindowTitle(QStringLiteral("Procura Banco"));
    setBotaoSair(btnSair);
    filtroChange();
}

Tabela TfrmProcBanco11::leLista(const QString &texto)
{
    return bancosAvulso(bancoDados(), texto);
}

#include "moc_UProcAvulso.cpp"
