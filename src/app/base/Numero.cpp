/*
 * Reads, checks and formats typed numbers according to a RegraNumero. The rule's factory functions
 * set up each kind of field. leNumero trims the text, checks its shape, parses it into a Money and
 * passes it to confereNumero. confereNumero throws a Recusa for sign, whole units, decimal places
 * and bounds, checked in that order. Before any of that, ValidadorNumero filters edits and keys on
 * a QLineEdit, and aplicaRegra attaches it. leCampo, confereCampo and valorSeLegivel read a field
 * by the rule its validator holds and differ only in what they do with a refusal.
 */
#include "Numero.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

RegraNumero RegraNumero::quantidade(const QString &campo, bool inteiro)
{
    RegraNumero r;
    r.campo = campo;
    r.sinal = Sinal::Positivo;
    r.inteiro = inteiro;
    // With Positivo, zero is refused as well as negatives.
    r.maximo = maiorQuantidade;
    return r;
}

RegraNumero RegraNumero::valor(const QString &campo)
{
    RegraNumero r;
    r.campo = campo;
    r.milhares = true;
    return r;
}

RegraNumero RegraNumero::dinheiro(const QString &campo)
{
    RegraNumero r = valor(campo);
    r.casas = 2;
    // The greatest amount with two decimals: maiorValor with its last two places cut.
    r.maximo = maiorValor.truncate2();
    return r;
}

RegraNumero RegraNumero::percentual(const QString &campo)
{
    RegraNumero r;
    r.campo = campo;
    // 10000 cents is 100,00.
    r.maximo = Money::fromCents(10000);
    return r;
}

RegraNumero RegraNumero::digitos(const QString &campo)
{
    RegraNumero r;
    r.campo = campo;
    r.inteiro = true;
    return r;
}

Money RegraNumero::teto() const
{
    // Without maximo, a whole-unit field is bounded by the INT column and any other field by
    // maiorValor.
    return maximo.value_or(inteiro ? maiorInteiro : maiorValor);
}

namespace {

// "O campo "Qtde"" or, for a field without a name, "O valor".
QString sujeito(const RegraNumero &r)
{
    return r.campo.isEmpty() ? QStringLiteral("O valor") : QStringLiteral("O campo \"%1\"").arg(r.campo);
}

// What was typed, as a message repeats it: a long paste is cut short.
QString eco(const QString &texto)
{
    // Long input is cut to twenty characters followed by an ellipsis.
    return texto.size() > 20 ? texto.left(20) + QStringLiteral("…") : texto;
}

Recusa recusaDe(const RegraNumero &r, const QString &mensagem)
{
    // When the rule has its own message, it replaces the generic text.
    return Recusa(r.mensagem.isEmpty() ? mensagem : r.mensagem, r.titulo, r.icone, r.coluna);
}

// A limit as the messages give it, in thousands groups: "2.147.483.647", "999.999,9999".
QString textoLimite(Money limite, RegraNumero r)
{
    // The rule is taken by value, so the grouping can be forced for the message without touching
    // the caller's rule.
    r.milhares = true;
    return textoNumero(limite, r);
}

QString nomeCasas(int casas)
{
    static const QStringList nomes = {QStringLiteral("nenhuma"), QStringLiteral("uma"), QStringLiteral("duas"),
                                      QStringLiteral("três"), QStringLiteral("quatro")};
    // casas outside 0 to 4 gives an empty name, since QList::value returns a default past the end.
    return nomes.value(casas);
}

} // namespace

QString textoNumero(Money valor, const RegraNumero &r)
{
    // Up to two places the value is rounded to cents; with more places it is shown at full
    // precision.
    if (r.casas <= 2)
        valor = valor.round2();
    const QString texto = valor.toPlainString();
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    QString unidades = texto.left(virgula);
    const qsizetype inicio = unidades.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Dots go in from the right every three digits and stop before the sign: "-1234567" becomes
    // "-1234.567" and then "-1.234.567". Inserting right to left keeps the earlier positions
    // valid.
    for (qsizetype i = unidades.size() - 3; r.milhares && i > inicio; i -= 3)
        unidades.insert(i, QLatin1Char('.'));
    // Whole-unit rules drop the decimal part entirely.
    return r.inteiro ? unidades : unidades + texto.mid(virgula);
}

Money confereNumero(Money v, const RegraNumero &r)
{
    if (r.sinal == RegraNumero::Sinal::Positivo && v <= Money())
        throw recusaDe(r, sujeito(r) + QStringLiteral(" deve ser maior que zero."));
    if (r.sinal == RegraNumero::Sinal::ZeroOuMais && v < Money())
        throw recusaDe(r, sujeito(r) + QStringLiteral(" não aceita valor negativo."));
    if (r.inteiro && v.raw() % Money::Scale != 0)
        throw recusaDe(r, sujeito(r) + QStringLiteral(" aceita só números inteiros."));
    // passo is the raw step of the last place the rule allows. With four raw places and casas 2,
    // passo is 100, so 1,2345 (raw 12345) is refused and 1,23 (raw 12300) passes.
    qint64 passo = 1;
    for (int i = r.casas; i < 4; ++i)
        passo *= 10;
    // Past the places or the limit the field is named with what it takes, whatever the window's
    // own text: the user could not tell what to change otherwise.
    const auto limite = [&r](const QString &mensagem) { return Recusa(mensagem, r.titulo, r.icone, r.coluna); };
    if (v.raw() % passo != 0)
        throw limite(sujeito(r) + QStringLiteral(" aceita no máximo %1 casas decimais.").arg(r.casas));
    const Money teto = r.teto();
    if (v > teto)
        throw limite(r.acimaDoMaximo.isEmpty()
                         ? sujeito(r) + QStringLiteral(" aceita no máximo %1.").arg(textoLimite(teto, r))
                         : r.acimaDoMaximo);
    // The lower bound mirrors the upper one. It only matters for a rule whose sign is Qualquer,
    // because the other signs refuse negatives earlier.
    if (v < -teto)
        throw limite(sujeito(r) + QStringLiteral(" aceita no mínimo %1.").arg(textoLimite(-teto, r)));
    return v;
}

Money leNumero(const QString &texto, const RegraNumero &r)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (!r.vazioEhZero)
            throw recusaDe(r, r.campo.isEmpty() ? QStringLiteral("Informe o valor.")
                                                : QStringLiteral("Informe o campo \"%1\".").arg(r.campo));
        // An empty field read as 0 still goes through the checks, so a Positivo rule refuses it.
        return confereNumero(Money(), r);
    }
    // A field of whole units takes digits alone: "5.102" in a CFOP is no number of it.
    static const QRegularExpression soAlgarismos(QStringLiteral("^-?\\d+$"));
    // An amount as it is written in Brazil: "1.234", "1.234,5", "1234,56"; a lone "." is no decimal sign.
    static const QRegularExpression comoDinheiro(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?$"));
    std::optional<Money> lido;
    // A rule without milhares skips the shape check and leaves the text to Money::parse alone.
    if (r.inteiro ? soAlgarismos.match(t).hasMatch() : !r.milhares || comoDinheiro.match(t).hasMatch()) {
        try {
            // With milhares the dots are removed before parsing, so "1.234,5" becomes "1234,5".
            // "12.34" fails the shape check first and is refused rather than read as 1234.
            lido = Money::parse(r.milhares ? QString(t).remove(QLatin1Char('.')) : t);
        } catch (const MoneyParseError &) {
        }
    }
    // A parse failure leaves lido empty and ends in the same refusal as text of the wrong shape.
    if (!lido)
        throw recusaDe(r, (r.campo.isEmpty() ? QStringLiteral("\"%1\" não é um valor válido.").arg(eco(t))
                                             : QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".")
                                                   .arg(eco(t), r.campo)) +
                              (r.inteiro    ? QStringLiteral(" Digite só algarismos.")
                               : r.milhares ? QStringLiteral(" Digite um valor como 1.234,56, com até %1 casas decimais.")
                                                  .arg(nomeCasas(r.casas))
                                            : QStringLiteral(" Digite um valor como 1.234,56 ou 10.5, com até %1 casas"
                                                             " decimais.")
                                                  .arg(nomeCasas(r.casas))));
    return confereNumero(*lido, r);
}

QValidator::State ValidadorNumero::validate(QString &input, int &) const
{
    // Whatever may still become a number by its rule as more is typed; blanks around are read away.
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*-?(\\d*([.,]\\d{0,4})?|\\d{1,3}(\\.\\d{3})*(\\.\\d{0,3}|,\\d{0,4})?)\\s*$"));
    static const QRegularExpression inteiro(QStringLiteral("^\\s*-?\\d*\\s*$"));
    // A minus is rejected outright where negatives are not taken; the event filter tells the user
    // why.
    if (m_regra.sinal != RegraNumero::Sinal::Qualquer && input.contains(QLatin1Char('-')))
        return Invalid;
    // The patterns also pass partial input such as "1." or "-", which is why leNumero still checks
    // the text when it reads it.
    if (!(m_regra.inteiro ? inteiro : decimal).match(input).hasMatch())
        return Invalid;
    qsizetype digitos = 0;
    for (QChar c : std::as_const(input))
        digitos += c.isDigit() ? 1 : 0;
    // Nothing is returned as Intermediate: the text is either accepted as it stands or the edit is
    // rejected.
    return digitos > 18 ? Invalid : Acceptable;
}

bool ValidadorNumero::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->text() == QLatin1String("-") && m_regra.sinal != RegraNumero::Sinal::Qualquer) {
        // Dropping the sign would turn "-5" into 5 without a word.
        recusaDe(m_regra, (m_regra.campo.isEmpty() ? QStringLiteral("Este campo") : sujeito(m_regra)) +
                              QStringLiteral(" não aceita valor negativo."))
            .mostra();
        // Returning true swallows the key, so the field never receives the minus.
        return true;
    }
    if (tecla->text() == QLatin1String(".") && tecla->modifiers().testFlag(Qt::KeypadModifier)) {
        QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers(), QStringLiteral(","),
                          tecla->isAutoRepeat(), static_cast<quint16>(tecla->count()));
        // The new key goes to the same widget and passes through this filter again, but its text
        // is ",", so it is not caught a second time.
        QCoreApplication::sendEvent(watched, &virgula);
        return true;
    }
    return false;
}

void aplicaRegra(QLineEdit *campo, const RegraNumero &regra)
{
    // A field that already has a ValidadorNumero gets the new rule in place, so no second
    // validator or event filter is added.
    if (auto *v = dynamic_cast<ValidadorNumero *>(const_cast<QValidator *>(campo->validator()))) {
        v->setRegra(regra);
        return;
    }
    auto *validador = new ValidadorNumero(regra, campo);
    campo->setValidator(validador);
    // The validator is the field's child and also filters the field's keys, as eventFilter does
    // above.
    campo->installEventFilter(validador);
}

RegraNumero regraDoCampo(const QLineEdit *campo)
{
    if (const auto *v = dynamic_cast<const ValidadorNumero *>(campo->validator()))
        return v->regra();
    return RegraNumero::valor(QString());
}

Money leCampo(const QLineEdit *campo)
{
    return leNumero(campo->text(), regraDoCampo(campo));
}

std::optional<Money> confereCampo(QLineEdit *campo)
{
    try {
        return leCampo(campo);
    } catch (const Recusa &r) {
        r.mostra();
        // The focus goes back only to an enabled field.
        if (campo->isEnabled())
            campo->setFocus();
        return std::nullopt;
    }
}

std::optional<Money> valorSeLegivel(const QLineEdit *campo)
{
    try {
        return leCampo(campo);
    } catch (const Recusa &) {
        return std::nullopt;
    }
}

QWidget *DelegateNumero::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    // The editor is frameless so it fits inside the cell.
    editor->setFrame(false);
    aplicaRegra(editor, m_regra);
    return editor;
}
