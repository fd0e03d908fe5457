// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undo and redo: one step taken back and again on a full sheet through the
// real main window's edit items, and the heap a long history holds.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped mess.txt and a lang.ini. `runs` undos and as
// many redos; `steps` steps in the history whose memory is measured.
std::vector<Figure> measureUndo(const QString &folder, int runs, int steps);

} // namespace kelbench
