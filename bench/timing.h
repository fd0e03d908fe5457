// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of the in-process measurements, and the settling of the event
// queue between them (posted events and the repaint they cause).

#include <QCoreApplication>

#include <chrono>

namespace kelbench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace kelbench
