#include "UVendaFunc.h"

#include "Campos.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Pesquisas.h"
#include "UVendasPesquisas.h"
#include "VendaFunc.h"
#include "VendasCampos.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton *botaoBuscaVendaFunc(QWidget *pai, const QString &nome)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TfrmVendaFunc::TfrmVendaFunc(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmVendaFunc"));
    setWindowTitle(QStringLiteral("Venda Para Funcionários"));
    resize(940, 600);
    setStyleSheet(QStringLiteral("QLabel[valor=\"true\"] { color: maroon; font-weight: bold; }"));

    btnNovo = botaoDaBarra(QStringLiteral("Novo"), QStringLiteral("btnNovo"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnFinalizar = botaoDaBarra(QStringLiteral("Finalizar"), QStringLiteral("btnFinalizar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    lblHora = new QLabel(Panel1);
    lblHora->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lblPedido = valorVendas(Panel1, QStringLiteral("lblPedido"));
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : {btnNovo, btnCancelar, btnFinalizar, btnSair})
        barra->addWidget(b);
    barra->addSpacing(20);
    barra->addWidget(new QLabel(QStringLiteral("Pedido:"), Panel1));
    barra->addWidget(lblPedido);
    barra->addStretch();
    barra->addWidget(lblHora);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmVendaFunc::btnNovoClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVendaFunc::btnCancelarClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmVendaFunc::btnFinalizarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    Timer1 = relogioVendas(lblHora, this);

    auto *aba = new QGroupBox(QStringLiteral("Funcionário"), Panel2);
    edtCodfunc = campoVendas(aba, QStringLiteral("edtCodfunc"), 100);
    btnFunc = botaoBuscaVendaFunc(aba, QStringLiteral("btnFunc"));
    connect(btnFunc, &QPushButton::clicked, this, &TfrmVendaFunc::btnFuncClick);
    lblFuncionario = valorVendas(aba, QStringLiteral("lblFuncionario"));
    auto *grupo = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), aba);
    edtCodigo = campoVendas(grupo, QStringLiteral("edtCodigo"), 110);
    btnProd = botaoBuscaVendaFunc(grupo, QStringLiteral("btnProd"));
    connect(btnProd, &QPushButton::clicked, this, &TfrmVendaFunc::btnProdClick);
    edtQt = campoVendas(grupo, QStringLiteral("edtQt"), 80);
    edtPr = campoVendas(grupo, QStringLiteral("edtPr"), 110);
    aplicaRegra(edtQt, regraQuantidadeVenda());
    aplicaRegra(edtPr, regraPrecoVenda());
    edtPerDesc = campoVendas(grupo, QStringLiteral("edtPerDesc"), 80);
    edtPerDesc->setEnabled(false);
    lblItem = valorVendas(grupo, QStringLiteral("lblItem"));
    lblPunit = valorVendas(grupo, QStringLiteral("lblPunit"));
    lblEstoque = valorVendas(grupo, QStringLiteral("lblEstoque"));
    btnIncluir = new QPushButton(QStringLiteral("Incluir Produto"), grupo);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmVendaFunc::btnIncluirClick);
    auto *g = new QGridLayout(grupo);
    const QList<QPair<QString, QWidget *>> campos = {
        {"Código:", edtCodigo}, {"Qtde:", edtQt}, {"Preço negociado:", edtPr}, {"(%)Desc.:", edtPerDesc}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos.at(i).first, grupo), 0, i);
        if (i == 0) {
            auto *l = new QHBoxLayout;
            l->addWidget(edtCodigo);
            l->addWidget(btnProd);
            g->addLayout(l, 1, 0);
        } else {
            g->addWidget(campos.at(i).second, 1, i);
        }
    }
    auto *detalhe = new QHBoxLayout;
    for (const auto &[rotulo, valor] :
         QList<QPair<QString, QLabel *>>{{"Item:", lblItem}, {"Preço Unitário:", lblPunit}, {"Estoque:", lblEstoque}}) {
        detalhe->addWidget(new QLabel(rotulo, grupo));
        detalhe->addWidget(valor, valor == lblItem ? 1 : 0);
        detalhe->addSpacing(12);
    }
    g->addLayout(detalhe, 2, 0, 1, 4);
    g->addWidget(btnIncluir, 2, 4);
    g->setColumnStretch(5, 1);
    auto *la = new QGridLayout(aba);
    la->addWidget(new QLabel(QStringLiteral("Digite o código do funcionário desejado:"), aba), 0, 0, 1, 3);
    la->addWidget(edtCodfunc, 1, 0);
    la->addWidget(btnFunc, 1, 1);
    la->addWidget(lblFuncionario, 1, 2);
    la->setColumnStretch(2, 1);
    la->addWidget(grupo, 2, 0, 1, 3);

    qryItens = new ModeloLista({{"numped", "Pedido", 70},
                                {"codprod", "Código:", 70},
                                {"descricao", "Descrição:", 280},
                                {"qt", "Qtde:", 60},
                                {"ptabela", "Pr. Tabela:", 90},
                                {"punit", "Pr. Venda:", 90},
                                {"vldesc", "% Desc", 60},
                                {"vlliq", "Vl. Total:"}},
                               this);
    DBGrid1 = gradeDaLista(Panel2, qryItens, QStringLiteral("DBGrid1"));
    TotaisNaTela totais;
    QHBoxLayout *rodape = rodapeTotaisVenda(Panel2, totais);
    lblTotalBruto = totais.bruto;
    lblDesconto = totais.desconto;
    lblTotalLiquido = totais.liquido;
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(aba);
    lp->addWidget(DBGrid1, 1);
    lp->addLayout(rodape);

    for (QLineEdit *e : {edtCodfunc, edtCodigo, edtQt, edtPr})
        e->installEventFilter(this);
    estadoOcioso();
}

void TfrmVendaFunc::estadoOcioso()
{
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{btnFinalizar, btnCancelar, btnIncluir, btnFunc, btnProd,
                                                       edtCodfunc, edtCodigo, edtQt, edtPr})
        w->setEnabled(false);
    m_numped = 0;
    qryItens->setTabela(Tabela());
    for (QLabel *l : {lblTotalBruto, lblDesconto, lblTotalLiquido})
        l->setVisible(false);
}

void TfrmVendaFunc::btnNovoClick()
{
    edtPerDesc->setText(QStringLiteral("0"));
    btnNovo->setEnabled(false);
    btnSair->setEnabled(false);
    btnIncluir->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{btnFinalizar, btnCancelar, btnFunc, btnProd, edtCodfunc,
                                                       edtCodigo, edtQt, edtPr})
        w->setEnabled(true);
    edtCodfunc->clear();
    lblFuncionario->clear();
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    mostraProduto(std::nullopt);
    m_numped = abreVendaFunc(bancoDados(), sessao().CodUsuarioLogado, QDate::currentDate());
    lblPedido->setText(QString::number(m_numped));
    qryItens->setTabela(itensVenda(bancoDados(), m_numped));
    lblTotalLiquido->setText(QStringLiteral("0"));
    edtCodfunc->setFocus();
}

void TfrmVendaFunc::edtCodfuncExit()
{
    saiCodigoPessoaVenda(
        edtCodfunc, lblFuncionario, [](const QString &codigo) { return funcionarioVendaFunc(bancoDados(), codigo); },
        [this] { escolheParaCampo(edtCodfunc, escolheFuncionarioVenda(this)); });
}

void TfrmVendaFunc::btnFuncClick()
{
    if (!escolheParaCampo(edtCodfunc, escolheFuncionarioVenda(this)))
        return;
    m_verificando = true;
    edtCodfuncExit();
    m_verificando = false;
}

void TfrmVendaFunc::mostraProduto(const std::optional<Row> &produto)
{
    m_produto = produto;
    aplicaRegra(edtQt, regraQuantidadeVenda(produto));
    const Row p = produto.value_or(Row());
    lblItem->setText(p.text(QStringLiteral("descricao")));
    lblPunit->setText(produto ? Money::fromDouble(p.number(QStringLiteral("punit"))).toString() : QString());
    lblEstoque->setText(
        produto
            ? QString::number(p.number(QStringLiteral("qtestoque")), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
            : QString());
    if (produto)
        edtPr->setText(Money::fromDouble(p.number(QStringLiteral("punit"))).toPlainString());
}

void TfrmVendaFunc::edtCodigoExit()
{
    const std::optional<Row> produto = produtoVenda(bancoDados(), edtCodigo->text());
    if (!produtoEncontradoVenda(produto, edtCodigo, [this] { btnProdClick(); }))
        return;
    mostraProduto(produto);
}

void TfrmVendaFunc::btnProdClick()
{
    if (const std::optional<qint64> codigo = escolheProdutoFuncionario(this)) {
        edtCodigo->setText(QString::number(*codigo));
        mostraProduto(produtoVenda(bancoDados(), edtCodigo->text()));
    }
}

void TfrmVendaFunc::edtQtExit()
{
    saiQuantidadeVenda(edtQt, m_produto);
}

void TfrmVendaFunc::edtPrExit()
{
    // An employee sale carries no discount percentage, whatever the price.
    edtPerDesc->setText(QStringLiteral("0,00"));
    btnIncluir->setEnabled(true);
}

void TfrmVendaFunc::btnIncluirClick()
{
    ItemVendaFunc item{m_numped,      sessao().CodUsuarioLogado, edtCodfunc->text(), edtCodigo->text(), edtQt->text(),
                       edtPr->text(), QDate::currentDate()};
    TotaisVenda t;
    try {
        t = incluiItemVendaFunc(bancoDados(), item);
    } catch (const Recusa &r) {
        r.mostra();
        focaCampoRecusado(r, {edtCodigo, edtQt, edtPr, edtCodfunc});
        return;
    }
    // The voucher goes to the employee of the first item.
    edtCodfunc->setEnabled(false);
    btnFunc->setEnabled(false);
    mostraTotaisVenda({lblTotalBruto, lblDesconto, lblTotalLiquido}, t);
    edtPerDesc->setText(QStringLiteral("0"));
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    mostraProduto(std::nullopt);
    edtCodigo->setFocus();
    qryItens->setTabela(itensVenda(bancoDados(), m_numped));
}

void TfrmVendaFunc::btnFinalizarClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer encerrar o pedido?")))
        return;
    try {
        finalizaVendaFunc(bancoDados(), m_numped, {sessao().CodUsuarioLogado, sessao().UsuarioLogado});
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    estadoOcioso();
    prompts().info(QStringLiteral("Pedido gravado com sucesso."));
}

void TfrmVendaFunc::btnCancelarClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer cancelar o pedido?")))
        return;
    cancelaVendaFunc(bancoDados(), m_numped);
    estadoOcioso();
}

bool TfrmVendaFunc::eventFilter(QObject *objeto, QEvent *evento)
{
    if (saidaDoCampo(evento) && !m_verificando && static_cast<QWidget *>(objeto)->isEnabled()) {
        m_verificando = true;
        if (objeto == edtCodfunc)
            edtCodfuncExit();
        else if (objeto == edtCodigo)
            edtCodigoExit();
        else if (objeto == edtQt)
            edtQtExit();
        else if (objeto == edtPr)
            edtPrExit();
        m_verificando = false;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UVendaFunc.cpp"
