// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's own event loop around a scenario, as main() runs it:
// what ends the program (closing the main window) ends this loop, and
// leaves nothing behind that would end the next one at once.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace kel::test {

// Runs the application's event loop with `scenario` started in it; a loop
// that does not end within a generous time is ended with code 99.
inline int runLoop(const std::function<void()> &scenario)
{
    QTimer::singleShot(0, qApp, scenario);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    return QApplication::exec();
}


} // namespace kel::test
