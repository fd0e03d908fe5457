// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the "Édition" items: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo, as in the editors players know.

#include <QKeySequence>
#include <QList>

namespace editkeys {

inline QList<QKeySequence> undo()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

inline QList<QKeySequence> redo()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

} // namespace editkeys
