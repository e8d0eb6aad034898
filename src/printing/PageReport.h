#pragma once

#include "Money.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

// How a text of a page report prints.
struct ReportStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool expanded = false; // double width
    int pitch = 0;         // 5, 10, 12, 15, 17 or 20 characters per inch; 0 is the report's default

    // Plain or bold text at a pitch.
    static ReportStyle at(int pitch, bool bold = false)
    {
        ReportStyle s;
        s.pitch = pitch;
        s.bold = bold;
        return s;
    }
};

// A page report on a character grid: each text is placed at a row and a column of the
// report's default pitch (both from 1), left-aligned from it, right-aligned to end at it,
// or centred on it. Without a destination every placed text is recorded: tests read the
// recording and the QPainter backend draws it. With one, each page goes to the destination
// as it is finished and is let go of, so a printout holds a page, however long the report.
class PageReport {
public:
    // Paper sizes in millimetres, portrait.
    static constexpr QSizeF A4{210, 297};
    static constexpr QSizeF A5{148, 210};
    static constexpr QSizeF FormularioContinuo{241.3, 279.4}; // 9.5 x 11 inches, fan-fold

    struct Setup {
        QString title;
        int rows = 66;
        int columns = 96;
        int linesPerInch = 6;
        int defaultPitch = 12; // characters per inch
        QSizeF paperMm = A4;
        bool landscape = false;
        QMarginsF marginsMm{10, 10, 10, 10};
    };
    // The dense page the lists print on: 88 rows at 8 lines per inch, 96 columns at 12
    // characters per inch.
    static Setup dense(const QString &title);

    using Style = ReportStyle;

    enum class Align { Left, Right, Center };

    struct Text {
        int page;
        int row;
        int anchor;       // the column given by the caller
        Align align;
        QString source;   // as given; "&page&" stands for the page count
        Style style;
        QColor colour;
        bool plainLetters; // the report asked for accented letters printed without accents
        // Filled when the report is closed:
        QString text;     // with the page count in place of "&page&"
        double column = 0; // where the first character starts, in default-pitch columns from 1
        double width = 0;  // in default-pitch columns
    };

    struct Line {
        enum class Kind { Horizontal, Vertical, Box };
        int page;
        Kind kind;
        int rowTop, columnLeft, rowBottom, columnRight; // a horizontal line has rowTop == rowBottom,
                                                        // a vertical one columnLeft == columnRight
        bool doubled = false;
    };

    // A picture scaled into a box of rows and columns, keeping its proportions, centred.
    struct Picture {
        int page;
        int rowTop, columnLeft, rowBottom, columnRight;
        QString file;
        QImage image;
    };

    using PageEvent = std::function<void(PageReport &, int page)>;

    // Where the pages of a report go, each as it is finished.
    class Destination {
    public:
        virtual ~Destination() = default;
        // The report opened: its setup is known and nothing is placed yet.
        virtual void begin(const Setup &setup) = 0;
        // The page count, asked once, when the first finished page that prints it is handed
        // over; none leaves the page count and the positions unworked (a pass that only counts).
        virtual std::optional<int> pageCount() = 0;
        // A finished page: texts(), lines() and pictures() hold that page alone.
        virtual void page(const PageReport &report) = 0;
        // The last page was handed over.
        virtual void end(const PageReport &report) = 0;
    };
    // A report placed into the destination given, or recorded whole when given none: what is
    // printed page by page is laid out again for each printout, with the same values.
    using Layout = std::function<PageReport(Destination *)>;
    // The layout placed once, keeping nothing but its setup and its page count.
    static PageReport countPages(const Layout &layout);

    explicit PageReport(Setup setup, Destination *destination = nullptr);

    PageEvent onPageStart; // runs for each page as it starts
    PageEvent onPageEnd;   // runs for each page as it is left

    // Starts page 1 (page-start event).
    void open();
    // Texts placed from now on print their accented letters plain on printers.
    void setPlainLetters(bool plain) { m_plainLetters = plain; }

    void print(int row, int column, const QString &text, Style style = {}, QColor colour = Qt::black);
    void printRight(int row, int column, const QString &text, Style style = {}, QColor colour = Qt::black);
    // The middle of the text stands at the column; a text that would start left of
    // column 1 starts at column 1.
    void printCenter(int row, int column, const QString &text, Style style = {}, QColor colour = Qt::black);
    // The amount formatted with the mask ("##,##0.00"), padded on the left with blanks to
    // the mask's length, from the column.
    void printValue(int row, int column, Money value, const QString &mask, Style style = {},
                    QColor colour = Qt::black);
    // Lines through the middle of a row (or of a column), and boxes around whole cells.
    void line(int row, int columnFrom, int columnTo);
    void verticalLine(int column, int rowFrom, int rowTo);
    void box(int rowTop, int columnLeft, int rowBottom, int columnRight);
    void doubleLine(int row, int columnFrom, int columnTo);
    void doubleBox(int rowTop, int columnLeft, int rowBottom, int columnRight);
    // The picture in the file, when it can be read (a shop's logo may be missing): false
    // and nothing placed otherwise.
    bool picture(int rowTop, int columnLeft, int rowBottom, int columnRight, const QString &file);
    // A picture drawn by the program (a QR code).
    void picture(int rowTop, int columnLeft, int rowBottom, int columnRight, const QImage &image);

    // Page-end event of the page left, then page-start event of the next.
    void newPage();
    // Page-end event of the last page; then the page count replaces "&page&" and every
    // position is worked out with the final texts (on a destination, page by page as each
    // is handed over). Placing, drawing, a new page or closing again before open() or after
    // close() throws std::logic_error.
    void close();

    const Setup &setup() const { return m_setup; }
    int page() const { return m_page; }
    int pageCount() const { return m_page; }
    bool isClosed() const { return m_closed; }
    const QList<Text> &texts() const { return m_texts; }
    const QList<Line> &lines() const { return m_lines; }
    const QList<Picture> &pictures() const { return m_pictures; }

    // Width of one character of the style, in default-pitch columns.
    double charWidth(const Style &style) const;

private:
    // Throws std::logic_error unless the report is open and not yet closed.
    void exigirAberto(const char *acao) const;
    void place(int row, int column, Align align, const QString &text, Style style, QColor colour);
    // The page count in place of "&page&", and where the text starts and how wide it is.
    void resolve(Text &t, const QString &total) const;
    // Hands the page just finished to the destination and lets go of it.
    void handOver();

    Setup m_setup;
    Destination *m_destination = nullptr;
    std::optional<int> m_total; // asked of the destination once
    bool m_totalAsked = false;
    int m_page = 0;
    bool m_closed = false;
    bool m_plainLetters = false;
    QList<Text> m_texts;
    QList<Line> m_lines;
    QList<Picture> m_pictures;
};

// A text is moved, not copied member by member, when the report's list of texts grows: every
// member is a plain value or an implicitly shared Qt value.
Q_DECLARE_TYPEINFO(PageReport::Text, Q_RELOCATABLE_TYPE);
