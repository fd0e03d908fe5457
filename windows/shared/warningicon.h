// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning boxes' icon, drawn by the program at the size and density it
// is shown at, so that it is sharp on a screen of any density rather than a
// small picture blown up. Given to a box through its style, so the box keeps
// its warning icon type for everything that asks (assistive technology
// included).

class QMessageBox;

namespace kel {

// From now on `box` shows the program's own drawing of the warning icon.
void useDrawnWarningIcon(QMessageBox &box);

} // namespace kel
