/*
 * Sets up the administrator-credit customer search on the shared choice window: eight columns
 * keyed by codcli, plus four filter buttons. leLista turns the checked filter into a FiltroCredito
 * and searches with the typed text.
 */
#include "UProcCli7.h"

#include "CreditoAdministrador.h"
#include "Sessao.h"

#include <QButtonGroup>

TfrmProcCli7::TfrmProcCli7(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE O NOME DO CLIENTE"), QStringLiteral("Sair [ESC]"),
                  {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 60},
                   {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200},
                   {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 120},
                   {QStringLiteral("endereco"), QStringLiteral("ENDEREÇO"), 150},
                   {QStringLiteral("cidade"), QStringLiteral("CIDADE"), 100},
                   {QStringLiteral("uf"), QStringLiteral("UF"), 30},
                   {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 120},
                   {QStringLiteral("cpf"), QStringLiteral("CPF"), 0}},
                  QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmProcCli7"));
    setWindowTitle(QStringLiteral("Procura Cliente"));
    resize(900, 460);
    RadioGroup1 = criaFiltros(QStringLiteral("Filtro:"), {QStringLiteral("Cliente"), QStringLiteral("Fantasia"),
                                                          QStringLiteral("CPF"), QStringLiteral("CNPJ")});
    // Run once after the filters exist, so the initial filter is in effect before any typing.
    filtroChange();
}

Tabela TfrmProcCli7::leLista(const QString &texto)
{
    // A missing group falls back to 0, and so does a checkedId of -1 when no button is checked; 0
    // is the first filter.
    const int filtro = RadioGroup1 ? RadioGroup1->checkedId() : 0;
    return procuraClientesCredito(bancoDados(), static_cast<FiltroCredito>(filtro < 0 ? 0 : filtro), texto);
}

#include "moc_UProcCli7.cpp"
