// SPDX-License-Identifier: GPL-3.0-or-later
// What the menus that open a file dialog share: the dialog's title taken
// from the item that opens it, and the folder a dialog starts in.
#pragma once

#include <QString>

namespace filedialogs {

// An item's text as the toolkit holds it, without its key's mark and the
// dots of an item that opens a dialog ("…" or "..."), as the dialog's title.
QString titleOf(const QString &itemText);

// The user's documents folder, or the home folder where there is none.
QString documentsFolder();

} // namespace filedialogs
