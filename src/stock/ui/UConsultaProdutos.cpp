/*
 * Searches products in one of six modes and lists the result in a read-only, sortable grid with
 * colour-coded rows. Each change of mode, text or stock check box runs buscaProdutos against the
 * database and replaces the ModeloLista's table; a QSortFilterProxyModel sorts on top of it, so
 * every read of a grid row goes through mapToSource first. Two floating frames, one to report a
 * stock shortage and one for a product picture, sit over the form; opening one disables the grid
 * and other controls, and fechaPainel enables them again. The window also opens the branch stock
 * query and, by permission, the cost sheet.
 */
#include "UConsultaProdutos.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "ConsultaProdutos.h"
#include "Janelas.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order here is the grid's column order: the title click and the hiding loop find columns by
// their position in this list. The third value, read by ajustaLarguras, is given only for some
// columns.
const QList<ColunaLista> colunasBusca = {
    {"codprod", "CÓDIGO", 70},     {"codfabricante", "FABRICANTE", 120}, {"referencia", "REFERENCIA"},
    {"ean13", "BARRAS"},           {"descricao", "DESCRIÇÃO", 380},      {"aplicacao", "APLICAÇÃO"},
    {"qtestoque", "ESTOQUE", 80},  {"punit", "PREÇO", 90},              {"vlmenorpreco", "MENOR PREÇO", 100},
    {"secao", "SEÇÃO", 160}};
// Position of vlmenorpreco in colunasBusca; F5 and F6 use it, so it must move with the list.
constexpr int colunaMenorPreco = 8;

// Services on yellow and promotions on green with white letters; the current row in bold.
class DelegateBusca : public DelegateLinhaSelecionada {
public:
    // Keeps the source model and the proxy so each painted cell can be mapped back to its unsorted
    // row.
    DelegateBusca(const ModeloLista *lista, const QSortFilterProxyModel *ordem, QObject *parent)
        : DelegateLinhaSelecionada(parent), m_lista(lista), m_ordem(ordem)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The selection state is taken from the option as the view passed it in, before the base
        // class fills the option.
        const bool selecionada = option->state & QStyle::State_Selected;
        DelegateLinhaSelecionada::initStyleOption(option, index);
        // The delegate receives proxy indexes; values are looked up by source row, so the colours
        // stay with the product after sorting.
        const int linha = m_ordem->mapToSource(index).row();
        QColor fundo = Qt::white;
        QColor letra = Qt::black;
        // Promotion wins whether the row is selected or not; yellow applies only to unselected
        // rows, so a selected row that is not promotional is painted white.
        if (m_lista->valor(linha, QStringLiteral("Promocional")).toString() == QLatin1String("S")) {
            fundo = Qt::green;
            letra = Qt::white;
        } else if (!selecionada && m_lista->valor(linha, QStringLiteral("revenda")).toString() == QLatin1String("N")) {
            fundo = Qt::yellow;
        }
        option->backgroundBrush = fundo;
        // Highlight and Base get the same colour, so selection adds no highlight colour of its
        // own.
        for (QPalette::ColorRole papel : {QPalette::Highlight, QPalette::Base})
            option->palette.setColor(papel, fundo);
        for (QPalette::ColorRole papel : {QPalette::HighlightedText, QPalette::Text})
            option->palette.setColor(papel, letra);
    }

private:
    const ModeloLista *m_lista;
    const QSortFilterProxyModel *m_ordem;
};

} // namespace

TfrmConsultaProdutos::TfrmConsultaProdutos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmConsultaProdutos"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    resize(1100, 640);
    setWindowState(Qt::WindowMaximized);
    // F7 is handled in keyPressEvent, where it opens the branch stock window instead.
    setF7AbreConsulta(false);

    auto *filtros = new QGroupBox(QStringLiteral("Filtros:"), Panel1);
    filtros->setMinimumWidth(430);
    RadioGroup1 = new QButtonGroup(filtros);
    auto *lf = new QGridLayout(filtros);
    lf->setContentsMargins(6, 2, 6, 2);
    const QStringList modos = {QStringLiteral("Descrição"),     QStringLiteral("Cód. Interno"), QStringLiteral("Cód. Fabricante"),
                               QStringLiteral("Cód. Barras"),   QStringLiteral("Referência"),   QStringLiteral("Aplicação")};
    for (int i = 0; i < modos.size(); ++i) {
        auto *b = new QRadioButton(modos.at(i), filtros);
        // The button id is the mode index: it indexes promptsBusca and is cast to ModoBusca, so
        // the order of modos must match both.
        RadioGroup1->addButton(b, i);
        // Two rows of three: i = 4 lands in row 1, column 1.
        lf->addWidget(b, i / 3, i % 3);
    }
    // Description mode is checked before RadioGroup1Click runs at the end of the constructor.
    RadioGroup1->button(0)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmConsultaProdutos::RadioGroup1Click);
    Label1 = new QLabel(Panel1);
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmConsultaProdutos::Edit1Change);
    CheckBox1 = new QCheckBox(QStringLiteral("Somente Produtos com Estoque"), Panel1);
    // The check box runs the same new search as typing.
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmConsultaProdutos::Edit1Change);
    Label5 = rotuloNomeado(Panel1, QStringLiteral("Label5"));
    btnEstoque = botaoDaBarra(QStringLiteral("Estoque Filiais [F7]"), QStringLiteral("btnEstoque"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    connect(btnEstoque, &QPushButton::clicked, this, &TfrmConsultaProdutos::btnEstoqueClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmConsultaProdutos::btnSairClick);
    auto *campo = new QVBoxLayout;
    campo->addWidget(Label1);
    campo->addWidget(Edit1);
    campo->addWidget(CheckBox1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addWidget(filtros);
    topo->addLayout(campo, 1);
    topo->addWidget(Label5);
    topo->addWidget(btnEstoque);
    topo->addWidget(btnSair);
    // The top panel's pop-up leads to the cost sheet, for the users whose profile allows it.
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        QAction *custos = menu.addAction(QStringLiteral("Cálculo de Custos"), this, [this] {
            // If the action is not found, the item does nothing.
            if (const Acao *a = acao(QStringLiteral("OpCalculoCustos")))
                abreJanela(a->janela, this);
        });
        // The item is disabled when the profile check gives no answer as well as when it gives
        // false.
        custos->setEnabled(acaoHabilitada(sessao().QueryLogin, QStringLiteral("OpCalculoCustos")).value_or(false));
        menu.exec(Panel1->mapToGlobal(onde));
    });

    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lista = new ModeloLista(colunasBusca, this);
    ordem = new QSortFilterProxyModel(this);
    ordem->setSourceModel(lista);
    // Sorting uses the UserRole data of the source model, not the displayed text.
    ordem->setSortRole(Qt::UserRole);
    DBGrid1->setModel(ordem);
    gradeSomenteLeitura(DBGrid1);
    // The grid is the delegate's parent and owns it.
    DBGrid1->setItemDelegate(new DelegateBusca(lista, ordem, DBGrid1));
    ajustaLarguras(DBGrid1, colunasBusca);
    // Hides these columns by name; a name missing from colunasBusca is skipped without notice.
    for (const char *oculta : {"referencia", "ean13", "aplicacao", "vlmenorpreco"})
        for (int i = 0; i < colunasBusca.size(); ++i)
            if (colunasBusca.at(i).coluna == QLatin1String(oculta))
                DBGrid1->setColumnHidden(i, true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmConsultaProdutos::DBGrid1TitleClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("INFORMAR FALTA NO ESTOQUE"), this, &TfrmConsultaProdutos::INFORMARFALTANOESTOQUE1Click);
        // The picture's item is kept hidden, as the shop has it.
        menu.addAction(QStringLiteral("Imagem do Produto"), this, &TfrmConsultaProdutos::ImagemdoProduto1Click)
            ->setVisible(false);
        menu.exec(DBGrid1->viewport()->mapToGlobal(onde));
    });
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);
    criaPaineis();

    // Sets the prompt and runs the first search with empty text.
    RadioGroup1Click();
}

void TfrmConsultaProdutos::criaPaineis()
{
    // Both frames are children of the form, outside any layout, so they float over the grid and
    // are placed by hand when shown.
    pnlFalta = new QFrame(this);
    pnlFalta->setObjectName(QStringLiteral("pnlFalta"));
    pnlFalta->setFrameShape(QFrame::Box);
    pnlFalta->setAutoFillBackground(true);
    pnlFalta->resize(420, 170);
    auto *titulo = new QLabel(QStringLiteral("INFORMAR FALTA NO ESTOQUE"), pnlFalta);
    titulo->setStyleSheet(QStringLiteral("background: #1f4e79; color: white; padding: 3px;"));
    auto *fechar = new QPushButton(QStringLiteral("X"), pnlFalta);
    fechar->setFixedWidth(28);
    connect(fechar, &QPushButton::clicked, this, &TfrmConsultaProdutos::AdvGlowButton2Click);
    lblFaltaProduto = new QLabel(pnlFalta);
    lblFaltaEstoque = new QLabel(pnlFalta);
    edtQtdeFalta = new CampoValor(QStringLiteral("Qtde:"), pnlFalta);
    edtQtdeFalta->setObjectName(QStringLiteral("edtQtdeFalta"));
    // Enter in the quantity field submits the shortage through eventFilter.
    edtQtdeFalta->installEventFilter(this);
    btnFalta = new QPushButton(QStringLiteral("INFORMAR FALTA"), pnlFalta);
    btnFalta->setObjectName(QStringLiteral("btnFalta"));
    connect(btnFalta, &QPushButton::clicked, this, &TfrmConsultaProdutos::btnFaltaClick);
    auto *g = new QGridLayout(pnlFalta);
    g->addWidget(titulo, 0, 0, 1, 2);
    g->addWidget(fechar, 0, 2);
    g->addWidget(lblFaltaProduto, 1, 0, 1, 3);
    g->addWidget(lblFaltaEstoque, 2, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Qtde:"), pnlFalta), 3, 0);
    g->addWidget(edtQtdeFalta, 3, 1);
    g->addWidget(btnFalta, 3, 2);
    pnlFalta->hide();

    pnlImagem = new QFrame(this);
    pnlImagem->setObjectName(QStringLiteral("pnlImagem"));
    pnlImagem->setFrameShape(QFrame::Box);
    pnlImagem->setAutoFillBackground(true);
    pnlImagem->resize(480, 420);
    Image1 = new QLabel(pnlImagem);
    Image1->setScaledContents(true);
    // A click on the picture closes its frame through eventFilter.
    Image1->installEventFilter(this);
    auto *li = new QVBoxLayout(pnlImagem);
    lblImagemProduto = new QLabel(pnlImagem);
    auto *tituloImagem = new QHBoxLayout;
    tituloImagem->addWidget(new QLabel(QStringLiteral("Imagem do Produto:"), pnlImagem));
    tituloImagem->addWidget(lblImagemProduto, 1);
    li->addLayout(tituloImagem);
    li->addWidget(Image1, 1);
    pnlImagem->hide();
}

// Reads a column of the current row through the proxy; with no current row it returns an invalid
// QVariant, which callers use as their no-row test.
QVariant TfrmConsultaProdutos::valorAtual(const QString &coluna) const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return {};
    return lista->valor(ordem->mapToSource(i).row(), coluna);
}

void TfrmConsultaProdutos::RadioGroup1Click()
{
    // A button is checked before the first call, so checkedId is a valid index into the prompts.
    Label1->setText(promptsBusca().at(RadioGroup1->checkedId()));
    // Clearing a non-empty field emits textChanged, which already searches; only an empty field
    // needs the explicit call, so the search runs once either way.
    const bool vazio = Edit1->text().isEmpty();
    Edit1->clear();
    if (vazio)
        Edit1Change();
}

void TfrmConsultaProdutos::Edit1Change()
{
    lista->setTabela(buscaProdutos(bancoDados(), ModoBusca(RadioGroup1->checkedId()), Edit1->text(), CheckBox1->isChecked()));
    // sort(-1) drops any title sort so the new result keeps the order the search returned, and
    // clearing m_ordem makes the next title click sort ascending.
    ordem->sort(-1);
    m_ordem.clear();
    // The count is zero-padded to two digits: 7 shows as 07, 120 as 120.
    Label5->setText(QStringLiteral("%1").arg(lista->rowCount(), 2, 10, QLatin1Char('0')));
    if (ordem->rowCount() > 0)
        DBGrid1->setCurrentIndex(ordem->index(0, 0));
}

void TfrmConsultaProdutos::DBGrid1TitleClick(int coluna)
{
    // The header section indexes colunasBusca directly, as the proxy keeps the source column
    // order.
    const QString campo = colunasBusca.at(coluna).coluna;
    // Repeated clicks on one column toggle: the first sorts ascending and stores "descricao ASC",
    // the next matches it and sorts descending, a third finds DESC and goes back to ascending.
    const bool desc = m_ordem == campo + QStringLiteral(" ASC");
    m_ordem = campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    ordem->sort(coluna, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (ordem->rowCount() > 0)
        DBGrid1->setCurrentIndex(ordem->index(0, 0));
}

void TfrmConsultaProdutos::btnEstoqueClick()
{
    // Opens the branch stock window and closes this one.
    abreJanela(QStringLiteral("TfrmConsultaEstoque"), this);
    close();
}

void TfrmConsultaProdutos::btnSairClick()
{
    close();
}

void TfrmConsultaProdutos::INFORMARFALTANOESTOQUE1Click()
{
    // Without a current row the frame does not open.
    if (!valorAtual(QStringLiteral("codprod")).isValid())
        return;
    lblFaltaProduto->setText(valorAtual(QStringLiteral("descricao")).toString());
    lblFaltaEstoque->setText(QStringLiteral("ESTOQUE: ") +
                             Money::fromDouble(valorAtual(QStringLiteral("qtestoque")).toDouble()).toString());
    // Centred on the form and moved 20 pixels up; raise puts it above the grid.
    pnlFalta->move((width() - pnlFalta->width()) / 2, (height() - pnlFalta->height()) / 2 - 20);
    pnlFalta->show();
    pnlFalta->raise();
    // Grid and top panel are disabled while the frame is open, so the row it refers to cannot
    // change.
    DBGrid1->setEnabled(false);
    Panel1->setEnabled(false);
    edtQtdeFalta->setFocus();
    edtQtdeFalta->selectAll();
}

// Re-enables everything either frame disabled; Edit1 is enabled separately because the picture
// frame disables it directly.
void TfrmConsultaProdutos::fechaPainel(QFrame *painel)
{
    painel->hide();
    DBGrid1->setEnabled(true);
    Panel1->setEnabled(true);
    Edit1->setEnabled(true);
}

void TfrmConsultaProdutos::btnFaltaClick()
{
    const QVariant codprod = valorAtual(QStringLiteral("codprod"));
    if (!codprod.isValid())
        return;
    // An empty result leaves the frame open for another try.
    const std::optional<Money> qt = confereCampo(edtQtdeFalta);
    if (!qt)
        return;
    // Records the shortage with the current company, user code and user name; the frame closes
    // only after this call returns.
    informaFalta(bancoDados(), {sessao().CodEmpresaAtual, sessao().CodUsuarioLogado, sessao().UsuarioLogado},
                 codprod.toLongLong(), qt->toDouble());
    fechaPainel(pnlFalta);
}

void TfrmConsultaProdutos::AdvGlowButton2Click()
{
    fechaPainel(pnlFalta);
}

void TfrmConsultaProdutos::ImagemdoProduto1Click()
{
    const QVariant codprod = valorAtual(QStringLiteral("codprod"));
    if (!codprod.isValid())
        return;
    QString arquivo;
    // A Recusa is shown to the user and the frame stays closed.
    try {
        arquivo = arquivoImagemProduto(bancoDados(), codprod.toLongLong());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // A path that cannot be loaded gives an empty pixmap.
    Image1->setPixmap(QPixmap(arquivo));
    lblImagemProduto->setText(valorAtual(QStringLiteral("descricao")).toString());
    pnlImagem->move((width() - pnlImagem->width()) / 2, (height() - pnlImagem->height()) / 2);
    pnlImagem->show();
    pnlImagem->raise();
    // Unlike the shortage frame, Panel1 stays enabled here; only the grid and the field are
    // disabled.
    DBGrid1->setEnabled(false);
    Edit1->setEnabled(false);
}

void TfrmConsultaProdutos::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // F5 shows and F6 hides the lowest-price column.
    case Qt::Key_F5: DBGrid1->setColumnHidden(colunaMenorPreco, false); return;
    case Qt::Key_F6: DBGrid1->setColumnHidden(colunaMenorPreco, true); return;
    // These keys click the buttons, so a disabled button ignores its key, unlike the stock window
    // where keys call the slots directly.
    case Qt::Key_F7: btnEstoque->click(); return;
    case Qt::Key_Down: DBGrid1->setFocus(); return;
    case Qt::Key_Escape: btnSair->click(); return;
    default: TfrmModelo::keyPressEvent(event);
    }
}

bool TfrmConsultaProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    // Enter in the quantity field submits the shortage and is consumed.
    if (objeto == edtQtdeFalta && teclaEnter(evento)) {
        btnFaltaClick();
        return true;
    }
    // Any mouse press on the picture closes its frame.
    if (objeto == Image1 && evento->type() == QEvent::MouseButtonPress) {
        fechaPainel(pnlImagem);
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UConsultaProdutos.cpp"
