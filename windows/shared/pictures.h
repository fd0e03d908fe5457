// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures, compiled into its resources: the splash picture,
// the picture of the about window and the one icon that every window shows.

#include <QIcon>
#include <QPixmap>

namespace kel::pictures {

// Whether the windows show the 2× drawings: on a high-density screen.
bool denseDrawings();

// 303 × 376 logical pixels: the 2× drawing, decoded from its PNG, when
// denseDrawings(); otherwise splashPixels().
QPixmap splash();
// The 1× splash from its bare pixels, shown in place: it costs neither
// decoding nor memory until it is painted.
QPixmap splashPixels();
// 153 × 121 logical pixels.
QPixmap about();
QIcon windowIcon();

} // namespace kel::pictures
