// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file calls on Linux and the other POSIX systems: the one
// source of platform/ that speaks to the system.
#include "platform/console.h"
#include "platform/failure_kind.h"
#include "platform/library.h"
#include "platform/regular_file.h"
#include "platform/system_calls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

FailureKind failureOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file size limit: no room for this file either
        return FailureKind::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return FailureKind::NoPermission;
    case ENAMETOOLONG:
        return FailureKind::NameTooLong;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return FailureKind::NotRegularFile;
    default:
        return FailureKind::Other;
    }
}

namespace {

// What cannot even be looked up (nothing of that name, a name or a path too
// long, a folder on the way that may not be searched) is not there. Only a
// circle of links is something there that cannot be read.
FileOpening failureFromErrno()
{
    return errno == ELOOP ? FileOpening::Unreadable : FileOpening::Missing;
}

int fdOf(system::FileHandle file) { return int(file); }

} // namespace

bool isPresent(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat seen;
    if (::stat(native.constData(), &seen) == 0)
        return true;
    return failureFromErrno() != FileOpening::Missing;
}

namespace system {

QByteArray encodeName(const QString &path) { return QFile::encodeName(path); }
QString decodeName(const QByteArray &path) { return QFile::decodeName(path); }

FileOpening openRegularFile(const QString &path, FileHandle &file, qint64 &size)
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
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return FileOpening::Unreadable;
    }
    file = fd;
    size = qint64(opened.st_size);
    return FileOpening::Opened;
}

qint64 readFile(FileHandle file, char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t got = ::read(fdOf(file), data, size_t(maxSize));
        if (got >= 0)
            return qint64(got);
        if (errno != EINTR)
            return -1;
    }
}

Entry lookAt(const QByteArray &path)
{
    struct stat seen;
    if (::lstat(path.constData(), &seen) != 0)
        return {};
    Entry entry;
    entry.ours = seen.st_uid == ::geteuid();
    entry.root = seen.st_uid == 0;
    entry.kind = S_ISLNK(seen.st_mode)   ? Entry::Link
                 : S_ISDIR(seen.st_mode) ? Entry::Folder
                 : S_ISREG(seen.st_mode) ? Entry::Regular
                                         : Entry::Other;
    return entry;
}

bool readLink(const QByteArray &link, QByteArray &target)
{
    target = QByteArray(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size()) {
        target.clear();
        return false;
    }
    target.truncate(n);
    return true;
}

bool permissionsOf(const QByteArray &path, uint &permissions)
{
    struct stat seen;
    if (::stat(path.constData(), &seen) != 0)
        return false;
    permissions = uint(seen.st_mode & 07777);
    return true;
}

FileHandle createLocked(const QByteArray &path, bool &exists, int &error)
{
    const int fd = ::open(path.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        exists = errno == EEXIST;
        error = errno;
        return kNoFile;
    }
    exists = false;
    error = 0;
    ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

int setPermissions(FileHandle file, uint permissions)
{
    return ::fchmod(fdOf(file), mode_t(permissions)) == 0 ? 0 : errno;
}

int writeAll(FileHandle file, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fdOf(file), data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

int syncFile(FileHandle file) { return ::fsync(fdOf(file)) == 0 ? 0 : errno; }

int closeFile(FileHandle file) { return ::close(fdOf(file)) == 0 ? 0 : errno; }

int renameFile(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

void removeFile(const QByteArray &path) { ::unlink(path.constData()); }

void removeUnlockedFiles(const QByteArray &folder, const QByteArray &prefix, qsizetype randomLength)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + randomLength)
            continue;
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat seen;
        if (::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the same file under that name: only then is it removed.
            struct stat named;
            if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
                && named.st_ino == seen.st_ino && named.st_dev == seen.st_dev)
                ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

int makePrivateFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0700) == 0 ? 0 : errno; }

} // namespace system

std::optional<FailureKind> libraryFileRefusal(const QString &path)
{
    if (!QFileInfo(path).isAbsolute())
        return FailureKind::ModuleMissing;
    const QByteArray file = QFile::encodeName(path);
    struct stat seen;
    if (::stat(file.constData(), &seen) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FailureKind::ModuleMissing
                                                   : failureOfErrno(errno);
    if (!S_ISREG(seen.st_mode))
        return FailureKind::NotRegularFile;
    if (::access(file.constData(), R_OK) != 0)
        return failureOfErrno(errno);
    return std::nullopt;
}

void *loadLibrary(const QString &path)
{
    // The dynamic loader itself, given the absolute path: it loads that one
    // file. QLibrary would try other names beside it ("lib" in front, ".so"
    // behind) and platform sub-folders (haswell/, ...) before it, where a
    // look-alike would be loaded in its place.
    if (!QFileInfo(path).isAbsolute())
        return nullptr;
    return ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

QFunctionPointer librarySymbol(void *library, const char *name)
{
    return reinterpret_cast<QFunctionPointer>(::dlsym(library, name));
}

void unloadLibrary(void *library) { ::dlclose(library); }

namespace console {

// A POSIX program always has its standard streams: what a closed one loses,
// no box would show either.
bool reaches(Stream) { return true; }

bool write(Stream stream, const QString &text)
{
    std::FILE *to = stream == Stream::Output ? stdout : stderr;
    const QByteArray bytes = text.toLocal8Bit();
    // The length given, so that every byte goes out; through the C library's
    // checked printf where the build fortifies it.
    std::fprintf(to, "%.*s", int(bytes.size()), bytes.constData());
    std::fflush(to);
    return true;
}

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace console

} // namespace kel
