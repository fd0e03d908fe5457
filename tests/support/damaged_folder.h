// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways to spoil what lies in a program folder, and a short account of what
// lies at a path, for comparing it before and after.

#include "posix_features.h"
#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kel::test {

inline bool makeDirectory(ProgramFolder &f, const char *name)
{
    return QFile::remove(f.file(name)) && QDir().mkdir(f.file(name));
}

inline bool makeSelfLink(ProgramFolder &f, const char *name)
{
    // Opening it fails (too many levels of links) whoever the user is.
    return QFile::remove(f.file(name)) && makeSymlink(f.file(name), f.file(name));
}

inline bool makeNamedPipe(ProgramFolder &f, const char *name)
{
    // Opened for reading, it blocks until a writer comes, and none comes.
    return QFile::remove(f.file(name)) && makeFifo(f.file(name));
}

inline bool makeLinkTo(ProgramFolder &f, const char *name, const char *target)
{
    return QFile::remove(f.file(name)) && makeLink(QLatin1String(target), f.file(name));
}

inline bool makeUnreadable(ProgramFolder &f, const char *name)
{
#ifdef Q_OS_WIN
    Q_UNUSED(f);
    Q_UNUSED(name);
    return unavailable("Windows keeps a file from being read only by its access list, which "
                       "Wine does not enforce");
#else
    return QFile::setPermissions(f.file(name), QFileDevice::Permissions());
#endif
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
