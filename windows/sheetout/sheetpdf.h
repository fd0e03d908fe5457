// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document as a PDF file, on as many pages as it takes.

#include "texts/failure_reason.h"

#include "windows/sheetout/sheetpage.h"

#include <QPageSize>
#include <QString>
#include <optional>

namespace kel {
struct SheetDocument;
}

// Writes the document to `path` as a PDF with real text, laid out as the
// printer lays it out. The file
// is written beside the target and put in its place only once complete, so
// a failure at any point (a folder that cannot be written, a full disk)
// leaves nothing behind and any earlier file as it was; what stands at the
// target is treated as for every file the program replaces (replace_file.h):
// a folder, a pipe, a device, a read-only file or another user's link is
// refused and left untouched. Returns nullopt on success, otherwise the kind
// of the failure. The pages are of `pageSize`, the locale's unless given.
std::optional<kel::FailureKind> writeSheetPdf(
    const QString &path, const kel::SheetDocument &document,
    const QPageSize &pageSize = sheetpage::defaultPageSize());
