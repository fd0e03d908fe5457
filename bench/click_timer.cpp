// SPDX-License-Identifier: GPL-3.0-or-later
#include "click_timer.h"
#include "timing.h"

#include "windows/shared/modalbox.h"
#include "stats.h"

#include <QDialog>
#include <QTest>

#include <chrono>
#include <vector>

namespace kelbench {

namespace {

double us(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Closes every box the program shows while it lives, and counts them.
class BoxCounter : public modalbox::Answerer {
public:
    explicit BoxCounter(int &count) : m_count(count), m_before(modalbox::setAnswerer(this)) {}
    ~BoxCounter() override { modalbox::setAnswerer(m_before); }
    BoxCounter(const BoxCounter &) = delete;
    BoxCounter &operator=(const BoxCounter &) = delete;

    void answer(QDialog &box) override
    {
        ++m_count;
        box.close();
    }

private:
    int &m_count;
    modalbox::Answerer *m_before;
};

} // namespace

ClickTimes timeAlternateClicks(QRadioButton *a, QRadioButton *b, int clicks)
{
    ClickTimes times;
    // A warning box is modal and would wait for a player: close it, count it.
    BoxCounter counter(times.boxesClosed);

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
