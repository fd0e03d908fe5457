// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document laid out on one page, as the PDF and the printer show
// it: the title, the culture and profession, the attributes as a table, the
// advantages and disadvantages side by side, and the points available. Every
// text of the document is drawn as text, in the document's order, so that a
// PDF reader can search and copy it.

#include <QMarginsF>
#include <QPageSize>

class QPainter;
class QRectF;

namespace kel {
struct SheetDocument;
}

namespace sheetpage {

// Letter where the system's locale measures in US units, A4 elsewhere.
QPageSize defaultPageSize();

// The margins around the sheet, in millimetres.
QMarginsF margins();

// Paints the document within `area`, in the painter's device coordinates.
// An advantage or disadvantage name longer than its column wraps within its
// row, which grows, so that every character of it is on the page (the
// lists' type gets smaller only where the rows would leave the page); other
// texts too long for their place end in "…". The sheet never takes more
// than one page.
void paint(QPainter &painter, const QRectF &area, const kel::SheetDocument &document);

} // namespace sheetpage
