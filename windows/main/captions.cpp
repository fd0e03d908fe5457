// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/captions.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace kel {

// Tries the control against each captioned class in turn and writes the text through the first
// match's own setter.
bool setCaption(QObject *control, const QString &text)
{
    // qobject_cast yields null for a null control too, so that case falls through every branch to
    // the false return.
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
