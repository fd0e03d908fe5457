// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at twice the usual density on a screen of 1280 × 1024
// pixels, too small for it: the window fits the screen's free area, its
// title bar and menu on the screen, and its content scrolls; moved to a
// screen with room, it is the design's again. The layout inside never moves.

#include "offscreen_screens.h"
#include "program_fixture.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using namespace kel::test;

namespace {

QMap<QString, QRect> placesOfTheControls(Creat *creat)
{
    QMap<QString, QRect> places;
    for (QWidget *w : creat->findChild<QWidget *>(QStringLiteral("client"))->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            places.insert(w->objectName(), w->geometry());
    return places;
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void contentScrollsInAWindowThatFits();
};

void TestSmallScreen::contentScrollsInAWindowThatFits()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QScreen *small = screenNamed(QStringLiteral("small"));
    QScreen *large = screenNamed(QStringLiteral("large"));
    QVERIFY(small && large);
    QCOMPARE(small->availableGeometry().size(), QSize(640, 512));
    RunningProgram run(RunningProgram::ByHiding);
    QVERIFY(run.ready());
    Creat *creat = run.creat;
    QCOMPARE(creat->screen(), small);

    // The whole window, frame included, on the free area.
    QVERIFY2(small->availableGeometry().contains(creat->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(creat->frameGeometry().x()).arg(creat->frameGeometry().y())
                            .arg(creat->frameGeometry().width()).arg(creat->frameGeometry().height())));
    QVERIFY(!creat->menuBar()->visibleRegion().isEmpty());
    auto *scroller = qobject_cast<QScrollArea *>(creat->centralWidget());
    QVERIFY(scroller);
    QCOMPARE(scroller->objectName(), QStringLiteral("defilement"));
    QWidget *client = creat->findChild<QWidget *>(QStringLiteral("client"));
    QCOMPARE(scroller->widget(), client);
    QCOMPARE(client->size(), QSize(703, 521));
    const QMap<QString, QRect> places = placesOfTheControls(creat);
    QCOMPARE(places.value(QStringLiteral("vc1")), QRect(168, 47, 33, 19));

    // What lies beyond the window is reached by scrolling.
    QWidget *points = creat->findChild<QWidget *>(QStringLiteral("pointsdispo"));
    QVERIFY(points->visibleRegion().isEmpty());
    QVERIFY(scroller->verticalScrollBar()->isVisible() && scroller->horizontalScrollBar()->isVisible());
    scroller->ensureWidgetVisible(points);
    QTRY_VERIFY(!points->visibleRegion().isEmpty());
    QCOMPARE(placesOfTheControls(creat), places);

    // On a screen with room the window is the design's again.
    creat->windowHandle()->setScreen(large);
    QTRY_COMPARE(creat->centralWidget(), client);
    QCOMPARE(client->size(), QSize(703, 521));
    QCOMPARE(placesOfTheControls(creat), places);
    QTRY_VERIFY(!creat->findChild<QScrollArea *>(QStringLiteral("defilement")));
}

int main(int argc, char *argv[])
{
    // Before the application exists: the scale and the screens are read
    // once, at start.
    qputenv("QT_SCALE_FACTOR", "2");
    useOffscreenScreens({{"small", 0, 0, 1280, 1024}, {"large", 1280, 0, 3840, 2160}});
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_small_screen.moc"
