/*
 * Lets a list grid show some columns worked out from the row: for display only, data looks up the
 * column's name among the calculations and returns the computed text instead of the stored value.
 */
#include "GradeRelatorio.h"

ModeloCalculado::ModeloCalculado(QList<ColunaLista> colunas, QHash<QString, Calculo> calculos, QObject *parent)
    : ModeloLista(std::move(colunas), parent), m_calculos(std::move(calculos))
{
}

QVariant ModeloCalculado::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() < colunas().size()) {
        const auto calculo = m_calculos.constFind(colunas().at(index.column()).coluna);
        if (calculo != m_calculos.cend())
            return (*calculo)(tabela(), index.row());
    }
    return ModeloLista::data(index, role);
}
