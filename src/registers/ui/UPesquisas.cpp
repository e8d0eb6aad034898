/*
 * Sets up three pick lists on the common choice dialog. Each constructor gives the prompt, the
 * exit caption, the columns and the key column, and each leLista hands the typed text to a single
 * database search. The product list adds a services/goods switch, which is read at every search.
 * escolhe runs a dialog modally and returns its escolhido, while escolheProdutoFuncionario does
 * the same under its own object name and title.
 */
#include "UPesquisas.h"

#include "Fornecedores.h"
#include "Pesquisas.h"
#include "Produtos.h"
#include "Sessao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPesquisaFornecedores::TfrmPesquisaFornecedores(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE O FORNECEDOR"), QStringLiteral("Sair [ESC]"),
                  {{"codfornec", "CÓDIGO"}, {"fornecedor", "FORNECEDOR"}, {"fantasia", "FANTASIA"}},
                  QStringLiteral("codfornec"))
{
    setObjectName(QStringLiteral("frmPesquisaFornecedores"));
    setWindowTitle(QStringLiteral("Pesquisa de Fornecedor"));
    edtFiltro->setObjectName(QStringLiteral("MaskEdit2"));
    setBotaoSair(btnSair);
}

Tabela TfrmPesquisaFornecedores::leLista(const QString &texto)
{
    return pesquisaFornecedores(bancoDados(), texto);
}

TfrmBuscaClienteFornec::TfrmBuscaClienteFornec(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do Cliente:"), QStringLiteral("Sair"),
                  {{"codcli", "Código"}, {"cliente", "Cliente"}}, QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmBuscaClienteFornec"));
    setWindowTitle(QStringLiteral("Buscar Cliente"));
    edtFiltro->setObjectName(QStringLiteral("Edit1"));
}

Tabela TfrmBuscaClienteFornec::leLista(const QString &texto)
{
    return clientesPorNome(bancoDados(), texto);
}

TfrmPesquisaProdutos::TfrmPesquisaProdutos(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do produto:"), QStringLiteral("Sair"),
                  {{"codprod", "Código"}, {"descricao", "Descrição"}}, QStringLiteral("codprod"))
{
    setObjectName(QStringLiteral("frmPesquisaProdutos"));
    setWindowTitle(QStringLiteral("Pesquisa Produtos"));
    edtFiltro->setObjectName(QStringLiteral("edtProduto"));
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de Produtos"), Panel2);
    RadioButton1 = new QRadioButton(QStringLiteral("Serviços"), tipo);
    RadioButton2 = new QRadioButton(QStringLiteral("Mercadorias"), tipo);
    // Services are the kind searched until the user switches.
    RadioButton1->setChecked(true);
    auto *l = new QHBoxLayout(tipo);
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    l->addStretch();
    areaOpcoes()->addWidget(tipo);
}

Tabela TfrmPesquisaProdutos::leLista(const QString &texto)
{
    // The kind is passed as a flag: true for services, false for goods.
    return pesquisaProdutosVenda(bancoDados(), texto, RadioButton1->isChecked());
}

namespace {

template <class W> std::optional<qint64> escolhe(QWidget *owner)
{
    // The dialog lives on the stack. exec blocks until the dialog closes, and the choice is read
    // before the dialog is destroyed.
    W janela(owner);
    janela.exec();
    return janela.escolhido();
}

} // namespace

std::optional<qint64> escolheFornecedor(QWidget *owner)
{
    return escolhe<TfrmPesquisaFornecedores>(owner);
}

std::optional<qint64> escolheProdutoVenda(QWidget *owner)
{
    return escolhe<TfrmPesquisaProdutos>(owner);
}

std::optional<qint64> escolheProdutoFuncionario(QWidget *owner)
{
    TfrmPesquisaProdutos janela(owner);
    janela.setObjectName(QStringLiteral("frmPesqProduto"));
    janela.setWindowTitle(QStringLiteral("Pesquisa de Produtos"));
    janela.exec();
    return janela.escolhido();
}

#include "moc_UPesquisas.cpp"
