// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paste figures: ten million characters from the clipboard pasted with
// Ctrl+V into a name box of the real main window, to the next finished
// repaint of the box, the peak memory then, and one repaint of the box
// afterwards (what every blink of the caret costs). Each paste runs in a
// child process of its own, against the same paste of a short text.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

inline constexpr int largePasteCharacters = 10'000'000;

// `self` is this benchmark program, run again as a child; `folder` holds the
// shipped mess.txt and a lang.ini.
std::vector<Figure> measureLargePaste(const QString &self, const QString &folder, int runs);

// The child side: pastes `characters` characters into qual1 of a shown main
// window and prints what it measured. Needs the application object.
int pasteChild(const QString &folder, int characters);

} // namespace kelbench
