// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What some tests make with POSIX features that Windows lacks or keeps from
// an ordinary program: named pipes, symbolic links, file modes, root, a
// limit on the size of what the process writes. Each maker says whether it
// made the thing; where the platform cannot, it also records why, and
// KEL_PREPARE then skips the case with that reason instead of failing it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
// Words of its old headers that would stand for nothing in the tests.
#undef near
#undef far
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <string>

namespace kel::test {

// Why the last maker could not make its thing on this platform; null when
// it could (or failed for a reason the test should see).
inline const char *&unavailableFeature()
{
    static const char *reason = nullptr;
    return reason;
}

inline bool unavailable(const char *reason)
{
    unavailableFeature() = reason;
    return false;
}

inline bool runningAsRoot()
{
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// A named pipe at `path`: opened for reading, it blocks until a writer comes.
inline bool makeFifo(const QString &path, unsigned mode = 0600)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(mode);
    return unavailable("Windows has no named pipes in its folders");
#else
    return ::mkfifo(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
#endif
}

// A symbolic link at `link` that says `target`, as written (relative or not).
inline bool makeSymlink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    Q_UNUSED(target);
    Q_UNUSED(link);
    return unavailable("symbolic links need a privilege on Windows that a test does not have");
#else
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

// A symbolic link at `link` to `target`, as the toolkit makes one (on
// Windows it would make a shortcut, which is no link to the system).
inline bool makeLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    Q_UNUSED(target);
    Q_UNUSED(link);
    return unavailable("symbolic links need a privilege on Windows that a test does not have");
#else
    return QFile::link(target, link);
#endif
}

// A folder that its owner may read and search but not write (`permissions`).
inline bool makeReadOnly(const QString &folder,
                         QFileDevice::Permissions permissions = QFileDevice::ReadOwner
                                                                | QFileDevice::ExeOwner)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(permissions);
    return unavailable("a read-only folder is still written on Windows: only an access list "
                       "would keep it, which Wine does not enforce");
#else
    return QFile::setPermissions(folder, permissions);
#endif
}

// The file's mode bits, as chmod sets them; on Windows only the owner's
// write bit has a counterpart, the read-only attribute.
inline bool setMode(const QString &path, unsigned mode)
{
#ifdef Q_OS_WIN
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD readOnly = (mode & 0200) ? 0 : FILE_ATTRIBUTE_READONLY;
    return ::SetFileAttributesW(name.c_str(), (attributes & ~FILE_ATTRIBUTE_READONLY) | readOnly);
#else
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
#endif
}

// The mode bits of the file at `path`, links followed; on Windows those the
// read-only attribute stands for.
inline unsigned modeOf(const QString &path)
{
#ifdef Q_OS_WIN
    const DWORD attributes =
        ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
#else
    struct stat seen {};
    ::stat(QFile::encodeName(path).constData(), &seen);
    return unsigned(seen.st_mode & 07777);
#endif
}

// A character device at `path` that reads as /dev/null does.
inline bool makeDevice(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return unavailable("Windows makes no devices in a folder");
#else
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
#endif
}

// Gives the entry at `path` (a link itself, not what it leads to, when
// `linkItself`) to the user nobody; only root may.
inline bool giveToNobody(const QString &path, bool linkItself)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(linkItself);
    return unavailable("Windows gives a file to another user only through its access list, "
                       "which Wine does not enforce");
#else
    constexpr uid_t nobody = 65534;
    const QByteArray native = QFile::encodeName(path);
    return (linkItself ? ::lchown(native.constData(), nobody, nobody)
                       : ::chown(native.constData(), nobody, nobody))
           == 0;
#endif
}

// What identifies the entry at `path` itself (a link not followed): its
// kind and mode, its file number and its owner; empty when nothing is there.
inline QByteArray entryIdentity(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!ok)
        return {};
    return QByteArray::number(quint64(info.dwFileAttributes)) + ' '
           + QByteArray::number(quint64(info.nFileIndexHigh)) + ':'
           + QByteArray::number(quint64(info.nFileIndexLow));
#else
    struct stat seen {};
    if (::lstat(QFile::encodeName(path).constData(), &seen) != 0)
        return {};
    return QByteArray::number(quint64(seen.st_mode)) + ' ' + QByteArray::number(quint64(seen.st_ino))
           + ' ' + QByteArray::number(quint64(seen.st_uid));
#endif
}

// The system's number for a full disk, as the seam reports it.
inline int noSpaceError()
{
#ifdef Q_OS_WIN
    return int(ERROR_DISK_FULL);
#else
    return ENOSPC;
#endif
}

// A file held open as a run that is writing it holds it: locked on POSIX,
// shared with no one who would remove it on Windows.
class HeldFile {
public:
    explicit HeldFile(const QString &path)
    {
#ifdef Q_OS_WIN
        m_handle = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                                 FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
#else
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
#endif
    }
    ~HeldFile()
    {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
#else
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    bool ok() const
    {
#ifdef Q_OS_WIN
        return m_handle != INVALID_HANDLE_VALUE;
#else
        return m_fd >= 0;
#endif
    }

private:
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
};

} // namespace kel::test

// Runs the preparation `made`, which must succeed: where it could not on
// this platform, the case is skipped with the reason.
#define KEL_PREPARE(made)                                                                          \
    do {                                                                                           \
        kel::test::unavailableFeature() = nullptr;                                                 \
        const bool kelMade = (made);                                                               \
        if (!kelMade && kel::test::unavailableFeature())                                           \
            QSKIP(kel::test::unavailableFeature());                                                \
        QVERIFY(kelMade);                                                                          \
    } while (false)
