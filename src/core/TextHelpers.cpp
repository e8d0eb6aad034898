/*
 * Small text and date helpers: digit filters, separator swaps, accent removal, month ends, key
 * filtering and word wrapping.
 */
#include "TextHelpers.h"

QString SoNumeros(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits.isEmpty() ? QStringLiteral("00000000000") : digits;
}

QString TrocaVirgulaPorPonto(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString RemovePontos(const QString &text)
{
    QString result = text;
    return result.remove(QLatin1Char('.'));
}

QString RemoveAcentos(const QString &text)
{
    // The two strings match position by position, so each character's index in one picks its
    // replacement in the other.
    static const QString from = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü'");
    static const QString to   = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu ");
    QString result = text;
    for (QChar &c : result) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return result;
}

QDate UltimoDiaDoMes(const QDate &date)
{
    // Adding 33 − day lands on day 2 to 5 of the next month, and stepping back that many days
    // gives the month's last day: 15 Feb 2023 + 18 is 5 Mar, and 5 Mar − 5 is 28 Feb.
    const QDate d = date.addDays(33 - date.day());
    return d.addDays(-d.day());
}

QDateTime UltimoDiaDoMes(const QDateTime &dateTime)
{
    return QDateTime(UltimoDiaDoMes(dateTime.date()), dateTime.time());
}

void ValidaTeclaNumero(QChar &key)
{
    if (key != QChar(8) && !(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        key = QChar();
}

QStringList QuebraTexto(const QString &texto, int largura, int linhas)
{
    QStringList saida;
    for (QString paragrafo : texto.split(QLatin1Char('\n'))) {
        paragrafo = paragrafo.trimmed();
        while (saida.size() < linhas) {
            if (paragrafo.size() <= largura) {
                saida << paragrafo;
                break;
            }
            // A blank at index largura still counts, since left(corte) then keeps exactly largura
            // characters.
            qsizetype corte = paragrafo.lastIndexOf(QLatin1Char(' '), largura);
            // With no blank, or only one at the start, the line is cut hard at largura.
            if (corte <= 0)
                corte = largura;
            saida << paragrafo.left(corte);
            paragrafo = paragrafo.mid(corte).trimmed();
        }
    }
    // An empty paragraph still adds an empty line.
    return saida.mid(0, linhas);
}
