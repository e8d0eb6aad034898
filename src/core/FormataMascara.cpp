#include "FormataMascara.h"

namespace {

bool ehMarcador(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

QString FormataMascara(Money valor, const QString &mascara)
{
    qsizetype inicio = 0;
    while (inicio < mascara.size() && !ehMarcador(mascara.at(inicio)))
        ++inicio;
    if (inicio == mascara.size())
        return mascara;
    qsizetype fim = mascara.size() - 1;
    while (!ehMarcador(mascara.at(fim)))
        --fim;
    const QString prefixo = mascara.left(inicio);
    const QString sufixo = mascara.mid(fim + 1);
    const QString nucleo = mascara.mid(inicio, fim - inicio + 1);

    const qsizetype ponto = nucleo.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? nucleo : nucleo.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : nucleo.mid(ponto + 1);
    const bool agrupa = parteInteira.contains(QLatin1Char(','));
    const int minimoInteiro = static_cast<int>(parteInteira.count(QLatin1Char('0')));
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
    const qint64 inteiros = arredondado / escala;
    QString fracao = decimais > 0 ? QStringLiteral("%1").arg(arredondado % escala, decimais, 10, QLatin1Char('0'))
                                  : QString();
    while (fracao.size() > decimaisFixos && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);

    QString digitos = inteiros == 0 ? QString() : QString::number(inteiros);
    if (digitos.size() < minimoInteiro)
        digitos = digitos.rightJustified(minimoInteiro, QLatin1Char('0'));
    if (agrupa)
        for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
            digitos.insert(i, QLatin1Char('.'));

    QString numero = digitos;
    if (!fracao.isEmpty())
        numero += QLatin1Char(',') + fracao;
    // The sign leads, before any prefix: "-R$ 5,00", as Money::toCurrency writes it.
    const bool zero = arredondado == 0;
    return (negativo && !zero ? QStringLiteral("-") : QString()) + prefixo + numero + sufixo;
}
