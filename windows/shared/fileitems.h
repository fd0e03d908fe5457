// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of the "Fiche" menu that the character's files answer, made by
// the main window with its other controls and handed to the file menu,
// which answers them: the window makes them, the files act on them.

#include <vector>

class QAction;
class QMenu;
class QWidget;

struct FileItems {
    QAction *menunouveau = nullptr;
    QAction *menuouvrir = nullptr;
    QAction *menuenregistrer = nullptr;
    QAction *menuenregistrersous = nullptr;
    QAction *menurouvrir = nullptr;
    QAction *menuidentite = nullptr;
    QMenu *menurecents = nullptr;
    // The window's boxes, which take dropped text: a file dropped on one of
    // them opens as one dropped on the window does.
    std::vector<QWidget *> boxes;
};
