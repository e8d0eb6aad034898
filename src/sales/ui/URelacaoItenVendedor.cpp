/*
 * Builds the commission items window for one salesperson, opened with a VendedorComissao that
 * carries the period, the situation and codfunc. consulta turns the filters into a
 * ConsultaItensVendedor, and btnPesquisarClick loads itensDoVendedor into QryPedido, keeps the
 * totals in m_soma and shows them in the footer. Editing shows Panel4 over the form and disables
 * everything else until Salvar or close. Saving or changing a situation reloads the list and
 * returns to the same coditem. When codfunc is 0 the window is read-only, and only showing an
 * order's items stays available.
 */
#include "URelacaoItenVendedor.h"

#include "Campos.h"
#include "ComissaoGrade.h"
#include "ComissaoManutencao.h"
#include "Componentes.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoItenVendedor::TfrmRelacaoItenVendedor(const VendedorComissao &vendedor, QWidget *parent)
    : TfrmModelo(parent), m_vendedor(vendedor)
{
    setObjectName(QStringLiteral("frmRelacaoItenVendedor"));
    // For example, codfunc 12 with nome X gives "12 - X", which is used in both the title and the
    // label.
    const QString quem = QString::number(vendedor.codfunc) + QStringLiteral(" - ") + vendedor.nome;
    setWindowTitle(QStringLiteral("Itens Da Comissão | ") + quem);
    resize(1013, 599);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    for (CampoData *d : {dt1, dt2})
        d->setMinimumWidth(95);
    lblVendedor = rotuloNomeado(Panel1, QStringLiteral("lblVendedor"), quem);
    lblVendedor->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(filtrosPromissoria());
    cbFiltro = new QComboBox(Panel1);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems(situacoesComissao());
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnImprimirOS = botaoDaBarra(QStringLiteral("Imprimir O.S."), QStringLiteral("btnImprimirOS"), Panel1);
    btnItensPorDia = botaoDaBarra(QStringLiteral("Itens por Dia"), QStringLiteral("btnItensPorDia"), Panel1);
    btnPromissorias = botaoDaBarra(QStringLiteral("Promissórias NÃO Contidas nesta comissão"), QStringLiteral("btnPromissorias"), Panel1);
    btnExcel = botaoDaBarra(QStringLiteral("Excel"), QStringLiteral("btnExcel"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *vendedorLinha = new QHBoxLayout;
    vendedorLinha->addWidget(new QLabel(QStringLiteral("VENDEDOR:"), Panel1));
    vendedorLinha->addWidget(lblVendedor, 1);
    auto *filtros = new QHBoxLayout;
    filtros->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO DE VENDA:"), dt1, dt2));
    filtros->addLayout(rotuloSobreCampos(QStringLiteral("FILTRO"), ComboBox1));
    filtros->addLayout(rotuloSobreCampos(QStringLiteral("SITUAÇÃO"), cbFiltro));
    filtros->addLayout(rotuloSobreCampos(QStringLiteral("DIGITE O NÚMERO DA \"OS\""), Edit1));
    filtros->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    filtros->addStretch(1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnImprimirOS, btnItensPorDia, btnPromissorias, btnExcel})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    auto *topo = new QVBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(vendedorLinha);
    topo->addLayout(filtros);
    topo->addLayout(botoes);

    PageControl1 = new QTabWidget(Panel2);
    auto *pagina = new QWidget(PageControl1);
    QryPedido = new ModeloLista({{"numped", "OS", 65},
                                 {"cliente", "CLIENTE", 230},
                                 {"descricao", "DESCRIÇÃO", 200},
                                 {"placa", "PLACA", 75},
                                 {"modelo", "MODELO", 90},
                                 {"ano", "ANO", 50},
                                 {"qt", "QTDE", 60},
                                 {"punit", "PREÇO", 80},
                                 {"vlliq", "SUB-TOTAL", 85},
                                 {"vlcomissao", "COMISSÃO", 85}},
                                this);
    DBGrid2 = gradeDaLista(pagina, QryPedido, QStringLiteral("DBGrid2"));
    DBGrid2->setItemDelegate(new DelegateComissaoLiberada(DBGrid2));
    DBGrid2->installEventFilter(this);
    // A double click opens the share editor, the same as Enter and the menu's first action.
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmRelacaoItenVendedor::EDITARCOMISSO1Click);
    (new QVBoxLayout(pagina))->addWidget(DBGrid2);
    PageControl1->addTab(pagina, QStringLiteral("Ordem de Serviços"));
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("EDITAR COMISSÃO")), &QAction::triggered, this,
            &TfrmRelacaoItenVendedor::EDITARCOMISSO1Click);
    connect(PopupMenu1->addAction(QStringLiteral("EXIBIR ITENS DO PEDIDO")), &QAction::triggered, this,
            &TfrmRelacaoItenVendedor::EXIBIR1Click);
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("CONFIRMAR COMISSÃO")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::Confirmar); });
    connect(PopupMenu1->addAction(QStringLiteral("CONFIRMAR TUDO")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::ConfirmarTodas); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("TORNAR COMISSÃO PENDENTE")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::TornarPendente); });
    connect(PopupMenu1->addAction(QStringLiteral("TONAR TUDO COMISSÃO PENDENTE")), &QAction::triggered, this,
            [this] { acaoSituacao(AcaoSituacao::TornarTodasPendentes); });
    // The row of items without a salesperson is for looking at: nobody's share is edited there.
    if (somenteLeitura())
        for (QAction *a : PopupMenu1->actions())
            a->setEnabled(a->text() == QStringLiteral("EXIBIR ITENS DO PEDIDO"));
    // With a custom menu policy the grid sends its click point, which is mapped from the viewport
    // to screen coordinates for the popup.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    DBText1 = rotuloNomeado(Panel2, QStringLiteral("DBText1"));
    DBText2 = rotuloNomeado(Panel2, QStringLiteral("DBText2"));
    for (QLabel *l : {DBText1, DBText2}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    }
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // The bar stays hidden except while the export or the per-day report is running.
    Gauge1->hide();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Gauge1, 1);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("VENDA:"), Panel2));
    rodape->addWidget(DBText1);
    rodape->addWidget(new QLabel(QStringLiteral("COMISSÃO:"), Panel2));
    rodape->addWidget(DBText2);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(PageControl1, 1);
    corpo->addLayout(rodape);

    // The editor of the salesperson's share of one item.
    const PainelEdicaoComissao editor = criaPainelEdicaoComissao(this);
    Panel4 = editor.painel;
    AdvGlowButton2 = editor.fechar;
    btnSalvar = editor.salvar;
    edtComissao = campoNomeado(Panel4, QStringLiteral("edtComissao"));
    aplicaRegra(edtComissao, regraValorComissao());
    DBLookupComboBox1 = new QComboBox(Panel4);
    // The employee combo only shows whose share is being edited. btnSalvarClick always saves for
    // m_vendedor.codfunc, whatever the combo shows.
    DBLookupComboBox1->setEnabled(false);
    editor.campos->addRow(QStringLiteral("VALOR COMISSÃO"), edtComissao);
    editor.campos->addRow(QStringLiteral("FUNCIONÁRIO"), DBLookupComboBox1);
    Panel4->resize(340, 130);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
    connect(btnImprimirOS, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnImprimirOSClick);
    connect(btnItensPorDia, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnItensPorDiaClick);
    connect(btnPromissorias, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnPromissoriasClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnExcelClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::btnSalvarClick);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TfrmRelacaoItenVendedor::AdvGlowButton2Click);

    // The period arrives as text typed in the other window. It is checked only when lePeriodo
    // reads it at the first search.
    dt1->setText(vendedor.de);
    dt2->setText(vendedor.ate);
    // The enum's integer value is used as the index, so situacoesComissao must list the situations
    // in enum order.
    cbFiltro->setCurrentIndex(int(vendedor.situacao));
    // Each employee's nome is the text shown and codfunc is the data, which EDITARCOMISSO1Click
    // looks up with findData.
    const Tabela funcionarios = vendedoresComissao(bancoDados(), false);
    for (int i = 0; i < funcionarios.tamanho(); ++i)
        DBLookupComboBox1->addItem(funcionarios.valor(i, QStringLiteral("nome")).toString(),
                                   funcionarios.valor(i, QStringLiteral("codfunc")).toLongLong());
    // Searches once here. The filter signals are connected only afterwards, so setting the filters
    // above triggered no extra searches.
    btnPesquisarClick();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
    // Any finished date edit searches, even an unreadable one, and in that case btnPesquisarClick
    // leaves the list unchanged.
    connect(dt1, &QLineEdit::editingFinished, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
    connect(dt2, &QLineEdit::editingFinished, this, &TfrmRelacaoItenVendedor::btnPesquisarClick);
}

bool TfrmRelacaoItenVendedor::consulta(ConsultaItensVendedor &c)
{
    // A bad period fails the whole query, and the other fields of c are left unset.
    if (!lePeriodo(dt1, dt2, c.de, c.ate))
        return false;
    c.codfunc = m_vendedor.codfunc;
    c.situacao = situacaoDaLista(cbFiltro->currentIndex());
    // The combo index is cast straight to the enum, so filtrosPromissoria must keep the enum's
    // order.
    c.promissoria = FiltroPromissoria(ComboBox1->currentIndex());
    c.pedido = Edit1->text();
    return true;
}

bool TfrmRelacaoItenVendedor::btnPesquisarClick()
{
    ConsultaItensVendedor c;
    if (!consulta(c))
        return false;
    QryPedido->setTabela(itensDoVendedor(bancoDados(), c));
    // The totals are kept for the per-day report and soma(), not only for the footer.
    m_soma = somaItensVendedor(QryPedido->tabela());
    DBText1->setText(m_soma.venda.toString());
    DBText2->setText(m_soma.comissao.toString());
    // Selecting the first row gives Enter and the menu a row to act on. An empty list leaves no
    // current index, and the item actions then return early.
    if (QryPedido->rowCount() > 0)
        DBGrid2->setCurrentIndex(QryPedido->index(0, 0));
    return true;
}

CabecalhoRelatorioVendedor TfrmRelacaoItenVendedor::cabecalho() const
{
    return {dt1->text(), dt2->text(), m_vendedor.nome, ComboBox1->currentText(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
}

qint64 TfrmRelacaoItenVendedor::coditemAtual() const
{
    return itemAtualComissao(DBGrid2, QryPedido);
}

void TfrmRelacaoItenVendedor::voltaAoItem(qint64 coditem)
{
    vaiParaItemComissao(DBGrid2, QryPedido, coditem);
}

void TfrmRelacaoItenVendedor::mostraEditor(bool mostra)
{
    // Disabling the filters, the grid and the tabs keeps the current row fixed while the editor is
    // open, and btnSalvarClick relies on that row.
    Panel1->setEnabled(!mostra);
    DBGrid2->setEnabled(!mostra);
    PageControl1->setEnabled(!mostra);
    if (mostra) {
        // Centres the panel in the window. At the initial 1013x599 size with a 340x130 panel, it
        // lands at x 336 and y 234.
        Panel4->move((width() - Panel4->width()) / 2, (height() - Panel4->height()) / 2);
        Panel4->raise();
        Panel4->show();
        edtComissao->setFocus();
    } else {
        Panel4->hide();
    }
}

void TfrmRelacaoItenVendedor::EDITARCOMISSO1Click()
{
    const QModelIndex i = DBGrid2->currentIndex();
    // Nothing opens with no current row or in read-only mode.
    if (!i.isValid() || somenteLeitura())
        return;
    try {
        // A refusal, raised as Recusa, is shown to the user and the editor does not open.
        exigeComissaoNaoPaga(bancoDados(), coditemAtual());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // If codfunc is not in the list, findData returns -1 and the combo shows no selection.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(m_vendedor.codfunc));
    // Pre-fills the field with the row's current commission, formatted by textoValorComissao.
    edtComissao->setText(textoValorComissao(QryPedido->valor(i.row(), QStringLiteral("vlcomissao")).toDouble()));
    mostraEditor(true);
}

void TfrmRelacaoItenVendedor::btnSalvarClick()
{
    const qint64 coditem = coditemAtual();
    try {
        // The text goes to salvaComissaoVendedor as typed. If it throws Recusa, the message is
        // shown and the editor stays open so the value can be corrected.
        salvaComissaoVendedor(bancoDados(), coditem, m_vendedor.codfunc, edtComissao->text());
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    mostraEditor(false);
    // The reload moves the selection to the first row, so the saved item is selected again
    // afterwards.
    btnPesquisarClick();
    voltaAoItem(coditem);
}

void TfrmRelacaoItenVendedor::AdvGlowButton2Click()
{
    mostraEditor(false);
}

void TfrmRelacaoItenVendedor::EXIBIR1Click()
{
    exibeItensDoPedidoComissao(this, DBGrid2, QryPedido);
}

void TfrmRelacaoItenVendedor::acaoSituacao(AcaoSituacao acao)
{
    if (somenteLeitura())
        return;
    // The coditem is taken before the action because the reload afterwards moves the selection to
    // the first row.
    const qint64 atual = coditemAtual();
    // When this returns false the list is not reloaded.
    if (!acaoSituacaoNaLista(acao, situacaoDaLista(cbFiltro->currentIndex()), QryPedido, atual, Gauge1))
        return;
    btnPesquisarClick();
    voltaAoItem(atual);
}

void TfrmRelacaoItenVendedor::btnExcelClick()
{
    // Exports only after a successful fresh search that found rows.
    if (!btnPesquisarClick() || QryPedido->rowCount() == 0)
        return;
    QStringList titulos;
    // Headers and cells are taken as display text, so the sheet shows what the grid shows.
    for (int c = 0; c < QryPedido->columnCount(); ++c)
        titulos << QryPedido->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QStringList> linhas;
    for (int l = 0; l < QryPedido->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < QryPedido->columnCount(); ++c)
            linha << QryPedido->data(QryPedido->index(l, c), Qt::DisplayRole).toString();
        linhas << linha;
    }
    Gauge1->setRange(0, static_cast<int>(linhas.size()));
    Gauge1->show();
    // The local object hides the bar whenever the function exits, including by exception.
    struct EscondeGaugeExcel {
        QProgressBar *g;
        ~EscondeGaugeExcel() { g->hide(); }
    } esconde{Gauge1};
    const Spreadsheet planilha = planilhaItensVendedor(lblVendedor->text(), titulos, linhas, [this](int feitos) {
        Gauge1->setValue(feitos);
        // processEvents lets the bar repaint during the export, and it lets other queued events
        // run too.
        QApplication::processEvents();
    });
    abrePlanilha(planilha.saveInWorkFolder(QStringLiteral("ItensComissao")));
    DBGrid2->setCurrentIndex(QryPedido->index(0, 0));
}

void TfrmRelacaoItenVendedor::btnImprimirOSClick()
{
    // The report prints a copy of the freshly searched list.
    if (!btnPesquisarClick())
        return;
    try {
        const Tabela itens = QryPedido->tabela();
        const CabecalhoRelatorioVendedor cab = cabecalho();
        visualizaRelatorio(
            [&](PageReport::Destination *destino) { return relatorioItensVendidos(itens, cab, destino); }, this);
    } catch (const Recusa &r) {
        r.mostra();
    }
}

void TfrmRelacaoItenVendedor::btnItensPorDiaClick()
{
    if (!btnPesquisarClick())
        return;
    ConsultaItensVendedor c;
    // The result is not checked because the search just above succeeded with the same fields.
    consulta(c);
    // The range is set by the callback, which also receives the total, so only the value is reset
    // here.
    Gauge1->setValue(0);
    Gauge1->show();
    struct EscondeGaugeDia {
        QProgressBar *g;
        ~EscondeGaugeDia() { g->hide(); }
    } esconde{Gauge1};
    // The report takes the m_soma computed by the search just run.
    const PageReport r = relatorioItensPorDia(bancoDados(), c, m_soma, cabecalho(), [this](int feitos, int total) {
        Gauge1->setRange(0, total);
        Gauge1->setValue(feitos);
        QApplication::processEvents();
    });
    visualizaRelatorio(r, this);
}

void TfrmRelacaoItenVendedor::btnPromissoriasClick()
{
    ConsultaItensVendedor c;
    // This report only needs the filters, so the list is not reloaded.
    if (!consulta(c))
        return;
    visualizaRelatorio(relatorioPromissoriasForaDaComissao(bancoDados(), c, cabecalho()), this);
}

bool TfrmRelacaoItenVendedor::eventFilter(QObject *obj, QEvent *event)
{
    // Enter on the grid opens the editor. Returning true keeps the key from reaching the grid.
    if (obj == DBGrid2 && teclaEnter(event)) {
        EDITARCOMISSO1Click();
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_URelacaoItenVendedor.cpp"
