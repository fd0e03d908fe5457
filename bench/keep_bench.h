// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keeping of the sheet after each step: a profession click through the
// mouse on the program's own window, whose steps are kept, against the same
// click on a window that keeps nothing; what the keeping costs the window's
// thread when its timer fires; and the write on the keeper's own thread.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped catalogue and lang.ini.
std::vector<Figure> measureKeeping(const QString &folder, int clicks, int writes);

} // namespace kelbench
