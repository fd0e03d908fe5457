// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real text application, charge_textes of the program flow, on the
// main window shown offscreen: its 51 lookups with the widget writes, the
// hide and the show, against the same writes with texts known in advance.

#include "report.h"

#include <QString>
#include <vector>

namespace kelbench {

// `folder` holds the shipped mess.txt and a lang.ini.
std::vector<Figure> measureChargeTextes(const QString &folder, int runs);

} // namespace kelbench
