// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps a user's own files, as the desktop's base folders
// say: the configuration ($XDG_CONFIG_HOME, else ~/.config) and the state
// ($XDG_STATE_HOME, else ~/.local/state), each with a folder kelvandor/.
// A variable that holds no absolute path counts as unset.

#include <QString>

namespace userfolders {

QString configFolder();
QString stateFolder();

// The recent files list and the last sheet of the run before.
QString recentFilesPath();
QString lastSheetPath();

} // namespace userfolders
