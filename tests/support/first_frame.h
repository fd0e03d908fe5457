// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first frame a splash shows of its picture, as it was drawn.

#include "windows/flow/program.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QTest>
#include <QTransform>
#include <QWidget>

namespace kel::test {

// Installed on the application, runs the first Paint event of a splash's
// picture box image1 made after it at once, and keeps what that splash's
// backing store holds then, in device pixels: the first frame of the
// picture, before any later paint could mend it. The boxes of splashes that
// exist already are left alone; they repaint whenever another window takes
// the activation.
class FirstFrameOfPicture : public QObject {
public:
    QImage frame;
    int paints = 0;

    FirstFrameOfPicture()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("image1"))
                m_earlier.append(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("image1")
            || m_earlier.contains(watched))
            return false;
        if (paints++ > 0)
            return false;
        auto *box = static_cast<QWidget *>(watched);
        static_cast<QObject *>(box)->event(event);
        QPaintDevice *device = box->window()->backingStore()->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            auto *image = static_cast<QImage *>(device);
            const QRect shown = box->geometry().intersected(box->window()->rect());
            const qreal ratio = image->devicePixelRatio();
            frame = image->copy(QTransform::fromScale(ratio, ratio).mapRect(shown));
        }
        return true;
    }

private:
    QList<QObject *> m_earlier;
};

// Starts the program over `folder` as main() starts it, with `first`
// watching, and waits for the first paint of the splash's picture. False
// when it did not come in time.
inline bool startAndCatchSplashFirstFrame(const QString &folder, FirstFrameOfPicture &first)
{
    qApp->installEventFilter(&first);
    Program program(folder);
    program.demarre();
    const bool painted = QTest::qWaitFor([&] { return first.paints > 0; });
    qApp->removeEventFilter(&first);
    return painted;
}

} // namespace kel::test
