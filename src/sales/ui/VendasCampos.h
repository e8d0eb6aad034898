#pragma once

#include "Row.h"
#include "Vendas.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QHBoxLayout;
class QTableView;
class QTimer;
class QWidget;
struct Recusa;

// What the counter sale and the employee sale share on screen.

// The grid's pop-up menu, opened where the grid is right-clicked.
QMenu *menuDaGradeVendas(QTableView *grade);

// The value labels of a sale window.
QLabel *valorVendas(QWidget *pai, const QString &nome);

// A search button ("...") beside a code field, left out of the focus order.
QPushButton *botaoBuscaVendas(QWidget *pai, const QString &nome);

// A typed field of a sale window, yellow while it has the focus.
QLineEdit *campoVendas(QWidget *pai, const QString &nome, int largura = 110);

// The window's clock: the label shows the time, set again every second by the timer returned.
QTimer *relogioVendas(QLabel *hora, QObject *dono);

// The three totals under the item grid, made visible.
struct TotaisNaTela {
    QLabel *bruto;
    QLabel *desconto;
    QLabel *liquido;
};
void mostraTotaisVenda(const TotaisNaTela &rotulos, const TotaisVenda &totais);
// The three totals' labels in a row at the right, each after its caption.
QHBoxLayout *rodapeTotaisVenda(QWidget *pai, TotaisNaTela &rotulos);

// A product code typed that finds no product: the user is told, the focus goes back to the
// field and the search opens. False in that case.
bool produtoEncontradoVenda(const std::optional<Row> &produto, QLineEdit *campo, const std::function<void()> &pesquisa);

// Leaving the quantity field: empty becomes "0"; anything its rule refuses for the product is
// refused with the focus back in the field.
void saiQuantidadeVenda(QLineEdit *edtQt, const std::optional<Row> &produto);

// Leaving a person's code field: an unknown code is refused and the search offered; the name
// found goes into the label. Returns the row.
std::optional<Row> saiCodigoPessoaVenda(QLineEdit *campo, QLabel *nome,
                                        const std::function<std::optional<Row>(const QString &)> &le,
                                        const std::function<void()> &pesquisa);

// Writes the code chosen in a search into the field; false when nothing was chosen.
bool escolheParaCampo(QLineEdit *campo, std::optional<qint64> escolhido);

// The field a refusal of "Incluir Produto" points at.
struct CamposItemVenda {
    QLineEdit *codigo;
    QLineEdit *qt;
    QLineEdit *preco;
    QLineEdit *pessoa;
};
void focaCampoRecusado(const Recusa &recusa, const CamposItemVenda &campos);
