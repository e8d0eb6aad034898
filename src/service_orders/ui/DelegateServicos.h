#pragma once

#include "Campos.h"

class ModeloLista;
class QLabel;

// The lines of a list of products and services: a service (`revenda` "N") on yellow, the
// selected line bold (on white, when asked, instead of the selection colour), amounts as money.
class DelegateServicos : public DelegateValor {
public:
    struct Estilo {
        bool valor = false;          // the column holds amounts
        bool selecaoBranca = false;  // the selected line black on white
        int pontosSelecionada = 0;   // font sizes; 0 keeps the grid's
        int pontosOutras = 0;
    };
    DelegateServicos(Estilo estilo, QObject *parent);
    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Estilo m_estilo;
};

// A list of orders painted by each order's status and dates; on the desk, the plate on light
// green otherwise.
class DelegateCorOS : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The situation line of a list of orders for the clicked row; a status it does not describe
// leaves the line as it was.
void mostraSituacaoOS(QLabel *linha, const ModeloLista *lista, const QModelIndex &indice);
