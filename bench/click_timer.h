// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times clicks on two option buttons of a shown window, alternately, so that
// every click moves the selection and runs whatever is attached to it.

#include <QRadioButton>

namespace kelbench {

struct ClickTimes {
    double handlerUs = 0;    // median: click() returns, the handlers have run
    double eventUs = 0;      // median: a mouse press and release, then the repaint
    int boxesClosed = 0;     // modal boxes that popped up and were closed
};

ClickTimes timeAlternateClicks(QRadioButton *a, QRadioButton *b, int clicks);

} // namespace kelbench
