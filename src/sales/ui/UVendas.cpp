/*
 * Builds the counter sale window on TfrmVendaBase with two tabs: Detalhes for the customer and the
 * customer's open receivables, and Itens for the product entry and the order's items. Leaving the
 * customer code sets m_codcli and loads qryAbertos, and switching to Itens locks a customer once
 * one is set. Leaving the price checks it through conferePrecoVenda, shows any discount percentage
 * and enables Incluir. Items are written with m_codcli. A refusal about the customer, or a refused
 * finish, sends the user back to the customer field through voltaAoCliente. Items are deleted from
 * the grid's context menu.
 */
#include "UVendas.h"

#include "Campos.h"
#include "DataBr.h"
#include "Database.h"
#include "OrdemServico.h"
#include "Pesquisas.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"
#include "UVendasPesquisas.h"
#include "VendasCampos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmVendas::TfrmVendas(QWidget *parent)
    : TfrmVendaBase(parent, QStringLiteral("frmVendas"), QStringLiteral("Venda de Produtos e Serviços"), 980, 640)
{
    btnCancel = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancel"), Panel1);
    // Nothing follows the buttons, so no gap is added.
    montaBarra({btnNovo, btnFinalizar, btnCancel, btnSair});
    connect(btnCancel, &QPushButton::clicked, this, &TfrmVendas::btnCancelClick);

    PageControl1 = new QTabWidget(Panel2);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Detalhes"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Itens"));
    // Index 1 is Itens, the second tab added.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            TabSheet2Show();
    });
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(PageControl1);

    // "Detalhes": the customer and the open receivables.
    edtCodCli = campoVendas(TabSheet1, QStringLiteral("edtCodCli"), 140);
    btnPesquisaCliente = botaoBuscaVendas(TabSheet1, QStringLiteral("btnPesquisaCliente"));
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
    // Word wrap lets long observations use several lines in their three columns.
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
        // Two pairs per row: i = 0 fills row 2, columns 0–1; i = 1 fills row 2, columns 2–3; i = 8
        // lands on row 6, column 0. That leaves row 7 for Observação.
        g1->addWidget(new QLabel(dados.at(i).first, TabSheet1), 2 + i / 2, (i % 2) * 2);
        g1->addWidget(dados.at(i).second, 2 + i / 2, (i % 2) * 2 + 1);
    }
    g1->addWidget(new QLabel(QStringLiteral("Observação:"), TabSheet1), 7, 0);
    g1->addWidget(lblObs, 7, 1, 1, 3);
    // These are the selected customer's open receivables, filled by edtCodCliExit.
    qryAbertos = new ModeloLista({{"numped", "Pedidos em Aberto", 120},
                                  {"parcela", "Parc", 50},
                                  {"dtfaturamento", "Faturamento", 100},
                                  {"dtvencimento", "Vencimento", 100},
                                  {"atraso", "Atraso", 60},
                                  {"vlliq", "Valor"}},
                                 this);
    DBGrid2 = gradeDaLista(TabSheet1, qryAbertos, QStringLiteral("DBGrid2"));
    g1->addWidget(DBGrid2, 8, 0, 1, 4);
    // The receivables grid takes the spare height; columns 1 and 3 take the spare width.
    g1->setRowStretch(8, 1);
    g1->setColumnStretch(1, 1);
    g1->setColumnStretch(3, 1);

    // "Itens": the product or service being added and the order's items.
    QGroupBox *grupo = grupoProduto(TabSheet2);
    // btnFunc exists here because grupoProduto made the person's field, since none was made before
    // it.
    connect(btnFunc, &QPushButton::clicked, this, &TfrmVendas::btnFuncClick);
    lblAtendente = valorVendas(grupo, QStringLiteral("lblAtendente"));
    lblMenorPreco = valorVendas(grupo, QStringLiteral("lblMenorPreco"));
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
    // lblPedido, made by the base, is shown in the Itens tab's detail row.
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
    // Incluir sits under the discount column, on a row of its own.
    g2->addWidget(btnIncluir, 3, 4);
    g2->setColumnStretch(2, 1);

    QHBoxLayout *rodape = gradeItens(TabSheet2, {{"codprod", "Código:", 80},
                                                 {"descricao", "Descrição:", 300},
                                                 {"qt", "Qtde:", 60},
                                                 {"ptabela", "Preço:", 90},
                                                 {"vldesc", "% Desc", 70},
                                                 {"punit", "Pr.Venda:", 90},
                                                 {"vlliq", "Vl. Total:"}});
    // The menu's only action deletes the grid's current item.
    PopupMenu1 = menuDaGradeVendas(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("Excluir Item"), this, &TfrmVendas::ExcluirItem1Click);
    auto *l2 = new QVBoxLayout(TabSheet2);
    l2->addWidget(grupo);
    l2->addWidget(DBGrid1, 1);
    l2->addLayout(rodape);

    // These exits add to the code and quantity exits registered by grupoProduto.
    aoSair(edtCodCli, [this] { edtCodCliExit(); });
    aoSair(edtCodfunc, [this] { edtCodfuncExit(); });
    aoSair(edtPr, [this] { edtPrExit(); });
    estadoOcioso();
}

TfrmVendas::~TfrmVendas() = default;

QList<QWidget *> TfrmVendas::camposDoPedido() const
{
    // The customer field and search open and close with the order, together with Cancelar.
    return {btnCancel, btnPesquisaCliente, edtCodCli};
}

void TfrmVendas::estadoOcioso()
{
    // The base resets the order first; the window then returns to Detalhes and forgets the
    // customer.
    TfrmVendaBase::estadoOcioso();
    PageControl1->setCurrentWidget(TabSheet1);
    edtPerDesc->setText(QStringLiteral("0"));
    m_codcli = 0;
    qryAbertos->setTabela(Tabela());
}

// Clears the previous order's customer and receivables before the new order is written.
qint64 TfrmVendas::abrePedido()
{
    qryAbertos->setTabela(Tabela());
    PageControl1->setCurrentWidget(TabSheet1);
    edtCodCli->clear();
    mostraCliente(std::nullopt);
    m_codcli = 0;
    edtCodCli->setFocus();
    return abreVenda(bancoDados(), sessao().CodUsuarioLogado, QDate::currentDate(),
                     SoNumeros(sessao().CodEmpresaAtual).toLongLong());
}

void TfrmVendas::mostraCliente(const std::optional<Row> &cliente)
{
    // With nullopt, every label is emptied.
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
    // A null last-visit date shows empty instead of a formatted invalid date.
    lblUltVisita->setText(c.isNull(QStringLiteral("dtultvisita"))
                              ? QString()
                              : DataBr::format(c.value(QStringLiteral("dtultvisita")).toDate()));
    lblObs->setText(c.text(QStringLiteral("obs")));
}

void TfrmVendas::edtCodCliExit()
{
    // An empty field opens the customer pick list before the lookup.
    if (edtCodCli->text().trimmed().isEmpty())
        escolheParaCampo(edtCodCli, escolheClienteVenda(this));
    std::optional<Row> cliente = clienteVenda(bancoDados(), edtCodCli->text());
    // A code that isn't found gets a message and one more pick list. If that still gives no
    // customer, the labels are cleared, m_codcli becomes 0 and the receivables are emptied.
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
    // m_codcli comes from the row found, not from the typed text.
    m_codcli = cliente ? cliente->integer(QStringLiteral("codcli")) : 0;
    qryAbertos->setTabela(cliente ? abertosDoCliente(bancoDados(), m_codcli) : Tabela());
}

void TfrmVendas::btnPesquisaClienteClick()
{
    // The chosen customer goes through the same exit as a typed code.
    escolheESai(edtCodCli, escolheClienteVenda(this), [this] { edtCodCliExit(); });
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
    TfrmVendaBase::mostraProduto(produto);
    // The lowest price is added to the base's product labels and cleared with them.
    lblMenorPreco->setText(produto ? Money::fromDouble(produto->number(QStringLiteral("vlmenorpreco"))).toString()
                                   : QString());
}

std::optional<qint64> TfrmVendas::escolheProduto()
{
    return escolheProdutoVenda(this);
}

void TfrmVendas::edtCodfuncExit()
{
    // The attendant is looked up by the typed code; the second lambda opens the attendant pick
    // list into the field.
    saiCodigoPessoaVenda(
        edtCodfunc, lblAtendente, [](const QString &codigo) { return atendenteVenda(bancoDados(), codigo); },
        [this] { escolheParaCampo(edtCodfunc, escolheAtendenteVenda(this)); });
}

void TfrmVendas::btnFuncClick()
{
    escolheESai(edtCodfunc, escolheAtendenteVenda(this), [this] { edtCodfuncExit(); });
}

void TfrmVendas::edtPrExit()
{
    // With no product chosen, the price isn't checked and Incluir keeps its state.
    if (!m_produto)
        return;
    try {
        const Money preco = conferePrecoVenda(bancoDados(), *m_produto, edtPr->text());
        const Money tabela = Money::fromDouble(m_produto->number(QStringLiteral("punit")));
        // A discount is shown only below the table price; at or above it, the field keeps its
        // earlier value, such as the "0" set by limpaItem.
        if (preco < tabela)
            edtPerDesc->setText(textoPercentual(percentualDescontoVenda(tabela, preco)));
        btnIncluir->setEnabled(true);
    } catch (const Recusa &r) {
        // A refused price keeps the focus on the price field with Incluir off.
        r.mostra();
        edtPr->setFocus();
        btnIncluir->setEnabled(false);
    }
}

TotaisVenda TfrmVendas::incluiItem()
{
    ItemVenda item;
    item.numped = m_numped;
    item.codcli = m_codcli;
    item.codUsuario = sessao().CodUsuarioLogado;
    item.codprod = edtCodigo->text();
    item.qt = edtQt->text();
    item.preco = edtPr->text();
    item.codfunc = edtCodfunc->text();
    // Item fields go as typed text; the customer and order go as the window's numbers.
    return incluiItemVenda(bancoDados(), item);
}

void TfrmVendas::itemIncluido()
{
    focaCodigo();
    // Incluir waits for the next price exit.
    btnIncluir->setEnabled(false);
}

void TfrmVendas::itemRecusado(const Recusa &recusa)
{
    // A refusal about the customer goes back to the customer field; any other refusal focuses the
    // product field it names.
    if (recusa.campo == QLatin1String("codcli"))
        voltaAoCliente();
    else
        TfrmVendaBase::itemRecusado(recusa);
}

void TfrmVendas::focaCodigo()
{
    // Focus is set only while the code field is enabled and the items tab is showing.
    if (edtCodigo->isEnabled() && PageControl1->currentWidget() == TabSheet2)
        edtCodigo->setFocus();
}

void TfrmVendas::voltaAoCliente()
{
    // Without running the exit checks of the field left behind.
    m_verificando = true;
    PageControl1->setCurrentWidget(TabSheet1);
    // Opens the customer again even after TabSheet2Show locked it.
    edtCodCli->setEnabled(true);
    btnPesquisaCliente->setEnabled(true);
    edtCodCli->setFocus();
    m_verificando = false;
}

void TfrmVendas::ExcluirItem1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // Zero means no order is open.
    if (!atual.isValid() || m_numped == 0)
        return;
    if (!prompts().question(QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta")))
        return;
    try {
        // The item is found by the hidden coditem value of the current row, and the returned
        // totals replace m_totais.
        m_totais = excluiItemVenda(bancoDados(), m_numped,
                                   qryItens->valor(atual.row(), QStringLiteral("coditem")).toLongLong(),
                                   sessao().CodUsuarioLogado);
    } catch (const PedidoEncerrado &r) {
        r.mostra();
        // An order closed elsewhere is let go, as in gravaNoPedido.
        estadoOcioso();
        return;
    }
    // Items are reloaded before the totals are shown and the entry is cleared.
    recarregaItens();
    mostraTotais();
    limpaItem();
    focaCodigo();
}

void TfrmVendas::finalizaPedido()
{
    // The order is finished with the customer held in m_codcli.
    finalizaVenda(bancoDados(), m_numped, m_codcli);
}

void TfrmVendas::finalizacaoRecusada()
{
    // A refused finish sends the user to the customer field.
    voltaAoCliente();
}

void TfrmVendas::btnCancelClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer cancelar o pedido?"))) {
        // Declining the cancel returns to the items tab.
        PageControl1->setCurrentWidget(TabSheet2);
        return;
    }
    try {
        cancelaVenda(bancoDados(), m_numped);
    } catch (const PedidoEncerrado &r) {
        // Invoiced, cancelled or deleted elsewhere: the order is no longer this window's.
        r.mostra();
    }
    // The window goes idle whether the cancel succeeded or the order was already closed.
    estadoOcioso();
}

#include "moc_UVendas.cpp"
