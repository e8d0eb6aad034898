#pragma once

#include "Caixa.h"
#include "Campos.h"
#include "ModeloLista.h"
#include "Money.h"

#include <functional>

class QLabel;

// Rows painted by the cashier's colour rules; the amounts right-aligned, some columns in bold.
class DelegateCaixa : public DelegateLinhaSelecionada {
public:
    using Regra = std::function<CorLinhaCaixa(const ModeloLista &, int linha)>;
    DelegateCaixa(Regra regra, bool tambemSelecionada, QStringList negrito, QObject *pai)
        : DelegateLinhaSelecionada(pai), m_regra(std::move(regra)), m_tambemSelecionada(tambemSelecionada),
          m_negrito(std::move(negrito))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        const auto *modelo = static_cast<const ModeloLista *>(index.model());
        if (index.data(Qt::UserRole).typeId() == QMetaType::Double)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        if (m_negrito.contains(modelo->colunas().at(index.column()).coluna))
            option->font.setBold(true);
        if ((option->state & QStyle::State_Selected) && !m_tambemSelecionada)
            return;
        const CorLinhaCaixa cor = m_regra(*modelo, index.row());
        pintaCelula(option, cor.fundo, cor.texto);
    }

private:
    Regra m_regra;
    bool m_tambemSelecionada;
    QStringList m_negrito;
};

// A money total of the window, bold and right-aligned, "0,00" until it is computed.
QLabel *valorCaixa(QWidget *pai, const QString &nome);
// An amount as the window's totals show it ("##,##0.00").
QString dinheiroCaixa(Money valor);
