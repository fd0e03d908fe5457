// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names for assistive technology of the main window's controls that have no
// caption of their own: the option buttons, the "-" and "+" buttons, the
// attribute boxes and values, the advantage and disadvantage boxes and the
// points box. Each name is made of texts the window shows (the label beside
// an option, a row's attribute name, a column heading, a frame's title), so
// it follows the language; only punctuation and row numbers are added. The
// label beside an option is tied to it as its caption, so that a screen
// reader says the name once, and a culture option is described by its group
// heading.

#include "windows/main/creatlayout.h"

namespace accessiblenames {

// Names every such control from the captions as they are now. Run after the
// captions change.
void apply(const creatlayout::Controls &c);

// Renames the modifier and final value of attribute row i (1 … 9). These are
// labels, whose name is all a screen reader says of them, so the name
// carries their value as well; run whenever one of them is written.
void applyValues(const creatlayout::Controls &c, int i);

} // namespace accessiblenames
