#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Text helpers shared by every window: codes typed or read from a field pass
// through them before they are used.

// Keeps only the digits "0" to "9"; nothing left gives "00000000000".
QString SoNumeros(const QString &text);
// Every "," becomes ".".
QString TrocaVirgulaPorPonto(const QString &text);
// Drops every "." (thousands separators).
QString RemovePontos(const QString &text);
// Plain letters for the accented ones of Portuguese; the quote "'" becomes a blank.
QString RemoveAcentos(const QString &text);
// A text cut into lines of at most `largura` characters, at blanks where it can, each line of
// the text starting a new one; at most `linhas` lines.
QStringList QuebraTexto(const QString &texto, int largura, int linhas);
// The last day of the date's month.
QDate UltimoDiaDoMes(const QDate &date);
QDateTime UltimoDiaDoMes(const QDateTime &dateTime);

// Key filters. A refused key is set to a null QChar.
// Whole numbers: backspace and digits pass, anything else is cleared silently.
void ValidaTeclaNumero(QChar &key);
