#pragma once
// Opening the program's text files for reading. Only a regular file is ever
// opened (a link is followed to what it leads to): a named pipe would block
// the opening until some writer came, and a device such as /dev/zero would
// be read without end, and opening some devices acts on the hardware. So
// anything else counts as a file that cannot be read, and the opening never
// blocks.

#include <QString>

class QFile;

namespace kel {

enum class FileOpening {
    Opened,      // a regular file, open for reading
    Missing,     // nothing there: no entry, a link that leads nowhere, a folder on the way missing
    Unreadable,  // something there that cannot be read as a regular file
};

// Opens `path` into `file`, which must not be open yet. The file's mode and
// type are looked at before it is opened and again once it is open, so that
// one swapped in between is caught too.
FileOpening openRegularFile(QFile &file, const QString &path);

// Whether anything is found at `path`, links followed: false exactly where
// openRegularFile would answer Missing. Costs one stat.
bool isPresent(const QString &path);

} // namespace kel
