// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/regular_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kel {

RegularFile::RegularFile() = default;

RegularFile::~RegularFile() { close(); }

#ifdef Q_OS_UNIX

namespace {

// What cannot even be looked up (nothing of that name, a name or a path too
// long, a folder on the way that may not be searched) is not there. Only a
// circle of links is something there that cannot be read.
FileOpening failureFromErrno()
{
    return errno == ELOOP ? FileOpening::Unreadable : FileOpening::Missing;
}

} // namespace

FileOpening RegularFile::openRegular(const QString &path)
{
    if (m_fd >= 0)
        return FileOpening::Unreadable;
    const QByteArray native = QFile::encodeName(path);
    struct stat seen;
    if (::stat(native.constData(), &seen) != 0)
        return failureFromErrno();
    if (!S_ISREG(seen.st_mode))
        return FileOpening::Unreadable;
    // O_NONBLOCK changes nothing for a regular file, but keeps the opening
    // from waiting should a pipe have taken its place since the stat.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failureFromErrno();
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return FileOpening::Unreadable;
    }
    m_fd = fd;
    m_fileSize = qint64(opened.st_size);
    QIODevice::open(QIODevice::ReadOnly);
    return FileOpening::Opened;
}

void RegularFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    QIODevice::close();
}

qint64 RegularFile::readData(char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, data, size_t(maxSize));
        if (got >= 0)
            return qint64(got);
        if (errno != EINTR)
            return -1;
    }
}

bool isPresent(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat seen;
    if (::stat(native.constData(), &seen) == 0)
        return true;
    return failureFromErrno() != FileOpening::Missing;
}

#else

// Elsewhere only the toolkit's view of the file is at hand, without the
// check after the opening.
FileOpening RegularFile::openRegular(const QString &path)
{
    if (m_file)
        return FileOpening::Unreadable;
    const QFileInfo info(path);
    if (!info.exists())
        return FileOpening::Missing;
    if (!info.isFile())
        return FileOpening::Unreadable;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return FileOpening::Unreadable;
    m_fileSize = file->size();
    m_file = std::move(file);
    QIODevice::open(QIODevice::ReadOnly);
    return FileOpening::Opened;
}

void RegularFile::close()
{
    m_file.reset();
    QIODevice::close();
}

qint64 RegularFile::readData(char *data, qint64 maxSize) { return m_file->read(data, maxSize); }

bool isPresent(const QString &path) { return QFileInfo::exists(path); }

#endif

qint64 RegularFile::writeData(const char *, qint64) { return -1; }

} // namespace kel
