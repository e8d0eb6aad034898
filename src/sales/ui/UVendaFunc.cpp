/*
 * Builds the employee sale window on TfrmVendaBase. One order belongs to one employee, given in a
 * "Funcionário" group that also holds the product group. The employee field is created before
 * grupoProduto, so the base leaves it in the group's parent. Leaving the employee code looks the
 * employee up, with a pick list as the fallback. Leaving the price zeroes the discount and enables
 * Incluir, and the first included item locks the employee. Cancelling and finishing call the
 * VendaFunc writes, and largaPedidoFechado asks the database whether the order is still open
 * before going idle.
 */
#include "UVendaFunc.h"

#include "Campos.h"
#include "Pesquisas.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "UVendasPesquisas.h"
#include "VendaFunc.h"
#include "VendasCampos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVendaFunc::TfrmVendaFunc(QWidget *parent)
    : TfrmVendaBase(parent, QStringLiteral("frmVendaFunc"), QStringLiteral("Venda Para Funcionários"), 940, 600)
{
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    // The order number follows the buttons after a gap.
    montaBarra({btnNovo, btnCancelar, btnFinalizar, btnSair},
               {new QLabel(QStringLiteral("Pedido:"), Panel1), lblPedido});
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVendaFunc::btnCancelarClick);

    auto *aba = new QGroupBox(QStringLiteral("Funcionário"), Panel2);
    // Made before grupoProduto, so edtCodfunc sits in the employee group rather than inside the
    // product group.
    criaCampoPessoa(aba, 100);
    connect(btnFunc, &QPushButton::clicked, this, &TfrmVendaFunc::btnFuncClick);
    lblFuncionario = valorVendas(aba, QStringLiteral("lblFuncionario"));
    QGroupBox *grupo = grupoProduto(aba);
    auto *g = new QGridLayout(grupo);
    const QList<QPair<QString, QWidget *>> campos = {
        {"Código:", edtCodigo}, {"Qtde:", edtQt}, {"Preço negociado:", edtPr}, {"(%)Desc.:", edtPerDesc}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos.at(i).first, grupo), 0, i);
        // The first cell pairs the code field with its search button; the other fields fill one
        // column each.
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
        // Only the item description stretches.
        detalhe->addWidget(valor, valor == lblItem ? 1 : 0);
        detalhe->addSpacing(12);
    }
    // The detail row spans the four field columns, with Incluir in the fifth.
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

    QHBoxLayout *rodape = gradeItens(Panel2, {{"numped", "Pedido", 70},
                                              {"codprod", "Código:", 70},
                                              {"descricao", "Descrição:", 280},
                                              {"qt", "Qtde:", 60},
                                              {"ptabela", "Pr. Tabela:", 90},
                                              {"punit", "Pr. Venda:", 90},
                                              {"vldesc", "% Desc", 60},
                                              {"vlliq", "Vl. Total:"}});
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(aba);
    lp->addWidget(DBGrid1, 1);
    lp->addLayout(rodape);

    // The code and quantity exits were registered by grupoProduto; these two belong to this
    // window.
    aoSair(edtCodfunc, [this] { edtCodfuncExit(); });
    aoSair(edtPr, [this] { edtPrExit(); });
    // The window opens with no order, so only Novo and Sair are enabled.
    estadoOcioso();
}

QList<QWidget *> TfrmVendaFunc::camposDoPedido() const
{
    // Added to the base list, so Cancelar works only while an order is open.
    return {btnCancelar};
}

qint64 TfrmVendaFunc::abrePedido()
{
    // The previous order's employee is cleared. The focus works because ligaPedido(true) ran
    // before this.
    edtCodfunc->clear();
    lblFuncionario->clear();
    edtCodfunc->setFocus();
    return abreVendaFunc(bancoDados(), sessao().CodUsuarioLogado, QDate::currentDate());
}

void TfrmVendaFunc::edtCodfuncExit()
{
    // The employee is looked up by the typed code; the second lambda opens the employee pick list
    // into the field.
    saiCodigoPessoaVenda(
        edtCodfunc, lblFuncionario, [](const QString &codigo) { return funcionarioVendaFunc(bancoDados(), codigo); },
        [this] { escolheParaCampo(edtCodfunc, escolheFuncionarioVenda(this)); });
}

void TfrmVendaFunc::btnFuncClick()
{
    // The chosen employee goes through the same exit check as a typed code.
    escolheESai(edtCodfunc, escolheFuncionarioVenda(this), [this] { edtCodfuncExit(); });
}

std::optional<qint64> TfrmVendaFunc::escolheProduto()
{
    return escolheProdutoFuncionario(this);
}

// No price check is done here; any price typed enables Incluir.
void TfrmVendaFunc::edtPrExit()
{
    // An employee sale carries no discount percentage, whatever the price.
    edtPerDesc->setText(QStringLiteral("0,00"));
    btnIncluir->setEnabled(true);
}

TotaisVenda TfrmVendaFunc::incluiItem()
{
    // The fields' texts are passed as typed, together with the logged user and today.
    return incluiItemVendaFunc(bancoDados(), {m_numped, sessao().CodUsuarioLogado, edtCodfunc->text(),
                                              edtCodigo->text(), edtQt->text(), edtPr->text(), QDate::currentDate()});
}

// Locks the employee for the rest of the order. The next Novo unlocks it again, through
// ligaPedido(true).
void TfrmVendaFunc::itemIncluido()
{
    // The voucher goes to the employee of the first item.
    edtCodfunc->setEnabled(false);
    btnFunc->setEnabled(false);
    edtCodigo->setFocus();
}

void TfrmVendaFunc::finalizaPedido()
{
    finalizaVendaFunc(bancoDados(), m_numped,
                      {sessao().CodUsuarioLogado, sessao().UsuarioLogado, sessao().CodEmpresaAtual});
}

void TfrmVendaFunc::btnCancelarClick()
{
    if (!prompts().question(QStringLiteral("Tem certeza de que quer cancelar o pedido?")))
        return;
    try {
        // A refused cancel is shown, then the order is let go only if it is no longer open;
        // otherwise the window stays on it.
        cancelaVendaFunc(bancoDados(), m_numped);
    } catch (const Recusa &r) {
        r.mostra();
        largaPedidoFechado();
        return;
    }
    estadoOcioso();
}

// Asks the database whether the order is still open. True means the window is now idle.
bool TfrmVendaFunc::largaPedidoFechado()
{
    // An order finished by an earlier try (whose answer was lost) or cancelled can only be let go.
    if (vendaFuncAberta(bancoDados(), m_numped))
        return false;
    estadoOcioso();
    return true;
}

#include "moc_UVendaFunc.cpp"
