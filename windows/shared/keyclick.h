// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the keyboard click a control that only reacts to the mouse: Escape,
// Enter (either key) and Space, released after being pressed on it, count as
// one click. Like a mouse click it acts on the release, so that the rest of
// a held key neither reaches the window that comes to the front nor clicks
// twice.

#include <QObject>

class QWidget;

class KeyClick : public QObject {
    Q_OBJECT
public:
    // Watches `target`, which it belongs to, and gives it the keyboard focus.
    explicit KeyClick(QWidget *target);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_pressedKey = 0;
};
