#pragma once

#include "Money.h"
#include "Recusa.h"

#include <QStyledItemDelegate>
#include <QValidator>
#include <optional>

class QLineEdit;

// What a field that takes an amount or a quantity accepts. Every typed number of the program is
// read by this one rule (`leNumero`), in the window as it is typed or pasted and again by the
// logic before it writes.
struct RegraNumero {
    enum class Sinal { Positivo, ZeroOuMais, Qualquer };

    // What the columns behind the fields hold, so no typed figure, nor the product of a price and
    // a quantity, passes what a Money or the column keeps.
    static constexpr Money maiorValor = Money::fromRaw(999'999'999'999);        // 99.999.999,9999
    static constexpr Money maiorQuantidade = Money::fromRaw(9'999'999'999);     // 999.999,9999
    static constexpr Money maiorInteiro = Money::fromRaw(2'147'483'647 * Money::Scale); // an INT column

    QString campo;                       // the field's name, as the messages give it
    Sinal sinal = Sinal::ZeroOuMais;
    bool inteiro = false;                // whole units only
    int casas = 4;                       // the most decimals it takes
    bool milhares = false;               // "." groups thousands only ("1.234" is 1.234,00); "," is the decimal mark
    std::optional<Money> maximo;         // the most it takes, inclusive; without one, the most its kind holds
    QString acimaDoMaximo;               // the refusal above it; a message naming the limit when empty
    bool vazioEhZero = false;            // an empty field counts as 0 instead of being refused
    QString mensagem;                    // the window's own text for text it cannot take, where it has one
    QString coluna;                      // Recusa::campo: where the window puts the focus back
    Recusa::Icone icone = Recusa::Icone::Aviso;
    QString titulo = QStringLiteral("Atenção");

    // A quantity: above 0, in whole units when `inteiro`; "." or "," as the decimal sign.
    static RegraNumero quantidade(const QString &campo, bool inteiro = false);
    // A price or cost: 0 or more, up to four decimals, read as money is written ("1.234,5").
    static RegraNumero valor(const QString &campo);
    // An amount that becomes money owed or paid (a title, payable, payment, credit, discount,
    // interest, voucher or plan line): as `valor`, in cents.
    static RegraNumero dinheiro(const QString &campo);
    // A percent of something: 0 to 100.
    static RegraNumero percentual(const QString &campo);
    // A code made of digits only (a CFOP): a whole number, 0 or more, within an INT column.
    static RegraNumero digitos(const QString &campo);

    // The most the field takes: its own maximum, or the most its kind holds.
    Money teto() const;
};

// Reads typed text by the rule: in an amount "," is the decimal sign and "." groups thousands
// ("1.234" is 1.234,00); elsewhere "," or "." is the decimal sign, thousands dots only in the
// "1.234,56" form; at most the rule's decimals, then its bounds. Throws Recusa naming the field;
// text it cannot read is never taken as 0.
Money leNumero(const QString &texto, const RegraNumero &regra);
// A value as the field shows it and reads it back: at its rule's places (at least two, none for
// whole units), in thousands groups where the rule reads them ("1.234,5678", "123,4567", "12").
QString textoNumero(Money valor, const RegraNumero &regra);
// The bounds alone, for a value the logic is handed already read: refused as `leNumero` would.
Money confereNumero(Money valor, const RegraNumero &regra);

// Keeps out of a field what its rule could never read, whether typed or pasted: letters, a sign
// where no negative is taken, a decimal sign where only whole units go, a second decimal sign,
// more digits than an amount holds. What it lets in is read by `leNumero`. On the field it also
// answers a typed "-" where no negative is taken with the refusal, and makes the numeric keypad's
// decimal key type ",".
class ValidadorNumero : public QValidator {
public:
    ValidadorNumero(RegraNumero regra, QObject *parent) : QValidator(parent), m_regra(std::move(regra)) {}
    State validate(QString &input, int &pos) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    const RegraNumero &regra() const { return m_regra; }
    void setRegra(RegraNumero regra) { m_regra = std::move(regra); }

private:
    RegraNumero m_regra;
};

// Puts the rule on the field (replacing the one it had).
void aplicaRegra(QLineEdit *campo, const RegraNumero &regra);
// The field's rule; a field without one gets the plain amount rule.
RegraNumero regraDoCampo(const QLineEdit *campo);
// Reads the field by its rule. Throws Recusa.
Money leCampo(const QLineEdit *campo);
// Reads the field by its rule; a refusal is shown, the focus goes back to the field, and nothing
// comes back.
std::optional<Money> confereCampo(QLineEdit *campo);
// The field's value for a figure worked out while it is typed (a subtotal, a price from a
// discount): nothing while its text does not read by its rule. Never for what is written.
std::optional<Money> valorSeLegivel(const QLineEdit *campo);

// A grid column whose cells are typed by a rule.
class DelegateNumero : public QStyledItemDelegate {
public:
    DelegateNumero(RegraNumero regra, QObject *parent) : QStyledItemDelegate(parent), m_regra(std::move(regra)) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    RegraNumero m_regra;
};
