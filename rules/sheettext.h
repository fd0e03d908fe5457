// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document as plain text, for the clipboard: a forum post, a
// virtual table's notes. Blocks separated by an empty line; the tables are
// laid out in columns of spaces, so that they line up in a fixed-width font
// and still read well in any other.

#include <QString>

namespace kel {

struct SheetDocument;

// Lines end with "\n"; no line ends with a blank.
QString sheetText(const SheetDocument &document);

} // namespace kel
