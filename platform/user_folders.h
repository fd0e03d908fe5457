// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps a user's own files, as the desktop's base folders
// say: the configuration ($XDG_CONFIG_HOME, else ~/.config) and the state
// ($XDG_STATE_HOME, else ~/.local/state), each with a folder kelvandor/; and
// the documents folder the file dialogs start in. On Windows both are the
// user's local application data (%LOCALAPPDATA%\kelvandor), unless one of
// those variables is set; the documents folder too ($XDG_DOCUMENTS_DIR).
// A variable that holds no absolute path counts as unset.

#include <QString>

namespace userfolders {

// The user's own language file and the recent files live here.
QString configFolder();
QString stateFolder();

// The user's documents folder, or the home folder where there is none.
QString documentsFolder();

// The user's own language file, the recent files list and the last sheet of
// the run before.
QString languageFilePath();
QString recentFilesPath();
QString lastSheetPath();

} // namespace userfolders
