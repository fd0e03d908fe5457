// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetprint.h"

#include "sheetdocument.h"
#include "sheetpage.h"

#include <QPainter>
#include <QPrinter>

// Draws the sheet on a Qt printer through sheetpage::paint. The margins set by prepareSheetPrinter
// reach the page only through the printer's layout, which printSheet reads to size the painted
// area, so the preparation comes first.
void prepareSheetPrinter(QPrinter &printer)
{
    printer.setPageMargins(sheetpage::margins(), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Kelvandor"));
    printer.setCreator(QStringLiteral("Kelvandor"));
}

std::optional<QString> printSheet(QPrinter &printer, const kel::SheetDocument &document)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        // An output file name is set only when printing to a file, so it decides which message
        // fits.
        if (!printer.outputFileName().isEmpty())
            return QStringLiteral("%1 could not be opened for writing")
                .arg(printer.outputFileName());
        return QStringLiteral("the printer could not be started");
    }
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin already lies at the margins' corner, so only the size is passed;
    // keeping the rectangle's offset would apply the margins twice.
    sheetpage::paint(painter, QRectF(QPointF(0, 0), QSizeF(area.size())), document);
    // Ending explicitly finishes the job while its result can still be returned; the destructor
    // would drop it.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("the printer reported an error");
    return std::nullopt;
}
