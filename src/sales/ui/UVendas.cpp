#include "UVendas.h"

#include "Campos.h"
#include "DataBr.h"
#include "Database.h"
#include "OrdemServico.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Pesquisas.h"
#include "TextHelpers.h"
#include "UVendasPesquisas.h"
#include "VendasCampos.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString textoDecimalVendas(double v, int casas)
{
    return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TfrmVendas::TfrmVendas(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmVendas"));
    setWindowTitle(QStringLiteral("Venda de Produtos e Serviços"));
    resize(980, 640);
    setStyleSheet(QStringLiteral("QLabel[valor=\"true\"] { color: maroon; font-weight: bold; }"));

    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnFinalizar = botaoDaBarra(QStringLiteral("Finalizar"), QStringLiteral("btnFinalizar"), Panel1);
    btnCancel = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancel"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    lblHora = rotuloNomeado(Panel1, QStringLiteral("lblHora"));
    lblHora->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : {btnNovo, btnFinalizar, btnCancel, btnSair})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(lblHora);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmVendas::btnNovoClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmVendas::btnFinalizarClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmVendas::btnCancelClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // An open order is finished or cancelled before the window goes.
    setFechaSoComBotao(btnSair);
    Timer1 = relogioVendas(lblHora, this);

    PageControl1 = new QTabWidget(Panel2);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Detalhes"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Itens"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            TabSheet2Show();
    });
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(PageControl1);

    // "Detalhes": the customer and the open receivables.
    edtCodCli = campoVendas(TabSheet1, QStringLiteral("edtCodCli"), 140);
    btnPesquisaCliente = new QPushButton(QStringLiteral("..."), TabSheet1);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setFocusPolicy(Qt::NoFocus);
    connect(btnPesquisaCliente, &QPushButton::clicked, this, &TfrmVendas::btnPesquisaClienteClick);
    lblCliente = valorVendas(TabSheet1, QStringLiteral("lblCliente"));
    lblEndereco = valorVendas(TabSheet1, QStringLiteral("lblEndereco"));
    lblBairro = valorVendas(TabSheet1, QStringLiteral("lblBairro"));
    lblCidade = valorVendas(TabSheet1, QStringLiteral("lblCidade"));
    lblUF = valorVendas(TabSheet1, QStringLiteral("lblUF"));
    lblCep = valorVendas(TabSheet1, QStringLiteral("lblCep"));
    lblFone1 = valorVendas(TabSheet1, QStringLiteral("lblFone1"));
    lblFone2 = valorVendas(TabSheet1, QStringLiteral("lblFone2"));
    lblFone3 = valorVendas(TabSheet1, QStringLiteral("lblFone3"));
    lblUltVisita = valorVendas(TabSheet1, QStringLiteral("lblUltVisita"));
    lblObs = valorVendas(TabSheet1, QStringLiteral("lblObs"));
    lblObs->setWordWrap(true);
    auto *g1 = new QGridLayout(TabSheet1);
    g1->addWidget(new QLabel(QStringLiteral("Digite o código do cliente desejado:"), TabSheet1), 0, 0, 1, 4);
    auto *linhaCli = new QHBoxLayout;
    linhaCli->addWidget(edtCodCli);
    linhaCli->addWidget(btnPesquisaCliente);
    linhaCli->addWidget(lblCliente, 1);
    g1->addLayout(linhaCli, 1, 0, 1, 4);
    const QList<QPair<QString, QLabel *>> dados = {{"Endereco:", lblEndereco},
                                                   {"Bairro:", lblBairro},
                                                   {"Cidade:", lblCidade},
                                                   {"UF:", lblUF},
                                                   {"Cep:", lblCep},
                                                   {"Fone 1:", lblFone1},
                                                   {"Fone 2:", lblFone2},
                                                   {"Fone 3:", lblFone3},
                                                   {"Dt. Últ. Visita:", lblUltVisita}};
    for (int i = 0; i < dados.size(); ++i) {
        g1->addWidget(new QLabel(dados.at(i).first, TabSheet1), 2 + i / 2, (i % 2) * 2);
        g1->addWidget(dados.at(i).second, 2 + i / 2, (i % 2) * 2 + 1);
    }
    g1->addWidget(new QLabel(QStringLiteral("Observação:"), TabSheet1), 7, 0);
    g1->addWidget(lblObs, 7, 1, 1, 3);
    qryAbertos = new ModeloLista({{"numped", "Pedidos em Aberto", 120},
                                  {"parcela", "Parc", 50},
                                  {"dtfaturamento", "Faturamento", 100},
                                  {"dtvencimento", "Vencimento", 100},
                                  {"atraso", "Atraso", 60},
                                  {"vlliq", "Valor"}},
                                 this);
    DBGrid2 = gradeDaLista(TabSheet1, qryAbertos, QStringLiteral("DBGrid2"));
    g1->addWidget(DBGrid2, 8, 0, 1, 4);
    g1->setRowStretch(8, 1);
    g1->setColumnStretch(1, 1);
    g1->setColumnStretch(3, 1);

    // "Itens": the product or service being added and the order's items.
    auto *grupo = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), TabSheet2);
    edtCodigo = campoVendas(grupo, QStringLiteral("edtCodigo"));
    btnProd = new QPushButton(QStringLiteral("..."), grupo);
    btnProd->setObjectName(QStringLiteral("btnProd"));
    btnProd->setFocusPolicy(Qt::NoFocus);
    connect(btnProd, &QPushButton::clicked, this, &TfrmVendas::btnProdClick);
    edtQt = campoVendas(grupo, QStringLiteral("edtQt"), 80);
    edtCodfunc = campoVendas(grupo, QStringLiteral("edtCodfunc"), 80);
    btnFunc = new QPushButton(QStringLiteral("..."), grupo);
    btnFunc->setObjectName(QStringLiteral("btnFunc"));
    btnFunc->setFocusPolicy(Qt::NoFocus);
    connect(btnFunc, &QPushButton::clicked, this, &TfrmVendas::btnFuncClick);
    lblAtendente = valorVendas(grupo, QStringLiteral("lblAtendente"));
    edtPr = campoVendas(grupo, QStringLiteral("edtPr"));
    aplicaRegra(edtQt, regraQuantidadeVenda());
    aplicaRegra(edtPr, regraPrecoVenda());
    edtPerDesc = campoVendas(grupo, QStringLiteral("edtPerDesc"), 80);
    edtPerDesc->setEnabled(false);
    lblItem = valorVendas(grupo, QStringLiteral("lblItem"));
    lblPunit = valorVendas(grupo, QStringLiteral("lblPunit"));
    lblEstoque = valorVendas(grupo, QStringLiteral("lblEstoque"));
    lblMenorPreco = valorVendas(grupo, QStringLiteral("lblMenorPreco"));
    lblPedido = valorVendas(grupo, QStringLiteral("lblPedido"));
    btnIncluir = new QPushButton(QStringLiteral("Incluir Produto"), grupo);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmVendas::btnIncluirClick);
    auto *g2 = new QGridLayout(grupo);
    g2->addWidget(new QLabel(QStringLiteral("Código:"), grupo), 0, 0);
    auto *linhaProd = new QHBoxLayout;
    linhaProd->addWidget(edtCodigo);
    linhaProd->addWidget(btnProd);
    g2->addLayout(linhaProd, 1, 0);
    g2->addWidget(new QLabel(QStringLiteral("Qtde:"), grupo), 0, 1);
    g2->addWidget(edtQt, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Atendente:"), grupo), 0, 2);
    auto *linhaFunc = new QHBoxLayout;
    linhaFunc->addWidget(edtCodfunc);
    linhaFunc->addWidget(btnFunc);
    linhaFunc->addWidget(lblAtendente, 1);
    g2->addLayout(linhaFunc, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Preço negociado:"), grupo), 0, 3);
    g2->addWidget(edtPr, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("(%)Desc.:"), grupo), 0, 4);
    g2->addWidget(edtPerDesc, 1, 4);
    auto *detalhe = new QHBoxLayout;
    const QList<QPair<QString, QLabel *>> produto = {{"Item:", lblItem},
                                                     {"Preço Unitário:", lblPunit},
                                                     {"Estoque:", lblEstoque},
                                                     {"Menor Preço:", lblMenorPreco},
                                                     {"Pedido:", lblPedido}};
    for (const auto &p : produto) {
        detalhe->addWidget(new QLabel(p.first, grupo));
        detalhe->addWidget(p.second, p.second == lblItem ? 1 : 0);
    }
    g2->addLayout(detalhe, 2, 0, 1, 5);
    g2->addWidget(btnIncluir, 3, 4);
    g2->setColumnStretch(2, 1);

    qryItens = new ModeloLista({{"codprod", "Código:", 80},
                                {"descricao", "Descrição:", 300},
                                {"qt", "Qtde:", 60},
                                {"ptabela", "Preço:", 90},
                                {"vldesc", "% Desc", 70},
                                {"punit", "Pr.Venda:", 90},
                                {"vlliq", "Vl. Total:"}},
                               this);
    DBGrid1 = gradeDaLista(TabSheet2, qryItens, QStringLiteral("DBGrid1"));
    PopupMenu1 = menuDaGradeVendas(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("Excluir Item"), this, &TfrmVendas::ExcluirItem1Click);
    TotaisNaTela totais;
    QHBoxLayout *rodape = rodapeTotaisVenda(TabSheet2, totais);
    lblTotalBruto = totais.bruto;
    lblDesconto = totais.desconto;
    lblTotalLiquido = totais.liquido;
    auto *l2 = new QVBoxLayout(TabSheet2);
    l2->addWidget(grupo);
    l2->addWidget(DBGrid1, 1);
    l2->addLayout(rodape);

    for (QLineEdit *e : {edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr})
        e->installEventFilter(this);
    estadoOcioso();
}

TfrmVendas::~TfrmVendas() = default;

void TfrmVendas::estadoOcioso()
{
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{btnFinalizar, btnCancel, btnIncluir, btnPesquisaCliente, btnProd,
                                                       btnFunc, edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr})
        w->setEnabled(false);
    PageControl1->setCurrentWidget(TabSheet1);
    edtPerDesc->setText(QStringLiteral("0"));
    m_numped = 0;
    m_codcli = 0;
    m_produto.reset();
    qryItens->setTabela(Tabela());
    qryAbertos->setTabela(Tabela());
    for (QLabel *l : {lblTotalBruto, lblDesconto, lblTotalLiquido})
        l->setVisible(false);
}

void TfrmVendas::btnNovoClick()
{
    qryAbertos->setTabela(Tabela());
    PageControl1->setCurrentWidget(TabSheet1);
    btnNovo->setEnabled(false);
    btnSair->setEnabled(false);
    btnIncluir->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{btnFinalizar, btnCancel, btnPesquisaCliente, btnProd, btnFunc,
                                                       edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr})
        w->setEnabled(true);
    edtCodCli->clear();
    mostraCliente(std::nullopt);
    limpaItem();
    m_codcli = 0;
    m_numped = abreVenda(bancoDados(), sessao().CodUsuarioLogado, QDate::currentDate(),
                         SoNumeros(sessao().CodEmpresaAtual).toLongLong());
    m_totais = TotaisVenda();
    lblPedido->setText(QString::number(m_numped));
    recarregaItens();
    lblTotalLiquido->setText(QStringLiteral("0"));
    edtCodCli->setFocus();
}

void TfrmVendas::mostraCliente(const std::optional<Row> &cliente)
{
    const Row c = cliente.value_or(Row());
    lblCliente->setText(c.text(QStringLiteral("cliente")).toUpper());
    lblEndereco->setText(c.text(QStringLiteral("endereco")));
    lblBairro->setText(c.text(QStringLiteral("bairro")));
    lblCidade->setText(c.text(QStringLiteral("cidade")));
    lblUF->setText(c.text(QStringLiteral("uf")));
    lblCep->setText(c.text(QStringLiteral("cep")));
    lblFone1->setText(c.text(QStringLiteral("Tel1")));
    lblFone2->setText(c.text(QStringLiteral("Tel2")));
    lblFone3->setText(c.text(QStringLiteral("Tel3")));
    lblUltVisita->setText(c.isNull(QStringLiteral("dtultvisita"))
                              ? QString()
                              : DataBr::format(c.value(QStringLiteral("dtultvisita")).toDate()));
    lblObs->setText(c.text(QStringLiteral("obs")));
}

void TfrmVendas::edtCodCliExit()
{
    if (edtCodCli->text().trimmed().isEmpty())
        escolheParaCampo(edtCodCli, escolheClienteVenda(this));
    std::optional<Row> cliente = clienteVenda(bancoDados(), edtCodCli->text());
    if (!cliente && !edtCodCli->text().trimmed().isEmpty()) {
        prompts().info(
            QStringLiteral(
                "Esse código de cliente não foi encontrado em nossos registros, por favor, pesquise em nossos "
                "registros."),
            QStringLiteral("Atenção!"));
        escolheParaCampo(edtCodCli, escolheClienteVenda(this));
        cliente = clienteVenda(bancoDados(), edtCodCli->text());
    }
    mostraCliente(cliente);
    m_codcli = cliente ? cliente->integer(QStringLiteral("codcli")) : 0;
    qryAbertos->setTabela(cliente ? abertosDoCliente(bancoDados(), m_codcli) : Tabela());
}

void TfrmVendas::btnPesquisaClienteClick()
{
    if (!escolheParaCampo(edtCodCli, escolheClienteVenda(this)))
        return;
    m_verificando = true;
    edtCodCliExit();
    m_verificando = false;
}

void TfrmVendas::TabSheet2Show()
{
    // The customer is fixed once the items are in view (one still missing can be given).
    if (m_codcli > 0) {
        edtCodCli->setEnabled(false);
        btnPesquisaCliente->setEnabled(false);
    }
}

void TfrmVendas::mostraProduto(const std::optional<Row> &produto)
{
    m_produto = produto;
    aplicaRegra(edtQt, regraQuantidadeVenda(produto));
    const Row p = produto.value_or(Row());
    lblItem->setText(p.text(QStringLiteral("descricao")));
    lblPunit->setText(produto ? Money::fromDouble(p.number(QStringLiteral("punit"))).toString() : QString());
    lblEstoque->setText(produto ? textoDecimalVendas(p.number(QStringLiteral("qtestoque")), 1) : QString());
    lblMenorPreco->setText(produto ? Money::fromDouble(p.number(QStringLiteral("vlmenorpreco"))).toString()
                                   : QString());
}

void TfrmVendas::edtCodigoExit()
{
    std::optional<Row> produto = produtoVenda(bancoDados(), edtCodigo->text());
    if (!produtoEncontradoVenda(produto, edtCodigo, [this] { btnProdClick(); }))
        return;
    mostraProduto(produto);
    edtPr->setText(Money::fromDouble(produto->number(QStringLiteral("punit"))).toPlainString());
}

void TfrmVendas::btnProdClick()
{
    // The pick list hands its choice over through the code field, as if it had been typed.
    if (const std::optional<qint64> codigo = escolheProdutoVenda(this)) {
        edtCodigo->setText(QString::number(*codigo));
        const std::optional<Row> produto = produtoVenda(bancoDados(), edtCodigo->text());
        mostraProduto(produto);
        if (produto)
            edtPr->setText(Money::fromDouble(produto->number(QStringLiteral("punit"))).toPlainString());
    }
}

void TfrmVendas::edtQtExit()
{
    saiQuantidadeVenda(edtQt, m_produto);
}

void TfrmVendas::edtCodfuncExit()
{
    saiCodigoPessoaVenda(
        edtCodfunc, lblAtendente, [](const QString &codigo) { return atendenteVenda(bancoDados(), codigo); },
        [this] { escolheParaCampo(edtCodfunc, escolheAtendenteVenda(this)); });
}

void TfrmVendas::btnFuncClick()
{
    if (!escolheParaCampo(edtCodfunc, escolheAtendenteVenda(this)))
        return;
    m_verificando = true;
    edtCodfuncExit();
    m_verificando = false;
}

void TfrmVendas::edtPrExit()
{
    if (!m_produto)
        return;
    try {
        const Money preco = conferePrecoVenda(bancoDados(), *m_produto, edtPr->text());
        const Money tabela = Money::fromDouble(m_produto->number(QStringLiteral("punit")));
        if (preco < tabela)
            edtPerDesc->setText(textoPercentual(percentualDescontoVenda(tabela, preco)));
        btnIncluir->setEnabled(true);
    } catch (const Recusa &r) {
        r.mostra();
        edtPr->setFocus();
        btnIncluir->setEnabled(false);
    }
}

void TfrmVendas::btnIncluirClick()
{
    ItemVenda item;
    item.numped = m_numped;
    item.codcli = m_codcli;
    item.codUsuario = sessao().CodUsuarioLogado;
    item.codprod = edtCodigo->text();
    item.qt = edtQt->text();
    item.preco = edtPr->text();
    item.codfunc = edtCodfunc->text();
    try {
        m_totais = incluiItemVenda(bancoDados(), item);
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        estadoOcioso();
        return;
    } catch (const Recusa &r) {
        r.mostra();
        if (r.campo == QLatin1String("codcli"))
            voltaAoCliente();
        else
            focaCampoRecusado(r, {edtCodigo, edtQt, edtPr, edtCodfunc});
        return;
    }
    mostraTotais();
    limpaItem();
    recarregaItens();
    btnIncluir->setEnabled(false);
}

void TfrmVendas::voltaAoCliente()
{
    // Without running the exit checks of the field left behind.
    m_verificando = true;
    PageControl1->setCurrentWidget(TabSheet1);
    edtCodCli->setEnabled(true);
    btnPesquisaCliente->setEnabled(true);
    edtCodCli->setFocus();
    m_verificando = false;
}

void TfrmVendas::mostraTotais()
{
    mostraTotaisVenda({lblTotalBruto, lblDesconto, lblTotalLiquido}, m_totais);
}

void TfrmVendas::limpaItem()
{
    edtPerDesc->setText(QStringLiteral("0"));
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    mostraProduto(std::nullopt);
    if (edtCodigo->isEnabled() && PageControl1->currentWidget() == TabSheet2)
        edtCodigo->setFocus();
}

void TfrmVendas::recarregaItens()
{
    qryItens->setTabela(itensVenda(bancoDados(), m_numped));
}

void TfrmVendas::ExcluirItem1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || m_numped == 0)
        return;
    if (!prompts().question(QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta")))
        return;
    try {
        m_totais = excluiItemVenda(bancoDados(), m_numped, qryItens->valor(atual.row(), QStringLiteral("coditem")).toLongLong(),
                                   sessao().CodUsuarioLogado);
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        estadoOcioso();
        return;
    }
    recarregaItens();
    mostraTotais();
    limpaItem();
}

void TfrmVendas::btnFinalizarClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer encerrar o pedido?")))
        return;
    try {
        finalizaVenda(bancoDados(), m_numped, m_codcli);
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        estadoOcioso();
        return;
    } catch (const Recusa &r) {
        r.mostra();
        voltaAoCliente();
        return;
    }
    estadoOcioso();
    prompts().info(QStringLiteral("Pedido gravado com sucesso."));
}

void TfrmVendas::btnCancelClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer cancelar o pedido?"))) {
        PageControl1->setCurrentWidget(TabSheet2);
        return;
    }
    try {
        cancelaVenda(bancoDados(), m_numped);
    } catch (const PedidoEncerrado &r) {
        // Invoiced, cancelled or deleted elsewhere: the order is no longer this window's.
        r.mostra();
    }
    estadoOcioso();
}

bool TfrmVendas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (saidaDoCampo(evento) && !m_verificando && static_cast<QWidget *>(objeto)->isEnabled()) {
        // A message or a search opened by one exit must not run the exits again.
        m_verificando = true;
        if (objeto == edtCodCli)
            edtCodCliExit();
        else if (objeto == edtCodigo)
            edtCodigoExit();
        else if (objeto == edtQt)
            edtQtExit();
        else if (objeto == edtCodfunc)
            edtCodfuncExit();
        else if (objeto == edtPr)
            edtPrExit();
        m_verificando = false;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UVendas.cpp"
