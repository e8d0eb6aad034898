/*
 * Builds the sales-by-payment-type form: a period bar above two tabs, one with a grid of
 * per-currency counts and amounts and one with a pie chart. A search reads the period, refills the
 * grid's model from vendasPorTipoPagamento and redraws the pie from that same table, so grid and
 * chart show one result. The constructor sets both dates to the database's today and searches
 * once, so the form opens already filled.
 */
#include "URelatorioVendasTipoPagamento.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "GradeRelatorio.h"
#include "GraficosRelatorio.h"
#include "GraficosVendas.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmRelatorioVendasTipoPagamento::TfrmRelatorioVendasTipoPagamento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelatorioVendasTipoPagamento"));
    setWindowTitle(QStringLiteral("Relatório de vendas por tipo de pagamento"));
    resize(900, 600);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Período:"), dt1, dt2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The "quantidade" column is registered by name with quantidadeVendas as its calculator; the
    // last two columns are right-aligned as numbers.
    qryVendas = new ModeloCalculado({{"moedaorig", "Código", 50},
                                     {"moeda", "Moeda", 250},
                                     {"quantidade", "Qt Vendas", 70, direita},
                                     {"valor", "Valor", 100, direita}},
                                    {{QStringLiteral("quantidade"), &quantidadeVendas}}, this);
    PageControl1 = new QTabWidget(Panel2);
    auto *detalhes = new QWidget(PageControl1);
    DBGrid1 = gradeDaLista(detalhes, qryVendas, QStringLiteral("DBGrid1"));
    auto *l = new QVBoxLayout(detalhes);
    l->addWidget(DBGrid1, 1);
    l->addWidget(
        new QLabel(QStringLiteral("Este relatório mostra todas as vendas de um período de cada moeda."), detalhes));
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));
    Chart1 = novoGrafico(QStringLiteral("Vendas por Tipo de Pagamento"), QStringLiteral("Chart1"), PageControl1);
    PageControl1->addTab(Chart1, QStringLiteral("Gráfico"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelatorioVendasTipoPagamento::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Both ends start on the day hojeNoServidor gives for the database, so the first search covers
    // a single day.
    const QDate hoje = hojeNoServidor(bancoDados());
    dt1->setData(hoje);
    dt2->setData(hoje);
    // Searching here fills grid and chart before the form is shown; the returned flag is not
    // needed at this point.
    btnPesquisarClick();
}

bool TfrmRelatorioVendasTipoPagamento::btnPesquisarClick()
{
    QDate de, ate;
    // A period lePeriodo rejects returns before the model or chart is touched, so the previous
    // result stays on screen.
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    qryVendas->setTabela(vendasPorTipoPagamento(bancoDados(), de, ate));
    OpcoesPizza opcoes;
    opcoes.crescente = true;
    opcoes.legendaValores = true;
    opcoes.gradiente = true;
    // The pie is drawn from the table just handed to the model: slices are named by "moeda" and
    // sized by "valor", sorted ascending, with values in the legend and a gradient fill.
    mostraPizza(Chart1, qryVendas->tabela(), QStringLiteral("moeda"), QStringLiteral("valor"), opcoes);
    return true;
}

#include "moc_URelatorioVendasTipoPagamento.cpp"
