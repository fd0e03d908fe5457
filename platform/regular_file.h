// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the program's text files for reading. Only a regular file is ever
// opened (a link is followed to what it leads to): a named pipe would block
// the opening until some writer came, a device such as /dev/zero would be
// read without end, and opening some devices acts on the hardware. So
// anything else counts as a file that cannot be read, and the opening never
// blocks.

#include <QIODevice>
#include <QString>

namespace kel {

enum class FileOpening {
    Opened,      // a regular file, open for reading
    Missing,     // nothing there: no entry, a link that leads nowhere, a folder on the way
                 // missing, or a path that cannot be looked up (too long, not searchable)
    Unreadable,  // something there that cannot be read as a regular file
};

// A regular file, read from its start to its end. Closed by its destructor.
//
// Every lookup opens two of these, so the device does no more than the
// reading needs: the file's mode and type are looked at before it is opened
// and again once it is open (so that one swapped in between is caught too),
// and nothing else is asked of the system.
class RegularFile : public QIODevice {
public:
    RegularFile();
    ~RegularFile() override;

    // Opens `path` for reading, when nothing is open yet.
    FileOpening openRegular(const QString &path);

    void close() override;
    // The size of the file as it was opened, in bytes.
    qint64 fileSize() const { return m_fileSize; }
    // Read from front to back only; this is also what lets it answer
    // peek() without a size.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    qint64 m_fileSize = 0;
    qintptr m_file = -1;  // the system's handle of the open file
};

// Whether anything is found at `path`, links followed: false exactly where
// RegularFile::openRegular would answer Missing. Costs one stat.
bool isPresent(const QString &path);

} // namespace kel
