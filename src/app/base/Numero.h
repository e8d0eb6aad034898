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

    QString campo;                       // the field's name, as the messages give it
    Sinal sinal = Sinal::ZeroOuMais;
    bool inteiro = false;                // whole units only
    std::optional<Money> maximo;         // the most it takes, inclusive
    QString acimaDoMaximo;               // the refusal above it; a message naming the limit when empty
    bool vazioEhZero = false;            // an empty field counts as 0 instead of being refused
    QString mensagem;                    // the window's own text for every refusal, where it has one
    QString coluna;                      // Recusa::campo: where the window puts the focus back
    Recusa::Icone icone = Recusa::Icone::Aviso;
    QString titulo = QStringLiteral("Atenção");

    // A quantity: above 0, in whole units when `inteiro`.
    static RegraNumero quantidade(const QString &campo, bool inteiro = false);
    // A price, cost or amount: 0 or more.
    static RegraNumero valor(const QString &campo);
    // A percent of something: 0 to 100.
    static RegraNumero percentual(const QString &campo);
    // A code made of digits only (a CFOP): a whole number, 0 or more.
    static RegraNumero digitos(const QString &campo);
};

// Reads typed text by the rule: "," or "." as the decimal sign, thousands dots only in the
// "1.234,56" form, up to four decimals, then the rule's bounds. Throws Recusa naming the field;
// text it cannot read is never taken as 0.
Money leNumero(const QString &texto, const RegraNumero &regra);
// The bounds alone, for a value the logic is handed already read: refused as `leNumero` would.
Money confereNumero(Money valor, const RegraNumero &regra);

// Keeps out of a field what its rule could never read, whether typed or pasted: letters, a sign
// where no negative is taken, a decimal sign where only whole units go, a second decimal sign,
// more digits than an amount holds. What it lets in is read by `leNumero`.
class ValidadorNumero : public QValidator {
public:
    ValidadorNumero(RegraNumero regra, QObject *parent) : QValidator(parent), m_regra(std::move(regra)) {}
    State validate(QString &input, int &pos) const override;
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
