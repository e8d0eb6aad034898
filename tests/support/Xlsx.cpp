/*
 * Reads an .xlsx into memory: the constructor reads the whole file, lePartes walks the zip's
 * central directory and inflates each entry into m_partes. Only then does leCelulas parse the
 * styles' number formats and the first sheet's cells into m_celulas. A failure in the zip leaves
 * no parts and no cells, and is reported once with qWarning. After construction, parte and celula
 * are plain lookups on those maps.
 */
#include "Xlsx.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zlib.h>

namespace {

// Reads an unsigned little-endian integer of 1 to 4 bytes at posicao; for example, bytes 0x34 then
// 0x12 read as 2 bytes give 0x1234. The callers check the bounds first.
quint32 le(const QByteArray &dados, qsizetype posicao, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(dados.at(posicao + i));
    return v;
}

// A zip entry's data as stored (method 0) or raw deflate (method 8).
bool descomprime(const QByteArray &dados, qsizetype inicio, quint32 comprimido, quint32 tamanho, quint32 metodo,
                 QByteArray &saida)
{
    // Rejects an entry whose compressed data would run past the end of the file.
    if (inicio < 0 || inicio + qsizetype(comprimido) > dados.size())
        return false;
    if (metodo == 0) {
        saida = dados.mid(inicio, comprimido);
        return true;
    }
    if (metodo != 8)
        return false;
    // The output is sized to the directory's uncompressed size and inflated in one call. Negative
    // window bits select raw deflate with no zlib header. Success needs the stream to end and to
    // fill exactly that size.
    saida.resize(tamanho);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData() + inicio));
    z.avail_in = comprimido;
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = tamanho;
    const int fim = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return fim == Z_STREAM_END && z.total_out == tamanho;
}

// Every entry of a zip file by name, read from its central directory.
QString lePartes(const QByteArray &dados, QMap<QString, QByteArray> &partes)
{
    // The end record is at least 22 bytes and may be followed by a comment of up to 65535 bytes.
    // The search therefore steps back from the last possible start until it finds the record's
    // signature or passes that limit. A file under 22 bytes fails at once.
    constexpr qsizetype FimMinimo = 22;
    qsizetype fim = dados.size() - FimMinimo;
    const qsizetype limite = std::max<qsizetype>(0, dados.size() - FimMinimo - 0xFFFF);
    while (fim >= limite && le(dados, fim, 4) != 0x06054b50)
        --fim;
    if (fim < limite)
        return QStringLiteral("não é um arquivo zip");
    // The entry count sits at offset 10 of the end record and the central directory's start at
    // offset 16.
    const quint32 entradas = le(dados, fim + 10, 2);
    qsizetype p = le(dados, fim + 16, 4);
    for (quint32 n = 0; n < entradas; ++n) {
        if (p + 46 > dados.size() || le(dados, p, 4) != 0x02014b50)
            return QStringLiteral("diretório do zip danificado");
        const quint32 metodo = le(dados, p + 10, 2);
        const quint32 comprimido = le(dados, p + 20, 4);
        const quint32 tamanho = le(dados, p + 24, 4);
        const quint32 nome = le(dados, p + 28, 2);
        const quint32 extra = le(dados, p + 30, 2);
        const quint32 comentario = le(dados, p + 32, 2);
        const qsizetype local = le(dados, p + 42, 4);
        const QString parte = QString::fromUtf8(dados.mid(p + 46, nome));
        // The data starts after the 30-byte local header plus the local name and extra lengths.
        // These can differ from the central record's, so they are read from the local header.
        if (local + 30 > dados.size() || le(dados, local, 4) != 0x04034b50)
            return QStringLiteral("entrada %1 danificada").arg(parte);
        const qsizetype inicio = local + 30 + le(dados, local + 26, 2) + le(dados, local + 28, 2);
        QByteArray conteudo;
        if (!descomprime(dados, inicio, comprimido, tamanho, metodo, conteudo))
            return QStringLiteral("entrada %1 ilegível").arg(parte);
        partes.insert(parte, conteudo);
        // The next central record follows 46 fixed bytes plus the name, extra and comment.
        p += 46 + nome + extra + comentario;
    }
    return QString();
}

// The number format codes of the styles' cell formats, in their order ("s" of a cell indexes it).
QStringList formatosDosEstilos(const QByteArray &estilos)
{
    // Built-in ids 0 to 4 map to fixed codes, and other ids come from numFmt elements. An id found
    // in neither gives an empty code. A custom format is found only if its numFmt is read before
    // the xf that uses it.
    const QMap<QString, QString> embutidos{{QStringLiteral("0"), QStringLiteral("General")},
                                           {QStringLiteral("1"), QStringLiteral("0")},
                                           {QStringLiteral("2"), QStringLiteral("0.00")},
                                           {QStringLiteral("3"), QStringLiteral("#,##0")},
                                           {QStringLiteral("4"), QStringLiteral("#,##0.00")}};
    QMap<QString, QString> proprios;
    QStringList formatos;
    // Only xf elements inside cellXfs are counted, so the list index matches a cell's s attribute.
    bool emCellXfs = false;
    for (QXmlStreamReader x(estilos); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            proprios.insert(x.attributes().value(QLatin1String("numFmtId")).toString(),
                            x.attributes().value(QLatin1String("formatCode")).toString());
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = false;
        else if (emCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const QString id = x.attributes().value(QLatin1String("numFmtId")).toString();
            formatos << embutidos.value(id, proprios.value(id));
        }
    }
    return formatos;
}

} // namespace

Xlsx::Xlsx(const QString &arquivo)
{
    QFile f(arquivo);
    // A file that opens is parsed; otherwise its open error becomes the message.
    const QString erro = f.open(QIODevice::ReadOnly) ? lePartes(f.readAll(), m_partes) : f.errorString();
    if (!erro.isEmpty()) {
        qWarning("planilha %s: %s", qPrintable(arquivo), qPrintable(erro));
        // Clearing drops any parts read before a damaged entry, so a half-read package looks like
        // one with no parts.
        m_partes.clear();
        return;
    }
    leCelulas();
}

QString Xlsx::parte(const QString &nome) const
{
    return QString::fromUtf8(m_partes.value(nome));
}

CelulaXlsx Xlsx::celula(const QString &referencia) const
{
    return m_celulas.value(referencia);
}

void Xlsx::leCelulas()
{
    const QStringList formatos = formatosDosEstilos(m_partes.value(QStringLiteral("xl/styles.xml")));
    // A missing s reads as 0, the first cell format. An index out of range falls back to General.
    const auto formato = [&formatos](int estilo) {
        return estilo >= 0 && estilo < formatos.size() ? formatos.at(estilo) : QStringLiteral("General");
    };
    QXmlStreamReader x(m_partes.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c"))
            continue;
        const QString referencia = x.attributes().value(QLatin1String("r")).toString();
        const QString tipo = x.attributes().value(QLatin1String("t")).toString();
        CelulaXlsx c;
        c.formato = formato(x.attributes().value(QLatin1String("s")).toInt());
        // Reads to the cell's end tag and keeps the text of its v element. A cell with only an
        // inline string has no v, so its value stays empty.
        while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v"))
                c.valor = x.readElementText();
        }
        // The kind is empty when there is no value, otherwise the t attribute, or n by default.
        // For example, a cell with t="s" and v 3 keeps kind s and value 3, a shared-string index
        // left unresolved.
        c.tipo = c.valor.isEmpty() ? QString() : tipo.isEmpty() ? QStringLiteral("n") : tipo;
        // A repeated reference keeps the last cell read.
        m_celulas.insert(referencia, c);
    }
    if (x.hasError())
        qWarning("planilha: sheet1.xml ilegível: %s", qPrintable(x.errorString()));
}
