/*
 * A read-only table model that shows chosen columns of a Tabela, plus helpers that build the grids
 * over it and size their columns. setTabela resolves each shown column to its position in the
 * Tabela once per reset, and data reads cells through those positions. Dates and amounts are
 * formatted for display, while Qt::UserRole hands back the raw value. Column widths either come
 * fixed from ColunaLista or are fitted to content by an AjusteColunas object that lives on the
 * grid. That object measures again on a model reset or layout change and fits again on each
 * viewport resize.
 */
#include "ModeloLista.h"

#include "Campos.h"

#include <QDate>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>

ModeloLista::ModeloLista(QList<ColunaLista> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas))
{
}

void ModeloLista::setTabela(Tabela tabela)
{
    // The positions are rebuilt inside the reset, so no view reads cells using positions from the
    // old Tabela.
    beginResetModel();
    m_tabela = std::move(tabela);
    m_posicoes.clear();
    for (const ColunaLista &c : std::as_const(m_colunas))
        m_posicoes.append(m_tabela.coluna(c.coluna));
    endResetModel();
}

int ModeloLista::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_tabela.tamanho();
}

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() < m_colunas.size() &&
        m_colunas.at(index.column()).alinhamento) {
        // A column aligned only sideways still sits in the middle of its row's height.
        const Qt::Alignment a = m_colunas.at(index.column()).alinhamento;
        // For example, AlignRight alone comes back as AlignRight | AlignVCenter. An alignment that
        // already has a vertical part is kept as given.
        return int(a & Qt::AlignVertical_Mask ? a : a | Qt::AlignVCenter);
    }
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || !index.isValid() || index.column() >= m_posicoes.size())
        return {};
    const int posicao = m_posicoes.at(index.column());
    if (posicao < 0)
        return {};
    const QVariant v = m_tabela.linha(index.row()).at(posicao);
    // The raw value keeps its own type, so sorting compares dates and numbers rather than their
    // formatted text.
    if (role == Qt::UserRole)
        return v;
    // A NULL shows as an empty cell, not as 0 or as a date.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    // A stored 114.99999 or 2.675 shows as the cents it stands for: 115,00 and 2,68.
    case QMetaType::Float: return Money::fromDouble(v.toDouble()).toString();
    default: return v.toString();
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_colunas.size())
        return m_colunas.at(section).titulo;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < m_colunas.size() &&
        m_colunas.at(section).alinhamento)
        return int(m_colunas.at(section).alinhamento);
    // Vertical headers and other roles fall to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ajustaLarguras(QTableView *grade, const QList<ColunaLista> &colunas)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).largura > 0)
            grade->setColumnWidth(i, colunas.at(i).largura);
}

QList<int> largurasNoEspaco(const QList<int> &desejadas, int espaco)
{
    QList<int> ordem = desejadas;
    std::sort(ordem.begin(), ordem.end());
    // A negative space is treated as none, which gives every positive wish a width of 0.
    int resta = std::max(espaco, 0);
    // teto stays at the largest int when every wish fits, so min leaves each wish whole.
    int teto = std::numeric_limits<int>::max();
    // The loop walks from the narrowest wish up. Each column that fits whole takes its wish, and
    // at the first one that does not fit, every remaining column shares what is left equally. With
    // wishes {300, 50, 200} in 400: 50×3 ≤ 400 leaves 350, then 200×2 > 350 gives teto 175, so the
    // result is {175, 50, 175}.
    for (int i = 0; i < ordem.size(); ++i) {
        const int faltam = int(ordem.size()) - i;
        // The product is taken in 64 bits so that many wide wishes cannot overflow an int.
        if (qint64(ordem.at(i)) * faltam > resta) {
            teto = resta / faltam;
            break;
        }
        resta -= ordem.at(i);
    }
    QList<int> larguras;
    for (const int d : desejadas)
        larguras << std::min(d, teto);
    return larguras;
}

namespace {

// Rows measured for a column's width: past them a list is scrolled, not read whole.
constexpr int LinhasMedidas = 1000;

// Measures the columns when the list is read again, and fits them when the grid's width changes.
class AjusteColunas : public QObject {
public:
    AjusteColunas(QTableView *grade, bool ultimaCede) : QObject(grade), m_grade(grade), m_ultimaCede(ultimaCede)
    {
        // The filter watches Resize events of the viewport, not of the grid, because the columns
        // share the viewport's width.
        grade->viewport()->installEventFilter(this);
        connect(grade->model(), &QAbstractItemModel::modelReset, this, &AjusteColunas::mede);
        connect(grade->model(), &QAbstractItemModel::layoutChanged, this, &AjusteColunas::mede);
        // Measures at once, for the rows the model already holds.
        mede();
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize)
            ajusta();
        return QObject::eventFilter(objeto, evento);
    }

private:
    // The widest of the column's texts in bold, as the current row draws them, with the cell's
    // margins and grid line, and a pixel for the fraction the text is drawn with.
    int larguraNegrito(int coluna) const
    {
        QFont negrito = m_grade->font();
        negrito.setBold(true);
        const QFontMetricsF medida(negrito);
        const QAbstractItemModel *m = m_grade->model();
        // At most LinhasMedidas rows are read, so a long list costs at most a thousand
        // measurements per column.
        const int linhas = std::min(m->rowCount(), LinhasMedidas);
        qreal maior = 0;
        for (int r = 0; r < linhas; ++r) {
            const QModelIndex i = m->index(r, coluna);
            const QVariant valor = i.data();
            // Text is measured as the grid's delegate would show it when that delegate is a
            // QStyledItemDelegate; otherwise the value's plain text is measured.
            const auto *d = qobject_cast<const QStyledItemDelegate *>(m_grade->itemDelegateForIndex(i));
            maior = std::max(maior,
                             medida.horizontalAdvance(d ? d->displayText(valor, m_grade->locale()) : valor.toString()));
        }
        const int margem = m_grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grade) + 1;
        // With no rows the result is 0, leaving the header's hint and the view's own hint to
        // decide.
        return linhas ? int(std::ceil(maior)) + 2 * margem + 2 : 0;
    }

    void mede()
    {
        QHeaderView *cabecalho = m_grade->horizontalHeader();
        m_desejadas.clear();
        m_ultima = -1;
        for (int i = 0; i < cabecalho->count(); ++i) {
            if (m_grade->isColumnHidden(i)) {
                // A hidden column keeps its slot with a wish of 0. The indices then still match
                // the header's sections, and the column takes no space.
                m_desejadas << 0;
                continue;
            }
            m_ultima = i;
            // The wish is the widest of three: the title, the view's own hint and the bold text.
            // That way neither the title nor the current row's bold text is cut.
            m_desejadas << std::max({cabecalho->sectionSizeHint(i),
                                     static_cast<QAbstractItemView *>(m_grade)->sizeHintForColumn(i),
                                     larguraNegrito(i)});
        }
        // A free-text last column takes what the others leave it, down to its title.
        if (m_ultimaCede && m_ultima >= 0)
            m_desejadas[m_ultima] = cabecalho->sectionSizeHint(m_ultima);
        ajusta();
    }

    void ajusta()
    {
        // Setting widths can change the viewport's size (a scroll bar appearing or going away),
        // which sends another Resize into this method. The flag stops that nested pass.
        if (m_ajustando)
            return;
        m_ajustando = true;
        const QList<int> larguras = largurasNoEspaco(m_desejadas, m_grade->viewport()->width());
        for (int i = 0; i < larguras.size(); ++i)
            if (!m_grade->isColumnHidden(i))
                m_grade->setColumnWidth(i, larguras.at(i));
        m_ajustando = false;
    }

    QTableView *m_grade;
    bool m_ultimaCede;
    QList<int> m_desejadas;
    int m_ultima = -1;
    bool m_ajustando = false;
};

} // namespace

void colunasAoConteudo(QTableView *grade, bool ultimaCede)
{
    // The object is a child of the grid, so it is deleted with the grid, and no pointer to it
    // needs keeping.
    new AjusteColunas(grade, ultimaCede);
}

QTableView *gradeDaLista(QWidget *pai, ModeloLista *modelo, const QString &nome)
{
    auto *g = new QTableView(pai);
    if (!nome.isEmpty())
        g->setObjectName(nome);
    // The model is set before the widths, since setColumnWidth sizes the header sections that the
    // model's columns create.
    g->setModel(modelo);
    gradeSomenteLeitura(g);
    ajustaLarguras(g, modelo->colunas());
    return g;
}

void gradeSomenteLeitura(QTableView *grade)
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setItemDelegate(new DelegateLinhaSelecionada(grade));
    grade->verticalHeader()->hide();
    // Rows are 20 pixels high, for the compact look.
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setStretchLastSection(true);
}
