// SPDX-License-Identifier: GPL-3.0-or-later
#include "filefailure.h"

#include <cerrno>

namespace filefailure {

QString reason(const QString &systemText, const Message &message, int fallback)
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
        if (systemText == qt_error_string(k.code))
            return message(k.text);
    if (systemText.isEmpty() || systemText == QLatin1String("Unknown error"))
        return message(fallback);
    return systemText;
}

} // namespace filefailure
