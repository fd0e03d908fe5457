// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program replaces a file of the player's (lang.ini, an exported
// PDF): what stands at the path is looked at first, then the new content is
// written beside the file and renamed over it only once complete.
//
// Through a symbolic link the program writes only when every link on the
// way, in a folder of the path as at its end, belongs to the user running
// the program or to root, and the file a link leads to is the user's: run
// with another user's folders (sudo -E, su without -), a link planted there
// would otherwise make the program overwrite whatever it points at. What is
// replaced must be a regular file whose owner has left it writable; a
// folder, a pipe or a device is never touched.

#include "platform/failure_kind.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kel {

struct WriteTarget {
    enum Refusal {
        None,            // `file` may be created or replaced
        ForeignLink,     // a link on the way, or the file it leads to, is another user's
        BrokenLink,      // a link that leads nowhere or round in a circle
        FolderInPlace,   // a folder where the file should be
        NotRegularFile,  // a pipe, a device, a socket
        ReadOnlyFile,    // its owner's write bit is off, or the user may not write it
    };
    Refusal refusal = None;
    // The file to replace (a link followed to its target, absolute), or what
    // stood in the way.
    QString file;

    // The kind of failure a refusal is to the player.
    FailureKind failure() const;
};

// Looks at what a write to `path` would replace, walking the path name by
// name as the system does and looking at each link before following it.
WriteTarget resolveWriteTarget(const QString &path);

// The folders to make for `folder` to be there, outermost first, below the
// deepest folder on its way that is there, which must be the user's own and
// writable and is reached as a write reaches its file; none when `folder` is
// a folder already, nullopt when it may not be made.
std::optional<QStringList> foldersToMake(const QString &folder);

// Why the file at `target` may not be replaced (a refusal above, or a
// folder whose owner has not left it writable); nullopt when it may.
std::optional<FailureKind> refusalToReplace(const WriteTarget &target);

// The write bits as the owner set them, as well as the usual access test:
// a privileged user passes that one, yet a file or a folder that was made
// read-only stays untouched whoever runs the program.
bool ownerLetsWrite(const QString &path);

// The new content of a file, written into a temporary beside it and renamed
// over it by commit(). The temporary's name is short whatever the file's
// (".kelvandor-" and a digest of the file's name, then six random
// characters), so a name at the file system's limit can be replaced as
// often as written; and as each temporary is locked while it is written,
// opening a replacement removes those of the same file that a killed run
// left behind. Not committed, nothing is left.
class FileReplacement {
public:
    // `file` as resolveWriteTarget gives it.
    explicit FileReplacement(QString file);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Creates the temporary; the existing file's permissions are kept.
    std::optional<FailureKind> open();
    // Where the content goes, once open() succeeded.
    QIODevice &device();
    // Writes what is buffered, syncs and renames the temporary over the
    // file; on any failure the temporary is removed and the file is as it was.
    std::optional<FailureKind> commit();
    // Removes the temporary.
    void cancel();

    // The name every temporary of `file` starts with.
    static QString temporaryPrefix(const QString &file);

private:
    class Device;
    QString m_file;
    QString m_temporary;
    std::unique_ptr<Device> m_device;
};

// The whole replacement of `file` (already resolved) by `content`.
std::optional<FailureKind> replaceWith(const QString &file, QByteArrayView content);

} // namespace kel
