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

class ModeloLista;
class QProgressBar;
enum class AcaoSituacao;
enum class SituacaoComissao;

// A state action from an item list: refused on the wrong state entry, asked, then run on the
// current item (`atual`) or on every listed item with the gauge. True when it ran; the caller
// searches again.
bool acaoSituacaoNaLista(AcaoSituacao acao, SituacaoComissao filtro, const ModeloLista *lista, qint64 atual, QProgressBar *gauge);

class QEvent;
class QFormLayout;
class QFrame;
class QPushButton;
class QTableView;

// The floating editor of the item lists: a boxed panel with the title bar "EDIÇÃO DE
// COMISSÃO" and its "X", the fields each window adds to `campos`, and "Salvar". Hidden.
struct PainelEdicaoComissao {
    QFrame *painel;
    QFrame *titulo;
    QPushButton *fechar;
    QFormLayout *campos;
    QPushButton *salvar;
};
PainelEdicaoComissao criaPainelEdicaoComissao(QWidget *janela);

// The key (`coditem`) of the grid's current item; 0 without one.
qint64 itemAtualComissao(const QTableView *grade, const ModeloLista *lista);
// "EXIBIR ITENS DO PEDIDO": the items of the grid's current order, in a window over `dono`.
void exibeItensDoPedidoComissao(QWidget *dono, const QTableView *grade, const ModeloLista *lista);
// Puts the grid on the item when it is listed.
void vaiParaItemComissao(QTableView *grade, const ModeloLista *lista, qint64 coditem);
