// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a click hides a window, the second click of a double-click lands on
// the window that was beneath it. The toolkit counts it as a double-click,
// which a control there takes as a press of its own: an option under the
// pointer would be chosen by a click the player never aimed at it. This
// guard, given to the window beneath, drops that one second click (the
// double-click and its release) and then goes away; any other press ends
// its watch at once, so the next real click acts.

#include <QObject>

class QWidget;

class SecondClickGuard : public QObject {
    Q_OBJECT
public:
    // Watches the shown window `beneath`, which owns the guard, from now on.
    static void watch(QWidget *beneath);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SecondClickGuard(QWidget *beneath);
    void finish();

    // The button of the dropped double-click, whose release is still to come.
    Qt::MouseButton m_droppingButton = Qt::NoButton;
};
