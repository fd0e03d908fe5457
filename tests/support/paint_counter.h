// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the Paint events one widget receives: a box that painted again has
// answered what it was sent.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kel::test {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace kel::test
