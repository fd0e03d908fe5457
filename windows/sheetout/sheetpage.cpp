// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetpage.h"

#include "rules/sheetdocument.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>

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

    // The width of a text in points.
    double advance(const QString &s, const QFont &f) const
    {
        return QFontMetricsF(f, m_p.device()).horizontalAdvance(s) / m_unit;
    }

    static QFont font(double points, bool bold)
    {
        QFont f;
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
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

// A table: a dark header row, then striped rows, in a thin frame. Returns
// the height drawn.
double table(Page &page, double x, double y, const QList<double> &widths,
             const QList<Align> &aligns, const QStringList &header,
             const QList<QStringList> &rows, int rowCount, int boldColumn = -1)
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
    const QFont cell = Page::font(cellSize, false);
    const QFont boldCell = Page::font(cellSize, true);
    double ry = y + headerHeight;
    for (int r = 0; r < rowCount; ++r) {
        if (r % 2 == 1)
            page.fill(x, ry, w, rowHeight, stripe);
        if (r > 0)
            page.line(x, ry, x + w, ry, rule, 0.4);
        cx = x;
        const QStringList cells = rows.value(r);
        for (qsizetype c = 0; c < widths.size(); ++c) {
            page.text(cx, ry, widths[c], rowHeight, cells.value(c),
                      c == boldColumn ? boldCell : cell, ink, aligns[c], 6);
            cx += widths[c];
        }
        ry += rowHeight;
    }
    page.frame(x, y, w, ry - y, headerFill, 0.8);
    return ry - y;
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

    // Advantages beside disadvantages, both as tall as the longer one.
    const QList<QStringList> advantages = listRows(d.advantages);
    const QList<QStringList> disadvantages = listRows(d.disadvantages);
    const int rows = int(std::max(advantages.size(), disadvantages.size()));
    const double costWidth = 60;
    const double advantagesHeight =
        table(page, 0, y, {half - costWidth, costWidth}, {Align::Left, Align::Centre},
              {d.advantages.caption, d.advantages.costHeading}, advantages, rows);
    const double disadvantagesHeight =
        table(page, half + gap, y, {half - costWidth, costWidth}, {Align::Left, Align::Centre},
              {d.disadvantages.caption, d.disadvantages.costHeading}, disadvantages, rows);
    y += std::max(advantagesHeight, disadvantagesHeight);
    y += gap;

    // The points available, in a box on the right, as in the window.
    const double pointsWidth = 64, boxHeight = 34;
    const QFont captionFont = Page::font(12, true);
    const double captionWidth =
        std::min(w - pointsWidth - 10, page.advance(d.pointsCaption, captionFont) + 2);
    const double px = w - pointsWidth;
    page.text(px - 10 - captionWidth, y, captionWidth, boxHeight, d.pointsCaption, captionFont, ink,
              Align::Left);
    page.frame(px, y, pointsWidth, boxHeight, headerFill, 1.2);
    page.text(px, y, pointsWidth, boxHeight, d.points, Page::font(17, true), ink, Align::Centre);

    painter.restore();
}

} // namespace sheetpage
