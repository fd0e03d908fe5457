// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls the program's files make to the operating system, gathered
// here so that every other source of platform/ stays portable. Internal to
// platform/: nothing outside includes it. One source implements it for each
// kind of system: posix_calls.cpp for Linux and the other POSIX systems,
// windows_calls.cpp for Windows.
//
// An error is the system's own number (errno, or GetLastError on Windows),
// which failureOfErrno turns into a kind; 0 means none. A name in bytes is
// the system's own encoding of the name on POSIX and UTF-8 on Windows, whose
// calls take every name as UTF-16: encodeName and decodeName convert.

#include "platform/regular_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kel::system {

// A name as the calls below take it, and back.
QByteArray encodeName(const QString &path);
QString decodeName(const QByteArray &path);

// A file the system opened for the program (a file descriptor on POSIX, a
// handle on Windows).
using FileHandle = qintptr;
inline constexpr FileHandle kNoFile = -1;

// --- reading ---

// Opens `path`, links followed, only when it is a regular file, without
// ever waiting (a pipe swapped in is not waited for); `size` is its size
// as opened.
FileOpening openRegularFile(const QString &path, FileHandle &file, qint64 &size);
// Up to `maxSize` bytes; 0 at the end, -1 on failure.
qint64 readFile(FileHandle file, char *data, qint64 maxSize);

// --- writing ---

// One look at `path` itself, a link not followed.
struct Entry {
    enum Kind { Missing, Link, Folder, Regular, Other };
    Kind kind = Missing;
    bool ours = false;  // owned by the user running the program
    bool root = false;  // owned by the system's own user (root here)
};
Entry lookAt(const QByteArray &path);
// What the link at `link` says, as written; false when it cannot be read.
bool readLink(const QByteArray &link, QByteArray &target);

// The permissions of the file at `path`, links followed; false when there
// is none.
bool permissionsOf(const QByteArray &path, uint &permissions);
// Creates `path` for the program alone to write, never through a link and
// never over anything, and locks it for as long as it is open. `exists`
// tells a name already taken from other failures.
FileHandle createLocked(const QByteArray &path, bool &exists, int &error);
int setPermissions(FileHandle file, uint permissions);
// Writes all of `data`, resuming after an interruption.
int writeAll(FileHandle file, const char *data, qsizetype size);
// Waits until what was written is on the disk.
int syncFile(FileHandle file);
int closeFile(FileHandle file);
// Puts `from` in place of `to` at once.
int renameFile(const QByteArray &from, const QByteArray &to);
void removeFile(const QByteArray &path);
// Removes the files of `folder` named `prefix` and `randomLength` more
// characters that are the user's, regular, and that no run holds locked.
void removeUnlockedFiles(const QByteArray &folder, const QByteArray &prefix, qsizetype randomLength);
// Makes the folder `path`, for its owner alone.
int makePrivateFolder(const QByteArray &path);

} // namespace kel::system
