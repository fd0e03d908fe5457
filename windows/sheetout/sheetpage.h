// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document laid out on pages, as the PDF, the printer and the
// print preview show it: the title, the culture and profession, the
// attributes as a table, the advantages and disadvantages side by side, the
// points available and the notes. Every text of the document is drawn as
// text, in the document's order (the advantages before the disadvantages on
// each page), so that a PDF reader can search and copy it.

#include <QMarginsF>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace kel {
struct SheetDocument;
}

namespace sheetpage {

// Letter where the system's locale measures in US units, A4 elsewhere.
QPageSize defaultPageSize();

// The margins around the sheet, in millimetres: nothing is drawn in them.
QMarginsF margins();

// Paints the document on as many pages of `device` as it takes, each within
// `area` (the painter's device coordinates), the painter begun on the
// device; returns the number of pages. Every text wraps within its place,
// between words where it can and inside a word longer than its line, and
// its row grows to hold it, so that every character reaches the page; the
// notes keep their blank lines. What does not fit goes on the next page,
// which the character's name and the page's number head.
int paint(QPainter &painter, QPagedPaintDevice &device, const QRectF &area,
          const kel::SheetDocument &document);

} // namespace sheetpage
