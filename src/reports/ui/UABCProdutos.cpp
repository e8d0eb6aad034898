/*
 * Ranks products over a typed period by quantity sold or by amount, on top of the shared ranking
 * window. The constructor gives the base its labels and a four-column list model. It then starts a
 * ranking at once, and ranking() only chooses which order rankingProdutos returns.
 */
#include "UABCProdutos.h"

#include "Rankings.h"
#include "Sessao.h"

#include <QRadioButton>

TfrmABCProdutos::TfrmABCProdutos(QWidget *parent)
    : TfrmRanking(parent, QStringLiteral("Digite o período"), QStringLiteral("Por Quantidade"),
                  QStringLiteral("Por Valor"), QStringLiteral("Pesquisa"),
                  new ModeloLista({{"codprod", "Código"},
                                   {"descricao", "Descrição", 300},
                                   {"qt", "Qt Vendida", 80},
                                   {"vlliq", "Valor", 100}},
                                  nullptr))
{
    setObjectName(QStringLiteral("frmABCProdutos"));
    setWindowTitle(QStringLiteral("ABC de Produtos"));
    qryABC = modelo();
    btnPesquisa = botaoPesquisa;
    // The base builds its controls but runs no search, so the first ranking starts here with its
    // defaults: the last 90 days, with RadioButton1 checked.
    pesquisa();
}

Tabela TfrmABCProdutos::ranking(const QDate &de, const QDate &ate)
{
    // Passes whether "Por Valor" is checked, so the ranking follows the radio button shown.
    return rankingProdutos(bancoDados(), de, ate, RadioButton2->isChecked());
}

#include "moc_UABCProdutos.cpp"
