// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a language choice: the file in effect is rewritten; the file beside
// the program, where it cannot be replaced (a system install, a package
// whose file is the administrator's), gives way to the user's own file.

#include "texts/catalogue.h"
#include "platform/private_folders.h"
#include "platform/replace_file.h"

#include <QFileInfo>
#include <QStringList>

namespace kel {

namespace {

// Creates or replaces the file at `path` with `content`. A link is followed
// to the file it leads to, which is replaced in its own folder. The
// folder is made when `makeFolder` allows, else it must exist.
std::optional<LanguageObstacle> replaceFile(const QString &path, const QByteArray &content,
                                            bool makeFolder)
{
    // A link that leads nowhere or round in a circle has nothing at its end
    // to rewrite; a pipe or a device would take away whatever it serves.
    const WriteTarget target = resolveWriteTarget(path);
    const QString file = target.file;
    switch (target.refusal) {
    case WriteTarget::None:
        break;
    case WriteTarget::ForeignLink:
        return LanguageObstacle{LanguageObstacle::ForeignLink, file};
    case WriteTarget::BrokenLink:
    case WriteTarget::NotRegularFile:
        return LanguageObstacle{LanguageObstacle::NotRegularFile, file};
    case WriteTarget::FolderInPlace:
        return LanguageObstacle{LanguageObstacle::FolderInPlace, file};
    case WriteTarget::ReadOnlyFile:
        return LanguageObstacle{LanguageObstacle::ReadOnlyFile, file};
    }

    const QString folderPath = QFileInfo(file).absolutePath();
    const QFileInfo folder(folderPath);
    QStringList created;
    if (!folder.exists()) {
        if (!makeFolder)
            return LanguageObstacle{LanguageObstacle::MissingFolder, folderPath};
        FailureKind cause = FailureKind::Other;
        if (!createFolders(folderPath, created, cause))
            return LanguageObstacle{LanguageObstacle::FolderNotCreated, folderPath, cause};
    } else if (!folder.isDir()) {
        return LanguageObstacle{makeFolder ? LanguageObstacle::FolderNotCreated
                                           : LanguageObstacle::MissingFolder,
                                folderPath};
    } else if (!ownerLetsWrite(folder.filePath())) {
        return LanguageObstacle{LanguageObstacle::ReadOnlyFolder, folderPath};
    }

    // Written beside the target and renamed over it only once complete, so
    // a failure at any point leaves the previous file as it was.
    const std::optional<FailureKind> failure = replaceWith(file, content);
    if (!failure)
        return std::nullopt;
    removeFolders(created);
    return LanguageObstacle{LanguageObstacle::WriteFailed, file, *failure};
}

} // namespace

QList<LanguageObstacle> Catalogue::ecrit_langue(int langue) const
{
    const QByteArray line = QByteArray::number(langue) + "\r\n";

    // The user's own file, once there, is the one in effect: writing the
    // other instead would change nothing that the lookups read. A default
    // that is the administrator's is not the user's to change: the choice
    // makes the user's own file, which then takes effect.
    const bool userInEffect = langPathInEffect() == m_userLangPath;
    if (userInEffect || m_defaultLanguage == ProgramFiles::DefaultLanguage::Administrators) {
        if (const auto obstacle = replaceFile(m_userLangPath, line, !userInEffect))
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
