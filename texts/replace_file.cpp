// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/replace_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

namespace {

// More links in a row than the system itself follows is a circle.
constexpr int kMaxLinks = 40;
// Used by open() to build a temporary's name and by removeStaleTemporaries() to recognise one;
// both must agree on the length.
constexpr int kRandomCharacters = 6;

QByteArray native(const QString &path) { return QFile::encodeName(path); }
QString fromNative(const QByteArray &path) { return QFile::decodeName(path); }

// Works on the name alone: "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// One look at `path` itself, a link not followed.
struct Entry {
    enum Kind { Missing, Link, Folder, Regular, Other };
    Kind kind = Missing;
    bool ours = false;  // owned by the user running the program
    bool root = false;  // owned by root, as what the system installs is
};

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

// What the link at `link` says, as written.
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

// The names of a path in their order; "." and empty names say nothing.
QByteArrayList namesOf(const QByteArray &path)
{
    QByteArrayList names;
    for (const QByteArray &name : path.split('/'))
        if (!name.isEmpty() && name != ".")
            names << name;
    return names;
}

QByteArray inFolder(const QByteArray &folder, const QByteArray &name)
{
    return folder == "/" ? '/' + name : folder + '/' + name;
}

QByteArray withRest(const QByteArray &path, const QByteArrayList &rest)
{
    return rest.isEmpty() ? path : path + '/' + rest.join('/');
}

WriteTarget refused(WriteTarget::Refusal refusal, const QByteArray &at)
{
    return {refusal, fromNative(at)};
}

// Returns 0 once every byte is written, else the errno of the write that failed. A short write
// goes on with the rest.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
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

// A temporary of `prefix` in `folder` that no run is writing any more (its
// lock is free) is removed.
void removeStaleTemporaries(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + kRandomCharacters)
            continue;
        // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a pipe of that name from
        // holding up the scan.
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat seen;
        // The lock is tried without waiting: a writer still at work holds it, so its temporary is
        // passed over.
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

} // namespace

FailureKind WriteTarget::failure() const
{
    switch (refusal) {
    case ForeignLink:
    case ReadOnlyFile:
        return FailureKind::NoPermission;
    case BrokenLink:
    case FolderInPlace:
    case NotRegularFile:
        return FailureKind::NotRegularFile;
    case None:
        break;
    }
    return FailureKind::Other;
}

WriteTarget resolveWriteTarget(const QString &path)
{
    // Walked one name at a time, as the system walks a path, so that every
    // link is looked at before it is followed, wherever it stands: a link
    // in a folder on the way leads the write as surely as one at the end.
    // `at` is the folder reached, always without a link in it, so ".." goes
    // where the system takes it, not where the text of the path would.
    QByteArray given = native(path);
    if (!given.startsWith('/'))
        given = native(QDir::currentPath()) + '/' + given;
    QByteArrayList rest = namesOf(given);
    QByteArray at = "/";
    int links = 0;
    // Set once the path's last name was a link: what the walk reaches then
    // is the file the link leads to.
    QByteArray targetLink;
    while (!rest.isEmpty()) {
        const QByteArray name = rest.takeFirst();
        if (name == "..") {
            at = folderOf(at);
            continue;
        }
        const QByteArray here = inFolder(at, name);
        const bool last = rest.isEmpty();
        const Entry seen = lookAt(here);
        if (seen.kind == Entry::Link) {
            // Links the system made are root's; any other user's could be
            // pointed anywhere by that user.
            if (!seen.ours && !seen.root)
                return refused(WriteTarget::ForeignLink, here);
            QByteArray target;
            if (++links > kMaxLinks || !readLink(here, target))
                return refused(WriteTarget::BrokenLink, here);
            if (last)
                targetLink = here;
            if (target.startsWith('/'))
                at = "/";
            rest = namesOf(target) + rest;
            continue;
        }
        if (seen.kind == Entry::Missing) {
            if (!targetLink.isEmpty())
                return refused(WriteTarget::BrokenLink, targetLink);
            // Nothing there: a new file, or a folder on the way missing,
            // which the write itself then reports.
            return {WriteTarget::None, fromNative(withRest(here, rest))};
        }
        if (!last) {
            if (seen.kind == Entry::Folder) {
                at = here;
                continue;
            }
            // A file where a folder should be: the write reports it.
            return {WriteTarget::None, fromNative(withRest(here, rest))};
        }
        if (!targetLink.isEmpty() && !seen.ours)
            return refused(WriteTarget::ForeignLink, here);
        if (seen.kind == Entry::Folder)
            return refused(WriteTarget::FolderInPlace, here);
        if (seen.kind != Entry::Regular)
            return refused(WriteTarget::NotRegularFile, here);
        if (!ownerLetsWrite(fromNative(here)))
            return refused(WriteTarget::ReadOnlyFile, here);
        return {WriteTarget::None, fromNative(here)};
    }
    // The path ends in "..": a folder.
    return refused(WriteTarget::FolderInPlace, at);
}

// Foretells a refusal without writing anything. A folder that does not exist is not refused here.
std::optional<FailureKind> refusalToReplace(const WriteTarget &target)
{
    if (target.refusal != WriteTarget::None)
        return target.failure();
    const QFileInfo folder(QFileInfo(target.file).absolutePath());
    if (folder.isDir() && !ownerLetsWrite(folder.filePath()))
        return FailureKind::NoPermission;
    return std::nullopt;
}

bool ownerLetsWrite(const QString &path)
{
    const QFileInfo info(path);
    // Both tests are needed: for root the system reports a file of mode 0444 as writable, while
    // its missing owner bit still makes this false.
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

// The temporary, written through a buffer of its own so that the first
// failed write is known by its errno, not only as "a write error".
class FileReplacement::Device : public QIODevice {
public:
    // Unbuffered, so that QIODevice passes each write straight to writeData() and m_buffer is the
    // only buffer.
    explicit Device(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~Device() override { closeFile(); }

    int fd() const { return m_fd; }
    int error() const { return m_error; }
    bool isSequential() const override { return true; }

    int flushAll()
    {
        // The first error stays: later flushes write nothing more and return it again, and the
        // waiting bytes are dropped.
        if (!m_error && !m_buffer.isEmpty())
            m_error = writeAll(m_fd, m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
        return m_error;
    }
    int closeFile()
    {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        QIODevice::close();
        return result == 0 ? 0 : errno;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error)
            return -1;
        m_buffer.append(data, size);
        // The whole buffer goes out once it reaches 64 KiB: 60 KiB followed by 10 KiB is written
        // as 70 KiB.
        if (m_buffer.size() >= kBuffer && flushAll())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBuffer = 64 * 1024;
    int m_fd;
    int m_error = 0;
    QByteArray m_buffer;
};

FileReplacement::FileReplacement(QString file) : m_file(std::move(file)) {}

FileReplacement::~FileReplacement() { cancel(); }

QString FileReplacement::temporaryPrefix(const QString &file)
{
    // Hashing keeps the prefix at 28 characters (11 + 16 + 1) however long the file's name is, and
    // sets apart the temporaries of different files in one folder.
    const QByteArray digest =
        QCryptographicHash::hash(native(QFileInfo(file).fileName()), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QStringLiteral(".kelvandor-") + QString::fromLatin1(digest) + u'-';
}

std::optional<FailureKind> FileReplacement::open()
{
    if (m_device)
        return FailureKind::Other;
    const QByteArray file = native(m_file);
    const QByteArray folder = folderOf(file);
    const QByteArray prefix = native(temporaryPrefix(m_file));
    removeStaleTemporaries(folder, prefix);

    struct stat old;
    const bool replacing = ::stat(file.constData(), &old) == 0;
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // O_EXCL refuses a name already taken, so another is drawn; after 100 such clashes the opening
    // fails with Other.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = prefix;
        // sizeof counts the closing NUL, hence the - 1: the index runs from 0 to 35.
        for (int i = 0; i < kRandomCharacters; ++i)
            name += kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters - 1))];
        const QByteArray temporary = folder + '/' + name;
        const int fd = ::open(temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failureOfErrno(errno);
        }
        // Locked for as long as it is written: a run that sees the lock
        // free knows the writer is gone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        // Set before anything else can fail, so that cancel() finds both the descriptor and the
        // name to remove.
        m_temporary = fromNative(temporary);
        m_device = std::make_unique<Device>(fd);
        // fchmod is not subject to the umask, so the new file gets exactly the old one's
        // permission bits. A file that did not exist keeps 0666 less the umask.
        if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
            // Saved first, since the close and unlink in cancel() may change errno.
            const int error = errno;
            cancel();
            return failureOfErrno(error);
        }
        return std::nullopt;
    }
    return FailureKind::Other;
}

// Valid only between a successful open() and the commit() or cancel() that ends it; outside that,
// m_device is null.
QIODevice &FileReplacement::device() { return *m_device; }

std::optional<FailureKind> FileReplacement::commit()
{
    if (!m_device)
        return FailureKind::Other;
    // The order matters: the bytes must be flushed and synced before the rename, or a crash could
    // leave the final name on incomplete content.
    int error = m_device->flushAll();
    if (!error && ::fsync(m_device->fd()) != 0)
        error = errno;
    // Closed even after an earlier error, but that earlier error is the one reported.
    if (const int closed = m_device->closeFile(); !error)
        error = closed;
    if (!error && ::rename(native(m_temporary).constData(), native(m_file).constData()) != 0)
        error = errno;
    if (error) {
        cancel();
        return failureOfErrno(error);
    }
    // With the name cleared, the destructor's cancel() has nothing left to unlink.
    m_device.reset();
    m_temporary.clear();
    return std::nullopt;
}

void FileReplacement::cancel()
{
    // Bytes still in the buffer are dropped, not written. Can be called repeatedly: without a
    // device or a name it does nothing.
    m_device.reset();
    if (!m_temporary.isEmpty())
        ::unlink(native(m_temporary).constData());
    m_temporary.clear();
}

// `file` should already be resolved, as by resolveWriteTarget(): the rename would replace a link
// itself, not what it leads to.
std::optional<FailureKind> replaceWith(const QString &file, QByteArrayView content)
{
    FileReplacement replacement(file);
    if (const auto failure = replacement.open())
        return failure;
    // The result need not be looked at: the device keeps a write error, and commit() returns it
    // without renaming.
    replacement.device().write(content.data(), content.size());
    return replacement.commit();
}

} // namespace kel
