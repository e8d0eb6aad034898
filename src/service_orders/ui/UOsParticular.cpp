/*
 * The service-order window: it opens a new order or loads one by number, then edits its header,
 * vehicle, payment and items and shows the totals. The order's data lives in the member os. Widget
 * handlers write to it with os.poe only while os.aberta() is true. habilitaEdicao switches the
 * controls between the no-order state and the open-order state. mostraPedido copies the order row
 * into the widgets with their signals blocked, so the copy writes nothing back. mostraItensETotais
 * asks os to recompute its items and totals and then refreshes the grid and the labels.
 * eventFilter sends keys, focus changes and clicks from many widgets to the right handlers.
 */
#include "UOsParticular.h"

#include "Campos.h"
#include "ClienteOS.h"
#include "Componentes.h"
#include "DataBr.h"
#include "DescontosOS.h"
#include "Database.h"
#include "Janelas.h"
#include "LeParametros.h"
#include "Paths.h"
#include "PrecosOS.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UCalculadora.h"
#include "ULancOrcamento.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {

// Returns a bold label through rotuloNegrito, or a plain QLabel when negrito is false.
QLabel *rotulo(const QString &texto, QWidget *pai, bool negrito = true)
{
    return negrito ? rotuloNegrito(texto, pai) : new QLabel(texto, pai);
}

// A label for showing values. Plain-text format keeps data that contains markup characters shown
// as typed.
QLabel *valorMostrado(QWidget *pai, const QString &nome)
{
    auto *l = rotuloNomeado(pai, nome);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(60);
    return l;
}

// Fills a combo with a list's lines, text and key, keeping the key it showed.
void preencheCombo(QComboBox *combo, const Tabela &t, const QString &texto, const QString &chave)
{
    // The key shown before refilling is kept so the same entry can be chosen again after the list
    // is rebuilt.
    const QVariant atual = combo->currentData();
    // Blocking signals stops the clear and the refill from emitting change signals for the steps
    // in between.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (int i = 0; i < t.tamanho(); ++i)
        combo->addItem(t.valor(i, texto).toString(), t.valor(i, chave));
    // If the earlier key is missing from the new list, findData gives -1 and nothing is selected.
    // If nothing was selected before, nothing is selected after.
    combo->setCurrentIndex(atual.isValid() ? combo->findData(atual) : -1);
}

void mostraNoCombo(QComboBox *combo, const QVariant &chave)
{
    const QSignalBlocker bloqueio(combo);
    // A null key leaves nothing selected. Otherwise the key is looked up as a 64-bit integer, and
    // a key missing from the list also gives -1, so nothing is selected.
    combo->setCurrentIndex(chave.isNull() ? -1 : combo->findData(chave.toLongLong()));
}

// campo picks which field of TotaisOS is read. For example, &TotaisOS::Desconto reads the discount
// from the same totals.
QString textoValor(const std::optional<TotaisOS> &t, Money TotaisOS::*campo)
{
    // An order without items (or without goods, or services) adds up to zero.
    return (t ? (*t).*campo : Money()).toString();
}

} // namespace

TfrmOsParticular::TfrmOsParticular(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmOsParticular"));
    setWindowTitle(QStringLiteral("Abertura de \"OS\""));
    resize(1180, 760);

    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnCalculadora = botaoDaBarra(QStringLiteral("Calculadora [F10]"), QStringLiteral("btnCalculadora"), Panel1);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar Cliente"), QStringLiteral("btnPesquisar"), Panel1);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("Agendar Próximo Serviço"), QStringLiteral("AdvGlowButton1"), Panel1);
    AdvGlowButton2 = botaoDaBarra(QStringLiteral("HISTÓRICO DO VEÍCULO"), QStringLiteral("AdvGlowButton2"), Panel1);
    btnCliente = botaoDaBarra(QStringLiteral("Cadastro de Clientes"), QStringLiteral("btnCliente"), Panel1);
    btnCliente->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    poeNaBarra({btnNovo, btnSalvar, btnCancelar, btnSair, btnCalculadora, btnPesquisar, AdvGlowButton1, AdvGlowButton2,
                btnCliente});
    setBotaoSair(btnSair);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmOsParticular::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmOsParticular::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmOsParticular::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmOsParticular::btnSairClick);
    connect(btnCalculadora, &QPushButton::clicked, this, &TfrmOsParticular::btnCalculadoraClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmOsParticular::btnPesquisarClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmOsParticular::AdvGlowButton1Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TfrmOsParticular::AdvGlowButton2Click);
    // The customer register, as the main window's action opens it, for whom the profile allows.
    if (QAction *acao = acaoPrincipal(QStringLiteral("CadCliente"))) {
        // The button copies the action's enabled state once, here. Clicking it triggers the
        // action.
        btnCliente->setEnabled(acao->isEnabled());
        connect(btnCliente, &QPushButton::clicked, acao, &QAction::trigger);
    } else {
        btnCliente->setEnabled(false);
    }

    auto *topo = new QHBoxLayout;
    topo->addWidget(criaCabecalho());
    topo->addWidget(criaCliente(), 1);
    auto *meio = new QHBoxLayout;
    meio->addWidget(criaVeiculo(), 1, Qt::AlignTop);
    meio->addWidget(criaCamposPedido(), 1, Qt::AlignTop);
    // The tab order matters: 0 is customer details, 1 is items and 2 is observations. The
    // constructor, btnNovoClick and the currentChanged handler all use index 1 for items.
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(criaDetalhesCliente(), QStringLiteral("Detalhes do Cliente"));
    PageControl1->addTab(criaItens(), QStringLiteral("Itens"));
    auto *obs = new QWidget(PageControl1);
    memObs = new QPlainTextEdit(obs);
    memObs->setObjectName(QStringLiteral("memObs"));
    DestacaFoco(memObs);
    auto *lo = new QVBoxLayout(obs);
    lo->addWidget(rotulo(QStringLiteral("Observação:"), obs));
    lo->addWidget(memObs);
    PageControl1->addTab(obs, QStringLiteral("Observações"));
    // Each change of text is written to "obs1", but only while an order is open. mostraPedido
    // blocks this field's signals, so loading an order does not write it back.
    connect(memObs, &QPlainTextEdit::textChanged, this, [this] {
        if (os.aberta())
            os.poe(QStringLiteral("obs1"), memObs->toPlainText());
    });
    // Each time the items show, the customer code is locked.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1)
            edtCodCli->setEnabled(false);
    });

    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(topo);
    l->addLayout(meio);
    l->addWidget(PageControl1, 1);
    l->addWidget(criaTotais());

    // Each timeout flips lblCliente between shown and hidden, so the label blinks in one-second
    // steps while the timer runs.
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { lblCliente->setVisible(!lblCliente->isVisible()); });

    // Creation: the session branch, the lists, plate or chassis, and the order handed over.
    if (SoNumeros(sessao().CodEmpresaAtual).toLongLong() == 0)
        sessao().CodEmpresaAtual = QStringLiteral("1");
    Database &db = bancoDados();
    // The currentChanged handler is already connected, so moving to the items tab here also
    // disables edtCodCli.
    PageControl1->setCurrentIndex(1);
    recarregaListas();
    // The list of responsible staff is filled only here. recarregaListas refills only the payment
    // combos.
    preencheCombo(DBLookupComboBox1, responsaveisOS(db), QStringLiteral("nome"), QStringLiteral("codfunc"));
    const Row gerais = linhaParamGerais(db);
    // When "UsaChassi" is "S", the chassis field is shown instead of the plate field, and btnNovo
    // puts focus on the chassis field.
    usaChassi = gerais.text(QStringLiteral("UsaChassi")) == QLatin1String("S");
    lblPlaca->setText(usaChassi ? QStringLiteral("Chassi:") : QStringLiteral("Placa:"));
    edtPlaca->setVisible(!usaChassi);
    edtChassi->setVisible(usaChassi);
    const Row empresa = primeiraEmpresa(db).value_or(Row());
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    semDesconto = semDescontoNaOS(empresa, {ini.value(QStringLiteral("ordemServico/cnpjSemDesconto1")).toString(),
                                            ini.value(QStringLiteral("ordemServico/cnpjSemDesconto2")).toString()});
    // The window starts with no order open until btnNovo, or the load below, opens one.
    habilitaEdicao(false);
    // A number handed over in NumOSEdicao opens that order for editing. closeEvent resets the
    // number to 0.
    if (contexto().NumOSEdicao > 0)
        carregaExistente(contexto().NumOSEdicao);
}

QWidget *TfrmOsParticular::criaCabecalho()
{
    auto *g = new QGroupBox(Panel2);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *f = new QGridLayout(g);
    lblNumPed = valorMostrado(g, QStringLiteral("lblNumPed"));
    poeNegrito(lblNumPed, 4);
    lblDtPedido = valorMostrado(g, QStringLiteral("lblDtPedido"));
    lblHrPedido = valorMostrado(g, QStringLiteral("lblHrPedido"));
    edtDtPrevisao = new CampoData(g);
    edtDtPrevisao->setObjectName(QStringLiteral("edtDtPrevisao"));
    edtHrPrev = campoNomeado(g, QStringLiteral("edtHrPrev"));
    // The mask takes four digits as hh:mm. The time is written to the order only if it reads as a
    // valid time.
    edtHrPrev->setInputMask(QStringLiteral("99:99;_"));
    lblCliente = rotuloNomeado(g, QStringLiteral("lblCliente"), QStringLiteral("VENDA DIRETA"));
    lblCliente->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    f->addWidget(rotulo(QStringLiteral("NÚMERO DA OS:"), g), 0, 0);
    f->addWidget(lblNumPed, 0, 1);
    f->addWidget(rotulo(QStringLiteral("Dt. Entrada:"), g, false), 1, 0);
    f->addWidget(lblDtPedido, 1, 1);
    f->addWidget(rotulo(QStringLiteral("Hr. Entrada:"), g, false), 1, 2);
    f->addWidget(lblHrPedido, 1, 3);
    f->addWidget(rotulo(QStringLiteral("Dt. Previsão:"), g, false), 2, 0);
    f->addWidget(edtDtPrevisao, 2, 1);
    f->addWidget(rotulo(QStringLiteral("Hr.Previsão:"), g, false), 2, 2);
    f->addWidget(edtHrPrev, 2, 3);
    f->addWidget(rotulo(QStringLiteral("TIPO DE VENDA:"), g), 3, 0);
    f->addWidget(lblCliente, 3, 1, 1, 3);
    for (QWidget *w : std::initializer_list<QWidget *>{edtDtPrevisao, edtHrPrev})
        DestacaFoco(w);
    // The date is checked and written only when editing finishes with an order open.
    connect(edtDtPrevisao, &QLineEdit::editingFinished, this, [this] {
        if (os.aberta())
            confereDataPrevisao();
    });
    connect(edtHrPrev, &QLineEdit::editingFinished, this, [this] {
        const QTime hora = QTime::fromString(edtHrPrev->text(), QStringLiteral("hh:mm"));
        // A time that does not read, such as a half-filled mask, is not written, and the order
        // keeps its earlier time.
        if (os.aberta() && hora.isValid())
            os.poe(QStringLiteral("HrPrevEntrega"), hora);
    });
    return g;
}

QWidget *TfrmOsParticular::criaCamposPedido()
{
    auto *g = new QGroupBox(Panel2);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *f = new QFormLayout(g);
    LcPgto = new QComboBox(g);
    LcPgto->setObjectName(QStringLiteral("LcPgto"));
    LcCodPgto = new QComboBox(g);
    LcCodPgto->setObjectName(QStringLiteral("LcCodPgto"));
    DBLookupComboBox1 = new QComboBox(g);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    f->addRow(rotulo(QStringLiteral("FORMA DE PGTO:"), g), LcPgto);
    f->addRow(rotulo(QStringLiteral("CONDIÇÃO DE PGTO:"), g), LcCodPgto);
    f->addRow(rotulo(QStringLiteral("RESPONSÁVEL:"), g), DBLookupComboBox1);
    grpAtendimento = new QGroupBox(QStringLiteral("Tipo de Atendimento:"), g);
    grpAtendimento->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1 = new QButtonGroup(grpAtendimento);
    auto *la = new QGridLayout(grpAtendimento);
    la->setContentsMargins(6, 2, 6, 2);
    // The radio button's id is its index in tiposAtendimento. There are two per row, so index 3
    // goes to row 1, column 1.
    for (int i = 0; i < tiposAtendimento().size(); ++i) {
        auto *b = new QRadioButton(tiposAtendimento().at(i).texto, grpAtendimento);
        DBRadioGroup1->addButton(b, i);
        la->addWidget(b, i / 2, i % 2);
    }
    f->addRow(grpAtendimento);
    // A mouse press on either payment combo rereads its list from the database. See eventFilter.
    for (QComboBox *c : {LcPgto, LcCodPgto})
        c->installEventFilter(this);
    // activated is emitted only for a choice the user makes. mostraNoCombo's setCurrentIndex
    // therefore never writes back to the order.
    connect(LcPgto, &QComboBox::activated, this, [this](int i) {
        if (os.aberta() && i >= 0)
            os.poe(QStringLiteral("CodForma"), LcPgto->itemData(i));
    });
    // The payment condition goes through LcCodPgtoCloseUp, which also runs a credit check.
    connect(LcCodPgto, &QComboBox::activated, this, &TfrmOsParticular::LcCodPgtoCloseUp);
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) {
        if (os.aberta() && i >= 0)
            os.poe(QStringLiteral("codfunc"), DBLookupComboBox1->itemData(i));
    });
    // The id clicked indexes tiposAtendimento, and that entry's code is stored on the order.
    connect(DBRadioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
        if (os.aberta())
            os.poe(QStringLiteral("tipoatendimento"), tiposAtendimento().at(id).codigo);
    });
    return g;
}

QWidget *TfrmOsParticular::criaDetalhesCliente()
{
    auto *p = new QWidget(PageControl1);
    PageControl2 = new QTabWidget(p);
    qryConsumo = new ModeloLista({{"dtpedido", "DATA", 80},
                                  {"numped", "PEDIDO", 70},
                                  {"codprod", "CÓDIGO", 70},
                                  {"descricao", "DESCRIÇÃO", 320},
                                  {"qt", "QTDE", 60},
                                  {"punit", "PREÇO", 80},
                                  {"vlliq", "TOTAL", 80}},
                                 this);
    qryDebitosEmAtraso = new ModeloLista({{"numped", "OS EM ABERTO", 90},
                                          {"moeda", "FORMA DE PGTO", 140},
                                          {"parcela", "PARC.", 50},
                                          {"dtfaturamento", "FATURAMENTO", 90},
                                          {"dtvencimento", "VENCIMENTO", 90},
                                          {"dias", "ATRASO", 60},
                                          {"vlliq", "VALOR", 90}},
                                         this);
    grdConsumo = gradeDaLista(PageControl2, qryConsumo, QStringLiteral("grdConsumo"));
    grdFinanceiro = gradeDaLista(PageControl2, qryDebitosEmAtraso, QStringLiteral("grdFinanceiro"));
    grdFinanceiro->setToolTip(QStringLiteral("Dê um duplo clique e imprima a OS"));
    FormataCamposValor(grdConsumo);
    FormataCamposValor(grdFinanceiro);
    // The filter lets Enter on the current row print that order, the same as a double click.
    grdFinanceiro->installEventFilter(this);
    connect(grdFinanceiro, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // Prints the open order whose number is in the clicked row.
        imprimeComandas(qryDebitosEmAtraso->valor(i.row(), QStringLiteral("numped")).toLongLong(), false);
    });
    PageControl2->addTab(grdConsumo, QStringLiteral("Consumo"));
    PageControl2->addTab(grdFinanceiro, QStringLiteral("Financeiro"));
    (new QVBoxLayout(p))->addWidget(PageControl2);
    return p;
}

QWidget *TfrmOsParticular::criaItens()
{
    auto *p = new QWidget(PageControl1);
    auto *g = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), p);
    auto *f = new QGridLayout(g);
    edtCodfunc = new CampoNumero(g);
    edtCodfunc->setObjectName(QStringLiteral("edtCodfunc"));
    btnFunc = new QPushButton(QStringLiteral("..."), g);
    btnFunc->setObjectName(QStringLiteral("btnFunc"));
    btnFunc->setFixedWidth(30);
    Nome = valorMostrado(g, QStringLiteral("Nome"));
    // The product code starts as "0". Pressing Enter here runs LocalizaItem through eventFilter.
    edtCodProd = campoNomeado(g, QStringLiteral("edtCodProd"), QStringLiteral("0"));
    edtQTDE = campoNomeado(g, QStringLiteral("edtQTDE"), QStringLiteral("0,0"));
    aplicaRegra(edtQTDE, regraQuantidadeOS(std::nullopt));
    // A price typed above the list price shows as a negative discount.
    RegraNumero descontoItem = RegraNumero::percentual(QStringLiteral("% DESCONTO"));
    // Allowing any sign lets the percentage go below zero when the typed price is above the list
    // price.
    descontoItem.sinal = RegraNumero::Sinal::Qualquer;
    edtDesconto = new CampoValor(descontoItem, g);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtUNIT = new CampoValor(RegraNumero::valor(QStringLiteral("VALOR UNITÁRIO")), g);
    edtUNIT->setObjectName(QStringLiteral("edtUNIT"));
    edtSUBTOTAL = campoNomeado(g, QStringLiteral("edtSUBTOTAL"));
    edtSUBTOTAL->setReadOnly(true);
    edtSUBTOTAL->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    btnInserir = new QPushButton(QStringLiteral("INSERIR"), g);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    btnImprimir = new QPushButton(QStringLiteral("ORÇAMENTO RÁPIDO"), g);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    // The quick quote opens as its own modal dialog and takes nothing from the current order.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        TfrmLancOrcamento orcamento(this);
        orcamento.exec();
    });
    lblDescricao = valorMostrado(g, QStringLiteral("lblDescricao"));
    lblPUnit = valorMostrado(g, QStringLiteral("lblPUnit"));
    lblEstoque = valorMostrado(g, QStringLiteral("lblEstoque"));
    lblMenorPreco = valorMostrado(g, QStringLiteral("lblMenorPreco"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodProd, edtQTDE, edtDesconto, edtUNIT})
        DestacaFoco(w);

    f->addWidget(rotulo(QStringLiteral("TÉCNICO RESPONSÁVEL"), g), 0, 0);
    auto *tec = new QHBoxLayout;
    tec->addWidget(edtCodfunc);
    tec->addWidget(btnFunc);
    tec->addWidget(Nome, 1);
    f->addLayout(tec, 0, 1, 1, 5);
    const QStringList rotulos = {QStringLiteral("CÓDIGO PRODUTO/SERVIÇO:"), QStringLiteral("QTDE:"),
                                 QStringLiteral("% DESCONTO:"), QStringLiteral("VALOR UNITÁRIO:"),
                                 QStringLiteral("SUB. TOTAL:")};
    const QList<QWidget *> campos = {edtCodProd, edtQTDE, edtDesconto, edtUNIT, edtSUBTOTAL};
    for (int i = 0; i < campos.size(); ++i) {
        f->addWidget(rotulo(rotulos.at(i), g), 1, i);
        f->addWidget(campos.at(i), 2, i);
    }
    f->addWidget(btnInserir, 2, 5);
    f->addWidget(btnImprimir, 2, 6);
    auto *produto = new QHBoxLayout;
    const QList<QPair<QString, QLabel *>> mostrados = {{QStringLiteral("ITEM/SERVIÇO:"), lblDescricao},
                                                      {QStringLiteral("PREÇO UNITÁRIO:"), lblPUnit},
                                                      {QStringLiteral("ESTOQUE:"), lblEstoque},
                                                      {QStringLiteral("MENOR PREÇO:"), lblMenorPreco}};
    for (const auto &m : mostrados) {
        produto->addWidget(rotulo(m.first, g));
        produto->addWidget(m.second, m.second == lblDescricao ? 3 : 1);
    }
    f->addLayout(produto, 3, 0, 1, 7);

    qryItensPedido = new ModeloLista({{"codprod", "CÓDIGO", 70},
                                      {"referencia", "REFERENCIA", 90},
                                      {"descricao", "DESCRIÇÃO", 300},
                                      {"qt", "QTDE", 60},
                                      {"ptabela", "P.TABELA", 80},
                                      {"perdesc", "% DESC.", 60},
                                      {"punit", "PR.VENDA", 80},
                                      {"vlliq", "VL.TOTAL", 90},
                                      {"nome", "TÉC.RESPONSÁVEL", 160}},
                                     this);
    DBGrid1 = gradeDaLista(p, qryItensPedido, QStringLiteral("DBGrid1"));
    FormataCamposValor(DBGrid1);
    // The first two actions get only object names here. "INFORMAR FALTA" and "DIRECIONAR TÉCNICO"
    // are connected to their handlers.
    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("EXCLUIR ITEM"))->setObjectName(QStringLiteral("ExcluirItem2"));
    PopupMenu1->addAction(QStringLiteral("ALTERAR DESCONTO"))->setObjectName(QStringLiteral("ALTERARDESCONTO1"));
    QAction *falta = PopupMenu1->addAction(QStringLiteral("INFORMAR FALTA"));
    falta->setObjectName(QStringLiteral("INFORMARFALTA2"));
    connect(falta, &QAction::triggered, this, &TfrmOsParticular::INFORMARFALTA2Click);
    QAction *direcionar = PopupMenu1->addAction(QStringLiteral("DIRECIONAR TÉCNICO"));
    direcionar->setObjectName(QStringLiteral("DIRECIONARTCNICO1"));
    connect(direcionar, &QAction::triggered, this, &TfrmOsParticular::DIRECIONARTCNICO1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });

    auto *l = new QVBoxLayout(p);
    l->addWidget(g);
    l->addWidget(DBGrid1, 1);

    // Enter in the technician code runs edtCodfuncEnter through eventFilter. Every change of text
    // runs tecnicoChange.
    edtCodfunc->installEventFilter(this);
    connect(edtCodfunc, &QLineEdit::textChanged, this, &TfrmOsParticular::tecnicoChange);
    connect(btnFunc, &QPushButton::clicked, this, &TfrmOsParticular::btnFuncClick);
    criaTeclasItens();
    return p;
}

QWidget *TfrmOsParticular::criaTotais()
{
    auto *g = new QGroupBox(Panel2);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    g->setObjectName(QStringLiteral("pnlTotais"));
    auto *f = new QGridLayout(g);
    lblTotalBruto = valorMostrado(g, QStringLiteral("lblTotalBruto"));
    lblDesconto = valorMostrado(g, QStringLiteral("lblDesconto"));
    lblTotalLiquido = valorMostrado(g, QStringLiteral("lblTotalLiquido"));
    lblTotalProdutos = valorMostrado(g, QStringLiteral("lblTotalProdutos"));
    lblTotalServicos = valorMostrado(g, QStringLiteral("lblTotalServicos"));
    for (QLabel *l : {lblTotalBruto, lblDesconto, lblTotalLiquido, lblTotalProdutos, lblTotalServicos}) {
        poeNegrito(l, 2);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lblTotalLiquido->setStyleSheet(QStringLiteral("color: blue;"));
    lblTotalLiquido->setCursor(Qt::PointingHandCursor);
    // Clicking the net total opens the special discount, the same as F4. See eventFilter.
    lblTotalLiquido->installEventFilter(this);
    edtPercDesc = new CampoValor(regraPercentualDescontoOS(), g);
    edtPercDesc->setObjectName(QStringLiteral("edtPercDesc"));
    edtDescs = new CampoValor(RegraNumero::dinheiro(QStringLiteral("VALOR DESCONTO(R$)")), g);
    edtDescs->setObjectName(QStringLiteral("edtDescs"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtPercDesc, edtDescs}) {
        DestacaFoco(w);
        w->installEventFilter(this);
    }
    // textEdited is emitted only for typing, not for setValor. The pending-discount kind therefore
    // records which of the two fields the user typed in last.
    connect(edtPercDesc, &QLineEdit::textEdited, this, [this] { m_descontoPendente = DescontoPendente::Percentual; });
    connect(edtDescs, &QLineEdit::textEdited, this, [this] { m_descontoPendente = DescontoPendente::Valor; });
    lblDica = rotuloNomeado(g, QStringLiteral("lblDica"));
    lblDica->setStyleSheet(QStringLiteral("color: #7a5a00;"));
    f->addWidget(rotulo(QStringLiteral("TOTAL BRUTO:"), g), 0, 0);
    f->addWidget(lblTotalBruto, 0, 1);
    f->addWidget(rotulo(QStringLiteral("DESCONTO:"), g), 0, 2);
    f->addWidget(lblDesconto, 0, 3);
    f->addWidget(rotulo(QStringLiteral("TOTAL LÍQUIDO:"), g), 0, 4);
    f->addWidget(lblTotalLiquido, 0, 5);
    f->addWidget(rotulo(QStringLiteral("TOTAL EM PRODUTOS:"), g), 1, 0);
    f->addWidget(lblTotalProdutos, 1, 1);
    f->addWidget(rotulo(QStringLiteral("TOTAL EM SERVIÇOS:"), g), 1, 2);
    f->addWidget(lblTotalServicos, 1, 3);
    f->addWidget(rotulo(QStringLiteral("% DESCONTO:"), g), 1, 4);
    auto *desc = new QHBoxLayout;
    desc->addWidget(edtPercDesc);
    desc->addWidget(rotulo(QStringLiteral("VALOR DESCONTO(R$):"), g));
    desc->addWidget(edtDescs);
    desc->addWidget(rotulo(QStringLiteral("[F4]"), g));
    f->addLayout(desc, 1, 5);
    f->addWidget(lblDica, 2, 0, 1, 6);
    return g;
}

void TfrmOsParticular::recarregaListas()
{
    Database &db = bancoDados();
    // Both payment lists are read again. preencheCombo keeps the current choice if it is still in
    // the list.
    preencheCombo(LcCodPgto, moedasOS(db), QStringLiteral("moeda"), QStringLiteral("codmoeda"));
    preencheCombo(LcPgto, formasPagamentoOS(db), QStringLiteral("Descricao"), QStringLiteral("CodForma"));
    // With an order open, the order's stored keys win over whatever was shown before.
    if (os.aberta()) {
        mostraNoCombo(LcCodPgto, os.valor(QStringLiteral("CodMoeda")));
        mostraNoCombo(LcPgto, os.valor(QStringLiteral("CodForma")));
    }
}

void TfrmOsParticular::habilitaEdicao(bool aberta)
{
    // Before any order exists only the order's opening controls and the bar's dialogs work.
    for (QWidget *w : std::initializer_list<QWidget *>{btnSalvar, btnCancelar, btnPesquisar, edtCodCli, btnPesquisaCliente,
                                                       edtMarca, edtModelo, grpAtendimento, memObs, edtCodfunc, btnFunc,
                                                       edtQTDE, edtPercDesc, edtDescs, edtUNIT, btnInserir})
        w->setEnabled(aberta);
    // What a closed order locked opens again for the next one.
    if (aberta)
        for (QWidget *w : std::initializer_list<QWidget *>{edtCodProd, edtPlaca, edtChassi, edtDtPrevisao, edtHrPrev})
            w->setEnabled(true);
    // Novo and Sair are enabled only when no order is open. closeEvent refuses to close while Sair
    // is disabled.
    btnNovo->setEnabled(!aberta);
    btnSair->setEnabled(!aberta);
    // INSERIR ends up disabled in both states. Only Enter on a product code that loads a product
    // turns it on.
    btnInserir->setEnabled(false);
}

void TfrmOsParticular::habilitaDescontos()
{
    // Both discount fields are disabled for a company marked semDesconto.
    edtPercDesc->setEnabled(!semDesconto);
    edtDescs->setEnabled(!semDesconto);
}

void TfrmOsParticular::btnNovoClick()
{
    // Set before os.novo so the new order is marked as newly opened.
    os.OSNovaAberta = 1;
    EditandoItem = false;
    // Clears the overdue-debts grid, which may still show the previous customer.
    qryDebitosEmAtraso->setTabela(Tabela());
    PageControl1->setCurrentIndex(1);
    habilitaEdicao(true);
    habilitaDescontos();
    (usaChassi ? edtChassi : edtPlaca)->setFocus();
    recarregaListas();
    const Sessao &s = sessao();
    // The new order takes the session's user, employee and branch.
    os.novo(bancoDados(), {s.CodUsuarioLogado, s.CodFuncionario, s.CodEmpresaAtual});
    {
        // The blocker stops this setText from running tecnicoChange. It is called once, just
        // below.
        const QSignalBlocker b(edtCodfunc);
        edtCodfunc->setText(s.CodFuncionario);
    }
    tecnicoChange();
    // Shows the new order's row, then the empty customer panel, then the empty items and totals.
    mostraPedido();
    // The new order has no customer yet: the panel is emptied.
    qryClientesAfterOpen(std::nullopt);
    mostraItensETotais();
}

void TfrmOsParticular::carregaExistente(qint64 numped)
{
    // If the number is not found, a warning is shown and the window keeps its earlier state.
    if (!os.carrega(bancoDados(), numped)) {
        prompts().warning(QStringLiteral("Pedido não encontrado"));
        return;
    }
    habilitaEdicao(true);
    // habilitaEdicao(true) has already enabled the discount fields, so this call only matters when
    // they must be disabled.
    if (semDesconto)
        habilitaDescontos();
    mostraPedido();
    // The order's own customer, whoever it is.
    qryClientesAfterOpen(clienteOS(bancoDados(), os.texto(QStringLiteral("codcli")), true));
    // The lists are reloaded after mostraPedido, so the combos pick the order's stored keys from
    // fresh lists.
    recarregaListas();
    tecnicoChange();
    mostraItensETotais();
}

void TfrmOsParticular::mostraPedido()
{
    const Row &p = os.pedido();
    const QList<QWidget *> campos = {edtCodCli, edtPlaca,  edtChassi, edtMarca, edtModelo, edtAno,
                                     edtCor,    edtKm,     memObs,    edtDtPrevisao, edtHrPrev};
    // One blocker for each field listed. They are released when the function returns, so none of
    // these copies triggers write-back or lookup handlers. The combos block their own signals in
    // mostraNoCombo.
    std::vector<QSignalBlocker> bloqueios;
    bloqueios.reserve(campos.size());
    for (QWidget *w : campos)
        bloqueios.emplace_back(w);
    lblNumPed->setText(p.text(QStringLiteral("numped")));
    lblDtPedido->setText(DataBr::format(p.value(QStringLiteral("dtpedido")).toDate()));
    lblHrPedido->setText(p.value(QStringLiteral("HrPedido")).toTime().toString(QStringLiteral("hh:mm:ss")));
    edtDtPrevisao->setData(p.value(QStringLiteral("dtprevisao")).toDate());
    edtHrPrev->setText(p.value(QStringLiteral("HrPrevEntrega")).toTime().toString(QStringLiteral("hh:mm")));
    edtCodCli->setText(p.text(QStringLiteral("codcli")));
    edtPlaca->setText(p.text(QStringLiteral("placa")));
    edtChassi->setText(p.text(QStringLiteral("numchassi")));
    edtMarca->setText(p.text(QStringLiteral("Marca")));
    edtModelo->setText(p.text(QStringLiteral("modelo")));
    edtAno->setText(p.text(QStringLiteral("ano")));
    edtCor->setText(p.text(QStringLiteral("Cor")));
    edtKm->setText(p.text(QStringLiteral("kilometragem")));
    memObs->setPlainText(p.text(QStringLiteral("obs1")));
    edtPercDesc->setValor(Money::fromDouble(p.number(QStringLiteral("percdesconto"))));
    edtDescs->setValor(Money::fromDouble(p.number(QStringLiteral("vldesconto"))));
    mostraNoCombo(LcCodPgto, p.value(QStringLiteral("CodMoeda")));
    mostraNoCombo(LcPgto, p.value(QStringLiteral("CodForma")));
    mostraNoCombo(DBLookupComboBox1, p.value(QStringLiteral("codfunc")));
    // A stored kind of attendance that is none of the choices shows no choice.
    DBRadioGroup1->setExclusive(false);
    for (QAbstractButton *b : DBRadioGroup1->buttons())
        b->setChecked(false);
    DBRadioGroup1->setExclusive(true);
    // The button at index i is checked only when its code equals the stored "tipoatendimento".
    for (int i = 0; i < tiposAtendimento().size(); ++i)
        if (tiposAtendimento().at(i).codigo == p.text(QStringLiteral("tipoatendimento")))
            DBRadioGroup1->button(i)->setChecked(true);
}

void TfrmOsParticular::mostraItensETotais()
{
    // os recomputes the items and totals first, so the grid and labels below show the new values.
    os.AtualizaItensETotais(bancoDados());
    qryItensPedido->setTabela(os.itens());
    // The first item becomes the current row whenever there is at least one item.
    if (qryItensPedido->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryItensPedido->index(0, 0));
    lblTotalBruto->setText(textoValor(os.total(), &TotaisOS::TotalReal));
    lblDesconto->setText(textoValor(os.total(), &TotaisOS::Desconto));
    lblTotalLiquido->setText(textoValor(os.total(), &TotaisOS::TotalLiquido));
    lblTotalProdutos->setText(textoValor(os.totalProdutos(), &TotaisOS::TotalReal));
    lblTotalServicos->setText(textoValor(os.totalServicos(), &TotaisOS::TotalReal));
    qryItensPedidoAfterOpen();
}

void TfrmOsParticular::showEvent(QShowEvent *event)
{
    TfrmModelo::showEvent(event);
    // Runs each time the window is shown, so a semDesconto company always sees the discount fields
    // disabled.
    if (semDesconto) {
        edtPercDesc->setEnabled(false);
        edtDescs->setEnabled(false);
    }
}

void TfrmOsParticular::keyPressEvent(QKeyEvent *event)
{
    // F10 opens the calculator through its button.
    if (event->key() == Qt::Key_F10) {
        btnCalculadora->click();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        // Alt+F4 never closes the window; F4 alone is the special discount.
        if (!(event->modifiers() & Qt::AltModifier) && !semDesconto)
            DBText12Click();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

void TfrmOsParticular::closeEvent(QCloseEvent *event)
{
    // Alt+F4 never closes the window; the title bar leaves it as "Sair [ESC]" does, once that may
    // (an open order leaves through Salvar or Cancelar first).
    const bool altF4 = !m_saindo && (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    // Closing is refused while Sair is disabled, which means while an order is open.
    if (altF4 || !btnSair->isEnabled()) {
        event->ignore();
        return;
    }
    atualizaPainelMetasSeExibido();
    // The order is closed and NumOSEdicao is reset to 0, so the next time the window opens it
    // loads no order.
    os.fecha();
    contexto().NumOSEdicao = 0;
    TfrmModelo::closeEvent(event);
}

void TfrmOsParticular::btnSairClick()
{
    // The flag exists only for the duration of close, so closeEvent can tell this path from
    // Alt+F4.
    m_saindo = true;
    close();
    m_saindo = false;
}

// Returns true when the date was written: a date that reads is written as itself, and an empty
// field is written as a null date. Otherwise it warns, puts focus back on the field and returns
// false.
bool TfrmOsParticular::confereDataPrevisao()
{
    const QString texto = edtDtPrevisao->text();
    if (const std::optional<QDate> d = DataBr::tryParse(texto)) {
        os.poe(QStringLiteral("dtprevisao"), *d);
        return true;
    }
    if (edtDtPrevisao->vazio()) {
        os.poe(QStringLiteral("dtprevisao"), QVariant(QMetaType(QMetaType::QDate)));
        return true;
    }
    // What was typed stays to be mended; the order keeps its date until it reads.
    prompts().warning(QStringLiteral("'%1' não é uma data válida para \"Dt. Previsão\".").arg(texto.trimmed()));
    edtDtPrevisao->setFocus();
    return false;
}

void TfrmOsParticular::btnCalculadoraClick()
{
    TfrmCalculadora calculadora(this);
    calculadora.exec();
}

void TfrmOsParticular::LcCodPgtoCloseUp(int indice)
{
    if (!os.aberta() || indice < 0)
        return;
    // The condition is written before the credit check, so it stays on the order even when the
    // check refuses it.
    os.poe(QStringLiteral("CodMoeda"), LcCodPgto->itemData(indice));
    try {
        // A refusal arrives as a Recusa exception, and its message is shown to the user.
        VerificaCredito(bancoDados(), codigoCliente(), os.NumOSAtual, LcCodPgto->itemData(indice).toLongLong());
    } catch (const Recusa &r) {
        r.mostra();
    }
}

qint64 TfrmOsParticular::codigoCliente() const
{
    // Only the digits are used. No digits at all gives 0, which eventFilter treats as no customer.
    return SoNumeros(edtCodCli->text()).toLongLong();
}

bool TfrmOsParticular::eventFilter(QObject *objeto, QEvent *evento)
{
    // Opening a combo's list rereads it.
    if ((objeto == LcPgto || objeto == LcCodPgto) && evento->type() == QEvent::MouseButtonPress)
        recarregaListas();
    // While the mouse is over the customer code or its search button, lblDica shows that widget's
    // tooltip. Leaving it clears the hint.
    if ((objeto == edtCodCli || objeto == btnPesquisaCliente) &&
        (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave))
        lblDica->setText(evento->type() == QEvent::Enter ? static_cast<QWidget *>(objeto)->toolTip() : QString());
    if (objeto == lblTotalLiquido && evento->type() == QEvent::MouseButtonRelease) {
        DBText12Click();
        return true;
    }
    if (evento->type() == QEvent::FocusOut && saidaDoCampo(evento) && (objeto == edtDescs || objeto == edtPercDesc)) {
        if (objeto == edtDescs)
            edtDescsExit();
        else
            edtPercDescExit();
    }
    // DBText11 edits phone 1 and DBText8 edits phone 2.
    if ((objeto == DBText11 || objeto == DBText8) && evento->type() == QEvent::MouseButtonRelease) {
        alteraTelefone(objeto == DBText11 ? 1 : 2);
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = teclaEnter(evento);
        // Both Tab and Enter load the customer and vehicles. Tab is not consumed, so focus moves
        // on as usual. Enter moves focus itself and consumes the key.
        if (objeto == edtCodCli && (enter || tecla->key() == Qt::Key_Tab)) {
            CarregaClienteEVeiculos();
            if (enter) {
                focusNextChild();
                return true;
            }
        }
        if (objeto == edtCodProd && enter) {
            LocalizaItem();
            // "INSERIR" only with one product loaded.
            btnInserir->setEnabled(os.aberta() && qryProcuraItens.has_value());
            edtQTDE->setFocus();
            edtQTDE->selectAll();
            return true;
        }
        // Enter checks the minimum price. If the price passes, m_pisoVerificado makes the
        // focus-out that follows skip the second check, and the line is inserted or focus moves
        // on. If it fails, focus stays. The key is consumed either way.
        if (objeto == edtUNIT && enter) {
            if (VerificaPrecoMinimo()) {
                m_pisoVerificado = true;
                if (btnInserir->isEnabled())
                    btnInserir->click();
                else
                    focusNextChild();
            }
            return true;
        }
        if (objeto == DBGrid1 && enter) {
            DBGrid1DblClick();
            return true;
        }
        if (objeto == grdFinanceiro && enter && grdFinanceiro->currentIndex().isValid()) {
            imprimeComandas(qryDebitosEmAtraso->valor(grdFinanceiro->currentIndex().row(), QStringLiteral("numped")).toLongLong(),
                            false);
            return true;
        }
        if (objeto == edtCodfunc && enter) {
            edtCodfuncEnter();
            return true;
        }
        // The down arrow in the autocomplete field moves into the visible suggestion list,
        // starting at its first row.
        if (auto *campo = qobject_cast<QLineEdit *>(objeto); campo && campoDaColuna(CampoAutoCompleta) == campo &&
                                                             tecla->key() == Qt::Key_Down && ListBox1->isVisible()) {
            ListBox1->setFocus();
            ListBox1->setCurrentRow(0);
            return true;
        }
        if (objeto == ListBox1 && enter) {
            escolheSugestao(true);
            return true;
        }
        // Enter in a vehicle field closes the suggestions. A plate entered on an open order that
        // has no customer, or a customer code of 0, looks up the last order for that plate.
        if (enter && (objeto == edtPlaca || objeto == edtChassi || objeto == edtMarca || objeto == edtModelo ||
                      objeto == edtAno)) {
            ListBox1->hide();
            if (objeto == edtPlaca && os.aberta() && (!qryClientes || codigoCliente() == 0))
                BuscaUltimaOSPelaPlaca();
        }
    }
    if (evento->type() == QEvent::FocusIn && (objeto == edtCodCli || objeto == edtPlaca || objeto == edtModelo ||
                                              objeto == edtAno || objeto == edtCor || objeto == edtKm ||
                                              objeto == edtMarca || objeto == edtCodfunc))
        ListBox1->hide();
    // DigitandoPreco is true while the unit price has focus. Entering the quantity clears it
    // before edtDescontoChange runs.
    if (evento->type() == QEvent::FocusIn && objeto == edtUNIT)
        DigitandoPreco = true;
    if (evento->type() == QEvent::FocusIn && objeto == edtQTDE) {
        DigitandoPreco = false;
        edtDescontoChange();
    }
    // Leaving the quantity applies the price for that quantity.
    if (evento->type() == QEvent::FocusOut && objeto == edtQTDE)
        AplicaPrecoPorQuantidade();
    // If Enter already checked the minimum price, the flag is cleared and the check is skipped.
    // Otherwise leaving the field runs the check.
    if (evento->type() == QEvent::FocusOut && objeto == edtUNIT && saidaDoCampo(evento)) {
        if (m_pisoVerificado)
            m_pisoVerificado = false;
        else
            VerificaPrecoMinimo();
    }
    if (evento->type() == QEvent::FocusOut && saidaDoCampo(evento)) {
        if (objeto == edtChassi)
            buscaPeloChassi();
        if (objeto == edtCor)
            QTimer::singleShot(0, edtCodProd, [this] { edtCodProd->setFocus(); });
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UOsParticular.cpp"
