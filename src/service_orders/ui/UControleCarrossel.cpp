/*
 * Shows the workshop carousel in a maximised window. The Status tab holds cards for the vehicles
 * in service, four counts and the list of waiting vehicles. The Pausados tab holds the paused
 * orders with the items of the current one. Pesquisar refreshes Status from servicosEmAtendimento,
 * servicosAguardando and resumoCarrossel, and btnPausaClick refreshes the paused tab. Starting a
 * waiting vehicle opens TfrmManipuladorServico for its order. There, double-clicking a service
 * that has not started opens a panel to pick a mechanic and save through iniciaServico. Lifting a
 * pause and opening that dialog both check PermControleCarrossel first, and a Recusa's title and
 * message are shown when the service layer refuses.
 */
#include "UControleCarrossel.h"

#include "CarrosselOS.h"
#include "Campos.h"
#include "Componentes.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "UAnPerfServicos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *contagemCarrossel(const QString &nome, QWidget *pai)
{
    // Each count starts as "00" in large bold type until btnPesquisarClick fills it.
    auto *l = rotuloNomeado(pai, nome, QStringLiteral("00"));
    QFont f = l->font();
    f.setPointSize(20);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString doisDigitos(int n)
{
    // Pads the number to two digits: 7 becomes "07", while 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QuemCarrossel quemNoCarrossel()
{
    // Bundles the logged-in user code, the user name and the employee code that retiraDaPausa
    // records.
    return {sessao().CodUsuarioLogado, sessao().UsuarioLogado, sessao().CodFuncionario};
}

// The start dialog's rows: finished green, started grey, not started red, all in white;
// the selected row bold.
class DelegateServicoCarrossel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The cast relies on the grid's model being the ModeloLista set in TfrmManipuladorServico.
        const auto *m = static_cast<const ModeloLista *>(index.model());
        // STATUS is read from the row whatever column is being drawn, so the whole row takes one
        // colour.
        const QString estado = m->valor(index.row(), QStringLiteral("STATUS")).toString();
        // Any other status, such as NAO INICIADO, falls through to red.
        const QColor fundo = estado == QLatin1String("FINALIZADO") ? QColor(0, 128, 0)
                             : estado == QLatin1String("INICIADO") ? QColor(128, 128, 128)
                                                                   : QColor(Qt::red);
        const bool selecionada = option->state & QStyle::State_Selected;
        option->backgroundBrush = fundo;
        // Highlight gets the same colour as the background, so a selected row keeps its status
        // colour and is marked only by bold text.
        option->palette.setColor(QPalette::Highlight, fundo);
        option->palette.setColor(QPalette::Text, Qt::white);
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        option->font.setBold(selecionada);
    }
};

} // namespace

TfrmControleCarrossel::TfrmControleCarrossel(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmControleCarrossel"));
    setWindowTitle(QStringLiteral("Controle Carrossel"));
    resize(1200, 760);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    btnAnalise = botaoDaBarra(QStringLiteral("Análise de Performance dos Serviços"), QStringLiteral("btnAnalise"), Panel1);
    connect(btnAnalise, &QPushButton::clicked, this, [this] {
        // The analysis dialog is modal and lives on the stack, so it is destroyed when exec
        // returns.
        TfrmAnPerfServicos analise(this);
        analise.exec();
    });
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(btnSair);
    topo->addWidget(btnAnalise);
    topo->addStretch();

    const QList<ColunaLista> colunas = {{"CODCLI", "CÓDIGO", 70},  {"NUMPED", "PEDIDO", 70}, {"CLIENTE", "CLIENTE", 220},
                                        {"placa", "PLACA", 80},    {"modelo", "MODELO", 120}, {"cor", "COR", 80},
                                        {"mecanico", "MECÂNICO", 140}, {"vendedor", "VENDEDOR", 140}};
    // The three vehicle lists share one column set, and the cards, waiting panels and paused grid
    // read fields by these exact names, upper or lower case as written.
    qryAtendimento = new ModeloLista(colunas, this);
    qryAguardando = new ModeloLista(colunas, this);
    qryPausados = new ModeloLista(colunas, this);
    qryItensPausa = new ModeloLista({{"codprod", "CÓDIGO", 80}, {"descricao", "DESCRIÇÃO", 300}}, this);

    PageControl1 = new QTabWidget(Panel2);
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    // "Status": the in-service cards, the counts and the waiting vehicles.
    auto *status = new QWidget(PageControl1);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), status);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmControleCarrossel::btnPesquisarClick);
    DBCtrlGrid1 = new QWidget(status);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    // The grid layout created here is fetched back through layout() in mostraCartoes, which fills
    // it with cards.
    new QGridLayout(DBCtrlGrid1);
    auto *resumo = new QGroupBox(QStringLiteral("RESUMO"), status);
    auto *lr = new QGridLayout(resumo);
    lr->addWidget(new QLabel(QStringLiteral("Carros"), resumo), 0, 0, 1, 2);
    lblAtendimento = contagemCarrossel(QStringLiteral("lblAtendimento"), resumo);
    lblAguardando = contagemCarrossel(QStringLiteral("lblAguardando"), resumo);
    lblPausados = contagemCarrossel(QStringLiteral("lblPausados"), resumo);
    lblConcluidos = contagemCarrossel(QStringLiteral("lblConcluidos"), resumo);
    const std::pair<const char *, QLabel *> contagens[] = {
        {"Atendimento", lblAtendimento}, {"Aguardando", lblAguardando}, {"Pausados", lblPausados}, {"Concluídos", lblConcluidos}};
    // Rows 1 to 4 of the summary hold the counts; row 0 holds the "Carros" title.
    for (int i = 0; i < 4; ++i) {
        lr->addWidget(new QLabel(QString::fromUtf8(contagens[i].first), resumo), i + 1, 0);
        lr->addWidget(contagens[i].second, i + 1, 1);
    }
    auto *espera = new QGroupBox(QStringLiteral("VEÍCULOS EM ESPERA"), status);
    // mostraAguardando replaces the scroll area's whole inner widget on each refresh.
    DBCtrlGrid2 = new QScrollArea(espera);
    DBCtrlGrid2->setObjectName(QStringLiteral("DBCtrlGrid2"));
    DBCtrlGrid2->setWidgetResizable(true);
    DBCtrlGrid2->setMinimumWidth(300);
    (new QVBoxLayout(espera))->addWidget(DBCtrlGrid2);
    auto *direita = new QVBoxLayout;
    direita->addWidget(resumo);
    direita->addWidget(espera, 1);
    auto *ls = new QGridLayout(status);
    ls->addWidget(btnPesquisar, 0, 0, Qt::AlignLeft);
    ls->addWidget(DBCtrlGrid1, 1, 0);
    ls->addLayout(direita, 0, 1, 2, 1);
    ls->setColumnStretch(0, 1);
    ls->setRowStretch(1, 1);
    PageControl1->addTab(status, QStringLiteral("Status"));

    // "Pausados": the paused orders and the items of the current one.
    auto *pausa = new QWidget(PageControl1);
    btnPausa = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPausa"), pausa);
    connect(btnPausa, &QPushButton::clicked, this, &TfrmControleCarrossel::btnPausaClick);
    auto *pedidos = new QGroupBox(QStringLiteral("PEDIDOS"), pausa);
    grdPausados = gradeDaLista(pedidos, qryPausados, QStringLiteral("grdPausados"));
    grdPausados->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("RETIRAR DA PAUSA"), this, &TfrmControleCarrossel::RETIRARDAPAUSA1Click);
    // The requested point arrives in viewport coordinates, which is why it is mapped through the
    // viewport and not the grid.
    connect(grdPausados, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->exec(grdPausados->viewport()->mapToGlobal(p)); });
    (new QVBoxLayout(pedidos))->addWidget(grdPausados);
    auto *itens = new QGroupBox(QStringLiteral("ITENS"), pausa);
    (new QVBoxLayout(itens))->addWidget(gradeDaLista(itens, qryItensPausa, QStringLiteral("grdItensPausa")));
    auto *lp = new QVBoxLayout(pausa);
    lp->addWidget(btnPausa, 0, Qt::AlignLeft);
    lp->addWidget(pedidos, 2);
    lp->addWidget(itens, 1);
    PageControl1->addTab(pausa, QStringLiteral("Pausados"));
    // Moving the current row in the paused grid reloads the items of that order.
    connect(grdPausados->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            releItensPausa(qryPausados->valor(i.row(), QStringLiteral("NUMPED")).toLongLong());
    });

    PageControl1->setCurrentIndex(0);
    // Both tabs are loaded once on opening. After that, each refreshes only through its own
    // button, and the paused tab also refreshes after a pause is lifted.
    btnPesquisarClick();
    btnPausaClick();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmControleCarrossel::btnPesquisarClick()
{
    // mostraCartoes and mostraAguardando read these models, so the tables must be set before they
    // run.
    qryAtendimento->setTabela(servicosEmAtendimento(bancoDados()));
    qryAguardando->setTabela(servicosAguardando(bancoDados()));
    const ResumoCarrossel r = resumoCarrossel(bancoDados());
    lblAtendimento->setText(doisDigitos(r.atendimento));
    lblAguardando->setText(doisDigitos(r.aguardando));
    lblPausados->setText(doisDigitos(r.pausados));
    lblConcluidos->setText(doisDigitos(r.concluidos));
    mostraCartoes();
    mostraAguardando();
}

int TfrmControleCarrossel::cartoes() const
{
    // Counts the cards currently on DBCtrlGrid1 by object name, looking only at direct children.
    return DBCtrlGrid1->findChildren<QFrame *>(QStringLiteral("cartao"), Qt::FindDirectChildrenOnly).size();
}

void TfrmControleCarrossel::mostraCartoes()
{
    auto *grade = static_cast<QGridLayout *>(DBCtrlGrid1->layout());
    // Old cards are deleted first. Only direct children named "cartao" match, and deleting a
    // widget also takes it out of the layout.
    qDeleteAll(DBCtrlGrid1->findChildren<QFrame *>(QStringLiteral("cartao"), Qt::FindDirectChildrenOnly));
    const QPixmap carro = style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40);
    // Five rows of three cards; the rows left empty take the spare height.
    for (int r = 0; r < 5; ++r)
        grade->setRowStretch(r, 0);
    grade->setRowStretch(5, 1);
    for (int c = 0; c < 3; ++c)
        grade->setColumnStretch(c, 1);
    // At most 15 vehicles get cards, filling the 5 by 3 grid. Row i goes to grid row i/3 and
    // column i%3, so i = 7 lands at row 2, column 1. Further vehicles in service get no card.
    for (int i = 0; i < qryAtendimento->rowCount() && i < 15; ++i) {
        const auto v = [this, i](const char *c) { return qryAtendimento->valor(i, QString::fromLatin1(c)).toString(); };
        auto *cartao = new QFrame(DBCtrlGrid1);
        cartao->setObjectName(QStringLiteral("cartao"));
        cartao->setFrameShape(QFrame::StyledPanel);
        cartao->setStyleSheet(QStringLiteral("#cartao { background: #eef4ff; }"));
        auto *foto = new QLabel(cartao);
        foto->setPixmap(carro);
        auto *cliente = rotuloNegrito(v("CLIENTE"), cartao);
        auto *lc = new QGridLayout(cartao);
        lc->addWidget(foto, 0, 0, 5, 1, Qt::AlignTop);
        lc->addWidget(cliente, 0, 1);
        const auto linha = [cartao](const QString &texto) {
            auto *l = new QLabel(texto, cartao);
            // Plain text keeps the data values from being read as rich-text markup.
            l->setTextFormat(Qt::PlainText);
            return l;
        };
        lc->addWidget(linha(QStringLiteral("PLACA: %1    MODELO: %2").arg(v("placa"), v("modelo"))), 1, 1);
        lc->addWidget(linha(QStringLiteral("VENDEDOR: ") + v("vendedor")), 2, 1);
        lc->addWidget(linha(QStringLiteral("MECÂNICO: ") + v("mecanico")), 3, 1);
        lc->addWidget(linha(QStringLiteral("\"OS\": %1    COR: %2").arg(v("NUMPED"), v("cor"))), 4, 1);
        lc->setColumnStretch(1, 1);
        grade->addWidget(cartao, i / 3, i % 3);
    }
}

void TfrmControleCarrossel::mostraAguardando()
{
    // With nothing waiting, the scroll area is hidden, but its list is still rebuilt.
    DBCtrlGrid2->setVisible(qryAguardando->rowCount() > 0);
    // A fresh list widget is built on each call; setWidget on the scroll area destroys the
    // previous one.
    auto *lista = new QWidget;
    auto *ll = new QVBoxLayout(lista);
    ll->setContentsMargins(2, 2, 2, 2);
    const QIcon carro = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < qryAguardando->rowCount(); ++i) {
        const auto v = [this, i](const char *c) { return qryAguardando->valor(i, QString::fromLatin1(c)).toString(); };
        auto *painel = new QFrame(lista);
        painel->setObjectName(QStringLiteral("espera"));
        painel->setFrameShape(QFrame::StyledPanel);
        auto *lp = new QGridLayout(painel);
        lp->addWidget(new QLabel(QStringLiteral("PEDIDO: ") + v("NUMPED"), painel), 0, 0);
        lp->addWidget(new QLabel(QStringLiteral("CLIENTE: ") + v("CLIENTE"), painel), 1, 0);
        lp->addWidget(new QLabel(QStringLiteral("PLACA: ") + v("placa"), painel), 2, 0);
        auto *Image2 = new QToolButton(painel);
        Image2->setObjectName(QStringLiteral("Image2"));
        Image2->setIcon(carro);
        Image2->setIconSize(QSize(32, 32));
        Image2->setAutoRaise(true);
        Image2->setToolTip(QStringLiteral("Iniciar serviço"));
        // The button keeps the row index. Because every refresh rebuilds these buttons along with
        // qryAguardando, the index points at the same row at click time.
        connect(Image2, &QToolButton::clicked, this, [this, i] { Image2Click(i); });
        lp->addWidget(Image2, 0, 1, 3, 1);
        ll->addWidget(painel);
    }
    ll->addStretch();
    DBCtrlGrid2->setWidget(lista);
}

void TfrmControleCarrossel::btnPausaClick()
{
    qryPausados->setTabela(servicosPausados(bancoDados()));
    // Shows the items of the first paused order. With nothing paused, the items grid is emptied so
    // no stale rows remain.
    if (qryPausados->rowCount() > 0)
        releItensPausa(qryPausados->valor(0, QStringLiteral("NUMPED")).toLongLong());
    else
        qryItensPausa->setTabela(Tabela());
}

void TfrmControleCarrossel::releItensPausa(qint64 numped)
{
    qryItensPausa->setTabela(itensServicoPedido(bancoDados(), numped));
}

void TfrmControleCarrossel::RETIRARDAPAUSA1Click()
{
    const QModelIndex i = grdPausados->currentIndex();
    if (!i.isValid())
        return;
    // The permission is checked before the confirmation, so a user without access is never asked.
    if (!sessao().PermControleCarrossel) {
        prompts().warning(QStringLiteral("Usuário sem acesso à rotina"), QStringLiteral("Atenção"));
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja retirar da pausa?"), QStringLiteral("Atenção")))
        return;
    try {
        // A Recusa from the service layer is shown with its own message and title, and the list is
        // left as it was.
        retiraDaPausa(bancoDados(), qryPausados->valor(i.row(), QStringLiteral("NUMPED")).toLongLong(), quemNoCarrossel());
    } catch (const Recusa &r) {
        prompts().warning(r.mensagem, r.titulo);
        return;
    }
    // Reloads before the info message, so the order already appears gone from the grid when the
    // message shows.
    btnPausaClick();
    prompts().info(QStringLiteral("Pedido retirado da pausa"), QStringLiteral("Atenção"));
}

void TfrmControleCarrossel::Image2Click(int linha)
{
    if (!sessao().PermControleCarrossel) {
        prompts().warning(QStringLiteral("Usuário sem acesso à rotina"), QStringLiteral("Atenção"));
        return;
    }
    // Stores the waiting row that was opened.
    linhaAguardando = linha;
    TfrmManipuladorServico dialogo(qryAguardando->valor(linha, QStringLiteral("NUMPED")).toLongLong(),
                                   qryAguardando->valor(linha, QStringLiteral("CLIENTE")).toString(), this);
    // Nothing is refreshed after the start dialog closes; the Status tab changes only on the next
    // Pesquisar.
    dialogo.exec();
}

TfrmManipuladorServico::TfrmManipuladorServico(qint64 numped, const QString &cliente, QWidget *parent)
    : TfrmModelo(parent), m_numped(numped)
{
    setObjectName(QStringLiteral("frmManipuladorServico"));
    setWindowTitle(QStringLiteral("Manipulador Serviço"));
    resize(1100, 600);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    auto *titulo = new QLabel(QStringLiteral("PEDIDO: %1    CLIENTE: %2").arg(numped).arg(cliente), Panel1);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(12);
    titulo->setFont(f);
    topo->addWidget(titulo, 1);
    topo->addWidget(btnSair);

    // STATUS must stay in this list, because the delegate and DBGrid1DblClick read it by name.
    qryServicos = new ModeloLista({{"STATUS", "STATUS", 120},
                                   {"codprod", "CÓDIGO", 70},
                                   {"descricao", "DESCRIÇÃO", 240},
                                   {"dtFila", "DT.FILA", 90},
                                   {"hrFila", "HR.FILA", 70},
                                   {"dtInicioServ", "DT.INICIO", 90},
                                   {"hrInicioServ", "HR.INICIO", 70},
                                   {"dtFimServ", "DT.FIM", 90},
                                   {"hrFimServ", "HR.FIM", 70},
                                   {"codvendedor", "CÓD.VENDEDOR", 90},
                                   {"vendedor", "VENDEDOR", 120},
                                   {"codmecanico", "CÓD.MEC.", 70},
                                   {"mecanico", "MECÂNICO", 120}},
                                  this);
    DBGrid1 = gradeDaLista(Panel2, qryServicos, QStringLiteral("DBGrid1"));
    // One delegate colours every column of the row from its STATUS.
    DBGrid1->setItemDelegate(new DelegateServicoCarrossel(DBGrid1));
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmManipuladorServico::DBGrid1DblClick);
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);

    // The panel that gives the mechanic, over the grid.
    pnlManipula = new QFrame(Panel2);
    pnlManipula->setObjectName(QStringLiteral("pnlManipula"));
    static_cast<QFrame *>(pnlManipula)->setFrameShape(QFrame::Box);
    pnlManipula->setAutoFillBackground(true);
    auto *barra = new QLabel(QStringLiteral("MANIPULAR DADOS DO SERVIÇO"), pnlManipula);
    barra->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 4px;"));
    DBLookupComboBox1 = new QComboBox(pnlManipula);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Mechanics are loaded once when the dialog opens. Each item's data is codfunc, which
    // btnSalvarClick sends to iniciaServico.
    const Tabela mecanicos = mecanicosCarrossel(bancoDados());
    for (int i = 0; i < mecanicos.tamanho(); ++i)
        DBLookupComboBox1->addItem(mecanicos.valor(i, QStringLiteral("nome")).toString(), mecanicos.valor(i, QStringLiteral("codfunc")));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), pnlManipula);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechaPainel = new QPushButton(QStringLiteral("X"), pnlManipula);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmManipuladorServico::btnSalvarClick);
    connect(btnFechaPainel, &QPushButton::clicked, this, [this] {
        // Closing the panel re-enables the grid that DBGrid1DblClick disabled.
        pnlManipula->hide();
        DBGrid1->setEnabled(true);
    });
    auto *lm = new QGridLayout(pnlManipula);
    lm->addWidget(barra, 0, 0, 1, 2);
    lm->addWidget(new QLabel(QStringLiteral("MECÂNICO"), pnlManipula), 1, 0, 1, 2);
    lm->addWidget(DBLookupComboBox1, 2, 0, 1, 2);
    lm->addWidget(btnSalvar, 3, 0);
    lm->addWidget(btnFechaPainel, 3, 1);
    pnlManipula->resize(360, 150);
    // Hidden until a double-click on a service that has not started.
    pnlManipula->hide();
    relista();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmManipuladorServico::relista()
{
    qryServicos->setTabela(servicosParaIniciar(bancoDados(), m_numped));
}

void TfrmManipuladorServico::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Only a row whose status is NAO INICIADO can be started; INICIADO and FINALIZADO rows are
    // refused.
    if (qryServicos->valor(i.row(), QStringLiteral("STATUS")).toString() != QLatin1String("NAO INICIADO")) {
        prompts().warning(QStringLiteral("Serviço já iniciado ou finalizado"), QStringLiteral("Atenção"));
        return;
    }
    // Preselects the first mechanic when none is chosen. An empty list leaves index -1, and Salvar
    // then does nothing.
    if (DBLookupComboBox1->count() > 0 && DBLookupComboBox1->currentIndex() < 0)
        DBLookupComboBox1->setCurrentIndex(0);
    // Centres the panel in Panel2. With Panel2 at 1000×500 and the panel at 360×150, it goes to
    // (320, 175).
    pnlManipula->move((Panel2->width() - pnlManipula->width()) / 2, (Panel2->height() - pnlManipula->height()) / 2);
    pnlManipula->raise();
    pnlManipula->show();
    // The grid is disabled while the panel is shown, so the current row, which Salvar reads,
    // cannot change.
    DBGrid1->setEnabled(false);
}

void TfrmManipuladorServico::btnSalvarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no row or no mechanic chosen, this returns silently and leaves the panel open.
    if (!i.isValid() || DBLookupComboBox1->currentIndex() < 0)
        return;
    // Answering no also leaves the panel open and the grid disabled.
    if (!prompts().question(QStringLiteral("Deseja salvar a alteração?"), QStringLiteral("Atenção")))
        return;
    try {
        // The item is identified by the row's coditem value and the mechanic by the combo's
        // codfunc data and name. The change is recorded against the logged-in user's code.
        iniciaServico(bancoDados(), qryServicos->valor(i.row(), QStringLiteral("coditem")).toLongLong(),
                      DBLookupComboBox1->currentData().toLongLong(), DBLookupComboBox1->currentText(), sessao().CodUsuarioLogado);
    } catch (const Recusa &r) {
        prompts().warning(r.mensagem, r.titulo);
    }
    // The panel closes and the list reloads whether the save succeeded or was refused, so the
    // statuses shown are the stored ones.
    pnlManipula->hide();
    DBGrid1->setEnabled(true);
    relista();
}

#include "moc_UControleCarrossel.cpp"
