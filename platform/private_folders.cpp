// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/private_folders.h"

#include "platform/replace_file.h"
#include "platform/system_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kel {

void removeFolders(const QStringList &created)
{
    // Last made first: rmdir takes only an empty folder, so a child has to go before its parent,
    // and one filled since then stays.
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        QDir().rmdir(*it);
}

bool createFolders(const QString &folder, QStringList &created, FailureKind &cause)
{
    const std::optional<QStringList> missing = foldersToMake(folder);
    // `cause` keeps the caller's value here; only a failed creation below sets it.
    if (!missing)
        return false;
    for (const QString &dir : *missing) {
        if (const int error = system::makePrivateFolder(system::encodeName(dir))) {
            cause = failureOfErrno(error);
            removeFolders(created);
            created.clear();
            return false;
        }
        // Listed only once made, so the rollback above leaves the folder that failed alone.
        created << dir;
    }
    return true;
}

bool makeFolderOf(const QString &file)
{
    QStringList created;
    FailureKind cause = FailureKind::Other;
    return createFolders(QFileInfo(file).absolutePath(), created, cause);
}

} // namespace kel
