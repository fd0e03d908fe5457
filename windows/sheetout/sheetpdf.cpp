// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetout/sheetpdf.h"

#include "rules/sheetdocument.h"
#include "platform/replace_file.h"
#include "windows/sheetout/sheetpage.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QFileInfo>

std::optional<kel::FailureKind> writeSheetPdf(const QString &path,
                                              const kel::SheetDocument &document,
                                              const QPageSize &pageSize)
{
    // What stands at the target is looked at as for every file the program
    // replaces: a regular file (or a link of the user's own to one) that the
    // user may replace, in a folder whose owner lets it be written.
    const kel::WriteTarget target = kel::resolveWriteTarget(path);
    if (const auto refusal = kel::refusalToReplace(target))
        return refusal;

    kel::FileReplacement file(target.file);
    if (const auto failure = file.open())
        return failure;
    {
        QPdfWriter writer(&file.device());
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait,
                                         sheetpage::margins(), QPageLayout::Millimeter));
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Kelvandor"));
        QPainter painter;
        if (!painter.begin(&writer))
            return kel::FailureKind::Other;  // the replacement removes its temporary
        const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
        sheetpage::paint(painter, writer, QRectF(QPointF(0, 0), QSizeF(area.size())), document);
        // The end writes the rest of the file; a failure on the way is kept
        // by the replacement, which the commit reports.
        painter.end();
    }
    return file.commit();
}
