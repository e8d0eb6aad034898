#pragma once

#include "Campos.h"

#include <initializer_list>
#include <utility>

class QGridLayout;

// Rows of a finance list whose due date (the named column) is before today, in red.
class DelegateVencimento : public DelegateLinhaSelecionada {
public:
    DelegateVencimento(QString coluna, QObject *pai) : DelegateLinhaSelecionada(pai), m_coluna(std::move(coluna)) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QString m_coluna;
};

// A form of labelled fields, one a row: the label on the left, the field stretched beside it.
QGridLayout *camposRotulados(QWidget *pai, std::initializer_list<std::pair<const char *, QWidget *>> campos);
