#pragma once

#include "Money.h"
#include "Numero.h"

#include <QDate>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <optional>

class QAbstractItemView;
class QLabel;
class QPushButton;

// A button of a window's button bar. It takes no focus, so a click does not count as leaving
// the field being typed in, and Enter never presses it.
QPushButton *botaoDaBarra(const QString &texto, const QString &nome, QWidget *pai);

// Text forced to upper or lower case as the user types.
void fixaCaixa(QLineEdit *edit, bool maiusculas);

// A label or a line edit in `pai` under the name the window and its tests find it by, showing
// `texto`; a field made with `ativo` false starts greyed out.
QLabel *rotuloNomeado(QWidget *pai, const QString &nome, const QString &texto = QString());
QLineEdit *campoNomeado(QWidget *pai, const QString &nome, const QString &texto = QString(), bool ativo = true);

// An amount field, read by its rule (`RegraNumero`); without one it takes a number of 0 or more
// with "," or "." as the decimal sign, and an empty field is 0.
class CampoValor : public QLineEdit {
    Q_OBJECT
public:
    // A rate, percent or quantity without a rule of its own; `campo` names it in the refusals,
    // as its label shows it.
    CampoValor(const QString &campo, QWidget *parent);
    CampoValor(const RegraNumero &regra, QWidget *parent);
    // Throws Recusa for text its rule refuses.
    Money valor() const;
    void setValor(Money valor);
};

// Whole numbers (codes, quantities): only digits and backspace pass; a "-" is refused aloud.
class CampoNumero : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoNumero(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A date typed as dd/mm/yyyy.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);
    bool vazio() const;
    // A null QDate when the field is empty; throws DateParseError when it is not a date.
    QDate data() const;
    void setData(const QDate &data);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// The period of two date fields. Either one empty or not a date: the user is told "Informe um
// período válido (dd/mm/aaaa)." and false comes back.
bool lePeriodo(const CampoData *d1, const CampoData *d2, QDate &de, QDate &ate);

// Fields whose mask literals are stored with the value ("000.000.000-00").
class CampoMascara : public QLineEdit {
    Q_OBJECT
public:
    enum class Tipo { CPF, CNPJ, CEP, Telefone, Celular };
    explicit CampoMascara(Tipo tipo, QWidget *parent = nullptr);
    // The text with its literals, or "" when nothing was typed (a CNPJ takes letters too). A
    // stored value that does not fit the mask comes back as it was stored.
    QString valor() const;
    void setValor(const QString &valor);
    // Every digit position is filled.
    bool completo() const;

protected:
    // An empty field is typed from its first position, wherever the focus came from.
    void focusInEvent(QFocusEvent *event) override;

private:
    Tipo m_tipo;
};

// Text turned to upper (or lower) case as it is typed or pasted.
void FixaMaiusculas(QLineEdit *campo);
void FixaMinusculas(QLineEdit *campo);
// The field turns yellow while it has the focus and white when it loses it.
void DestacaFoco(QWidget *campo);

// The focus leaving a field for another one of the window (not the window losing the focus).
bool saidaDoCampo(const QEvent *evento);

// Every cell black on white, the current row in bold.
class DelegateLinhaSelecionada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A cell painted in a row's own colours, which it keeps while it is the current row; an empty
// colour keeps the grid's.
void pintaCelula(QStyleOptionViewItem *option, const std::optional<QColor> &fundo, const std::optional<QColor> &texto);

// Money columns of a grid shown as "1.234,56" (",0.00") or "1234,56" ("0.00").
class DelegateValor : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegateValor(bool milhares, QObject *parent) : QStyledItemDelegate(parent), m_milhares(milhares) {}
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    bool m_milhares;
};

// Every floating-point column of the view gets the money display format.
void FormataCamposValor(QAbstractItemView *view);
void FormataCamposDecimal(QAbstractItemView *view);
