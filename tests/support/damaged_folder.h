// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways to spoil what lies in a program folder, and a short account of what
// lies at a path, for comparing it before and after.

#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace kel::test {

inline bool runningAsRoot() { return ::geteuid() == 0; }

inline bool makeDirectory(ProgramFolder &f, const char *name)
{
    return QFile::remove(f.file(name)) && QDir().mkdir(f.file(name));
}

inline bool makeSelfLink(ProgramFolder &f, const char *name)
{
    // Opening it fails (too many levels of links) whoever the user is.
    return QFile::remove(f.file(name))
           && ::symlink(qPrintable(f.file(name)), qPrintable(f.file(name))) == 0;
}

inline bool makeNamedPipe(ProgramFolder &f, const char *name)
{
    // Opened for reading, it blocks until a writer comes, and none comes.
    return QFile::remove(f.file(name)) && ::mkfifo(qPrintable(f.file(name)), 0600) == 0;
}

inline bool makeLinkTo(ProgramFolder &f, const char *name, const char *target)
{
    return QFile::remove(f.file(name)) && QFile::link(QLatin1String(target), f.file(name));
}

inline bool makeUnreadable(ProgramFolder &f, const char *name)
{
    return QFile::setPermissions(f.file(name), QFileDevice::Permissions());
}

inline bool makeReadOnly(const QString &folder)
{
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// The user's own language file, made by `make` once its folder exists.
inline bool makeUserFile(ProgramFolder &f, const std::function<bool(const QString &)> &make)
{
    const QString file = f.config().languageFile();
    return QDir().mkpath(QFileInfo(file).path()) && make(file);
}

// What lies at `path`: where a link leads, then the kind of what is there
// or, for a regular file, its bytes.
inline QByteArray entryState(const QString &path)
{
    const QFileInfo info(path);
    QByteArray state;
    if (info.isSymLink())
        state += "link to " + QFile::encodeName(info.symLinkTarget()) + ": ";
    if (!info.exists())
        return state + "nothing";
    if (info.isDir())
        return state + "folder";
    if (!info.isFile())
        return state + "special file";
    return state + "file " + readFile(path);
}

} // namespace kel::test
