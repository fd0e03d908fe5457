// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floors for the catalogue figures: what it costs just to read the files,
// with no decoding, no number parsing and no fallbacks.

#include <QByteArray>
#include <QString>

namespace kelbench {

// Opens mess.txt in `folder`, reads lines until the one that is exactly the
// decimal `n` (blanks around it dropped), opens and reads the first line of
// lang.ini, reads that many lines more, closes both. Returns the last line
// read (empty when the marker is missing), so the work cannot be dropped.
QByteArray rawLookup(const QString &folder, int n);

// One pass over the whole file with QFile::readLine into a fixed buffer: the
// plainest line-by-line sequential read. Returns the number of lines.
long long lineRead(const QString &path);

// One pass over the whole file with POSIX read() in 64 KiB blocks, for
// reference: the bare cost of getting the bytes. Returns the bytes read.
long long blockRead(const QString &path);

} // namespace kelbench
