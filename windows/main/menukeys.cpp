// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/menukeys.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>

namespace menukeys {

void mark(QMenuBar &bar)
{
    QList<QString> taken;
    const QList<QAction *> entries = bar.actions();
    for (QAction *entry : entries) {
        const QString title = entry->text();
        QString shown;
        bool marked = false;
        for (const QChar c : title) {
            if (!marked && c.isLetterOrNumber() && !taken.contains(QString(c).toUpper())) {
                taken.append(QString(c).toUpper());
                shown += u'&';
                marked = true;
            } else if (!marked && c.isLetterOrNumber()) {
                // Its first letter is another title's key: no key of its own.
                marked = true;
            }
            // A '&' of the text is shown as it is written.
            shown += c == u'&' ? QStringLiteral("&&") : QString(c);
        }
        // A menu's title is the text of its action on the bar.
        entry->setText(shown);
    }
}

} // namespace menukeys
