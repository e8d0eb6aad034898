/*
 * Spells a Money amount in Portuguese words: ValorPorExtenso splits it into reais and centavos,
 * inteiro breaks the reais into groups of thousands by scale, and grupo spells each group of 1 to
 * 999 from the word tables.
 */
#include "Extenso.h"

#include <QStringList>

namespace {

const char *const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito",
                                "nove", "dez", "onze", "doze", "treze", "quatorze", "quinze",
                                "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta",
                               "setenta", "oitenta", "noventa"};
const char *const centenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString grupo(int n)
{
    // One hundred alone is "cem"; 101 to 199 take "cento" from the table, so 115 reads "cento e
    // quinze".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(unidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(unidades[resto]);
    }
    // Every part is joined by "e": 345 gives "trezentos", "quarenta", "cinco" and so "trezentos e
    // quarenta e cinco".
    return partes.join(QStringLiteral(" e "));
}

// A whole number above zero. Groups of thousands are joined by a blank, except that the
// last one takes "e" when it is below one hundred or a round hundred ("mil e um",
// "um milhão e duzentos mil", but "mil trezentos e quarenta").
QString inteiro(qint64 n)
{
    struct Escala {
        qint64 valor;
        const char *singular;
        const char *plural;
    };
    // Largest scale first, so each pass takes its group and leaves the remainder; a Money holds
    // under about 922 trillion reais, so the trillions group stays below 1000 and fits grupo.
    static const Escala escalas[] = {{1000000000000LL, "trilhão", "trilhões"},
                                     {1000000000LL, "bilhão", "bilhões"},
                                     {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"},
                                     {1LL, "", ""}};
    struct Parte {
        QString texto;
        int valor;
    };
    QList<Parte> partes;
    for (const Escala &e : escalas) {
        const int g = static_cast<int>(n / e.valor);
        n %= e.valor;
        if (g == 0)
            continue;
        QString texto;
        // One thousand is plain "mil", never "um mil", while one million is "um milhão".
        if (e.valor == 1)
            texto = grupo(g);
        else if (e.valor == 1000)
            texto = g == 1 ? QStringLiteral("mil") : grupo(g) + QStringLiteral(" mil");
        else
            texto = grupo(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        partes.append({texto, g});
    }
    // n is above zero, so partes holds at least one group. Tracing 1200000 gives "um milhão" then
    // "duzentos mil", whose value 200 is a round hundred, so the result is "um milhão e duzentos
    // mil".
    QString resultado = partes.first().texto;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const bool ultima = i == partes.size() - 1;
        const int v = partes[i].valor;
        resultado += ultima && (v < 100 || v % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        resultado += partes[i].texto;
    }
    return resultado;
}

} // namespace

QString ValorPorExtenso(Money valor)
{
    // round2 leaves whole cents in ten-thousandths, so dividing by 100 is exact: 1001,10 is raw
    // 10011000, here 100110, giving 1001 reais and 10 centavos.
    qint64 centavosTotais = valor.round2().raw() / 100;
    const bool negativo = centavosTotais < 0;
    if (negativo)
        centavosTotais = -centavosTotais;
    const qint64 reais = centavosTotais / 100;
    const int centavos = static_cast<int>(centavosTotais % 100);

    QStringList partes;
    if (reais > 0) {
        // "um milhão de Reais": a whole number of millions takes "de" before the currency.
        const bool de = reais >= 1000000 && reais % 1000000 == 0;
        partes << inteiro(reais) + (de ? QStringLiteral(" de ") : QStringLiteral(" "))
                      + (reais == 1 ? QStringLiteral("Real") : QStringLiteral("Reais"));
    }
    if (centavos > 0)
        partes << grupo(centavos) + (centavos == 1 ? QStringLiteral(" Centavo") : QStringLiteral(" Centavos"));
    // Reached only when the amount rounds to zero cents, small negatives included.
    if (partes.isEmpty())
        return QStringLiteral("zero Reais");
    const QString texto = partes.join(QStringLiteral(" e "));
    return negativo ? QStringLiteral("menos ") + texto : texto;
}
