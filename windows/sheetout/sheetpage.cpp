// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetpage.h"

#include "rules/sheetdocument.h"
#include "windows/shared/shippedfonts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace sheetpage {

namespace {

const QColor ink(0x1d, 0x1d, 0x1f);
const QColor muted(0x55, 0x5a, 0x60);
const QColor headerFill(0x3b, 0x4a, 0x5a);
const QColor headerInk(Qt::white);
const QColor stripe(0xf1, 0xf3, 0xf5);
const QColor rule(0xb8, 0xbe, 0xc4);

enum class Align { Left, Centre };

// Positions in points from the top of the area, drawn in device pixels.
class Page {
public:
    Page(QPainter &painter, const QRectF &area)
        : m_p(painter), m_area(area),
          m_unit(painter.device() ? painter.device()->logicalDpiY() / 72.0 : 1.0)
    {
    }

    double width() const { return m_area.width() / m_unit; }
    double height() const { return m_area.height() / m_unit; }

    // The lines of `s` within the width `w`, in points, broken between
    // words where it can and anywhere in a word longer than the width.
    // Laid out for the painter's device; positions in device pixels.
    void layOut(QTextLayout &layout, double w) const
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double lineY = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, w * m_unit));
            line.setPosition(QPointF(0, lineY));
            lineY += line.height();
        }
        layout.endLayout();
    }

    // The height in points of `s` wrapped within the width `w`.
    double wrappedHeight(const QString &s, double w, const QFont &f) const
    {
        if (s.isEmpty())
            return 0;
        QTextLayout layout(s, f, m_p.device());
        layOut(layout, w);
        return layout.boundingRect().height() / m_unit;
    }

    // `s` wrapped within the box (x, y, w, h), in points, centred in its
    // height: every character is drawn, as text.
    void wrappedText(double x, double y, double w, double h, const QString &s, const QFont &f,
                     const QColor &colour, double padding)
    {
        if (s.isEmpty())
            return;
        const double inner = w - 2 * padding;
        QTextLayout layout(s, f, m_p.device());
        layOut(layout, inner);
        const double textHeight = layout.boundingRect().height() / m_unit;
        m_p.setPen(colour);
        layout.draw(&m_p, point(x + padding, y + (h - textHeight) / 2));
    }

    // The width of a text in points.
    double advance(const QString &s, const QFont &f) const
    {
        return QFontMetricsF(f, m_p.device()).horizontalAdvance(s) / m_unit;
    }

    static QFont font(double points, bool bold)
    {
        shippedfonts::ensureLoaded();
        QFont f;
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return shippedfonts::asShipped(f);
    }

    // One line of text in the box (x, y, w, h), in points, shortened with
    // "…" when it does not fit.
    void text(double x, double y, double w, double h, const QString &s, const QFont &f,
              const QColor &colour, Align align, double padding = 0)
    {
        if (s.isEmpty())
            return;
        m_p.setFont(f);
        m_p.setPen(colour);
        const QRectF box = rect(x + padding, y, w - 2 * padding, h);
        const QFontMetricsF fm(f, m_p.device());
        const QString shown = fm.elidedText(s, Qt::ElideRight, box.width());
        const Qt::Alignment flags =
            Qt::AlignVCenter | (align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
        m_p.drawText(box, int(flags) | Qt::TextSingleLine, shown);
    }

    void fill(double x, double y, double w, double h, const QColor &colour)
    {
        m_p.fillRect(rect(x, y, w, h), colour);
    }

    void line(double x1, double y1, double x2, double y2, const QColor &colour, double thickness)
    {
        QPen pen(colour);
        pen.setWidthF(thickness * m_unit);
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.drawLine(point(x1, y1), point(x2, y2));
    }

    // A rectangle whose line lies inside (x, y, w, h), so that none of it
    // falls outside the page's printable area.
    void frame(double x, double y, double w, double h, const QColor &colour, double thickness)
    {
        const double inset = thickness / 2;
        x += inset;
        y += inset;
        w -= thickness;
        h -= thickness;
        QPen pen(colour);
        pen.setWidthF(thickness * m_unit);
        pen.setJoinStyle(Qt::MiterJoin);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(rect(x, y, w, h));
    }

private:
    QPointF point(double x, double y) const
    {
        return {m_area.left() + x * m_unit, m_area.top() + y * m_unit};
    }
    QRectF rect(double x, double y, double w, double h) const
    {
        return {point(x, y), QSizeF(w * m_unit, h * m_unit)};
    }

    QPainter &m_p;
    QRectF m_area;
    double m_unit;  // device pixels per point
};

// Sizes in points.
constexpr double titleSize = 28, captionSize = 9, valueSize = 14, headerSize = 11,
                 cellSize = 12, rowHeight = 23, headerHeight = 25, gap = 24;

// A table: a dark header row, then striped rows, in a thin frame. The
// cells of `wrapColumn` wrap within their column, and a row grows to hold
// them; `heights`, when given, are the rows' heights. Returns the height
// drawn.
double table(Page &page, double x, double y, const QList<double> &widths,
             const QList<Align> &aligns, const QStringList &header,
             const QList<QStringList> &rows, int rowCount, int boldColumn = -1,
             int wrapColumn = -1, const QList<double> &heights = {}, double scale = 1)
{
    double w = 0;
    for (double c : widths)
        w += c;
    page.fill(x, y, w, headerHeight, headerFill);
    const QFont headerFont = Page::font(headerSize, true);
    double cx = x;
    for (qsizetype c = 0; c < widths.size(); ++c) {
        page.text(cx, y, widths[c], headerHeight, header.value(c), headerFont, headerInk,
                  c == 0 ? Align::Left : Align::Centre, 6);
        cx += widths[c];
    }
    const QFont cell = Page::font(cellSize * scale, false);
    const QFont boldCell = Page::font(cellSize * scale, true);
    double ry = y + headerHeight;
    for (int r = 0; r < rowCount; ++r) {
        const double h = heights.value(r, rowHeight);
        if (r % 2 == 1)
            page.fill(x, ry, w, h, stripe);
        if (r > 0)
            page.line(x, ry, x + w, ry, rule, 0.4);
        cx = x;
        const QStringList cells = rows.value(r);
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QFont &font = c == boldColumn ? boldCell : cell;
            if (c == wrapColumn)
                page.wrappedText(cx, ry, widths[c], h, cells.value(c), font, ink, 6);
            else
                page.text(cx, ry, widths[c], h, cells.value(c), font, ink, aligns[c], 6);
            cx += widths[c];
        }
        ry += h;
    }
    page.frame(x, y, w, ry - y, headerFill, 0.8);
    return ry - y;
}

// The heights of the rows of the two lists side by side, each row as tall
// as the taller of its two names wrapped within `nameWidth`, in the lists'
// font at `scale`.
QList<double> listRowHeights(const Page &page, const QList<QStringList> &left,
                             const QList<QStringList> &right, int rows, double nameWidth,
                             double scale)
{
    const QFont font = Page::font(cellSize * scale, false);
    const double padding = 6 * scale;
    QList<double> heights;
    for (int r = 0; r < rows; ++r) {
        double h = rowHeight * scale;
        for (const QList<QStringList> *list : {&left, &right})
            h = std::max(h, page.wrappedHeight(list->value(r).value(0), nameWidth - 12, font)
                                + 2 * padding);
        heights << h;
    }
    return heights;
}

// A captioned box holding one value, as on a paper form.
double field(Page &page, double x, double y, double w, const QString &caption,
             const QString &value)
{
    const double captionHeight = 15, boxHeight = 28;
    page.text(x, y, w, captionHeight, caption, Page::font(captionSize, true), muted, Align::Left);
    page.frame(x, y + captionHeight, w, boxHeight, rule, 0.8);
    page.text(x, y + captionHeight, w, boxHeight, value, Page::font(valueSize, false), ink,
              Align::Left, 7);
    return captionHeight + boxHeight;
}

QStringList listRow(const kel::SheetDocument::Entry &e) { return {e.name, e.cost}; }

QList<QStringList> listRows(const kel::SheetDocument::List &list)
{
    QList<QStringList> rows;
    for (const kel::SheetDocument::Entry &e : list.entries)
        rows << listRow(e);
    if (rows.isEmpty())
        rows << QStringList{kel::SheetDocument::none()};
    return rows;
}

} // namespace

QPageSize defaultPageSize()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

QMarginsF margins() { return {18, 16, 18, 16}; }

void paint(QPainter &painter, const QRectF &area, const kel::SheetDocument &d)
{
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Page page(painter, area);
    const double w = page.width();
    double y = 0;

    // The title, over a rule the width of the page.
    const double titleHeight = 36;
    page.text(0, y, w, titleHeight, d.title, Page::font(titleSize, true), headerFill, Align::Left);
    y += titleHeight + 4;
    page.line(0, y, w, y, headerFill, 1.5);
    y += gap;
    if (!d.player.isEmpty()) {
        y += field(page, 0, y, w, d.playerCaption, d.player);
        y += gap;
    }

    // Culture and profession, side by side.
    const double half = (w - gap) / 2;
    // Drawn one after the other, left first, so that a reader extracts them
    // in the order of the text.
    const double cultureHeight = field(page, 0, y, half, d.culture.caption, d.culture.value);
    const double professionHeight =
        field(page, half + gap, y, half, d.profession.caption, d.profession.value);
    y += std::max(cultureHeight, professionHeight);
    y += gap;

    // The attributes: name, chosen value, modifier, final value.
    QList<QStringList> attributes;
    for (const kel::SheetDocument::Attribute &a : d.attributes)
        attributes << QStringList{a.name, a.chosen, a.modifier, a.finalValue};
    const double nameWidth = w * 0.34, valueWidth = (w - nameWidth) / 3;
    y += table(page, 0, y, {nameWidth, valueWidth, valueWidth, valueWidth},
               {Align::Left, Align::Centre, Align::Centre, Align::Centre},
               {d.attributesCaption, d.chosenHeading, d.modifierHeading, d.finalHeading},
               attributes, int(attributes.size()), 3);
    y += gap;

    // Advantages beside disadvantages, both as tall as the longer one. A
    // long name wraps within its row, which grows: every character of it
    // reaches the page. Only when the rows would leave the page does the
    // lists' type get smaller, as much as it takes.
    const QList<QStringList> advantages = listRows(d.advantages);
    const QList<QStringList> disadvantages = listRows(d.disadvantages);
    const int rows = int(std::max(advantages.size(), disadvantages.size()));
    const double costWidth = 60, listNameWidth = half - costWidth;
    const double pointsHeight = 34;
    const double room = page.height() - y - headerHeight - gap - pointsHeight;
    double scale = 1;
    QList<double> heights;
    for (int attempt = 0; attempt < 40; ++attempt) {
        heights = listRowHeights(page, advantages, disadvantages, rows, listNameWidth, scale);
        double total = 0;
        for (double h : heights)
            total += h;
        if (total <= room || room <= 0)
            break;
        // The height of wrapped text goes with the square of its size.
        scale *= std::clamp(std::sqrt(room / total) * 0.98, 0.5, 0.98);
    }
    const double advantagesHeight =
        table(page, 0, y, {listNameWidth, costWidth}, {Align::Left, Align::Centre},
              {d.advantages.caption, d.advantages.costHeading}, advantages, rows, -1, 0,
              heights, scale);
    const double disadvantagesHeight =
        table(page, half + gap, y, {listNameWidth, costWidth}, {Align::Left, Align::Centre},
              {d.disadvantages.caption, d.disadvantages.costHeading}, disadvantages, rows, -1,
              0, heights, scale);
    y += std::max(advantagesHeight, disadvantagesHeight);
    y += gap;

    // The points available, in a box on the right, as in the window.
    const double pointsWidth = 64, boxHeight = pointsHeight;
    const QFont captionFont = Page::font(12, true);
    const double captionWidth =
        std::min(w - pointsWidth - 10, page.advance(d.pointsCaption, captionFont) + 2);
    const double px = w - pointsWidth;
    page.text(px - 10 - captionWidth, y, captionWidth, boxHeight, d.pointsCaption, captionFont, ink,
              Align::Left);
    page.frame(px, y, pointsWidth, boxHeight, headerFill, 1.2);
    page.text(px, y, pointsWidth, boxHeight, d.points, Page::font(17, true), ink, Align::Centre);
    y += boxHeight + gap;

    // The notes last, a line each, for as many as the page holds.
    if (!d.notes.isEmpty()) {
        const double lineHeight = 16;
        page.text(0, y, w, 15, d.notesCaption, Page::font(captionSize, true), muted, Align::Left);
        y += 15;
        for (const QString &line : d.notes) {
            page.text(0, y, w, lineHeight, line, Page::font(headerSize, false), ink, Align::Left);
            y += lineHeight;
        }
    }

    painter.restore();
}

} // namespace sheetpage
