// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icons of the warning boxes and of the question, drawn by the program
// at the size and density they are shown at, so that they are sharp on a
// screen of any density rather than a small picture blown up. Given to a
// box through its style, so the box keeps its icon type for everything that
// asks (assistive technology included).

class QMessageBox;

namespace kel {

// From now on `box` shows the program's own drawing of its icon, the
// warning's or the question's.
void useDrawnIcon(QMessageBox &box);

} // namespace kel
