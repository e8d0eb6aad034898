/*
 * Lists products by stock filter, with each product's stock value and the grand total, and prints
 * the list. Each radio button has as its id the value of its FiltroEstoque, so checkedId converts
 * straight back to the filter. RadioGroup1Click queries the filter and refreshes the total.
 * SpeedButton2Click prints the rows the grid holds at that moment.
 */
#include "URelEstoque.h"

#include "Campos.h"
#include "Componentes.h"
#include "EstoquePrecos.h"
#include "GradeRelatorio.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelEstoque::TfrmRelEstoque(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelEstoque"));
    setWindowTitle(QStringLiteral("Relação de Estoque"));
    resize(820, 560);
    SpeedButton1 = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("SpeedButton1"), Panel1);
    SpeedButton2 = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("SpeedButton2"), Panel1);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), Panel1);
    RadioGroup1 = new QButtonGroup(this);
    auto *opcoes = new QHBoxLayout(filtros);
    const std::pair<const char *, FiltroEstoque> nomes[] = {{"Todos", FiltroEstoque::Todos},
                                                            {"Com Estoque", FiltroEstoque::ComEstoque},
                                                            {"Sem Estoque", FiltroEstoque::SemEstoque}};
    for (const auto &[nome, filtro] : nomes) {
        auto *b = new QRadioButton(QString::fromUtf8(nome), filtros);
        // The id equals the enum value, and RadioGroup1Click casts checkedId back to
        // FiltroEstoque.
        RadioGroup1->addButton(b, int(filtro));
        opcoes->addWidget(b);
    }
    auto *topo = new QHBoxLayout(Panel1);
    topo->addWidget(filtros);
    topo->addStretch(1);
    topo->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    topo->addWidget(SpeedButton1, 0, Qt::AlignBottom);

    // The "vlestoque" column is computed for each row by valorEmEstoque from the row's own data.
    qryEst = new ModeloCalculado(
        {{"codprod", "Código"},
         {"descricao", "Descrição", 301},
         {"qtestoque", "Qtde"},
         {"punit", "P. Venda"},
         {"vlestoque", "Vl. Estoque", 75}},
        {{QStringLiteral("vlestoque"), [](const Tabela &t, int linha) { return valorEmEstoque(t, linha).toString(); }}},
        this);
    DBGrid1 = gradeDaLista(Panel2, qryEst, QStringLiteral("DBGrid1"));
    lblTotal = rotuloNegrito(QString(), Panel2, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(rotuloNegrito(QStringLiteral("Total:"), Panel2, 2));
    rodape->addWidget(lblTotal);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmRelEstoque::RadioGroup1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmRelEstoque::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::close);

    // setChecked does not emit idClicked, so the first list is loaded by calling RadioGroup1Click
    // directly. It starts on "Com Estoque".
    RadioGroup1->button(int(FiltroEstoque::ComEstoque))->setChecked(true);
    RadioGroup1Click();
}

void TfrmRelEstoque::RadioGroup1Click()
{
    qryEst->setTabela(relacaoEstoque(bancoDados(), FiltroEstoque(RadioGroup1->checkedId())));
    // The total is summed from the same table the grid shows, so the two always agree.
    lblTotal->setText(totalEmEstoque(qryEst->tabela()).toCurrency());
}

void TfrmRelEstoque::SpeedButton2Click()
{
    const Tabela produtos = qryEst->tabela();
    // The user and the time of emission are taken once, when the button is pressed, and shared by
    // every page.
    const EmissaoRelatorio emissao{sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio([&](PageReport::Destination *destino) { return relatorioEstoque(produtos, emissao, destino); },
                       this);
}

#include "moc_URelEstoque.cpp"
