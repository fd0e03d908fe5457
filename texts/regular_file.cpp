#include "regular_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kel {

#ifdef Q_OS_UNIX

namespace {

FileOpening failureFromErrno()
{
    return errno == ENOENT || errno == ENOTDIR ? FileOpening::Missing : FileOpening::Unreadable;
}

} // namespace

FileOpening openRegularFile(QFile &file, const QString &path)
{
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
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileOpening::Unreadable;
    }
    return FileOpening::Opened;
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
FileOpening openRegularFile(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileOpening::Missing;
    if (!info.isFile())
        return FileOpening::Unreadable;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? FileOpening::Opened : FileOpening::Unreadable;
}

bool isPresent(const QString &path) { return QFileInfo::exists(path); }

#endif

} // namespace kel
