// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue figures: the 51 lookups of a text application against the
// bare reads of the same files, and one lookup in a very large catalogue
// against one sequential read of it, in time and in memory.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped mess.txt and a lang.ini.
std::vector<Figure> measureTextLookups(const QString &folder, int runs);

// `self` is this benchmark program, run again as a child for the memory
// figures; `shippedFolder` as above.
std::vector<Figure> measureLargeCatalogue(const QString &self, const QString &shippedFolder,
                                          int runs);

// The child side of the memory figure: one lookup of message n in the
// catalogue of `folder`; prints its text and the process's peak memory.
// Returns the exit status.
int lookupChild(const QString &folder, int n);

} // namespace kelbench
