#include "FormataMascara.h"

#include <QVarLengthArray>

namespace {

bool ehMarcador(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

QString FormataMascara(Money valor, const QString &mascara)
{
    // Read with views and written once: a long listing formats a value on every line.
    const QStringView m(mascara);
    qsizetype inicio = 0;
    while (inicio < m.size() && !ehMarcador(m.at(inicio)))
        ++inicio;
    if (inicio == m.size())
        return mascara;
    qsizetype fim = m.size() - 1;
    while (!ehMarcador(m.at(fim)))
        --fim;
    const QStringView prefixo = m.first(inicio);
    const QStringView sufixo = m.sliced(fim + 1);
    const QStringView nucleo = m.sliced(inicio, fim - inicio + 1);

    const qsizetype ponto = nucleo.indexOf(QLatin1Char('.'));
    const QStringView parteInteira = ponto < 0 ? nucleo : nucleo.first(ponto);
    const QStringView parteDecimal = ponto < 0 ? QStringView() : nucleo.sliced(ponto + 1);
    const bool agrupa = parteInteira.contains(QLatin1Char(','));
    const qsizetype minimoInteiro = parteInteira.count(QLatin1Char('0'));
    const int decimaisFixos = static_cast<int>(parteDecimal.count(QLatin1Char('0')));
    const int decimais = qMin(4, decimaisFixos + static_cast<int>(parteDecimal.count(QLatin1Char('#'))));

    // Round the ten-thousandths to the mask's decimals, half away from zero.
    qint64 passo = 1;
    for (int i = decimais; i < 4; ++i)
        passo *= 10;
    qint64 bruto = valor.raw();
    const bool negativo = bruto < 0;
    if (negativo)
        bruto = -bruto;
    const qint64 arredondado = (bruto + passo / 2) / passo; // in units of 10^-decimais
    qint64 escala = 1;
    for (int i = 0; i < decimais; ++i)
        escala *= 10;

    // The optional decimals ("#") drop their trailing zeros; the fixed ones ("0") stay.
    qint64 fracao = arredondado % escala;
    int casas = decimais;
    while (casas > decimaisFixos && fracao % 10 == 0) {
        fracao /= 10;
        --casas;
    }

    // The whole part, last digit first: at least as many digits as the mask's zeros, a dot
    // between thousands when the mask groups them.
    QVarLengthArray<char16_t, 40> inteiro;
    qint64 resto = arredondado / escala;
    for (qsizetype n = 0; resto > 0 || n < minimoInteiro; ++n) {
        if (agrupa && n > 0 && n % 3 == 0)
            inteiro.append(u'.');
        inteiro.append(char16_t(u'0' + resto % 10));
        resto /= 10;
    }

    QString texto;
    texto.reserve(1 + prefixo.size() + inteiro.size() + 1 + casas + sufixo.size());
    // The sign leads, before any prefix: "-R$ 5,00", as Money::toCurrency writes it.
    if (negativo && arredondado != 0)
        texto += QLatin1Char('-');
    texto += prefixo;
    for (qsizetype i = inteiro.size() - 1; i >= 0; --i)
        texto += QChar(inteiro[i]);
    if (casas > 0) {
        texto += QLatin1Char(',');
        const qsizetype virgula = texto.size();
        texto.resize(virgula + casas);
        for (int i = casas - 1; i >= 0; --i) {
            texto[virgula + i] = QChar(char16_t(u'0' + fracao % 10));
            fracao /= 10;
        }
    }
    texto += sufixo;
    return texto;
}
