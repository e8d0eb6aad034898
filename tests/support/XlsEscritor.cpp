/*
 * Builds a BIFF8 workbook stream in memory and wraps it in a minimal compound file: a 512-byte
 * header, one FAT sector, the stream in consecutive sectors, and one directory sector holding the
 * root and a Workbook entry. fluxoDoLivro collects cells and shared strings in one pass. It then
 * writes the globals before the sheet, because the sheet's offset must be patched into
 * BOUNDSHEET8. escreveXls pads the stream, lays out the sector chain and writes the pieces in
 * sector order. Every integer is written little-endian.
 */
#include "XlsEscritor.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace {

void u16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void u32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// A BIFF record is its type and the data's byte count as 16-bit values, followed by the data
// itself.
void registro(QByteArray &b, quint16 tipo, const QByteArray &dados)
{
    u16(b, tipo);
    u16(b, static_cast<quint16>(dados.size()));
    b.append(dados);
}

QByteArray bof(quint16 tipoDeFluxo)
{
    QByteArray d;
    u16(d, 0x0600); // BIFF8
    u16(d, tipoDeFluxo);
    u16(d, 0x0DBB);
    u16(d, 0x07CC);
    u32(d, 0);
    u32(d, 0x00000006);
    return d;
}

// Writes each UTF-16 code unit with no terminator, so a character outside the BMP becomes its two
// surrogate units.
QByteArray utf16(const QString &texto)
{
    QByteArray d;
    for (const QChar c : texto)
        u16(d, c.unicode());
    return d;
}

// The workbook stream: globals with the shared strings and the sheet's entry, then the sheet.
QByteArray fluxoDoLivro(const QList<QVariantList> &linhas)
{
    QStringList textos;
    QByteArray celulas;
    quint16 colunas = 0;
    // The column count for DIMENSIONS is the longest row's length, trailing invalid values
    // included. Each text cell takes the next shared-string index, so a repeated text is stored
    // once per cell.
    for (int r = 0; r < linhas.size(); ++r) {
        colunas = std::max<quint16>(colunas, static_cast<quint16>(linhas[r].size()));
        for (int c = 0; c < linhas[r].size(); ++c) {
            const QVariant &v = linhas[r][c];
            if (!v.isValid())
                continue;
            QByteArray d;
            u16(d, static_cast<quint16>(r));
            u16(d, static_cast<quint16>(c));
            u16(d, 0); // the default cell format
            if (v.typeId() == QMetaType::QString) {
                u32(d, static_cast<quint32>(textos.size()));
                textos.append(v.toString());
                registro(celulas, 0x00FD, d); // LABELSST
            } else {
                const double numero = v.toDouble();
                char bytes[8];
                // The number's eight bytes go in as the host stores the double.
                std::memcpy(bytes, &numero, 8);
                d.append(bytes, 8);
                registro(celulas, 0x0203, d); // NUMBER
            }
        }
    }

    // The SST starts with the total and unique string counts, which are equal here because no
    // string is shared. Each string is then its character count, the flag byte and its code units.
    QByteArray sst;
    u32(sst, static_cast<quint32>(textos.size()));
    u32(sst, static_cast<quint32>(textos.size()));
    for (const QString &t : textos) {
        u16(sst, static_cast<quint16>(t.size()));
        sst.append('\x01'); // UTF-16 characters
        sst.append(utf16(t));
    }
    // Without CONTINUE records all strings must fit one record. For example, ten 400-character
    // strings take 8 + 10 × 803 = 8038 bytes and pass.
    if (sst.size() > 8224)
        throw std::invalid_argument("fixture strings do not fit one SST record");

    QByteArray globais;
    registro(globais, 0x0809, bof(0x0005));
    QByteArray codepage;
    u16(codepage, 1200);
    registro(globais, 0x0042, codepage);
    // BOUNDSHEET8 points at the sheet by offset, known once the globals are complete.
    const qsizetype posicaoDaFolha = globais.size() + 4;
    QByteArray folhaInfo;
    u32(folhaInfo, 0);
    folhaInfo.append('\0');
    folhaInfo.append('\0');
    folhaInfo.append(char(6));
    folhaInfo.append('\0');
    folhaInfo.append("Plan1");
    registro(globais, 0x0085, folhaInfo);
    registro(globais, 0x00FC, sst);
    registro(globais, 0x000A, QByteArray());
    // The sheet follows the globals directly, so its offset in the stream is the globals' final
    // length.
    qToLittleEndian(static_cast<quint32>(globais.size()), globais.data() + posicaoDaFolha);

    QByteArray folha;
    registro(folha, 0x0809, bof(0x0010));
    QByteArray dim;
    u32(dim, 0);
    // DIMENSIONS holds the first row, one past the last row, the first column, one past the last
    // column, and a reserved field. For 3 rows of up to 4 values that gives 0, 3, 0, 4.
    u32(dim, static_cast<quint32>(linhas.size()));
    u16(dim, 0);
    u16(dim, colunas);
    u16(dim, 0);
    registro(folha, 0x0200, dim);
    folha.append(celulas);
    registro(folha, 0x000A, QByteArray());
    return globais + folha;
}

} // namespace

void escreveXls(const QString &arquivo, const QList<QVariantList> &linhas)
{
    constexpr quint32 Livre = 0xFFFFFFFF, FimDaCadeia = 0xFFFFFFFE, SetorDaFat = 0xFFFFFFFD;
    QByteArray livro = fluxoDoLivro(linhas);
    // Streams under 4096 bytes would belong in the mini stream; padding after the last record keeps
    // this one in ordinary sectors.
    livro.append(QByteArray(std::max<qsizetype>(4096, (livro.size() + 511) / 512 * 512) - livro.size(), '\0'));
    // Sector 0 is the FAT, the stream fills sectors 1 to setores, and the directory comes right
    // after. For example, a 1300-byte stream is rounded to 1536, raised to 4096, and takes 8
    // sectors, so the directory is sector 9.
    const quint32 setores = static_cast<quint32>(livro.size() / 512);
    const quint32 setorDiretorio = 1 + setores;
    // One FAT sector holds 128 entries, so the FAT, the stream and the directory must fit in 128
    // sectors. That allows a stream of at most 126 sectors (64512 bytes).
    if (setorDiretorio + 1 > 128)
        throw std::invalid_argument("fixture too large for one FAT sector");

    QByteArray cabecalho;
    cabecalho.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    cabecalho.append(QByteArray(16, '\0'));
    u16(cabecalho, 0x003E);
    u16(cabecalho, 0x0003);
    u16(cabecalho, 0xFFFE);
    u16(cabecalho, 9); // 512-byte sectors
    u16(cabecalho, 6);
    cabecalho.append(QByteArray(6, '\0'));
    u32(cabecalho, 0);
    u32(cabecalho, 1); // one FAT sector
    u32(cabecalho, setorDiretorio);
    u32(cabecalho, 0);
    u32(cabecalho, 4096);
    u32(cabecalho, FimDaCadeia); // no mini FAT
    u32(cabecalho, 0);
    u32(cabecalho, FimDaCadeia); // no DIFAT sectors
    u32(cabecalho, 0);
    u32(cabecalho, 0); // the FAT is sector 0
    // The other 108 DIFAT slots are marked free, which brings the header to exactly 512 bytes.
    for (int i = 1; i < 109; ++i)
        u32(cabecalho, Livre);

    // FAT entry 0 marks the FAT itself. Entries 1 to setores each link a stream sector to the
    // next, and the last one ends the chain. With 8 stream sectors the entries read SetorDaFat,
    // 2…8, FimDaCadeia, FimDaCadeia.
    QByteArray fat;
    u32(fat, SetorDaFat);
    for (quint32 s = 1; s <= setores; ++s)
        u32(fat, s == setores ? FimDaCadeia : s + 1);
    u32(fat, FimDaCadeia); // the directory
    while (fat.size() < 512)
        u32(fat, Livre);

    // Builds one 128-byte directory entry: the name in UTF-16 padded to 64 bytes, its byte length
    // counting a terminator, type, colour, and no siblings. After the given child come zeroed
    // CLSID, state and time fields, then the start sector and size. The name must fit in 31
    // characters.
    auto entrada = [](const QString &nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tam) {
        QByteArray e = utf16(nome);
        e.append(QByteArray(64 - e.size(), '\0'));
        u16(e, static_cast<quint16>((nome.size() + 1) * 2));
        e.append(char(tipo));
        e.append(char(1)); // black
        u32(e, Livre);
        u32(e, Livre);
        u32(e, filho);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        u32(e, inicio);
        u32(e, tam);
        u32(e, 0);
        return e;
    };
    // The root has entry 1 as its only child and no data of its own, since no mini stream exists.
    QByteArray diretorio = entrada(QStringLiteral("Root Entry"), 5, 1, FimDaCadeia, 0) +
                           entrada(QStringLiteral("Workbook"), 2, Livre, 1, static_cast<quint32>(livro.size()));
    // Unused entries fill the sector at four per 512 bytes. Each has its sibling and child links
    // set to free.
    while (diretorio.size() < 512) {
        QByteArray vazia(128, '\0');
        qToLittleEndian(Livre, vazia.data() + 68);
        qToLittleEndian(Livre, vazia.data() + 72);
        qToLittleEndian(Livre, vazia.data() + 76);
        diretorio.append(vazia);
    }

    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the .xls fixture");
    // The pieces are written in sector order: header, FAT as sector 0, stream from sector 1,
    // directory last.
    f.write(cabecalho + fat + livro + diretorio);
}
