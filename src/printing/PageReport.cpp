/*
 * Records a report on a character grid. Each placing call appends a text, line or picture stamped
 * with the current page, and text positions are worked out only once the page count can be filled
 * in. open must come first and close last, and every placing call checks this through
 * exigirAberto. With a destination, newPage and close hand each finished page over and then clear
 * the lists. Without one, everything stays recorded and close resolves all texts with the final
 * page count. countPages runs a layout against a destination that keeps nothing.
 */
#include "PageReport.h"

#include "FormataMascara.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// This marker in a text's source is replaced by the page count.
constexpr QStringView Contagem = u"&page&";

// A pass that keeps nothing: the report counts its own pages.
class SoConta : public PageReport::Destination {
public:
    void begin(const PageReport::Setup &) override {}
    // Giving no count means texts holding the marker are never resolved, so the counting pass
    // skips that work.
    std::optional<int> pageCount() override { return std::nullopt; }
    void page(const PageReport &) override {}
    void end(const PageReport &) override {}
};

} // namespace

PageReport::Setup PageReport::dense(const QString &title)
{
    Setup s;
    s.title = title;
    s.rows = 88;
    s.linesPerInch = 8;
    return s;
}

PageReport PageReport::countPages(const Layout &layout)
{
    SoConta conta;
    // The report the layout returns carries its page number, so its pageCount() gives the pages
    // placed.
    return layout(&conta);
}

PageReport::PageReport(Setup setup, Destination *destination) : m_setup(std::move(setup)), m_destination(destination) {}

void PageReport::open()
{
    // m_page is 0 only before open, so a second open throws.
    if (m_page != 0)
        throw std::logic_error("page report opened twice");
    if (m_destination)
        m_destination->begin(m_setup);
    m_page = 1;
    if (onPageStart)
        onPageStart(*this, m_page);
}

double PageReport::charWidth(const Style &style) const
{
    // Pitch 0 falls back to the report's default. At the default 12, pitch 20 is 0.6 of a column
    // per character, and expanded pitch 12 is 2.
    const int pitch = style.pitch > 0 ? style.pitch : m_setup.defaultPitch;
    return static_cast<double>(m_setup.defaultPitch) / pitch * (style.expanded ? 2 : 1);
}

void PageReport::exigirAberto(const char *acao) const
{
    // A report is open from open() (m_page of 1 or more) until close() sets m_closed.
    if (m_page == 0 || m_closed)
        throw std::logic_error(std::string(acao) + " outside an open page report");
}

void PageReport::place(int row, int column, Align align, const QString &text, Style style, QColor colour)
{
    exigirAberto("text placed");
    // The plain-letters flag is captured now, so setPlainLetters affects only later texts. The
    // text, column and width stay empty until resolve.
    m_texts.append({m_page, row, column, align, text, style, colour, m_plainLetters, QString(), 0, 0});
}

void PageReport::print(int row, int column, const QString &text, Style style, QColor colour)
{
    place(row, column, Align::Left, text, style, colour);
}

void PageReport::printRight(int row, int column, const QString &text, Style style, QColor colour)
{
    place(row, column, Align::Right, text, style, colour);
}

void PageReport::printCenter(int row, int column, const QString &text, Style style, QColor colour)
{
    place(row, column, Align::Center, text, style, colour);
}

void PageReport::printValue(int row, int column, Money value, const QString &mask, Style style, QColor colour)
{
    // The formatted amount is padded on the left to the mask's length: a 9-character mask and a
    // 6-character result give 3 leading blanks. A longer result is kept whole.
    place(row, column, Align::Left, FormataMascara(value, mask).rightJustified(mask.size(), QLatin1Char(' ')), style,
          colour);
}

void PageReport::line(int row, int columnFrom, int columnTo)
{
    exigirAberto("line drawn");
    // A horizontal line stores its row as both the top and the bottom.
    m_lines.append({m_page, Line::Kind::Horizontal, row, columnFrom, row, columnTo, false});
}

void PageReport::verticalLine(int column, int rowFrom, int rowTo)
{
    exigirAberto("line drawn");
    m_lines.append({m_page, Line::Kind::Vertical, rowFrom, column, rowTo, column, false});
}

void PageReport::box(int rowTop, int columnLeft, int rowBottom, int columnRight)
{
    exigirAberto("box drawn");
    m_lines.append({m_page, Line::Kind::Box, rowTop, columnLeft, rowBottom, columnRight, false});
}

void PageReport::doubleLine(int row, int columnFrom, int columnTo)
{
    exigirAberto("line drawn");
    m_lines.append({m_page, Line::Kind::Horizontal, row, columnFrom, row, columnTo, true});
}

void PageReport::doubleBox(int rowTop, int columnLeft, int rowBottom, int columnRight)
{
    exigirAberto("box drawn");
    m_lines.append({m_page, Line::Kind::Box, rowTop, columnLeft, rowBottom, columnRight, true});
}

bool PageReport::picture(int rowTop, int columnLeft, int rowBottom, int columnRight, const QString &file)
{
    exigirAberto("picture placed");
    // An unreadable or missing file gives a null image, and nothing is placed.
    const QImage image(file);
    if (image.isNull())
        return false;
    m_pictures.append({m_page, rowTop, columnLeft, rowBottom, columnRight, file, image});
    return true;
}

void PageReport::picture(int rowTop, int columnLeft, int rowBottom, int columnRight, const QImage &image)
{
    exigirAberto("picture placed");
    m_pictures.append({m_page, rowTop, columnLeft, rowBottom, columnRight, QString(), image});
}

void PageReport::newPage()
{
    exigirAberto("page started");
    // The end event runs before the hand-over, so it can still place on the page being left. The
    // start event runs after the increment, so it places on the new page.
    if (onPageEnd)
        onPageEnd(*this, m_page);
    if (m_destination)
        handOver();
    ++m_page;
    if (onPageStart)
        onPageStart(*this, m_page);
}

void PageReport::resolve(Text &t, const QString &total) const
{
    // Most texts hold no page count: they share the text given instead of copying it.
    t.text = t.source.contains(Contagem) ? QString(t.source).replace(Contagem.toString(), total) : t.source;
    // The width is the character count times the style's character width, in default-pitch
    // columns.
    t.width = static_cast<double>(t.text.size()) * charWidth(t.style);
    switch (t.align) {
    case Align::Left:
        t.column = t.anchor;
        break;
    case Align::Right:
        // The last character ends on the anchor column: anchor 96 and width 10 start at 87,
        // covering 87 to 96.
        t.column = t.anchor + 1 - t.width;
        break;
    case Align::Center:
        // Anchor 48 and width 10 start at 43.5. A text wider than twice its anchor starts at
        // column 1.
        t.column = qMax(1.0, t.anchor + 0.5 - t.width / 2); // middle of the text on the middle of the column
        break;
    }
}

void PageReport::handOver()
{
    // Only this page's texts are checked, since the lists hold one page at a time.
    const bool imprimeContagem =
        std::any_of(m_texts.cbegin(), m_texts.cend(), [](const Text &t) { return t.source.contains(Contagem); });
    // The count is asked once, on the first handed-over page that prints it. Pages before it never
    // needed it.
    if (imprimeContagem && !m_totalAsked) {
        m_total = m_destination->pageCount();
        m_totalAsked = true;
    }
    // If the page prints the count but the destination gave none, its texts keep an empty text and
    // column 0.
    if (!imprimeContagem || m_total) {
        const QString total = m_total ? QString::number(*m_total) : QString();
        for (Text &t : m_texts)
            resolve(t, total);
    }
    // The destination reads texts(), lines() and pictures() during this call, before they are
    // cleared.
    m_destination->page(*this);
    // Cleared, not freed: the next page fills the same room.
    m_texts.clear();
    m_lines.clear();
    m_pictures.clear();
}

void PageReport::close()
{
    exigirAberto("report closed");
    if (onPageEnd)
        onPageEnd(*this, m_page);
    if (m_destination) {
        handOver();
        m_destination->end(*this);
        m_destination = nullptr; // a report kept after its printout points at nothing gone
    } else {
        // Without a destination, the last page number is the count, and every recorded text is
        // resolved at once.
        const QString total = QString::number(m_page);
        for (Text &t : m_texts)
            resolve(t, total);
    }
    // Marked closed after the last page, so any later placing, new page or close throws.
    m_closed = true;
}
