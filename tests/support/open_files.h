// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a folder that this process holds open: on Linux from
// /proc/self/fd, on Windows from the process's own handles, each asked for
// the file it is open on.

#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
// Words of its old headers that would stand for nothing in the tests.
#undef near
#undef far
#endif

namespace kel::test {

inline std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(path.toStdString());
#endif
}

// The files this process holds open, by their full paths, and how many of
// its descriptors (handles) there are at all.
inline QStringList openFiles(int *count = nullptr)
{
    QStringList files;
    int all = 0;
#ifdef Q_OS_WIN
    // Handles are small multiples of four; those of a file on a disk say
    // which file.
    for (quintptr value = 4; value < 0x20000; value += 4) {
        const HANDLE handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (!::GetHandleInformation(handle, &flags))
            continue;
        ++all;
        if (::GetFileType(handle) != FILE_TYPE_DISK)
            continue;
        wchar_t path[4096];
        const DWORD n = ::GetFinalPathNameByHandleW(handle, path, DWORD(std::size(path)),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0 || n >= std::size(path))
            continue;
        QString name = QString::fromWCharArray(path, int(n));
        if (name.startsWith(QStringLiteral("\\\\?\\")))
            name = name.mid(4);
        files << QDir::fromNativeSeparators(name);
    }
#else
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (auto it = fs::directory_iterator("/proc/self/fd", ignored); it != fs::directory_iterator();
         it.increment(ignored)) {
        ++all;
        const fs::path target = fs::read_symlink(it->path(), ignored);
        if (!target.empty())
            files << QString::fromStdString(target.string());
    }
#endif
    if (count)
        *count = all;
    return files;
}

// How many descriptors of this process are open on something inside
// `folder`, or on what a link inside it leads to (a device): the program
// opens its files only for the time of one lookup or one write, so between
// two events this is always 0. (The toolkit's own descriptors, fonts and
// caches, come and go by themselves: not counted.)
inline int descriptorsOpenIn(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path root = fs::weakly_canonical(fsPath(folder), ignored);
    std::vector<fs::path> linkTargets;
    for (const auto &e : fs::directory_iterator(root, ignored))
        if (e.is_symlink(ignored))
            if (fs::path t = fs::canonical(e.path(), ignored); !t.empty())
                linkTargets.push_back(t);
    int count = 0;
    for (const QString &file : openFiles()) {
        const fs::path target = fsPath(file).lexically_normal();
        const auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (r == root.end()
            || std::find(linkTargets.begin(), linkTargets.end(), target) != linkTargets.end())
            ++count;
    }
    return count;
}

} // namespace kel::test
