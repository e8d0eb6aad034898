/*
 * Shows the commission still to be paid: a summary per employee with a grand total, and two detail
 * tabs that list one chosen employee's commission by order and by product. Both detail tabs take
 * their employee list from one funcionariosComissao read and start with nobody chosen, so a detail
 * grid stays empty until the user picks someone. Payment acts on the summary's current row,
 * reached through the context menu or the hidden "Gerar" button. After a payment the summary, its
 * total and both detail grids are read again. Printing uses the summary rows as they stand in the
 * grid.
 */
#include "UFormularioComissao.h"

#include "Campos.h"
#include "ComissaoGrade.h"
#include "ComissaoPagamento.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every grid of this window gets the striped delegate. The delegate is parented to the grid, so it
// is deleted with the grid.
QTableView *gradeListrada(QWidget *pai, ModeloLista *modelo, const QString &nome)
{
    QTableView *g = gradeDaLista(pai, modelo, nome);
    g->setItemDelegate(new DelegateListrado(g));
    return g;
}

// Each row becomes an entry that shows nome and carries codfunc as item data. The click handlers
// read that data back with currentData.
void listaFuncionarios(QComboBox *lista, const Tabela &t)
{
    for (int i = 0; i < t.tamanho(); ++i)
        lista->addItem(t.valor(i, QStringLiteral("nome")).toString(), t.valor(i, QStringLiteral("codfunc")).toLongLong());
    // Index -1 leaves the box blank. The click handlers test currentIndex() >= 0, so no query runs
    // before a real choice.
    lista->setCurrentIndex(-1);
}

} // namespace

TfrmFormularioComissao::TfrmFormularioComissao(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFormularioComissao"));
    setWindowTitle(QStringLiteral("Formulário de Comissão a Pagar"));
    resize(760, 520);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    btnGerarComissao = botaoDaBarra(QStringLiteral("Gerar"), QStringLiteral("btnGerarComissao"), Panel1);
    // The button stays hidden. Payment is reached through the summary grid's context menu, which
    // calls the same slot.
    btnGerarComissao->hide();
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addStretch(1);
    topo->addWidget(btnGerarComissao);
    topo->addWidget(btnSair);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Summary.
    auto *sintetico = new QWidget(PageControl1);
    qryRelatorioSintetico = new ModeloLista({{"codfunc", "Código", 70}, {"nome", "Funcionário", 380}, {"total", "Total", 110}}, this);
    DBGrid1 = gradeListrada(sintetico, qryRelatorioSintetico, QStringLiteral("DBGrid1"));
    PopupMenu1 = new QMenu(this);
    // Right-clicking the summary offers "Gerar", which pays the employee of the current row.
    connect(PopupMenu1->addAction(QStringLiteral("Gerar")), &QAction::triggered, this, &TfrmFormularioComissao::btnGerarComissaoClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    SpeedButton3 = new QPushButton(QStringLiteral("Imprimir"), sintetico);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    DBText1 = rotuloNomeado(sintetico, QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton3);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), sintetico));
    rodape->addWidget(DBText1);
    auto *l1 = new QVBoxLayout(sintetico);
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(rodape);
    PageControl1->addTab(sintetico, QStringLiteral("Sintético"));
    // Detail by order.
    auto *porPedido = new QWidget(PageControl1);
    DBLookupComboBox1 = new QComboBox(porPedido);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    qryRelacaoAnalitica = new ModeloLista({{"dtpedido", "Data", 90}, {"numped", "Pedido", 90}, {"comanda", "Comanda", 90}, {"total", "Total", 110}}, this);
    DBGrid2 = gradeListrada(porPedido, qryRelacaoAnalitica, QStringLiteral("DBGrid2"));
    auto *l2 = new QVBoxLayout(porPedido);
    l2->addWidget(DBLookupComboBox1);
    l2->addWidget(DBGrid2, 1);
    PageControl1->addTab(porPedido, QStringLiteral("Analítico por Comanda"));
    // Detail by product.
    auto *porProduto = new QWidget(PageControl1);
    DBLookupComboBox2 = new QComboBox(porProduto);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    qryAnaliticoPorProduto = new ModeloLista({{"codprod", "Código", 70},
                                              {"descricao", "Descrição", 280},
                                              {"qtde", "Qtde", 70},
                                              {"vlliq", "Valor Comanda", 110},
                                              {"comissao", "Vl. Comissão", 110}},
                                             this);
    DBGrid3 = gradeListrada(porProduto, qryAnaliticoPorProduto, QStringLiteral("DBGrid3"));
    auto *l3 = new QVBoxLayout(porProduto);
    l3->addWidget(DBLookupComboBox2);
    l3->addWidget(DBGrid3, 1);
    PageControl1->addTab(porProduto, QStringLiteral("Analítico por Produto"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    const Tabela funcionarios = funcionariosComissao(bancoDados());
    listaFuncionarios(DBLookupComboBox1, funcionarios);
    listaFuncionarios(DBLookupComboBox2, funcionarios);
    // activated fires only on a user's choice, not on the setCurrentIndex(-1) done while filling,
    // so no detail query runs during construction.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmFormularioComissao::DBLookupComboBox1Click);
    connect(DBLookupComboBox2, &QComboBox::activated, this, &TfrmFormularioComissao::DBLookupComboBox2Click);
    connect(btnGerarComissao, &QPushButton::clicked, this, &TfrmFormularioComissao::btnGerarComissaoClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmFormularioComissao::SpeedButton3Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    PageControl1->setCurrentIndex(0);
    // Reading the summary last selects its first row, so the context-menu payment has a target as
    // soon as the window opens.
    leResumo();
}

void TfrmFormularioComissao::leResumo()
{
    // The grid rows and the total come from two separate reads, comissaoAPagar and
    // totalComissaoAPagar.
    qryRelatorioSintetico->setTabela(comissaoAPagar(bancoDados()));
    DBText1->setText(totalComissaoAPagar(bancoDados()).toCurrency());
    // Selecting row 0 keeps a valid current index after each reload. With no rows the index stays
    // invalid, and btnGerarComissaoClick returns at once.
    if (qryRelatorioSintetico->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryRelatorioSintetico->index(0, 0));
}

void TfrmFormularioComissao::DBLookupComboBox1Click()
{
    if (DBLookupComboBox1->currentIndex() >= 0)
        qryRelacaoAnalitica->setTabela(comissaoAPagarPorPedido(bancoDados(), DBLookupComboBox1->currentData().toLongLong()));
}

void TfrmFormularioComissao::DBLookupComboBox2Click()
{
    if (DBLookupComboBox2->currentIndex() >= 0)
        qryAnaliticoPorProduto->setTabela(comissaoAPagarPorProduto(bancoDados(), DBLookupComboBox2->currentData().toLongLong()));
}

void TfrmFormularioComissao::btnGerarComissaoClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Declining the question shows an info message and changes nothing.
    if (!prompts().question(QStringLiteral("Tem certeza de que quer pagar a comissão hoje?"), QStringLiteral("Atenção"))) {
        prompts().info(QStringLiteral("Operação abortada com sucesso."), QStringLiteral("Atenção"));
        return;
    }
    try {
        // The employee's codfunc and nome come from the summary's current row. The session's
        // cashier code is passed with them.
        pagaComissao(bancoDados(), qryRelatorioSintetico->valor(i.row(), QStringLiteral("codfunc")).toLongLong(),
                     qryRelatorioSintetico->valor(i.row(), QStringLiteral("nome")).toString(), sessao().CodCaixaUsuario);
    } catch (const Recusa &r) {
        r.mostra();
        // A refused payment still reloads the summary, so the grid shows the amounts as stored
        // after the attempt.
        leResumo();
        return;
    }
    leResumo();
    // The detail tabs are reread for whichever employee each one has chosen. A box with nobody
    // chosen is skipped by its own index check.
    DBLookupComboBox1Click();
    DBLookupComboBox2Click();
    prompts().info(QStringLiteral("Comissão lançada com sucesso."), QStringLiteral("Atenção"));
}

void TfrmFormularioComissao::SpeedButton3Click()
{
    // The printed rows are the grid's table as last loaded, while the total and the date are read
    // at print time.
    const Tabela lista = qryRelatorioSintetico->tabela();
    const Money total = totalComissaoAPagar(bancoDados());
    const QDate hoje = QDate::currentDate();
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioComissaoAPagar(lista, total, hoje, destino); }, this);
}

#include "moc_UFormularioComissao.cpp"
