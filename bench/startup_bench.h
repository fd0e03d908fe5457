// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up figures: kelvandor against the bare window, each run as a
// child process from exec to the first paint of creat, interleaved.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `binDir` holds kelvandor-probe and kelvandor-bare; `messPath` is the
// shipped catalogue. `pairs` runs of each, after one warm-up run of each;
// then, with `countInstructions` and valgrind installed, one run of each
// under callgrind.
std::vector<Figure> measureStartup(const QString &binDir, const QString &messPath, int pairs,
                                   bool countInstructions);

} // namespace kelbench
