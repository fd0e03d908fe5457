// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet document as plain text, for the clipboard: a forum post, a
// virtual table's notes. Blocks separated by an empty line, one line for
// each item ("Courage : 13 (+1) = 14", "Vision nocturne : 3") in the
// typography of the language in effect, and nothing to line up: a
// proportional font shows it as well as a fixed-width one.

#include <QString>

namespace kel {

struct SheetDocument;

// Lines end with "\n"; no line ends with a blank or holds more than its
// item. The notes keep their blank lines.
QString sheetText(const SheetDocument &document);

} // namespace kel
