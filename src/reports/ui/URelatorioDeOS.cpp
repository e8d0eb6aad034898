/*
 * Lists the service orders of a period and turns them into a printed listing or a spreadsheet.
 * Each action holds a ControlesOcupados, which disables the buttons and date fields when it is
 * made and enables them when it is destroyed. The constructor sets the last 30 days and searches
 * once. Printing runs the search again before building the report, while the spreadsheet is made
 * from the rows already shown, with a progress bar that is hidden again on every way out.
 */
#include "URelatorioDeOS.h"

#include "Campos.h"
#include "Componentes.h"
#include "RelatorioOS.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The controls freed when the work ends, by any path.
class ControlesOcupados {
public:
    // Disabling in the constructor and enabling in the destructor frees the controls on every
    // return; copying is deleted so that one guard cannot enable them twice.
    explicit ControlesOcupados(TfrmRelatorioDeOS *janela) : m_janela(janela) { m_janela->BloqueiaControles(true); }
    ~ControlesOcupados() { m_janela->BloqueiaControles(false); }
    ControlesOcupados(const ControlesOcupados &) = delete;
    ControlesOcupados &operator=(const ControlesOcupados &) = delete;

private:
    // The guard lives on the stack inside the window's own methods, so the window outlives it.
    TfrmRelatorioDeOS *m_janela;
};

// The plate column on light green.
class DelegatePlacaOS : public DelegateLinhaSelecionada {
public:
    using DelegateLinhaSelecionada::DelegateLinhaSelecionada;

protected:
    // The base styling is applied first, then pintaCelula gives the cell the light green; the
    // third argument is left empty.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        pintaCelula(option, QColor(232, 255, 232), std::nullopt);
    }
};

} // namespace

TfrmRelatorioDeOS::TfrmRelatorioDeOS(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRelatorioDeOS"));
    setWindowTitle(QStringLiteral("Relatório de OS"));
    resize(960, 560);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnExcel = botaoDaBarra(QStringLiteral("Excel"), QStringLiteral("btnExcel"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO"), dt1, dt2));
    topo->addStretch(1);
    for (QPushButton *b : {btnPesquisar, btnExcel, btnImprimir, btnSair})
        topo->addWidget(b, 0, Qt::AlignBottom);

    qryOS = new ModeloLista({{"dtfatura", "DATA", 66},
                             {"numped", "\"OS\"", 78},
                             {"placa", "PLACA", 74},
                             {"marca", "MARCA", 95},
                             {"modelo", "MODELO", 121},
                             {"codcli", "CÓDIGO", 55},
                             {"cliente", "CLIENTE", 286},
                             {"email", "E-MAIL", 336},
                             {"tel1", "TELEFONE", 341},
                             {"cpfcnpj", "CPF / CNPJ"}},
                            this);
    DBGrid1 = gradeDaLista(Panel2, qryOS, QStringLiteral("DBGrid1"));
    // Column 2 is placa in the column list of qryOS; if the columns are reordered, this index must
    // follow.
    DBGrid1->setItemDelegateForColumn(2, new DelegatePlacaOS(DBGrid1));
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // Shown only while a spreadsheet is being made.
    Gauge1->hide();
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid1, 1);
    corpo->addWidget(Gauge1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmRelatorioDeOS::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelatorioDeOS::btnImprimirClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmRelatorioDeOS::btnExcelClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    const QDate hoje = QDate::currentDate();
    dt1->setData(hoje.addDays(-30));
    dt2->setData(hoje);
    btnPesquisarClick();
}

void TfrmRelatorioDeOS::BloqueiaControles(bool ocupado)
{
    // The braced list mixes QPushButton and CampoData pointers, so its element type must be named
    // as QWidget *.
    for (QWidget *c : std::initializer_list<QWidget *>{btnSair, btnPesquisar, btnExcel, btnImprimir, dt1, dt2})
        c->setEnabled(!ocupado);
}

bool TfrmRelatorioDeOS::btnPesquisarClick()
{
    // The guard is made before the period is checked, so the controls come back even on the early
    // false return.
    const ControlesOcupados ocupado(this);
    QDate de, ate;
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    qryOS->setTabela(ordensDeServico(bancoDados(), de, ate));
    return true;
}

void TfrmRelatorioDeOS::btnImprimirClick()
{
    const ControlesOcupados ocupado(this);
    // Nothing is printed when the period is bad or the search finds no orders.
    if (!btnPesquisarClick() || qryOS->rowCount() == 0)
        return;
    const Tabela ordens = qryOS->tabela();
    const QString usuario = sessao().UsuarioLogado;
    const QDateTime agora = QDateTime::currentDateTime();
    visualizaRelatorio([&](PageReport::Destination *destino) { return listagemOS(ordens, usuario, agora, destino); },
                       this);
}

void TfrmRelatorioDeOS::btnExcelClick()
{
    const ControlesOcupados ocupado(this);
    // Hides the progress bar when the method leaves, by any path.
    struct EscondeGaugeOS {
        QProgressBar *g;
        ~EscondeGaugeOS() { g->hide(); }
    } esconde{Gauge1};
    // The range is the row count and the callback sets the row reached; with 200 rows, row 50
    // shows the bar at a quarter. processEvents lets the bar repaint while the export keeps
    // running.
    Gauge1->setRange(0, qryOS->rowCount());
    Gauge1->show();
    const Spreadsheet planilha = planilhaOS(qryOS->tabela(), [this](int linha) {
        Gauge1->setValue(linha);
        QApplication::processEvents();
    });
    abrePlanilha(planilha.saveInWorkFolder(QStringLiteral("Relatorio de OS")));
    // When the export is done, the grid's current index goes back to the first row, if there is
    // one.
    if (qryOS->rowCount() > 0)
        DBGrid1->setCurrentIndex(qryOS->index(0, 0));
}

#include "moc_URelatorioDeOS.cpp"
