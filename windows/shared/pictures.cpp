// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/pictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

// The resources live in this static library; nothing references them by
// symbol, so they must be registered by hand before the first load.
static void registerPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
        Q_INIT_RESOURCE(splash_pixels);
        return true;
    }();
    Q_UNUSED(done);
}

namespace kel::pictures {

namespace {

// The 2× drawing on a dense screen keeps the picture sharp at the same size.
QPixmap load(const QString &name)
{
    registerPictures();
    if (denseDrawings()) {
        QPixmap dense(QStringLiteral(":/pictures/%1@2x.png").arg(name));
        dense.setDevicePixelRatio(2.0);
        return dense;
    }
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(name));
}

// The splash as bare pixels (written by draw_pictures): a header of 16 bytes,
// "KPX1", the width and the height as 32-bit little-endian numbers and four
// reserved bytes, then the rows from the top, each pixel 0xffRRGGBB as a
// 32-bit little-endian number. Kept uncompressed in the resources, it is
// shown in place: on a little-endian machine the pixmap shares the
// resource's memory, so the first paint of the splash neither decodes nor
// copies anything. Elsewhere, or should the pixels not fall on a 32-bit
// boundary, the rows are copied once. Null if the resource is not such a
// picture.
QPixmap barePixels(const QString &name)
{
    registerPictures();
    const QResource resource(name);
    constexpr qint64 header = 16;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < header)
        return QPixmap();
    const uchar *bytes = resource.data();
    if (std::memcmp(bytes, "KPX1", 4) != 0)
        return QPixmap();
    const quint32 width = qFromLittleEndian<quint32>(bytes + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 8);
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || resource.size() != header + qint64(width) * height * 4)
        return QPixmap();
    const uchar *pixels = bytes + header;
    const int w = int(width), h = int(height);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian
        && reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QPixmap::fromImage(QImage(pixels, w, h, w * 4, QImage::Format_RGB32));
    QImage copy(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        qFromLittleEndian<quint32>(pixels + qsizetype(y) * w * 4, w, copy.scanLine(y));
    return QPixmap::fromImage(std::move(copy));
}

// The drawings of the window icon, one per size, in pixels.
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon with every drawing decoded, built the first time a pixmap of the
// icon is wanted. Decoding all six took a tenth of the start-up, and nothing
// needs a pixmap before a window is put on the screen, if ever: a window
// system that shows no window icons never asks.
const QIcon &decodedIcon()
{
    static const QIcon *const icon = [] {
        registerPictures();
        auto *built = new QIcon;
        for (const int size : iconSizes)
            built->addFile(QStringLiteral(":/pictures/icon-%1.png").arg(size), QSize(size, size));
        return built;
    }();
    return *icon;
}

// Answers what can be answered from the sizes alone (which sizes there are,
// the size a request gets) and leaves the pixmaps to the decoded icon.
class DeferredIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new DeferredIconEngine; }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Like an icon of files: only the mode and state they were given for.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const int size : iconSizes)
                sizes.append(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The drawing the decoded icon would take: the smallest whose area
        // reaches the request's, else the largest; shrunk to fit if need be.
        const int wanted = size.width() * size.height();
        int side = iconSizes[std::size(iconSizes) - 1];
        for (const int s : iconSizes) {
            if (s * s >= wanted) {
                side = s;
                break;
            }
        }
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A ratio of 1 asks the decoded icon for exactly this size in pixels:
        // the ratio of the caller was applied before it reached this engine.
        return decodedIcon().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override
    {
        decodedIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
};

} // namespace

bool denseDrawings() { return qApp && qApp->devicePixelRatio() > 1.0; }

QPixmap splash()
{
    // A dense screen reads the 2× drawing from its PNG.
    if (denseDrawings())
        return load(QStringLiteral("splash"));
    return splashPixels();
}

QPixmap splashPixels() { return barePixels(QStringLiteral(":/pictures/splash.pixels")); }

QPixmap about() { return load(QStringLiteral("about")); }

QIcon windowIcon()
{
    // Built once: every window and the application share it. It stays for
    // the whole run, past the end of the application object.
    static const QIcon *const icon = new QIcon(new DeferredIconEngine);
    return *icon;
}

} // namespace kel::pictures
