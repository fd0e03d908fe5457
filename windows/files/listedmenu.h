// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A submenu made from a list each time it opens (the recent files, the kept
// sheets): the items of the last opening go before the new ones are added.
// They are deleted once the event that opens the menu is over, as one of them
// may be what is being handled.

#include <QAction>
#include <QMenu>

namespace listedmenu {

inline void dropItems(QMenu &menu)
{
    for (QAction *old : menu.actions()) {
        menu.removeAction(old);
        old->deleteLater();
    }
}

} // namespace listedmenu
