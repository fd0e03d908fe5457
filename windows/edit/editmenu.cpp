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
constexpr int messageEdition = 101, messageAnnuler = 102, messageRetablir = 103,
              messageAnnulerPas = 104, messageRetablirPas = 105;
static_assert(messageEdition == EditMenu::firstMessage
              && messageRetablirPas == EditMenu::lastMessage);

// The design's French, until the catalogue's texts are put on.
QString designText(int n)
{
    switch (n) {
    case messageEdition: return QString::fromUtf8("Édition");
    case messageAnnuler: return QStringLiteral("Annuler");
    case messageRetablir: return QString::fromUtf8("Rétablir");
    case messageAnnulerPas: return QStringLiteral("Annuler : %1");
    case messageRetablirPas: return QString::fromUtf8("Rétablir : %1");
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
      m_menu(new QMenu(designText(messageEdition), &window)),
      m_annuler(new QAction(&window)), m_retablir(new QAction(&window))
{
    setObjectName(QStringLiteral("editmenu"));
    m_menu->setObjectName(QStringLiteral("menuedition"));
    window.menuBar()->insertMenu(before, m_menu);

    m_annuler->setObjectName(QStringLiteral("menuannuler"));
    m_annuler->setShortcuts(editkeys::undo());
    m_retablir->setObjectName(QStringLiteral("menuretablir"));
    m_retablir->setShortcuts(editkeys::redo());
    m_menu->addAction(m_annuler);
    m_menu->addAction(m_retablir);
    connect(m_annuler, &QAction::triggered, this, [this] { m_recorder.undo(); });
    connect(m_retablir, &QAction::triggered, this, [this] { m_recorder.redo(); });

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
    m_menu->setTitle(asItemText(text(messageEdition)));
}

QString EditMenu::text(int n) const
{
    return m_message ? m_message(n) : designText(n);
}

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
    return asItemText(pattern).replace(QLatin1String("%1"), asItemText(words));
}

void EditMenu::renew()
{
    const kel::History &history = m_recorder.history();
    m_annuler->setText(itemText(messageAnnuler, messageAnnulerPas, history.nextUndo()));
    m_annuler->setEnabled(history.canUndo());
    m_retablir->setText(itemText(messageRetablir, messageRetablirPas, history.nextRedo()));
    m_retablir->setEnabled(history.canRedo());
}
