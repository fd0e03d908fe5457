// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window as the program makes it, over a program folder: the
// catalogue, the warning box that blocks the window, the character it shows.
// Not yet shown: each measurement shows it as it needs.

#include "texts/catalogue.h"
#include "rules/character.h"
#include "windows/main/creat.h"
#include "windows/shared/warningbox.h"

namespace kelbench {

struct RealCreat {
    explicit RealCreat(const QString &folder)
        : catalogue(folder), warningBox(catalogue), character(warningBox), creat(character)
    {
        warningBox.setParent(&creat);
    }

    const kel::Catalogue catalogue;
    WarningBox warningBox;
    kel::Character character;
    Creat creat;
};

} // namespace kelbench
