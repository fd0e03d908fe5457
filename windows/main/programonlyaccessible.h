// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology is told of the boxes only the program writes
// (the chosen values, the points available): text that can be read,
// selected and copied, but not edited. The toolkit announces every line
// edit as editable, read-only or not, so a screen reader would invite the
// player to type where no key is taken.

class QLineEdit;

namespace kel {

// From now on `box` is announced read-only and not editable. Its look and
// what it does with keys stay as they are.
void announceProgramOnly(QLineEdit *box);

} // namespace kel
