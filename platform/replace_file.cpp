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

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The absolute, clean name of what a link at `link` leads to.
QByteArray linkTarget(const QByteArray &link, bool &ok)
{
    QByteArray target;
    ok = system::readLink(link, target);
    if (!ok)
        return {};
    if (QDir::isRelativePath(fromNative(target)))
        target = folderOf(link) + '/' + target;
    return native(QDir::cleanPath(fromNative(target)));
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

WriteTarget resolveWriteTarget(const QString &path)
{
    QByteArray at = native(QFileInfo(path).absoluteFilePath());
    QByteArray lastLink;
    for (int links = 0; links <= kMaxLinks; ++links) {
        const system::Entry seen = system::lookAt(at);
        if (seen.kind == system::Entry::Missing) {
            // Nothing there: a new file, unless a link led here.
            if (links > 0)
                return refused(WriteTarget::BrokenLink, lastLink);
            return {WriteTarget::None, fromNative(at)};
        }
        const bool ours = seen.ours;
        if (seen.kind == system::Entry::Link) {
            if (!ours)
                return refused(WriteTarget::ForeignLink, at);
            lastLink = at;
            bool ok = false;
            at = linkTarget(at, ok);
            if (!ok)
                return refused(WriteTarget::BrokenLink, lastLink);
            continue;
        }
        if (links > 0 && !ours)
            return refused(WriteTarget::ForeignLink, at);
        if (seen.kind == system::Entry::Folder)
            return refused(WriteTarget::FolderInPlace, at);
        if (seen.kind != system::Entry::Regular)
            return refused(WriteTarget::NotRegularFile, at);
        if (!ownerLetsWrite(fromNative(at)))
            return refused(WriteTarget::ReadOnlyFile, at);
        return {WriteTarget::None, fromNative(at)};
    }
    return refused(WriteTarget::BrokenLink, native(QFileInfo(path).absoluteFilePath()));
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
