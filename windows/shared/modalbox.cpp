// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/modalbox.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace modalbox {

namespace {

Answerer *current = nullptr;

// Hands the box over when it becomes the active window, which is when it has
// taken the focus. The hand-over itself waits until the events that came
// before it have been delivered, as a player's first key or click would, and
// goes to the answerer in place at that moment, if any is still there.
class HandOver : public QObject {
public:
    explicit HandOver(QDialog &box) : QObject(&box), m_box(&box)
    {
        setObjectName(QStringLiteral("modalboxHandOver"));
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && !m_handed) {
            m_handed = true;
            QMetaObject::invokeMethod(
                this, [this] {
                    if (current && m_box && m_box->isVisible())
                        current->answer(*m_box);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QDialog> m_box;
    bool m_handed = false;
};

} // namespace

Answerer *setAnswerer(Answerer *answerer)
{
    Answerer *before = current;
    current = answerer;
    return before;
}

int exec(QDialog &box)
{
    if (current)
        new HandOver(box);
    return box.exec();
}

} // namespace modalbox
