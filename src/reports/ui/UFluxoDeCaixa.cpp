/*
 * Shows the cash-flow movements of a period, their sums by tender and the period's result, on two
 * tabs, and prints the report. btnPesquisarClick fetches a FluxoCaixa and keeps it with the
 * formatted dates. Both tabs and btnImprimirClick read from that kept data, so a printout shows
 * the last search, not the current date boxes. Movements with a negative value are painted red.
 * Both dates start at today's date as given by the database server.
 */
#include "UFluxoDeCaixa.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "Database.h"
#include "GradeRelatorio.h"
#include "RelatorioColunas.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmFluxoDeCaixa::TfrmFluxoDeCaixa(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFluxoDeCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    resize(1000, 600);
    criaPeriodo(Panel1, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisa"), QStringLiteral("btnPesquisar"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    auto *topo = new QHBoxLayout(Panel1);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("Digite o período a ser pesquisado"), d1, d2));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(btnImprimir, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    qryFluxo = new ModeloLista({{"dtmovimento", "Data", 85},
                                {"lancamento", "Lançamento", 90},
                                {"moeda", "Moeda", 160},
                                {"historico", "Histórico", 380},
                                {"valor", "Valor", 100, direita},
                                {"tipo", "Tipo", 40}},
                               this);
    qrySinteticos = new ModeloLista({{"moeda", "Moeda", 250}, {"valor", "Valor", 120, direita}}, this);
    PageControl1 = new QTabWidget(Panel2);
    // Builds one tab: its grid on top and a bold "Resultado:" footer, and writes the new grid and
    // result label back through the reference parameters.
    const auto aba = [this](ModeloLista *modelo, const QString &nome, QTableView *&grade, QLabel *&resultado) {
        auto *pagina = new QWidget(PageControl1);
        grade = gradeDaLista(pagina, modelo, nome);
        resultado = rotuloNegrito(QString(), pagina, 2);
        auto *rodape = new QHBoxLayout;
        rodape->addStretch(1);
        rodape->addWidget(rotuloNegrito(QStringLiteral("Resultado:"), pagina, 2));
        rodape->addWidget(resultado);
        auto *l = new QVBoxLayout(pagina);
        l->addWidget(grade, 1);
        l->addLayout(rodape);
        return pagina;
    };
    PageControl1->addTab(aba(qryFluxo, QStringLiteral("grdFluxo"), grdFluxo, lblResultado),
                         QStringLiteral("Descrição das Movimentações Financeiras"));
    PageControl1->addTab(aba(qrySinteticos, QStringLiteral("grdSinteticos"), grdSinteticos, lblResultadoSintetico),
                         QStringLiteral("Valores Sintéticos das Movimentações"));
    // The delegate asks negativo for each row and paints it red when the value is below zero.
    grdFluxo->setItemDelegate(new DelegateCorDaLinha<DelegateLinhaSelecionada>(
        [this](int linha) { return negativo(linha) ? std::optional<QColor>(Qt::red) : std::nullopt; }, grdFluxo));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    const QDate hoje = hojeNoServidor(bancoDados());
    d1->setData(hoje);
    d2->setData(hoje);
    btnPesquisarClick();
}

bool TfrmFluxoDeCaixa::btnPesquisarClick()
{
    QDate de, ate;
    if (!lePeriodo(d1, d2, de, ate))
        return false;
    m_fluxo = fluxoCaixa(bancoDados(), de, ate);
    m_de = DataBr::format(de);
    m_ate = DataBr::format(ate);
    qryFluxo->setTabela(m_fluxo.movimentos);
    qrySinteticos->setTabela(m_fluxo.porMoeda);
    // Both tabs show the same period result. The empty flag lets totalDaLista treat a period with
    // no movements differently.
    const QString resultado = totalDaLista(m_fluxo.movimentos.tamanho() == 0, m_fluxo.resultado);
    lblResultado->setText(resultado);
    lblResultadoSintetico->setText(resultado);
    return true;
}

void TfrmFluxoDeCaixa::btnImprimirClick()
{
    // Uses the first company's trade name and the dates saved by the last successful search.
    visualizaRelatorio(relatorioFluxoCaixa(m_fluxo, {fantasiaPrimeiraEmpresa(bancoDados()), m_de, m_ate,
                                                     sessao().UsuarioLogado, QDateTime::currentDateTime()}),
                       this);
}

bool TfrmFluxoDeCaixa::negativo(int linha) const
{
    // Compares through Money against a default Money, which the comparison treats as zero. For
    // example, a value of -15.5 is red and 0 is not.
    return Money::fromDouble(qryFluxo->valor(linha, QStringLiteral("valor")).toDouble()) < Money();
}

#include "moc_UFluxoDeCaixa.cpp"
