/*
 * Lists the commission total of each salesperson for a sale period, with the grand total, and from
 * there opens the item windows, prints the list and recalculates commissions. Every action that
 * changes data or the period ends in btnPesquisarClick, which reloads qryFunc and the total and
 * puts the grid back on the salesperson who was current. While work runs, Timer2 makes the "POR
 * FAVOR AGUARDE..." label blink and Gauge1 counts progress; AoSairAnalise guards undo that state
 * on any exit. frmAnaliseItensPorVendedor points at the latest window built and is cleared when
 * that one goes.
 */
#include "UAnaliseItensPorVendedor.h"

#include "Campos.h"
#include "ComissaoGrade.h"
#include "ComissaoAnalise.h"
#include "Componentes.h"
#include "Prompts.h"
#include "Sessao.h"
#include "UManutencaoItens.h"
#include "URelacaoItenVendedor.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor, so it points at the last window built; null while none is alive.
TfrmAnaliseItensPorVendedor *frmAnaliseItensPorVendedor = nullptr;

namespace {

// Runs `fim` when the scope is left, by any path.
template <class F> class AoSairAnalise {
public:
    explicit AoSairAnalise(F fim) : m_fim(std::move(fim)) {}
    ~AoSairAnalise() { m_fim(); }
    // Copy and assignment are deleted so the action runs once, from the one guard.
    AoSairAnalise(const AoSairAnalise &) = delete;
    AoSairAnalise &operator=(const AoSairAnalise &) = delete;

private:
    F m_fim;
};


} // namespace

TfrmAnaliseItensPorVendedor::TfrmAnaliseItensPorVendedor(QWidget *parent) : TfrmModelo(parent)
{
    frmAnaliseItensPorVendedor = this;
    setObjectName(QStringLiteral("frmAnaliseItensPorVendedor"));
    setWindowTitle(QStringLiteral("Relação de Comissão"));
    resize(614, 486);
    criaPeriodo(Panel1, dt1, dt2, QStringLiteral("dt1"), QStringLiteral("dt2"));
    for (CampoData *d : {dt1, dt2})
        d->setMinimumWidth(95);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(filtrosPromissoria());
    cbFiltro = new QComboBox(Panel1);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems(situacoesComissao());
    cbFiltro->setCurrentIndex(int(SituacaoComissao::Todos));
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnCorrigir = botaoDaBarra(QStringLiteral("Corrigir"), QStringLiteral("btnCorrigir"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnRacalcula = botaoDaBarra(QString(), QStringLiteral("btnRacalcula"), Panel1);
    btnRacalcula->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnRacalcula->setToolTip(QStringLiteral("Racalcula comissão"));
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    setBotaoSair(btnSair);

    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(rotuloSobreCampos(QStringLiteral("PERÍODO DE VENDA:"), dt1, dt2));
    topo->addLayout(rotuloSobreCampos(QStringLiteral("FILTRO:"), ComboBox1));
    topo->addLayout(rotuloSobreCampos(QStringLiteral("SITUAÇÃO"), cbFiltro));
    topo->addStretch(1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnPesquisar, btnCorrigir, btnImprimir, btnRacalcula, btnSair})
        botoes->addWidget(b);
    auto *direita = new QVBoxLayout;
    direita->addStretch(1);
    direita->addLayout(botoes);
    topo->addLayout(direita);

    qryFunc = new ModeloLista({{"codfunc", "CÓDIGO", 70}, {"nome", "VENDEDOR", 330}, {"vlcomissao", "TOTAL", 100}}, this);
    DBGrid3 = gradeDaLista(Panel2, qryFunc, QStringLiteral("DBGrid3"));
    // The filter turns Enter on the grid into a double-click (see eventFilter).
    DBGrid3->installEventFilter(this);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    QAction *recalcular = PopupMenu1->addAction(QStringLiteral("Recalcular as Comissões"));
    // The context menu and the refresh button run the same recalculation.
    connect(recalcular, &QAction::triggered, this, &TfrmAnaliseItensPorVendedor::RecalculaPromissorias);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid3->viewport()->mapToGlobal(p)); });
    connect(DBGrid3, &QTableView::doubleClicked, this, &TfrmAnaliseItensPorVendedor::DBGrid3DblClick);

    Label1 = new QLabel(QStringLiteral("TOTAL:"), Panel2);
    DBText1 = rotuloNomeado(Panel2, QStringLiteral("DBText1"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText1->setMinimumWidth(110);
    Label4 = rotuloNomeado(Panel2, QStringLiteral("Label4"), QStringLiteral("POR FAVOR AGUARDE..."));
    Label4->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    Gauge1->hide();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Label4);
    rodape->addWidget(Gauge1, 1);
    rodape->addStretch(1);
    rodape->addWidget(Label1);
    rodape->addWidget(DBText1);
    auto *corpo = new QVBoxLayout(Panel2);
    corpo->addWidget(DBGrid3, 1);
    corpo->addLayout(rodape);

    Timer2 = new QTimer(this);
    // Each timeout flips the label's colour; timeouts are delivered only while events are
    // processed, so the label blinks during the callbacks that call processEvents.
    Timer2->setInterval(300);
    connect(Timer2, &QTimer::timeout, this, &TfrmAnaliseItensPorVendedor::Timer2Timer);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmAnaliseItensPorVendedor::btnPesquisarClick);
    connect(btnCorrigir, &QPushButton::clicked, this, &TfrmAnaliseItensPorVendedor::btnCorrigirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmAnaliseItensPorVendedor::btnImprimirClick);
    connect(btnRacalcula, &QPushButton::clicked, this, &TfrmAnaliseItensPorVendedor::RecalculaPromissorias);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // The filters are read by the windows this one opens; here they only search again.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmAnaliseItensPorVendedor::btnPesquisarClick);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &TfrmAnaliseItensPorVendedor::btnPesquisarClick);
    // Leaving a date field asks to search only when its text differs from the last period
    // searched.
    connect(dt1, &QLineEdit::editingFinished, this, [this] { perguntaPeriodo(dt1); });
    connect(dt2, &QLineEdit::editingFinished, this, [this] { perguntaPeriodo(dt2); });

    const QDate hoje = QDate::currentDate();
    // Opens on the current month up to today and searches at once; that search also hides the
    // waiting label when done.
    dt1->setData(QDate(hoje.year(), hoje.month(), 1));
    dt2->setData(hoje);
    btnPesquisarClick();
}

TfrmAnaliseItensPorVendedor::~TfrmAnaliseItensPorVendedor()
{
    // Cleared only while it still points here, so destroying an older window does not drop a newer
    // one.
    if (frmAnaliseItensPorVendedor == this)
        frmAnaliseItensPorVendedor = nullptr;
}

bool TfrmAnaliseItensPorVendedor::btnPesquisarClick()
{
    // Timer2 runs only for this call; the guard stops it and hides the label on every return, a
    // refused period included.
    Timer2->start();
    AoSairAnalise fim([this] {
        Timer2->stop();
        Label4->hide();
    });
    // Lets pending paints run before the queries hold the event loop.
    QApplication::processEvents();
    QDate de, ate;
    // An invalid period returns false and leaves the list and total as they were; btnImprimirClick
    // stops on that.
    if (!lePeriodo(dt1, dt2, de, ate))
        return false;
    // Taken before the list is replaced, so the same codfunc can be found among the new rows.
    const qint64 atual = codfuncAtual();
    qryFunc->setTabela(comissaoPorVendedor(bancoDados(), de, ate));
    m_total = totalComissao(bancoDados(), de, ate);
    DBText1->setText(m_total.toString());
    DBText1->show();
    Label1->show();
    // Recorded only after a search that ran; perguntaPeriodo compares the fields with these.
    m_periodoPesquisado[0] = dt1->text();
    m_periodoPesquisado[1] = dt2->text();
    // Back on the salesperson who was current, else on the first one.
    int linha = 0;
    // Without a match, 0 for no current row included, the first row is taken; with duplicate codes
    // the last match wins.
    for (int i = 0; i < qryFunc->rowCount(); ++i)
        if (qryFunc->valor(i, QStringLiteral("codfunc")).toLongLong() == atual)
            linha = i;
    if (qryFunc->rowCount() > 0)
        DBGrid3->setCurrentIndex(qryFunc->index(linha, 0));
    return true;
}

void TfrmAnaliseItensPorVendedor::perguntaPeriodo(CampoData *campo)
{
    if (campo->text() == m_periodoPesquisado[campo == dt1 ? 0 : 1])
        return;
    if (prompts().question(QStringLiteral("Pesquisar Período?"), QStringLiteral("Atenção")))
        btnPesquisarClick();
}

void TfrmAnaliseItensPorVendedor::Timer2Timer()
{
    Label4->show();
    // The colour in the style sheet is the state: red turns navy and navy turns red on each tick.
    const bool vermelho = Label4->styleSheet().contains(QStringLiteral("red"));
    Label4->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(vermelho ? QStringLiteral("navy") : QStringLiteral("red")));
}

void TfrmAnaliseItensPorVendedor::btnCorrigirClick()
{
    TfrmManutencaoItens manutencao(this);
    // The maintenance window gets this window's period as text and the state entry as an index,
    // and searches before it opens so it shows filled; this list is not searched again afterwards.
    manutencao.dt1->setText(dt1->text());
    manutencao.dt2->setText(dt2->text());
    manutencao.cbFiltro->setCurrentIndex(cbFiltro->currentIndex());
    manutencao.btnPesquisarClick();
    manutencao.exec();
}

void TfrmAnaliseItensPorVendedor::btnImprimirClick()
{
    // Searches first so the report matches the fields on screen; the table is copied out before
    // the report reads it.
    if (!btnPesquisarClick())
        return;
    const Tabela lista = qryFunc->tabela();
    const CabecalhoRelacaoComissao cabecalho{dt1->text(), dt2->text(), sessao().UsuarioLogado,
                                             QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioRelacaoComissao(lista, m_total, cabecalho, destino); },
        this);
}

void TfrmAnaliseItensPorVendedor::RecalculaPromissorias()
{
    // Every control that could start another search or recalculation is disabled, since the
    // progress callback processes events and clicks would otherwise run in the middle of the work.
    const QList<QWidget *> controles = {btnPesquisar, btnCorrigir, btnSair, btnImprimir, btnRacalcula,
                                        dt1,          dt2,         ComboBox1, cbFiltro};
    for (QWidget *c : controles)
        c->setEnabled(false);
    // Restores labels, gauge and controls on any exit, an exception from liberaPromissorias
    // included.
    AoSairAnalise fim([this, controles] {
        Gauge1->hide();
        Timer2->stop();
        Label4->hide();
        DBText1->show();
        Label1->show();
        for (QWidget *c : controles)
            c->setEnabled(true);
    });
    QApplication::processEvents();
    DBText1->hide();
    Label1->hide();
    Timer2->start();
    Gauge1->setValue(0);
    Gauge1->show();
    liberaPromissorias(bancoDados(), [this](int feitos, int total) {
        // The maximum is taken from each callback's total rather than set beforehand.
        Gauge1->setMaximum(total);
        Gauge1->setValue(feitos);
        QApplication::processEvents();
    });
    Gauge1->hide();
    // This search runs with the controls still disabled; they come back when the guard runs at
    // return.
    btnPesquisarClick();
}

void TfrmAnaliseItensPorVendedor::DBGrid3DblClick()
{
    if (!DBGrid3->currentIndex().isValid())
        return;
    // The items window works on this window's period, state and salesperson, and this list
    // comes back on the same salesperson when it closes.
    TfrmRelacaoItenVendedor itens({dt1->text(), dt2->text(), situacao(), codfuncAtual(), nomeAtual()}, this);
    itens.exec();
    // Reloads the totals after whatever the items window changed.
    btnPesquisarClick();
}

SituacaoComissao TfrmAnaliseItensPorVendedor::situacao() const
{
    return situacaoDaLista(cbFiltro->currentIndex());
}

qint64 TfrmAnaliseItensPorVendedor::codfuncAtual() const
{
    const QModelIndex i = DBGrid3->currentIndex();
    // 0 without a current row.
    return i.isValid() ? qryFunc->valor(i.row(), QStringLiteral("codfunc")).toLongLong() : 0;
}

QString TfrmAnaliseItensPorVendedor::nomeAtual() const
{
    const QModelIndex i = DBGrid3->currentIndex();
    return i.isValid() ? qryFunc->valor(i.row(), QStringLiteral("nome")).toString() : QString();
}

bool TfrmAnaliseItensPorVendedor::eventFilter(QObject *obj, QEvent *event)
{
    // Enter on the grid opens the items as a double-click would and is consumed, so the grid does
    // not handle it too.
    if (obj == DBGrid3 && teclaEnter(event)) {
        DBGrid3DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

#include "moc_UAnaliseItensPorVendedor.cpp"
