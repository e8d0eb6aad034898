/*
 * Lists the orders that are not yet invoiced and lets the user delete one from the grid's context
 * menu. The list comes from pedidosNaoFaturados and is read into qryLista when the window opens
 * and on each "Atualizar". The delete action takes the order number of the grid's current row,
 * asks excluiPedidoNaoFaturado to remove it, and then reloads the list, so the grid shows the
 * database as it stands after the attempt.
 */
#include "UCancelamentoPedidos.h"

#include "Campos.h"
#include "CancelPedidos.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "VendasCampos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmCancelPedidos::TfrmCancelPedidos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCancelPedidos"));
    setWindowTitle(QStringLiteral("Cancelamento de Pedidos"));
    resize(760, 520);
    SpeedButton1 = botaoDaBarra(QStringLiteral("Atualizar"), QStringLiteral("SpeedButton1"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    barra->addWidget(SpeedButton1);
    barra->addWidget(btnSair);
    barra->addStretch();
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmCancelPedidos::SpeedButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    qryLista = new ModeloLista({{"dtpedido", "Data", 90},
                                {"numped", "Pedido / OS", 90},
                                {"codcli", "Código", 90},
                                {"cliente", "Cliente", 300},
                                {"vlliquido", "Valor"}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryLista, QStringLiteral("DBGrid1"));
    PopupMenu1 = menuDaGradeVendas(DBGrid1);
    // Deleting is offered through the grid's context menu, as the label below tells the user.
    PopupMenu1->addAction(QStringLiteral("Excluir Pedido"), this, &TfrmCancelPedidos::ExcluirPedido1Click);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(new QLabel(
        QStringLiteral("Obs.: Para excluir o pedido deve-se usar clicar com o botão direito do mouse sobre o "
                       "pedido que se deseja excluir."),
        Panel2));
    l->addWidget(DBGrid1);
    // Fills the grid at once, so the window opens with the current orders instead of empty.
    SpeedButton1Click();
}

void TfrmCancelPedidos::SpeedButton1Click()
{
    qryLista->setTabela(pedidosNaoFaturados(bancoDados()));
}

void TfrmCancelPedidos::ExcluirPedido1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // With no current row (an empty list or nothing selected), there is nothing to delete.
    if (!atual.isValid())
        return;
    const qint64 numped = qryLista->valor(atual.row(), QStringLiteral("numped")).toLongLong();
    // The session's company code goes through SoNumeros and toLongLong and is then raised to at
    // least 1. A code that yields no number, or 0, is sent as company 1.
    const bool excluido = excluiPedidoNaoFaturado(bancoDados(), numped,
                                                     qMax<qint64>(1, SoNumeros(sessao().CodEmpresaAtual).toLongLong()));
    // The list is reloaded whether or not the delete worked, so the grid reflects the database
    // before any warning appears.
    SpeedButton1Click();
    if (!excluido)
        prompts().warning(QStringLiteral("O pedido %1 já foi faturado e não foi excluído.").arg(numped));
}

#include "moc_UCancelamentoPedidos.cpp"
