// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which catalogue message each window text takes, in the order in which the
// texts are applied. Message 1 (the splash title) is applied apart, before
// this table.

#include <span>

namespace kel {

struct WindowText {
    int message;          // catalogue number
    const char *control;  // objectName of the control in the main window
};

// Messages 2 … 50, then 56 … 59 (the sheet menu) and 61 … 67 (its file and
// identity items), in their order of application; message 9 stands twice.
std::span<const WindowText> textTable();

} // namespace kel
