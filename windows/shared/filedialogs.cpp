// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/filedialogs.h"

#include "windows/shared/menukeys.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace filedialogs {

QString titleOf(const QString &itemText)
{
    // The mark goes first and the trim last: "&Ouvrir ..." becomes "Ouvrir ...", then "Ouvrir ",
    // then "Ouvrir".
    QString title = menukeys::shown(itemText);
    while (title.endsWith(u'…') || title.endsWith(u'.'))
        title.chop(1);
    return title.trimmed();
}

} // namespace filedialogs
