/*
 * Customer history dialog built as a three-step drill-down. Typing in the name field refills the
 * customer list. A double click on a customer loads that customer's invoiced orders into the
 * second tab, and a double click on an order loads that order's items into the third. Each step
 * reads its key (codcli, then numped) from the row at the grid's current index and then switches
 * to the tab it just filled. A later tab keeps the data of the previous selection until the step
 * before it replaces it.
 */
#include "URelHistoricoClientes.h"

#include "Campos.h"
#include "Componentes.h"
#include "Rankings.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelHistoricoClientes::TfrmRelHistoricoClientes(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelHistoricoClientes"));
    setWindowTitle(QStringLiteral("Histórico de Clientes"));
    resize(720, 520);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});

    // Each column is given as field name, header and, for some, a width; the field names are the
    // keys valor() is later read with, so they must match the columns the queries return.
    qryClientes = new ModeloLista({{"codcli", "Código"}, {"cliente", "Cliente", 450}}, this);
    qryPedidos = new ModeloLista(
        {{"numped", "Pedido", 70}, {"codcli", "Código", 80}, {"cliente", "Cliente", 300}, {"vlliquido", "Total"}},
        this);
    qryHist = new ModeloLista({{"codprod", "Código"},
                               {"descricao", "Descrição", 300},
                               {"qt", "Qtde"},
                               {"punit", "P.Unit"},
                               {"vlliq", "Total"}},
                              this);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *clientes = new QWidget(PageControl1);
    Edit1 = campoNomeado(clientes, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DBGrid1 = gradeDaLista(clientes, qryClientes, QStringLiteral("DBGrid1"));
    auto *l1 = new QVBoxLayout(clientes);
    l1->addLayout(rotuloSobreCampos(QStringLiteral("Digite o nome do cliente:"), Edit1));
    l1->addWidget(DBGrid1, 1);
    PageControl1->addTab(clientes, QStringLiteral("Relação de Clientes"));
    DBGrid2 = gradeDaLista(PageControl1, qryPedidos, QStringLiteral("DBGrid2"));
    PageControl1->addTab(DBGrid2, QStringLiteral("Histórico de Pedidos"));
    DBGrid3 = gradeDaLista(PageControl1, qryHist, QStringLiteral("DBGrid3"));
    PageControl1->addTab(DBGrid3, QStringLiteral("Itens do Pedido"));
    auto *nota = new QLabel(
        QStringLiteral("Selecione o cliente na primeira aba e dê um duplo clique para ver o histórico."), Panel2);
    nota->setStyleSheet(QStringLiteral("color: navy;"));
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(PageControl1, 1);
    corpo->addWidget(nota);

    // textEdited fires only on edits by the user, not on setText, so each keystroke, including one
    // that empties the field, runs a new customer query.
    connect(Edit1, &QLineEdit::textEdited, this, &TfrmRelHistoricoClientes::Edit1Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRelHistoricoClientes::DBGrid1DblClick);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmRelHistoricoClientes::DBGrid2DblClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmRelHistoricoClientes::Edit1Change()
{
    // The whole current text is sent on every change; which customers match it is decided by
    // clientesPorInicio.
    qryClientes->setTabela(clientesPorInicio(bancoDados(), Edit1->text()));
}

void TfrmRelHistoricoClientes::DBGrid1DblClick()
{
    // The grid's current index is used rather than the clicked index from the signal; the isValid
    // check covers a grid with no rows or no current cell.
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Only the orders list is replaced here; the items tab still shows the items of the last order
    // opened until DBGrid2 is double-clicked.
    qryPedidos->setTabela(
        pedidosFaturadosDoCliente(bancoDados(), qryClientes->valor(i.row(), QStringLiteral("codcli")).toLongLong()));
    // Index 1 is "Histórico de Pedidos", from the order of the addTab calls above.
    PageControl1->setCurrentIndex(1);
}

void TfrmRelHistoricoClientes::DBGrid2DblClick()
{
    // Same guard as on the customer grid: with no valid current order nothing is loaded and the
    // tab stays where it is.
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid())
        return;
    qryHist->setTabela(
        itensDoPedidoFaturado(bancoDados(), qryPedidos->valor(i.row(), QStringLiteral("numped")).toLongLong()));
    // Index 2 is "Itens do Pedido".
    PageControl1->setCurrentIndex(2);
}

#include "moc_URelHistoricoClientes.cpp"
