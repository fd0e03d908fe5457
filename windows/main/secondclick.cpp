// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/secondclick.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void SecondClickGuard::watch(QWidget *beneath)
{
    if (beneath && beneath->windowHandle())
        new SecondClickGuard(beneath);
}

SecondClickGuard::SecondClickGuard(QWidget *beneath) : QObject(beneath)
{
    setObjectName(QStringLiteral("secondClickGuard"));
    // The native window sees the mouse before any control of the window
    // does, whichever control lies under the pointer.
    beneath->windowHandle()->installEventFilter(this);
}

bool SecondClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The second press of a double-click comes twice: as this press,
        // which the toolkit does not hand on to a control, and then as the
        // double-click.
        if (static_cast<QMouseEvent *>(event)->flags() & Qt::MouseEventCreatedDoubleClick)
            return true;
        finish();  // a click of its own: it acts
        break;
    case QEvent::MouseButtonDblClick:
        if (m_droppingButton != Qt::NoButton) {
            finish();
            break;
        }
        m_droppingButton = static_cast<QMouseEvent *>(event)->button();
        return true;
    case QEvent::MouseMove:
        // Moves with the button still down would drag over whatever lies there.
        if (m_droppingButton != Qt::NoButton)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (m_droppingButton != Qt::NoButton
            && static_cast<QMouseEvent *>(event)->button() == m_droppingButton) {
            finish();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SecondClickGuard::finish()
{
    if (auto *window = qobject_cast<QWidget *>(parent()); window && window->windowHandle())
        window->windowHandle()->removeEventFilter(this);
    deleteLater();
}
