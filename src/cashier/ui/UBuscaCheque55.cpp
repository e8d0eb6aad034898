/*
 * Lists the cheques available to a withdrawal, searched by customer name or by cheque number, and
 * marks the one double-clicked with that withdrawal's code. The generic chooser supplies the grid
 * and the search field. This window adds the filter choice, reads the list through chequesLivres
 * and tags the cheque through marcaCheque.
 */
#include "UBuscaCheque55.h"

#include "Prompts.h"
#include "Recusa.h"
#include "Sangria.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TfrmBuscaCheque55::TfrmBuscaCheque55(QWidget *parent, qint64 codsangria)
    : TfrmEscolha(parent, QStringLiteral("Digite o Nome do Cliente desejado:"), QStringLiteral("Sair [ESC]"),
                  {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 100},
                   {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 60},
                   {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200},
                   {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 80},
                   {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), 90},
                   {QStringLiteral("numbanco"), QStringLiteral("Nº BANCO"), 0}},
                  QStringLiteral("codrec")),
      m_codsangria(codsangria)
{
    setObjectName(QStringLiteral("frmBuscaCheque55"));
    setWindowTitle(QStringLiteral("PROCURA CHEQUE"));
    RadioGroup1 = criaFiltros(QStringLiteral("Filtros:"), {QStringLiteral("Cliente"), QStringLiteral("Nº Cheque")});
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmBuscaCheque55::RadioGroup1Click);
    // Fills the list once at opening.
    filtroChange();
}

Tabela TfrmBuscaCheque55::leLista(const QString &texto)
{
    // While RadioGroup1 is still null the search is by customer.
    return chequesLivres(bancoDados(), RadioGroup1 && RadioGroup1->checkedId() == 1, texto);
}

void TfrmBuscaCheque55::RadioGroup1Click()
{
    // Only the prompt changes here.
    lblFiltro->setText(RadioGroup1->checkedId() == 1 ? QStringLiteral("Digite o Número do Cheque desejado:")
                                                     : QStringLiteral("Digite o Nome do Cliente desejado:"));
}

void TfrmBuscaCheque55::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    try {
        // A false result means another withdrawal already holds the cheque; it is reported, not
        // thrown.
        if (!marcaCheque(bancoDados(), m_codsangria, lista->valor(i.row(), QStringLiteral("codrec")).toLongLong()))
            prompts().info(QStringLiteral("Esse cheque já foi lançado em outra sangria."), QStringLiteral("Atenção"));
    } catch (const Recusa &r) {
        r.mostra();
    }
    // The base handling runs whether the cheque was tagged, already taken or refused.
    TfrmEscolha::DBGrid1DblClick();
}

#include "moc_UBuscaCheque55.cpp"
