/*
 * A ranking window of a period's customers, built on TfrmRanking with a grid of code, customer,
 * visits and amount.
 */
#include "UABCClientes.h"

#include "Rankings.h"
#include "Sessao.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmABCClientes::TfrmABCClientes(QWidget *parent)
    : TfrmRanking(parent, QStringLiteral("Digite um período:"), QStringLiteral("Por Valor"),
                  QStringLiteral("Por Quantidade de Pedidos"), QStringLiteral("Pesquisar"),
                  new ModeloLista({{"codcli", "Código"},
                                   {"cliente", "Cliente", 300},
                                   {"visitas", "Visitas", 50},
                                   {"vlliquido", "Valor", 115}},
                                  nullptr))
{
    setObjectName(QStringLiteral("frmABCClientes"));
    setWindowTitle(QStringLiteral("ABC de Clientes"));
    // Public aliases of the base window's model and search button.
    qryABCValor = modelo();
    btnPesquisar = botaoPesquisa;
    corpo->addWidget(new QLabel(QStringLiteral("Valor real levando em consideração as tarifas de cartões"), Panel2));
    // The first search runs as soon as the window is built.
    pesquisa();
}

Tabela TfrmABCClientes::ranking(const QDate &de, const QDate &ate)
{
    // Passes to rankingClientes whether RadioButton2 is checked, and that flag picks the ranking
    // order.
    return rankingClientes(bancoDados(), de, ate, RadioButton2->isChecked());
}

#include "moc_UABCClientes.cpp"
