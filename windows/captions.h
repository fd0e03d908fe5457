#pragma once
// Puts a text on the caption of one named control of a window, whatever kind
// of control carries it: a menu's title, a frame's title, a label's text or
// an action's text.

#include <QString>

class QWidget;

namespace kel {

// Returns false when the window has no captioned control of that name.
bool setCaption(QWidget *window, const char *name, const QString &text);

} // namespace kel
