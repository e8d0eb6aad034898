#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Code pages of receipt printers, in the order the settings files store them.
enum class CodePage { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

const QStringList &codePageNames();

// Accented letters as their plain letters ("Ç" is "C"); other characters unchanged.
QString plainLetters(const QString &text);

// Text in the code page's bytes. A letter the code page lacks becomes its plain letter
// ("ã" is "a" in pc437); any other missing character becomes "?". pcNone is plain ASCII.
QByteArray encodeText(const QString &text, CodePage codePage);
