/*
 * Keeps a workbook in memory as sheets, each mapping a (row, column) pair, both counted from 1, to
 * a cell value and style, plus column widths. save writes it with libxlsxwriter; SpreadsheetReader
 * reads cells back with FreeXL. The writing calls act on the active sheet, which addSheet moves to
 * the new sheet and setActiveSheet changes. format merges styles field by field into each cell. At
 * save, cells with equal styles share one workbook format, found by a text key, and library
 * failures become PrintError.
 */
#include "Spreadsheet.h"

#include "Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QUrl>

#include <freexl.h>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

template <typename T>
void sobrepor(std::optional<T> &destino, const std::optional<T> &origem)
{
    // Only fields set in the new style override; the rest keep earlier values. For example, a bold
    // call and then a fill call leave the cell both bold and filled.
    if (origem)
        destino = origem;
}

// The writer takes 0 for "no colour", so black has a code of its own.
lxw_color_t cor(const QColor &c)
{
    // Keeps only the colour bits and drops alpha; the one result equal to the unset marker is
    // swapped for the writer's black code.
    const auto rgb = static_cast<lxw_color_t>(c.rgb() & LXW_COLOR_MASK);
    return rgb == LXW_COLOR_UNSET ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

QString chave(const Spreadsheet::Style &s)
{
    // Lists every field, with "-" for unset, joined by '|'. Colours are compared by name, so alpha
    // is ignored. An explicit false and an unset bold give different keys, and so separate
    // formats.
    auto c = [](const std::optional<QColor> &v) { return v ? v->name() : QStringLiteral("-"); };
    return QStringList{s.fontName.value_or(QStringLiteral("-")),
                       s.fontSize ? QString::number(*s.fontSize) : QStringLiteral("-"),
                       s.bold ? QString::number(*s.bold) : QStringLiteral("-"),
                       s.italic ? QString::number(*s.italic) : QStringLiteral("-"),
                       c(s.fontColour),
                       c(s.fill),
                       s.align ? QString::number(static_cast<int>(*s.align)) : QStringLiteral("-"),
                       c(s.border),
                       s.numberFormat.value_or(QStringLiteral("-"))}
        .join(QLatin1Char('|'));
}

bool vazio(const Spreadsheet::Style &s)
{
    return !s.fontName && !s.fontSize && !s.bold && !s.italic && !s.fontColour && !s.fill && !s.align && !s.border &&
           !s.numberFormat;
}

lxw_format *criarFormato(lxw_workbook *livro, const Spreadsheet::Style &s)
{
    // The format belongs to the workbook and is freed with it.
    lxw_format *f = workbook_add_format(livro);
    if (s.fontName)
        format_set_font_name(f, s.fontName->toUtf8().constData());
    if (s.fontSize)
        format_set_font_size(f, *s.fontSize);
    // Bold or italic set to false adds nothing, the same as leaving it unset.
    if (s.bold && *s.bold)
        format_set_bold(f);
    if (s.italic && *s.italic)
        format_set_italic(f);
    if (s.fontColour)
        format_set_font_color(f, cor(*s.fontColour));
    if (s.fill) {
        // The background colour shows only with a solid pattern.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, cor(*s.fill));
    }
    if (s.align)
        format_set_align(f, *s.align == Spreadsheet::Align::Left     ? LXW_ALIGN_LEFT
                            : *s.align == Spreadsheet::Align::Center ? LXW_ALIGN_CENTER
                                                                     : LXW_ALIGN_RIGHT);
    if (s.border) {
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, cor(*s.border));
    }
    if (s.numberFormat)
        format_set_num_format(f, s.numberFormat->toUtf8().constData());
    return f;
}

// A sheet name the workbook accepts: no []:*?/\, at most 31 characters, no apostrophe at
// either end, not empty and not the name of another sheet (names compare without case).
QString nomeValido(const QString &nome, const QStringList &outros, int posicao)
{
    constexpr qsizetype maximo = 31;
    // Truncation drops a high surrogate left at the end, so no character is split, and then strips
    // apostrophes from both ends.
    auto cortar = [](QString n, qsizetype tamanho) {
        n.truncate(tamanho);
        if (!n.isEmpty() && n.back().isHighSurrogate())
            n.chop(1);
        while (n.startsWith(QLatin1Char('\'')))
            n.remove(0, 1);
        while (n.endsWith(QLatin1Char('\'')))
            n.chop(1);
        return n;
    };
    QString base = nome;
    for (QChar &c : base)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('-');
    base = cortar(base, maximo);
    // A name that is blank after cleaning becomes "Planilha" plus the sheet's 1-based position.
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Planilha%1").arg(posicao);
    QString resultado = base;
    // Example: "Vendas" taken gives "Vendas (2)", then "Vendas (3)". The base is cut to 31 minus
    // the suffix length, so the result stays within 31 characters.
    for (int n = 2; outros.contains(resultado, Qt::CaseInsensitive); ++n) {
        const QString sufixo = QStringLiteral(" (%1)").arg(n);
        resultado = cortar(base, maximo - sufixo.size()) + sufixo;
    }
    return resultado;
}

} // namespace

Spreadsheet::Spreadsheet()
{
    // A new workbook already has one sheet, so writing calls have a target before any addSheet.
    m_sheets.append({QStringLiteral("Planilha1"), {}, {}});
}

int Spreadsheet::addSheet(const QString &name)
{
    QStringList nomes;
    for (const Sheet &folha : std::as_const(m_sheets))
        nomes.append(folha.name);
    // The new name is checked against every existing sheet. The position passed is the 1-based
    // index the sheet will take.
    m_sheets.append({nomeValido(name, nomes, static_cast<int>(m_sheets.size()) + 1), {}, {}});
    // The added sheet becomes the active one.
    m_active = static_cast<int>(m_sheets.size()) - 1;
    return m_active;
}

void Spreadsheet::setActiveSheet(int index)
{
    if (index < 0 || index >= m_sheets.size())
        throw std::out_of_range("spreadsheet has no sheet " + std::to_string(index));
    m_active = index;
}

void Spreadsheet::setText(int row, int column, const QString &text)
{
    // operator[] creates a missing cell. Only the value is replaced, so an earlier style stays.
    m_sheets[m_active].cells[{row, column}].value = text;
}

void Spreadsheet::setNumber(int row, int column, double value)
{
    m_sheets[m_active].cells[{row, column}].value = value;
}

void Spreadsheet::setDate(int row, int column, const QDate &date)
{
    Cell &c = m_sheets[m_active].cells[{row, column}];
    // An invalid date blanks the value but keeps the cell and its style.
    if (date.isValid())
        c.value = date;
    else
        c.value = std::monostate();
}

void Spreadsheet::format(int row1, int column1, int row2, int column2, const Style &style)
{
    // Both ranges are inclusive; reversed bounds touch no cell. Each cell in range is created even
    // if empty, so styled blanks are written.
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            Style &s = m_sheets[m_active].cells[{r, c}].style;
            sobrepor(s.fontName, style.fontName);
            sobrepor(s.fontSize, style.fontSize);
            sobrepor(s.bold, style.bold);
            sobrepor(s.italic, style.italic);
            sobrepor(s.fontColour, style.fontColour);
            sobrepor(s.fill, style.fill);
            sobrepor(s.align, style.align);
            sobrepor(s.border, style.border);
            sobrepor(s.numberFormat, style.numberFormat);
        }
}

void Spreadsheet::setColumnWidth(int column, double width)
{
    m_sheets[m_active].widths[column] = width;
}

void Spreadsheet::save(const QString &path) const
{
    const QByteArray caminho = QFile::encodeName(path);
    lxw_workbook *livro = workbook_new(caminho.constData());
    if (!livro)
        throw PrintError(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(path));
    // The format cache is shared by all sheets of this workbook.
    QHash<QString, lxw_format *> formatos;
    for (const Sheet &folha : m_sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(livro, folha.name.toUtf8().constData());
        if (!ws) {
            lxw_workbook_free(livro);
            throw PrintError(QStringLiteral("Não foi possível criar a folha \"%1\" da planilha \"%2\".").arg(folha.name, path));
        }
        // Widths are keyed by 1-based column and written at the 0-based index.
        for (auto it = folha.widths.cbegin(); it != folha.widths.cend(); ++it)
            worksheet_set_column(ws, static_cast<lxw_col_t>(it.key() - 1), static_cast<lxw_col_t>(it.key() - 1),
                                 it.value(), nullptr);
        for (auto it = folha.cells.cbegin(); it != folha.cells.cend(); ++it) {
            // Keys are 1-based and the writer is 0-based: (1, 1) becomes cell A1.
            const auto linha = static_cast<lxw_row_t>(it.key().first - 1);
            const auto coluna = static_cast<lxw_col_t>(it.key().second - 1);
            Style estilo = it->style;
            const auto *data = std::get_if<QDate>(&it->value);
            // A date with no number format of its own is shown as day/month/year.
            if (data && !estilo.numberFormat)
                estilo.numberFormat = QStringLiteral("dd/mm/yyyy");
            lxw_format *f = nullptr;
            // A cell with no style gets a null format, meaning the default.
            if (!vazio(estilo)) {
                const QString k = chave(estilo);
                f = formatos.value(k);
                if (!f)
                    f = formatos.insert(k, criarFormato(livro, estilo)).value();
            }
            if (const auto *texto = std::get_if<QString>(&it->value))
                worksheet_write_string(ws, linha, coluna, texto->toUtf8().constData(), f);
            else if (const auto *numero = std::get_if<double>(&it->value))
                worksheet_write_number(ws, linha, coluna, *numero, f);
            else if (data) // the spreadsheet's day number, counted from 30/12/1899
                worksheet_write_number(ws, linha, coluna, double(QDate(1899, 12, 30).daysTo(*data)), f);
            else
                worksheet_write_blank(ws, linha, coluna, f);
        }
    }
    // Closing writes the file; a failure carries the library's message.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        throw PrintError(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                             .arg(path, QString::fromUtf8(lxw_strerror(erro))));
}

QString Spreadsheet::saveInWorkFolder(const QString &name) const
{
    const QString pasta = Paths::workFolder();
    if (!QDir().mkpath(pasta))
        throw PrintError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    // The name is used as given, followed by ".xlsx".
    const QString caminho = pasta + name + QStringLiteral(".xlsx");
    save(caminho);
    return caminho;
}

void Spreadsheet::openWithDesktop(const QString &path)
{
    // openUrl fails when no program handles the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw PrintError(QStringLiteral("Não há programa para abrir a planilha \"%1\".").arg(path));
}

SpreadsheetReader::SpreadsheetReader(const QString &path)
{
    const QByteArray caminho = QFile::encodeName(path);
    // Opens the file, selects the first sheet and reads its row and column counts, which bound
    // text().
    if (freexl_open(caminho.constData(), &m_handle) != FREEXL_OK
        || freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns) != FREEXL_OK) {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        throw PrintError(QStringLiteral("Não foi possível ler a planilha \"%1\".").arg(path));
    }
}

SpreadsheetReader::~SpreadsheetReader()
{
    freexl_close(m_handle);
}

QString SpreadsheetReader::text(int row, int column) const
{
    // Rows and columns count from 1; anything outside the sheet gives an empty string.
    if (row < 1 || column < 1 || static_cast<unsigned>(row) > m_rows || static_cast<unsigned>(column) > m_columns)
        return QString();
    FreeXL_CellValue celula;
    if (freexl_get_cell_value(m_handle, static_cast<unsigned>(row - 1), static_cast<unsigned short>(column - 1), &celula)
        != FREEXL_OK)
        return QString();
    switch (celula.type) {
    case FREEXL_CELL_INT:
        return QString::number(celula.value.int_value);
    case FREEXL_CELL_DOUBLE:
        // Gives 15 significant digits with a decimal comma: 1234.5 becomes "1234,5".
        return QString::number(celula.value.double_value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come back as the text FreeXL gives for them.
        return QString::fromUtf8(celula.value.text_value);
    default:
        // Empty cells and any other cell types read as an empty string.
        return QString();
    }
}
