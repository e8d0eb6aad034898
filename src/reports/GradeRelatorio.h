#pragma once

#include "Campos.h"
#include "Componentes.h"
#include "ModeloLista.h"

#include <QColor>
#include <QHash>
#include <functional>
#include <optional>

// A list whose columns may be worked out from the row (a share, a product, a count shown with
// its decimal) instead of shown as read; the rest as ModeloLista shows them.
class ModeloCalculado : public ModeloLista {
public:
    using Calculo = std::function<QString(const Tabela &, int linha)>;
    ModeloCalculado(QList<ColunaLista> colunas, QHash<QString, Calculo> calculos, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QHash<QString, Calculo> m_calculos;
};

// Rows drawn in the colour the window gives each one (red for a debit, an overdue title), on
// the look of the grid's own delegate (`DelegateLinhaSelecionada`, or `DelegateListrado`).
template <class Base> class DelegateCorDaLinha : public Base {
public:
    using Cor = std::function<std::optional<QColor>(int linha)>;
    DelegateCorDaLinha(Cor cor, QObject *parent) : Base(parent), m_cor(std::move(cor)) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        Base::initStyleOption(option, index);
        if (const auto cor = m_cor(index.row()))
            pintaCelula(option, std::nullopt, cor);
    }

private:
    Cor m_cor;
};
