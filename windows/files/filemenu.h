// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character's files, items of the "Fiche" menu: a new sheet, opening a
// file (chosen, recent, dropped or kept), saving, and
// the character's identity. A file is opened through the rules
// (characterfile.h) and, once accepted whole, put on the character at once;
// a refused file changes nothing and says why in one box.
//
// Replacing the sheet ("Nouveau", "Ouvrir…", a recent, dropped or kept file,
// "Rouvrir la dernière fiche") first asks whether to save it whenever it
// holds work that is in no file: changes since its file was last opened or
// saved or, for a sheet without a file of the player's (a new one, a kept
// one reopened), any change from the opening sheet. Closing the main window
// asks only in a run that used a file, as the sheet is kept anyway
// (keptsheets.h): a player who never uses a file is not asked there.
//
// The sheet is kept while the program runs, within a second of each step
// (sheetkeeper.h), and once more by the close, which says so in one box
// when it cannot.

#include "rules/character.h"
#include "rules/savedcharacter.h"
#include "windows/files/recentfiles.h"
#include "windows/files/sheetkeeper.h"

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
    // Opens the kept sheet at `path`, the question included; as a sheet of
    // no file of the player's.
    void openKept(const QString &path);

    // Opens the file at `path` as "Ouvrir…" does once it is chosen, the
    // question included; false when it was not opened.
    bool openFile(const QString &path);

    // Whether the sheet may be replaced now: asks when it holds work in no
    // file, and saves when the player says so.
    bool mayReplace();
    // Whether the main window may close now. The check of the cost box
    // being left runs first, as leaving it would (a refused cost is emptied
    // and the close goes on); then the question, in a run that used a file
    // and with changes since; then the sheet is kept, and a sheet that
    // cannot be kept is said in one box, which offers to save it elsewhere,
    // to close anyway or to stay.
    bool mayClose();
    // Whether the character changed since it was last opened or saved, in a
    // run where the sheet came from a file or went to one.
    bool isModified() const;
    // Whether the sheet holds work that is in no file (see above).
    bool holdsWorkInNoFile() const;
    // The character as last opened or saved, once the sheet came from a file
    // or went to one: what isModified() compares with.
    const kel::SavedCharacter &savedCharacter() const { return m_saved; }

    // A step was taken, undone or redone: the sheet is kept within a second.
    void keepSoon();
    SheetKeeper &keeper() { return *m_keeper; }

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

    // The caption the window shows beside option n: how the kept sheets
    // without a name are listed.
    void setOptionNames(std::function<QString(int option)> name) { m_optionName = std::move(name); }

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
    // The question before work in no file is lost; true when the sheet may
    // go (saved, or not to be saved).
    bool askToSave();
    // Keeps the sheet at the close; false when the player chose to stay.
    bool keepBeforeClose();
    // Greys the items with nothing to do: the recent files' while the list
    // is empty, the kept sheets' and "reopen" while none is kept.
    void greyIdleItems();
    // Puts a character that passed the rules on the window, as one saved
    // or opened at `path` (none for the new sheet).
    void replaceWith(const kel::Character::Snapshot &snapshot, const QString &path);
    bool saveTo(const QString &path);
    bool openChecked(const QString &path);
    void showWarning(int sentence, const QString &path, const QString &why);
    void giveBackActivation();

    QWidget &m_window;
    kel::Character &m_character;
    Message m_message;
    IdentityChange m_identityChange;
    std::function<QString(int option)> m_optionName;
    CostCheck m_costCheck;
    PathChooser m_openPath, m_savePath;
    RecentFiles m_recent;
    QPointer<QMenu> m_recentsMenu;
    SheetKeeper *m_keeper;  // owned by m_window
    // The items whose texts title the open and save dialogs.
    QPointer<QAction> m_openItem, m_saveAsItem;
    // The items that have nothing to do while no sheet is kept.
    QPointer<QAction> m_reopenItem, m_keptItem;
    QString m_path;
    // Kept once the sheet came from a file or went to one: from then on it
    // is the character last opened or saved.
    kel::SavedCharacter m_saved;
};
