// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/edit/editmenu.h"

#include "windows/edit/boxundokeys.h"
#include "windows/edit/editkeys.h"
#include "windows/edit/steprecorder.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Catalogue messages of the menu: its title, each item alone, and each item
// naming its step (the step's words stand for %1).
using namespace kel::message;

// The design's French, until the catalogue's texts are put on.
QString designText(int n)
{
    switch (n) {
    case editMenu: return QString::fromUtf8("Édition");
    case undoItem: return QStringLiteral("Annuler");
    case redoItem: return QString::fromUtf8("Rétablir");
    case undoStep: return QStringLiteral("Annuler : %1");
    case redoStep: return QString::fromUtf8("Rétablir : %1");
    default: return {};
    }
}

// A menu item shows "&" as a mnemonic; the words of a step show as written.
QString asItemText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

EditMenu::EditMenu(QMainWindow &window, QAction *before, StepRecorder &recorder,
                   Describe describe)
    : QObject(&window), m_recorder(recorder), m_describe(std::move(describe)),
      m_menu(new QMenu(designText(editMenu), &window)),
      m_undo(new QAction(&window)), m_redo(new QAction(&window))
{
    setObjectName(QStringLiteral("editmenu"));
    m_menu->setObjectName(QStringLiteral("menuedition"));
    window.menuBar()->insertMenu(before, m_menu);

    m_undo->setObjectName(QStringLiteral("menuannuler"));
    m_undo->setShortcuts(editkeys::undo());
    m_redo->setObjectName(QStringLiteral("menuretablir"));
    m_redo->setShortcuts(editkeys::redo());
    m_menu->addAction(m_undo);
    m_menu->addAction(m_redo);
    connect(m_undo, &QAction::triggered, this, [this] { m_recorder.undo(); });
    connect(m_redo, &QAction::triggered, this, [this] { m_recorder.redo(); });

    QList<QLineEdit *> typedInto;
    for (const StepRecorder::Box &b : recorder.boxes())
        typedInto << b.edit;
    new BoxUndoKeys(this, typedInto);

    connect(&recorder.history(), &kel::History::changed, this, &EditMenu::renew);
    renew();
}

void EditMenu::setMessage(Message message)
{
    m_message = std::move(message);
    m_menu->setTitle(asItemText(text(editMenu)));
}

QString EditMenu::text(int n) const
{
    // Calling an empty std::function throws, hence the test before the call.
    return m_message ? m_message(n) : designText(n);
}

// Without a step the plain message is used; with one, its words go into the naming message: 104,
// "Annuler : %1", with the words "Chasseur" gives "Annuler : Chasseur".
QString EditMenu::itemText(int plain, int naming,
                           const std::optional<kel::History::Action> &what) const
{
    if (!what)
        return asItemText(text(plain));
    const QString words = m_describe ? m_describe(*what) : QString();
    QString pattern = text(naming);
    // A catalogue text without the place of the words gets them at its end.
    if (!pattern.contains(QLatin1String("%1")))
        pattern += QStringLiteral(" %1");
    // Pattern and words are each escaped once, before they are joined; escaping the joined text
    // again would double the words' "&" twice. Words "A & B" go in as "A && B" and show as "A &
    // B". The replacement does not look again at what it has put in, so a "%1" within the words
    // stays as it is.
    return asItemText(pattern).replace(QLatin1String("%1"), asItemText(words));
}

void EditMenu::renew()
{
    const kel::History &history = m_recorder.history();
    m_undo->setText(itemText(undoItem, undoStep, history.nextUndo()));
    m_undo->setEnabled(history.canUndo());
    m_redo->setText(itemText(redoItem, redoStep, history.nextRedo()));
    m_redo->setEnabled(history.canRedo());
}
