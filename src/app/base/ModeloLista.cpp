#include "ModeloLista.h"

#include "Campos.h"

#include <QHeaderView>

#include <QDate>
#include <QTableView>

ModeloLista::ModeloLista(QList<ColunaLista> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas))
{
}

void ModeloLista::setTabela(Tabela tabela)
{
    beginResetModel();
    m_tabela = std::move(tabela);
    m_posicoes.clear();
    for (const ColunaLista &c : std::as_const(m_colunas))
        m_posicoes.append(m_tabela.coluna(c.coluna));
    endResetModel();
}

int ModeloLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_tabela.tamanho();
}

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || !index.isValid() || index.column() >= m_posicoes.size())
        return {};
    const int posicao = m_posicoes.at(index.column());
    if (posicao < 0)
        return {};
    const QVariant v = m_tabela.linha(index.row()).at(posicao);
    if (role == Qt::UserRole)
        return v;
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
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ajustaLarguras(QTableView *grade, const QList<ColunaLista> &colunas)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).largura > 0)
            grade->setColumnWidth(i, colunas.at(i).largura);
}

QTableView *gradeDaLista(QWidget *pai, ModeloLista *modelo, const QString &nome)
{
    auto *g = new QTableView(pai);
    if (!nome.isEmpty())
        g->setObjectName(nome);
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
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setStretchLastSection(true);
}
