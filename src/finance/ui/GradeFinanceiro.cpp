/*
 * Two shared pieces for the finance windows: a row delegate that paints overdue rows red, and a
 * builder for forms with one labelled field per row.
 */
#include "GradeFinanceiro.h"

#include "ModeloLista.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>

void DelegateVencimento::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    DelegateLinhaSelecionada::initStyleOption(option, index);
    const auto *m = static_cast<const ModeloLista *>(index.model());
    const QDate vencimento = m->valor(index.row(), m_coluna).toDate();
    // A null or unreadable date gives an invalid QDate, so that row keeps the base style. A due
    // date of today is not overdue.
    if (vencimento.isValid() && vencimento < QDate::currentDate())
        pintaCelula(option, std::nullopt, QColor(Qt::red));
}

QGridLayout *camposRotulados(QWidget *pai, std::initializer_list<std::pair<const char *, QWidget *>> campos)
{
    // The grid is built with pai as its parent, so it becomes pai's layout, and its labels are
    // parented to pai too. Call this once for each container.
    auto *g = new QGridLayout(pai);
    int linha = 0;
    for (const auto &[rotulo, campo] : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
        g->addWidget(campo, linha++, 1);
    }
    g->setColumnStretch(1, 1);
    return g;
}
