/*
 * Search dialogs used by the sales windows, each a TfrmEscolha that is given its prompt, its exit
 * caption, its grid columns and the key column, and that fills its list through its own leLista
 * override. The three free functions are the way in: each builds its dialog, runs it modally and
 * hands back the code chosen, if any.
 */
#include "UVendasPesquisas.h"

#include "Funcionarios.h"
#include "Sessao.h"
#include "Vendas.h"

#include <QLineEdit>

TfrmProcuraClientes::TfrmProcuraClientes(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do cliente desejado:"), QStringLiteral("Sair"),
                  {{"codcli", "Código", 80},
                   {"cliente", "Cliente", 220},
                   {"endereco", "Endereço", 200},
                   {"bairro", "Bairro", 120},
                   {"cidade", "Cidade", 120},
                   {"cpf", "CPF"}},
                  QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmProcuraClientes"));
    setWindowTitle(QStringLiteral("Procura de Clientes"));
    resize(860, 440);
    edtFiltro->setObjectName(QStringLiteral("Edit1"));
}

// Each time the list is read, the typed text goes straight to clientesVenda with the current
// database.
Tabela TfrmProcuraClientes::leLista(const QString &texto)
{
    return clientesVenda(bancoDados(), texto);
}

TfrmPesquisaAtendente::TfrmPesquisaAtendente(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do Técnico:"), QStringLiteral("Sair"),
                  {{"codfunc", "Código", 80}, {"nome", "Nome"}}, QStringLiteral("codfunc"))
{
    setObjectName(QStringLiteral("frmPesquisaAtendente"));
    setWindowTitle(QStringLiteral("Procura Técnico"));
    edtFiltro->setObjectName(QStringLiteral("Edit1"));
}

// Same shape as the customer search, but through atendentesVenda.
Tabela TfrmPesquisaAtendente::leLista(const QString &texto)
{
    return atendentesVenda(bancoDados(), texto);
}

TfrmPesqFuncVend::TfrmPesqFuncVend(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do Técnico:"), QStringLiteral("Sair"),
                  {{"codfunc", "Código", 80}, {"nome", "Nome"}}, QStringLiteral("codfunc"))
{
    setObjectName(QStringLiteral("frmPesqFuncVend"));
    setWindowTitle(QStringLiteral("Procura Técnico"));
    edtFiltro->setObjectName(QStringLiteral("Edit1"));
}

// With nothing typed no query runs and the list stays empty; otherwise employees of every
// situation are read, not just the active ones.
Tabela TfrmPesqFuncVend::leLista(const QString &texto)
{
    if (texto.isEmpty())
        return Tabela();
    return listaFuncionarios(bancoDados(), texto, SituacaoFuncionario::Todos);
}

namespace {

// The dialog lives on the stack, so its choice is read after exec returns and before it is
// destroyed at the end of this function; a dialog closed without a choice gives std::nullopt.
template <class W> std::optional<qint64> escolheNaVenda(QWidget *owner)
{
    W janela(owner);
    janela.exec();
    return janela.escolhido();
}

} // namespace

std::optional<qint64> escolheClienteVenda(QWidget *owner)
{
    return escolheNaVenda<TfrmProcuraClientes>(owner);
}

std::optional<qint64> escolheAtendenteVenda(QWidget *owner)
{
    return escolheNaVenda<TfrmPesquisaAtendente>(owner);
}

std::optional<qint64> escolheFuncionarioVenda(QWidget *owner)
{
    return escolheNaVenda<TfrmPesqFuncVend>(owner);
}

#include "moc_UVendasPesquisas.cpp"
