// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/choicebox.h"

#include "windows/shared/modalbox.h"
#include "windows/shared/warningbox.h"

#include <QList>
#include <QPushButton>

namespace choicebox {

int ask(QWidget &window, QMessageBox::Icon icon, const QString &text, const char *name,
        std::initializer_list<Choice> choices)
{
    QMessageBox box(icon, QString(), text, QMessageBox::NoButton, &window);
    box.setObjectName(QLatin1String(name));
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton *> buttons;
    for (const Choice &choice : choices) {
        QPushButton *button = box.addButton(choice.text, choice.role);
        button->setObjectName(QLatin1String(choice.name));
        buttons << button;
    }
    box.setDefaultButton(buttons.first());
    box.setEscapeButton(buttons.last());
    kel::blankTitleBar(&box);
    modalbox::exec(box);
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return int(chosen < 0 ? buttons.size() - 1 : chosen);
}

} // namespace choicebox
