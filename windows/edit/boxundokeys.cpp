// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/edit/boxundokeys.h"

#include "windows/edit/editkeys.h"

#include <QKeyEvent>
#include <QLineEdit>

// Filters the key events of the given boxes before they see them, so that an undo or redo key with
// nothing to do in the box is withheld from it and left to the window's shortcuts.
BoxUndoKeys::BoxUndoKeys(QObject *owner, const QList<QLineEdit *> &boxes) : QObject(owner)
{
    setObjectName(QStringLiteral("boxundokeys"));
    for (QLineEdit *box : boxes)
        box->installEventFilter(this);
}

bool BoxUndoKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event before the key press: a widget that accepts it gets the key itself, and
    // no shortcut fires.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool undoKey = key->matches(QKeySequence::Undo) || editkeys::undo().contains(pressed);
    const bool redoKey = key->matches(QKeySequence::Redo) || editkeys::redo().contains(pressed);
    if ((undoKey && !box->isUndoAvailable()) || (redoKey && !box->isRedoAvailable())) {
        // Not overridden: the window's shortcut runs.
        key->ignore();
        // Stopping the event here keeps the box from accepting it.
        return true;
    }
    return false;
}
