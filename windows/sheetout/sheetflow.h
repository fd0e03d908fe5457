// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts flowed down pages: rows of cells, each cell a text wrapped within its
// column, each row as tall as its tallest cell. Rows that do not fit on a
// page go on the next one, whole where they can, split between lines of
// text where they are taller than a page or allowed to; a row continuing a
// table brings the table's heading row along. Nothing is drawn outside the
// area of a page, and every character of every text is drawn, as text.
// Positions are in points from the top left of the area.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QTextLayout;

namespace sheetflow {

enum class Align { Left, Centre, Right };

// A line along a cell's edge, or around the cells of a frame; no line while
// its width is 0.
struct Stroke {
    QColor colour;
    double width = 0;
};

struct Cell {
    double x = 0, width = 0;  // the column
    QString text;             // may be empty
    QFont font;
    QColor ink;
    Align align = Align::Left;
    double padding = 0;  // left and right of the text
    QColor fill;         // behind the cell, when valid
    Stroke above, below; // along the cell's top and bottom edges
    // The frame the cell lies in (see Flow::addFrame), or -1: on each page,
    // one rectangle goes around the cells of a frame found there.
    int frame = -1;
    // Texts are drawn in this order within a page, whatever their rows, so
    // that a reader extracts two columns side by side one after the other.
    int order = 0;
};

struct Row {
    QList<Cell> cells;
    double minHeight = 0;
    double padding = 0;   // above and below the texts
    double gapAfter = 0;  // to the next row on the same page
    // Goes on a page only with the start of the next row: a caption stays
    // with what it heads.
    bool keepWithNext = false;
    // May be split between its lines at the foot of a page; a row taller
    // than a page is split whatever this says.
    bool breakable = false;
    // The heading row repeated at the top of a page this row goes on when
    // the row before it is on the page before; -1 for none.
    int heading = -1;
};

class Flow {
public:
    // Pages of `width` × `height` points on `device`, whose fonts and
    // resolution the texts are laid out for.
    Flow(QPagedPaintDevice &device, double width, double height);
    ~Flow();
    Flow(const Flow &) = delete;
    Flow &operator=(const Flow &) = delete;

    double width() const { return m_width; }
    // The width of a single line of `text` in `font`, in points.
    double advance(const QString &text, const QFont &font) const;
    // `text` shortened with "…" to `width` points on a single line.
    QString elided(const QString &text, const QFont &font, double width) const;

    int addFrame(Stroke stroke);
    // Returns the row's index, for Row::heading.
    int addRow(Row row);
    // The row at the head of every page but the first, given the page's
    // number and the number of pages, and the gap under it. Its room is
    // that of the taller of the rows for page 2 of 2 and page 9999 of 9999.
    void setRunningHead(std::function<Row(int page, int pages)> head, double gapAfter);

    // Lays the rows out on pages; returns how many there are.
    int pageCount();
    // Paints every page into the painter, begun on the device, the page
    // within `area` (device pixels), starting a new page of the device
    // before each page after the first. Returns the number of pages.
    int paint(QPainter &painter, const QRectF &area);

private:
    struct Laid;
    struct Slice;
    using Page = QList<Slice>;
    std::shared_ptr<Laid> layOut(const Row &row) const;
    void flow();
    void paintPage(QPainter &painter, const QRectF &area, const Page &page) const;

    QPagedPaintDevice &m_device;
    double m_width, m_height;
    double m_unit;  // device pixels per point
    QList<Stroke> m_frames;
    std::vector<Row> m_rows;  // whose places the laid-out rows point to
    std::function<Row(int, int)> m_head;
    double m_headGap = 0;
    QList<Page> m_pages;
    bool m_flowed = false;
};

} // namespace sheetflow
