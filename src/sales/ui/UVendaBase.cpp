/*
 * Holds the parts that every sale window shares: the bar buttons and clock, the product group, the
 * person's code field, the item grid with totals, and the exit checks on typed fields. A derived
 * window calls montaBarra, optionally criaCampoPessoa, grupoProduto and gradeItens, then
 * estadoOcioso. Novo enables the order and calls abrePedido. Incluir and Finalizar run their
 * writes through gravaNoPedido: PedidoEncerrado sends the window idle, and another Recusa goes to
 * largaPedidoFechado and then to the window's own handler. Field exits are kept in m_saidas and
 * run from eventFilter, with m_verificando blocking nested runs.
 */
#include "UVendaBase.h"

#include "Campos.h"
#include "Database.h"
#include "OrdemServico.h"
#include "Prompts.h"
#include "Recusa.h"
#include "VendasCampos.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfrmVendaBase::TfrmVendaBase(QWidget *parent, const QString &nome, const QString &titulo, int largura, int altura)
    : TfrmModelo(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(largura, altura);
    // Applies to any label in the window whose valor property is true.
    setStyleSheet(QStringLiteral("QLabel[valor=\"true\"] { color: maroon; font-weight: bold; }"));

    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnFinalizar = botaoDaBarra(QStringLiteral("Finalizar"), QStringLiteral("btnFinalizar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    lblHora = rotuloNomeado(Panel1, QStringLiteral("lblHora"));
    lblHora->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    Timer1 = relogioVendas(lblHora, this);
    lblPedido = valorVendas(this, QStringLiteral("lblPedido"));
    connect(btnNovo, &QPushButton::clicked, this, &TfrmVendaBase::btnNovoClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmVendaBase::btnFinalizarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // An open order is finished or cancelled before the window goes.
    setFechaSoComBotao(btnSair);
}

// Builds the layout on Panel1, so it is meant to be called once per window, since a widget holds a
// single layout.
void TfrmVendaBase::montaBarra(std::initializer_list<QPushButton *> botoes, std::initializer_list<QWidget *> depois)
{
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : botoes)
        barra->addWidget(b);
    // The gap is added only when there are widgets to place after the buttons.
    if (depois.size() > 0)
        barra->addSpacing(20);
    for (QWidget *w : depois)
        barra->addWidget(w);
    barra->addStretch();
    // After the stretch, the clock sits at the right edge.
    barra->addWidget(lblHora);
}

// Sets edtCodfunc and btnFunc. grupoProduto looks at edtCodfunc to decide whether to make them, so
// a window that wants them elsewhere calls this first.
void TfrmVendaBase::criaCampoPessoa(QWidget *pai, int largura)
{
    edtCodfunc = campoVendas(pai, QStringLiteral("edtCodfunc"), largura);
    btnFunc = botaoBuscaVendas(pai, QStringLiteral("btnFunc"));
}

QGroupBox *TfrmVendaBase::grupoProduto(QWidget *pai)
{
    auto *grupo = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), pai);
    edtCodigo = campoVendas(grupo, QStringLiteral("edtCodigo"));
    btnProd = botaoBuscaVendas(grupo, QStringLiteral("btnProd"));
    connect(btnProd, &QPushButton::clicked, this, &TfrmVendaBase::btnProdClick);
    edtQt = campoVendas(grupo, QStringLiteral("edtQt"), 80);
    // Made only when the window didn't already make the person's field, so it lands in the group
    // after the quantity.
    if (!edtCodfunc)
        criaCampoPessoa(grupo, 80);
    edtPr = campoVendas(grupo, QStringLiteral("edtPr"));
    // This is the general quantity rule; mostraProduto replaces it with the rule for the chosen
    // product.
    aplicaRegra(edtQt, regraQuantidadeVenda());
    aplicaRegra(edtPr, regraPrecoVenda());
    edtPerDesc = campoVendas(grupo, QStringLiteral("edtPerDesc"), 80);
    // The user can't type a percentage; only the windows' price exits and limpaItem set it.
    edtPerDesc->setEnabled(false);
    lblItem = valorVendas(grupo, QStringLiteral("lblItem"));
    lblPunit = valorVendas(grupo, QStringLiteral("lblPunit"));
    lblEstoque = valorVendas(grupo, QStringLiteral("lblEstoque"));
    btnIncluir = new QPushButton(QStringLiteral("Incluir Produto"), grupo);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmVendaBase::btnIncluirClick);
    // The code and quantity checks run when the focus leaves these fields, through eventFilter.
    aoSair(edtCodigo, [this] { edtCodigoExit(); });
    aoSair(edtQt, [this] { edtQtExit(); });
    return grupo;
}

// Creates qryItens, DBGrid1 and the three total labels. estadoOcioso uses all of them, so this
// must run before it.
QHBoxLayout *TfrmVendaBase::gradeItens(QWidget *pai, const QList<ColunaLista> &colunas)
{
    qryItens = new ModeloLista(colunas, this);
    DBGrid1 = gradeDaLista(pai, qryItens, QStringLiteral("DBGrid1"));
    TotaisNaTela totais;
    QHBoxLayout *rodape = rodapeTotaisVenda(pai, totais);
    lblTotalBruto = totais.bruto;
    lblDesconto = totais.desconto;
    lblTotalLiquido = totais.liquido;
    return rodape;
}

void TfrmVendaBase::aoSair(QLineEdit *campo, std::function<void()> saida)
{
    // A field registered again has its earlier check replaced, since the hash keeps one check per
    // field.
    m_saidas.insert(campo, std::move(saida));
    campo->installEventFilter(this);
}

void TfrmVendaBase::escolheESai(QLineEdit *campo, std::optional<qint64> escolhido, const std::function<void()> &saida)
{
    // A cancelled pick list leaves the field and the window as they were.
    if (!escolheParaCampo(campo, escolhido))
        return;
    // The check runs directly here; the flag stops focus changes it causes from running other
    // fields' exits meanwhile.
    m_verificando = true;
    saida();
    m_verificando = false;
}

void TfrmVendaBase::ligaPedido(bool aberto)
{
    btnNovo->setEnabled(!aberto);
    btnSair->setEnabled(!aberto);
    // Incluir stays off whether the order opens or closes; the windows' price exits turn it on.
    btnIncluir->setEnabled(false);
    QList<QWidget *> campos{btnFinalizar, btnProd, btnFunc, edtCodigo, edtQt, edtCodfunc, edtPr};
    // Each window's own order fields open and close together with the shared ones.
    campos << camposDoPedido();
    for (QWidget *w : campos)
        w->setEnabled(aberto);
}

void TfrmVendaBase::estadoOcioso()
{
    ligaPedido(false);
    // Zero marks that no order is open; item deletion tests for it.
    m_numped = 0;
    m_produto.reset();
    qryItens->setTabela(Tabela());
    // The totals are hidden between orders. lblPedido keeps the last number shown.
    for (QLabel *l : {lblTotalBruto, lblDesconto, lblTotalLiquido})
        l->setVisible(false);
}

void TfrmVendaBase::btnNovoClick()
{
    // Fields are enabled before abrePedido, because it gives focus to a field, and a disabled
    // field can't take focus.
    ligaPedido(true);
    m_numped = abrePedido();
    limpaItem();
    m_totais = TotaisVenda();
    lblPedido->setText(QString::number(m_numped));
    recarregaItens();
    // A new order shows a net total of 0 before any item.
    lblTotalLiquido->setText(QStringLiteral("0"));
}

void TfrmVendaBase::mostraProduto(const std::optional<Row> &produto)
{
    // Kept for the quantity and price exits. nullopt clears every label and brings back the
    // general quantity rule.
    m_produto = produto;
    aplicaRegra(edtQt, regraQuantidadeVenda(produto));
    const Row p = produto.value_or(Row());
    lblItem->setText(p.text(QStringLiteral("descricao")));
    lblPunit->setText(produto ? Money::fromDouble(p.number(QStringLiteral("punit"))).toString() : QString());
    // Stock is shown with one decimal and a comma, for example 12.5 becomes "12,5" and 3 becomes
    // "3,0".
    lblEstoque->setText(
        produto
            ? QString::number(p.number(QStringLiteral("qtestoque")), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
            : QString());
    // The table price is offered as the negotiated one.
    if (produto)
        edtPr->setText(Money::fromDouble(p.number(QStringLiteral("punit"))).toPlainString());
}

void TfrmVendaBase::edtCodigoExit()
{
    const std::optional<Row> produto = produtoVenda(bancoDados(), edtCodigo->text());
    // When produtoEncontradoVenda reports no product, the labels and m_produto are left untouched.
    if (!produtoEncontradoVenda(produto, edtCodigo, [this] { btnProdClick(); }))
        return;
    mostraProduto(produto);
}

void TfrmVendaBase::btnProdClick()
{
    // The pick list hands its choice over through the code field, as if it had been typed.
    if (const std::optional<qint64> codigo = escolheProduto()) {
        edtCodigo->setText(QString::number(*codigo));
        // The product is read again by the code now in the field, the same lookup used for a typed
        // code.
        mostraProduto(produtoVenda(bancoDados(), edtCodigo->text()));
    }
}

void TfrmVendaBase::edtQtExit()
{
    saiQuantidadeVenda(edtQt, m_produto);
}

void TfrmVendaBase::limpaItem()
{
    // Cleared by every item inclusion and deletion; mostraProduto with nullopt also resets
    // m_produto.
    edtPerDesc->setText(QStringLiteral("0"));
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    mostraProduto(std::nullopt);
}

void TfrmVendaBase::mostraTotais()
{
    mostraTotaisVenda({lblTotalBruto, lblDesconto, lblTotalLiquido}, m_totais);
}

void TfrmVendaBase::recarregaItens()
{
    qryItens->setTabela(itensVenda(bancoDados(), m_numped));
}

void TfrmVendaBase::itemRecusado(const Recusa &recusa)
{
    // The field named by the refusal is chosen among these four.
    focaCampoRecusado(recusa, {edtCodigo, edtQt, edtPr, edtCodfunc});
}

bool TfrmVendaBase::gravaNoPedido(const std::function<void()> &escrita,
                                  const std::function<void(const Recusa &)> &recusada)
{
    try {
        escrita();
        return true;
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        estadoOcioso();
    } catch (const Recusa &r) {
        r.mostra();
        // When the window has let a closed order go, it is already idle, so the window's refusal
        // handler is skipped.
        if (!largaPedidoFechado())
            recusada(r);
    }
    return false;
}

void TfrmVendaBase::btnIncluirClick()
{
    // m_totais changes only when incluiItem returns; a refusal leaves the previous totals.
    if (!gravaNoPedido([this] { m_totais = incluiItem(); }, [this](const Recusa &r) { itemRecusado(r); }))
        return;
    mostraTotais();
    limpaItem();
    recarregaItens();
    // Runs last, so a window's focus change follows the clearing and reloading.
    itemIncluido();
}

void TfrmVendaBase::btnFinalizarClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer encerrar o pedido?")))
        return;
    // After finishing, the window goes idle before the success message.
    if (!gravaNoPedido([this] { finalizaPedido(); }, [this](const Recusa &) { finalizacaoRecusada(); }))
        return;
    estadoOcioso();
    prompts().info(QStringLiteral("Pedido gravado com sucesso."));
}

bool TfrmVendaBase::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto saida = m_saidas.constFind(objeto);
    // Only registered fields, and only on the event that saidaDoCampo counts as leaving. A
    // disabled field, or a check already running, skips the exit.
    if (saida != m_saidas.constEnd() && saidaDoCampo(evento) && !m_verificando &&
        static_cast<QWidget *>(objeto)->isEnabled()) {
        // A message or a search opened by one exit must not run the exits again.
        m_verificando = true;
        (*saida)();
        m_verificando = false;
    }
    // The event is always passed on; this filter never consumes it.
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UVendaBase.cpp"
