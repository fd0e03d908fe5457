// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace userfolders {

namespace {

// The toolkit has no place for a program's state: $XDG_STATE_HOME is read
// here, by the same rule as the configuration folder.
QString stateBase()
{
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    return !set.isEmpty() && QFileInfo(set).isAbsolute()
        ? set
        : QDir::homePath() + QStringLiteral("/.local/state");
}

} // namespace

QString configFolder()
{
    // The toolkit takes $XDG_CONFIG_HOME as it stands; a relative one is
    // ignored, as the XDG base directories ask, rather than read from
    // whatever the current folder happens to be.
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kelvandor");
}

QString stateFolder() { return QDir::cleanPath(stateBase() + QStringLiteral("/kelvandor")); }

QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

QString languageFilePath() { return configFolder() + QStringLiteral("/lang.ini"); }

QString recentFilesPath() { return configFolder() + QStringLiteral("/recent-files"); }

QString lastSheetPath() { return stateFolder() + QStringLiteral("/last-sheet.kelvandor"); }

} // namespace userfolders
