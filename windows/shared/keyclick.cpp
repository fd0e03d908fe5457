// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/keyclick.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

bool isClickKey(const QKeyEvent *event)
{
    // Keypad Enter carries the keypad modifier; any other modifier makes it
    // another key.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyClick::KeyClick(QWidget *target) : QObject(target)
{
    setObjectName(target->objectName() + QStringLiteral("Keys"));
    // The window gives its focus to the target when it becomes active, so
    // the keys reach it without a click first.
    target->setFocusPolicy(Qt::StrongFocus);
    target->setFocus(Qt::OtherFocusReason);
    target->installEventFilter(this);
}

bool KeyClick::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isClickKey(key))
            break;
        if (!key->isAutoRepeat())
            m_pressedKey = key->key();
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isClickKey(key))
            break;
        // A key held down repeats as releases and presses: only its last
        // release, and only of a key pressed here, is the click.
        if (!key->isAutoRepeat() && key->key() == m_pressedKey) {
            m_pressedKey = 0;
            emit clicked();
        }
        return true;
    }
    case QEvent::FocusOut:
        m_pressedKey = 0;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
