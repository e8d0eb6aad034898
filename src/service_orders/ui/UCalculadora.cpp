/*
 * Evaluates arithmetic typed by the user and shows the result in a small dialog. Conta is a
 * recursive-descent parser over the text with its spaces removed. It keeps one read position, m_i,
 * which soma, termo and fator advance as they consume characters. avaliaConta wraps the parser for
 * outside callers. The dialog evaluates edtConta when Enter is pressed and shows the value rounded
 * by Money::roundHalfEven4, or "Conta inválida" when evaluation gives nothing.
 */
#include "UCalculadora.h"

#include "Campos.h"
#include "Componentes.h"
#include "Money.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Recursive descent over the text: soma := termo (("+"|"-") termo)*, termo := fator (("*"|"/")
// fator)*, fator := ["-"|"+"] (numero | "(" soma ")").
class Conta {
public:
    // Spaces are removed once here, so the parser never has to skip them; "2 + 3" is read as
    // "2+3".
    explicit Conta(QString texto) : m_t(texto.remove(QLatin1Char(' '))) {}

    std::optional<long double> resultado()
    {
        const std::optional<long double> v = soma();
        // Any unread text left after soma counts as failure, so "2+3)" gives nothing even though
        // soma produced 5.
        if (!v || m_i != m_t.size())
            return std::nullopt;
        return v;
    }

private:
    std::optional<long double> soma()
    {
        std::optional<long double> v = termo();
        // Looping instead of recursing keeps + and - left-associative: 10-4-3 is evaluated as
        // (10-4)-3 = 3.
        while (v && m_i < m_t.size() && (m_t[m_i] == QLatin1Char('+') || m_t[m_i] == QLatin1Char('-'))) {
            const QChar op = m_t[m_i++];
            const std::optional<long double> d = termo();
            if (!d)
                return std::nullopt;
            v = op == QLatin1Char('+') ? *v + *d : *v - *d;
        }
        return v;
    }

    std::optional<long double> termo()
    {
        std::optional<long double> v = fator();
        while (v && m_i < m_t.size() && (m_t[m_i] == QLatin1Char('*') || m_t[m_i] == QLatin1Char('/'))) {
            const QChar op = m_t[m_i++];
            const std::optional<long double> d = fator();
            // Division by zero fails the whole evaluation instead of yielding infinity; "1/(2-2)"
            // gives nothing.
            if (!d || (op == QLatin1Char('/') && *d == 0))
                return std::nullopt;
            v = op == QLatin1Char('*') ? *v * *d : *v / *d;
        }
        return v;
    }

    std::optional<long double> fator()
    {
        // Unary signs nest through recursion, so "--5" is 5 and "-(2+3)" is -5.
        if (m_i < m_t.size() && (m_t[m_i] == QLatin1Char('-') || m_t[m_i] == QLatin1Char('+'))) {
            const bool menos = m_t[m_i++] == QLatin1Char('-');
            const std::optional<long double> v = fator();
            return v ? std::optional<long double>(menos ? -*v : *v) : std::nullopt;
        }
        if (m_i < m_t.size() && m_t[m_i] == QLatin1Char('(')) {
            ++m_i;
            const std::optional<long double> v = soma();
            // A missing closing parenthesis fails the whole evaluation, as in "(2+3".
            if (!v || m_i >= m_t.size() || m_t[m_i] != QLatin1Char(')'))
                return std::nullopt;
            ++m_i;
            return v;
        }
        const qsizetype inicio = m_i;
        while (m_i < m_t.size() && (m_t[m_i].isDigit() || m_t[m_i] == QLatin1Char(',') || m_t[m_i] == QLatin1Char('.')))
            ++m_i;
        QString numero = m_t.mid(inicio, m_i - inicio);
        // A comma counts as the decimal point, so "2,5*2" gives 5.
        numero.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        // The digits are parsed as a double and only then widened to long double.
        const double v = numero.toDouble(&ok);
        return ok ? std::optional<long double>(v) : std::nullopt;
    }

    QString m_t;
    qsizetype m_i = 0;
};

} // namespace

std::optional<long double> avaliaConta(const QString &conta)
{
    return Conta(conta).resultado();
}

TfrmCalculadora::TfrmCalculadora(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCalculadora"));
    setWindowTitle(QStringLiteral("Calculadora"));
    resize(340, 150);
    auto *btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    edtConta = campoNomeado(Panel2, QStringLiteral("edtConta"));
    lblResultado = rotuloNomeado(Panel2, QStringLiteral("lblResultado"));
    lblResultado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poeNegrito(lblResultado, 4);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(new QLabel(QStringLiteral("Digite a conta e tecle ENTER:"), Panel2));
    l->addWidget(edtConta);
    l->addWidget(lblResultado);
}

void TfrmCalculadora::keyPressEvent(QKeyEvent *event)
{
    // Enter evaluates the sum and is not passed on to TfrmModelo's key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        calcula();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

void TfrmCalculadora::calcula()
{
    const std::optional<long double> v = avaliaConta(edtConta->text());
    // The result is rounded to four places half-to-even before it is shown.
    lblResultado->setText(v ? Money::roundHalfEven4(*v).toString() : QStringLiteral("Conta inválida"));
}

#include "moc_UCalculadora.cpp"
