// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetpage.h"

#include "rules/sheetdocument.h"
#include "windows/sheetout/sheetflow.h"
#include "windows/shared/shippedfonts.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace sheetpage {

namespace {

using sheetflow::Align;
using sheetflow::Cell;
using sheetflow::Row;
using sheetflow::Stroke;

const QColor ink(0x1d, 0x1d, 0x1f);
const QColor muted(0x55, 0x5a, 0x60);
// Besides filling the heading rows, this colours the title, the table frames, the box around the
// points and the running head's name and rule, so a change here shows in all of them.
const QColor headerFill(0x3b, 0x4a, 0x5a);
const QColor headerInk(Qt::white);
const QColor stripe(0xf1, 0xf3, 0xf5);
const QColor rule(0xb8, 0xbe, 0xc4);

// Sizes in points.
constexpr double titleSize = 28, captionSize = 9, valueSize = 14, headerSize = 11,
                 cellSize = 12, notesSize = 11, headSize = 10, rowHeight = 23,
                 headerHeight = 25, captionHeight = 15, boxHeight = 28, gap = 24,
                 cellPadding = 6, costWidth = 60, pointsWidth = 64, pointsHeight = 34;

// The shipped fonts are loaded before a font is asked for by name. DejaVu Sans stands in when
// Liberation Sans is not there, and the style hint covers the case where neither is.
QFont font(double points, bool bold)
{
    shippedfonts::ensureLoaded();
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return shippedfonts::asShipped(f);
}

// Builds the rows of the sheet into the flow, giving each text its place in
// the order the document reads.
class Sheet {
public:
    // Only references are kept, so the flow and the document must both outlive the sheet.
    Sheet(sheetflow::Flow &flow, const kel::SheetDocument &d) : m_flow(flow), m_d(d) {}

    // The calls run in reading order, because each text takes its order number as its cell is made
    // and each row goes below the rows already added. Moving a call moves its block both on the
    // page and in the text a reader extracts.
    void build()
    {
        title();
        // With no player, caption and box are both left out. The culture and profession boxes stay
        // even when their values are empty.
        if (!m_d.player.isEmpty())
            fields({{m_d.playerCaption, m_d.player}});
        fields({{m_d.culture.caption, m_d.culture.value},
                {m_d.profession.caption, m_d.profession.value}});
        attributes();
        lists();
        points();
        if (!m_d.notes.isEmpty())
            notes();
        runningHead();
    }

private:
    // Makes a cell and gives it the next order number, so the sequence of calls decides the
    // reading order. Calls inside a braced list are evaluated from left to right, which lets the
    // tables below build their columns in place.
    Cell cell(double x, double w, const QString &text, const QFont &f, const QColor &colour,
              Align align = Align::Left, double padding = 0)
    {
        Cell c;
        c.x = x;
        c.width = w;
        c.text = text;
        c.font = f;
        c.ink = colour;
        c.align = align;
        c.padding = padding;
        c.order = m_order++;
        return c;
    }

    double width() const { return m_flow.width(); }
    // The width of one of two columns with the gap between them: of 500 points each gets (500 -
    // 24) / 2 = 238, and the right one starts at 238 + 24 = 262.
    double half() const { return (width() - gap) / 2; }

    // The title, over a rule the width of the page.
    void title()
    {
        Row row;
        Cell c = cell(0, width(), m_d.title, font(titleSize, true), headerFill);
        c.below = {headerFill, 1.5};
        row.cells << c;
        row.minHeight = 40;
        row.padding = 3;
        row.gapAfter = gap;
        m_flow.addRow(row);
    }

    // Captioned boxes side by side, one value each, as on a paper form.
    struct Field {
        QString caption, value;
    };
    // Takes one field, as wide as the page, or two of half the width; a third would start beyond
    // the right edge. Captions and boxes are separate rows, but each caption is made just before
    // its value, so the text reads caption, value, caption, value.
    void fields(const QList<Field> &fields)
    {
        const double w = fields.size() == 1 ? width() : half();
        Row captions, boxes;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const double x = double(i) * (w + gap);
            captions.cells << cell(x, w, fields[i].caption, font(captionSize, true), muted);
            Cell box = cell(x, w, fields[i].value, font(valueSize, false), ink, Align::Left, 7);
            // A frame of its own for each box; the caption above has none and stays outside the
            // line.
            box.frame = m_flow.addFrame({rule, 0.8});
            boxes.cells << box;
        }
        captions.minHeight = captionHeight;
        captions.keepWithNext = true;
        boxes.minHeight = boxHeight;
        boxes.padding = 4;
        boxes.gapAfter = gap;
        m_flow.addRow(captions);
        m_flow.addRow(boxes);
    }

    // A dark heading row of white captions, which the rows after it bring
    // along onto a following page.
    Cell headingCell(double x, double w, const QString &text, Align align, int frame)
    {
        Cell c = cell(x, w, text, font(headerSize, true), headerInk, align, cellPadding);
        c.fill = headerFill;
        c.frame = frame;
        return c;
    }
    // A striped body cell, the rule above it from its second row.
    Cell bodyCell(double x, double w, const QString &text, Align align, int frame, int r,
                  bool bold = false)
    {
        Cell c = cell(x, w, text, font(cellSize, bold), ink, align, cellPadding);
        // The row is counted within the whole table, not the page, so the stripes carry on
        // unbroken after a page break.
        if (r % 2 == 1)
            c.fill = stripe;
        if (r > 0)
            c.above = {rule, 0.4};
        c.frame = frame;
        return c;
    }
    // A row of a table under the heading row `heading`, or the heading row
    // itself when that is -1: it goes on a page only with the row after it.
    static Row tableRow(QList<Cell> cells, int heading = -1)
    {
        // The rows are not marked breakable: one that does not fit moves whole to the next page,
        // and is split only when it is taller than a page has room for.
        Row row;
        row.cells = std::move(cells);
        row.minHeight = heading < 0 ? headerHeight : rowHeight;
        row.padding = 3;
        row.keepWithNext = heading < 0;
        row.heading = heading;
        return row;
    }

    // The attributes: name, chosen value, modifier, final value.
    void attributes()
    {
        // One frame number shared by all cells of the table gives a single rectangle around the
        // part of it on each page.
        const int frame = m_flow.addFrame({headerFill, 0.8});
        // Of 500 points the name takes 170 and each of the three values 110, so the columns start
        // at 0, 170, 280 and 390.
        const double nameWidth = width() * 0.34, valueWidth = (width() - nameWidth) / 3;
        const double x[] = {0, nameWidth, nameWidth + valueWidth, nameWidth + 2 * valueWidth};
        const int heading = m_flow.addRow(tableRow({
            headingCell(x[0], nameWidth, m_d.attributesCaption, Align::Left, frame),
            headingCell(x[1], valueWidth, m_d.chosenHeading, Align::Centre, frame),
            headingCell(x[2], valueWidth, m_d.modifierHeading, Align::Centre, frame),
            headingCell(x[3], valueWidth, m_d.finalHeading, Align::Centre, frame),
        }));
        int r = 0;
        for (const kel::SheetDocument::Attribute &a : m_d.attributes) {
            Row row = tableRow({bodyCell(x[0], nameWidth, a.name, Align::Left, frame, r),
                               bodyCell(x[1], valueWidth, a.chosen, Align::Centre, frame, r),
                               bodyCell(x[2], valueWidth, a.modifier, Align::Centre, frame, r),
                               bodyCell(x[3], valueWidth, a.finalValue, Align::Centre, frame, r,
                                        true)},
                              heading);
            // Counted before the test, so that r equals the number of attributes on the last row,
            // which alone gets the gap below the table.
            ++r;
            if (r == int(m_d.attributes.size()))
                row.gapAfter = gap;
            m_flow.addRow(row);
        }
    }

    // Advantages beside disadvantages, both as tall as the longer one, each
    // row as tall as the longer of its two names. On each page a reader
    // extracts the advantages first, then the disadvantages.
    void lists()
    {
        // An empty list becomes one entry with the text for none and no cost, so there is at least
        // one row under the heading.
        const auto entries = [](const kel::SheetDocument::List &list) {
            QList<kel::SheetDocument::Entry> e = list.entries;
            if (e.isEmpty())
                e << kel::SheetDocument::Entry{kel::SheetDocument::none(), QString()};
            return e;
        };
        const QList<kel::SheetDocument::Entry> left = entries(m_d.advantages);
        const QList<kel::SheetDocument::Entry> right = entries(m_d.disadvantages);
        const int rows = int(std::max(left.size(), right.size()));
        const double nameWidth = half() - costWidth, rightX = half() + gap;
        const int leftFrame = m_flow.addFrame({headerFill, 0.8});
        const int rightFrame = m_flow.addFrame({headerFill, 0.8});

        // Rows hold cells of both lists, so the running numbers would read across. They are
        // replaced by two blocks, the whole left list before the right. From base 20 with 3 rows,
        // the left takes 20 to 27 and the right 28 to 35.
        const int base = m_order;
        const auto ordered = [](Cell c, int order) {
            c.order = order;
            return c;
        };
        const int rightBase = base + 2 + 2 * rows;
        const int heading = m_flow.addRow(tableRow({
            ordered(headingCell(0, nameWidth, m_d.advantages.caption, Align::Left, leftFrame),
                    base),
            ordered(headingCell(nameWidth, costWidth, m_d.advantages.costHeading, Align::Centre,
                                leftFrame),
                    base + 1),
            ordered(headingCell(rightX, nameWidth, m_d.disadvantages.caption, Align::Left,
                                rightFrame),
                    rightBase),
            ordered(headingCell(rightX + nameWidth, costWidth, m_d.disadvantages.costHeading,
                                Align::Centre, rightFrame),
                    rightBase + 1),
        }));
        for (int r = 0; r < rows; ++r) {
            // Past the end of the shorter list, value() gives an empty entry. Its blank cells
            // still carry stripe, rule and frame, which keeps both boxes equally tall.
            const kel::SheetDocument::Entry a = left.value(r), b = right.value(r);
            Row row = tableRow(
                {ordered(bodyCell(0, nameWidth, a.name, Align::Left, leftFrame, r), base + 2 + 2 * r),
                 ordered(bodyCell(nameWidth, costWidth, a.cost, Align::Centre, leftFrame, r),
                         base + 3 + 2 * r),
                 ordered(bodyCell(rightX, nameWidth, b.name, Align::Left, rightFrame, r),
                         rightBase + 2 + 2 * r),
                 ordered(bodyCell(rightX + nameWidth, costWidth, b.cost, Align::Centre,
                                  rightFrame, r),
                         rightBase + 3 + 2 * r)},
                heading);
            if (r == rows - 1)
                row.gapAfter = gap;
            m_flow.addRow(row);
        }
        // The first number after the right block, 36 in the example above, so that the texts that
        // follow read after both lists.
        m_order = rightBase + 2 + 2 * rows;
    }

    // The points available, in a box on the right, as in the window.
    void points()
    {
        const QFont captionFont = font(12, true);
        // The caption is as wide as its text, with 2 points to spare so that it stays on one line,
        // and ends 10 points before the box. A caption too long for the page is held to the room
        // left of the box and wraps there.
        const double captionWidth = std::min(width() - pointsWidth - 10,
                                             m_flow.advance(m_d.pointsCaption, captionFont) + 2);
        const double x = width() - pointsWidth;
        Row row;
        row.cells << cell(x - 10 - captionWidth, captionWidth, m_d.pointsCaption, captionFont, ink);
        Cell box = cell(x, pointsWidth, m_d.points, font(17, true), ink, Align::Centre, 4);
        box.frame = m_flow.addFrame({headerFill, 1.2});
        row.cells << box;
        row.minHeight = pointsHeight;
        row.padding = 4;
        row.gapAfter = gap;
        m_flow.addRow(row);
    }

    // The notes last, a row for each line, blank lines included, each split
    // between pages where it has to.
    void notes()
    {
        Row caption;
        caption.cells << cell(0, width(), m_d.notesCaption, font(captionSize, true), muted);
        caption.minHeight = captionHeight;
        caption.keepWithNext = true;
        m_flow.addRow(caption);
        // A blank line still makes a row, since the flow gives an empty text the height of one
        // line of its font.
        for (const QString &line : m_d.notes) {
            Row row;
            row.cells << cell(0, width(), line, font(notesSize, false), ink);
            row.padding = 1.5;
            row.breakable = true;
            m_flow.addRow(row);
        }
    }

    // Every page after the first: the character's name, at most about two
    // lines of it, beside the page's number, over a rule. The number's room
    // is that of four digits, whose figures are all as wide, so that the
    // head stands the same on every page.
    void runningHead()
    {
        const QFont nameFont = font(headSize, true), numberFont = font(captionSize, false);
        const double numberWidth =
            std::min(m_flow.advance(m_d.pageNumber(9999, 9999), numberFont) + 12, width() / 2);
        const double nameWidth = width() - numberWidth;
        // Wrapping between words leaves part of the first line unused, so the name is cut to 1.8
        // widths rather than 2: for a column of 400 points, 720 points of text.
        const QString name = m_flow.elided(m_d.title, nameFont, nameWidth * 1.8);
        // The flow calls the head while it paints, when the Sheet is already gone. The lambda
        // therefore refers to the document itself and copies the other values; using m_d or
        // width() inside it would capture the destroyed object.
        const kel::SheetDocument &d = m_d;
        const double w = width();
        m_flow.setRunningHead(
            [=, &d](int page, int pages) {
                Row row;
                Cell n;
                n.width = nameWidth;
                n.text = name;
                n.font = nameFont;
                n.ink = headerFill;
                n.below = {headerFill, 0.8};
                // Below the 0 at which the sheet's own texts start, with the name ahead of the
                // number.
                n.order = -2;
                // Copied with its lower stroke, so that the rule runs on under both cells across
                // the whole width.
                Cell p = n;
                p.x = nameWidth;
                p.width = w - nameWidth;
                p.text = d.pageNumber(page, pages);
                p.font = numberFont;
                p.ink = muted;
                p.align = Align::Right;
                p.order = -1;
                row.cells << n << p;
                row.padding = 2;
                return row;
            },
            14);
    }

    sheetflow::Flow &m_flow;
    const kel::SheetDocument &m_d;
    int m_order = 0;
};

} // namespace

QPageSize defaultPageSize()
{
    // Only the US system gets Letter; the British imperial one gets A4 like the metric.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

// In the order left, top, right, bottom.
QMarginsF margins() { return {18, 16, 18, 16}; }

// Builds the sheet into a flow and paints it all. The painter must already be begun on the device,
// as the flow starts new pages there while painting. The document must last until the painting is
// done, because the running head reads it for the page numbers.
int paint(QPainter &painter, QPagedPaintDevice &device, const QRectF &area,
          const kel::SheetDocument &document)
{
    // Clip, render hints and the pens set while painting are undone by restore(), so the caller
    // gets its painter back as it was.
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Device pixels per point, the same measure the flow works out for itself: at 300 dpi about
    // 4.17, so an area 2100 pixels wide is 504 points.
    const double unit = device.logicalDpiY() / 72.0;
    sheetflow::Flow flow(device, area.width() / unit, area.height() / unit);
    Sheet(flow, document).build();
    const int pages = flow.paint(painter, area);
    painter.restore();
    return pages;
}

} // namespace sheetpage
