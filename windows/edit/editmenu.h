// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Édition" menu of the main window, after "Fiche": "Annuler" (Ctrl+Z)
// and "Rétablir" (Ctrl+Shift+Z, Ctrl+Y). Each item names the step it would
// take back or again ("Annuler : Chasseur") and is greyed, which a screen
// reader announces, when there is none. Its texts are catalogue messages
// 101 to 105, in the language in effect.

#include "rules/history.h"
#include "texts/message_numbers.h"

#include <QObject>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class StepRecorder;

class EditMenu : public QObject {
    Q_OBJECT
public:
    // The words for what a step did, from the captions the window shows now.
    using Describe = std::function<QString(const kel::History::Action &what)>;
    // The text of catalogue message n in the language in effect.
    using Message = std::function<QString(int n)>;
    // The catalogue messages it asks `Message` for.
    static constexpr int firstMessage = kel::message::editMenu, lastMessage = kel::message::redoStep;

    // Puts the menu on `window`'s menu bar in front of `before`; the menu and
    // its items are owned by the window. Undo and redo go through `recorder`.
    EditMenu(QMainWindow &window, QAction *before, StepRecorder &recorder, Describe describe);

    // The texts in effect: the menu's title at once, the items' at renew().
    void setMessage(Message message);
    // The items' texts and states, from the history and the captions shown.
    void renew();

    QMenu *menu() const { return m_menu; }
    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }

private:
    QString text(int n) const;
    QString itemText(int plain, int naming, const std::optional<kel::History::Action> &what) const;

    StepRecorder &m_recorder;
    Describe m_describe;
    Message m_message;
    QMenu *m_menu;
    QAction *m_undo;
    QAction *m_redo;
};
