/*
 * Builds the company-result form: revenue and expense grids side by side with their totals, the
 * result and the operating-cost percentage on one tab, and one pie per side on two more tabs. A
 * search calls resultadoEmpresa once and spreads its parts over two models, four labels and two
 * charts. Each grid's "% Total" column is computed per row against a total kept in the form
 * (m_totalReceitas or m_totalDespesas), so those members must hold the new period's totals before
 * the models receive new tables.
 */
#include "UResultadoEmpresa.h"

#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "GradeRelatorio.h"
#include "GraficosRelatorio.h"
#include "RelatoriosFinanceiros.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One column layout serves both grids so revenue and expenses line up; "perc_total" is filled by
// the calculator each model registers under that name.
QList<ColunaLista> colunasResultado()
{
    return {{"codconta", "Código", 60},
            {"descricao", "Conta Gerencial", 220},
            {"valor", "Valor", 100, Qt::AlignRight | Qt::AlignVCenter},
            {"perc_total", "% Total", 70, Qt::AlignRight | Qt::AlignVCenter}};
}

} // namespace

TfrmResultadoEmpresa::TfrmResultadoEmpresa(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmResultadoEmpresa"));
    setWindowTitle(QStringLiteral("Resultado da Empresa"));
    resize(980, 620);
    criaPeriodo(Panel1, edtDt1, edtDt2, QStringLiteral("edtDt1"), QStringLiteral("edtDt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Período:"), edtDt1, edtDt2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    PageControl1 = new QTabWidget(Panel2);
    auto *totais = new QWidget(PageControl1);
    // The lambda captures this and reads m_totalReceitas when a cell is computed, not when the
    // model is built, so it follows each new search.
    qryReceitas =
        new ModeloCalculado(colunasResultado(),
                            {{QStringLiteral("perc_total"),
                              [this](const Tabela &t, int linha) {
                                  return percentualDoTotal(t, linha, QStringLiteral("valor"), m_totalReceitas);
                              }}},
                            this);
    // Same calculator as for revenue, but against m_totalDespesas, so expense percentages are
    // shares of the expense total only.
    qryDespesas =
        new ModeloCalculado(colunasResultado(),
                            {{QStringLiteral("perc_total"),
                              [this](const Tabela &t, int linha) {
                                  return percentualDoTotal(t, linha, QStringLiteral("valor"), m_totalDespesas);
                              }}},
                            this);
    grdReceitas = gradeDaLista(totais, qryReceitas, QStringLiteral("grdReceitas"));
    grdDespesas = gradeDaLista(totais, qryDespesas, QStringLiteral("grdDespesas"));
    // The four value labels start empty; the constructor's first search fills them.
    lblReceitas = rotuloNegrito(QString(), totais, 2);
    lblDespesas = rotuloNegrito(QString(), totais, 2);
    lblResultado = rotuloNegrito(QString(), totais, 4);
    lblCustoOperacional = rotuloNegrito(QString(), totais, 4);
    auto *g = new QGridLayout(totais);
    g->addWidget(rotuloNegrito(QStringLiteral("Receitas:"), totais, 2), 0, 0);
    g->addWidget(lblReceitas, 0, 1);
    g->addWidget(rotuloNegrito(QStringLiteral("Despesas:"), totais, 2), 0, 2);
    g->addWidget(lblDespesas, 0, 3);
    g->addWidget(grdReceitas, 1, 0, 1, 2);
    g->addWidget(grdDespesas, 1, 2, 1, 2);
    g->addWidget(rotuloNegrito(QStringLiteral("Resultado da Empresa:"), totais, 4), 2, 0);
    g->addWidget(lblResultado, 2, 1);
    g->addWidget(rotuloNegrito(QStringLiteral("% Custo Operacional:"), totais, 4), 2, 2);
    g->addWidget(lblCustoOperacional, 2, 3);
    // Only the grid row stretches, so the total and result rows keep their height while the grids
    // take the spare room.
    g->setRowStretch(1, 1);
    PageControl1->addTab(totais, QStringLiteral("Totalizadores"));
    grfReceitas = novoGrafico(QStringLiteral("Receitas"), QStringLiteral("grfReceitas"), PageControl1);
    grfDespesas = novoGrafico(QStringLiteral("Despesas"), QStringLiteral("grfDespesas"), PageControl1);
    PageControl1->addTab(grfReceitas, QStringLiteral("Receitas"));
    PageControl1->addTab(grfDespesas, QStringLiteral("Despesas"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmResultadoEmpresa::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Both ends start on the database's today, and the form searches once before it is shown.
    const QDate hoje = hojeNoServidor(bancoDados());
    edtDt1->setData(hoje);
    edtDt2->setData(hoje);
    btnPesquisarClick();
}

bool TfrmResultadoEmpresa::btnPesquisarClick()
{
    QDate de, ate;
    // A rejected period returns before any member, model, label or chart changes.
    if (!lePeriodo(edtDt1, edtDt2, de, ate))
        return false;
    const ResultadoEmpresa r = resultadoEmpresa(bancoDados(), de, ate);
    // The totals are stored before the tables are handed to the models, so any "% Total" cell
    // computed once the new table is in place divides by this period's total rather than the
    // previous one.
    m_totalReceitas = r.totalReceitas;
    m_totalDespesas = r.totalDespesas;
    qryReceitas->setTabela(r.receitas);
    qryDespesas->setTabela(r.despesas);
    lblReceitas->setText(r.totalReceitas.toCurrency());
    lblDespesas->setText(r.totalDespesas.toCurrency());
    lblResultado->setText(r.resultado.toCurrency());
    // The operating-cost share is shown as a plain number with a percent sign, not through
    // toCurrency like the other three labels.
    lblCustoOperacional->setText(r.custoOperacional.toString() + QStringLiteral(" %"));
    // The pies use the raw result tables, labelled by "descricao" and sized by "valor", with
    // default options.
    mostraPizza(grfReceitas, r.receitas, QStringLiteral("descricao"), QStringLiteral("valor"));
    mostraPizza(grfDespesas, r.despesas, QStringLiteral("descricao"), QStringLiteral("valor"));
    return true;
}

#include "moc_UResultadoEmpresa.cpp"
