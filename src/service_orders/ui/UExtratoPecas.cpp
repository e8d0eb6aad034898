/*
 * Lists part movements in two tabs, parts received and parts gone out. Each tab has a filter
 * choice, a text field, a period and a search button built by painelFiltro. Under the text filters
 * each keystroke reruns the tab's query; under the date filter only the tab's search button does,
 * and only after lePeriodo accepts the period. A clock in the header shows the time, updated every
 * second by Timer1. The constructor sets all four dates to today and selects the first filter of
 * each tab.
 */
#include "UExtratoPecas.h"

#include "Campos.h"
#include "PainelFiltro.h"
#include "PecasOS.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

TfrmExtratoPecas::TfrmExtratoPecas(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmExtratoPecas"));
    setWindowTitle(QStringLiteral("Extrato de Peças"));
    resize(980, 600);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    lblRelogio = rotuloNomeado(Panel1, QStringLiteral("lblRelogio"));
    QFont f = lblRelogio->font();
    f.setPixelSize(40);
    lblRelogio->setFont(f);
    lblRelogio->setAlignment(Qt::AlignCenter);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(btnSair);
    topo->addWidget(lblRelogio, 1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // Called once right away so the clock shows the time before the first one-second tick.
    auto relogio = [this] { lblRelogio->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(Timer1, &QTimer::timeout, this, relogio);
    relogio();
    Timer1->start();

    PageControl1 = new QTabWidget(Panel2);
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);

    auto *entradas = new QWidget(PageControl1);
    // rg1Click indexes its prompt texts by the clicked id and casts the same id to FiltroEntradas,
    // so the button ids, the prompt array and the enum must line up.
    const PainelFiltro pe = painelFiltro(entradas,
                                         {QStringLiteral("Fornecedor"), QStringLiteral("Peça"), QStringLiteral("Nº Nota"),
                                          QStringLiteral("Dt. Entrada")},
                                         QStringLiteral("btnPesquisar"));
    Label1 = pe.prompt;
    edtEntradas = pe.edit;
    Label3 = pe.promptPeriodo;
    d3 = pe.de;
    d4 = pe.ate;
    btnPesquisar = pe.procurar;
    rg1 = pe.filtros;
    qryEntradas = new ModeloLista({{"dtentrada", "Entrada", 80},
                                   {"numnota", "Nº Nota", 70},
                                   {"codfabricante", "Cód. Fabricante", 110},
                                   {"descricao", "Produto", 240},
                                   {"qtent", "Qtde", 50},
                                   {"codfornec", "Cód Fornecedor", 90},
                                   {"fantasia", "Fornecedor", 150},
                                   {"codusurent", "Cód. Usuário", 80},
                                   {"usurent", "Usuário", 120}},
                                  this);
    // Relies on painelFiltro having given the tab a QVBoxLayout. The grid is added last with
    // stretch 1, so it takes the remaining height.
    qobject_cast<QVBoxLayout *>(entradas->layout())->addWidget(gradeDaLista(entradas, qryEntradas, QStringLiteral("grdEntradas")), 1);
    PageControl1->addTab(entradas, QStringLiteral("Relação Analítica das Entradas"));

    auto *saidas = new QWidget(PageControl1);
    const PainelFiltro ps = painelFiltro(saidas,
                                         {QStringLiteral("Fornecedor"), QStringLiteral("Cliente"), QStringLiteral("Peça"),
                                          QStringLiteral("Protocolo"), QStringLiteral("Nº NF Peça"), QStringLiteral("Dt Faturamento")},
                                         QStringLiteral("btnPesqSaida"));
    Label2 = ps.prompt;
    edtSaida = ps.edit;
    Label4 = ps.promptPeriodo;
    d1 = ps.de;
    d2 = ps.ate;
    btnPesqSaida = ps.procurar;
    rg2 = ps.filtros;
    qrySaidas = new ModeloLista({{"numped", "\"OS\"", 60},
                                 {"dtfatura", "Dt. Fatura", 80},
                                 {"descricao", "Descrição", 240},
                                 {"qt", "Qtde", 50},
                                 {"codfabricante", "Cód. Fabricante", 110},
                                 {"cliente", "Cliente", 200},
                                 {"codcli", "Cód. Cliente", 80},
                                 {"nfpeca", "Nº NF Peça", 80}},
                                this);
    qobject_cast<QVBoxLayout *>(saidas->layout())->addWidget(gradeDaLista(saidas, qrySaidas, QStringLiteral("grdSaidas")), 1);
    PageControl1->addTab(saidas, QStringLiteral("Relação Analítica das Saídas"));

    connect(rg1, &QButtonGroup::idClicked, this, &TfrmExtratoPecas::rg1Click);
    connect(rg2, &QButtonGroup::idClicked, this, &TfrmExtratoPecas::rg2Click);
    // Typed text reruns the list live for the text filters. Under the date filter the text is
    // ignored here, and the button below does the search instead.
    connect(edtEntradas, &QLineEdit::textChanged, this, [this] {
        if (FiltroEntradas(rg1->checkedId()) != FiltroEntradas::DtEntrada)
            atualizaEntradas();
    });
    connect(edtSaida, &QLineEdit::textChanged, this, [this] {
        if (FiltroSaidas(rg2->checkedId()) != FiltroSaidas::DtFaturamento)
            atualizaSaidas();
    });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        if (FiltroEntradas(rg1->checkedId()) == FiltroEntradas::DtEntrada)
            atualizaEntradas();
    });
    connect(btnPesqSaida, &QPushButton::clicked, this, [this] {
        if (FiltroSaidas(rg2->checkedId()) == FiltroSaidas::DtFaturamento)
            atualizaSaidas();
    });

    // Both tabs start with the period set to today.
    for (CampoData *d : {d1, d2, d3, d4})
        d->setData(QDate::currentDate());
    // setChecked does not emit idClicked, so each click handler is called by hand to apply the
    // first filter's prompt and mode.
    rg2->button(0)->setChecked(true);
    rg2Click(0);
    rg1->button(0)->setChecked(true);
    rg1Click(0);
}

// Shows the prompt for the chosen entry filter and passes filtroClicado the tab's widgets, whether
// the filter is by date, and the refresh to run. filtro must be 0 to 3, the size of textos.
void TfrmExtratoPecas::rg1Click(int filtro)
{
    static const char *textos[] = {"Digite o fornecedor desejado:", "Digite a peça desejada:", "Digite o número da nota desejada:",
                                   "Digite o período desejado:"};
    filtroClicado({Label1, Label3, edtEntradas, d3, d4, btnPesquisar, rg1}, QString::fromUtf8(textos[filtro]),
                  FiltroEntradas(filtro) == FiltroEntradas::DtEntrada, [this] { atualizaEntradas(); });
}

// Works as rg1Click does for the outputs tab, with six filters (0 to 5); the last one filters by
// billing date.
void TfrmExtratoPecas::rg2Click(int filtro)
{
    static const char *textos[] = {"Digite o nome do fornecedor desejado:", "Digite o nome do cliente desejado:",
                                   "Digite o nome da peça desejada:",       "Digite o número do protocolo desejado:",
                                   "Digite o número da nota fiscal desejada:", "Digite o período da data do faturamento:"};
    filtroClicado({Label2, Label4, edtSaida, d1, d2, btnPesqSaida, rg2}, QString::fromUtf8(textos[filtro]),
                  FiltroSaidas(filtro) == FiltroSaidas::DtFaturamento, [this] { atualizaSaidas(); });
}

// Reruns the entries list with the current filter and text. de and ate are read only for the date
// filter; for the other filters they stay null QDate values and are passed as they are.
bool TfrmExtratoPecas::atualizaEntradas()
{
    const auto filtro = FiltroEntradas(rg1->checkedId());
    QDate de, ate;
    if (filtro == FiltroEntradas::DtEntrada && !lePeriodo(d3, d4, de, ate))
        return false;
    qryEntradas->setTabela(entradasPecas(bancoDados(), filtro, edtEntradas->text(), de, ate));
    return true;
}

// Only the billing-date filter reads the period, from d1 and d2. Every other filter queries with
// the typed text.
bool TfrmExtratoPecas::atualizaSaidas()
{
    const auto filtro = FiltroSaidas(rg2->checkedId());
    QDate de, ate;
    if (filtro == FiltroSaidas::DtFaturamento && !lePeriodo(d1, d2, de, ate))
        return false;
    qrySaidas->setTabela(saidasPecas(bancoDados(), filtro, edtSaida->text(), de, ate));
    return true;
}

#include "moc_UExtratoPecas.cpp"
