// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetflow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace sheetflow {

// A row laid out: the lines of each of its cells.
struct Flow::Laid {
    const Row *row = nullptr;
    struct Text {
        std::unique_ptr<QTextLayout> layout;  // null for an empty text
        QList<double> lineHeights;            // points; one line for an empty text
    };
    std::vector<Text> cells;
};

// The part of a row on one page: the lines [from, to) of each cell.
struct Flow::Slice {
    std::shared_ptr<const Laid> laid;
    QList<int> from, to;
    double y = 0, height = 0;
    bool split = false;  // the row is cut somewhere: its texts stand at the top
    bool first = true, last = true;
};

namespace {

using Lines = QList<int>;

double linesHeight(const QList<double> &heights, int from, int to)
{
    double h = 0;
    for (int l = from; l < to; ++l)
        h += heights[l];
    return h;
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

Flow::Flow(QPagedPaintDevice &device, double width, double height)
    : m_device(device), m_width(width), m_height(height), m_unit(device.logicalDpiY() / 72.0)
{
}

Flow::~Flow() = default;

double Flow::advance(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text) / m_unit;
}

QString Flow::elided(const QString &text, const QFont &font, double width) const
{
    return QFontMetricsF(font, &m_device).elidedText(text, Qt::ElideRight, width * m_unit);
}

int Flow::addFrame(Stroke stroke)
{
    m_frames << stroke;
    return int(m_frames.size() - 1);
}

int Flow::addRow(Row row)
{
    m_rows.push_back(std::move(row));
    m_flowed = false;
    return int(m_rows.size() - 1);
}

void Flow::setRunningHead(std::function<Row(int, int)> head, double gapAfter)
{
    m_head = std::move(head);
    m_headGap = gapAfter;
    m_flowed = false;
}

std::shared_ptr<Flow::Laid> Flow::layOut(const Row &row) const
{
    auto laid = std::make_shared<Laid>();
    laid->row = &row;
    for (const Cell &cell : row.cells) {
        Laid::Text text;
        if (cell.text.isEmpty()) {
            text.lineHeights << QFontMetricsF(cell.font, &m_device).height() / m_unit;
        } else {
            // Broken between words where it can, anywhere in a word longer
            // than the line.
            text.layout = std::make_unique<QTextLayout>(cell.text, cell.font, &m_device);
            QTextOption option(alignment(cell.align));
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            text.layout->setTextOption(option);
            const double lineWidth = std::max(1.0, (cell.width - 2 * cell.padding) * m_unit);
            text.layout->beginLayout();
            double y = 0;
            for (QTextLine line = text.layout->createLine(); line.isValid();
                 line = text.layout->createLine()) {
                line.setLineWidth(lineWidth);
                line.setPosition(QPointF(0, y));
                y += line.height();
                text.lineHeights << line.height() / m_unit;
            }
            text.layout->endLayout();
        }
        laid->cells.push_back(std::move(text));
    }
    return laid;
}

int Flow::pageCount()
{
    flow();
    return int(m_pages.size());
}

void Flow::flow()
{
    if (m_flowed)
        return;
    m_flowed = true;
    m_pages.clear();

    std::vector<std::shared_ptr<const Laid>> laid;
    for (const Row &row : m_rows)
        laid.push_back(layOut(row));

    // The height of the lines [from, to) of a row, with its padding; a row
    // still whole is at least its least height.
    const auto heightOf = [](const Laid &l, const Lines &from, const Lines &to, bool split) {
        double h = split ? 0 : l.row->minHeight;
        for (std::size_t c = 0; c < l.cells.size(); ++c)
            if (to[c] > from[c])
                h = std::max(h, linesHeight(l.cells[c].lineHeights, from[c], to[c])
                                    + 2 * l.row->padding);
        return h;
    };
    const auto ends = [](const Laid &l) {
        Lines to;
        for (const Laid::Text &t : l.cells)
            to << int(t.lineHeights.size());
        return to;
    };
    const auto starts = [](const Laid &l) { return Lines(qsizetype(l.cells.size()), 0); };

    // The room of the running head: that of its widest numbers.
    double headHeight = 0;
    if (m_head) {
        for (const int number : {2, 9999}) {
            const Row head = m_head(number, number);
            const auto l = layOut(head);
            headHeight = std::max(headHeight, heightOf(*l, starts(*l), ends(*l), false) + m_headGap);
        }
    }
    const double pageRoom = m_height - headHeight;

    // The least of row `i` that can start a page's foot: its first lines
    // when it may be split there, else all of it.
    const auto opening = [&](std::size_t i) {
        const Laid &l = *laid[i];
        const double whole = heightOf(l, starts(l), ends(l), false);
        if (!l.row->breakable && whole <= pageRoom)
            return whole;
        Lines one;
        for (const Laid::Text &t : l.cells)
            one << std::min<int>(1, int(t.lineHeights.size()));
        return heightOf(l, starts(l), one, true);
    };

    Page page;
    // Where the rows of the page start, under its head and any heading.
    double top = 0, y = 0;
    const auto place = [&](std::shared_ptr<const Laid> l, Lines from, Lines to, double height,
                           bool split, bool first, bool last) {
        page << Slice{std::move(l), std::move(from), std::move(to), y, height, split, first, last};
        y += height;
    };
    const auto newPage = [&](std::size_t i) {
        m_pages << page;
        page.clear();
        top = headHeight;
        y = top;
        // A table going on brings its heading, unless that would take half
        // the page (a catalogue may hold any text).
        const int heading = m_rows[i].heading;
        if (heading >= 0 && std::size_t(heading) < i) {
            const auto &h = laid[std::size_t(heading)];
            const double height = heightOf(*h, starts(*h), ends(*h), false);
            if (height < pageRoom / 2) {
                place(h, starts(*h), ends(*h), height, false, true, true);
                y += h->row->gapAfter;
            }
        }
        top = y;
    };

    for (std::size_t i = 0; i < laid.size(); ++i) {
        const Laid &l = *laid[i];
        const Row &row = *l.row;
        Lines from = starts(l);
        const Lines to = ends(l);
        bool split = false, first = true;
        for (;;) {
            const bool emptyPage = y <= top;
            const double rest = heightOf(l, from, to, split);
            const double room = m_height - y;
            double need = rest;
            if (row.keepWithNext && i + 1 < laid.size() && !emptyPage)
                need += row.gapAfter + opening(i + 1);
            if (need <= room || (emptyPage && rest <= room)) {
                place(laid[i], from, to, rest, split, first, true);
                y += row.gapAfter;
                break;
            }
            // A row that a page cannot hold whole is split, as is one that
            // does not fit on a page just begun.
            if (row.breakable || rest > pageRoom || emptyPage) {
                // As many lines of each cell as the page still holds.
                Lines upTo = from;
                bool any = false;
                for (std::size_t c = 0; c < l.cells.size(); ++c) {
                    const QList<double> &heights = l.cells[c].lineHeights;
                    double h = 2 * row.padding;
                    while (upTo[c] < to[c] && h + heights[upTo[c]] <= room) {
                        h += heights[upTo[c]];
                        ++upTo[c];
                    }
                    any = any || upTo[c] > from[c];
                }
                if (!any && emptyPage) {
                    // A line taller than the page: it goes on a page of its own.
                    for (std::size_t c = 0; c < l.cells.size(); ++c)
                        upTo[c] = std::min(to[c], from[c] + 1);
                    any = true;
                }
                if (any) {
                    split = true;
                    const bool last = upTo == to;
                    place(laid[i], from, upTo, heightOf(l, from, upTo, true), true, first, last);
                    if (last) {
                        y += row.gapAfter;
                        break;
                    }
                    first = false;
                    from = upTo;
                }
            }
            newPage(i);
        }
    }
    m_pages << page;
}

int Flow::paint(QPainter &painter, const QRectF &area)
{
    flow();
    const int pages = int(m_pages.size());
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            m_device.newPage();
            if (m_head) {
                const Row head = m_head(p + 1, pages);
                const auto l = layOut(head);
                Slice s{l, Lines(qsizetype(l->cells.size()), 0), {}, 0, 0};
                for (const Laid::Text &t : l->cells)
                    s.to << int(t.lineHeights.size());
                s.height = head.minHeight;
                for (std::size_t c = 0; c < l->cells.size(); ++c)
                    s.height = std::max(s.height, linesHeight(l->cells[c].lineHeights, 0, s.to[c])
                                                      + 2 * head.padding);
                paintPage(painter, area, Page{s});
            }
        }
        paintPage(painter, area, m_pages[p]);
    }
    return pages;
}

void Flow::paintPage(QPainter &painter, const QRectF &area, const Page &page) const
{
    const auto point = [&](double x, double y) {
        return QPointF(area.left() + x * m_unit, area.top() + y * m_unit);
    };
    const auto rect = [&](double x, double y, double w, double h) {
        return QRectF(point(x, y), QSizeF(w * m_unit, h * m_unit));
    };
    const auto line = [&](const Stroke &stroke, double x, double y, double w) {
        QPen pen(stroke.colour);
        pen.setWidthF(stroke.width * m_unit);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(point(x, y), point(x + w, y));
    };

    // Behind the texts: fills and the lines between rows, kept inside the
    // row they belong to.
    for (const Slice &s : page) {
        for (const Cell &cell : s.laid->row->cells) {
            if (cell.fill.isValid())
                painter.fillRect(rect(cell.x, s.y, cell.width, s.height), cell.fill);
            if (s.first && cell.above.width > 0)
                line(cell.above, cell.x, s.y + cell.above.width / 2, cell.width);
            if (s.last && cell.below.width > 0)
                line(cell.below, cell.x, s.y + s.height - cell.below.width / 2, cell.width);
        }
    }

    // The texts, in their order.
    struct Drawn {
        int order;
        const Slice *slice;
        std::size_t cell;
    };
    std::vector<Drawn> texts;
    for (const Slice &s : page)
        for (std::size_t c = 0; c < s.laid->cells.size(); ++c)
            if (s.laid->cells[c].layout && s.to[c] > s.from[c])
                texts.push_back({s.laid->row->cells[c].order, &s, c});
    std::stable_sort(texts.begin(), texts.end(),
                     [](const Drawn &a, const Drawn &b) { return a.order < b.order; });
    for (const Drawn &d : texts) {
        const Slice &s = *d.slice;
        const Cell &cell = s.laid->row->cells[d.cell];
        const Laid::Text &text = s.laid->cells[d.cell];
        const int from = s.from[d.cell], to = s.to[d.cell];
        const double height = linesHeight(text.lineHeights, from, to);
        double y = s.split ? s.y + s.laid->row->padding : s.y + (s.height - height) / 2;
        painter.setPen(cell.ink);
        for (int l = from; l < to; ++l) {
            const QTextLine textLine = text.layout->lineAt(l);
            const QPointF at = point(cell.x + cell.padding, y);
            textLine.draw(&painter, QPointF(at.x(), at.y() - textLine.position().y()));
            y += text.lineHeights[l];
        }
    }

    // The frames, around what each holds on this page, their lines inside.
    std::map<int, QRectF> frames;
    for (const Slice &s : page)
        for (const Cell &cell : s.laid->row->cells)
            if (cell.frame >= 0) {
                const QRectF r(cell.x, s.y, cell.width, s.height);
                auto [at, added] = frames.try_emplace(cell.frame, r);
                if (!added)
                    at->second = at->second.united(r);
            }
    painter.setBrush(Qt::NoBrush);
    for (const auto &[frame, r] : frames) {
        const Stroke &stroke = m_frames[frame];
        QPen pen(stroke.colour);
        pen.setWidthF(stroke.width * m_unit);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const double inset = stroke.width / 2;
        painter.drawRect(rect(r.x() + inset, r.y() + inset, r.width() - stroke.width,
                              r.height() - stroke.width));
    }
}

} // namespace sheetflow
