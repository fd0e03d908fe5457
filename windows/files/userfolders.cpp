// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/userfolders.h"

#include <QDir>
#include <QFileInfo>

namespace userfolders {

namespace {

QString base(const char *variable, const QString &fallback)
{
    const QString set = qEnvironmentVariable(variable);
    const QString root = !set.isEmpty() && QFileInfo(set).isAbsolute()
        ? set
        : QDir::homePath() + QLatin1Char('/') + fallback;
    return QDir::cleanPath(root + QStringLiteral("/kelvandor"));
}

} // namespace

QString configFolder() { return base("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString stateFolder() { return base("XDG_STATE_HOME", QStringLiteral(".local/state")); }

QString recentFilesPath() { return configFolder() + QStringLiteral("/recent-files"); }

QString lastSheetPath() { return stateFolder() + QStringLiteral("/last-sheet.kelvandor"); }

} // namespace userfolders
