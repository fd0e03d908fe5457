// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the check of an advantage or disadvantage cost box when the focus
// leaves that box for another control of the same window, and runs it before
// that control gets to act: a cost typed and then a "+" clicked is charged
// before the "+" is tested.
//
// Three routes move the focus out of a box, and each is caught where it can
// still be held back:
// - a mouse press on another control, seen when it reaches the window's
//   native window, before the toolkit hands the focus over, whichever
//   window of the program is active at that moment;
// - Tab and Backtab, seen by the box itself before it moves the focus on;
// - anything else (focus set by code), caught when the focus has moved.
// The check never runs when the window merely loses activation, when a menu
// opens, when a warning box takes the focus, nor inside itself.

#include <QObject>
#include <QPointer>
#include <QList>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QWidget;

class CostLeaveCheck : public QObject {
    Q_OBJECT
public:
    // Runs the rule of one box; returns true when the rule showed a warning.
    using Check = std::function<bool(QLineEdit *box)>;

    // `controls` is the part of `window` that holds the sheet's controls; a
    // focus that goes anywhere else (the menu bar, another window) is not a
    // departure to another control.
    CostLeaveCheck(QWidget *window, QWidget *controls, QList<QLineEdit *> boxes, Check check);

    // Runs the check of the cost box that holds the window's focus, exactly
    // as leaving it would, for what takes the sheet out of the program: a
    // cost typed and not yet checked must not reach paper or the clipboard.
    // The focus stays in the box. True when the check refused with a warning
    // (or nothing is in a cost box: false).
    bool checkFocusedBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onMousePress(QMouseEvent *event);
    bool onTab(QLineEdit *box, QKeyEvent *event);
    void onFocusChanged(QWidget *old, QWidget *now);

    QLineEdit *costBox(QWidget *w) const;
    bool isControl(QWidget *w) const;
    QWidget *widgetTakingFocusAt(QPoint windowPos) const;
    bool runCheck(QLineEdit *box);
    void giveFocus(QWidget *w, Qt::FocusReason reason);

    QWidget *m_window;
    QWidget *m_controls;
    QList<QLineEdit *> m_boxes;
    Check m_check;
    // Set while a check runs and while this class moves the focus itself, so
    // that nothing it does starts another check.
    bool m_busy = false;
};
