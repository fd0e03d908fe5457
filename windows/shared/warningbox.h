// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real warning box of the rules: catalogue message n in a modal message
// box with the warning icon, one OK button and an empty title, parented to
// the main window so that it blocks exactly that window. The program makes
// it before the window, which takes it as its Warner.

#include "rules/warner.h"

#include <QPointer>
#include <QWidget>

namespace kel {
class Catalogue;

// Keeps the title bar of a box without a title blank. Given an empty title,
// the toolkit hands the window system the application's name instead, which
// the window manager then shows; a lone blank shows nothing. The box's own
// title stays empty for everything that reads it (assistive technology
// included), and the application's name, which the window class and the
// desktop entry carry, is left as it is. Run before the box is shown; the
// box keeps its title bar blank whenever it shows without a title.
void blankTitleBar(QWidget *box);

// Every warning of the program: `text` as it is (never as markup, as it may
// name a file), with the warning icon (drawn sharp at any density), one OK
// button and a blank title bar, named for assistive technology by the
// text's first line,
// modal to `parent`'s window. Returns once the player has closed it, after
// giving `parent` back its activation, which without a window manager
// nothing else would.
void warn(QWidget *parent, const QString &text, const QString &objectName = QString());
}

class WarningBox : public kel::Warner {
public:
    explicit WarningBox(const kel::Catalogue &catalogue, QWidget *parent = nullptr);

    // The window the boxes block, once it exists.
    void setParent(QWidget *parent) { m_parent = parent; }

    // Returns once the player has closed the box.
    void showWarning(int n) override;

private:
    const kel::Catalogue &m_catalogue;
    QPointer<QWidget> m_parent;
};
