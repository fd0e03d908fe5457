// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character's files: a full character saved and opened, and a table of
// hostile files of 1 MiB, one for each shape that costs a reader (a long
// string, many keys, many small objects, duplicate keys, deep arrays, many
// numbers, many strings), refused: the time and the memory of each in a
// process of its own, and the worst of each; and the largest file that
// opens, opened.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `program` is this benchmark, run again as the child of the memory figure.
std::vector<Figure> measureCharacterFiles(const QString &program, int runs);

// The child: opens the file at `path` (nothing for an empty path), which
// must open when `opens` says so and be refused otherwise, and prints its
// peak memory.
int fileChild(const QString &path, bool opens);

} // namespace kelbench
