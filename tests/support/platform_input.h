// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clicks as the platform delivers them to a top-level window: the press
// through its native window, the release queued right behind it. When the
// press opens a modal box, a real mouse's release reaches the window while
// the box is up, and the toolkit drops it there for the blocked window; the
// box answerer delivers a release still waiting before it answers any box.

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace kel::test {

// The release of the last platform press, until it is delivered.
class QueuedRelease {
public:
    static QueuedRelease &instance()
    {
        static QueuedRelease queued;
        return queued;
    }

    void queue(QWindow *window, QPoint at, Qt::MouseButton button)
    {
        m_window = window;
        m_at = at;
        m_button = button;
        m_pending = true;
    }
    // Delivers the release if it is still waiting; true when it was.
    bool deliver()
    {
        if (!m_pending)
            return false;
        m_pending = false;
        if (m_window)
            QTest::mouseRelease(m_window, m_button, Qt::NoModifier, m_at);
        return true;
    }

private:
    QPointer<QWindow> m_window;
    QPoint m_at;
    Qt::MouseButton m_button = Qt::LeftButton;
    bool m_pending = false;
};

// A left click at a point of a top-level window.
inline void platformClickAt(QWidget *window, QPoint at)
{
    QWindow *native = window->windowHandle();
    QVERIFY(native);
    QueuedRelease::instance().queue(native, at, Qt::LeftButton);
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, at);
    QueuedRelease::instance().deliver();
}

// The same on a control, in its middle unless told where.
inline void platformClick(QWidget *control, std::optional<QPoint> at = std::nullopt)
{
    QVERIFY(control);
    QWidget *window = control->window();
    platformClickAt(window, control->mapTo(window, at.value_or(control->rect().center())));
}

} // namespace kel::test
