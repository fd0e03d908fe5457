// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a main window is made: with the character it shows and the
// warner through which that character's rules show their refusals. The
// program, the tests and the benchmark all make theirs here.

#include "rules/character.h"
#include "windows/main/creat.h"
#include "windows/shared/warningbox.h"

#include <memory>

namespace kel {
class Catalogue;
class Warner;
}

// What a main window needs to run, owned together. The members go in the
// reverse of their order: the window first, as it refers to the character,
// then the character, then the box the character's rules warn through.
struct BuiltCreat {
    // The real warning box, or null when the refusals go to a warner of the
    // caller's own.
    std::unique_ptr<WarningBox> warningBox;
    std::unique_ptr<kel::Character> character;
    std::unique_ptr<Creat> creat;
};

// A main window whose refusals show in the real warning box, which looks
// its texts up in `catalogue` and blocks that window. `catalogue` outlives
// what is returned. The window writes "110" into its points, as it does
// when it is created; it is not shown.
BuiltCreat buildCreat(const kel::Catalogue &catalogue);

// The same, with the refusals going to `warner`, which outlives what is
// returned: for tests that record the warnings rather than show them.
BuiltCreat buildCreat(kel::Warner &warner);
