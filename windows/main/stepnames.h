// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the "Édition" menu names a step with, from the captions the
// main window shows now, so that they follow the language: the option's
// label ("Chasseur"), the button and its row ("+ Courage"), the box's
// accessible name ("Avantages 2: Coût").

#include "windows/main/creatlayout.h"
#include "rules/history.h"

namespace stepnames {

QString name(const creatlayout::Controls &c, const kel::History::Action &what);

} // namespace stepnames
