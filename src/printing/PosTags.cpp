/*
 * Turns one receipt line into a list of text and tag tokens. The scan moves forward to each '<'
 * and tries the fixed tag table at that point, then a complete "<qrcode>…</qrcode>" pair.
 * Characters between matches are collected into a text run that starts at inicioTexto, and each
 * run is flushed just before the tag that ends it. visibleLength runs the same tokenizer, so it
 * counts exactly the characters that tokenizePosLine leaves as text.
 */
#include "PosTags.h"

namespace {

struct Marca {
    const char *texto;
    PosTag tag;
};

// Tried in this order at each '<'; a tag must match in full (case ignored), and the first match
// wins.
const Marca marcas[] = {
    {"</zera>", PosTag::Zera},
    {"</fn>", PosTag::Fn},
    {"</ce>", PosTag::Ce},
    {"</ae>", PosTag::Ae},
    {"<n>", PosTag::NegritoLiga},
    {"</n>", PosTag::NegritoDesliga},
    {"</linha_simples>", PosTag::LinhaSimples},
    {"</linha_dupla>", PosTag::LinhaDupla},
    {"</corte_total>", PosTag::CorteTotal},
};

const QString abreQr = QStringLiteral("<qrcode>");
const QString fechaQr = QStringLiteral("</qrcode>");

void juntarTexto(QList<PosToken> &tokens, const QString &texto)
{
    // Adds no token for an empty run, such as the gap between two adjacent tags.
    if (texto.isEmpty())
        return;
    if (!tokens.isEmpty() && tokens.last().kind == PosToken::Kind::Text)
        tokens.last().text += texto;
    else
        tokens.append({PosToken::Kind::Text, PosTag::Zera, texto});
}

} // namespace

QList<PosToken> tokenizePosLine(const QString &line)
{
    QList<PosToken> tokens;
    qsizetype i = 0;
    qsizetype inicioTexto = 0;
    while (i < line.size()) {
        if (line.at(i) != QLatin1Char('<')) {
            ++i;
            continue;
        }
        const QStringView resto = QStringView(line).mid(i);
        bool achou = false;
        for (const Marca &m : marcas) {
            const QString marca = QLatin1String(m.texto);
            if (resto.startsWith(marca, Qt::CaseInsensitive)) {
                juntarTexto(tokens, line.mid(inicioTexto, i - inicioTexto));
                tokens.append({PosToken::Kind::Tag, m.tag, QString()});
                i += marca.size();
                inicioTexto = i;
                achou = true;
                break;
            }
        }
        if (!achou && resto.startsWith(abreQr, Qt::CaseInsensitive)) {
            // The search for the closing tag starts after the opening one. Without a closing tag,
            // "<qrcode>" stays in the text run and the scan moves on by one character.
            const qsizetype fim = line.indexOf(fechaQr, i + abreQr.size(), Qt::CaseInsensitive);
            if (fim >= 0) {
                juntarTexto(tokens, line.mid(inicioTexto, i - inicioTexto));
                const qsizetype dados = i + abreQr.size();
                tokens.append({PosToken::Kind::Tag, PosTag::QrCode, line.mid(dados, fim - dados)});
                // The payload is the raw text between the two tags; no tags inside it are read.
                // Example: "<qrcode>ab</qrcode>x" at i = 0 gives dados = 8, fim = 10 and payload
                // "ab"; the scan then goes on at 10 + 9 = 19, and "x" becomes text.
                i = fim + fechaQr.size();
                inicioTexto = i;
                achou = true;
            }
        }
        // No known tag starts here, so this '<' stays part of the current text run.
        if (!achou)
            ++i;
    }
    juntarTexto(tokens, line.mid(inicioTexto));
    return tokens;
}

qsizetype visibleLength(const QString &line)
{
    qsizetype n = 0;
    // Only text tokens count, and a QR payload does not. Example: "</ce><n>AB</n>" gives 2.
    for (const PosToken &t : tokenizePosLine(line))
        if (t.kind == PosToken::Kind::Text)
            n += t.text.size();
    return n;
}
