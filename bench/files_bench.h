// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character's files: a full character saved and opened, and a hostile
// file of 1 MiB refused, with the memory the refusal takes in a process of
// its own.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `program` is this benchmark, run again as the child of the memory figure.
std::vector<Figure> measureCharacterFiles(const QString &program, int runs);

// The child: opens the file at `path` (nothing for an empty path), which
// must be refused, and prints its peak memory.
int refuseChild(const QString &path);

} // namespace kelbench
