/*
 * A cashier dialog that splits one pending receivable into installment lines, each paid by a
 * chosen tender, against the pending total of its order. The constructor rereads the desk's
 * current pending row and narrows the cashier's pending list to it through filtroCodrec. It then
 * fills the header, bank list, order tenders and customer credits. Each entry is read by leEntrada
 * and written by GeraParcelas or insereParcelaDescontada, and atualizaLinhas then reloads the grid
 * and totals. Credits can lower the total, and a release window can widen the tender offer.
 * btnSairClick chooses whether to conclude, discard or just close, and done calls restauraCaixa to
 * lift the filter.
 */
#include "UParcelamentoCaixa.h"

#include "Campos.h"
#include "Componentes.h"
#include "ConclusaoPlano.h"
#include "ContratoVenda.h"
#include "ConversionError.h"
#include "CreditosPlano.h"
#include "DataBr.h"
#include "Database.h"
#include "FormataMascara.h"
#include "ListaBancos.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "ULiberacaoParcelamento.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Mask for the header total, the line amounts and the totals row; the discount panel formats with
// its own "#,##0.00" mask instead.
const QString mascaraPlano = QStringLiteral("##,##0.00");

} // namespace

// montaTela must run first, because everything below writes into the widgets it creates.
TfrmParcelamentoCaixa::TfrmParcelamentoCaixa(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmParcelamentoCaixa"));
    setWindowTitle(QStringLiteral("Parcelamento"));
    resize(980, 640);
    montaTela();

    Database &db = bancoDados();
    const auto &caixa = contexto().caixa;
    // There is a row to check only when a cashier context exists and holds a current pending row;
    // pendenteDoPlano rereads it by codrec, so a total settled elsewhere since the list was drawn
    // gives nullopt here.
    const std::optional<Row> atual = caixa && caixa->pendenteAtual ? caixa->pendenteAtual : std::nullopt;
    const std::optional<Row> pendente =
        atual ? pendenteDoPlano(db, atual->integer(QStringLiteral("codrec"))) : std::nullopt;
    if (!pendente) {
        // The warning and reject are deferred to the event loop through a zero-delay timer, so
        // they run after the constructor has returned, not while the object is still being built.
        QTimer::singleShot(0, this, [this] {
            prompts().warning(QStringLiteral("Este lançamento não está mais pendente. Atualize a lista."));
            reject();
        });
        // Leaving here keeps m_aberta false, so restauraCaixa does nothing and the cashier's
        // filter was never touched.
        return;
    }
    m_codrec = pendente->integer(QStringLiteral("codrec"));
    // The plan key pairs the order number with 1; every plan query and write below uses this same
    // key.
    m_plano = {pendente->integer(QStringLiteral("numped")), 1};
    m_codcli = pendente->integer(QStringLiteral("codcli"));
    m_codvendedor = pendente->integer(QStringLiteral("codvendedor"));
    m_cliente = pendente->text(QStringLiteral("cliente"));
    // vlliq is converted with fromDoubleCents, the same conversion used when the total is reread
    // after a credit is used.
    m_total = Money::fromDoubleCents(pendente->number(QStringLiteral("vlliq")));
    // The cashier lists only this pending total while the plan is open.
    contexto().caixa->filtroCodrec = m_codrec;
    if (contexto().caixa->atualizaPendentes)
        contexto().caixa->atualizaPendentes();
    // Set only after the filter is in place, so restauraCaixa undoes exactly what was set; the
    // empty-bank exit below therefore still restores the cashier.
    m_aberta = true;

    Label4->setText(m_cliente);
    Label10->setText(QString::number(m_plano.numped));
    lblMoeda->setText(moedaDoPedido(db, m_plano.numped));
    const Tabela contas = contasDoPlano(db);
    // Each combo entry carries codbanco as its data; leEntrada reads it back from currentData into
    // codbanco.
    for (int i = 0; i < contas.tamanho(); ++i)
        DBLookupComboBox2->addItem(contas.valor(i, QStringLiteral("banco")).toString(), contas.valor(i, QStringLiteral("codbanco")));
    if (contas.tamanho() == 0) {
        QTimer::singleShot(0, this, [this] {
            prompts().warning(QStringLiteral("Não há nenhum banco ou caixa cadastrado no sistema. Por favor, cadastre e tente"
                                             " novamente"));
            reject();
        });
        return;
    }
    // Preselects the account whose codbanco is 1 when it exists; findData gives -1 when it is
    // absent, and max clamps that to the first entry.
    DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(1)));
    qryForma->setTabela(formasDoPedido(db, m_plano.numped));
    qryCredito->setTabela(creditosDoCliente(db, m_codcli));
    edtVencimento->setData(QDate::currentDate());
    // releValor fills the total labels before atualizaLinhas loads the lines and counts, so the
    // header and totals row agree from the start.
    releValor();
    atualizaLinhas();
    // Example: on a total of 500,00, a plan left with qtde 2 and saldo 200,00 offers 200,00; with
    // qtde 0, or a saldo of 0 or less, the field offers the full 500,00.
    const TotaisPlano t = totaisPlano(db, m_plano, m_total);
    // A plan broken off before offers what is still to split.
    edtValor->setText((t.qtde > 0 && t.saldo > Money() ? t.saldo : m_total).toPlainString());
    // Loaded last with m_liberado still false, so the first offer is the one without a release.
    carregaMoedas();
}

// Builds the button bar, the header row, the entry grid, the totals row, and three grids. It also
// builds two floating panels that stay hidden until a line is edited or a discount is previewed.
void TfrmParcelamentoCaixa::montaTela()
{
    btnAutorizar = botaoDaBarra(QStringLiteral("AUTORIZAR PARCELAMENTO"), QStringLiteral("btnAutorizar"), Panel1);
    btnCredito = botaoDaBarra(QStringLiteral("APROVEITAR CRÉDITO"), QStringLiteral("btnCredito"), Panel1);
    btnDesconto = botaoDaBarra(QStringLiteral("Desconto"), QStringLiteral("btnDesconto"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnAutorizar, btnCredito, btnDesconto, btnSair});
    setBotaoSair(btnSair);
    setFechaSoComBotao(btnSair);
    // AUTORIZAR and Desconto start hidden; carregaMoedas shows the first when the offer asks for a
    // release, and aplicaRegraMoeda shows the second for a tender with a discount.
    btnAutorizar->hide();
    btnDesconto->hide();
    connect(btnAutorizar, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnAutorizarClick);
    connect(btnCredito, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnCreditoClick);
    connect(btnDesconto, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnDescontoClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnSairClick);

    Label4 = rotuloNomeado(Panel2, QStringLiteral("Label4"));
    Label3 = rotuloNomeado(Panel2, QStringLiteral("Label3"));
    Label10 = rotuloNomeado(Panel2, QStringLiteral("Label10"));
    lblMoeda = rotuloNomeado(Panel2, QStringLiteral("lblMoeda"));
    for (QLabel *l : {Label4, Label3, Label10, lblMoeda})
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto *topo = new QHBoxLayout;
    for (const auto &[rotulo, campo] : {std::pair{"CLIENTE", Label4}, std::pair{"VALOR", Label3},
                                        std::pair{"PEDIDO", Label10}, std::pair{"MOEDA", lblMoeda}}) {
        topo->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel2));
        // The customer name gets stretch 3 against 1 for the other header values, so long names
        // have room.
        topo->addWidget(campo, campo == Label4 ? 3 : 1);
    }

    auto *Panel3 = new QGroupBox(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    edtParcela = campoNomeado(Panel3, QStringLiteral("edtParcela"), QStringLiteral("1"));
    // The line number is only shown here; atualizaLinhas sets it to the number of existing lines
    // plus one.
    edtParcela->setReadOnly(true);
    DBLookupComboBox1 = new QComboBox(Panel3);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    edtVencimento = new CampoData(Panel3);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtValor = new CampoValor(regraValorParcelar(), Panel3);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtQtParcelas = new QSpinBox(Panel3);
    edtQtParcelas->setObjectName(QStringLiteral("edtQtParcelas"));
    // At most 12 installments per entry; divideValor in Button1Click decides whether the amount
    // can be split by the chosen count.
    edtQtParcelas->setRange(0, 12);
    edtQtParcelas->setValue(1);
    edtDocumento = campoNomeado(Panel3, QStringLiteral("edtDocumento"), QStringLiteral("0"));
    edtAutorizacao = campoNomeado(Panel3, QStringLiteral("edtAutorizacao"), QStringLiteral("0"));
    FixaMaiusculas(edtDocumento);
    FixaMaiusculas(edtAutorizacao);
    edtNumCheque = new CampoNumero(Panel3);
    edtNumCheque->setObjectName(QStringLiteral("edtNumCheque"));
    edtNumBanco = new CampoNumero(Panel3);
    edtNumBanco->setObjectName(QStringLiteral("edtNumBanco"));
    edtNossoNumero = campoNomeado(Panel3, QStringLiteral("edtNossoNumero"), QStringLiteral("0"));
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtNumCheque), static_cast<QLineEdit *>(edtNumBanco)})
        e->setText(QStringLiteral("0"));
    // These fields start at "0" and disabled; aplicaRegraMoeda enables only the ones the chosen
    // tender's rule asks for.
    for (QLineEdit *e : {edtDocumento, edtAutorizacao, static_cast<QLineEdit *>(edtNumCheque),
                         static_cast<QLineEdit *>(edtNumBanco), edtNossoNumero})
        e->setEnabled(false);
    DBLookupComboBox2 = new QComboBox(Panel3);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    Button1 = new QPushButton(QStringLiteral("INSERIR"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *entrada = new QGridLayout(Panel3);
    const QList<std::pair<const char *, QWidget *>> campos = {
        {"PARCELA", edtParcela},       {"MOEDA", DBLookupComboBox1},      {"VENCIMENTO", edtVencimento},
        {"VALOR A PARCELAR", edtValor}, {"QT. PARCELAS:", edtQtParcelas}, {"DOCUMENTO", edtDocumento},
        {"AUTORIZAÇÃO", edtAutorizacao}, {"Nº CHEQUE", edtNumCheque},      {"Nº BANCO", edtNumBanco},
        {"NOSSO NUMERO", edtNossoNumero}, {"BANCO", DBLookupComboBox2}};
    // Six fields per row, labels on even rows and fields on the odd row below. Example: i = 7 ("Nº
    // CHEQUE") gives its label row (7/6)*2 = 2 and field row 3, column 1. The eleven fields end at
    // column 4 of row 3, leaving column 5 free for INSERIR.
    for (int i = 0; i < campos.size(); ++i) {
        entrada->addWidget(new QLabel(QString::fromUtf8(campos.at(i).first), Panel3), (i / 6) * 2, i % 6);
        entrada->addWidget(campos.at(i).second, (i / 6) * 2 + 1, i % 6);
    }
    entrada->addWidget(Button1, 3, 5);
    for (QWidget *w : {static_cast<QWidget *>(edtValor), static_cast<QWidget *>(edtParcela), static_cast<QWidget *>(edtDocumento),
                       static_cast<QWidget *>(edtAutorizacao), static_cast<QWidget *>(edtNumCheque),
                       static_cast<QWidget *>(edtNumBanco), static_cast<QWidget *>(edtVencimento)})
        DestacaFoco(w);
    // The filter is what lets eventFilter react when these widgets lose focus; widgets left out of
    // this list, such as edtNossoNumero, do not get the blank-to-zero rule.
    for (QWidget *w : {static_cast<QWidget *>(edtValor), static_cast<QWidget *>(edtDocumento),
                       static_cast<QWidget *>(edtAutorizacao), static_cast<QWidget *>(edtNumCheque),
                       static_cast<QWidget *>(edtNumBanco), static_cast<QWidget *>(DBLookupComboBox1)})
        w->installEventFilter(this);
    // activated fires only on a user choice, so the setCurrentIndex(-1) in carregaMoedas does not
    // apply a tender rule.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmParcelamentoCaixa::DBLookupComboBox1CloseUp);
    connect(Button1, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::Button1Click);

    lblQtde = rotuloNomeado(Panel2, QStringLiteral("lblQtde"), QStringLiteral("0"));
    lblValorParcelas = rotuloNomeado(Panel2, QStringLiteral("lblValorParcelas"), QStringLiteral("0,00"));
    lblDescontos = rotuloNomeado(Panel2, QStringLiteral("lblDescontos"), QStringLiteral("0,00"));
    lblSaldo = rotuloNomeado(Panel2, QStringLiteral("lblSaldo"), QStringLiteral("0,00"));
    lblTotalPedido = rotuloNomeado(Panel2, QStringLiteral("lblTotalPedido"), QStringLiteral("0,00"));
    auto *totais = new QHBoxLayout;
    for (const auto &[rotulo, campo] : {std::pair{"QTDE. PARCELAS:", lblQtde}, std::pair{"VALOR DAS PARCELAS:", lblValorParcelas},
                                        std::pair{"DESCONTOS:", lblDescontos}, std::pair{"SALDO A PARCELAR:", lblSaldo},
                                        std::pair{"TOTAL DO PEDIDO:", lblTotalPedido}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel2));
        totais->addWidget(campo);
    }

    qryParcelas = new ModeloLista({{"parcela", "PARCELA", 60},
                                   {"forma", "FORMA", 150},
                                   {"dtvencimento", "VENCIMENTO", 90},
                                   {"valor", "VALOR", 90, Qt::AlignRight},
                                   {"autorizacao", "AUTORIZAÇÃO", 100},
                                   {"documento", "DOCUMENTO", 100},
                                   {"NumCheque", "Nº CHEQUE", 80},
                                   {"NumBanco", "Nº BANCO", 70},
                                   {"NossoNumero", "NOSSO NÚMERO", 100}},
                                  this);
    DBGrid1 = gradeDaLista(Panel2, qryParcelas, QStringLiteral("DBGrid1"));
    // A line can be opened for editing from this menu, by double-click, or by Enter through
    // eventFilter; all three end in EditarLanamento1Click.
    m_menuLinhas = new QMenu(DBGrid1);
    m_menuLinhas->addAction(QStringLiteral("Editar Lançamento"), this, &TfrmParcelamentoCaixa::EditarLanamento1Click);
    m_menuLinhas->addAction(QStringLiteral("Excluir Lançamento"), this, &TfrmParcelamentoCaixa::Excluir1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menuLinhas->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmParcelamentoCaixa::EditarLanamento1Click);
    // Watched so that Enter on the lines grid reaches eventFilter.
    DBGrid1->installEventFilter(this);

    qryForma = new ModeloLista({{"FormaPag", "FORMA", 120}, {"valor", "VALOR", 90, Qt::AlignRight}}, this);
    DBGrid2 = gradeDaLista(Panel2, qryForma, QStringLiteral("DBGrid2"));
    qryCredito = new ModeloLista({{"dtlancamento", "DATA", 80},
                                  {"hrlancamento", "HORA", 60},
                                  {"NumPedOrig", "PEDIDO", 70},
                                  {"valor", "VALOR", 80, Qt::AlignRight},
                                  {"Historico", "HISTÓRICO", 200}},
                                 this);
    DBGrid3 = gradeDaLista(Panel2, qryCredito, QStringLiteral("DBGrid3"));
    // The credit menu only acts on the row under the grid's current index; AproveitarCrdito1Click
    // checks that the index is valid.
    auto *menuCredito = new QMenu(DBGrid3);
    menuCredito->addAction(QStringLiteral("Aproveitar Crédito"), this, &TfrmParcelamentoCaixa::AproveitarCrdito1Click);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this, menuCredito](const QPoint &p) { menuCredito->popup(DBGrid3->viewport()->mapToGlobal(p)); });
    auto *baixo = new QHBoxLayout;
    auto *formas = new QVBoxLayout;
    formas->addWidget(new QLabel(QStringLiteral("FORMA DE PAGAMENTO DO PEDIDO"), Panel2));
    formas->addWidget(DBGrid2);
    auto *creditos = new QVBoxLayout;
    creditos->addWidget(new QLabel(QStringLiteral("CRÉDITOS CONCEDIDOS"), Panel2));
    creditos->addWidget(DBGrid3);
    baixo->addLayout(formas, 1);
    baixo->addLayout(creditos, 2);

    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(topo);
    l->addWidget(Panel3);
    l->addLayout(totais);
    l->addWidget(DBGrid1, 3);
    l->addLayout(baixo, 2);

    // "EDIÇÃO DE LANÇAMENTO": dates and documents of one line, never its amount or tender.
    PanelEdicao = new QGroupBox(QStringLiteral("EDIÇÃO DE LANÇAMENTO"), this);
    // The panel is a child of the dialog but sits in no layout, so EditarLanamento1Click sizes it
    // and centres it by hand over the window.
    PanelEdicao->setObjectName(QStringLiteral("PanelEdicao"));
    PanelEdicao->setAutoFillBackground(true);
    lblEdForma = rotuloNomeado(PanelEdicao, QStringLiteral("lblEdForma"));
    lblEdValor = rotuloNomeado(PanelEdicao, QStringLiteral("lblEdValor"));
    edtEdVencimento = new CampoData(PanelEdicao);
    edtEdVencimento->setObjectName(QStringLiteral("edtEdVencimento"));
    edtEdCheque = campoNomeado(PanelEdicao, QStringLiteral("edtEdCheque"), QStringLiteral("0"));
    edtEdBanco = campoNomeado(PanelEdicao, QStringLiteral("edtEdBanco"), QStringLiteral("0"));
    edtEdDocumento = campoNomeado(PanelEdicao, QStringLiteral("edtEdDocumento"), QStringLiteral("0"));
    edtEdAutorizacao = campoNomeado(PanelEdicao, QStringLiteral("edtEdAutorizacao"), QStringLiteral("0"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), PanelEdicao);
    AdvGlowButton2 = new QPushButton(QStringLiteral("X"), PanelEdicao);
    auto *fe = new QFormLayout(PanelEdicao);
    fe->addRow(QStringLiteral("FORMA"), lblEdForma);
    fe->addRow(QStringLiteral("VALOR"), lblEdValor);
    fe->addRow(QStringLiteral("VENCIMENTO"), edtEdVencimento);
    fe->addRow(QStringLiteral("Nº CHEQUE"), edtEdCheque);
    fe->addRow(QStringLiteral("Nº BANCO"), edtEdBanco);
    fe->addRow(QStringLiteral("DOCUMENTO"), edtEdDocumento);
    fe->addRow(QStringLiteral("AUTORIZAÇÃO"), edtEdAutorizacao);
    auto *be = new QHBoxLayout;
    be->addWidget(btnSalvar);
    be->addWidget(AdvGlowButton2);
    fe->addRow(be);
    PanelEdicao->hide();
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnSalvarClick);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::AdvGlowButton2Click);

    // Shows a discount preview for the chosen tender; nothing is written until Inserir, and Panel2
    // is disabled while the panel is open.
    PanelDesconto = new QGroupBox(QStringLiteral("DESCONTO POR MOEDA"), this);
    PanelDesconto->setObjectName(QStringLiteral("PanelDesconto"));
    PanelDesconto->setAutoFillBackground(true);
    lblDescPedido = rotuloNomeado(PanelDesconto, QStringLiteral("lblDescPedido"));
    lblDescParcela = rotuloNomeado(PanelDesconto, QStringLiteral("lblDescParcela"));
    lblDescPercentual = rotuloNomeado(PanelDesconto, QStringLiteral("lblDescPercentual"));
    lblDescValor = rotuloNomeado(PanelDesconto, QStringLiteral("lblDescValor"));
    lblDescCom = rotuloNomeado(PanelDesconto, QStringLiteral("lblDescCom"));
    btnInserir = new QPushButton(QStringLiteral("Inserir"), PanelDesconto);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), PanelDesconto);
    auto *fd = new QFormLayout(PanelDesconto);
    fd->addRow(QStringLiteral("VALOR DO PEDIDO"), lblDescPedido);
    fd->addRow(QStringLiteral("VALOR DA PARCELA"), lblDescParcela);
    fd->addRow(QStringLiteral("% DESCONTO"), lblDescPercentual);
    fd->addRow(QStringLiteral("VALOR DO DESCONTO"), lblDescValor);
    fd->addRow(QStringLiteral("VALOR COM DESCONTO"), lblDescCom);
    auto *bd = new QHBoxLayout;
    bd->addWidget(btnInserir);
    bd->addWidget(btnCancelar);
    fd->addRow(bd);
    PanelDesconto->hide();
    connect(btnInserir, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnInserirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::btnCancelarClick);
}

// The tender list is built when the window opens, so a tender can be chosen by keyboard too, and
// again after a release.
void TfrmParcelamentoCaixa::carregaMoedas()
{
    // m_liberado is passed in, so after a release the offer can include tenders that were withheld
    // before; pedeLiberacao decides whether AUTORIZAR is shown.
    const OfertaMoedas o = moedasDoPlano(bancoDados(), m_codcli, m_plano.numped, m_liberado);
    m_moedas = o.moedas;
    btnAutorizar->setVisible(o.pedeLiberacao);
    // Combo entries are added in m_moedas order, so the combo index and the list index match;
    // moedaEscolhida depends on that. Index -1 then forces the cashier to choose a tender.
    DBLookupComboBox1->clear();
    for (const Row &m : std::as_const(m_moedas))
        DBLookupComboBox1->addItem(m.text(QStringLiteral("moeda")), m.value(QStringLiteral("codmoeda")));
    DBLookupComboBox1->setCurrentIndex(-1);
}

// Maps the combo's index back to the tender row; gives nullopt when nothing is chosen or when the
// index falls outside the loaded list.
std::optional<Row> TfrmParcelamentoCaixa::moedaEscolhida() const
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i < 0 || i >= m_moedas.size())
        return std::nullopt;
    return m_moedas.at(i);
}

// Applies the chosen tender's rule. escolhida is true when a tender is picked and false when focus
// leaves the combo. Both cases recheck the consumer and set which document fields are open. Only a
// pick sets the due date and "nosso número". Only leaving the combo decides whether Desconto is
// shown.
void TfrmParcelamentoCaixa::aplicaRegraMoeda(bool escolhida)
{
    const std::optional<Row> m = moedaEscolhida();
    if (!m)
        return;
    const RegraMoeda &regra = regraMoeda(m->text(QStringLiteral("tipo")));
    // INSERIR is re-enabled first, so a refusal from an earlier tender does not carry over; a
    // refusal from confereConsumidor for this tender disables it again.
    Button1->setEnabled(true);
    try {
        confereConsumidor(bancoDados(), regra, m_codcli);
    } catch (const Recusa &r) {
        r.mostra();
        Button1->setEnabled(false);
    }
    // A closed field is reset to "0", so leEntrada never sends data typed for a previous tender.
    const auto ativa = [](QLineEdit *e, bool sim) {
        if (!sim)
            e->setText(QStringLiteral("0"));
        e->setEnabled(sim);
    };
    ativa(edtDocumento, regra.documento);
    ativa(edtAutorizacao, regra.autorizacao);
    ativa(edtNumCheque, regra.cheque);
    ativa(edtNumBanco, regra.cheque);
    if (escolhida) {
        // HojeFixo locks the date on today. Livre leaves it open and keeps whatever date is there.
        // Any other rule leaves it open but first resets it to today.
        edtVencimento->setEnabled(regra.vencimento != RegraMoeda::Vencimento::HojeFixo);
        if (regra.vencimento != RegraMoeda::Vencimento::Livre)
            edtVencimento->setData(QDate::currentDate());
        edtNossoNumero->setEnabled(regra.nossoNumero);
    } else
        btnDesconto->setVisible(m->number(QStringLiteral("percdesconto")) != 0);
}

void TfrmParcelamentoCaixa::DBLookupComboBox1CloseUp()
{
    aplicaRegraMoeda(true);
}

void TfrmParcelamentoCaixa::DBLookupComboBox1Exit()
{
    aplicaRegraMoeda(false);
}

// Handles a field being left, blank values, the bank check and Enter on the lines grid; all other
// events go to TfrmModelo.
bool TfrmParcelamentoCaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && saidaDoCampo(evento)) {
        if (objeto == DBLookupComboBox1)
            DBLookupComboBox1Exit();
        else if (objeto == edtValor) {
            // A blank amount becomes "0,00", and any other watched blank line edit becomes "0".
            // Desconto is enabled only if the chosen tender has a nonzero discount percentage.
            if (edtValor->text().trimmed().isEmpty())
                edtValor->setText(QStringLiteral("0,00"));
            const std::optional<Row> m = moedaEscolhida();
            btnDesconto->setEnabled(m && m->number(QStringLiteral("percdesconto")) != 0);
        } else if (auto *e = qobject_cast<QLineEdit *>(objeto); e && e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
        // Runs after the blank-to-zero step, so a blank bank number is checked as "0". A known
        // bank re-enables INSERIR; an unknown one goes through mostraRecusa, which disables
        // INSERIR and opens the bank list.
        if (objeto == edtNumBanco && edtNumBanco->isEnabled()) {
            if (bancoExiste(bancoDados(), edtNumBanco->text()))
                Button1->setEnabled(true);
            else
                mostraRecusa(recusaBanco());
        }
    }
    // The Enter key is consumed, so the grid does not also act on it.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        EditarLanamento1Click();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

// Collects one entry from the fields. On a missing tender, an invalid amount or an unreadable date
// it returns nullopt, after a warning and with focus on the field at fault. The bank, branch,
// customer and pending codrec are added so the writer needs nothing else from the form.
std::optional<EntradaPlano> TfrmParcelamentoCaixa::leEntrada()
{
    const std::optional<Row> m = moedaEscolhida();
    if (!m) {
        prompts().warning(QStringLiteral("Escolha a moeda."));
        DBLookupComboBox1->setFocus();
        return std::nullopt;
    }
    // confereCampo returns nullopt when the amount field is refused, and the entry is then
    // dropped.
    const std::optional<Money> valor = confereCampo(edtValor);
    if (!valor)
        return std::nullopt;
    EntradaPlano e;
    e.plano = m_plano;
    e.codmoeda = m->integer(QStringLiteral("codmoeda"));
    e.valor = *valor;
    e.qt = edtQtParcelas->value();
    try {
        e.vencimento = edtVencimento->data();
    } catch (const ConversionError &) {
        prompts().warning(QStringLiteral("Informe uma data de vencimento válida (dd/mm/aaaa)."));
        edtVencimento->setFocus();
        return std::nullopt;
    }
    e.documento = edtDocumento->text().trimmed();
    e.autorizacao = edtAutorizacao->text().trimmed();
    e.NumCheque = edtNumCheque->text().trimmed();
    e.NumBanco = edtNumBanco->text().trimmed();
    e.NossoNumero = edtNossoNumero->text().trimmed();
    e.codbanco = DBLookupComboBox2->currentData().toLongLong();
    // The branch code keeps only the digits of the session's current company code.
    e.codfilial = SoNumeros(sessao().CodEmpresaAtual).toLongLong();
    e.codcli = m_codcli;
    e.pendente = m_codrec;
    return e;
}

// Shows a refusal and moves focus to the field it names; a campo missing from this map gives a
// null widget, so focus stays where it is.
void TfrmParcelamentoCaixa::mostraRecusa(const Recusa &r)
{
    r.mostra();
    const QHash<QString, QWidget *> campos = {{QStringLiteral("documento"), edtDocumento},
                                             {QStringLiteral("autorizacao"), edtAutorizacao},
                                             {QStringLiteral("NumCheque"), edtNumCheque},
                                             {QStringLiteral("NumBanco"), edtNumBanco},
                                             {QStringLiteral("valor"), edtValor},
                                             {QStringLiteral("qtparcelas"), edtQtParcelas},
                                             {QStringLiteral("dtvencimento"), edtVencimento},
                                             {QStringLiteral("codmoeda"), DBLookupComboBox1}};
    if (QWidget *w = campos.value(r.campo))
        w->setFocus();
    if (r.campo == QLatin1String("NumBanco")) {
        // The bank list hands each choice to "Nº BANCO"; INSERIR waits until the field is left
        // again with a bank that exists.
        Button1->setEnabled(false);
        abreListaBancos(this, [this](qint64 codbanco) { edtNumBanco->setText(QString::number(codbanco)); });
    }
}

void TfrmParcelamentoCaixa::Button1Click()
{
    // A disabled INSERIR stays inert even if this handler is reached by another route.
    if (!Button1->isEnabled())
        return;
    std::optional<EntradaPlano> e = leEntrada();
    if (!e)
        return;
    Database &db = bancoDados();
    try {
        // divideValor runs before any database check, so an amount that cannot be split by the
        // chosen count is refused first.
        divideValor(e->valor, e->qt);
        confereEntrada(db, *e);
        // perguntasExcesso gives how many confirmations the excess needs; any "no" returns before
        // GeraParcelas, so nothing is written.
        const int perguntas = perguntasExcesso(totaisPlano(db, m_plano, m_total), m_total, e->valor);
        for (int i = 0; i < perguntas; ++i)
            if (!prompts().question(QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja"
                                                   " continuar para gerar crédito?")))
                return;
        GeraParcelas(db, *e);
    } catch (const Recusa &r) {
        mostraRecusa(r);
        return;
    }
    // The next entry starts again at one installment, with the new line count already loaded.
    edtQtParcelas->setValue(1);
    atualizaLinhas();
    edtParcela->setFocus();
    // A cash or points line is always due today; the next line of another tender a month later.
    if (!edtVencimento->isEnabled())
        edtVencimento->setData(QDate::currentDate());
    else
        edtVencimento->setData(e->vencimento.addMonths(1));
    edtNossoNumero->setText(QStringLiteral("0"));
    edtNumCheque->setText(QStringLiteral("0"));
    btnDesconto->hide();
}

// Reloads the lines and the totals row from the database after each change. Using a client's
// credit (btnCredito) is allowed only while the plan has no lines, and the PARCELA field shows the
// count plus one.
void TfrmParcelamentoCaixa::atualizaLinhas()
{
    Database &db = bancoDados();
    qryParcelas->setTabela(tabelaLinhasPlano(db, m_plano));
    const TotaisPlano t = totaisPlano(db, m_plano, m_total);
    lblQtde->setText(QString::number(t.qtde));
    lblValorParcelas->setText(FormataMascara(t.soma, mascaraPlano));
    lblDescontos->setText(FormataMascara(t.descontos, mascaraPlano));
    lblSaldo->setText(FormataMascara(t.saldo, mascaraPlano));
    btnCredito->setEnabled(t.qtde == 0);
    edtParcela->setText(QString::number(t.qtde + 1));
}

void TfrmParcelamentoCaixa::releValor()
{
    Label3->setText(FormataMascara(m_total, mascaraPlano));
    lblTotalPedido->setText(FormataMascara(m_total, mascaraPlano));
}

// Opens the edit panel for the current line. m_editando keeps that line's codforma, so
// btnSalvarClick knows what to write and can reselect the row. The grid is disabled until
// AdvGlowButton2Click closes the panel.
void TfrmParcelamentoCaixa::EditarLanamento1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    m_editando = qryParcelas->valor(i.row(), QStringLiteral("codforma")).toLongLong();
    lblEdForma->setText(qryParcelas->valor(i.row(), QStringLiteral("forma")).toString());
    lblEdValor->setText(FormataMascara(Money::fromDouble(qryParcelas->valor(i.row(), QStringLiteral("valor")).toDouble()),
                                       mascaraPlano));
    edtEdVencimento->setData(qryParcelas->valor(i.row(), QStringLiteral("dtvencimento")).toDate());
    edtEdCheque->setText(qryParcelas->valor(i.row(), QStringLiteral("NumCheque")).toString());
    edtEdBanco->setText(qryParcelas->valor(i.row(), QStringLiteral("NumBanco")).toString());
    edtEdDocumento->setText(qryParcelas->valor(i.row(), QStringLiteral("documento")).toString());
    edtEdAutorizacao->setText(qryParcelas->valor(i.row(), QStringLiteral("autorizacao")).toString());
    PanelEdicao->adjustSize();
    PanelEdicao->move((width() - PanelEdicao->width()) / 2, (height() - PanelEdicao->height()) / 2);
    PanelEdicao->show();
    PanelEdicao->raise();
    DBGrid1->setEnabled(false);
}

// Only the date and document fields are saved. An unreadable date or a refusal keeps the panel
// open. After the reload the same line is found again by codforma, because its row position may
// have changed.
void TfrmParcelamentoCaixa::btnSalvarClick()
{
    EdicaoLinha e;
    try {
        e.dtvencimento = edtEdVencimento->data();
    } catch (const ConversionError &) {
        prompts().warning(QStringLiteral("Informe uma data de vencimento válida (dd/mm/aaaa)."));
        edtEdVencimento->setFocus();
        return;
    }
    e.NumCheque = edtEdCheque->text().trimmed();
    e.NumBanco = edtEdBanco->text().trimmed();
    e.documento = edtEdDocumento->text().trimmed();
    e.autorizacao = edtEdAutorizacao->text().trimmed();
    try {
        editaLinhaPlano(bancoDados(), m_editando, e);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    AdvGlowButton2Click();
    atualizaLinhas();
    for (int i = 0; i < qryParcelas->rowCount(); ++i)
        if (qryParcelas->valor(i, QStringLiteral("codforma")).toLongLong() == m_editando)
            DBGrid1->selectRow(i);
}

void TfrmParcelamentoCaixa::AdvGlowButton2Click()
{
    PanelEdicao->hide();
    DBGrid1->setEnabled(true);
}

// Deletes the current line after confirmation; an empty grid or a missing selection only shows a
// message.
void TfrmParcelamentoCaixa::Excluir1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (qryParcelas->rowCount() == 0 || !i.isValid()) {
        prompts().info(QStringLiteral("Não há registros a serem excluídos."));
        return;
    }
    if (!prompts().question(QStringLiteral("Deseja excluir este lançamento?")))
        return;
    excluiLinhaPlano(bancoDados(), qryParcelas->valor(i.row(), QStringLiteral("codforma")).toLongLong());
    atualizaLinhas();
}

// Builds the discount preview for the typed amount and the chosen tender's percentage. A refusal
// from calculaDesconto leaves the panel closed. The order value shown is copied from the header
// label.
void TfrmParcelamentoCaixa::btnDescontoClick()
{
    const std::optional<Row> m = moedaEscolhida();
    const std::optional<Money> valor = confereCampo(edtValor);
    if (!m || !valor)
        return;
    try {
        const DescontoMoeda d = calculaDesconto(*valor, m->number(QStringLiteral("percdesconto")));
        lblDescPedido->setText(Label3->text());
        lblDescParcela->setText(FormataMascara(d.bruto, QStringLiteral("#,##0.00")));
        lblDescPercentual->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d.percentual));
        lblDescValor->setText(FormataMascara(d.desconto, QStringLiteral("#,##0.00")));
        lblDescCom->setText(FormataMascara(d.liquido, QStringLiteral("#,##0.00")));
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    PanelDesconto->adjustSize();
    PanelDesconto->move((width() - PanelDesconto->width()) / 2, (height() - PanelDesconto->height()) / 2);
    PanelDesconto->show();
    PanelDesconto->raise();
    Panel2->setEnabled(false);
}

// Reads the entry fields again; Panel2 was disabled while the panel was open, so they still match
// the preview. A refusal keeps the panel open.
void TfrmParcelamentoCaixa::btnInserirClick()
{
    std::optional<EntradaPlano> e = leEntrada();
    if (!e)
        return;
    try {
        insereParcelaDescontada(bancoDados(), *e);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    atualizaLinhas();
    btnCancelarClick();
}

void TfrmParcelamentoCaixa::btnCancelarClick()
{
    PanelDesconto->hide();
    Panel2->setEnabled(true);
}

// Uses a credit typed in by code. A true result means the credit matched the purchase, and the
// window closes. Otherwise the remaining total is reread from the pending row, and the header and
// lines are redrawn.
void TfrmParcelamentoCaixa::btnCreditoClick()
{
    bool ok = false;
    const QString codigo = QInputDialog::getText(this, QStringLiteral("APROVEITAR CRÉDITO"),
                                                 QStringLiteral("DIGITE O CÓDIGO DO CRÉDITO"), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    bool igual = false;
    try {
        igual = aproveitaCreditoSemCliente(bancoDados(), m_plano, m_codrec, codigo, m_codcli,
                                           {SoNumeros(sessao().CodUsuarioLogado).toLongLong(), sessao().UsuarioLogado});
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    if (igual) {
        prompts().info(QStringLiteral("Crédito igual ao valor da compra"));
        close();
        return;
    }
    if (const std::optional<Row> p = pendenteDoPlano(bancoDados(), m_codrec))
        m_total = Money::fromDoubleCents(p->number(QStringLiteral("vlliq")));
    releValor();
    atualizaLinhas();
}

void TfrmParcelamentoCaixa::AproveitarCrdito1Click()
{
    const QModelIndex i = DBGrid3->currentIndex();
    if (!i.isValid())
        return;
    // Credits can be used only before any line exists, the same rule that enables btnCredito.
    if (qryParcelas->rowCount() > 0) {
        prompts().warning(QStringLiteral("Não posso prosseguir com a operação pelo fato de ter parcelas lançadas."));
        return;
    }
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Valor à aproveitar"),
                                                QStringLiteral("Informe o valor que deseja aproveitar"), QLineEdit::Normal,
                                                QString(), &ok);
    if (!ok)
        return;
    Database &db = bancoDados();
    bool quitado = false;
    try {
        // The typed value goes through leNumero with its own rule; a refusal there, or from
        // aproveitaCreditoCliente, is shown and nothing changes. Answering "no" returns without
        // writing.
        const Money valor = leNumero(texto, regraValorAproveitar());
        if (!prompts().question(QStringLiteral("Deseja aproveitar esse crédito?")))
            return;
        quitado = aproveitaCreditoCliente(db, m_plano, m_codrec, qryCredito->valor(i.row(), QStringLiteral("CodCred")).toLongLong(),
                                          valor, {SoNumeros(sessao().CodUsuarioLogado).toLongLong(), sessao().UsuarioLogado});
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // When the credit settles the pending total, the window closes. Otherwise the credit list and
    // the total are reread, so the grid shows the credit's new state.
    if (quitado) {
        close();
        return;
    }
    qryCredito->setTabela(creditosDoCliente(db, m_codcli));
    if (const std::optional<Row> p = pendenteDoPlano(db, m_codrec))
        m_total = Money::fromDoubleCents(p->number(QStringLiteral("vlliq")));
    releValor();
    atualizaLinhas();
}

// The release window is modal. Its aoLiberar callback sets m_liberado and rebuilds the tender
// list, which also clears the current tender choice.
void TfrmParcelamentoCaixa::btnAutorizarClick()
{
    TfrmLiberacaoParcelamento janela(this);
    janela.dados = {QString(), QString(), m_plano.numped, m_cliente, m_total};
    janela.aoLiberar = [this] {
        m_liberado = true;
        carregaMoedas();
    };
    janela.exec();
}

// A window whose open step failed just rejects. Otherwise the exit limit is checked first, and a
// refusal keeps the window open. Example on a total of 500,00: lines of 600,00 give saldo -100,00
// and conclude with credit after confirmation. Lines of 300,00 give saldo 200,00, and after
// confirmation the whole plan is deleted. Lines of exactly 500,00 conclude. No lines only clears
// credits, when that is switched on.
void TfrmParcelamentoCaixa::btnSairClick()
{
    Database &db = bancoDados();
    if (!m_aberta) {
        reject();
        return;
    }
    try {
        verificaLimiteSaida(limitePlano(db, m_plano, m_codcli));
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    const TotaisPlano t = totaisPlano(db, m_plano, m_total);
    if (t.qtde > 0 && t.saldo < Money()) {
        if (!prompts().question(QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar"
                                               " e gerar crédito?")))
            return;
        ConcluiParcelamento(true);
        return;
    }
    if (t.qtde > 0 && t.saldo > Money()) {
        if (!prompts().question(QStringLiteral("Por favor informe o resto das parcelas, caso contrário excluirei todo o"
                                               " parcelamento. Deseja realmente fechar esta rotina?")))
            return;
        excluiPlano(db, m_plano);
        accept();
        return;
    }
    if (t.qtde > 0) {
        ConcluiParcelamento(false);
        return;
    }
    apagaCreditosSeLigado();
    accept();
}

// Concludes the plan in place of the pending codrec. On a refusal the lines are reloaded and the
// window stays open. On success every returned warning is shown before the contract is printed and
// the window accepted.
void TfrmParcelamentoCaixa::ConcluiParcelamento(bool aceitaCredito)
{
    Database &db = bancoDados();
    ConclusaoPlano c;
    c.plano = m_plano;
    c.codcli = m_codcli;
    c.codvendedor = m_codvendedor;
    c.substituidos = {m_codrec};
    c.aceitaCredito = aceitaCredito;
    // The same company switch is read here and in apagaCreditosSeLigado, so concluding and leaving
    // with no lines treat consumer credits alike.
    c.apagaCreditosConsumidor = apagaCreditosConsumidorLigado(sessao().qryEmpresa, cnpjApagaCreditosConsumidor());
    ResultadoConclusao r;
    try {
        r = concluiPlano(db, c, quemConcluiDaSessao());
    } catch (const Recusa &recusa) {
        recusa.mostra();
        atualizaLinhas();
        return;
    }
    for (const QString &aviso : std::as_const(r.avisos))
        prompts().info(aviso, QStringLiteral("Aviso"));
    ImprimeContrato(db, m_plano.numped, contratoDoPlano(), this);
    accept();
}

void TfrmParcelamentoCaixa::apagaCreditosSeLigado()
{
    if (apagaCreditosConsumidorLigado(sessao().qryEmpresa, cnpjApagaCreditosConsumidor()))
        apagaCreditosConsumidor(bancoDados());
}

// m_aberta is cleared before anything else, so a second call does nothing. The filter is dropped,
// and both cashier refresh callbacks run when they are set.
void TfrmParcelamentoCaixa::restauraCaixa()
{
    if (!m_aberta)
        return;
    m_aberta = false;
    auto &caixa = contexto().caixa;
    if (!caixa)
        return;
    caixa->filtroCodrec.reset();
    if (caixa->atualizaPendentes)
        caixa->atualizaPendentes();
    if (caixa->atualizaTotaisPendentes)
        caixa->atualizaTotaisPendentes();
}

// accept and reject end here, so the cashier filter is lifted on every closing path before the
// base class closes the dialog.
void TfrmParcelamentoCaixa::done(int resultado)
{
    restauraCaixa();
    TfrmModelo::done(resultado);
}

#include "moc_UParcelamentoCaixa.cpp"
