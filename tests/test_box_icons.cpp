// SPDX-License-Identifier: GPL-3.0-or-later
// The icons of the warnings and of the question, drawn by the program at
// the density they are shown at: as many pixels as the density asks, each
// with detail of its own, never the ordinary picture blown up.

#include "windows/shared/warningicon.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

namespace {

constexpr int logicalSize = 32;

QImage drawn(QMessageBox::Icon kind, qreal density)
{
    QMessageBox box(kind, QString(), QStringLiteral("x"), QMessageBox::Ok);
    kel::useDrawnIcon(box);
    const QStyle::StandardPixmap which =
        kind == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxWarning;
    const QPixmap pixmap =
        box.style()->standardIcon(which, nullptr, &box).pixmap(QSize(logicalSize, logicalSize), density);
    if (pixmap.devicePixelRatio() != density)
        return {};
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixels of `image` that differ from the 1× drawing blown up to its
// size, pixel for block: none for a picture only enlarged.
int differFromEnlarged(const QImage &image, const QImage &ordinary)
{
    const QImage enlarged = ordinary.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != enlarged.pixel(x, y))
                ++differ;
    return differ;
}

// How many pixels have the colour `near` within a small distance.
int pixelsNear(const QImage &image, QColor near)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && std::abs(c.red() - near.red()) < 24
                && std::abs(c.green() - near.green()) < 24 && std::abs(c.blue() - near.blue()) < 24)
                ++count;
        }
    return count;
}

} // namespace

class TestBoxIcons : public QObject {
    Q_OBJECT
private slots:
    void drawnAtEveryDensity_data();
    void drawnAtEveryDensity();
    void theQuestionBoxShowsItsDrawing();
};

void TestBoxIcons::drawnAtEveryDensity_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("density");
    QTest::addColumn<QColor>("body");
    for (qreal density : {1.0, 2.0, 3.0}) {
        QTest::addRow("question %g×", density) << int(QMessageBox::Question) << density << QColor(0x1f, 0x6f, 0xc9);
        QTest::addRow("warning %g×", density) << int(QMessageBox::Warning) << density << QColor(0xf5, 0xc2, 0x11);
    }
}

void TestBoxIcons::drawnAtEveryDensity()
{
    QFETCH(int, kind);
    QFETCH(qreal, density);
    QFETCH(QColor, body);
    const QImage image = drawn(QMessageBox::Icon(kind), density);
    QCOMPARE(image.size(), QSize(logicalSize, logicalSize) * density);
    // The program's drawing: its own colours, over a good part of the icon.
    const int area = image.width() * image.height();
    QVERIFY2(pixelsNear(image, body) > area / 5, qPrintable(QString::number(pixelsNear(image, body))));
    QVERIFY(pixelsNear(image, kind == QMessageBox::Question ? QColor(Qt::white) : QColor(0x22, 0x1a, 0x00)) > area / 100);
    if (density > 1) {
        const int differ = differFromEnlarged(image, drawn(QMessageBox::Icon(kind), 1.0));
        QVERIFY2(differ > area / 20, qPrintable(QString::number(differ)));
    }
}

// The question before changes are lost shows the drawing, not the style's
// picture.
void TestBoxIcons::theQuestionBoxShowsItsDrawing()
{
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("x"), QMessageBox::Ok);
    kel::useDrawnIcon(box);
    const QImage shown = box.iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!shown.isNull());
    QVERIFY(pixelsNear(shown, QColor(0x1f, 0x6f, 0xc9)) > shown.width() * shown.height() / 5);
}

QTEST_MAIN(TestBoxIcons)
#include "test_box_icons.moc"
