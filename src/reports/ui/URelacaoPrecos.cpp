/*
 * Shows the price list for one kind of item: services, products or all. The radio buttons carry
 * the TabelaPrecos values as their ids, so the checked id converts straight back to the kind
 * passed to tabelaPrecos. Clicking a radio button or Listar both reload the grid. No button starts
 * checked, so nothing is read until a kind is chosen.
 */
#include "URelacaoPrecos.h"

#include "Campos.h"
#include "Componentes.h"
#include "EstoquePrecos.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelacaoPrecos::TfrmRelacaoPrecos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelacaoPrecos"));
    setWindowTitle(QStringLiteral("Tabela de Preços"));
    resize(720, 560);
    btnListar = botaoDaBarra(QStringLiteral("Listar"), QStringLiteral("btnListar"), Panel1);
    btnListar->setToolTip(QStringLiteral("Essa rotina mostra a relação de itens e seus preços."));
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *tipos = new QGroupBox(QStringLiteral("Selecione o tipo de tabela de preços:"), Panel1);
    RadioGroup1 = new QButtonGroup(this);
    auto *opcoes = new QHBoxLayout(tipos);
    // Pairing each label with its enum value keeps the button ids tied to TabelaPrecos and not to
    // the order of the buttons.
    const std::pair<const char *, TabelaPrecos> nomes[] = {
        {"Serviços", TabelaPrecos::Servicos}, {"Produtos", TabelaPrecos::Produtos}, {"Todos", TabelaPrecos::Todos}};
    for (const auto &[nome, tipo] : nomes) {
        auto *b = new QRadioButton(QString::fromUtf8(nome), tipos);
        RadioGroup1->addButton(b, int(tipo));
        opcoes->addWidget(b);
    }
    auto *topo = new QHBoxLayout(Panel1);
    topo->addWidget(tipos);
    topo->addStretch(1);
    topo->addWidget(btnListar, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryListaProdutos = new ModeloLista({{"codprod", "Código"},
                                        {"descricao", "Descrição", 400},
                                        {"punit", "Preço", 110, Qt::AlignRight | Qt::AlignVCenter}},
                                       this);
    DBGrid1 = gradeDaLista(Panel2, qryListaProdutos, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);

    connect(btnListar, &QPushButton::clicked, this, &TfrmRelacaoPrecos::btnListarClick);
    // Choosing a kind lists it at once, without a press on Listar.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmRelacaoPrecos::btnListarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmRelacaoPrecos::btnListarClick()
{
    // checkedId is -1 while no kind is chosen, and a press on Listar then leaves the grid as it
    // was.
    if (RadioGroup1->checkedId() < 0)
        return;
    qryListaProdutos->setTabela(tabelaPrecos(bancoDados(), TabelaPrecos(RadioGroup1->checkedId())));
}

#include "moc_URelacaoPrecos.cpp"
