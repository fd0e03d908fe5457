// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making the folders of a user's own file (the language file in the
// configuration folder), each for its owner alone, as configuration
// folders are, and taking them away again when the file could not be
// written after all.

#include "platform/failure_kind.h"

#include <QString>
#include <QStringList>

namespace kel {

// Creates `folder` and whatever is missing above it; `created` lists what
// was made, top first. False, with nothing left made, when it cannot be
// done; `cause` then says why, where the system said.
bool createFolders(const QString &folder, QStringList &created, FailureKind &cause);

// Removes the folders `created` listed, deepest first, where they are empty.
void removeFolders(const QStringList &created);

} // namespace kel
