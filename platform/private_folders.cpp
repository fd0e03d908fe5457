// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/private_folders.h"

#include "platform/replace_file.h"
#include "platform/system_calls.h"

#include <QDir>
#include <QFileInfo>

namespace kel {

void removeFolders(const QStringList &created)
{
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        QDir().rmdir(*it);
}

bool createFolders(const QString &folder, QStringList &created, FailureKind &cause)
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
    if (!existing.isDir() || !ownerLetsWrite(existing.filePath()))
        return false;
    for (const QString &dir : std::as_const(missing)) {
        if (const int error = system::makePrivateFolder(system::encodeName(dir))) {
            cause = failureOfErrno(error);
            removeFolders(created);
            created.clear();
            return false;
        }
        created << dir;
    }
    return true;
}

} // namespace kel
