/*
 * Builds the production statistics window for service orders in a chosen period: a top bar with
 * the two dates and the search and exit buttons, and two inner tabs, one for all orders and one
 * for a single technician. Every figure is a bold label registered by name in valores while the
 * tabs are built, so Pesquisar and pesquisaTecnico can fill it by that same name from the results
 * of estatisticasOS and estatisticasTecnicoOS. Each status list is a ModeloLista fed the
 * per-status table of its result. The constructor sets a default period from today's date and runs
 * the general search once, so the first tab opens filled.
 */
#include "UEstatisticasOS.h"

#include "Campos.h"
#include "Componentes.h"
#include "EstatisticasOS.h"
#include "FormataMascara.h"
#include "Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Plain numbers go through Money so that FormataMascara formats every label in this window, the
// same formatter that the money figures are handed directly.
QString numero(double v, const QString &mascara)
{
    return FormataMascara(Money::fromDouble(v), mascara);
}

} // namespace

TfrmEstatisticasOS::TfrmEstatisticasOS(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEstatisticasOS"));
    setWindowTitle(QStringLiteral("Estatísticas das \"OS\""));
    resize(760, 560);
    // criaPeriodo runs before the layout because the top bar places D1 and D2 right after it.
    criaPeriodo(Panel1, D1, D2, QStringLiteral("D1"), QStringLiteral("D2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmEstatisticasOS::Pesquisar);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addWidget(new QLabel(QStringLiteral("Período:"), Panel1));
    topo->addWidget(D1);
    topo->addWidget(new QLabel(QStringLiteral("a"), Panel1));
    topo->addWidget(D2);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    topo->addWidget(btnSair);

    // The outer tab widget holds only PageControl2, whose two inner tabs carry the general and the
    // per-technician figures.
    auto *externo = new QTabWidget(Panel2);
    PageControl2 = new QTabWidget(externo);
    externo->addTab(PageControl2, QStringLiteral("Estatística de Produção"));
    (new QVBoxLayout(Panel2))->addWidget(externo);

    auto *geral = new QWidget(PageControl2);
    auto *fg = new QFormLayout;
    // Each valor call creates the label and also records it in valores. The name given here is the
    // key that Pesquisar reads back later, so the two must match.
    fg->addRow(QStringLiteral("Média de \"OS\" Abertas Por Dia.........:"), valor(QStringLiteral("total"), geral));
    fg->addRow(QStringLiteral("Média em Dias de Entrega ao Cliente:"), valor(QStringLiteral("dias_de_conclusao"), geral));
    fg->addRow(QStringLiteral("Média de Valor...................................:"), valor(QStringLiteral("valor"), geral));
    fg->addRow(QStringLiteral("Quantidade de \"OS\" Abertas:"), valor(QStringLiteral("abertas"), geral));
    qryStatus = new ModeloLista({{"status", "Status", 260}, {"qtde", "Qtde", 60}}, this);
    auto *pecas = new QGroupBox(QStringLiteral("Dias de chegada de peças:"), geral);
    auto *fp = new QFormLayout(pecas);
    fp->addRow(QStringLiteral("Máxima Qtde Dias ....:"), valor(QStringLiteral("max_peca"), pecas));
    fp->addRow(QStringLiteral("Média de Dias...........:"), valor(QStringLiteral("media_peca"), pecas));
    fp->addRow(QStringLiteral("Mínima Qtde Dias......:"), valor(QStringLiteral("min_peca"), pecas));
    auto *atrasos = new QGroupBox(QStringLiteral("Atrasos:"), geral);
    auto *fa = new QFormLayout(atrasos);
    fa->addRow(QStringLiteral("Quantidade:"), valor(QStringLiteral("atrasos"), atrasos));
    fa->addRow(QStringLiteral("Média de Atraso:"), valor(QStringLiteral("media_atraso"), atrasos));
    fa->addRow(QStringLiteral("Máximo Atraso:"), valor(QStringLiteral("max_atraso"), atrasos));
    fa->addRow(QStringLiteral("Mínimo Atraso:"), valor(QStringLiteral("min_atraso"), atrasos));
    auto *lg = new QGridLayout(geral);
    lg->addLayout(fg, 0, 0);
    // The status grid spans two rows of the right column, beside the general figures and the parts
    // box. The delays box sits in row 2 under them.
    lg->addWidget(gradeDaLista(geral, qryStatus, QStringLiteral("DBGrid1")), 0, 1, 2, 1);
    lg->addWidget(pecas, 1, 0);
    lg->addWidget(atrasos, 2, 0);
    PageControl2->addTab(geral, QStringLiteral("Total Geral"));

    auto *tecnico = new QWidget(PageControl2);
    DBLookupComboBox1 = new QComboBox(tecnico);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Each technician becomes one combo entry that shows nome and holds codfunc as item data.
    // pesquisaTecnico reads that data back as the employee code.
    const Tabela tecnicos = tecnicosEstatisticas(bancoDados());
    for (int i = 0; i < tecnicos.tamanho(); ++i)
        DBLookupComboBox1->addItem(tecnicos.valor(i, QStringLiteral("nome")).toString(), tecnicos.valor(i, QStringLiteral("codfunc")));
    // No technician starts selected, so the technician tab stays blank until the user picks one.
    // activated fires only on a user choice, not on this call.
    DBLookupComboBox1->setCurrentIndex(-1);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmEstatisticasOS::pesquisaTecnico);
    auto *ft = new QFormLayout;
    ft->addRow(QStringLiteral("Médias de Dias......................:"), valor(QStringLiteral("t_dias"), tecnico));
    ft->addRow(QStringLiteral("Quantidade de \"OS\"...............:"), valor(QStringLiteral("t_qtde"), tecnico));
    ft->addRow(QStringLiteral("Média de Quantidade de \"OS\".:"), valor(QStringLiteral("t_media"), tecnico));
    ft->addRow(QStringLiteral("Valor das \"OS\"s.....................:"), valor(QStringLiteral("t_valor"), tecnico));
    qryStatusTecnico = new ModeloLista({{"status", "Status", 260}, {"qtde", "Total", 60}}, this);
    auto *atrasosTec = new QGroupBox(QStringLiteral("Atrasos:"), tecnico);
    auto *fat = new QFormLayout(atrasosTec);
    fat->addRow(QStringLiteral("Quantidade............:"), valor(QStringLiteral("t_atrasos"), atrasosTec));
    fat->addRow(QStringLiteral("Média de Atraso....:"), valor(QStringLiteral("t_media_atraso"), atrasosTec));
    fat->addRow(QStringLiteral("Máximo Atraso.......:"), valor(QStringLiteral("t_max_atraso"), atrasosTec));
    fat->addRow(QStringLiteral("Mínimo Atraso........:"), valor(QStringLiteral("t_min_atraso"), atrasosTec));
    auto *lt = new QGridLayout(tecnico);
    lt->addWidget(new QLabel(QStringLiteral("Selecione o funcionário desejado:"), tecnico), 0, 0);
    lt->addWidget(DBLookupComboBox1, 1, 0);
    lt->addLayout(ft, 2, 0);
    lt->addWidget(gradeDaLista(tecnico, qryStatusTecnico, QStringLiteral("DBGrid2")), 0, 1, 4, 1);
    lt->addWidget(atrasosTec, 3, 0);
    PageControl2->addTab(tecnico, QStringLiteral("Total por Técnico"));

    // The default period comes from periodoEstatisticas for today's date, and the Pesquisar call
    // below fills the general tab with it.
    const auto [de, ate] = periodoEstatisticas(QDate::currentDate());
    D1->setData(de);
    D2->setData(ate);
    Pesquisar();
}

// Creates a bold named label and registers it under nome. Pesquisar and pesquisaTecnico use
// valores.value(name) without a check, and QHash::value yields nullptr for a key never inserted,
// so every name they read must be registered here first.
QLabel *TfrmEstatisticasOS::valor(const QString &nome, QWidget *pai)
{
    auto *l = rotuloNomeado(pai, nome);
    poeNegrito(l);
    valores.insert(nome, l);
    return l;
}

// Refreshes the general tab only; the technician tab keeps its figures until a technician is
// chosen again. When lePeriodo reports failure nothing is queried, and the labels and the status
// list keep their previous values.
void TfrmEstatisticasOS::Pesquisar()
{
    QDate de, ate;
    if (!lePeriodo(D1, D2, de, ate))
        return;
    const EstatisticasGeraisOS e = estatisticasOS(bancoDados(), de, ate);
    valores.value(QStringLiteral("total"))->setText(numero(e.porDia, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("dias_de_conclusao"))->setText(numero(e.diasEntrega, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("valor"))->setText(FormataMascara(e.valorMedio, QStringLiteral("R$ ##,##0.00")));
    // Counts are integers, converted to double only to share the number formatting; the mask gives
    // them one decimal place.
    valores.value(QStringLiteral("abertas"))->setText(numero(double(e.abertas), QStringLiteral("##,##0.0")));
    valores.value(QStringLiteral("max_peca"))->setText(numero(e.maxPeca, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("media_peca"))->setText(numero(e.mediaPeca, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("min_peca"))->setText(numero(e.minPeca, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("atrasos"))->setText(numero(double(e.atrasos.quantidade), QStringLiteral("##,##0.0")));
    valores.value(QStringLiteral("media_atraso"))->setText(numero(e.atrasos.media, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("max_atraso"))->setText(numero(e.atrasos.maximo, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("min_atraso"))->setText(numero(e.atrasos.minimo, QStringLiteral("##,##0.000")));
    qryStatus->setTabela(e.porStatus);
}

// Runs the per-technician statistics for the selected employee over the period in D1 and D2. It
// returns without querying when no technician is selected (index -1, as at start) or when the
// period is rejected.
void TfrmEstatisticasOS::pesquisaTecnico()
{
    QDate de, ate;
    if (DBLookupComboBox1->currentIndex() < 0 || !lePeriodo(D1, D2, de, ate))
        return;
    const EstatisticasTecnicoOS e = estatisticasTecnicoOS(bancoDados(), de, ate, DBLookupComboBox1->currentData().toLongLong());
    valores.value(QStringLiteral("t_dias"))->setText(numero(e.diasEntrega, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("t_qtde"))->setText(numero(double(e.qtde), QStringLiteral("##,##0.00")));
    // mediaOS and valorOS go to FormataMascara as they come, unlike the fields converted through
    // numero.
    valores.value(QStringLiteral("t_media"))->setText(FormataMascara(e.mediaOS, QStringLiteral("##0.000")));
    valores.value(QStringLiteral("t_valor"))->setText(FormataMascara(e.valorOS, QStringLiteral("R$ ##,##0.00")));
    valores.value(QStringLiteral("t_atrasos"))->setText(numero(double(e.atrasos.quantidade), QStringLiteral("##,##0.0")));
    valores.value(QStringLiteral("t_media_atraso"))->setText(numero(e.atrasos.media, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("t_max_atraso"))->setText(numero(e.atrasos.maximo, QStringLiteral("##,##0.000")));
    valores.value(QStringLiteral("t_min_atraso"))->setText(numero(e.atrasos.minimo, QStringLiteral("##,##0.000")));
    qryStatusTecnico->setTabela(e.porStatus);
}

#include "moc_UEstatisticasOS.cpp"
