// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet taken to the table: the document built from the real main
// window and written as a PDF file, and the plain text for the clipboard.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped mess.txt and a lang.ini. `runs` exports of a
// full character after the first one, which is timed apart.
std::vector<Figure> measureSheetExport(const QString &folder, int runs);

} // namespace kelbench
