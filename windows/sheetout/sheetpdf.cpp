// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetpdf.h"

#include "rules/sheetdocument.h"
#include "windows/sheetout/sheetpage.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// A write cut short (a full disk, a file size limit) may come without any
// word from the system.
QString writeFailure(const QSaveFile &file)
{
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("the file could not be written in full");
    return reason;
}

} // namespace

std::optional<QString> writeSheetPdf(const QString &path, const kel::SheetDocument &document)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(sheetpage::defaultPageSize(), QPageLayout::Portrait,
                                         sheetpage::margins(), QPageLayout::Millimeter));
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Kelvandor"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QStringLiteral("the PDF could not be started");
        }
        const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
        sheetpage::paint(painter, QRectF(QPointF(0, 0), QSizeF(area.size())), document);
        // The end writes the rest of the file; an error on the way shows in
        // the file's state, checked below.
        painter.end();
    }
    // What is still buffered is written here, where a failure shows: the
    // commit below would put a file cut short by a last failed write (a full
    // disk) in place of the old one.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
