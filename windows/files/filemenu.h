// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character's files, items of the "Fiche" menu: a new sheet, opening a
// file (chosen, recent, or the last sheet of the run before), saving, and
// the character's identity. A file is opened through the rules
// (characterfile.h) and, once accepted whole, put on the character at once;
// a refused file changes nothing and says why in one box.
//
// Once the sheet came from a file or went to one in this run, replacing it
// ("Nouveau", "Ouvrir…", a file opened) and closing the main window first
// ask whether to save it, when it changed since: when the character's
// snapshot is no longer the one last opened or saved. A player who never
// uses a file is never asked.

#include "rules/character.h"
#include "rules/savedcharacter.h"
#include "windows/files/recentfiles.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QEvent;
class QMenu;
class QWidget;
struct FileItems;

class FileMenu : public QObject {
    Q_OBJECT
public:
    // The text of catalogue message n in the language in effect.
    using Message = std::function<QString(int n)>;
    // Runs the check of the cost box that has the focus, as leaving it would;
    // true when it refused the cost.
    using CostCheck = std::function<bool()>;
    // Asks which file to open, or where to save starting from `suggested`;
    // an empty text when the player cancels.
    using PathChooser = std::function<QString(QWidget &window, const QString &suggested)>;

    // Owned by `window`, whose file items and boxes `items` hands it to
    // answer; `character` is what the window shows and outlives it.
    FileMenu(QWidget &window, const FileItems &items, kel::Character &character, Message message,
             CostCheck costCheck);

    // What the items do.
    void newSheet();
    void openWithDialog();
    bool save();
    bool saveAs();
    void reopenLast();
    void identity();

    // Opens the file at `path` as "Ouvrir…" does once it is chosen, the
    // question included; false when it was not opened.
    bool openFile(const QString &path);

    // Whether the sheet may be replaced or the window closed now: asks when
    // there are changes to lose, and saves when the player says so.
    bool mayReplace();
    // Whether the character changed since it was last opened or saved, in a
    // run where the sheet came from a file or went to one.
    bool isModified() const;
    // The character as last opened or saved, once the sheet came from a file
    // or went to one: what isModified() compares with.
    const kel::SavedCharacter &savedCharacter() const { return m_saved; }

    // Keeps the sheet as it stands for "Rouvrir la dernière fiche", as a
    // character file in the user's state folder; silent, as the program is
    // ending. A sheet with a text no file can hold keeps the one before.
    void keepLastSheet();

    // The file the sheet came from or went to last; empty for none.
    QString currentPath() const { return m_path; }
    // Where a save is offered first: the character's name as a file name
    // ("personnage" while it has none) with `suffix`, in the folder of the
    // current file, else the documents.
    QString suggestedPath(const QString &suffix) const;
    // The character's name as a file name, without suffix: what no file
    // name may hold, or what would hide the file or lead elsewhere, made
    // harmless; empty while the character has no name.
    QString characterFileName() const;

    void setOpenPathChooser(PathChooser chooser) { m_openPath = std::move(chooser); }
    void setSavePathChooser(PathChooser chooser) { m_savePath = std::move(chooser); }

    RecentFiles &recentFiles() { return m_recent; }

    // How a new identity from its dialog is put on the character: through
    // `change` as one step of the player where the window keeps a history
    // of them; at once otherwise.
    using IdentityChange = std::function<void(const std::function<void()> &change)>;
    void setIdentityChange(IdentityChange change) { m_identityChange = std::move(change); }

protected:
    // A character file dropped anywhere on the window opens as "Ouvrir…"
    // opens it, the boxes that take dropped text included.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The character was replaced by a new sheet or a file's: a new history
    // begins there.
    void characterReplaced();
    // The character was written to currentPath(); it is now unchanged.
    void saved();
    // The player changed the identity in its dialog.
    void identityChanged();

private:
    void fillRecents();
    // Greys the recent files' item while the list is empty.
    void greyEmptyRecents();
    // Puts a character that passed the rules on the window, as one saved
    // or opened at `path` (none for the new sheet).
    void replaceWith(const kel::Character::Snapshot &snapshot, const QString &path);
    bool saveTo(const QString &path);
    bool openChecked(const QString &path, bool remember);
    void showWarning(int sentence, const QString &path, const QString &why);
    void giveBackActivation();

    QWidget &m_window;
    kel::Character &m_character;
    Message m_message;
    IdentityChange m_identityChange;
    CostCheck m_costCheck;
    PathChooser m_openPath, m_savePath;
    RecentFiles m_recent;
    QPointer<QMenu> m_recentsMenu;
    // The items whose texts title the open and save dialogs.
    QPointer<QAction> m_openItem, m_saveAsItem;
    QString m_path;
    // Kept once the sheet came from a file or went to one: from then on it
    // is the character last opened or saved.
    kel::SavedCharacter m_saved;
};
