// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replace_file.h"

#include "platform/system_calls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace kel {

namespace {

// More links in a row than the system itself follows is a circle.
constexpr int kMaxLinks = 40;
constexpr int kRandomCharacters = 6;

QByteArray native(const QString &path) { return system::encodeName(path); }
QString fromNative(const QByteArray &path) { return system::decodeName(path); }

// The root an absolute path starts from, as the walk below names folders:
// "/" on POSIX; on Windows a drive ("C:") or a share ("//server/share").
// Empty for a relative path.
QByteArray rootOf(const QByteArray &path)
{
#ifdef Q_OS_WIN
    if (path.size() >= 2 && path.at(1) == ':')
        return path.left(2);
    if (path.startsWith("//")) {
        const qsizetype server = path.indexOf('/', 2);
        const qsizetype share = server < 0 ? -1 : path.indexOf('/', server + 1);
        return share < 0 ? path : path.left(share);
    }
    return {};
#else
    return path.startsWith('/') ? QByteArrayLiteral("/") : QByteArray();
#endif
}

QByteArray folderOf(const QByteArray &path)
{
    const QByteArray root = rootOf(path);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || (!root.isEmpty() && slash < root.size()))
        return root.isEmpty() ? QByteArrayLiteral(".") : root;
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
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

namespace {

// Where a path leads, walked one name at a time as the system walks it, so
// that every link is looked at before it is followed, wherever it stands:
// a link in a folder on the way leads a write as surely as one at the end.
struct Walk {
    // A link refused on the way (ForeignLink, BrokenLink), at `at`.
    WriteTarget::Refusal refusal = WriteTarget::None;
    // The last place the walk reached, without a link in it, and what stands
    // there; the names past it not walked, when it is missing or no folder.
    QByteArray at;
    system::Entry seen;
    QByteArrayList rest;
    // The folder `at` stands in, always there.
    QByteArray folder = "/";
    // Whether the path's last name was a link, `at` what it leads to.
    bool throughLink = false;
};

Walk walk(const QString &path)
{
    // The system's own path: names separated by '/', from its root.
    QByteArray given = native(path);
    if (rootOf(given).isEmpty())
        given = native(QDir::currentPath()) + '/' + given;
    Walk w;
    w.folder = rootOf(given);
    QByteArrayList rest = namesOf(given.mid(w.folder == "/" ? 0 : w.folder.size()));
    int links = 0;
    QByteArray targetLink;
    const auto stop = [&w](WriteTarget::Refusal refusal, const QByteArray &at) {
        w.refusal = refusal;
        w.at = at;
        return w;
    };
    while (!rest.isEmpty()) {
        const QByteArray name = rest.takeFirst();
        // The folder reached holds no link, so ".." goes where the system
        // takes it, not where the text of the path would.
        if (name == "..") {
            w.folder = folderOf(w.folder);
            continue;
        }
        const QByteArray here = inFolder(w.folder, name);
        const system::Entry seen = system::lookAt(here);
        if (seen.kind == system::Entry::Link) {
            // Links the system made are root's; any other user's could be
            // pointed anywhere by that user.
            if (!seen.ours && !seen.root)
                return stop(WriteTarget::ForeignLink, here);
            QByteArray target;
            if (++links > kMaxLinks || !system::readLink(here, target))
                return stop(WriteTarget::BrokenLink, here);
            if (rest.isEmpty())
                targetLink = here;
            if (const QByteArray root = rootOf(target); !root.isEmpty()) {
                w.folder = root;
                target = target.mid(root == "/" ? 0 : root.size());
            }
            rest = namesOf(target) + rest;
            continue;
        }
        if (seen.kind == system::Entry::Missing && !targetLink.isEmpty())
            return stop(WriteTarget::BrokenLink, targetLink);
        w.at = here;
        w.seen = seen;
        if (seen.kind != system::Entry::Folder || rest.isEmpty()) {
            w.rest = rest;
            w.throughLink = !targetLink.isEmpty();
            return w;
        }
        w.folder = here;
    }
    // The path ends in "..": the folder reached.
    w.at = w.folder;
    w.seen = system::lookAt(w.folder);
    w.folder = folderOf(w.folder);
    return w;
}

} // namespace

WriteTarget resolveWriteTarget(const QString &path)
{
    const Walk w = walk(path);
    if (w.refusal != WriteTarget::None)
        return refused(w.refusal, w.at);
    // Nothing there: a new file; or a folder on the way missing, or a file
    // where a folder should be, which the write itself then reports.
    if (w.seen.kind == system::Entry::Missing || !w.rest.isEmpty())
        return {WriteTarget::None, fromNative(withRest(w.at, w.rest))};
    if (w.throughLink && !w.seen.ours)
        return refused(WriteTarget::ForeignLink, w.at);
    if (w.seen.kind == system::Entry::Folder)
        return refused(WriteTarget::FolderInPlace, w.at);
    if (w.seen.kind != system::Entry::Regular)
        return refused(WriteTarget::NotRegularFile, w.at);
    if (!ownerLetsWrite(fromNative(w.at)))
        return refused(WriteTarget::ReadOnlyFile, w.at);
    return {WriteTarget::None, fromNative(w.at)};
}

std::optional<QStringList> foldersToMake(const QString &folder)
{
    const Walk w = walk(folder);
    if (w.refusal != WriteTarget::None)
        return std::nullopt;
    if (w.seen.kind == system::Entry::Folder && w.rest.isEmpty())
        return QStringList();
    if (w.seen.kind != system::Entry::Missing)
        return std::nullopt;
    // Made only inside a folder of the user's own: as root with another
    // user's folders, a folder of root's there would stand in their way.
    const system::Entry above = system::lookAt(w.folder);
    if (above.kind != system::Entry::Folder || !above.ours || !ownerLetsWrite(fromNative(w.folder)))
        return std::nullopt;
    QStringList made;
    QByteArray at = w.at;
    made << fromNative(at);
    for (const QByteArray &name : w.rest) {
        if (name == "..")
            return std::nullopt;
        at += '/' + name;
        made << fromNative(at);
    }
    return made;
}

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
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

// The temporary, written through a buffer of its own so that the first
// failed write is known by its errno, not only as "a write error".
class FileReplacement::Device : public QIODevice {
public:
    explicit Device(system::FileHandle fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~Device() override { closeFile(); }

    system::FileHandle fd() const { return m_fd; }
    int error() const { return m_error; }
    bool isSequential() const override { return true; }

    int flushAll()
    {
        if (!m_error && !m_buffer.isEmpty())
            m_error = system::writeAll(m_fd, m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
        return m_error;
    }
    int closeFile()
    {
        if (m_fd == system::kNoFile)
            return 0;
        const int result = system::closeFile(m_fd);
        m_fd = system::kNoFile;
        QIODevice::close();
        return result;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error)
            return -1;
        m_buffer.append(data, size);
        if (m_buffer.size() >= kBuffer && flushAll())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBuffer = 64 * 1024;
    system::FileHandle m_fd;
    int m_error = 0;
    QByteArray m_buffer;
};

FileReplacement::FileReplacement(QString file) : m_file(std::move(file)) {}

FileReplacement::~FileReplacement() { cancel(); }

QString FileReplacement::temporaryPrefix(const QString &file)
{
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
    // A temporary of this file that no run is writing any more (its lock is
    // free) is removed.
    system::removeUnlockedFiles(folder, prefix, kRandomCharacters);

    uint oldPermissions = 0;
    const bool replacing = system::permissionsOf(file, oldPermissions);
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = prefix;
        for (int i = 0; i < kRandomCharacters; ++i)
            name += kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters - 1))];
        const QByteArray temporary = folder + '/' + name;
        // Locked for as long as it is written: a run that sees the lock
        // free knows the writer is gone.
        bool taken = false;
        int error = 0;
        const system::FileHandle fd = system::createLocked(temporary, taken, error);
        if (fd == system::kNoFile) {
            if (taken)
                continue;
            return failureOfErrno(error);
        }
        m_temporary = fromNative(temporary);
        m_device = std::make_unique<Device>(fd);
        if (replacing) {
            if (const int refused = system::setPermissions(fd, oldPermissions)) {
                cancel();
                return failureOfErrno(refused);
            }
        }
        return std::nullopt;
    }
    return FailureKind::Other;
}

QIODevice &FileReplacement::device() { return *m_device; }

std::optional<FailureKind> FileReplacement::commit()
{
    if (!m_device)
        return FailureKind::Other;
    int error = m_device->flushAll();
    if (!error)
        error = system::syncFile(m_device->fd());
    if (const int closed = m_device->closeFile(); !error)
        error = closed;
    if (!error)
        error = system::renameFile(native(m_temporary), native(m_file));
    if (error) {
        cancel();
        return failureOfErrno(error);
    }
    m_device.reset();
    m_temporary.clear();
    return std::nullopt;
}

void FileReplacement::cancel()
{
    m_device.reset();
    if (!m_temporary.isEmpty())
        system::removeFile(native(m_temporary));
    m_temporary.clear();
}

std::optional<FailureKind> replaceWith(const QString &file, QByteArrayView content)
{
    FileReplacement replacement(file);
    if (const auto failure = replacement.open())
        return failure;
    replacement.device().write(content.data(), content.size());
    return replacement.commit();
}

} // namespace kel
