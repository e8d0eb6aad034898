/*
 * Imports a product price list from the first sheet of a BIFF (.xls) workbook into the cadprod
 * table. Planilha owns the freexl handle and returns each cell as a Celula, which holds the cell's
 * text and, for numeric cells, the number too. preco turns the price cell into a double or a null
 * double. importaProdutos opens the sheet and starts a Transaction, then reads rows 2 to 60 and
 * inserts each row that is not blank. It calls commit only after every row is in, so an
 * ErroPlanilha from any row skips the commit.
 */
#include "Importador.h"

#include "Database.h"
#include "Paths.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <freexl.h>
#include <optional>

namespace {

// A cell as its text, or, for numbers, also as the number itself.
struct Celula {
    QString texto;
    std::optional<double> numero;
    bool vazia() const { return texto.trimmed().isEmpty(); }
};

// Formats with up to 15 significant digits in the Brazilian locale, where "." groups thousands and
// "," marks decimals. Removing "." drops the grouping, so 1234.5 becomes "1.234,5" and then
// "1234,5".
QString numeroComoTexto(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'g', 15).remove(QLatin1Char('.'));
}

// The first sheet of a BIFF (.xls) workbook, read cell by cell.
class Planilha {
public:
    explicit Planilha(const QString &arquivo)
    {
        // encodeName converts the path to the local 8-bit file name encoding that the C API
        // expects. Only sheet 0 is ever selected.
        const int erro = freexl_open(QFile::encodeName(arquivo).constData(), &m_handle);
        if (erro != FREEXL_OK || freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK)
            throw ErroPlanilha(QStringLiteral("Não foi possível ler a planilha %1 (erro %2).").arg(arquivo).arg(erro));
    }
    ~Planilha() { freexl_close(m_handle); }
    // Copying is deleted so the handle is closed by exactly one destructor.
    Planilha(const Planilha &) = delete;
    Planilha &operator=(const Planilha &) = delete;

    // Row and column count from 1, as the sheet numbers them; outside the sheet a cell is empty.
    Celula celula(unsigned linha, unsigned short coluna) const
    {
        FreeXL_CellValue valor;
        // Converts the 1-based row and column to freexl's 0-based indexes, so celula(2, 1) reads
        // index row 1, column 0. Any read failure, including a position past the sheet's end,
        // gives an empty Celula.
        if (freexl_get_cell_value(m_handle, linha - 1, static_cast<unsigned short>(coluna - 1), &valor) != FREEXL_OK)
            return {};
        switch (valor.type) {
        case FREEXL_CELL_INT:
            return {QString::number(valor.value.int_value), valor.value.int_value};
        case FREEXL_CELL_DOUBLE:
            return {numeroComoTexto(valor.value.double_value), valor.value.double_value};
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // Dates and times come back as text with no number, so a date in the price column is
            // parsed as text by preco.
            return {QString::fromUtf8(valor.value.text_value), std::nullopt};
        default:
            return {};
        }
    }

private:
    const void *m_handle = nullptr;
};

// An empty price stays empty; a typed one is read with "," as the decimal separator.
QVariant preco(const Celula &celula, unsigned linha)
{
    // A numeric cell is used as it is, with no locale parsing.
    if (celula.numero)
        return *celula.numero;
    if (celula.vazia())
        return QVariant(QMetaType::fromType<double>());
    bool ok = false;
    // Parses typed text such as "12,50" as 12.5. Any text that does not parse aborts the whole
    // import and names the sheet row.
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(celula.texto.trimmed(), &ok);
    if (!ok)
        throw ErroPlanilha(QStringLiteral("Linha %1: '%2' não é um preço válido. Nada foi importado.")
                               .arg(linha)
                               .arg(celula.texto));
    return valor;
}

} // namespace

QString planilhaDeProdutos()
{
    // The path comes from the [importacao] planilha key, with a fixed fallback when the key is
    // missing.
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("importacao/planilha"), QStringLiteral("C:\\lista.xls")).toString();
}

int importaProdutos(Database &db, const QString &arquivo, const std::function<void(int)> &aCadaLinha)
{
    const Planilha planilha(arquivo);
    Transaction transacao(db);
    int importados = 0;
    // Row 1 is skipped and at most 59 rows are read, whatever the sheet's real size. Columns 1, 2,
    // 3 and 5 are read, and column 4 is not.
    for (unsigned linha = 2; linha <= 60; ++linha) {
        const Celula fabricante = planilha.celula(linha, 1);
        const Celula descricao = planilha.celula(linha, 2);
        const Celula valor = planilha.celula(linha, 3);
        const Celula modelo = planilha.celula(linha, 5);
        if (fabricante.vazia() && descricao.vazia() && valor.vazia() && modelo.vazia())
            continue;
        // Parsing comes before the INSERT, so a bad price throws before that row is written.
        const QVariant punit = preco(valor, linha);
        // Cut to the widths of the product register.
        db.execute(QStringLiteral("INSERT INTO cadprod (codfabricante, descricao, punit, pcompra, modelo, dtcadastro) "
                                  "VALUES (?, ?, ?, ?, ?, CURRENT_DATE)"),
                   {fabricante.texto.trimmed().left(25), descricao.texto.trimmed().left(50), punit, punit,
                    modelo.texto.trimmed().left(50)});
        ++importados;
        if (aCadaLinha)
            aCadaLinha(importados);
    }
    transacao.commit();
    return importados;
}
