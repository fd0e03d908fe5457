// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Ctrl+Z goes. A text box takes the undo and redo keys for itself
// whenever it can be typed into, even with nothing of its own to take back;
// the sheet's undo would then never be reached from a box. A box keeps the
// keys only while it holds typing of its own to undo or redo; otherwise the
// keys go on to the menu's items, as they do from every other control.

#include <QList>
#include <QObject>

class QLineEdit;

class BoxUndoKeys : public QObject {
    Q_OBJECT
public:
    // Owned by `owner`; watches `boxes`, the boxes the player types into.
    BoxUndoKeys(QObject *owner, const QList<QLineEdit *> &boxes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
