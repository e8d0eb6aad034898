#pragma once

#include <QString>
#include <QStyledItemDelegate>

class CampoData;

class QEvent;
class QLabel;
class QVBoxLayout;
class QWidget;

// Enter (either key) pressed: on a list it opens the current row.
bool teclaEnter(const QEvent *evento);

// A label in bold, `maior` points over the font it would have.
QLabel *rotuloNegrito(const QString &texto, QWidget *pai, int maior = 0);
// The same for an existing label.
void poeNegrito(QLabel *rotulo, int maior = 0);

// The two date fields of a period, made in `pai` under the names the window gives them; the
// window reads them with lePeriodo.
void criaPeriodo(QWidget *pai, CampoData *&de, CampoData *&ate, const QString &nomeDe, const QString &nomeAte);

// A caption over one field, or over two side by side (a period).
QVBoxLayout *rotuloSobreCampos(const QString &rotulo, QWidget *campo, QWidget *campo2 = nullptr);

// Striped rows: the first, third... row white on grey, the others black on white.
class DelegateListrado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
