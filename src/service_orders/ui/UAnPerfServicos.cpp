/*
 * A dialog that analyses the performance of finished service orders: the top grid lists the orders
 * found for a date period, a mechanic and an optional customer, plate or order filter, and the
 * bottom grid shows the services of whichever order is current. Every search goes through
 * btnPesquisarClick. Reloading qryPedidos resets its model, and that reset, like a move between
 * rows, makes mostraServicos refill the lower grid. Each action first reads the period through
 * periodo and stops if it is rejected. The Excel button exports every finished service of the
 * period and mechanic to a spreadsheet while a progress bar advances.
 */
#include "UAnPerfServicos.h"

#include "Campos.h"
#include "Componentes.h"
#include "PerformanceOS.h"
#include "PrintError.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

TfrmAnPerfServicos::TfrmAnPerfServicos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAnPerfServicos"));
    setWindowTitle(QStringLiteral("Análise de Performance dos Serviços"));
    resize(1200, 700);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order of these items matters because btnPesquisarClick casts the combo's index to
    // FiltroPerformance, so reordering them changes which filter each choice applies.
    ComboBox1->addItems({QStringLiteral("CLIENTE"), QStringLiteral("PLACA"), QStringLiteral("PEDIDO")});
    Edit1 = campoNomeado(Panel1, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    DestacaFoco(Edit1);
    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    const Tabela mecanicos = mecanicosPerformance(bancoDados());
    for (int i = 0; i < mecanicos.tamanho(); ++i)
        DBLookupComboBox1->addItem(mecanicos.valor(i, QStringLiteral("nome")).toString(), mecanicos.valor(i, QStringLiteral("codfunc")));
    DBLookupComboBox1->setMinimumWidth(200);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnExcel = botaoDaBarra(QStringLiteral("Excel"), QStringLiteral("btnExcel"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmAnPerfServicos::btnPesquisarClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmAnPerfServicos::btnExcelClick);
    // Builds a caption above a horizontal row of fields, so each filter in the top bar is
    // labelled.
    auto coluna = [this](const QString &titulo, std::initializer_list<QWidget *> campos) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(titulo, Panel1));
        auto *h = new QHBoxLayout;
        for (QWidget *c : campos)
            h->addWidget(c);
        v->addLayout(h);
        return v;
    };
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(coluna(QStringLiteral("PERÍODO"), {dt1, dt2}));
    topo->addLayout(coluna(QStringLiteral("FILTRO"), {ComboBox1}));
    // The stretch factor of 1 lets the filter text box take the bar's spare width.
    topo->addLayout(coluna(QStringLiteral("DIGITE O FILTRO"), {Edit1}), 1);
    topo->addLayout(coluna(QStringLiteral("MECÂNICO"), {DBLookupComboBox1}));
    topo->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    topo->addWidget(btnExcel, 0, Qt::AlignBottom);
    topo->addWidget(btnSair, 0, Qt::AlignBottom);

    qryPedidos = new ModeloLista({{"placa", "PLACA", 90}, {"numped", "PEDIDO", 80}, {"codcli", "CÓDIGO", 80}, {"cliente", "CLIENTE", 300}},
                                 this);
    qryServicos = new ModeloLista({{"dtFila", "DT.FILA", 80},
                                   {"hrFila", "HR.FILA", 70},
                                   {"dtInicioServ", "DT.INÍCIO", 80},
                                   {"hrInicioServ", "HR.INÍCIO", 70},
                                   {"dtFimServ", "DT.FIM", 80},
                                   {"hrFimServ", "HR.FIM", 70},
                                   {"tempoFila", "TEMPO FILA", 80},
                                   {"tempoF", "TEMPO FIM", 80},
                                   {"codmecanico", "CÓD.MEC.", 70},
                                   {"mecanico", "MECÂNICO", 130},
                                   {"descricao", "DESCRIÇÃO", 220},
                                   {"codvendedor", "CÓD.VEND.", 70},
                                   {"vendedor", "VENDEDOR", 130}},
                                  this);
    auto *divisao = new QSplitter(Qt::Vertical, Panel2);
    grdPedidos = gradeDaLista(divisao, qryPedidos, QStringLiteral("grdPedidos"));
    grdServicos = gradeDaLista(divisao, qryServicos, QStringLiteral("grdServicos"));
    divisao->addWidget(grdPedidos);
    divisao->addWidget(grdServicos);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->hide();
    auto *lp = new QVBoxLayout(Panel2);
    lp->addWidget(divisao, 1);
    lp->addWidget(ProgressBar1);
    // Two triggers keep the lower grid in step: moving between orders, and the reset that follows
    // each new search; after a reset with no current row the services grid is emptied.
    connect(grdPedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmAnPerfServicos::mostraServicos);
    connect(qryPedidos, &QAbstractItemModel::modelReset, this, &TfrmAnPerfServicos::mostraServicos);

    const auto [de, ate] = periodoPerformance(QDate::currentDate());
    dt1->setData(de);
    dt2->setData(ate);
    // With an empty mechanic list there is no item, and currentData().toLongLong() then yields 0.
    DBLookupComboBox1->setCurrentIndex(0);
    // These signals are connected only after the defaults are set, so filling the dates and combos
    // does not fire searches early; activated reacts only to a user's choice, not to
    // setCurrentIndex.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmAnPerfServicos::btnPesquisarClick);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmAnPerfServicos::btnPesquisarClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmAnPerfServicos::btnPesquisarClick);
    // The first search runs once at opening, with the default period.
    btnPesquisarClick();
}

// Returns false when lePeriodo rejects the two dates; every caller then does nothing.
bool TfrmAnPerfServicos::periodo(QDate &de, QDate &ate)
{
    return lePeriodo(dt1, dt2, de, ate);
}

void TfrmAnPerfServicos::btnPesquisarClick()
{
    QDate de, ate;
    if (!periodo(de, ate))
        return;
    const qint64 mecanico = DBLookupComboBox1->currentData().toLongLong();
    // Replacing the table resets the model, which in turn refreshes the services grid through
    // mostraServicos.
    qryPedidos->setTabela(
        pedidosFinalizados(bancoDados(), de, ate, mecanico, FiltroPerformance(ComboBox1->currentIndex()), Edit1->text()));
}

void TfrmAnPerfServicos::mostraServicos()
{
    // The services of the current order, in the period and of the mechanic searched.
    const QModelIndex i = grdPedidos->currentIndex();
    QDate de, ate;
    // With no current order or an invalid period, an empty table clears the lower grid rather than
    // leaving stale services.
    if (!i.isValid() || !periodo(de, ate)) {
        qryServicos->setTabela(Tabela());
        return;
    }
    qryServicos->setTabela(servicosFinalizados(bancoDados(), de, ate, DBLookupComboBox1->currentData().toLongLong(),
                                               qryPedidos->valor(i.row(), QStringLiteral("numped")).toLongLong()));
}

void TfrmAnPerfServicos::btnExcelClick()
{
    QDate de, ate;
    if (!periodo(de, ate))
        return;
    // The export ignores the order grid and the text filter: it takes every service of the period
    // and mechanic.
    const Tabela servicos = servicosFinalizados(bancoDados(), de, ate, DBLookupComboBox1->currentData().toLongLong());
    // When there is nothing to export, it returns before the progress bar is shown.
    if (servicos.tamanho() == 0)
        return;
    ProgressBar1->setMaximum(servicos.tamanho());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The guard hides the bar on every exit, including an exception thrown while building or
    // saving the sheet.
    const auto esconde = qScopeGuard([this] { ProgressBar1->hide(); });
    // Each step sets the bar to the number done, so with 250 services the maximum is 250 and the
    // value climbs to 250. Input events are excluded so the bar repaints without clicks being
    // handled mid-export.
    const Spreadsheet planilha = planilhaPerformance(servicos, [this](int feito, int) {
        ProgressBar1->setValue(feito);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    try {
        // A failure to save arrives as a PrintError and is shown as an error message instead of
        // escaping the click handler.
        abrePlanilha(planilha.saveInWorkFolder(QStringLiteral("Performance dos Servicos")));
    } catch (const PrintError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
    }
}

#include "moc_UAnPerfServicos.cpp"
