// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a language choice: the file in effect is rewritten; the file beside
// the program, where it cannot be replaced (a system install, a package
// whose file is the administrator's), gives way to the user's own file.

#include "texts/catalogue.h"
#include "texts/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace kel {

namespace {

// The write bits as the owner set them. Checked as well as the usual
// access test because a privileged user passes that one: a lang.ini or a
// folder that was made read-only stays untouched whoever runs the program.
bool ownerLetsWrite(const QFileInfo &info)
{
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

void removeFolders(const QStringList &created)
{
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        QDir().rmdir(*it);
}

// Creates `folder` and whatever is missing above it, each for its owner
// alone, as configuration folders are; `created` lists what was made, top
// first. False, with nothing left made, when it cannot be done.
bool createFolders(const QString &folder, QStringList &created)
{
    QStringList missing;
    QString at = QDir::cleanPath(folder);
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            return false;
        at = up;
    }
    const QFileInfo existing(at);
    if (!existing.isDir() || !ownerLetsWrite(existing))
        return false;
    for (const QString &dir : std::as_const(missing)) {
        if (!QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   | QFileDevice::ExeOwner)) {
            removeFolders(created);
            created.clear();
            return false;
        }
        created << dir;
    }
    return true;
}

// Creates or replaces the file at `path` with `content`. A link is followed
// to the file it leads to, which is replaced in its own folder. The
// folder is made when `makeFolder` allows, else it must exist.
std::optional<LanguageObstacle> replaceFile(const QString &path, const QByteArray &content,
                                            bool makeFolder)
{
    QFileInfo target(path);
    if (target.isSymLink()) {
        // A link that leads nowhere or round in a circle has nothing at its
        // end to rewrite, and is not replaced.
        const QString resolved = target.exists() ? target.canonicalFilePath() : QString();
        if (resolved.isEmpty())
            return LanguageObstacle{LanguageObstacle::NotRegularFile, path};
        target = QFileInfo(resolved);
    }
    const QString file = target.absoluteFilePath();
    if (target.isDir())
        return LanguageObstacle{LanguageObstacle::FolderInPlace, file};
    // A pipe or a device: replacing it would take away whatever it serves.
    if (target.exists() && !target.isFile())
        return LanguageObstacle{LanguageObstacle::NotRegularFile, file};
    if (target.exists() && !ownerLetsWrite(target))
        return LanguageObstacle{LanguageObstacle::ReadOnlyFile, file};

    const QString folderPath = target.absolutePath();
    const QFileInfo folder(folderPath);
    QStringList created;
    if (!folder.exists()) {
        if (!makeFolder)
            return LanguageObstacle{LanguageObstacle::MissingFolder, folderPath};
        if (!createFolders(folderPath, created))
            return LanguageObstacle{LanguageObstacle::FolderNotCreated, folderPath};
    } else if (!folder.isDir()) {
        return LanguageObstacle{makeFolder ? LanguageObstacle::FolderNotCreated
                                           : LanguageObstacle::MissingFolder,
                                folderPath};
    } else if (!ownerLetsWrite(folder)) {
        return LanguageObstacle{LanguageObstacle::ReadOnlyFolder, folderPath};
    }

    // Written beside the target and renamed over it only once complete, so
    // a failure at any point leaves the previous file as it was. The buffer
    // is flushed before commit() because commit() does not look at the
    // outcome of its own last flush: on a full disk it would rename an empty
    // file over the old one.
    QSaveFile save(file);
    if (save.open(QIODevice::WriteOnly) && save.write(content) == content.size() && save.flush()
        && save.commit())
        return std::nullopt;
    save.cancelWriting();
    removeFolders(created);
    return LanguageObstacle{LanguageObstacle::WriteFailed, file};
}

} // namespace

QList<LanguageObstacle> Catalogue::ecrit_langue(int langue) const
{
    const QByteArray line = QByteArray::number(langue) + "\r\n";

    // The user's own file, once there, is the one in effect: writing the
    // other instead would change nothing that the lookups read.
    if (langPathInEffect() == m_userLangPath) {
        if (const auto obstacle = replaceFile(m_userLangPath, line, false))
            return {*obstacle};
        return {};
    }
    const std::optional<LanguageObstacle> beside = replaceFile(langPath(), line, false);
    if (!beside)
        return {};
    if (const auto own = replaceFile(m_userLangPath, line, true))
        return {*beside, *own};
    return {};
}

} // namespace kel
