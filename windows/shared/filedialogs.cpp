// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/filedialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace filedialogs {

QString titleOf(QString itemText)
{
    while (itemText.endsWith(u'…') || itemText.endsWith(u'.'))
        itemText.chop(1);
    return itemText.trimmed();
}

} // namespace filedialogs
