#pragma once

#include <QDate>
#include "ConversionError.h"

#include <QString>
#include <optional>
#include <stdexcept>

// Dates as the shop types and reads them: "dd/mm/yyyy".
namespace DataBr {

QString format(const QDate &date);            // "" for a null date
std::optional<QDate> tryParse(const QString &text);
// Throws DateParseError with "'<text>' não é uma data válida".
QDate parse(const QString &text);

// "13 de dezembro de 2026", with fixed Portuguese month names.
QString extenso(const QDate &date);
// "domingo", "segunda-feira", ...
QString diaDaSemana(const QDate &date);
QString nomeDoMes(int month);

} // namespace DataBr

class DateParseError : public ConversionError {
public:
    using ConversionError::ConversionError;
};
