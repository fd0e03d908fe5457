#include "menukeys.h"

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

MenuKeys::MenuKeys(QMainWindow &window, QMenu &langue, QAction &about)
    : QObject(&window), m_window(window), m_langue(langue), m_about(about),
      m_langueKey(new QShortcut(&window)), m_aboutKey(new QShortcut(&window))
{
    setObjectName(QStringLiteral("menukeys"));
    m_langueKey->setObjectName(QStringLiteral("menulangueKey"));
    m_aboutKey->setObjectName(QStringLiteral("menuaboutKey"));
    // Opening the menu from the bar, as a click on its title would.
    connect(m_langueKey, &QShortcut::activated, this,
            [this] { m_window.menuBar()->setActiveAction(m_langue.menuAction()); });
    connect(m_aboutKey, &QShortcut::activated, &m_about, &QAction::trigger);
    renew();
}

void MenuKeys::renew()
{
    const QKeySequence langue = altKeyOf(m_langue.title());
    const QKeySequence about = altKeyOf(m_about.text());
    m_langueKey->setKey(langue);
    // Two titles with the same first letter: the menu keeps the key, as the
    // first item of the bar.
    m_aboutKey->setKey(about == langue ? QKeySequence() : about);
}
