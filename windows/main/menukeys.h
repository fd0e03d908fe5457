// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Alt + the first letter of a menu-bar title opens that menu ("Fiche":
// Alt+F; "Sprache": Alt+S) or runs that item ("A propos": Alt+A), through
// the toolkit's own mnemonics: the titles come from the catalogue as they
// are written there, and the letter is marked ('&') when they are put on
// the bar, so that the bar underlines the letter a player can press.

class QMenuBar;

namespace menukeys {

// Marks the first letter or digit of each title on `bar`, which holds the
// catalogue's texts as they were just put there; an '&' of the text itself
// stays a plain '&'. Two titles with the same first letter: the one further
// left on the bar keeps the key, the other is shown without a mark.
void mark(QMenuBar &bar);

} // namespace menukeys
