#pragma once

#include "PrintError.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <variant>

// A workbook built in memory the way the exports fill a spreadsheet (values first,
// formats over ranges afterwards) and written as .xlsx. Rows and columns count from 1.
class Spreadsheet {
public:
    enum class Align { Left, Center, Right };

    // What a format sets; what it leaves empty keeps the cell's earlier value.
    struct Style {
        std::optional<QString> fontName;
        std::optional<double> fontSize;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<QColor> fontColour;
        std::optional<QColor> fill;
        std::optional<Align> align;
        std::optional<QColor> border; // a thin border of this colour on every side
        std::optional<QString> numberFormat; // how a number or date shows: "0", "#,##0.00", "dd/mm/yyyy"
    };

    Spreadsheet(); // one sheet, "Planilha1", active

    // Adds a sheet and makes it active; returns its position. A name the workbook would
    // refuse is mended: each of [ ] : * ? / \ becomes "-", it is cut to 31 characters,
    // and a name already taken (in any case) gets " (2)", " (3)"... at its end.
    int addSheet(const QString &name);
    // Throws std::out_of_range for a position without a sheet.
    void setActiveSheet(int index);

    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // A date the spreadsheet sorts and computes with, shown "dd/mm/yyyy" unless the cell's
    // format says otherwise; an invalid date leaves the cell empty.
    void setDate(int row, int column, const QDate &date);
    void format(int row1, int column1, int row2, int column2, const Style &style);
    void setColumnWidth(int column, double width);

    // Throws PrintError when the file cannot be written.
    void save(const QString &path) const;
    // Saves as the work folder + name + ".xlsx" and returns the path.
    QString saveInWorkFolder(const QString &name) const;
    // Opens the file with the desktop's program for it; throws PrintError when none does.
    static void openWithDesktop(const QString &path);

private:
    struct Cell {
        std::variant<std::monostate, QString, double, QDate> value;
        Style style;
    };
    struct Sheet {
        QString name;
        QMap<QPair<int, int>, Cell> cells;
        QMap<int, double> widths;
    };
    QList<Sheet> m_sheets;
    int m_active = 0;
};

// Reads the text of cells of an .xls workbook's first sheet.
class SpreadsheetReader {
public:
    // Throws PrintError when the file cannot be read as a workbook.
    explicit SpreadsheetReader(const QString &path);
    ~SpreadsheetReader();
    SpreadsheetReader(const SpreadsheetReader &) = delete;
    SpreadsheetReader &operator=(const SpreadsheetReader &) = delete;

    // The cell's text; numbers with "," as decimal separator; empty outside the sheet.
    QString text(int row, int column) const;

private:
    const void *m_handle = nullptr;
    unsigned int m_rows = 0;
    unsigned short m_columns = 0;
};
