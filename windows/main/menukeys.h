// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Alt + the first letter of a menu-bar title opens that menu ("Fiche":
// Alt+F; "Sprache": Alt+S) or runs that item ("A propos": Alt+A). The titles
// come from the catalogue and are shown exactly as written there, so the
// keys are window shortcuts that follow the titles, not '&' marks in them.

#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QShortcut;

class MenuKeys : public QObject {
    Q_OBJECT
public:
    // Owned by the window, whose menu bar holds its entries by then, in
    // their order on the bar: a menu's own action (QMenu::menuAction) opens
    // the menu, any other action is run.
    explicit MenuKeys(QMainWindow &window);

    // Takes the keys from the titles shown now: run after texts are applied.
    void renew();

private:
    struct Key {
        QAction *entry;
        QShortcut *shortcut;
    };
    QMainWindow &m_window;
    QList<Key> m_keys;
};
