#pragma once
// Alt + the first letter of a menu-bar title opens that menu ("Langue":
// Alt+L; "Sprache": Alt+S) or runs that item ("A propos": Alt+A). The titles
// come from the catalogue and are shown exactly as written there, so the
// keys are window shortcuts that follow the titles, not '&' marks in them.

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;

class MenuKeys : public QObject {
    Q_OBJECT
public:
    // Owned by the window; `langue` is its menu, `about` its menu-bar item.
    MenuKeys(QMainWindow &window, QMenu &langue, QAction &about);

    // Takes the keys from the titles shown now: run after texts are applied.
    void renew();

private:
    QMainWindow &m_window;
    QMenu &m_langue;
    QAction &m_about;
    QShortcut *m_langueKey;
    QShortcut *m_aboutKey;
};
