// SPDX-License-Identifier: GPL-3.0-or-later
// First-paint probe, linked only into the benchmark builds of the program and
// of the bare window (never into the shipped program). It reports when the
// main window creat is first painted and then ends the program at once, so
// that the benchmark can time a start-up from outside without changing what
// the program does, and an instruction count of the whole process stops at
// the end of that frame rather than after the program's teardown.
//
// It hooks in when the application object is constructed, with an
// application-wide event filter, so neither main() needs to know about it.
// Output on stdout, one line each, CLOCK_MONOTONIC in nanoseconds:
//   paint-begin <ns>   the first Paint event of any widget of creat
//   frame-done <ns>    the event loop is back after that paint pass
//   peak-rss-kib <n>   the peak resident memory up to then
// A parent that took CLOCK_MONOTONIC just before starting it can subtract.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "peak_memory.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window()->objectName() != QLatin1String("creat"))
            return false;
        m_seen = true;
        std::printf("paint-begin %lld\n", monotonicNs());
        // The rest of the paint pass (the other widgets, the flush) runs
        // before the event loop takes the next timer.
        QTimer::singleShot(0, qApp, [] {
            std::printf("frame-done %lld\n", monotonicNs());
            std::printf("peak-rss-kib %ld\n", kelbench::peakResidentKiB());
            std::fflush(stdout);
            // Tearing the windows down is no part of a start-up.
            std::_Exit(0);
        });
        return false;
    }

private:
    bool m_seen = false;
};

void installFirstPaintProbe()
{
    qApp->installEventFilter(new FirstPaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
