// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/userfolders.h"

#include "texts/language_file.h"

#include <QDir>
#include <QFileInfo>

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

QString configFolder() { return kel::userConfigFolder(); }

QString stateFolder() { return QDir::cleanPath(stateBase() + QStringLiteral("/kelvandor")); }

QString recentFilesPath() { return configFolder() + QStringLiteral("/recent-files"); }

QString lastSheetPath() { return stateFolder() + QStringLiteral("/last-sheet.kelvandor"); }

} // namespace userfolders
