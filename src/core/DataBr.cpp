/*
 * Formats, parses and spells out dates in day/month/year form with fixed Portuguese names. parse
 * wraps tryParse, which accepts a one- or two-digit day and month and a four-digit year, and
 * throws DateParseError when tryParse gives nothing.
 */
#include "DataBr.h"

#include <QRegularExpression>

namespace DataBr {

QString format(const QDate &date)
{
    if (!date.isValid())
        return QString();
    int ano = 0, mes = 0, dia = 0;
    date.getDate(&ano, &mes, &dia);
    // A listing formats a date per line: written digit by digit rather than through the
    // locale's format machinery. Years outside four digits keep Qt's own form.
    if (ano < 1 || ano > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    const auto digito = [](int n) { return QChar(u'0' + n); };
    // For 5 March 2024 the digits are 0,5 / 0,3 / 2,0,2,4, giving 05/03/2024; ano / 100 % 10 picks
    // the hundreds digit.
    const QChar texto[10] = {digito(dia / 10), digito(dia % 10), u'/', digito(mes / 10), digito(mes % 10), u'/',
                             digito(ano / 1000), digito(ano / 100 % 10), digito(ano / 10 % 10), digito(ano % 10)};
    return QString(texto, 10);
}

std::optional<QDate> tryParse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    // Surrounding spaces are trimmed first, so " 1/2/2024 " matches.
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // A well-formed but impossible day, such as 31/02/2024, fails here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate parse(const QString &text)
{
    if (auto date = tryParse(text))
        return *date;
    throw DateParseError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

QString nomeDoMes(int month)
{
    static const char *const names[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                        "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // Months outside 1 to 12 give an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString diaDaSemana(const QDate &date)
{
    static const char *const names[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                        "sexta-feira", "sábado", "domingo"};
    // Qt numbers Monday as 1, so index 0 is segunda-feira, and Sunday, day 7, is domingo.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

QString extenso(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The day is not zero-padded: 5 March 2024 gives "5 de março de 2024".
    return QStringLiteral("%1 de %2 de %3").arg(date.day()).arg(nomeDoMes(date.month())).arg(date.year());
}

} // namespace DataBr
