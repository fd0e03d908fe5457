// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a screen of twice the usual density: the layout stays in
// logical pixels, and the pictures and the icon are drawn from their dense
// versions rather than blown up from the ordinary ones.

#include "box_answerer.h"
#include "offscreen_screens.h"
#include "first_frame.h"
#include "pixels.h"
#include "program_fixture.h"

#include "windows/flow/about.h"
#include "windows/flow/start.h"
#include "windows/shared/warningbox.h"

#include <QLineEdit>

using namespace kel::test;

namespace {

QImage resource(const QString &name) { return bare(QImage(QStringLiteral(":/pictures/") + name)); }

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesUseTheirDenseDrawing_data();
    void picturesUseTheirDenseDrawing();
    void splashFirstFrameShowsItsDenseDrawing();
    void iconUsesTheDrawingOfTwiceTheSize_data();
    void iconUsesTheDrawingOfTwiceTheSize();
    void layoutStaysInLogicalPixels();
    void warningIconDrawnAtTheScreensDensity();

private:
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Program> m_program;
};

void TestHighDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    m_folder = std::make_unique<ProgramFolder>();
    m_program = std::make_unique<Program>(m_folder->path());
    m_program->demarre();
    m_program->montre_about();
    QVERIFY(m_program->start() && m_program->about() && m_program->existingCreat());
}

void TestHighDpi::picturesUseTheirDenseDrawing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QSize>("logical");

    QTest::newRow("splash") << "start" << "image1" << "splash@2x.png" << QSize(303, 376);
    QTest::newRow("about") << "about" << "Picture1" << "about@2x.png" << QSize(153, 121);
}

void TestHighDpi::picturesUseTheirDenseDrawing()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, drawing);
    QFETCH(QSize, logical);

    QWidget *w = window == QLatin1String("start") ? static_cast<QWidget *>(m_program->start())
                                                  : m_program->about();
    auto *label = w->findChild<QLabel *>(picture);
    QVERIFY(label);
    // The splash decodes its dense drawing when it first paints.
    QTRY_COMPARE(label->pixmap().devicePixelRatio(), 2.0);
    const QPixmap shown = label->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.deviceIndependentSize().toSize(), logical);
    QCOMPARE(shown.size(), logical * 2);
    QCOMPARE(pixels(shown), resource(drawing));
}

// The dense drawing is decoded by the splash's first paint, which shows it.
void TestHighDpi::splashFirstFrameShowsItsDenseDrawing()
{
    ProgramFolder folder;
    FirstFrameOfPicture first;
    QVERIFY(startAndCatchSplashFirstFrame(folder.path(), first));

    QVERIFY(!first.frame.isNull());
    QCOMPARE(first.frame.size(), QSize(606, 752));
    QCOMPARE(bare(first.frame), resource(QStringLiteral("splash@2x.png")));
}

void TestHighDpi::iconUsesTheDrawingOfTwiceTheSize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 64, 128})
        QTest::addRow("%d", size) << size;
}

void TestHighDpi::iconUsesTheDrawingOfTwiceTheSize()
{
    QFETCH(int, size);
    for (QWidget *w : {static_cast<QWidget *>(m_program->existingCreat()),
                       static_cast<QWidget *>(m_program->start()),
                       static_cast<QWidget *>(m_program->about())}) {
        const QPixmap p = w->windowIcon().pixmap(QSize(size, size), 2.0);
        QCOMPARE(p.size(), QSize(2 * size, 2 * size));
        QCOMPARE(pixels(p), resource(QStringLiteral("icon-%1.png").arg(2 * size)));
    }
}

void TestHighDpi::layoutStaysInLogicalPixels()
{
    Creat *creat = m_program->existingCreat();
    QCOMPARE(creat->devicePixelRatio(), 2.0);
    QCOMPARE(creat->centralWidget()->size(), QSize(703, 521));
    QCOMPARE(creat->findChild<QLineEdit *>(QStringLiteral("vc1"))->geometry(),
             QRect(168, 47, 33, 19));
    QCOMPARE(creat->findChild<QGroupBox *>(QStringLiteral("Frame7"))->geometry(),
             QRect(352, 296, 329, 161));
    QCOMPARE(m_program->start()->size(), QSize(303, 376));
    QCOMPARE(m_program->about()->size(), QSize(408, 339));
    // The fonts are sized in pixels: the same logical size at any density.
    QCOMPARE(creat->findChild<QLabel *>(QStringLiteral("Label28"))->font().pixelSize(), 11);
    // Drawn at full density: a grab has twice the pixels each way.
    const QPixmap grab = creat->centralWidget()->grab();
    QCOMPARE(grab.devicePixelRatio(), 2.0);
    QCOMPARE(grab.size(), QSize(1406, 1042));
}

// The warning icon has the detail of the dense screen: a picture of the
// ordinary density blown up would show every pixel as a block of four.
void TestHighDpi::warningIconDrawnAtTheScreensDensity()
{
    BoxAnswerer boxes;
    kel::warn(m_program->existingCreat(), QStringLiteral("A warning."));
    QCOMPARE(boxes.seen.size(), 1);
    const QPixmap pixmap = boxes.seen[0].iconPixmap;
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(image.width() >= 64);
    int blocksWithDetail = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p
                || image.pixel(x + 1, y + 1) != p)
                ++blocksWithDetail;
        }
    QVERIFY2(blocksWithDetail > image.width() / 2, qPrintable(QString::number(blocksWithDetail)));
}

int main(int argc, char *argv[])
{
    // Before the application exists: the scale is read once, at start.
    qputenv("QT_SCALE_FACTOR", "2");
    // A screen the window fits at that density: it keeps its design.
    useOffscreenScreens({{"dense", 0, 0, 2560, 1600}});
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_dpi.moc"
