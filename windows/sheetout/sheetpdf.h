// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document as a one-page PDF file.

#include <QString>
#include <optional>

namespace kel {
struct SheetDocument;
}

// Writes the document to `path` as a one-page PDF with real text. The file
// is written beside the target and put in its place only once complete, so
// a failure at any point (a folder that cannot be written, a full disk)
// leaves nothing behind and any earlier file as it was. Returns nullopt on
// success, otherwise the reason, as the system words it.
std::optional<QString> writeSheetPdf(const QString &path, const kel::SheetDocument &document);
