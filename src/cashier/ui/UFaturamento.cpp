/*
 * The cashier window: it builds a toolbar and three tabs, opens the till when constructed, and
 * keeps the session's cashier context (contexto().caixa) in step with the rows the operator stands
 * on. Each list's filters are read from its tab's widgets into a filter struct. The orders are
 * then read through a background search and the pending totals are read directly. mostraPedidos or
 * mostraPendentes restores the current row and copies it into ctx().pedidoAtual or
 * ctx().pendenteAtual. The callbacks stored in the context let the windows opened from here ask
 * for the lists to be read again, and a one-minute timer re-reads the order list. The context must
 * exist before any ctx() call and is reset by the destructor; CaixaAberto goes to "N" on done, on
 * destruction and on a failed construction.
 */
#include "UFaturamento.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "GradeCaixa.h"
#include "GuardasCaixa.h"
#include "Janelas.h"
#include "PesquisaEmFundo.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UCadastro.h"
#include "VendasCampos.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds a Row from row i by pairing each column name with the value at the same position; i must
// be a valid row, and the row must hold at least as many values as there are columns.
Row linhaDaTabelaCaixa(const Tabela &t, int i)
{
    Row r;
    const QVariantList &valores = t.linha(i);
    for (int c = 0; c < t.colunas.size(); ++c)
        r.set(t.colunas.at(c), valores.at(c));
    return r;
}

// A legend label painted like a list row, so the legend and the grid share one colour source; a
// colour with no background or no text falls back to white or black.
QLabel *legendaCaixa(const QString &texto, const CorLinhaCaixa &cor, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(110);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: 3px; font-weight: bold; }")
                         .arg(cor.fundo.value_or(Qt::white).name(), cor.texto.value_or(Qt::black).name()));
    return l;
}

} // namespace

// Order matters here: the context is created first because ctx() dereferences it unchecked, and
// currentChanged and the timer are wired only at the end, once the first read is done.
TfrmFaturamento::TfrmFaturamento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFaturamento"));
    setWindowTitle(QStringLiteral("Caixa"));
    resize(1180, 680);
    contexto().caixa.emplace();
    try {
        // Gerar and Acerto are created but hidden and left out of the toolbar layout; they are
        // reached through the popup menus, Enter and double-click, which call their slots
        // directly.
        btnGeraFaturamento = botaoDaBarra(QStringLiteral("Gerar"), QStringLiteral("btnGeraFaturamento"), Panel1);
        btnGeraFaturamento->hide();
        btnAcerto = botaoDaBarra(QStringLiteral("Acerto"), QStringLiteral("btnAcerto"), Panel1);
        btnAcerto->hide();
        insereContasPagar = botaoDaBarra(QStringLiteral("Contas a Pagar"), QStringLiteral("insereContasPagar"), Panel1);
        SpeedButton1 = botaoDaBarra(QStringLiteral("Recebimentos"), QStringLiteral("SpeedButton1"), Panel1);
        AdvGlowButton5 = botaoDaBarra(QStringLiteral("CALCULA TROCO"), QStringLiteral("AdvGlowButton5"), Panel1);
        btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
        lblHora = rotuloNomeado(Panel1, QStringLiteral("lblHora"));
        auto *barra = new QHBoxLayout(Panel1);
        barra->setContentsMargins(6, 4, 6, 4);
        for (QPushButton *b : {insereContasPagar, SpeedButton1, AdvGlowButton5, btnSair})
            barra->addWidget(b);
        barra->addStretch();
        barra->addWidget(lblHora);
        setBotaoSair(btnSair);
        // These two buttons mirror main-window actions, so their caption and enabled state follow
        // the user's rights.
        ligaAcao(insereContasPagar, QStringLiteral("OpIncContasPagar"));
        ligaAcao(SpeedButton1, QStringLiteral("OpRecebimentos"));
        connect(btnSair, &QPushButton::clicked, this, &TfrmFaturamento::btnSairClick);
        connect(btnGeraFaturamento, &QPushButton::clicked, this, &TfrmFaturamento::btnGeraFaturamentoClick);
        connect(btnAcerto, &QPushButton::clicked, this, &TfrmFaturamento::btnAcertoClick);
        connect(AdvGlowButton5, &QPushButton::clicked, this,
                [this] { abreJanela(QStringLiteral("TfrmCalculaTroco"), this); });

        // The tab widget must exist before the tabs, because each tab is created with PageControl1
        // as its parent.
        PageControl1 = new QTabWidget(Panel2);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        TabSheet2 = criaAbaPedidos();
        TabSheet3 = criaAbaPendentes();
        TabSheet4 = criaAbaPosicao();
        PageControl1->addTab(TabSheet2, QStringLiteral("Pedido / Orçamento"));
        PageControl1->addTab(TabSheet3, QStringLiteral("Faturados Pendentes"));
        PageControl1->addTab(TabSheet4, QStringLiteral("Valores Recebidos"));
        auto *l = new QVBoxLayout(Panel2);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(PageControl1);

        ligaAcoesFaturamento();
        ligaAcoesImpressao();

        // 60000 ms, so the order list is re-read once a minute; it is started only at the end,
        // after the first read.
        Timer2 = new QTimer(this);
        Timer2->setInterval(60000);
        connect(Timer2, &QTimer::timeout, this, &TfrmFaturamento::Timer2Timer);

        // Other windows call these to refresh this window's lists. The lambdas capture this, which
        // is valid only while the context lives, and the destructor resets the context.
        ContextoCaixa &c = ctx();
        c.atualizaPedidos = [this] { releListaPedidos(true); };
        c.atualizaPendentes = [this] { releListaPendentes(); };
        c.atualizaTotaisPendentes = [this] { AtualizaTotaisPendentes(); };
        c.atualizaPosicao = [this] { btnAtualizarClick(); };

        // The payroll total starts at zero on both the label and the context, and the tax number
        // typed for the fiscal receipt starts empty.
        LblFolha->setText(QStringLiteral("0,00"));
        c.TotalFolha = Money();
        c.DocumentoCupom.clear();
        sessao().CaixaAberto = QStringLiteral("S");
        // Opens the till for the branch and the logged-in user. SoNumeros keeps only digits, so a
        // code such as "U-12" gives 12; a code without digits gives 0.
        m_abertura =
            abreCaixa(bancoDados(), filial(), SoNumeros(sessao().CodUsuarioLogado).toLongLong(), cnpjCaixaRecibos());
        // The opening result decides whether the thermal-printer option is shown and whether the
        // till may be closed from here.
        CheckBox4->setVisible(m_abertura.impCaixaTermica);
        btnEncerrar->setEnabled(m_abertura.fechaCaixa);
        // The currency copied to the context is the same m_abertura value that the pending grid's
        // delegate compares each row against.
        c.moedaBordero = m_abertura.moedaBordero;
        PageControl1->setCurrentWidget(TabSheet2);
        // Only the order list is read now; the pending list is read on the first show.
        AtualizaListaPedidos();
        lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        // Connected after setCurrentWidget above, so selecting the first tab does not run
        // PageControl1Change.
        connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmFaturamento::PageControl1Change);
        Timer2->start();
    } catch (...) {
        // A window that failed to open leaves no open till behind.
        sessao().CaixaAberto = QStringLiteral("N");
        // The exception is rethrown after the cleanup, so the caller still sees the failure.
        contexto().caixa.reset();
        throw;
    }
}

// Mirrors the constructor's failure path: the till is marked closed and the context, with the
// callbacks that capture this, is dropped.
TfrmFaturamento::~TfrmFaturamento()
{
    sessao().CaixaAberto = QStringLiteral("N");
    contexto().caixa.reset();
}

// The branch as a number: the digits of the current company code, or 0 when it has none.
qint64 TfrmFaturamento::filial() const
{
    return SoNumeros(sessao().CodEmpresaAtual).toLongLong();
}

// Unchecked dereference, valid only between construction and destruction.
ContextoCaixa &TfrmFaturamento::ctx()
{
    return *contexto().caixa;
}

void TfrmFaturamento::ligaAcao(QPushButton *botao, const QString &acao)
{
    // The main window's action, with its caption and the user's right.
    QAction *a = acaoPrincipal(acao);
    // Without such an action the button stays disabled for good.
    if (!a) {
        botao->setEnabled(false);
        return;
    }
    botao->setText(a->text());
    botao->setEnabled(a->isEnabled());
    connect(botao, &QPushButton::clicked, a, &QAction::trigger);
    // The button keeps following the action's enabled state; the button is the connection's
    // context, so the connection ends with the button.
    connect(a, &QAction::changed, botao, [botao, a] { botao->setEnabled(a->isEnabled()); });
}

QWidget *TfrmFaturamento::criaAbaPedidos()
{
    auto *aba = new QWidget(PageControl1);
    aba->setObjectName(QStringLiteral("TabSheet2"));
    Label26 = rotuloNomeado(aba, QStringLiteral("Label26"), QStringLiteral("Digite o Nome do Cliente Desejado:"));
    edtCliente = campoNomeado(aba, QStringLiteral("edtCliente"));
    FixaMaiusculas(edtCliente);
    // The buttons' order must match ModoPedidosCaixa, because AtualizaListaPedidos casts
    // checkedId() straight to that enum; the same holds for RadioGroup3 and TipoPedidosCaixa.
    const GrupoOpcoes filtros = criaOpcoes(QStringLiteral("Filtros:"), QStringLiteral("RadioGroup1"),
                                           {{"0", "Nome"},
                                            {"1", "Pedido"},
                                            {"2", "Carregamento"},
                                            {"3", "Somente Pedidos Externos"},
                                            {"4", "Pedidos Bloqueados"}},
                                           aba, 2);
    RadioGroup1 = filtros.grupo;
    RadioGroup1->button(0)->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("SOMENTE PEDIDOS EM ORÇAMENTO"), aba);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox5 = new QCheckBox(QStringLiteral("NÃO MOSTRAR CONSIGINADOS"), aba);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    // Consigned orders are hidden by default.
    CheckBox5->setChecked(true);
    const GrupoOpcoes tipos = criaOpcoes(QStringLiteral("Tipo de Pedidos:"), QStringLiteral("RadioGroup3"),
                                         {{"0", "Livres"}, {"1", "Em Carregamentos"}, {"2", "Todos"}}, aba, 1);
    RadioGroup3 = tipos.grupo;
    RadioGroup3->button(0)->setChecked(true);
    AdvGlowButton1 = new QPushButton(aba);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    AdvGlowButton1->setToolTip(QStringLiteral("Atualizar"));

    qryProcuraPedido = new ModeloLista({{"dtpedido", "DT.PEDIDO", 85},
                                        {"numped", "PEDIDO", 70},
                                        {"NOME", "VENDEDOR(A)", 150},
                                        {"codcli", "CÓD.CLIENTE", 95},
                                        {"cliente", "CLIENTE", 300},
                                        {"moeda", "MOEDA", 120},
                                        {"pgto", "FORMA", 120},
                                        {"vlliquido", "VL.TOTAL"}},
                                       this);
    DBGrid1 = gradeDaLista(aba, qryProcuraPedido, QStringLiteral("DBGrid1"));
    m_pesquisaPedidos = new PesquisaEmFundo(DBGrid1);
    // Row colours come from the ContaCorrente, tipopedido and bloqueado values, which the delegate
    // reads by name from the row although none of them is a shown column.
    DBGrid1->setItemDelegate(new DelegateCaixa(
        [](const ModeloLista &m, int i) {
            return corDaLinhaPedidoCaixa(m.valor(i, QStringLiteral("ContaCorrente")).toString(),
                                         m.valor(i, QStringLiteral("tipopedido")).toString(),
                                         m.valor(i, QStringLiteral("bloqueado")).toString());
        },
        false, {}, DBGrid1));
    // Enter on the grid invoices the current order (see eventFilter), just as a double-click does.
    DBGrid1->installEventFilter(this);
    PopupMenu1 = menuDaGradeVendas(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("Gerar"), this, &TfrmFaturamento::btnGeraFaturamentoClick);
    if (QAction *alteraCliente = acaoPrincipal(QStringLiteral("OpAlteraCliente")))
        PopupMenu1->addAction(alteraCliente);
    DBText4 = valorCaixa(aba, QStringLiteral("DBText4"));

    auto *filtro = new QGridLayout;
    filtro->addWidget(Label26, 0, 0);
    filtro->addWidget(edtCliente, 1, 0);
    filtro->addWidget(CheckBox2, 2, 0);
    filtro->addWidget(CheckBox5, 3, 0);
    filtro->addWidget(filtros.caixa, 0, 1, 4, 1);
    filtro->addWidget(tipos.caixa, 0, 2, 4, 1);
    filtro->addWidget(AdvGlowButton1, 0, 3, 4, 1, Qt::AlignVCenter);
    filtro->setColumnStretch(0, 1);
    auto *rodape = new QHBoxLayout;
    // The legend colours are asked of the same function that colours the rows, each with one flag
    // set; for example cor("", "", "S") gives the blocked row's colour. INADIMPLENTE alone uses a
    // fixed yellow on black.
    const auto cor = [](const char *conta, const char *tipo, const char *bloqueado) {
        return corDaLinhaPedidoCaixa(QString::fromLatin1(conta), QString::fromLatin1(tipo),
                                     QString::fromLatin1(bloqueado));
    };
    rodape->addWidget(legendaCaixa(QStringLiteral("CONTA-CORRENTE"), cor("S", "", ""), aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("CONSIGNADO"), cor("", "C", ""), aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("INADIMPLENTE"), {QColor(Qt::yellow), QColor(Qt::black)}, aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("SERVIÇO"), cor("", "S", ""), aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("BONIFICAÇÃO"), cor("", "B", ""), aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("BLOQUEADO"), cor("", "", "S"), aba));
    rodape->addWidget(legendaCaixa(QStringLiteral("ORÇAMENTO"), cor("", "O", ""), aba));
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL"), aba));
    rodape->addWidget(DBText4);
    auto *l = new QVBoxLayout(aba);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    l->addLayout(rodape);

    // Every change to any filter starts a new background search, so typing searches as the user
    // types.
    connect(edtCliente, &QLineEdit::textChanged, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(edtCliente, &QLineEdit::returnPressed, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(CheckBox5, &QCheckBox::clicked, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmFaturamento::RadioGroup1Click);
    connect(RadioGroup3, &QButtonGroup::idClicked, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmFaturamento::AtualizaListaPedidos);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmFaturamento::btnGeraFaturamentoClick);
    // NumPedSelecionado follows mouse presses only and is kept as text, while pedidoAtual follows
    // the current row, including keyboard moves.
    connect(DBGrid1, &QTableView::pressed, this, [this](const QModelIndex &i) {
        ctx().NumPedSelecionado = qryProcuraPedido->valor(i.row(), QStringLiteral("numped")).toString();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmFaturamento::pedidoAtualMudou);
    return aba;
}

QWidget *TfrmFaturamento::criaAbaPendentes()
{
    auto *aba = new QWidget(PageControl1);
    aba->setObjectName(QStringLiteral("TabSheet3"));
    Label27 = rotuloNomeado(aba, QStringLiteral("Label27"), QStringLiteral("Digite o Nome do Cliente Desejado:"));
    edtNome = campoNomeado(aba, QStringLiteral("edtNome"));
    FixaMaiusculas(edtNome);
    const GrupoOpcoes filtros = criaOpcoes(QStringLiteral("Filtros:"), QStringLiteral("RadioGroup2"),
                                           {{"0", "Nome"}, {"1", "Pedido"}, {"2", "Carregamento"}}, aba);
    RadioGroup2 = filtros.grupo;
    RadioGroup2->button(0)->setChecked(true);
    CBCliente = new QCheckBox(QStringLiteral("Agrupar por Cliente"), aba);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    MaskEdit1 = campoNomeado(aba, QStringLiteral("MaskEdit1"));
    CheckBox3 = new QCheckBox(QStringLiteral("Pessoa Jurídica"), aba);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    auto *ordem = new QGroupBox(QStringLiteral("Ordenado Por:"), aba);
    RBVencimento = new QRadioButton(QStringLiteral("Vencimento"), ordem);
    RBVencimento->setObjectName(QStringLiteral("RBVencimento"));
    RBVencimento->setChecked(true);
    RBCliente = new QRadioButton(QStringLiteral("Cliente:"), ordem);
    RBCliente->setObjectName(QStringLiteral("RBCliente"));
    auto *lo = new QVBoxLayout(ordem);
    lo->addWidget(RBVencimento);
    lo->addWidget(RBCliente);

    qryContasAReceberPendentes = new ModeloLista({{"codrec", "LANÇAMENTO", 100},
                                                  {"numped", "PEDIDO", 70},
                                                  {"numnota", "NOTA", 60},
                                                  {"dtfaturamento", "FATURAMENTO", 105},
                                                  {"NOME", "VENDEDOR(A)", 150},
                                                  {"codcli", "CÓD.CLIENTE", 95},
                                                  {"cliente", "CLIENTE", 300},
                                                  {"vlliq", "TOTAL"}},
                                                 this);
    DBGrid2 = gradeDaLista(aba, qryContasAReceberPendentes, QStringLiteral("DBGrid2"));
    // Several pending rows can be selected at once; the current row still drives pendenteAtual.
    DBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate reads m_abertura when it paints, so it uses the currency that the constructor
    // sets after this tab is built.
    DBGrid2->setItemDelegate(new DelegateCaixa(
        [this](const ModeloLista &m, int i) {
            return corDaLinhaPendenteCaixa(m.valor(i, QStringLiteral("moeda")), m_abertura.moedaBordero);
        },
        false, {}, DBGrid2));
    DBGrid2->installEventFilter(this);
    PopupMenu3 = menuDaGradeVendas(DBGrid2);
    PopupMenu3->addAction(QStringLiteral("Parcelar Pedido"), this, &TfrmFaturamento::ParcelarPedido1Click);
    PopupMenu3->addAction(QStringLiteral("Acerto de Contas"), this, &TfrmFaturamento::btnAcertoClick);
    PopupMenu3->addAction(QStringLiteral("APROVEITA PONTOS CRM"), this, &TfrmFaturamento::APROVEITAPONTOSCRM1Click);
    LabelQtde = valorCaixa(aba, QStringLiteral("LabelQtde"));
    LabelQtde->setText(QStringLiteral("00"));
    LabelValorTot = valorCaixa(aba, QStringLiteral("LabelValorTot"));

    auto *filtro = new QGridLayout;
    filtro->addWidget(Label27, 0, 0);
    filtro->addWidget(edtNome, 1, 0);
    filtro->addWidget(CBCliente, 2, 0);
    filtro->addWidget(filtros.caixa, 0, 1, 3, 1);
    // The fiscal-receipt data box starts hidden.
    gbCupomFiscal = new QGroupBox(aba);
    gbCupomFiscal->setObjectName(QStringLiteral("gbCupomFiscal"));
    auto *lc = new QVBoxLayout(gbCupomFiscal);
    lc->addWidget(new QLabel(QStringLiteral("Dados para impressão \r\ndo Cupom Fiscal"), gbCupomFiscal));
    lc->addWidget(MaskEdit1);
    lc->addWidget(CheckBox3);
    gbCupomFiscal->hide();
    filtro->addWidget(gbCupomFiscal, 0, 2, 3, 1);
    filtro->addWidget(ordem, 0, 3, 3, 1);
    filtro->setColumnStretch(0, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("QUANTIDADE"), aba));
    rodape->addWidget(LabelQtde);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL"), aba));
    rodape->addWidget(LabelValorTot);
    auto *l = new QVBoxLayout(aba);
    l->addLayout(filtro);
    l->addWidget(DBGrid2, 1);
    l->addLayout(rodape);

    // Applies the starting mask; CheckBox3 starts unchecked, so this is the individual's
    // tax-number mask.
    CheckBox3Click();
    connect(edtNome, &QLineEdit::textChanged, this, &TfrmFaturamento::AtualizaListaPendentes);
    connect(edtNome, &QLineEdit::returnPressed, this, &TfrmFaturamento::AtualizaListaPendentes);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &TfrmFaturamento::RadioGroup2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TfrmFaturamento::CheckBox3Click);
    // The tax number for the fiscal receipt is copied into the context on every edit.
    connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { ctx().DocumentoCupom = MaskEdit1->text(); });
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmFaturamento::DBGrid2DblClick);
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmFaturamento::pendenteAtualMudou);
    return aba;
}

void TfrmFaturamento::AtualizaListaPedidos()
{
    FiltrosPedidosCaixa f;
    f.modo = static_cast<ModoPedidosCaixa>(RadioGroup1->checkedId());
    f.texto = edtCliente->text();
    f.soOrcamentos = CheckBox2->isChecked();
    f.semConsignados = CheckBox5->isChecked();
    f.tipo = static_cast<TipoPedidosCaixa>(RadioGroup3->checkedId());
    f.filial = filial();
    // f is copied into both lambdas, so the result is tied to the filters it was asked with.
    // m_filtrosPedidos changes only when a list arrives, so releListaPedidos repeats the last
    // search actually shown; a nullopt result leaves the grid as it was.
    m_pesquisaPedidos->pesquisa<std::optional<ListaPedidosCaixa>>(
        [f](Database &db) { return ::AtualizaListaPedidos(db, f); },
        [this, f](std::optional<ListaPedidosCaixa> &lista) {
            if (!lista)
                return;
            m_filtrosPedidos = f;
            mostraPedidos(*lista, false);
        });
}

void TfrmFaturamento::releListaPedidos(bool nenhumSeSumir)
{
    // The list is read again at once; a search typed meanwhile is then asked for again.
    const bool pesquisando = m_pesquisaPedidos->emAndamento();
    m_pesquisaPedidos->cancela();
    // A synchronous read with the filters last shown; a nullopt result leaves the list untouched.
    if (const std::optional<ListaPedidosCaixa> lista = ::AtualizaListaPedidos(bancoDados(), m_filtrosPedidos))
        mostraPedidos(*lista, nenhumSeSumir);
    if (pesquisando)
        AtualizaListaPedidos();
}

void TfrmFaturamento::mostraPedidos(const ListaPedidosCaixa &lista, bool nenhumSeSumir)
{
    // The current order number is remembered before setTabela replaces the rows.
    const QModelIndex atual = DBGrid1->currentIndex();
    const std::optional<qint64> numped =
        atual.isValid() ? std::optional(qryProcuraPedido->valor(atual.row(), QStringLiteral("numped")).toLongLong())
                        : std::nullopt;
    qryProcuraPedido->setTabela(lista.pedidos);
    DBText4->setText(dinheiroCaixa(lista.total));
    if (numped && localizaPedido(*numped))
        return;
    // When the current order is no longer listed and nenhumSeSumir is true, there is no current
    // row. For example, order 120 invoiced at another station disappears on the timer's re-read
    // and leaves no row; a typed search passes false and lands on the first row. When there was no
    // row before, the first row is chosen either way.
    if (!numped || !nenhumSeSumir) {
        if (qryProcuraPedido->rowCount() > 0)
            DBGrid1->setCurrentIndex(qryProcuraPedido->index(0, 0));
    }
    pedidoAtualMudou();
}

bool TfrmFaturamento::localizaPedido(qint64 numped)
{
    // A linear search; the first row with that order number wins.
    for (int i = 0; i < qryProcuraPedido->rowCount(); ++i)
        if (qryProcuraPedido->valor(i, QStringLiteral("numped")).toLongLong() == numped) {
            DBGrid1->setCurrentIndex(qryProcuraPedido->index(i, 0));
            pedidoAtualMudou();
            return true;
        }
    // QItemSelectionModel::clear also resets the current index, so pedidoAtual becomes nullopt.
    DBGrid1->selectionModel()->clear();
    pedidoAtualMudou();
    return false;
}

void TfrmFaturamento::pedidoAtualMudou()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // Stores a copy of the row, built from the table, not a reference into the model.
    ctx().pedidoAtual =
        atual.isValid() ? std::optional(linhaDaTabelaCaixa(qryProcuraPedido->tabela(), atual.row())) : std::nullopt;
}

// Unlike the orders, the pending list is read synchronously. The filters are stored before the
// read so that releListaPendentes can repeat them, and codrec comes from the context rather than
// from a widget.
void TfrmFaturamento::AtualizaListaPendentes()
{
    FiltrosPendentesCaixa f;
    f.modo = static_cast<ModoPendentesCaixa>(RadioGroup2->checkedId());
    f.texto = edtNome->text();
    f.agrupado = CBCliente->isChecked();
    f.filial = filial();
    f.codrec = ctx().filtroCodrec;
    f.comRecibos = caixaComRecibos(m_abertura.empresa, cnpjCaixaRecibos());
    m_filtrosPendentes = f;
    mostraPendentes(::AtualizaListaPendentes(bancoDados(), f));
}

void TfrmFaturamento::releListaPendentes()
{
    // Only the codrec filter is taken anew; the other filters stay as last composed and the
    // widgets are not read.
    m_filtrosPendentes.codrec = ctx().filtroCodrec;
    mostraPendentes(::AtualizaListaPendentes(bancoDados(), m_filtrosPendentes));
}

void TfrmFaturamento::mostraPendentes(const Tabela &pendentes)
{
    const QModelIndex atual = DBGrid2->currentIndex();
    // The current row is remembered by codrec, with 0 meaning there was none.
    const qint64 codrec =
        atual.isValid() ? qryContasAReceberPendentes->valor(atual.row(), QStringLiteral("codrec")).toLongLong() : 0;
    qryContasAReceberPendentes->setTabela(pendentes);
    int linha = 0;
    // The loop does not stop at a match, so the last row with that codrec wins. When no row
    // matches, row 0 is used; for example, with codrec 57 gone after a payment, the first row
    // becomes current.
    for (int i = 0; i < qryContasAReceberPendentes->rowCount(); ++i)
        if (qryContasAReceberPendentes->valor(i, QStringLiteral("codrec")).toLongLong() == codrec)
            linha = i;
    if (qryContasAReceberPendentes->rowCount() > 0)
        DBGrid2->setCurrentIndex(qryContasAReceberPendentes->index(linha, 0));
    pendenteAtualMudou();
    // The figures under the list are always the list's.
    AtualizaTotaisPendentes();
}

void TfrmFaturamento::pendenteAtualMudou()
{
    const QModelIndex atual = DBGrid2->currentIndex();
    ctx().pendenteAtual = atual.isValid()
                              ? std::optional(linhaDaTabelaCaixa(qryContasAReceberPendentes->tabela(), atual.row()))
                              : std::nullopt;
}

void TfrmFaturamento::AtualizaTotaisPendentes()
{
    // The totals are computed from the rows as shown, not from the database, and the total also
    // goes to the context for the windows opened from here.
    const TotaisPendentes t = ::AtualizaTotaisPendentes(qryContasAReceberPendentes->tabela());
    ctx().TotalPendentes = t.total;
    LabelQtde->setText(t.textoQuantidade());
    LabelValorTot->setText(t.textoTotal());
}

void TfrmFaturamento::CheckBox3Click()
{
    // Checked gives the company tax-number mask (14 digits), unchecked the individual's (11
    // digits); the character after ';' fills the empty positions.
    MaskEdit1->setInputMask(CheckBox3->isChecked() ? QStringLiteral("00.000.000/0000-00;_")
                                                   : QStringLiteral("000.000.000-99;_"));
}

void TfrmFaturamento::RadioGroup1Click()
{
    static const QStringList rotulos = {QStringLiteral("Digite o Nome do Cliente Desejado:"),
                                        QStringLiteral("Digite o Número do Pedido do Cliente Desejado:"),
                                        QStringLiteral("Digite o Carregamento Desejado:")};
    const int i = RadioGroup1->checkedId();
    // Only modes 0 to 2 have their own prompt; for modes 3 and 4 the label keeps its previous
    // text.
    if (i >= 0 && i < rotulos.size())
        Label26->setText(rotulos.at(i));
    AtualizaListaPedidos();
}

void TfrmFaturamento::RadioGroup2Click()
{
    static const QStringList rotulos = {QStringLiteral("Digite o Nome do Cliente Desejado:"),
                                        QStringLiteral("Digite o Número do Pedido do Cliente Desejado:"),
                                        QStringLiteral("Digite o Código do Carregamento Desejado:")};
    // QStringList::value gives an empty string for an id outside the list, so the label would go
    // blank rather than fail.
    Label27->setText(rotulos.value(RadioGroup2->checkedId()));
    AtualizaListaPendentes();
}

void TfrmFaturamento::PageControl1Change()
{
    // The position is refreshed on every tab change before the lists are.
    btnAtualizarClick();
    // The tab shown composes its list from its filters; the other list is read again as it was.
    const bool pedidos = PageControl1->currentWidget() == TabSheet2;
    // On the orders tab a new search is composed, except in the external-orders mode; otherwise
    // the list is re-read synchronously with false, so it falls back to the first row.
    if (pedidos && RadioGroup1->checkedId() != int(ModoPedidosCaixa::SomenteExternos))
        AtualizaListaPedidos();
    else
        releListaPedidos(false);
    if (PageControl1->currentWidget() == TabSheet3)
        AtualizaListaPendentes();
    else
        releListaPendentes();
}

void TfrmFaturamento::Timer2Timer()
{
    // Read again as it is: the row the operator stands on stays current, or none when its order
    // left the list (invoiced at another station), so Enter never invoices another order. A
    // search still running brings it anyway.
    if (!m_pesquisaPedidos->emAndamento())
        releListaPedidos(true);
}

void TfrmFaturamento::showEvent(QShowEvent *event)
{
    TfrmModelo::showEvent(event);
    // Only the first show reads the pending list; later shows keep it as it is.
    if (!m_mostrada) {
        m_mostrada = true;
        AtualizaListaPendentes();
    }
}

void TfrmFaturamento::keyPressEvent(QKeyEvent *event)
{
    // F5 opens the order-status window from anywhere in this window; other keys go to the base
    // class.
    if (event->key() == Qt::Key_F5) {
        abreJanela(QStringLiteral("TfrmStatusPedido"), this);
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

bool TfrmFaturamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on each grid runs its double-click action and is consumed, so the grid does not move
    // the current row. DBGrid4 is compared the same way whether or not it exists yet.
    if (teclaEnter(evento)) {
        if (objeto == DBGrid1) {
            btnGeraFaturamentoClick();
            return true;
        }
        if (objeto == DBGrid2) {
            DBGrid2DblClick();
            return true;
        }
        if (objeto == DBGrid4) {
            DBGrid4DblClick();
            return true;
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

void TfrmFaturamento::done(int resultado)
{
    // The till counts as closed as soon as the dialog finishes; the context itself lives on until
    // the destructor.
    sessao().CaixaAberto = QStringLiteral("N");
    TfrmModelo::done(resultado);
}

void TfrmFaturamento::btnSairClick()
{
    close();
}

void TfrmFaturamento::btnAcertoClick()
{
    // Needs a non-empty list and a current pending row; otherwise it does nothing.
    if (qryContasAReceberPendentes->rowCount() == 0 || !ctx().pendenteAtual)
        return;
    // Reads the receivable entry and its customer for the current codrec, keeps both rows for the
    // position tab, and switches to that tab.
    const AcertoContas a = leAcertoContas(bancoDados(), ctx().pendenteAtual->integer(QStringLiteral("codrec")));
    tblContasReceber = a.lancamento;
    tblCliente = a.cliente;
    TabSheet4->setEnabled(true);
    PageControl1->setCurrentWidget(TabSheet4);
}

void TfrmFaturamento::ParcelarPedido1Click()
{
    // The pending-row check comes before the earlier-till guard, so the guard's message appears
    // only when there is a row to work on.
    if (!ctx().pendenteAtual || !VerificaCaixaAnteriorAberto())
        return;
    // The order is loaded into the context first, because the installment window takes it from
    // there.
    ctx().pedido = pedidoDoCaixa(bancoDados(), ctx().pendenteAtual->integer(QStringLiteral("numped")));
    abreJanela(QStringLiteral("TfrmParcelamentoCaixa"), this);
}

bool TfrmFaturamento::VerificaSaldoPontos()
{
    if (!ctx().pendenteAtual)
        return true;
    const std::optional<SaldoPontos> saldo =
        saldoPontos(bancoDados(), ctx().pendenteAtual->integer(QStringLiteral("codcli")), filial());
    // It returns true, meaning the caller may go on, when there is no row, no balance, or a zero
    // or negative available balance.
    if (!saldo || saldo->SaldoDisponivel <= Money())
        return true;
    ctx().saldoPontos = saldo;
    if (prompts().question(QStringLiteral("Deseja aproveitar os pontos desse cliente?"), QStringLiteral("Atenção")))
        abreJanela(QStringLiteral("TfrmAprPontos"), this);
    // Returns false whether the user accepts or declines, so a double-click that offered points
    // never goes on to the installment plan.
    return false;
}

void TfrmFaturamento::DBGrid2DblClick()
{
    // Installments open only when no points were offered.
    if (VerificaSaldoPontos())
        ParcelarPedido1Click();
}

void TfrmFaturamento::APROVEITAPONTOSCRM1Click()
{
    // The result is ignored here: the menu item only offers the points.
    VerificaSaldoPontos();
}

#include "moc_UFaturamento.cpp"
