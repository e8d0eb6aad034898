/*
 * Shows what was billed on each day of a period as a grid, a total and a line chart, all drawn
 * from one vendasPorDia result. The default period is the 30 days up to the database server's
 * today, and the constructor searches it at once.
 */
#include "UProjecaoVendas.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "GraficosRelatorio.h"
#include "GraficosVendas.h"
#include "ModeloLista.h"
#include "RelatorioColunas.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmProjecaoVendas::TfrmProjecaoVendas(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmProjecaoVendas"));
    setWindowTitle(QStringLiteral("Projeção de Vendas"));
    resize(1000, 600);
    criaPeriodo(Panel1, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *datas = new QHBoxLayout;
    datas->addLayout(rotuloSobreCampos(QStringLiteral("Dt. Inicial:"), d1));
    datas->addLayout(rotuloSobreCampos(QStringLiteral("Dt. Final:"), d2));
    auto *nota = new QVBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Digite as data para a pesquisa:"), Panel1));
    nota->addLayout(datas);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(nota);
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    auto *abas = new QTabWidget(Panel2);
    auto *pagina = new QWidget(abas);
    qryReceitas = new ModeloLista(
        {{"dtfaturamento", "Data", 85}, {"valor", "Valor", 100, Qt::AlignRight | Qt::AlignVCenter}}, this);
    DBGrid1 = gradeDaLista(pagina, qryReceitas, QStringLiteral("DBGrid1"));
    // Makes only the header font bold, leaving the cells at the normal font.
    QFont negrito = DBGrid1->horizontalHeader()->font();
    negrito.setBold(true);
    DBGrid1->horizontalHeader()->setFont(negrito);
    // The fixed grid width leaves all the width that remains to the chart.
    DBGrid1->setFixedWidth(220);
    lblTotal = rotuloNegrito(QString(), pagina, 2);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Chart1 = novoGrafico(QStringLiteral("Projeção de Vendas"), QStringLiteral("Chart1"), pagina);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1, 1);
    esquerda->addWidget(lblTotal);
    auto *l = new QHBoxLayout(pagina);
    l->addLayout(esquerda);
    l->addWidget(Chart1, 1);
    abas->addTab(pagina, QStringLiteral("Gráfico Demonstrativo de Vendas"));
    (new QVBoxLayout(Panel2))->addWidget(abas);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmProjecaoVendas::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    const QDate hoje = hojeNoServidor(bancoDados());
    d1->setData(hoje.addDays(-30));
    d2->setData(hoje);
    btnPesquisarClick();
}

bool TfrmProjecaoVendas::btnPesquisarClick()
{
    QDate de, ate;
    // A rejected period returns before any query, so the grid, total and chart keep their last
    // contents.
    if (!lePeriodo(d1, d2, de, ate))
        return false;
    const VendasPorDia v = vendasPorDia(bancoDados(), de, ate);
    qryReceitas->setTabela(v.dias);
    // The empty flag lets totalDaLista tell a period with no billing apart from a total of zero.
    lblTotal->setText(totalDaLista(v.dias.tamanho() == 0, v.total));
    // The chart is drawn from the same day rows as the grid, using "dtfaturamento" as the date
    // axis and "valor" as the value.
    mostraLinhaDatas(Chart1, v.dias, QStringLiteral("dtfaturamento"), QStringLiteral("valor"));
    return true;
}

#include "moc_UProjecaoVendas.cpp"
