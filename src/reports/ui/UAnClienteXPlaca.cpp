/*
 * Finds the orders of a period by customer name or by plate and by salesperson, shows the products
 * and services of the current order, and exports the order list as a spreadsheet.
 * btnPesquisarClick fills qryLista. Any reset or change of the current row calls
 * dscListaDataChange, which reloads qryItens, but only while ItensLiberados is true. That flag
 * stays false until the constructor ends and again during an export. The filter combo, the
 * salesperson combo and the Enter key all start a new search.
 */
#include "UAnClienteXPlaca.h"

#include "Campos.h"
#include "Componentes.h"
#include "RelatorioOS.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Services (revenda "N") on yellow, products on white.
class DelegateItensPlaca : public DelegateLinhaSelecionada {
public:
    using DelegateLinhaSelecionada::DelegateLinhaSelecionada;

protected:
    // Keeps the selected-row styling of the base first, then overrides the colours of rows whose
    // "revenda" value is "N". Models that are not a ModeloLista stay unpainted.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        const auto *modelo = dynamic_cast<const ModeloLista *>(index.model());
        if (modelo && modelo->valor(index.row(), QStringLiteral("revenda")).toString() == QStringLiteral("N"))
            pintaCelula(option, QColor(Qt::yellow), QColor(Qt::black));
    }
};

} // namespace

TfrmAnClienteXPlaca::TfrmAnClienteXPlaca(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAnClienteXPlaca"));
    setWindowTitle(QStringLiteral("Análise de Clientes X Placa"));
    resize(1100, 640);
    edtPesq = campoNomeado(Panel1, QStringLiteral("edtPesq"));
    edtPesq->setMinimumWidth(260);
    FixaMaiusculas(edtPesq);
    // Lets eventFilter catch Enter in the search box and start a search.
    edtPesq->installEventFilter(this);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("CLIENTE"), QStringLiteral("PLACA")});
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    for (CampoData *d : {dt1, dt2})
        d->setMinimumWidth(95);
    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(200);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnExcel = botaoDaBarra(QStringLiteral("Excel"), QStringLiteral("btnExcel"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *pesquisa = rotuloSobreCampos(QStringLiteral("DIGITE A PESQUISA"), edtPesq);
    auto *dica = new QLabel(QStringLiteral("[ENTER PESQUISAR]"), Panel1);
    dica->setStyleSheet(QStringLiteral("color: red;"));
    pesquisa->addWidget(dica);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(pesquisa);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("FILTRO"), ComboBox1));
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO"), dt1, dt2));
    topo->addLayout(rotuloSobreCampos(QStringLiteral("VENDEDOR"), DBLookupComboBox1));
    topo->addStretch(1);
    for (QPushButton *b : {btnPesquisar, btnExcel, btnSair})
        topo->addWidget(b, 0, Qt::AlignBottom);

    qryLista = new ModeloLista({{"dtpedido", "DATA", 65},
                                {"numped", "PEDIDO", 86},
                                {"codcli", "CÓDIGO", 69},
                                {"cliente", "CLIENTE", 242},
                                {"cidade", "CIDADE", 115},
                                {"uf", "UF", 22},
                                {"placa", "PLACA", 58},
                                {"modelo", "MODELO", 69},
                                {"Marca", "MARCA", 116},
                                {"ano", "ANO", 38},
                                {"AnoFabticacao", "FAB.", 50},
                                {"vlliquido", "VALOR", 66},
                                {"codfunc", "CÓDIGO", 46},
                                {"nome", "VENDEDOR", 170}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryLista, QStringLiteral("DBGrid1"));
    qryItens = new ModeloLista(
        {{"codprod", "CÓDIGO", 66}, {"descricao", "DESCRIÇÃO", 331}, {"qt", "QTDE", 43}, {"nome", "NOME", 279}}, this);
    auto *itens = new QGroupBox(QStringLiteral("PRODUTOS E SERVIÇOS"), Panel2);
    DBGrid2 = gradeDaLista(itens, qryItens, QStringLiteral("DBGrid2"));
    DBGrid2->setItemDelegate(new DelegateItensPlaca(DBGrid2));
    (new QVBoxLayout(itens))->addWidget(DBGrid2);
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 3);
    corpo->addWidget(itens, 1);
    corpo->addWidget(Gauge1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmAnClienteXPlaca::btnPesquisarClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmAnClienteXPlaca::btnExcelClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // The filter items were added before this connect, so filling the combo does not trigger a
    // search; each later switch between CLIENTE and PLACA searches again.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmAnClienteXPlaca::btnPesquisarClick);
    // activated fires only when the user picks an entry, so adding the salespeople and calling
    // setCurrentIndex below do not search.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmAnClienteXPlaca::btnPesquisarClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmAnClienteXPlaca::dscListaDataChange);
    // A new result may leave the current row unchanged, so a model reset also reloads the items.
    connect(qryLista, &QAbstractItemModel::modelReset, this, &TfrmAnClienteXPlaca::dscListaDataChange);

    const QDate hoje = QDate::currentDate();
    dt1->setData(QDate(hoje.year(), hoje.month(), 1));
    dt2->setData(hoje);
    // The combo shows each salesperson's name and keeps the codfunc as item data, which
    // btnPesquisarClick reads.
    m_vendedores = vendedoresPlaca(bancoDados());
    for (int i = 0; i < m_vendedores.tamanho(); ++i)
        DBLookupComboBox1->addItem(m_vendedores.valor(i, QStringLiteral("nome")).toString(),
                                   m_vendedores.valor(i, QStringLiteral("codfunc")));
    DBLookupComboBox1->setCurrentIndex(0);
    // Runs while ItensLiberados is still false, so the reset and row change it causes leave the
    // items empty. Setting the flag and calling dscListaDataChange once afterwards loads the items
    // of the first order.
    btnPesquisarClick();
    ItensLiberados = true;
    dscListaDataChange();
}

void TfrmAnClienteXPlaca::showEvent(QShowEvent *event)
{
    // Grows the window to the whole screen each time it is shown, and does nothing if no screen is
    // known.
    if (const QScreen *tela = screen())
        resize(tela->size());
    TfrmModelo::showEvent(event);
}

// Returns false and leaves the list as it was when the period is not accepted. Index 1 of
// ComboBox1 is PLACA, so the text is matched against plates. Otherwise it is matched as a
// customer.
bool TfrmAnClienteXPlaca::btnPesquisarClick()
{
    ConsultaPlaca c;
    if (!lePeriodo(dt1, dt2, c.de, c.ate))
        return false;
    c.porPlaca = ComboBox1->currentIndex() == 1;
    c.texto = edtPesq->text();
    // With no salesperson selected, currentData is invalid and toLongLong gives 0.
    c.codfunc = DBLookupComboBox1->currentData().toLongLong();
    qryLista->setTabela(ordensPorClienteOuPlaca(bancoDados(), c));
    // Selecting row 0 makes the first order current, so its items load through currentRowChanged.
    if (qryLista->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryLista->index(0, 0));
    return true;
}

void TfrmAnClienteXPlaca::dscListaDataChange()
{
    // Clears the items first so that they never show a different order, even when the method
    // returns early below.
    qryItens->setTabela(Tabela());
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!ItensLiberados || qryLista->rowCount() == 0 || !atual.isValid())
        return;
    // Looks up the items by the "numped" order number of the current row.
    qryItens->setTabela(
        itensDaOrdem(bancoDados(), qryLista->valor(atual.row(), QStringLiteral("numped")).toLongLong()));
}

void TfrmAnClienteXPlaca::btnExcelClick()
{
    // Exports a fresh search rather than what is on screen. A rejected period or an empty result
    // exports nothing.
    if (!btnPesquisarClick() || qryLista->rowCount() == 0)
        return;
    QStringList titulos;
    for (int c = 0; c < qryLista->columnCount(); ++c)
        titulos << qryLista->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QVariantList> linhas;
    for (int l = 0; l < qryLista->rowCount(); ++l) {
        QVariantList linha;
        for (int c = 0; c < qryLista->columnCount(); ++c)
            linha << qryLista->data(qryLista->index(l, c), Qt::UserRole);
        linhas << linha;
    }
    // The progress callback processes events, and the user could then move the grid; with the flag
    // off, those changes only clear the items.
    ItensLiberados = false;
    struct FimExportacaoPlaca {
        TfrmAnClienteXPlaca *w;
        QProgressBar *g;
        bool *liberados;
        // Runs on every way out of the method, including an exception from building or saving the
        // sheet. It re-enables the items, hides the gauge, reselects the first order and reloads
        // its items.
        ~FimExportacaoPlaca()
        {
            *liberados = true;
            g->hide();
            if (w->qryLista->rowCount() > 0)
                w->DBGrid1->setCurrentIndex(w->qryLista->index(0, 0));
            w->dscListaDataChange();
        }
    } fim{this, Gauge1, &ItensLiberados};
    // One step per exported row; the callback reports how many rows are done.
    Gauge1->setRange(0, static_cast<int>(linhas.size()));
    Gauge1->show();
    const Spreadsheet planilha = planilhaClienteXPlaca(titulos, linhas, [this](int feitos) {
        Gauge1->setValue(feitos);
        // Keeps the window painting and the gauge moving while the sheet is built.
        QApplication::processEvents();
    });
    abrePlanilha(planilha.saveInWorkFolder(QStringLiteral("Clientes X Placa")));
}

bool TfrmAnClienteXPlaca::eventFilter(QObject *obj, QEvent *event)
{
    // Enter in the search box searches and is consumed; every other event goes to the base.
    if (obj == edtPesq && teclaEnter(event)) {
        btnPesquisarClick();
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_UAnClienteXPlaca.cpp"
