// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/filefailure.h"

#include <QCoreApplication>

#include <cerrno>

namespace filefailure {

QString reason(int error, const QString &systemText, const Message &message, int fallback)
{
    struct Known {
        int code;
        int text;
    };
    static const Known known[] = {
        {ENOSPC, diskFull},      {EDQUOT, diskFull},     {EFBIG, diskFull},
        {EACCES, noPermission},  {EPERM, noPermission},  {EISDIR, folderWithName},
        {ENOENT, missingFolder}, {ENOTDIR, missingFolder}, {ENAMETOOLONG, nameTooLong},
        {EROFS, readOnly},
    };
    // The devices report a failure of the system in its own words, which
    // are those of the error number.
    for (const Known &k : known)
        if (error == k.code || systemText == qt_error_string(k.code))
            return message(k.text);
    // A write cut short may come without a word of the system, or with its
    // "unknown error" in whatever language the toolkit speaks.
    if (systemText.isEmpty() || systemText == qt_error_string(0)
        || systemText == QCoreApplication::translate("QIODevice", "Unknown error")
        || systemText == QLatin1String("Unknown error"))
        return message(fallback);
    return systemText;
}

} // namespace filefailure
