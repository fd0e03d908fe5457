// SPDX-License-Identifier: GPL-3.0-or-later
// What the menus that open a file dialog share: the dialog's title taken
// from the item that opens it. The folder a dialog starts in is the
// user's documents folder (platform/user_folders.h).
#pragma once

#include <QString>

namespace filedialogs {

// An item's text as the toolkit holds it, without its key's mark and the
// dots of an item that opens a dialog ("…" or "..."), as the dialog's title.
QString titleOf(const QString &itemText);

} // namespace filedialogs
