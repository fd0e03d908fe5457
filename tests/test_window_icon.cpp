// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon, whose drawings are decoded only when a pixmap is first
// wanted, against an icon built at once from the same drawings: every
// question a window system or a style may ask gets the same answer.

#include "windows/shared/pictures.h"
#include "pixels.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using kel::test::pixels;

namespace {

// Each test puts one question to kel::pictures::windowIcon() and to the reference from
// builtAtOnce() and compares the answers, so no expected size or colour is written down here. Qt
// Test runs a slot once for each row that its _data partner adds. builtAtOnce() has to call
// windowIcon() before it names a resource path, and it builds a new reference on every call.
QIcon builtAtOnce()
{
    // windowIcon() registers the resources.
    (void)kel::pictures::windowIcon();
    QIcon icon;
    // These must be the very sizes that windowIcon() offers, or sizesOnOffer() fails.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

class TestWindowIcon : public QObject {
    Q_OBJECT
private slots:
    void sizesOnOffer_data();
    void sizesOnOffer();
    void sizeForARequest_data();
    void sizeForARequest();
    void pixmapForARequest_data();
    void pixmapForARequest();
    void paintedIntoARectangle();
};

void TestWindowIcon::sizesOnOffer_data()
{
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<QIcon::State>("state");
    QTest::newRow("normal") << QIcon::Normal << QIcon::Off;
    // addFile() above registers its files for Normal and Off only, so this row and the next ask
    // for combinations that have no file of their own.
    QTest::newRow("disabled") << QIcon::Disabled << QIcon::Off;
    QTest::newRow("normal, on") << QIcon::Normal << QIcon::On;
}

void TestWindowIcon::sizesOnOffer()
{
    QFETCH(QIcon::Mode, mode);
    QFETCH(QIcon::State, state);
    const QIcon icon = kel::pictures::windowIcon();
    // Two null icons would agree on an empty list, and the comparison below would pass.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(mode, state), builtAtOnce().availableSizes(mode, state));
}

void TestWindowIcon::sizeForARequest_data()
{
    QTest::addColumn<QSize>("request");
    // Besides exact fits, these cover sizes between two drawings, unequal sides, more than the
    // largest (300 against 256), less than the smallest (1 against 16) and an empty size.
    for (const QSize s : {QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(32, 16),
                          QSize(16, 48), QSize(100, 100), QSize(256, 256), QSize(300, 300),
                          QSize(1, 1), QSize(0, 0)})
        QTest::addRow("%dx%d", s.width(), s.height()) << s;
}

void TestWindowIcon::sizeForARequest()
{
    QFETCH(QSize, request);
    QCOMPARE(kel::pictures::windowIcon().actualSize(request), builtAtOnce().actualSize(request));
}

void TestWindowIcon::pixmapForARequest_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("16, exact") << QSize(16, 16) << 1.0 << QIcon::Normal;
    QTest::newRow("22, scaled down from 32") << QSize(22, 22) << 1.0 << QIcon::Normal;
    QTest::newRow("48 wide, 24 high") << QSize(48, 24) << 1.0 << QIcon::Normal;
    QTest::newRow("512, the largest drawing") << QSize(512, 512) << 1.0 << QIcon::Normal;
    // 32 at a ratio of 2.0 needs 64 device pixels, so the drawing of 64 fits.
    QTest::newRow("32 at twice the density") << QSize(32, 32) << 2.0 << QIcon::Normal;
    QTest::newRow("32, disabled") << QSize(32, 32) << 1.0 << QIcon::Disabled;
    QTest::newRow("64, selected") << QSize(64, 64) << 1.0 << QIcon::Selected;
}

void TestWindowIcon::pixmapForARequest()
{
    QFETCH(QSize, request);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    const QPixmap deferred = kel::pictures::windowIcon().pixmap(request, ratio, mode);
    const QPixmap reference = builtAtOnce().pixmap(request, ratio, mode);
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.size(), reference.size());
    // size() counts device pixels: 64x64 at 1.0 and at 2.0 would pass the line above.
    QCOMPARE(deferred.devicePixelRatio(), reference.devicePixelRatio());
    QCOMPARE(pixels(deferred), pixels(reference));
}

void TestWindowIcon::paintedIntoARectangle()
{
    // As a style draws it: into a rectangle that no drawing fits exactly.
    auto painted = [](const QIcon &icon) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, which would make the comparison random.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The rectangle leaves margins of 2 and 3 pixels, so paint outside it shows up too.
        icon.paint(&painter, QRect(2, 3, 36, 24));
        // The painter must let go of the image before it is returned.
        painter.end();
        return image;
    };
    QCOMPARE(painted(kel::pictures::windowIcon()), painted(builtAtOnce()));
}

// QPixmap needs a GUI application, which this macro creates.
QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
