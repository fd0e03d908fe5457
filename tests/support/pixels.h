// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels of a picture alone, so that two pictures compare by what they
// show whatever format and density each declares.

#include <QImage>
#include <QPixmap>

namespace kel::test {

// The pixels alone, whatever density the image declares (a file named @2x
// declares 2 by itself).
inline QImage bare(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

inline QImage pixels(const QPixmap &p) { return bare(p.toImage()); }

} // namespace kel::test
