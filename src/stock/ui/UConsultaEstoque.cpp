/*
 * Shows stock per branch in a read-only grid and runs the window's reload, repair, export, print,
 * statement and per-product rebuild actions. ModeloEstoque does not own the data: it points at the
 * form's m_lista and keeps only the indexes of the filtered rows, so a reload empties the model
 * before m_lista is replaced. CarregaLista reads the list, hides branch columns and calls
 * FiltraLista, which the filter field and check box also call on each change. Long steps take a
 * callback from progresso that drives Gauge1, and fimDoProgresso must follow to hide the bar
 * again.
 */
#include "UConsultaEstoque.h"

#include "Campos.h"
#include "ModeloLista.h"
#include "Prompts.h"
#include "RelatoriosEstoque.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Count of the columns before the branch columns; columnCount, data and headerData all offset by
// it, so column 5 is branch index 0.
constexpr int colunasFixas = 5;

} // namespace

// Swaps the list pointer and the shown row indexes inside a model reset, so views drop every old
// index before the data changes; a null list with no rows shows an empty grid.
void ModeloEstoque::mostra(const ListaEstoque *lista, QList<int> linhas)
{
    beginResetModel();
    m_lista = lista;
    m_linhas = std::move(linhas);
    endResetModel();
}

int ModeloEstoque::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invisible root has rows, one per filtered index.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloEstoque::columnCount(const QModelIndex &parent) const
{
    // Always fifteen columns; branches that are not wanted are hidden by the view, not removed
    // here.
    return parent.isValid() ? 0 : colunasFixas + 10;
}

QVariant ModeloEstoque::data(const QModelIndex &index, int role) const
{
    // Returns nothing while the model is detached during a reload.
    if (!m_lista || !index.isValid())
        return {};
    const LinhaEstoque &l = m_lista->linhas.at(m_linhas.at(index.row()));
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return l.codprod;
    case 1: return l.descricao;
    case 2: return l.und;
    case 3: return Money::fromDouble(l.preco).toString();
    case 4: return textoQtde(l.qtestoque);
    default: {
        // Branch columns index filiais from zero, so column 7 reads filiais[2]; an empty value
        // shows a blank cell rather than a zero.
        const auto qt = l.filiais[index.column() - colunasFixas];
        return qt ? textoQtde(*qt) : QString();
    }
    }
}

QVariant ModeloEstoque::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *titulos[] = {"CODPROD", "DESCRICAO", "UND", "PREÇO", "ESTOQUE"};
    if (section < colunasFixas)
        return QString::fromUtf8(titulos[section]);
    // Branch headers count from one with two digits: section 5 gives FILIAL 01, section 14 gives
    // FILIAL 10.
    return QStringLiteral("FILIAL %1").arg(section - colunasFixas + 1, 2, 10, QLatin1Char('0'));
}

TfrmConsultaEstoque::TfrmConsultaEstoque(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmConsultaEstoque"));
    setWindowTitle(QStringLiteral("Consulta Estoque"));
    resize(1100, 640);
    setWindowState(Qt::WindowMaximized);
    // This window's keys are its own: F7 does not open the product search here.
    setF7AbreConsulta(false);
    btnAtualizar = botaoDaBarra(QStringLiteral("   Atualizar [F5]"), QStringLiteral("btnAtualizar"), Panel1);
    btnConfigurar = botaoDaBarra(QStringLiteral("   Consertar [F6]"), QStringLiteral("btnConfigurar"), Panel1);
    btnExcel = botaoDaBarra(QStringLiteral("   Excel [F2]"), QStringLiteral("btnExcel"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("   Imprimir [F3]"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("   Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnAtualizar, btnConfigurar, btnExcel, btnImprimir, btnSair});
    // Until an export has run, only their keys run these two.
    btnExcel->setEnabled(false);
    btnImprimir->setEnabled(false);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmConsultaEstoque::btnAtualizarClick);
    connect(btnConfigurar, &QPushButton::clicked, this, &TfrmConsultaEstoque::btnConfigurarClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmConsultaEstoque::btnExcelClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConsultaEstoque::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmConsultaEstoque::btnSairClick);

    Edit1 = campoNomeado(Panel2, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    // Lets eventFilter send the down arrow to the grid.
    Edit1->installEventFilter(this);
    // Each keystroke re-filters the already loaded m_lista; no reload takes place.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmConsultaEstoque::FiltraLista);
    CheckBox1 = new QCheckBox(QStringLiteral("SOMENTE COM ESTOQUE"), Panel2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmConsultaEstoque::FiltraLista);
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new ModeloEstoque(this);
    DBGrid1->setModel(modelo);
    gradeSomenteLeitura(DBGrid1);
    DBGrid1->setColumnWidth(1, 360);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each request, runs modally, and is placed by mapping the click
    // from viewport to screen coordinates.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Exibir Extrato"), this, &TfrmConsultaEstoque::ExibirExtrato1Click);
        menu.addAction(QStringLiteral("Recalcular Estoque das Filiais"), this,
                       &TfrmConsultaEstoque::RecalcularEstoquedasFiliais1Click);
        menu.exec(DBGrid1->viewport()->mapToGlobal(onde));
    });
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    auto *filtro = new QHBoxLayout;
    auto *campo = new QVBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("DIGITE A DESCRIÇÃO"), Panel2));
    campo->addWidget(Edit1);
    filtro->addLayout(campo, 1);
    filtro->addWidget(CheckBox1, 0, Qt::AlignBottom);
    auto *l = new QVBoxLayout(Panel2);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    l->addWidget(Gauge1);

    // The list loads while the window is built, so opening the window waits for the whole read.
    CarregaLista();
}

// Resets and shows the bar, then returns a callback that sets the maximum on every call; a total
// of zero is raised to 1 so the bar keeps a valid range. Every caller calls fimDoProgresso
// afterwards.
Progresso TfrmConsultaEstoque::progresso()
{
    Gauge1->setValue(0);
    Gauge1->show();
    return [this](int feito, int total) {
        Gauge1->setMaximum(qMax(total, 1));
        Gauge1->setValue(feito);
        // The screen keeps repainting while the long work goes on.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TfrmConsultaEstoque::fimDoProgresso()
{
    Gauge1->hide();
}

void TfrmConsultaEstoque::CarregaLista()
{
    // Detaches the model first, so the grid never reads m_lista while it is being replaced.
    modelo->mostra(nullptr, {});
    m_lista = carregaListaEstoque(bancoDados(), progresso());
    // Columns 5 to 14 follow the list's ten visibility flags; a branch not flagged is hidden, not
    // dropped.
    for (int k = 0; k < 10; ++k)
        DBGrid1->setColumnHidden(5 + k, !m_lista.filialVisivel[k]);
    // Re-applies the current text and check box to the new list, which also selects its first row.
    FiltraLista();
    fimDoProgresso();
}

void TfrmConsultaEstoque::FiltraLista()
{
    modelo->mostra(&m_lista, filtraListaEstoque(m_lista, Edit1->text(), CheckBox1->isChecked()));
    // The first match becomes current so atual and the context menu have a row; an empty result
    // leaves no current row.
    if (modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo->index(0, 0));
}

const LinhaEstoque *TfrmConsultaEstoque::atual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return nullptr;
    // Maps the view row back to m_lista; the pointer stays valid only until the next reload
    // replaces m_lista.
    return &m_lista.linhas.at(modelo->linhas().at(i.row()));
}

void TfrmConsultaEstoque::btnAtualizarClick()
{
    // The grid is hidden and pending paints flushed before the reload, so no half-loaded rows are
    // drawn.
    DBGrid1->hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CarregaLista();
    DBGrid1->show();
}

void TfrmConsultaEstoque::btnConfigurarClick()
{
    // Does not reload the grid; Atualizar shows the outcome.
    criaEstoqueFaltante(bancoDados(), progresso());
    fimDoProgresso();
}

void TfrmConsultaEstoque::btnExcelClick()
{
    const QList<QWidget *> controles = {Edit1, CheckBox1, btnAtualizar, btnConfigurar, btnExcel, btnImprimir, btnSair};
    for (QWidget *c : controles)
        c->setEnabled(false);
    // The controls come back also when the export fails.
    const auto reabre = qScopeGuard([&] {
        for (QWidget *c : controles)
            c->setEnabled(true);
        fimDoProgresso();
    });
    // Exports only the filtered rows in the model's order and opens the saved file; a throw still
    // runs the guard above.
    const QString caminho = planilhaEstoque(m_lista, modelo->linhas(), progresso()).saveInWorkFolder(QStringLiteral("Estoque"));
    abrePlanilha(caminho);
}

void TfrmConsultaEstoque::btnImprimirClick()
{
    // A local copy of the filtered indexes; the lambda captures it by reference, so it must
    // outlive visualizaRelatorio's use of the callback.
    const QList<int> linhas = modelo->linhas();
    // Title, user and time are fixed once, so every layout of the report prints the same header.
    const Impressao impressao{windowTitle(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) { return relatorioEstoque(m_lista, linhas, impressao, destino); }, this);
}

void TfrmConsultaEstoque::btnSairClick()
{
    close();
}

void TfrmConsultaEstoque::ExibirExtrato1Click()
{
    const LinhaEstoque *l = atual();
    if (!l)
        return;
    // Read once; each printout lays the transfers out again, page by page.
    const QList<Row> transferencias = leExtratoTransferencias(bancoDados(), l->codprod);
    // No transfers means no report and no message.
    if (transferencias.isEmpty())
        return;
    // Code and description are copied out of the row so the report does not depend on the row
    // pointer.
    const qint64 codprod = l->codprod;
    const QString descricao = l->descricao;
    const Impressao impressao{windowTitle(), sessao().UsuarioLogado, QDateTime::currentDateTime()};
    visualizaRelatorio(
        [&](PageReport::Destination *destino) {
            return extratoTransferencias(transferencias, codprod, descricao, impressao, destino);
        },
        this);
}

void TfrmConsultaEstoque::RecalcularEstoquedasFiliais1Click()
{
    const LinhaEstoque *l = atual();
    // Nothing happens without a current row or when the user declines the question.
    if (!l || !prompts().question(QStringLiteral("Recalcular Estoque entre as filais"), QStringLiteral("Atenção")))
        return;
    // The code is taken now because CarregaLista below replaces m_lista and leaves l dangling.
    const qint64 codprod = l->codprod;
    DBGrid1->hide();
    // Shows the grid and hides the bar even when the rebuild or the reload throws.
    const auto mostra = qScopeGuard([this] {
        DBGrid1->show();
        fimDoProgresso();
    });
    recalculaEstoqueFiliais(bancoDados(), codprod, progresso());
    // Reloads the whole list so the rebuilt branch quantities appear.
    CarregaLista();
}

void TfrmConsultaEstoque::keyPressEvent(QKeyEvent *event)
{
    // The keys run their buttons whatever the buttons' state.
    switch (event->key()) {
    case Qt::Key_Escape: btnSairClick(); return;
    case Qt::Key_F2: btnExcelClick(); return;
    case Qt::Key_F3: btnImprimirClick(); return;
    case Qt::Key_F5: btnAtualizarClick(); return;
    case Qt::Key_F6: btnConfigurarClick(); return;
    default: TfrmModelo::keyPressEvent(event);
    }
}

bool TfrmConsultaEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // The down arrow in the filter field moves focus into the grid and is consumed, so the field
    // never receives it.
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UConsultaEstoque.cpp"
