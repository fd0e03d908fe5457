// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A box that asks the player to choose: a text, one button for each choice
// (the first is the default, the last is what Escape and the title bar's
// close answer), with a blank title as every box of the program. The
// question before a sheet is replaced and the box of a sheet that could
// not be kept are both asked this way.

#include <QMessageBox>
#include <QString>

#include <initializer_list>

class QWidget;

namespace choicebox {

struct Choice {
    QString text;
    QMessageBox::ButtonRole role;
    // The button's object name.
    const char *name;
};

// Runs the box `name` over `window` and returns the index of the choice
// made: the last one when the box was closed without a choice.
int ask(QWidget &window, QMessageBox::Icon icon, const QString &text, const char *name,
        std::initializer_list<Choice> choices);

} // namespace choicebox
