/*
 * Builds the windows' input widgets and their helpers. These are line edits that force letter
 * case, number fields driven by a RegraNumero, date and masked document or phone fields, focus
 * highlighting and list delegates. A number field's constructor attaches its rule with
 * aplicaRegra, and leCampo and textoNumero then read and show its text by that same rule. Masked
 * fields keep their literals in the text and report empty when nothing was typed in them.
 */
#include "Campos.h"

#include "DataBr.h"
#include "Prompts.h"
#include "TextHelpers.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

void fixaCaixa(QLineEdit *edit, bool maiusculas)
{
    // textEdited fires only for the user's edits, not for setText, so this never loops; the cursor
    // is put back because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maiusculas](const QString &text) {
        const QString fixed = maiusculas ? text.toUpper() : text.toLower();
        if (fixed != text) {
            const int pos = edit->cursorPosition();
            edit->setText(fixed);
            edit->setCursorPosition(pos);
        }
    });
}

QPushButton *botaoDaBarra(const QString &texto, const QString &nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // A bar button never takes focus, so clicking it leaves focus in the field being typed;
    // without autoDefault, Enter does not press it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(30);
    b->setAutoDefault(false);
    return b;
}

QLabel *rotuloNomeado(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QLineEdit *campoNomeado(QWidget *pai, const QString &nome, const QString &texto, bool ativo)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    if (!ativo)
        e->setEnabled(false);
    return e;
}

CampoValor::CampoValor(const QString &campo, QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The rule named by `campo`, with thousand separators off and an empty field read as zero.
    RegraNumero regra = RegraNumero::valor(campo);
    // The fields without a rule of their own hold rates, percents and quantities: "." stays a
    // decimal sign there.
    regra.milhares = false;
    regra.vazioEhZero = true;
    aplicaRegra(this, regra);
}

CampoValor::CampoValor(const RegraNumero &regra, QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aplicaRegra(this, regra);
}

Money CampoValor::valor() const
{
    return leCampo(this);
}

void CampoValor::setValor(Money valor)
{
    // Shown by the rule the constructor attached, the same one valor() reads with.
    setText(textoNumero(valor, regraDoCampo(this)));
}

CampoNumero::CampoNumero(QWidget *parent) : QLineEdit(parent) {}

void CampoNumero::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed == QLatin1String("-")) {
        // Dropping the sign would turn "-5" into 5 without a word.
        Recusa(QStringLiteral("Este campo não aceita valor negativo."), QStringLiteral("Atenção"), Recusa::Icone::Aviso)
            .mostra();
        return;
    }
    // A single printable character goes through ValidaTeclaNumero; when it comes back null the key
    // is swallowed, otherwise the original event is passed on.
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        QChar key = typed.at(0);
        ValidaTeclaNumero(key);
        if (key.isNull())
            return;
    }
    QLineEdit::keyPressEvent(event);
}

CampoData::CampoData(QWidget *parent) : QLineEdit(parent)
{
    // Digits only, with '_' marking each position not yet typed.
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool CampoData::vazio() const
{
    QString digits = text();
    // An untouched field still shows "__/__/____"; once slashes, blanks and spaces are removed,
    // only typed digits are left.
    digits.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

QDate CampoData::data() const
{
    // An empty field gives an invalid date without parsing; typed text goes to DataBr::parse,
    // which lePeriodo expects may throw DateParseError.
    return vazio() ? QDate() : DataBr::parse(text());
}

void CampoData::setData(const QDate &data)
{
    setText(DataBr::format(data));
}

bool lePeriodo(const CampoData *d1, const CampoData *d2, QDate &de, QDate &ate)
{
    // A parse error in either field leaves `de` invalid, so the warning below is shown and false
    // returned.
    try {
        de = d1->data();
        ate = d2->data();
    } catch (const DateParseError &) {
        de = QDate();
    }
    if (!de.isValid() || !ate.isValid()) {
        prompts().warning(QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
        return false;
    }
    return true;
}

void CampoData::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // In an empty field the cursor goes to the first position, so typing fills the mask from its
    // start.
    if (vazio())
        setCursorPosition(0);
}

namespace {

QString mascara(CampoMascara::Tipo tipo)
{
    switch (tipo) {
    case CampoMascara::Tipo::CPF: return QStringLiteral("999.999.999-99;_");
    // Letters or digits in the first twelve positions, shown in capitals; digits at the end.
    case CampoMascara::Tipo::CNPJ: return QStringLiteral(">NN.NNN.NNN/NNNN-99;_");
    case CampoMascara::Tipo::CEP: return QStringLiteral("99.999-999;_");
    case CampoMascara::Tipo::Telefone: return QStringLiteral("(99)9999-9999;_");
    case CampoMascara::Tipo::Celular: return QStringLiteral("(99)99999-9999;_");
    }
    // Reached only by a value outside the listed types; an empty mask removes masking.
    return QString();
}

} // namespace

CampoMascara::CampoMascara(Tipo tipo, QWidget *parent) : QLineEdit(parent), m_tipo(tipo)
{
    setInputMask(mascara(tipo));
}

QString CampoMascara::valor() const
{
    const QString t = text();
    // The text is returned with its literals once any letter or digit is typed: "___.___.___-__"
    // gives "".
    for (QChar c : t)
        if (c.isLetterOrNumber())
            return t;
    return QString();
}

void CampoMascara::setValor(const QString &valor)
{
    // Stored values carry the literals; old rows may hold the bare digits.
    QString digits;
    for (QChar c : valor)
        if (c.isDigit() || (m_tipo == Tipo::CNPJ && c.isLetter()))
            digits.append(c);
    const QString m = mascara(m_tipo);
    // The count of 9 and N positions before ';': CPF 11, CNPJ 14, CEP 8, Telefone 10, Celular 11.
    const qsizetype posicoes = m.left(m.indexOf(QLatin1Char(';'))).count(QRegularExpression(QStringLiteral("[9N]")));
    // The mask is set again because an earlier value may have cleared it. A stored "(11)3333-4444"
    // in a Celular field has 10 digits, not 11, so it takes the unmasked path below.
    if (digits.isEmpty() || digits.size() == posicoes) {
        setInputMask(m);
        setText(digits);
        return;
    }
    // A stored number that does not fit the mask (a landline in a mobile's field) is shown and
    // kept as it is, never cut or shifted into the mask.
    setInputMask(QString());
    setText(valor);
}

void CampoMascara::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (valor().isEmpty())
        setCursorPosition(0);
}

bool CampoMascara::completo() const
{
    // True when every required position of the mask is filled.
    return hasAcceptableInput();
}

namespace {

class ValidadorCaixa : public QValidator {
public:
    ValidadorCaixa(bool maiusculas, QObject *parent) : QValidator(parent), m_maiusculas(maiusculas) {}
    State validate(QString &input, int &) const override
    {
        // The input is rewritten in place, so typed and pasted text both change case; every text
        // is acceptable.
        input = m_maiusculas ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool m_maiusculas;
};

class CorDeFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            auto *campo = static_cast<QWidget *>(objeto);
            QPalette p = campo->palette();
            // Yellow while the field has focus, white once it leaves.
            p.setColor(QPalette::Base, evento->type() == QEvent::FocusIn ? QColor(Qt::yellow) : QColor(Qt::white));
            campo->setPalette(p);
        }
        // Returning false lets the focus event still reach the field.
        return false;
    }
};

} // namespace

void FixaMaiusculas(QLineEdit *campo)
{
    // The validator is parented to the field, so it goes with it.
    campo->setValidator(new ValidadorCaixa(true, campo));
}

void FixaMinusculas(QLineEdit *campo)
{
    campo->setValidator(new ValidadorCaixa(false, campo));
}

void DestacaFoco(QWidget *campo)
{
    campo->installEventFilter(new CorDeFoco(campo));
}

bool saidaDoCampo(const QEvent *evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason razao = static_cast<const QFocusEvent *>(evento)->reason();
    // Focus lost to another window or to a popup (a menu, a completer list) does not count as
    // leaving the field.
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

void DelegateLinhaSelecionada::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The current row shows in bold instead of in the selection colours.
    option->font.setBold(option->state & QStyle::State_Selected);
    // The highlight takes the row's own background, or white, and the highlighted text the normal
    // text colour, so a selection shows only as bold.
    option->palette.setColor(QPalette::Highlight, option->backgroundBrush.style() != Qt::NoBrush
                                                      ? option->backgroundBrush.color() : QColor(Qt::white));
    option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::Text));
}

void pintaCelula(QStyleOptionViewItem *option, const std::optional<QColor> &fundo, const std::optional<QColor> &texto)
{
    if (fundo) {
        option->backgroundBrush = *fundo;
        // Highlight is set as well, so the colour also stays on a selected row under
        // DelegateLinhaSelecionada.
        option->palette.setColor(QPalette::Highlight, *fundo);
    }
    if (texto) {
        option->palette.setColor(QPalette::Text, *texto);
        option->palette.setColor(QPalette::HighlightedText, *texto);
    }
}

QString DelegateValor::displayText(const QVariant &value, const QLocale &locale) const
{
    // Only double and float values go through Money; other types keep the default text.
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return QStyledItemDelegate::displayText(value, locale);
    const QString text = Money::fromDouble(value.toDouble()).toString();
    // Without thousands, every '.' is removed from Money's text.
    return m_milhares ? text : QString(text).remove(QLatin1Char('.'));
}

void FormataCamposValor(QAbstractItemView *view)
{
    // The delegate is parented to the view and applies to all its columns.
    view->setItemDelegate(new DelegateValor(true, view));
}

void FormataCamposDecimal(QAbstractItemView *view)
{
    view->setItemDelegate(new DelegateValor(false, view));
}

#include "moc_Campos.cpp"
