// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rule event: a click on a profession option of the real main window,
// shown offscreen: its choice, calcule_points and display writes, and the
// whole mouse event with the repaint it causes.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped mess.txt and a lang.ini. `clicks` events after a
// few warm-up clicks; opt14 and opt15 alternate so that every click runs the
// choice.
std::vector<Figure> measureRuleEvent(const QString &folder, int clicks);

// The same clicks on the bare window, whose options run nothing: what the
// toolkit alone costs for such an event.
struct ClickCost {
    double handlerUs = 0, eventUs = 0;
};
ClickCost measureBareClicks(int clicks);

} // namespace kelbench
