#include "pictures.h"

#include <QGuiApplication>
#include <QString>

// The resources live in this static library; nothing references them by
// symbol, so they must be registered by hand before the first load.
static void registerPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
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
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QPixmap dense(QStringLiteral(":/pictures/%1@2x.png").arg(name));
        dense.setDevicePixelRatio(2.0);
        return dense;
    }
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(name));
}

} // namespace

QPixmap splash() { return load(QStringLiteral("splash")); }

QPixmap about() { return load(QStringLiteral("about")); }

QIcon windowIcon()
{
    // Built once: every window and the application share it, and decoding
    // the sizes again for each of them was a good part of the start-up. It
    // stays for the whole run, past the end of the application object.
    static const QIcon *const icon = [] {
        registerPictures();
        auto *built = new QIcon;
        for (const int size : {16, 32, 48, 64, 128, 256})
            built->addFile(QStringLiteral(":/pictures/icon-%1.png").arg(size), QSize(size, size));
        return built;
    }();
    return *icon;
}

} // namespace kel::pictures
