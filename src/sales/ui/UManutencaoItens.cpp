/*
 * Lets the user review and change the commission on sale items in a period. A search by period, by
 * one chosen field and its text, and by situation fills QryPedido. The grid's context menu then
 * edits an item's sellers and values, shows the order's items, or confirms or makes pending one or
 * all items. Editing happens in a draggable floating panel that disables the search bar and the
 * grid while it is open. Each change first reads the current row's item code, runs the search
 * again, and then returns to that item, because a reload moves the current row to the first line.
 */
#include "UManutencaoItens.h"

#include "Campos.h"
#include "ComissaoGrade.h"
#include "Componentes.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "UIncluirPedido.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {


// Fills a seller box and selects the stored seller atual. For example, with sellers 3 and 5 in the
// table and atual 7, an entry named nomeAtual with data 7 is put first and chosen. With atual 0
// and no seller 0 in the table, the entry is named NomeSemVendedor() instead.
void preencheVendedores(QComboBox *lista, const Tabela &t, qint64 atual, const QString &nomeAtual)
{
    // Clearing first lets the editor refill the box for each item without keeping the previous
    // item's extra entry.
    lista->clear();
    for (int i = 0; i < t.tamanho(); ++i)
        lista->addItem(t.valor(i, QStringLiteral("nome")).toString(), t.valor(i, QStringLiteral("codfunc")).toLongLong());
    // The stored seller is shown as he is, also when he no longer earns commission (or is none).
    if (lista->findData(atual) < 0)
        lista->insertItem(0, atual == 0 ? NomeSemVendedor() : nomeAtual, atual);
    lista->setCurrentIndex(lista->findData(atual));
}

} // namespace

TfrmManutencaoItens::TfrmManutencaoItens(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmManutencaoItens"));
    setWindowTitle(QStringLiteral("Manutenção por Itens"));
    resize(1282, 798);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    for (CampoData *d : {dt1, dt2})
        d->setMinimumWidth(95);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(camposBuscaComissao());
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    // The filter catches Enter in the search text to start a search.
    Edit1->installEventFilter(this);
    cbFiltro = new QComboBox(Panel1);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems(situacoesComissao());
    cbFiltro->setCurrentIndex(int(SituacaoComissao::Todos));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    SpeedButton1 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton1"), Panel1);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("Incluir Pedido"), QStringLiteral("AdvGlowButton1"), Panel1);
    // Hidden; when clicked it opens the order-release window.
    AdvGlowButton1->hide();
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *busca = rotuloSobreCampos(QStringLiteral("SELECIONE A OPÇÃO DESEJADA"), ComboBox1, Edit1);
    static_cast<QHBoxLayout *>(busca->itemAt(1)->layout())->addWidget(new QLabel(QStringLiteral("[ENTER]"), Panel1));
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO:"), dt1, dt2));
    topo->addLayout(busca, 1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("SITUAÇÃO"), cbFiltro));
    for (QPushButton *b : {btnPesquisar, SpeedButton1, AdvGlowButton1, btnSair})
        topo->addWidget(b, 0, Qt::AlignBottom);

    QryPedido = new ModeloLista({{"numped", "OS", 70},
                                 {"placa", "PLACA", 75},
                                 {"marca", "MARCA", 90},
                                 {"modelo", "MODELO", 110},
                                 {"ano", "ANO", 50},
                                 {"cliente", "CLIENTE", 220},
                                 {"descricao", "DESCRIÇÃO", 220},
                                 {"vlcomissao", "COMISSÃO", 85},
                                 {"nome", "VENDEDOR", 140},
                                 {"vlcomissaoexterna", "COMISSÃO 2", 85},
                                 {"NOM", "MECÂNICO", 140}},
                                this);
    DBGrid2 = gradeDaLista(Panel2, QryPedido, QStringLiteral("DBGrid2"));
    DBGrid2->setItemDelegate(new DelegateComissaoLiberada(DBGrid2));
    // Column 4 is ANO, which stays in the model but is hidden in the grid.
    DBGrid2->setColumnHidden(4, true);
    // With the filter, Enter on the grid opens the editor, as a double click does.
    DBGrid2->installEventFilter(this);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmManutencaoItens::EDITARCOMISSO1Click);
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("EDITAR COMISSÃO")), &QAction::triggered, this,
            &TfrmManutencaoItens::EDITARCOMISSO1Click);
    connect(PopupMenu1->addAction(QStringLiteral("EXIBIR ITENS DO PEDIDO")), &QAction::triggered, this,
            &TfrmManutencaoItens::EXIBIRITENSDOPEDIDO1Click);
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("COMISSÃO CONFIRMADA")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::Confirmar); });
    connect(PopupMenu1->addAction(QStringLiteral("CONFIRMAR TODAS")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::ConfirmarTodas); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("TORNAR COMISSÃO PENDENTE")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::TornarPendente); });
    connect(PopupMenu1->addAction(QStringLiteral("TONAR TUDO COMISSÃO PENDENTE")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::TornarTodasPendentes); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid2, 1);
    corpo->addWidget(Gauge1);

    // The editor floats over the window and is dragged by its body or its title bar.
    const PainelEdicaoComissao editor = criaPainelEdicaoComissao(this);
    Panel4 = editor.painel;
    Panel5 = editor.titulo;
    AdvGlowButton2 = editor.fechar;
    btnSalvar = editor.salvar;
    // Both the body and the title take part in the drag handled in eventFilter.
    Panel4->installEventFilter(this);
    Panel5->installEventFilter(this);
    DBLookupComboBox1 = new QComboBox(Panel4);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    edtComissao = campoNomeado(Panel4, QStringLiteral("edtComissao"));
    aplicaRegra(edtComissao, regraValorComissao());
    DBLookupComboBox2 = new QComboBox(Panel4);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    edtComissao2 = campoNomeado(Panel4, QStringLiteral("edtComissao2"));
    aplicaRegra(edtComissao2, regraValorComissao());
    editor.campos->addRow(QStringLiteral("FUNIONÁRIO 01"), DBLookupComboBox1);
    editor.campos->addRow(QStringLiteral("VALOR COMISSÃO"), edtComissao);
    editor.campos->addRow(QStringLiteral("FUNCIONÁRIO 02"), DBLookupComboBox2);
    editor.campos->addRow(QStringLiteral("VALOR COMISSÃO"), edtComissao2);
    Panel4->resize(380, 190);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmManutencaoItens::btnPesquisarClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmManutencaoItens::SpeedButton1Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmManutencaoItens::AdvGlowButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmManutencaoItens::btnSalvarClick);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TfrmManutencaoItens::AdvGlowButton2Click);
    // Changing the search field searches again only when there is text to search for.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!Edit1->text().trimmed().isEmpty())
            btnPesquisarClick();
    });
    // Changing the situation always searches again.
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &TfrmManutencaoItens::btnPesquisarClick);
    // The second seller box is filled once here with seller 0 selected, so it has entries before
    // the first edit refills it.
    preencheVendedores(DBLookupComboBox2, vendedoresComissao(bancoDados(), true), 0, QString());
}

void TfrmManutencaoItens::showEvent(QShowEvent *event)
{
    TfrmModelo::showEvent(event);
    // Centres the editor panel on the whole window each time the window is shown, and keeps it
    // above the grid.
    Panel4->move((width() - Panel4->width()) / 2, (height() - Panel4->height()) / 2);
    Panel4->raise();
}

bool TfrmManutencaoItens::btnPesquisarClick()
{
    QDate de, ate;
    // A bad period leaves the list as it was and returns false, which SpeedButton1Click uses to
    // skip printing.
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    DBGrid2->hide();
    // Hiding the grid and processing events lets it be repainted hidden before the query runs. The
    // second processEvents repaints the refilled grid.
    QApplication::processEvents();
    QryPedido->setTabela(itensManutencaoComissao(bancoDados(), de, ate, situacaoDaLista(cbFiltro->currentIndex()),
                                                 CampoBuscaComissao(ComboBox1->currentIndex()), Edit1->text()));
    DBGrid2->show();
    // The first row becomes current so the menu actions have an item. With no rows there is no
    // current index.
    if (QryPedido->rowCount() > 0)
        DBGrid2->setCurrentIndex(QryPedido->index(0, 0));
    QApplication::processEvents();
    return true;
}

qint64 TfrmManutencaoItens::coditemAtual() const
{
    return itemAtualComissao(DBGrid2, QryPedido);
}

void TfrmManutencaoItens::voltaAoItem(qint64 coditem)
{
    vaiParaItemComissao(DBGrid2, QryPedido, coditem);
}

void TfrmManutencaoItens::mostraEditor(bool mostra)
{
    // While the editor is open, the search bar and the grid are disabled, so the current item
    // cannot change under it.
    Panel1->setEnabled(!mostra);
    DBGrid2->setEnabled(!mostra);
    if (mostra) {
        // The panel is centred horizontally on the window and vertically on Panel2, the grid's
        // area.
        Panel4->move((width() - Panel4->width()) / 2, Panel2->y() + (Panel2->height() - Panel4->height()) / 2);
        Panel4->raise();
        Panel4->show();
        edtComissao->setFocus();
    } else {
        Panel4->hide();
    }
}

void TfrmManutencaoItens::EDITARCOMISSO1Click()
{
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid())
        return;
    try {
        // A commission that is already paid is refused here, and the editor does not open.
        exigeComissaoNaoPaga(bancoDados(), coditemAtual());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The seller read from the row is kept so btnSalvarClick can tell whether the user changed
    // him.
    m_codfuncLido = QryPedido->valor(i.row(), QStringLiteral("codfunc")).toLongLong();
    // The first box lists sellers with the false flag and the second with the true flag. Each box
    // still shows the row's own seller when the list lacks him, named by the row's nome or NOM.
    preencheVendedores(DBLookupComboBox1, vendedoresComissao(bancoDados(), false), m_codfuncLido,
                       QryPedido->valor(i.row(), QStringLiteral("nome")).toString());
    preencheVendedores(DBLookupComboBox2, vendedoresComissao(bancoDados(), true),
                       QryPedido->valor(i.row(), QStringLiteral("codfunc2")).toLongLong(),
                       QryPedido->valor(i.row(), QStringLiteral("NOM")).toString());
    edtComissao->setText(textoValorComissao(QryPedido->valor(i.row(), QStringLiteral("vlcomissao")).toDouble()));
    // The second value always starts at 0, whatever the row held.
    edtComissao2->setText(QStringLiteral("0"));
    mostraEditor(true);
}

void TfrmManutencaoItens::btnSalvarClick()
{
    // The item code is read before saving, because the search that follows reloads the list.
    const qint64 coditem = coditemAtual();
    try {
        const qint64 codfunc = DBLookupComboBox1->currentData().toLongLong();
        // An unchanged first seller is sent as nullopt, and only a different choice is sent as a
        // new seller. For example, with m_codfuncLido 12 and 12 still chosen, no seller is sent;
        // choosing 15 sends 15.
        salvaComissaoItem(bancoDados(), {coditem, codfunc == m_codfuncLido ? std::nullopt : std::optional(codfunc),
                                         edtComissao->text(),
                                         DBLookupComboBox2->currentData().toLongLong(), edtComissao2->text()});
    } catch (const Recusa &r) {
        // The editor stays open with what was typed.
        r.mostra();
        return;
    }
    // After a save the editor closes, the list is read again, and the current row returns to the
    // saved item.
    mostraEditor(false);
    btnPesquisarClick();
    voltaAoItem(coditem);
}

void TfrmManutencaoItens::AdvGlowButton2Click()
{
    mostraEditor(false);
}

void TfrmManutencaoItens::EXIBIRITENSDOPEDIDO1Click()
{
    exibeItensDoPedidoComissao(this, DBGrid2, QryPedido);
}

void TfrmManutencaoItens::acaoSituacao(AcaoSituacao acao)
{
    // The current item is kept so the cursor can come back to it after the search.
    const qint64 atual = coditemAtual();
    // acaoSituacaoNaLista gets the list's situation and Gauge1 for progress. When it returns
    // false, nothing is reloaded.
    if (!acaoSituacaoNaLista(acao, situacaoDaLista(cbFiltro->currentIndex()), QryPedido, atual, Gauge1))
        return;
    btnPesquisarClick();
    voltaAoItem(atual);
}

void TfrmManutencaoItens::SpeedButton1Click()
{
    // Printing first runs the search, so the report matches the filters on screen. A bad period
    // prints nothing.
    if (!btnPesquisarClick())
        return;
    const Tabela lista = QryPedido->tabela();
    // The header carries the period as typed, the logged-in user and the time of printing.
    const CabecalhoItensComissao cabecalho{dt1->text(), dt2->text(), sessao().UsuarioLogado,
                                           QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioItensManutencao(lista, cabecalho, destino); }, this);
}

void TfrmManutencaoItens::AdvGlowButton1Click()
{
    // The release window is modal and lives on the stack, so it is destroyed when exec returns.
    TfrmIncluirPedido incluir(this);
    incluir.exec();
}

bool TfrmManutencaoItens::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == Edit1 && teclaEnter(event)) {
        btnPesquisarClick();
        // Focus returns to the search text so the user can type and press Enter again.
        Edit1->setFocus();
        return true;
    }
    if (obj == DBGrid2 && teclaEnter(event)) {
        EDITARCOMISSO1Click();
        // Returning true consumes the Enter so the grid does not also handle it.
        return true;
    }
    if (obj == Panel4 || obj == Panel5) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press on the body or the title stores the offset between the cursor's global
            // position and the panel's position. The title press moves the whole panel too, since
            // Panel4 is the one moved.
            m_arrasto = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - Panel4->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
            // While the left button is held, the panel keeps that offset from the cursor. For
            // example, a panel at (100, 50) and a press at (300, 200) give an offset of (200,
            // 150); moving the cursor to (320, 210) moves the panel to (120, 60).
            Panel4->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_arrasto);
            return true;
        }
    }
    // All other events go on to TfrmModelo's filter.
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_UManutencaoItens.cpp"
