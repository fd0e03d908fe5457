// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/menukeys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Alt + the first letter or digit of a title; no key for a title without one.
QKeySequence altKeyOf(const QString &title)
{
    for (const QChar c : title) {
        if (c.isLetterOrNumber())
            return QKeySequence(QStringLiteral("Alt+") + c.toUpper());
    }
    return QKeySequence();
}

} // namespace

MenuKeys::MenuKeys(QMainWindow &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("menukeys"));
    const QList<QAction *> entries = window.menuBar()->actions();
    for (QAction *entry : entries) {
        auto *shortcut = new QShortcut(&window);
        QMenu *menu = entry->menu();
        shortcut->setObjectName((menu ? menu->objectName() : entry->objectName())
                                + QStringLiteral("Key"));
        if (menu)
            // Opening the menu from the bar, as a click on its title would.
            connect(shortcut, &QShortcut::activated, this,
                    [this, entry] { m_window.menuBar()->setActiveAction(entry); });
        else
            connect(shortcut, &QShortcut::activated, entry, &QAction::trigger);
        m_keys.append({entry, shortcut});
    }
    renew();
}

void MenuKeys::renew()
{
    QList<QKeySequence> taken;
    for (const Key &k : m_keys) {
        const QKeySequence key = altKeyOf(k.entry->text());
        // Two titles with the same first letter: the one further left on the
        // bar keeps the key.
        const bool free = !key.isEmpty() && !taken.contains(key);
        k.shortcut->setKey(free ? key : QKeySequence());
        if (free)
            taken.append(key);
    }
}
