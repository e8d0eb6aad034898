/*
 * Builds the two look-up windows the transfer window opens, a branch search and a product search,
 * both on the shared TfrmEscolha list. Each constructor adds one combo box to the options area and
 * connects its change to filtroChange, so a new choice reads the list again. Each constructor also
 * calls filtroChange once at the end, so the list is filled before anything is typed. leLista
 * passes the typed text, with the combo's current choice, to buscaFiliais or
 * buscaProdutosTransferencia.
 */
#include "UBuscasTransferencia.h"

#include "Database.h"
#include "Sessao.h"
#include "Transferencias.h"

#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmBuscaFilial::TfrmBuscaFilial(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("PESQUISA"), QStringLiteral("Sair [ESC]"),
                  {{"codempresa", "CÓDIGO"}, {"apelido", "APELIDO"}, {"razaosocial", "RAZÃO SOCIAL"},
                   {"fantasia", "FANTASIA"}, {"cnpj", "cnpj"}},
                  QStringLiteral("codempresa"))
{
    setObjectName(QStringLiteral("frmBuscaFilial"));
    setWindowTitle(QStringLiteral("Buscar Filial"));
    cbFiltro = new QComboBox(Panel2);
    cbFiltro->addItems({QStringLiteral("APELIDO"), QStringLiteral("FANTASIA"), QStringLiteral("CNPJ")});
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("FILTRO"), Panel2));
    l->addWidget(cbFiltro);
    l->addStretch();
    areaOpcoes()->addLayout(l);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &TfrmEscolha::filtroChange);
    // Every branch is listed from the start.
    filtroChange();
}

Tabela TfrmBuscaFilial::leLista(const QString &texto)
{
    // The combo's index becomes the FiltroFilial directly, because the items are added in the
    // enum's order (APELIDO, FANTASIA, CNPJ). qMax turns -1, meaning no selection, into Apelido,
    // and so does a missing combo.
    return buscaFiliais(bancoDados(), FiltroFilial(qMax(0, cbFiltro ? cbFiltro->currentIndex() : 0)), texto);
}

TfrmBuscaProdTrans::TfrmBuscaProdTrans(const QString &filial, QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("BUSCAR"), QStringLiteral("Sair [ESC]"),
                  {{"codprod", "CÓDIGO"}, {"referencia", "REFERENCIA"}, {"descricao", "DESCRIÇÃO"}, {"estoquereal", "ESTOQUE"}},
                  QStringLiteral("codprod"))
{
    setObjectName(QStringLiteral("frmBuscaProdTrans"));
    setWindowTitle(QStringLiteral("Busca de Produtos"));
    setBotaoSair(btnSair);
    cbFilial = new QComboBox(Panel2);
    // Each branch is shown by its CNPJ.
    for (const Row &r : filiaisPorCnpj(bancoDados()))
        cbFilial->addItem(r.text(QStringLiteral("nome")), r.text(QStringLiteral("codempresa")));
    // findData looks for the trimmed code among the item data, so " 3 " finds branch 3. A code
    // that is not listed, or an empty one, gives -1, which qMax turns into the first branch.
    cbFilial->setCurrentIndex(qMax(0, cbFilial->findData(filial.trimmed())));
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("FILIAL"), Panel2));
    l->addWidget(cbFilial);
    l->addStretch();
    areaOpcoes()->addLayout(l);
    connect(cbFilial, &QComboBox::currentIndexChanged, this, &TfrmEscolha::filtroChange);
    filtroChange();
}

Tabela TfrmBuscaProdTrans::leLista(const QString &texto)
{
    // The branch's code is passed from the item data, not the CNPJ the combo shows. Without a
    // combo an empty code is passed.
    return buscaProdutosTransferencia(bancoDados(), texto, cbFilial ? cbFilial->currentData().toString() : QString());
}

#include "moc_UBuscasTransferencia.cpp"
