// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/buildcreat.h"

BuiltCreat buildCreat(const kel::Catalogue &catalogue)
{
    auto box = std::make_unique<WarningBox>(catalogue);
    BuiltCreat built = buildCreat(*box);
    // The box blocks exactly the window it warns for.
    box->setParent(built.creat.get());
    built.warningBox = std::move(box);
    return built;
}

BuiltCreat buildCreat(kel::Warner &warner)
{
    BuiltCreat built;
    built.character = std::make_unique<kel::Character>(warner);
    built.creat = std::make_unique<Creat>(*built.character);  // writes "110" into the points
    return built;
}
