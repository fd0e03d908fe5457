// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a text on the caption of a control, whatever kind of control carries
// it: a menu's title, a frame's title, a label's text or an action's text.

#include <QString>

class QObject;

namespace kel {

// Returns false when the control is null or has no caption.
bool setCaption(QObject *control, const QString &text);

} // namespace kel
