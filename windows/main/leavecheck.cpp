// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/leavecheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>

CostLeaveCheck::CostLeaveCheck(QWidget *window, QWidget *controls, QList<QLineEdit *> boxes,
                               Check check)
    : QObject(window), m_window(window), m_controls(controls), m_boxes(std::move(boxes)),
      m_check(std::move(check))
{
    setObjectName(QStringLiteral("costleavecheck"));
    for (QLineEdit *box : m_boxes)
        box->installEventFilter(this);
    // Mouse presses are watched on the way to the window's native window,
    // which only an application-wide filter sees before the widgets do.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &CostLeaveCheck::onFocusChanged);
}

bool CostLeaveCheck::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == m_window->windowHandle())
            return onMousePress(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::KeyPress:
        if (QLineEdit *box = costBox(qobject_cast<QWidget *>(watched)); box && watched == box) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return onTab(box, key);
        }
        break;
    default:
        break;
    }
    return false;
}

bool CostLeaveCheck::onMousePress(QMouseEvent *event)
{
    if (m_busy)
        return false;
    // An open menu takes this press to close itself; a modal box blocks it.
    if (QApplication::activePopupWidget())
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
        return false;
    // The window's own focus widget, not the application's: without a window
    // manager a click does not activate the window it lands in before the
    // press arrives, and while another window of the program (the about
    // window) is still active the focus this press moves is the one resting
    // in this window.
    QLineEdit *box = costBox(m_window->focusWidget());
    if (!box || box->window() != m_window)
        return false;
    QWidget *target = widgetTakingFocusAt(event->position().toPoint());
    if (!target || target == box || !isControl(target))
        return false;

    QPointer<QWidget> guard(target);
    const bool warned = runCheck(box);
    if (!guard || !guard->isEnabled() || !guard->isVisible())
        return warned;
    // The check never keeps the focus in the box: the pressed control gets it
    // now, so the toolkit finds nothing left to move when the press goes on.
    giveFocus(guard, Qt::MouseFocusReason);
    // The player has just read a refusal and closed its box: the click that
    // left the cost box is dropped rather than carried out half an
    // interaction late (a "+" or an option would otherwise act on a sheet the
    // player has not looked at yet). The focus still moves to the control
    // that was clicked.
    //
    // Only the press is dropped. Its release is no business of this check:
    // a real mouse's release came while the warning was up and the toolkit
    // has discarded it for the blocked window; one that comes later finds no
    // widget that saw the press and does nothing. Waiting for it here would
    // swallow the release of the player's next click instead.
    return warned;
}

bool CostLeaveCheck::onTab(QLineEdit *box, QKeyEvent *event)
{
    if (m_busy || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    runCheck(box);
    // A warning took the focus to its box; Tab moves on from the focused
    // control, so the cost box gets it back first. The key is then delivered
    // again with the check done, and the focus change it causes is not
    // checked a second time.
    const QScopedValueRollback busy(m_busy, true);
    if (box->isEnabled() && box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), ushort(event->count()));
    QCoreApplication::sendEvent(box, &again);
    return true;
}

void CostLeaveCheck::onFocusChanged(QWidget *old, QWidget *now)
{
    if (m_busy)
        return;
    QLineEdit *box = costBox(old);
    // A focus going to another window (a warning box, the about window) or to
    // nothing (the window lost activation) is no departure to a control.
    if (!box || !now || now->window() != box->window() || !isControl(now))
        return;
    QPointer<QWidget> target(now);
    runCheck(box);
    if (target && target->isEnabled() && target->isVisible()
        && QApplication::focusWidget() != target)
        giveFocus(target, Qt::OtherFocusReason);
}

bool CostLeaveCheck::checkFocusedBox()
{
    if (m_busy)
        return false;
    QLineEdit *box = costBox(m_window->focusWidget());
    if (!box)
        return false;
    QPointer<QLineEdit> guard(box);
    const bool warned = runCheck(box);
    // A warning took the focus to its box, and Qt does not give it back.
    if (guard && guard->isEnabled() && guard->isVisible() && m_window->focusWidget() != guard)
        giveFocus(guard, Qt::OtherFocusReason);
    return warned;
}

QLineEdit *CostLeaveCheck::costBox(QWidget *w) const
{
    for (QLineEdit *box : m_boxes)
        if (box == w)
            return box;
    return nullptr;
}

bool CostLeaveCheck::isControl(QWidget *w) const
{
    return w && m_controls->isAncestorOf(w);
}

// The widget that a press at this point of the window will give the focus
// to, found the way the toolkit finds it: from the widget under the point up
// its parents to the first enabled one that takes the focus by click. Nothing
// when the press lands on the focused widget or reaches the window first.
QWidget *CostLeaveCheck::widgetTakingFocusAt(QPoint windowPos) const
{
    for (QWidget *w = m_window->childAt(windowPos); w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return w;
        if (w->isWindow() || w->hasFocus())
            return nullptr;
    }
    return nullptr;
}

bool CostLeaveCheck::runCheck(QLineEdit *box)
{
    const QScopedValueRollback busy(m_busy, true);
    return m_check(box);
}

void CostLeaveCheck::giveFocus(QWidget *w, Qt::FocusReason reason)
{
    const QScopedValueRollback busy(m_busy, true);
    w->setFocus(reason);
}
