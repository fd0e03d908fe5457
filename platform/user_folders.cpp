// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace userfolders {

namespace {

// A base folder the environment names ($XDG_CONFIG_HOME, $XDG_STATE_HOME),
// when it holds an absolute path: a relative one is ignored, as the XDG base
// directories ask, rather than read from whatever the current folder happens
// to be. Windows has no such variables of its own, so one set there is the
// user's deliberate choice (or a test's private folder) and is honoured too.
QString setBase(const char *variable)
{
    const QString set = qEnvironmentVariable(variable);
    return !set.isEmpty() && QDir::isAbsolutePath(set) ? set : QString();
}

QString platformConfigBase()
{
    // $XDG_CONFIG_HOME's default on Linux, the user's local application data
    // on Windows.
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config;
}

QString platformStateFolder()
{
#ifdef Q_OS_WIN
    // The toolkit has no place for a program's state: its local application
    // data, the folder of its name beside the configuration's, serves.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!local.isEmpty() && QDir::isAbsolutePath(local))
        return QDir::cleanPath(local);
#endif
    return QDir::homePath() + QStringLiteral("/.local/state/kelvandor");
}

} // namespace

QString configFolder()
{
    QString base = setBase("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = platformConfigBase();
    return base + QStringLiteral("/kelvandor");
}

QString stateFolder()
{
    const QString base = setBase("XDG_STATE_HOME");
    return base.isEmpty() ? platformStateFolder()
                          : QDir::cleanPath(base + QStringLiteral("/kelvandor"));
}

QString documentsFolder()
{
#ifdef Q_OS_WIN
    // Linux reads it from the user's folders file; Windows from the user's
    // profile, unless the variable is set, by the same rule as the others.
    if (const QString set = setBase("XDG_DOCUMENTS_DIR"); !set.isEmpty() && QFileInfo(set).isDir())
        return set;
#endif
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

QString languageFilePath() { return configFolder() + QStringLiteral("/lang.ini"); }

QString recentFilesPath() { return configFolder() + QStringLiteral("/recent-files"); }

QString lastSheetPath() { return stateFolder() + QStringLiteral("/last-sheet.kelvandor"); }

} // namespace userfolders
