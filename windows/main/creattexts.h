// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of window texts: which catalogue message each caption of the
// main window takes, in the order in which the texts are applied, written on
// the window's typed members as a generated retranslateUi would be. The
// splash title is applied apart, before this table; the cost heading heads
// both cost columns.

#include "windows/main/creatlayout.h"

#include <variant>
#include <vector>

class QString;

namespace creattexts {

// A control that shows a caption: a label's text, a frame's title, a
// menu's title or a menu item's text.
using Caption = std::variant<QLabel *, QGroupBox *, QMenu *, QAction *>;

struct Row {
    int message;  // catalogue number
    Caption control;
};

// The window's captions, then the sheet menu and its file and identity
// items, in their order of application.
std::vector<Row> table(const creatlayout::Controls &ui);

// Puts `text` on the caption of `control`.
void put(const Caption &control, const QString &text);

} // namespace creattexts
