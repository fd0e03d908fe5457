#pragma once
// The program's pictures, compiled into its resources: the splash picture,
// the picture of the about window and the one icon that every window shows.

#include <QIcon>
#include <QPixmap>

namespace kel::pictures {

// 303 × 376 logical pixels (a 2× version serves high-density screens).
QPixmap splash();
// 153 × 121 logical pixels.
QPixmap about();
QIcon windowIcon();

} // namespace kel::pictures
