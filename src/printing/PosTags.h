#pragma once

#include <QList>
#include <QString>

// The receipt printer's tag language: formatting marks written inside the text lines
// of a receipt ("</ce><N>TÍTULO</N>").
enum class PosTag {
    Zera,         // "</zera>": back to the printer's initial formatting
    Fn,           // "</fn>": normal font
    Ce,           // "</ce>": centre the lines that follow
    Ae,           // "</ae>": left-align the lines that follow
    NegritoLiga,  // "<N>"
    NegritoDesliga, // "</N>"
    LinhaSimples, // "</linha_simples>": a single rule across the paper
    LinhaDupla,   // "</linha_dupla>": a double rule across the paper
    QrCode,       // "<qrcode>" payload "</qrcode>"
    CorteTotal,   // "</corte_total>": full paper cut
};

struct PosToken {
    enum class Kind { Text, Tag };
    Kind kind;
    PosTag tag;   // for Kind::Tag
    QString text; // the text, or a QR code's payload
};

// Splits a line into text and known tags (names compared without case). Anything else
// that looks like a tag, and a "<qrcode>" without its closing tag, stays text, so an
// unknown tag is printed rather than lost.
QList<PosToken> tokenizePosLine(const QString &line);

// The characters a line prints, its tags left out.
qsizetype visibleLength(const QString &line);
