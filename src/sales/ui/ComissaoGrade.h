#pragma once

#include "Campos.h"

class QVBoxLayout;

// The commission item grids: black on white, the current row bold, and the rows of orders
// already released for commission (a release date in `DtPrevComissao`) on yellow.
class DelegateComissaoLiberada : public DelegateLinhaSelecionada {
public:
    using DelegateLinhaSelecionada::DelegateLinhaSelecionada;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A commission value as the editors show it: "1234,56".
QString textoValorComissao(double valor);

// A caption over one field, or over two side by side (a period).
QVBoxLayout *rotuloSobreCampos(const QString &rotulo, QWidget *campo, QWidget *campo2 = nullptr);

// Striped rows: the first, third... row white on grey, the others black on white.
class DelegateListrado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
