/*
 * Walks a window's object tree once, at construction, into a hash of bare pointers that later
 * caption changes use, so the controls must outlive those calls.
 */
#include "captions.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace kel {

Captions::Captions(const QWidget *window) { take(window); }

// In QObject::findChild's order: the children of an object before their own
// children, and the first of a name wins.
void Captions::take(const QObject *parent)
{
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !m_controls.contains(name))
            m_controls.insert(name, child);
    }
    // Kept apart from the loop above: merged, a name under an earlier sibling would win over the
    // same name on a later one.
    for (const QObject *child : children)
        take(child);
}

bool Captions::set(const char *name, const QString &text) const
{
    // An unknown name gives null, which fails each cast below and so ends in false.
    QObject *control = m_controls.value(QLatin1String(name));
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else
        return false;
    return true;
}

} // namespace kel
