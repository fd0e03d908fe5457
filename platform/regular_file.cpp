// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include "platform/system_calls.h"

namespace kel {

// Puts a system file handle behind QIODevice: openRegular() takes the handle and marks the device
// readable, reads then reach readData(), and close() gives the handle back.
RegularFile::RegularFile() = default;

RegularFile::~RegularFile() { close(); }

FileOpening RegularFile::openRegular(const QString &path)
{
    // Overwriting a held handle would leak it; the file already open stays open.
    if (m_file != system::kNoFile)
        return FileOpening::Unreadable;
    const FileOpening opening = system::openRegularFile(path, m_file, m_fileSize);
    if (opening == FileOpening::Opened)
        QIODevice::open(QIODevice::ReadOnly);
    return opening;
}

void RegularFile::close()
{
    if (m_file != system::kNoFile) {
        system::closeFile(m_file);
        // The destructor calls close() again, which must not close the handle twice.
        m_file = system::kNoFile;
    }
    QIODevice::close();
}

qint64 RegularFile::readData(char *data, qint64 maxSize) { return system::readFile(m_file, data, maxSize); }

qint64 RegularFile::writeData(const char *, qint64) { return -1; }

} // namespace kel
