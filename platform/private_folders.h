// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making the folders of a user's own file (the language file, the recent
// files in the configuration folder, the last sheet in the state folder),
// each for its owner alone, as configuration folders are, and taking them
// away again when the file could not be written after all.

#include "platform/failure_kind.h"

#include <QString>
#include <QStringList>

namespace kel {

// Creates `folder` and whatever is missing above it, only inside a folder
// of the user's own reached through links that are the user's or root's
// (foldersToMake); `created` lists what was made, top first. False, with
// nothing left made, when it cannot be done; `cause` then says why, where
// the system said.
bool createFolders(const QString &folder, QStringList &created, FailureKind &cause);

// Makes the folder of the program's own file `file` (the recent files, the
// last sheet) as createFolders does, where it is missing; whether it is there.
bool makeFolderOf(const QString &file);

// Removes the folders `created` listed, deepest first, where they are empty.
void removeFolders(const QStringList &created);

} // namespace kel
