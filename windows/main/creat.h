// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window creat: the character sheet as controls. A thin view over
// kel::Sheet: it shows every change of the model in its widget at once and
// turns widget events into calls of the rules. What the player asks of the
// program beyond the sheet (a language, the about window) it only announces.

#include "rules/history.h"
#include "rules/sheet.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class FicheMenu;
struct FileItems;
class QRadioButton;

namespace kel {
class Character;
class Modcreat;
struct SheetDocument;
}

class Creat : public QMainWindow {
    Q_OBJECT
public:
    // Shows `character`, which outlives the window, and turns the player's
    // actions into calls of its rules. Writes "110" into the points, as the
    // window does when it is created.
    explicit Creat(kel::Character &character, QWidget *parent = nullptr);
    ~Creat() override;

    kel::Character &character();
    kel::Modcreat &modcreat();
    // The steps the "Édition" menu undoes and redoes; a new or opened
    // character starts it anew with clear().
    kel::History &history();
    // Runs an action of the player that the window's own controls do not
    // make (such as a new identity from its dialog) as one step of the
    // history, as a click runs its rule.
    kel::Outcome perform(const kel::History::Action &what,
                         const std::function<kel::Outcome()> &rule);
    kel::Sheet &sheet();

    // The control that shows a field of the sheet (null for a row it does
    // not have), and the button of option n (null for a number that is no
    // option).
    QWidget *control(kel::Sheet::Field f, int row = 1) const;
    QRadioButton *option(int n) const;

    // Puts the window texts on their controls, as the text table places
    // them: `message` gives the text of catalogue message n. What follows the
    // captions (the accessible names, the Alt keys of the menu bar, the
    // words of the edit items) is renewed with them. `message` is kept for
    // what the window says later, looked up when it says it: why the "Fiche"
    // menu could not print or export the sheet, and the edit items' texts
    // (messages 101 to 105) each time the history changes.
    void takeTexts(const std::function<QString(int message)> &message);

    // Marks the item of language 1 (French), 2 (English) or 3 (German) and
    // takes the mark off the others, without announcing a choice.
    void markLanguage(int langue);

    // The sheet as it stands, headed with the captions shown now: what the
    // "Fiche" menu prints, exports and copies.
    kel::SheetDocument sheetDocument() const;
    FicheMenu &ficheMenu();
    // The file items of the "Fiche" menu and the boxes a file may be dropped
    // on, for the file menu to answer.
    FileItems fileItems() const;

    // Runs the check of the cost box that has the focus, as leaving it
    // would, and gives the box the focus back after a warning: true when it
    // refused the cost, false when it accepted it or no cost box has the
    // focus. The sheet menu and the step recorder run the same check.
    bool checkCostInFocus();
    // Where the window as designed does not fit the free area of its screen
    // (a dense screen of few pixels), its content scrolls inside a window
    // that fits that area, title bar and menu on the screen; where it fits,
    // the window is as designed and shrinking it cuts off what no longer
    // fits. Run before the window is first shown, once centred, and again
    // whenever its screen changes.
    void fitScreen();

    // Asked before the window closes in any way; false keeps it open.
    void setCloseGuard(std::function<bool()> mayClose);

signals:
    // The player triggered the item of language 1, 2 or 3; its mark has
    // already moved.
    void languageChosen(int langue);
    // The player triggered the about item.
    void aboutRequested();
    // The window is being closed in any way: the program ends.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The focus is on opt1 the first time the window is shown.
    void showEvent(QShowEvent *event) override;

private:
    void followCaptions();

    struct Private;
    std::unique_ptr<Private> d;
};
