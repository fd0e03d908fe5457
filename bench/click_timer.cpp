#include "click_timer.h"
#include "timing.h"

#include "stats.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <vector>

namespace kelbench {

namespace {

double us(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

} // namespace

ClickTimes timeAlternateClicks(QRadioButton *a, QRadioButton *b, int clicks)
{
    ClickTimes times;
    // A warning box is modal and would wait for a player: close it, count it.
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&times] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->close();
            ++times.boxesClosed;
        }
    });
    guard.start();

    constexpr int warmUp = 20;
    std::vector<double> handler, event;
    // a by click(), b by the mouse: each click moves the selection, so each
    // runs the choice.
    for (int i = 0; i < clicks + warmUp; ++i) {
        // The signal path alone: what the rules and the display writes cost.
        Clock::time_point t0 = Clock::now();
        a->click();
        Clock::time_point t1 = Clock::now();
        settle();
        if (i >= warmUp)
            handler.push_back(us(t0, t1));

        // The whole event as a player makes it, up to the repainted window.
        t0 = Clock::now();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
        t1 = Clock::now();
        if (i >= warmUp)
            event.push_back(us(t0, t1));
    }
    times.handlerUs = median(handler);
    times.eventUs = median(event);
    return times;
}

} // namespace kelbench
