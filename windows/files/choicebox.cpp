// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/choicebox.h"

#include "windows/shared/menukeys.h"
#include "windows/shared/modalbox.h"
#include "windows/shared/warningbox.h"
#include "windows/shared/warningicon.h"

#include <QList>
#include <QPushButton>

namespace choicebox {

// Builds one button per choice in the order given, and the returned index counts in that same
// order, so a caller matches the answer to its own list by position. At least one choice is
// needed, because the default and escape buttons are taken from the ends of the list.
int ask(QWidget &window, QMessageBox::Icon icon, const QString &text, const char *name,
        std::initializer_list<Choice> choices)
{
    QMessageBox box(icon, QString(), text, QMessageBox::NoButton, &window);
    box.setObjectName(QLatin1String(name));
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton *> buttons;
    QList<QWidget *> keyed;
    for (const Choice &choice : choices) {
        // The catalogue's text as the toolkit shows it; its key comes below.
        QPushButton *button = box.addButton(menukeys::withKey(choice.text, -1), choice.role);
        button->setObjectName(QLatin1String(choice.name));
        buttons << button;
        keyed << button;
    }
    menukeys::mark(keyed);
    box.setDefaultButton(buttons.first());
    box.setEscapeButton(buttons.last());
    kel::blankTitleBar(&box);
    // Sharp at every density, as the warnings' icon.
    kel::useDrawnIcon(box);
    modalbox::exec(box);
    // A click on the second of three buttons gives 1. When no listed button was clicked, indexOf()
    // gives -1, which becomes 2, the last choice.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return int(chosen < 0 ? buttons.size() - 1 : chosen);
}

} // namespace choicebox
